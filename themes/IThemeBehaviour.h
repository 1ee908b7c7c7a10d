
namespace themes {
#pragma once

// A theme-coloured screen element: told by the theme model whenever the active theme changes.
class IThemeBehaviour {
public:
    virtual ~IThemeBehaviour() = default;
    virtual void NotifyThemeChanged() = 0;
};

}  // namespace themes
