/*
 * Keeps the theme list, the active index and the unlocked names, and has registered elements
 * restyle when an index is set. Construction registers with the save manager and then reads back
 * the stored state; later changes stay in memory until the save manager's Save is called. Elements
 * answer a notification by calling GetThemeItem, which pairs slot and item by position.
 */
#include "themes/ThemeManager.h"

#include "themes/ThemeDesign.h"

#include <algorithm>
#include <utility>

namespace themes {

namespace {
constexpr const char* kActiveThemeIndexKey = "active_theme_index";
constexpr const char* kUnlockedThemesKey = "unlocked_themes";

}  // namespace

std::vector<ThemeManager::Theme> ThemeManager::NamedThemes() {
    return ThemeDesign::Themes();
}

std::vector<ThemeManager::ItemId> ThemeManager::NamedIds() {
    return ThemeDesign::Ids();
}

ThemeManager::ThemeManager(SaveManager& saves, std::vector<Theme> themes, std::vector<ItemId> ids)
    : saves_(saves), themes_(std::move(themes)), ids_(std::move(ids)) {
    saves_.Register(*this);
    if (!LoadSave())
        activeThemeIndex_ = kDefaultThemeIndex;
}

ThemeManager::~ThemeManager() {
    saves_.Unregister(*this);
}

// Duplicates are not filtered, so an element must register once, and unregister before it is
// destroyed.
void ThemeManager::Register(IThemeBehaviour& element) {
    themeBehaviours_.push_back(&element);
}

void ThemeManager::Unregister(IThemeBehaviour& element) {
    std::erase(themeBehaviours_, &element);
}

void ThemeManager::SetActiveTheme(const Theme& theme) {
    // Only the name is compared, so a copy of a listed theme works too.
    const auto found = std::find_if(themes_.begin(), themes_.end(),
                                    [&](const Theme& listed) { return listed.name == theme.name; });
    if (found != themes_.end())
        SetActiveTheme(static_cast<std::int32_t>(found - themes_.begin()));
}

void ThemeManager::SetActiveTheme(std::int32_t index) {
    if (!IsInList(index))
        return;
    // Set before the notifications, because elements read the active theme back through
    // GetThemeItem.
    activeThemeIndex_ = index;
    // A copy: an element may register or leave while it restyles.
    const auto elements = themeBehaviours_;
    for (auto* element : elements)
        element->NotifyThemeChanged();
}

bool ThemeManager::GetThemeItem(const std::string& id, ThemeItem& item, ItemId& itemId) const {
    item = {};
    itemId = {};
    const auto slot = std::find_if(ids_.begin(), ids_.end(),
                                   [&](const ItemId& candidate) { return candidate.id == id; });
    if (slot == ids_.end())
        return false;
    const auto& items = ActiveTheme().themeItems;
    const auto position = static_cast<std::size_t>(slot - ids_.begin());
    // A theme with fewer items than there are slots fails here like an unknown slot.
    if (position >= items.size())
        return false;
    item = items[position];
    itemId = *slot;
    return true;
}

bool ThemeManager::IsThemeLocked(const Theme& theme) const {
    if (Debug_UnlockAllThemes())
        return false;
    // An unlock leaves the theme's own flag set; the stored name opens it, so renaming a theme
    // that starts locked would lock it again.
    return theme.isLocked && !unlockedThemes_.contains(theme.name);
}

bool ThemeManager::IsThemeLocked(std::int32_t index) const {
    // at() throws for an index outside the list, so check the range before calling.
    return IsThemeLocked(themes_.at(index));
}

void ThemeManager::UnlockTheme(const Theme& theme) {
    unlockedThemes_.insert(theme.name);
}

nlohmann::ordered_json ThemeManager::Save() const {
    return {{kActiveThemeIndexKey, activeThemeIndex_},
            {kUnlockedThemesKey, nlohmann::ordered_json(unlockedThemes_)}};
}

bool ThemeManager::LoadSave() {
    const auto stored = saves_.LoadSave(*this);
    if (!stored)
        return false;

    const auto index = stored->find(kActiveThemeIndexKey);
    // Checked as 64 bits before narrowing: a stored 4294967296 is refused instead of wrapping to
    // 0.
    const bool usable = index != stored->end() && index->is_number_integer() &&
                        IsInList(index->get<std::int64_t>());
    // An unusable index costs only the theme choice; the unlocked names below are still read.
    activeThemeIndex_ = usable ? index->get<std::int32_t>() : kDefaultThemeIndex;

    const auto names = stored->find(kUnlockedThemesKey);
    if (names != stored->end() && names->is_array()) {
        for (const auto& name : *names) {
            if (name.is_string())
                unlockedThemes_.insert(name.get<std::string>());
        }
    }
    return true;
}

std::string ThemeManager::LyricHighlightColor() const {
    // With an empty theme list ActiveTheme() would throw, hence the check.
    return ThemeDesign::LyricHighlight(IsInList(activeThemeIndex_) ? ActiveTheme().name : "");
}

bool ThemeManager::IsInList(std::int64_t index) const {
    return index >= 0 && index < static_cast<std::int64_t>(themes_.size());
}

}  // namespace themes
