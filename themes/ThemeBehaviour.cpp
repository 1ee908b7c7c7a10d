/*
 * Ties one screen element to the theme model. Start stores the model, registers the element and
 * applies the first item; later theme changes arrive through NotifyThemeChanged, which looks up
 * the slot, checks its type and hands the item to the derived class's SetTheme. Until a Start
 * succeeds, the element is on no list and notifications do nothing.
 */
#include "themes/ThemeBehaviour.h"

#include <utility>

namespace themes {

namespace {

std::string TypeName(ThemeManager::Type type) {
    switch (type) {
        case ThemeManager::Type::Color:
            return "Color";
        case ThemeManager::Type::Image:
            return "Image";
        case ThemeManager::Type::Prefab:
            return "Prefab";
    }
    return "type " + std::to_string(static_cast<int>(type));
}

}  // namespace

ThemeBehaviour::ThemeBehaviour(std::string slot, std::string elementName, platform::Log& log)
    : id(std::move(slot)), elementName_(std::move(elementName)), log_(log) {}

// The model keeps plain pointers, so a started element must leave its list before it is gone, and
// the model must outlive it.
ThemeBehaviour::~ThemeBehaviour() {
    if (themes_ != nullptr)
        themes_->Unregister(*this);
}

void ThemeBehaviour::Start(ThemeManager* themes) {
    if (themes == nullptr || !themes->Enabled() || themes_ != nullptr)
        return;
    // Set before the notification, which returns early while this is null.
    themes_ = themes;
    themes_->Register(*this);
    NotifyThemeChanged();
}

void ThemeBehaviour::NotifyThemeChanged() {
    if (themes_ == nullptr)
        return;
    ThemeManager::ThemeItem item;
    ThemeManager::ItemId itemId;
    if (!themes_->GetThemeItem(id, item, itemId)) {
        log_.Error("[ThemeBehaviour] Could not find the theme id \"" + id + "\" for " +
                   elementName_);
        return;
    }
    if (itemId.type != ItemType()) {
        log_.Error("[ThemeBehaviour] The theme id \"" + id + "\" is of type \"" +
                   TypeName(itemId.type) + "\", expected \"" + TypeName(ItemType()) + "\", on " +
                   elementName_);
        return;
    }
    SetTheme(item);
}

void ThemeBehaviour::ReportMissing(const std::string& behaviour, const std::string& kind) {
    log_.Error("[" + behaviour + "] No " + kind + " component is attached to " + elementName_);
}

}  // namespace themes
