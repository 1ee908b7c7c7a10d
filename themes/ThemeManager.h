#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "themes/IThemeBehaviour.h"
#include "themes/SaveManager.h"
#include "themes/Saveable.h"

namespace themes {

// The app's colour themes: the design-time list, the active theme and the themes unlocked for
// good. The active theme and the unlocked names are restored at creation and stored through the
// save manager under "theme_manager"; whoever changes them asks the save manager to save.
class ThemeManager : public Saveable {
public:
    enum class Type : std::int32_t {
        Color = 0,
        Image = 1,
        Prefab = 2,
    };

    // One theme slot: every theme fills slot i with its item i.
    struct ItemId {
        std::string id;
        Type type = Type::Color;
    };

    struct ThemeItem {
        platform::ui::Color color;
        std::string image;   // picture name; empty for none
        std::string prefab;  // template name of a screen element; empty for none
    };

    struct Theme {
        std::string name;
        std::string listItemImage;  // picture of the chooser row
        bool setActiveThemeInEditor = false;
        bool isLocked = false;
        std::int32_t coinsToUnlock = 0;
        std::vector<ThemeItem> themeItems;  // one per slot of `ids`, same order
    };

    static constexpr const char* kSaveId = "theme_manager";
    // The theme of a fresh install, and of a stored index that is not in the list.
    static constexpr std::int32_t kDefaultThemeIndex = 7;

    // The nine themes the app knows by name, in chooser order, with their design.
    static std::vector<Theme> NamedThemes();
    // The slots the nine themes fill.
    static std::vector<ItemId> NamedIds();

    // Registers with the save manager and restores the stored theme.
    ThemeManager(SaveManager& saves, std::vector<Theme> themes = NamedThemes(),
                 std::vector<ItemId> ids = NamedIds());
    ThemeManager(const ThemeManager&) = delete;
    ThemeManager& operator=(const ThemeManager&) = delete;
    ~ThemeManager() override;

    std::int32_t ActiveThemeIndex() const { return activeThemeIndex_; }
    bool Enabled() const { return themesEnabled; }
    const std::vector<Theme>& Themes() const { return themes_; }
    const std::vector<ItemId>& Ids() const { return ids_; }
    const Theme& ActiveTheme() const { return themes_.at(activeThemeIndex_); }
    // The colour ("#RRGGBB") the sung lyrics light up in under the active theme, by its exact
    // name; themes of other names than the nine designed ones share one.
    std::string LyricHighlightColor() const;
    bool Debug_UnlockAllThemes() const { return developmentBuild && debugUnlockAllThemes; }
    const std::set<std::string>& UnlockedThemes() const { return unlockedThemes_; }

    void Register(IThemeBehaviour& element);
    void Unregister(IThemeBehaviour& element);
    // Makes the theme of that name active; a theme not in the list changes nothing.
    void SetActiveTheme(const Theme& theme);
    // Makes the theme active and tells every registered element, in registration order; an
    // index outside the list changes nothing.
    void SetActiveTheme(std::int32_t index);

    // The active theme's item for the slot `id`; false, with both cleared, for an unknown slot.
    bool GetThemeItem(const std::string& id, ThemeItem& item, ItemId& itemId) const;

    bool IsThemeLocked(const Theme& theme) const;
    bool IsThemeLocked(std::int32_t index) const;
    void UnlockTheme(const Theme& theme);

    std::string SaveId() const override { return kSaveId; }
    // {"active_theme_index": index, "unlocked_themes": [names]}
    nlohmann::ordered_json Save() const override;
    // Restores the stored object; false when there is none.
    bool LoadSave();

    // Design-time switches.
    bool themesEnabled = true;
    bool debugUnlockAllThemes = false;
    // Set by the wiring of a development build.
    bool developmentBuild = false;

private:
    bool IsInList(std::int64_t index) const;

    SaveManager& saves_;
    std::vector<Theme> themes_;
    std::vector<ItemId> ids_;
    std::int32_t activeThemeIndex_ = kDefaultThemeIndex;
    std::set<std::string> unlockedThemes_;
    std::vector<IThemeBehaviour*> themeBehaviours_;
};

}  // namespace themes
