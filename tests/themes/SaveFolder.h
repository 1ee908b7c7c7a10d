#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

// A persistent data folder whose save file the tests write and read directly.
class SaveFolder : public TempFolder {
public:
    std::filesystem::path SaveFile() const { return Path() / "saveEX.json"; }

    void Write(const std::string& name, const std::string& content) const {
        std::ofstream(Path() / name, std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path() / name, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
};
