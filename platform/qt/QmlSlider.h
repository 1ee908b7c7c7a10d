#pragma once

#include <functional>
#include <vector>

#include "platform/qt/QmlElement.h"
#include "platform/ui/Slider.h"

namespace platform {

// A slider on a QML Slider: "value", whose every change runs the value handlers.
class QmlSlider : public ui::Slider, public QmlElement {
public:
    QmlSlider(std::string name, QmlBindingCheck& check);

    void SetValue(float value) override;
    float Value() const override;
    void OnValueChanged(std::function<void(float)> handler) override;

protected:
    void OnBound() override;

private:
    void Changed();

    std::vector<std::function<void(float)>> handlers_;
};

}  // namespace platform
