/*
 * Builds the elements of the colour slots and the behaviours that colour them. Layout and the
 * constructor both walk ThemeDesign::ColorIds() and name elements through Element, so the registry
 * passed to the constructor must already hold what Layout listed.
 */
#include "app/scene/ThemePalette.h"

#include "platform/ui/Element.h"
#include "themes/ThemeDesign.h"

using themes::ThemeColorBehaviour;
using themes::ThemeDesign;
using themes::ThemeManager;

namespace scene {

std::string ThemePalette::Element(const std::string& slot) {
    return "Theme/" + slot;
}

std::vector<SceneElement> ThemePalette::Layout() {
    std::vector<SceneElement> layout;
    for (const std::string& slot : ThemeDesign::ColorIds())
        layout.push_back({Element(slot), ElementKind::Image});
    return layout;
}

ThemePalette::ThemePalette(const ElementRegistry& elements, ThemeManager& themes,
                           platform::Log& log) {
    for (const std::string& slot : ThemeDesign::ColorIds()) {
        const std::string name = Element(slot);
        // Held by pointer, so a behaviour keeps its address while colours_ grows.
        colours_.push_back(std::make_unique<ThemeColorBehaviour>(
            elements.Get<platform::ui::Element>(name), name, slot, log));
        colours_.back()->Start(&themes);
    }
}

}  // namespace scene
