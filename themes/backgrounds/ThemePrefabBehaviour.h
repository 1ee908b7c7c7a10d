#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Log.h"
#include "themes/ThemeBehaviour.h"
#include "themes/ThemeManager.h"
#include "themes/backgrounds/AnimatedBackground.h"

namespace themes::backgrounds {

// Follows a Prefab slot of the themes: shows the active theme's template as the element's
// child, an animated background, and replaces it whenever the theme changes. A theme whose
// item has no template leaves the element empty.
class ThemePrefabBehaviour : public ThemeBehaviour {
public:
    // Makes the background of a template; none for a name without a template.
    using Factory = std::function<std::unique_ptr<AnimatedBackground>(const std::string&)>;

    ThemePrefabBehaviour(std::string id, std::string elementName, ThemeManager* themes,
                         platform::Log& log, Factory make);

    // Registers with the theme model and applies the active theme, when there is a model and
    // it is enabled.
    void Start() { ThemeBehaviour::Start(themes_); }
    // Destroys what the previous theme brought and makes the item's template, if it has one.
    void SetTheme(const ThemeManager::ThemeItem& item) override;
    // Makes the shown template again, from the random source as it is now.
    void Rebuild();

    ThemeManager::Type ItemType() const override { return ThemeManager::Type::Prefab; }
    // The background made for the active theme, if any.
    const AnimatedBackground* instantiatedObj() const { return instantiatedObj_.get(); }

private:
    ThemeManager* themes_;
    Factory make_;
    std::string prefab_;
    std::unique_ptr<AnimatedBackground> instantiatedObj_;
};

}  // namespace themes::backgrounds
