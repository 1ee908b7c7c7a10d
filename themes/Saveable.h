#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace themes {

// Something the save manager stores: one JSON object under its save id.
class Saveable {
public:
    virtual ~Saveable() = default;
    virtual std::string SaveId() const = 0;
    // The object to store.
    virtual nlohmann::ordered_json Save() const = 0;
};

}  // namespace themes
