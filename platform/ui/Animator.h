#pragma once

#include <string>

namespace platform::ui {

// An animation controller driven by named triggers ("In", "Out", "Up", "Down", "FadeIn",
// "FadeOut") and named boolean parameters.
class Animator {
public:
    virtual ~Animator() = default;
    virtual void SetTrigger(const std::string& name) = 0;
    virtual void SetBool(const std::string& name, bool value) = 0;
    virtual bool GetBool(const std::string& name) const = 0;
};

}  // namespace platform::ui
