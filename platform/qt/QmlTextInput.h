#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qt/QmlElement.h"
#include "platform/ui/TextInput.h"

namespace platform {

// A one-line text input on a QML TextField: "text", whose every change raises the
// text-changed event.
class QmlTextInput : public ui::TextInput, public QmlElement {
public:
    QmlTextInput(std::string name, QmlBindingCheck& check);

    void SetText(const std::string& text) override;
    std::string Text() const override;
    void OnTextChanged(std::function<void(const std::string&)> handler) override;
    void RemoveTextChangedHandlers() override { handlers_.clear(); }

protected:
    void OnBound() override;

private:
    void Changed();

    std::vector<std::function<void(const std::string&)>> handlers_;
};

}  // namespace platform
