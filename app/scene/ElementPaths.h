#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/SceneElement.h"

namespace scene {

// The names of a screen's elements: the layout's own, and the rows of its list views, named by
// their position on screen, "L/row0" at the top, and their elements "L/row0/Title" and so on.
class ElementPaths {
public:
    // A row of a list view, or one of the row's elements.
    struct RowPath {
        std::string list;
        int position = 0;
        // The element in the row; null for the row itself.
        const SceneElement* child = nullptr;
    };

    // How many rows a list view has on screen now.
    using RowCount = std::function<int(const std::string& list)>;

    explicit ElementPaths(const std::vector<SceneElement>& layout);

    // Every name, the rows on screen included, in name order.
    std::vector<std::string> Names(const RowCount& rowsOf) const;
    // The row a name stands for, whether or not the list has that many rows; nothing when the
    // name is not a row's.
    std::optional<RowPath> Row(const std::string& name) const;

private:
    std::map<std::string, SceneElement> layout_;
};

}  // namespace scene
