/*
 * Turns the image calls into property writes and reads, with no copy kept here, so the getters
 * give what the item holds now. Without an item, Picture gives an empty name and FillAmount 0.
 */
#include "platform/qt/QmlImage.h"

#include <QColor>

#include "platform/qt/QmlColors.h"

namespace platform {

void QmlImage::OnBound() {
    NeedProperties({"color", "picture", "fillAmount"});
}

void QmlImage::SetColor(const ui::Color& color) {
    Write("color", QmlColors::ToQt(color));
}

ui::Color QmlImage::GetColor() const {
    return QmlColors::FromQt(Read("color").value<QColor>());
}

void QmlImage::SetPicture(const std::string& name) {
    Write("picture", QString::fromStdString(name));
}

std::string QmlImage::Picture() const {
    return Read("picture").toString().toStdString();
}

void QmlImage::SetFillAmount(float amount) {
    Write("fillAmount", amount);
}

float QmlImage::FillAmount() const {
    return Read("fillAmount").toFloat();
}

}  // namespace platform
