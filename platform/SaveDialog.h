#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The platform's dialog in which a person chooses where a file is saved.
class SaveDialog {
public:
    // A kind of file the dialog offers: its name and its file name's ending, without the dot.
    struct Choice {
        std::string name;
        std::string extension;
    };
    // The file chosen and which choice was in front then; no file when the person cancelled.
    using Answer = std::function<void(std::optional<std::filesystem::path> file, int choice)>;

    virtual ~SaveDialog() = default;
    // Asks where to save, suggesting `suggested` (its folder and its name) and the first choice.
    // The answer comes later, on the main thread; a new question replaces one still open.
    virtual void Ask(const std::string& title, const std::filesystem::path& suggested,
                     const std::vector<Choice>& choices, Answer answer) = 0;
};

}  // namespace platform
