#pragma once

#include <string>

#include "platform/Log.h"
#include "themes/IThemeBehaviour.h"
#include "themes/ThemeManager.h"

namespace themes {

// A screen element that follows one theme slot: at its start it registers with the theme model
// and applies the active theme's item for the slot, and it applies the new item at every theme
// change. Each kind of behaviour changes one thing on its element.
class ThemeBehaviour : public IThemeBehaviour {
public:
    // `elementName` names the element in the log.
    ThemeBehaviour(std::string id, std::string elementName, platform::Log& log);
    ThemeBehaviour(const ThemeBehaviour&) = delete;
    ThemeBehaviour& operator=(const ThemeBehaviour&) = delete;
    ~ThemeBehaviour() override;

    // The element's start: with a model whose themes are enabled, registers and applies the
    // active theme; otherwise the element keeps its design look.
    void Start(ThemeManager* themes);
    // Applies the active theme's item for the slot; an unknown slot or one of another type is
    // reported and changes nothing.
    void NotifyThemeChanged() override;
    // The slot type the behaviour applies.
    virtual ThemeManager::Type ItemType() const = 0;
    virtual void SetTheme(const ThemeManager::ThemeItem& themeItem) = 0;

    // The slot this element follows.
    const std::string id;

protected:
    // The creation step's report of an element without the component the behaviour changes.
    void ReportMissing(const std::string& behaviour, const std::string& kind);
    const std::string& ElementName() const { return elementName_; }
    platform::Log& Log() const { return log_; }

private:
    const std::string elementName_;
    platform::Log& log_;
    ThemeManager* themes_ = nullptr;
};

}  // namespace themes
