#pragma once

#include <string>

#include "platform/qt/QmlElement.h"
#include "platform/ui/Label.h"

namespace platform {

// A label on a QML Text. A Text whose textFormat is rich text gets the app's colour markup
// converted to Qt rich text; any other Text shows the text as it is. A text set before the
// first Text is there (a panel the screen design loads later) is shown once it is bound.
class QmlLabel : public ui::Label, public QmlElement {
public:
    QmlLabel(std::string name, QmlBindingCheck& check) : QmlElement(std::move(name), check) {}

    void SetText(const std::string& text) override;
    std::string Text() const override { return text_; }
    void SetColor(const ui::Color& color) override;
    ui::Color GetColor() const override;

protected:
    void OnBound() override;

private:
    bool IsRichText() const;

    void WriteText();

    std::string text_;
    bool textWaits_ = false;
};

}  // namespace platform
