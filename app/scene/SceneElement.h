#pragma once

#include <string>
#include <vector>

namespace scene {

// What a named element of a scene is to the components that use it.
enum class ElementKind {
    Element,     // shown or hidden, scaled
    Panel,       // an element whose animation controller's triggers move it on and off screen
    Animated,    // an element with an animation controller of boolean parameters
    Label,       // text with a colour; a rich-text label interprets colour tags
    Image,       // picture, colour and fill amount
    Button,      // clickable, with an image for its icon
    TextInput,   // one-line text with a text-changed event
    Slider,      // a value between 0 and 1
    ListView,    // a recycling list of rows
    Background,  // a sprite canvas an animated background draws on
};

// One element a scene looks up by name.
struct SceneElement {
    std::string name;
    ElementKind kind;
    // A list view's row template: the elements of each row, named within the row.
    std::vector<SceneElement> row = {};
};

}  // namespace scene
