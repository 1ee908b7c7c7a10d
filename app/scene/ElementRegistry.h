#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Element.h"

namespace scene {

// The elements of a scene by name, supplied by a world: headless elements, or adapters onto the
// QML items of the same names.
class ElementRegistry {
public:
    void Add(const std::string& name, platform::ui::Element& element) {
        elements_[name] = &element;
    }

    // The named element as the interface T; throws std::out_of_range when there is no element
    // of that name or it is not a T.
    template <typename T>
    T& Get(const std::string& name) const {
        auto it = elements_.find(name);
        if (it == elements_.end())
            throw std::out_of_range("no element named " + name);
        auto* element = dynamic_cast<T*>(it->second);
        if (element == nullptr)
            throw std::out_of_range("element " + name + " is not of the kind asked for");
        return *element;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, element] : elements_)
            names.push_back(name);
        return names;
    }

private:
    std::map<std::string, platform::ui::Element*> elements_;
};

}  // namespace scene
