#pragma once

#include <map>
#include <string>

#include "app/scene/SceneElement.h"

// A named element of a scenario's screen as it is now. Which of the fields the element has
// follows from its kind.
struct ScenarioElement {
    scene::ElementKind kind = scene::ElementKind::Element;
    bool shown = false;
    bool interactable = false;
    std::string text;
    std::string picture;
    double value = 0.0;
    // A list view's rows.
    int count = 0;
    std::map<std::string, bool> bools;
    std::string colourHex;
    std::string lastTrigger;
};
