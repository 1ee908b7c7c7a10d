#include "platform/qt/QmlLabel.h"

#include <QColor>

#include "platform/qt/QmlColors.h"
#include "platform/qt/RichTextMarkup.h"

namespace platform {

namespace {
// Text.RichText in QML's Text.TextFormat.
constexpr int kRichText = 1;
}  // namespace

void QmlLabel::OnBound() {
    // "textFormat" is optional: without it the text is shown as it is.
    NeedProperties({"text", "color"});
    if (textWaits_)
        WriteText();
    textWaits_ = false;
}

void QmlLabel::SetText(const std::string& text) {
    text_ = text;
    textWaits_ = !EverBound();
    WriteText();
}

void QmlLabel::WriteText() {
    Write("text",
          IsRichText() ? RichTextMarkup::ToQtRichText(text_) : QString::fromStdString(text_));
}

void QmlLabel::SetColor(const ui::Color& color) {
    Write("color", QmlColors::ToQt(color));
}

ui::Color QmlLabel::GetColor() const {
    return QmlColors::FromQt(Read("color").value<QColor>());
}

bool QmlLabel::IsRichText() const {
    return Read("textFormat").toInt() == kRichText;
}

}  // namespace platform
