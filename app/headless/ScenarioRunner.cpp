/*
 * Carries out scenario commands on a HeadlessHome by acting directly on its elements, with no
 * window or wall clock. The interpreter calls back into this object to find, press, type and wait,
 * while the launch and key commands are added here. Input methods tell the scene that the user
 * acted before they change anything, and time passes only through the home's frames.
 */
#include "app/headless/ScenarioRunner.h"

#include <cmath>

#include "platform/headless/EscapeField.h"

namespace {

constexpr int kFramesPerSecond = 60;

}  // namespace

ScenarioRunner::ScenarioRunner(HeadlessHome& home, std::ostream& out)
    : home_(home), out_(out), interpreter_(*this, out) {
    // Launch writes its lines to the output itself, so the command returns an empty text.
    interpreter_.Add("launch", [this](const std::string&) {
        Launch();
        return std::string();
    });
    interpreter_.AddKeyPress([this](const std::string& name) { return Key(name); });
}

std::string ScenarioRunner::Key(const std::string& name) {
    if (name == "Escape") {
        Back();
        return "";
    }
    const std::optional<ShortcutKeys::Key> key = ShortcutKeys::FromName(name);
    // An unknown name is answered before the scene hears of any user action, so it leaves the app
    // untouched.
    if (!key)
        return "unknown key " + name;
    home_.Scene().UserActed();
    home_.Scene().Keys().Press(*key);
    return "";
}

// The launch number and home time are both 0 when the run began on the home scene. One line per
// start-up call follows, its method and arguments parted by tabs.
void ScenarioRunner::Launch() {
    out_ << "launch=" << home_.LaunchNumber()
         << " home=" << ScenarioInterpreter::Number(home_.HomeInAt()) << '\n';
    for (const auto& call : home_.StartUpHostCalls()) {
        out_ << platform::EscapeField(call.method);
        for (const auto& argument : call.arguments)
            out_ << '\t' << platform::EscapeField(argument);
        out_ << '\n';
    }
}

std::optional<ScenarioElement> ScenarioRunner::Find(const std::string& name) const {
    const HeadlessScreen::Found found = home_.Screen().Find(name);
    if (found.element == nullptr)
        return std::nullopt;
    const auto& e = *found.element;
    // The kind decides whether the cast to a list view below is allowed; other elements report a
    // count of 0.
    const bool isList = found.kind == scene::ElementKind::ListView;
    return ScenarioElement{
        .kind = found.kind,
        .shown = e.IsShown(),
        .interactable = e.IsInteractable(),
        .text = e.Text(),
        .picture = e.Picture(),
        .value = e.Value(),
        .count = isList ? static_cast<const platform::ui::HeadlessListView&>(e).Count() : 0,
        .bools = e.Bools(),
        .colourHex = e.GetColor().ToHex(),
        .lastTrigger = e.LastTrigger(),
    };
}

// The name must be one that Find knows, as the element is used without a check; Type and Slide
// need the same.
bool ScenarioRunner::Press(const std::string& name) {
    home_.Scene().UserActed();
    home_.Screen().Find(name).element->Click();
    return true;
}

void ScenarioRunner::Type(const std::string& name, const std::string& text) {
    home_.Scene().UserActed();
    home_.Screen().Find(name).element->Type(text);
}

std::string ScenarioRunner::Slide(const std::string& name, float value) {
    home_.Scene().UserActed();
    home_.Screen().Find(name).element->SetValue(value);
    return "";
}

std::string ScenarioRunner::HearFile(const std::string& path) {
    std::string error;
    // An empty answer means the file was taken; otherwise the microphone's error text is passed
    // on.
    return home_.Microphone().Hear(path, error) ? "" : error;
}

void ScenarioRunner::Wait(double seconds) {
    // Rounded to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s gives 1, and 0.005 s gives
    // none.
    home_.Frames(static_cast<int>(std::llround(seconds * kFramesPerSecond)));
}

bool ScenarioRunner::Frames(int count) {
    home_.Frames(count);
    return true;
}

std::vector<ScenarioWorld::HostCall> ScenarioRunner::TakeHostCalls() {
    std::vector<HostCall> calls;
    // The home returns its own list by value, so the strings can be moved out of it.
    for (auto& call : home_.TakeHostCalls())
        calls.push_back({std::move(call.method), std::move(call.arguments)});
    return calls;
}
