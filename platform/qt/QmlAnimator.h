#pragma once

#include <string>

#include "platform/qt/QmlElement.h"
#include "platform/ui/Animator.h"

namespace platform {

// An animation controller on a QML item that offers the functions trigger(name) and
// setBool(name, value) and the property map "bools"; the item's states and transitions are the
// animations.
class QmlAnimator : public ui::Animator, public QmlElement {
public:
    QmlAnimator(std::string name, QmlBindingCheck& check) : QmlElement(std::move(name), check) {}

    void SetTrigger(const std::string& name) override;
    void SetBool(const std::string& name, bool value) override;
    bool GetBool(const std::string& name) const override;

protected:
    void OnBound() override;

private:
    // Whether the item has the functions trigger and setBool.
    bool Callable() const;

    bool hasFunctions_ = false;
};

}  // namespace platform
