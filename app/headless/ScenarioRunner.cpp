#include "app/headless/ScenarioRunner.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/headless/EscapeField.h"

namespace {

using scene::ElementKind;

constexpr int kFramesPerSecond = 60;

// Splits "WORD REST" at the first space; REST keeps every further space.
std::pair<std::string, std::string> FirstWord(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return {text, ""};
    return {text.substr(0, space), text.substr(space + 1)};
}

const char* NameOf(GameManager::PosCanvas pos) {
    switch (pos) {
        case GameManager::PosCanvas::ListSong:
            return "ListSong";
        case GameManager::PosCanvas::Player:
            return "Player";
        case GameManager::PosCanvas::ListRecord:
            return "ListRecord";
        case GameManager::PosCanvas::StopPanel:
            return "StopPanel";
        case GameManager::PosCanvas::SettingPanel:
            return "SettingPanel";
        case GameManager::PosCanvas::EditPanel:
            return "EditPanel";
        case GameManager::PosCanvas::MenuPanel:
            return "MenuPanel";
        case GameManager::PosCanvas::ThemePanel:
            return "ThemePanel";
    }
    return "?";
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string BoolsOf(const platform::ui::HeadlessElement& element) {
    std::string text;
    for (const auto& [name, value] : element.Bools()) {
        if (!text.empty())
            text += ' ';
        text += name + "=" + (value ? "1" : "0");
    }
    return text;
}

// The text column of `show`: what the element says, by its kind.
std::string TextOf(const HeadlessScreen::Found& found) {
    const auto& e = *found.element;
    switch (found.kind) {
        case ElementKind::Label:
        case ElementKind::TextInput:
            return e.Text();
        case ElementKind::Image:
        case ElementKind::Button:
            return e.Picture();
        case ElementKind::Slider:
            return Number(e.Value());
        case ElementKind::ListView:
            return std::to_string(static_cast<const platform::ui::HeadlessListView&>(e).Count());
        case ElementKind::Panel:
        case ElementKind::Animated:
            return BoolsOf(e);
        case ElementKind::Element:
            return "";
    }
    return "";
}

bool HasColour(ElementKind kind) {
    return kind == ElementKind::Label || kind == ElementKind::Image || kind == ElementKind::Button;
}

bool HasAnimator(ElementKind kind) {
    return kind == ElementKind::Panel || kind == ElementKind::Animated;
}

}  // namespace

void ScenarioRunner::RunAll(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (!Run(line, ++number))
            return;
    }
}

bool ScenarioRunner::Run(const std::string& rawLine, int lineNumber) {
    line_ = lineNumber;
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line[0] == '#')
        return true;

    const auto [command, rest] = FirstWord(line);
    if (command == "names") {
        Names();
    } else if (command == "press") {
        Press(rest);
    } else if (command == "type") {
        const auto [name, text] = FirstWord(rest);
        Type(name, text);
    } else if (command == "wait") {
        Wait(rest);
    } else if (command == "frames") {
        Frames(rest);
    } else if (command == "host") {
        Host(rest);
    } else if (command == "show") {
        Show(rest);
    } else if (command == "calls") {
        Calls();
    } else if (command == "state") {
        State();
    } else {
        Error("unknown command " + command);
    }
    return !home_.QuitAsked();
}

void ScenarioRunner::Names() {
    for (const std::string& name : home_.Screen().Names())
        out_ << name << '\n';
}

void ScenarioRunner::Press(const std::string& name) {
    const HeadlessScreen::Found found = home_.Screen().Find(name);
    if (found.element == nullptr)
        return Error("no element named " + name);
    if (found.kind != ElementKind::Button)
        return Error(name + " is not a button");
    if (!found.element->IsShown())
        return Error(name + " is hidden");
    if (!found.element->IsInteractable())
        return Error(name + " is not interactable");
    found.element->Click();
}

void ScenarioRunner::Type(const std::string& name, const std::string& text) {
    const HeadlessScreen::Found found = home_.Screen().Find(name);
    if (found.element == nullptr)
        return Error("no element named " + name);
    if (found.kind != ElementKind::TextInput)
        return Error(name + " is not a text input");
    if (!found.element->IsShown())
        return Error(name + " is hidden");
    found.element->Type(text);
}

void ScenarioRunner::Wait(const std::string& seconds) {
    double value = 0.0;
    std::istringstream in(seconds);
    if (!(in >> value) || !in.eof() || value < 0.0)
        return Error("bad seconds " + seconds);
    home_.Frames(static_cast<int>(std::llround(value * kFramesPerSecond)));
}

void ScenarioRunner::Frames(const std::string& count) {
    int value = 0;
    std::istringstream in(count);
    if (!(in >> value) || !in.eof() || value < 0)
        return Error("bad frame count " + count);
    home_.Frames(value);
}

void ScenarioRunner::Host(const std::string& arguments) {
    const auto [object, rest] = FirstWord(arguments);
    const auto [method, text] = FirstWord(rest);
    if (object.empty() || method.empty())
        return Error("host needs an object and a method");
    home_.SendHostMessage(object, method, text);
}

void ScenarioRunner::Show(const std::string& name) {
    const HeadlessScreen::Found found = home_.Screen().Find(name);
    if (found.element == nullptr)
        return Error("no element named " + name);
    const auto& e = *found.element;
    out_ << platform::EscapeField(name) << '\t' << (e.IsShown() ? "shown" : "hidden") << '\t'
         << platform::EscapeField(TextOf(found)) << '\t'
         << (HasColour(found.kind) ? e.GetColor().ToHex() : "") << '\t'
         << platform::EscapeField(HasAnimator(found.kind) ? e.LastTrigger() : "") << '\n';
}

void ScenarioRunner::Calls() {
    for (const auto& call : home_.TakeHostCalls()) {
        out_ << platform::EscapeField(call.method);
        for (const auto& argument : call.arguments)
            out_ << '\t' << platform::EscapeField(argument);
        out_ << '\n';
    }
}

void ScenarioRunner::State() {
    const scene::HomeScene& scene = home_.Scene();
    const GlobalDataManager& data = scene.Data();
    out_ << "posCanvas=" << NameOf(scene.Game().posCanvas)
         << " song=" << (data.itemSelected ? data.itemSelected->index : 0)
         << " playing=" << (scene.Game().IsPlayerPlaying() ? 1 : 0)
         << " recording=" << (scene.Player().IsRecord() ? 1 : 0)
         << " volume=" << Number(scene.Game().VolumePlayerMidi()) << '\n';
}

void ScenarioRunner::Error(const std::string& message) {
    out_ << "error: line " << line_ << ": " << message << '\n';
}
