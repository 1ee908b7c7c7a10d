#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextInput.h"

namespace platform::ui {

// A screen element as plain state, usable as any kind of element: label, image, button, text
// input, slider and animation controller at once. The headless user acts on it through Click
// and Type; tests and the scenario driver read its state.
class HeadlessElement : public Label,
                        public Image,
                        public Button,
                        public TextInput,
                        public Slider,
                        public Animator {
public:
    explicit HeadlessElement(const HeadlessElement* parent = nullptr) : parent_(parent) {}
    HeadlessElement(const HeadlessElement&) = delete;
    HeadlessElement& operator=(const HeadlessElement&) = delete;

    void SetActive(bool active) override { active_ = active; }
    bool IsActive() const override { return active_; }
    void SetScale(float scale) override { scale_ = scale; }
    float Scale() const override { return scale_; }

    // Raises the text-changed event when the text changes.
    void SetText(const std::string& text) override;
    std::string Text() const override { return text_; }
    void SetColor(const Color& color) override { color_ = color; }
    Color GetColor() const override { return color_; }

    void SetPicture(const std::string& name) override { picture_ = name; }
    std::string Picture() const override { return picture_; }
    void SetFillAmount(float amount) override { fill_ = amount; }
    float FillAmount() const override { return fill_; }

    void OnClick(std::function<void()> handler) override;
    void SetInteractable(bool interactable) override { interactable_ = interactable; }
    bool IsInteractable() const override { return interactable_; }
    void SetTints(const Tints& tints) override { tints_ = tints; }
    Tints GetTints() const override { return tints_; }
    State CurrentState() const override { return state_; }

    void OnTextChanged(std::function<void(const std::string&)> handler) override;
    void RemoveTextChangedHandlers() override { textHandlers_.clear(); }

    // Raises the value-changed event when the value changes.
    void SetValue(float value) override;
    float Value() const override { return value_; }
    void OnValueChanged(std::function<void(float)> handler) override;

    void SetTrigger(const std::string& name) override;
    void SetBool(const std::string& name, bool value) override { bools_[name] = value; }
    bool GetBool(const std::string& name) const override;

    // The user's actions.
    void Click();
    // Replaces the whole text, raising the text-changed event even when it stays the same.
    void Type(const std::string& text);
    // The pointer over the button or pressing it.
    void SetState(State state) { state_ = state; }

    // Active with a scale above 0, and so are all its parents.
    bool IsShown() const;
    const std::string& LastTrigger() const { return lastTrigger_; }
    const std::map<std::string, bool>& Bools() const { return bools_; }
    // Makes a panel: each listed trigger moves it on screen (true) or off it (false).
    void ShowOnTriggers(std::map<std::string, bool> shownAfter) {
        shownAfter_ = std::move(shownAfter);
    }

private:
    void RaiseTextChanged();

    const HeadlessElement* parent_;
    bool active_ = true;
    float scale_ = 1.0f;
    std::string text_;
    Color color_;
    std::string picture_;
    float fill_ = 1.0f;
    bool interactable_ = true;
    Tints tints_;
    State state_ = State::Normal;
    float value_ = 0.0f;
    std::string lastTrigger_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> shownAfter_;
    std::vector<std::function<void()>> clickHandlers_;
    std::vector<std::function<void(const std::string&)>> textHandlers_;
    std::vector<std::function<void(float)>> valueHandlers_;
};

}  // namespace platform::ui
