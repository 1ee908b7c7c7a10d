#include "themes/backgrounds/ThemePrefabBehaviour.h"

#include <utility>

namespace themes::backgrounds {

ThemePrefabBehaviour::ThemePrefabBehaviour(std::string id, std::string elementName,
                                           ThemeManager* themes, platform::Log& log, Factory make)
    : ThemeBehaviour(std::move(id), std::move(elementName), log),
      themes_(themes),
      make_(std::move(make)) {}

void ThemePrefabBehaviour::SetTheme(const ThemeManager::ThemeItem& item) {
    instantiatedObj_.reset();
    prefab_ = item.prefab;
    Rebuild();
}

void ThemePrefabBehaviour::Rebuild() {
    // The old background is destroyed before the factory runs, so the two never exist together.
    instantiatedObj_.reset();
    if (prefab_.empty())
        return;
    instantiatedObj_ = make_(prefab_);
    if (!instantiatedObj_)
        Log().Error("[ThemePrefabBehaviour] No background template is named \"" + prefab_ + "\" (" +
                    ElementName() + ")");
}

}  // namespace themes::backgrounds
