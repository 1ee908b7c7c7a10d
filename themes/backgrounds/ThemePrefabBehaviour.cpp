#include "themes/backgrounds/ThemePrefabBehaviour.h"

namespace {
const char* TypeName(ThemeManager::Type type) {
    switch (type) {
        case ThemeManager::Type::Color:
            return "Color";
        case ThemeManager::Type::Image:
            return "Image";
        case ThemeManager::Type::Prefab:
            return "Prefab";
    }
    return "?";
}
}  // namespace

ThemePrefabBehaviour::ThemePrefabBehaviour(std::string id, std::string elementName,
                                           ThemeManager* themes, platform::Log& log, Factory make)
    : id_(std::move(id)),
      elementName_(std::move(elementName)),
      themes_(themes),
      log_(log),
      make_(std::move(make)) {}

ThemePrefabBehaviour::~ThemePrefabBehaviour() {
    if (registered_)
        themes_->Unregister(*this);
}

void ThemePrefabBehaviour::Start() {
    if (themes_ == nullptr || !themes_->Enabled() || registered_)
        return;
    themes_->Register(*this);
    registered_ = true;
    NotifyThemeChanged();
}

void ThemePrefabBehaviour::NotifyThemeChanged() {
    ThemeManager::ThemeItem item;
    ThemeManager::ItemId slot;
    if (!themes_->GetThemeItem(id_, item, slot)) {
        log_.Error("[ThemeBehaviour] The theme id \"" + id_ + "\" could not be found on " +
                   elementName_);
        return;
    }
    if (slot.type != ItemType()) {
        log_.Error("[ThemeBehaviour] The theme id \"" + id_ + "\" is of type \"" +
                   TypeName(slot.type) + "\", but \"" + TypeName(ItemType()) + "\" is expected");
        return;
    }
    SetTheme(item);
}

void ThemePrefabBehaviour::SetTheme(const ThemeManager::ThemeItem& item) {
    instantiatedObj_.reset();
    prefab_ = item.prefab;
    Rebuild();
}

void ThemePrefabBehaviour::Rebuild() {
    instantiatedObj_.reset();
    if (prefab_.empty())
        return;
    instantiatedObj_ = make_(prefab_);
    if (!instantiatedObj_)
        log_.Error("[ThemePrefabBehaviour] No background template is named \"" + prefab_ + "\" (" +
                   elementName_ + ")");
}
