#pragma once

#include "platform/qt/QmlElement.h"
#include "platform/ui/Image.h"

namespace platform {

// An image on a QML item with the properties "color", "picture" (a picture name) and
// "fillAmount" (0 to 1).
class QmlImage : public ui::Image, public QmlElement {
public:
    QmlImage(std::string name, QmlBindingCheck& check) : QmlElement(std::move(name), check) {}

    void SetColor(const ui::Color& color) override;
    ui::Color GetColor() const override;
    void SetPicture(const std::string& name) override;
    std::string Picture() const override;
    void SetFillAmount(float amount) override;
    float FillAmount() const override;

protected:
    void OnBound() override;
};

}  // namespace platform
