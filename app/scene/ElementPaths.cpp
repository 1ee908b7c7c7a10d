/*
 * Translates between a scene's layout and the names of its elements. The layout describes a list
 * view's row once, so Names repeats that description for as many rows as the caller counts. Row
 * goes the other way and splits a name into list, position and child, without checking that the
 * list has that many rows.
 */
#include "app/scene/ElementPaths.h"

#include <algorithm>

namespace scene {

namespace {

constexpr const char* kRowPrefix = "row";

// The position in "rowN", or -1.
int RowPosition(const std::string& digits) {
    // Six digits at most, so stoi cannot overflow.
    const bool isNumber =
        !digits.empty() && digits.size() <= 6 &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // A leading zero is refused to give each row one name: "row0" and "row10" pass, "row01" does
    // not.
    if (!isNumber || (digits.size() > 1 && digits[0] == '0'))
        return -1;
    return std::stoi(digits);
}

}  // namespace

ElementPaths::ElementPaths(const std::vector<SceneElement>& layout) {
    // A later element with the same name replaces the earlier one.
    for (const auto& element : layout)
        layout_.insert_or_assign(element.name, element);
}

std::vector<std::string> ElementPaths::Names(const RowCount& rowsOf) const {
    std::vector<std::string> names;
    for (const auto& [name, element] : layout_) {
        names.push_back(name);
        if (element.kind != ElementKind::ListView)
            continue;
        const int rows = rowsOf(name);
        for (int position = 0; position < rows; ++position) {
            const std::string row = name + "/" + kRowPrefix + std::to_string(position);
            names.push_back(row);
            for (const auto& child : element.row)
                names.push_back(row + "/" + child.name);
        }
    }
    // Rows were added by number, but in name order "row10" comes before "row2".
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<ElementPaths::RowPath> ElementPaths::Row(const std::string& name) const {
    for (const auto& [listName, element] : layout_) {
        if (element.kind != ElementKind::ListView)
            continue;
        const std::string prefix = listName + "/" + kRowPrefix;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t slash = rest.find('/');
        // For "L/row3/Title" the rest is "3/Title", which gives position 3 and child "Title".
        // Without a slash, substr takes the whole rest.
        const int position = RowPosition(rest.substr(0, slash));
        if (position < 0)
            return std::nullopt;
        if (slash == std::string::npos)
            return RowPath{listName, position};
        const std::string childName = rest.substr(slash + 1);
        for (const auto& child : element.row) {
            // The pointer leads into layout_, so the result must not outlive this object.
            if (child.name == childName)
                return RowPath{listName, position, &child};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace scene
