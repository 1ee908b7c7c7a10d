#pragma once

#include <functional>
#include <vector>

#include "platform/qt/QmlImage.h"
#include "platform/ui/Button.h"

namespace platform {

// A button on a QML button item: its "clicked()" signal runs the click handlers, "enabled" is
// whether it can be pressed, and the tints go to "normalColor", "highlightedColor",
// "pressedColor" and "disabledColor". Its icon is the image part.
class QmlButton : public ui::Button, public QmlImage {
public:
    QmlButton(std::string name, QmlBindingCheck& check);

    void OnClick(std::function<void()> handler) override;
    void SetInteractable(bool interactable) override;
    bool IsInteractable() const override;
    void SetTints(const Tints& tints) override;
    Tints GetTints() const override { return tints_; }
    // From the item's "enabled", "pressed" and "hovered".
    State CurrentState() const override;

protected:
    void OnBound() override;

private:
    void NeedTints();
    void Clicked();
    void WriteTints();

    std::vector<std::function<void()>> handlers_;
    Tints tints_;
    bool tinted_ = false;
};

}  // namespace platform
