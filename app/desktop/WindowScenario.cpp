#include "app/desktop/WindowScenario.h"

#include <QColor>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/headless/EscapeField.h"
#include "platform/qt/QmlColors.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QmlSignalRelay.h"

namespace {

using scene::ElementKind;

// The longest a `frames` command waits for its frames before it gives up.
constexpr int kFramesTimeoutMs = 10000;
// Between two notches of the mouse wheel.
constexpr int kNotchMs = 16;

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

std::string Property(const QQuickItem& item, const char* name) {
    return item.property(name).toString().toStdString();
}

std::string BoolsOf(const QQuickItem& item) {
    std::string text;
    const QVariantMap bools = item.property("bools").toMap();
    for (auto it = bools.begin(); it != bools.end(); ++it) {
        if (!text.empty())
            text += ' ';
        text += it.key().toStdString() + "=" + (it.value().toBool() ? "1" : "0");
    }
    return text;
}

// The text column of `show`: what the item says, by the element's kind.
std::string TextOf(const QmlScreen::Found& found) {
    const QQuickItem& item = *found.item;
    switch (found.kind) {
        case ElementKind::Label:
        case ElementKind::TextInput:
            return Property(item, "text");
        case ElementKind::Image:
        case ElementKind::Button:
            return Property(item, "picture");
        case ElementKind::Slider:
            return Number(item.property("value").toDouble());
        case ElementKind::ListView:
            return std::to_string(item.property("count").toInt());
        case ElementKind::Panel:
        case ElementKind::Animated:
            return BoolsOf(item);
        case ElementKind::Element:
            return "";
    }
    return "";
}

std::string ColourOf(const QmlScreen::Found& found) {
    const bool coloured = found.kind == ElementKind::Label || found.kind == ElementKind::Image ||
                          found.kind == ElementKind::Button;
    if (!coloured)
        return "";
    return platform::QmlColors::FromQt(found.item->property("color").value<QColor>()).ToHex();
}

std::string TriggerOf(const QmlScreen::Found& found) {
    const bool animated = found.kind == ElementKind::Panel || found.kind == ElementKind::Animated;
    return animated ? Property(*found.item, "lastTrigger") : "";
}

}  // namespace

void WindowScenario::RunAll(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (!Run(line, ++number))
            return;
    }
}

bool WindowScenario::Run(const std::string& rawLine, int lineNumber) {
    line_ = lineNumber;
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line[0] == '#')
        return !home_.QuitAsked();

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
    } else if (command == "shot") {
        Shot(rest);
    } else if (command == "key") {
        Key(rest);
    } else if (command == "scroll") {
        Scroll(rest);
    } else if (command == "size") {
        Size(rest);
    } else if (command == "audio") {
        Audio();
    } else {
        Error("unknown command " + command);
    }
    out_.flush();
    return !home_.QuitAsked();
}

void WindowScenario::Names() {
    for (const std::string& name : home_.Screen().Names())
        out_ << name << '\n';
}

void WindowScenario::Press(const std::string& name) {
    const QmlScreen::Found found = home_.Screen().Find(name);
    if (found.item == nullptr)
        return Error("no element named " + name);
    if (found.kind != ElementKind::Button)
        return Error(name + " is not a button");
    if (!platform::QmlItems::IsShown(found.item))
        return Error(name + " is hidden");
    if (!found.item->isEnabled())
        return Error(name + " is not interactable");

    bool clicked = false;
    platform::QmlSignalRelay watch(found.item, "clicked()", [&clicked] { clicked = true; });
    const QPointF at =
        found.item->mapToScene(QPointF(found.item->width() / 2, found.item->height() / 2));
    QQuickWindow& window = home_.Window();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, at, window.mapToGlobal(at), Qt::LeftButton, held,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &event);
    }
    if (!clicked)
        Error(name + " did not take the click: something on screen covers it");
}

void WindowScenario::Type(const std::string& name, const std::string& text) {
    const QmlScreen::Found found = home_.Screen().Find(name);
    if (found.item == nullptr)
        return Error("no element named " + name);
    if (found.kind != ElementKind::TextInput)
        return Error(name + " is not a text input");
    if (!platform::QmlItems::IsShown(found.item))
        return Error(name + " is hidden");

    found.item->forceActiveFocus();
    found.item->setProperty("text", QString());
    // Key by key, as typed: each key changes the text once.
    for (const char32_t code : QString::fromStdString(text).toUcs4()) {
        const QString typed = QString::fromUcs4(&code, 1);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(&home_.Window(), &event);
        }
    }
}

void WindowScenario::Wait(const std::string& seconds) {
    double value = 0.0;
    std::istringstream in(seconds);
    if (!(in >> value) || !in.eof() || value < 0.0)
        return Error("bad seconds " + seconds);
    RunFor(static_cast<int>(std::llround(value * 1000)));
}

void WindowScenario::Frames(const std::string& count) {
    int value = 0;
    std::istringstream in(count);
    if (!(in >> value) || !in.eof() || value < 0)
        return Error("bad frame count " + count);
    const std::uint64_t until = home_.Loop().FrameCount() + static_cast<std::uint64_t>(value);
    QElapsedTimer waited;
    waited.start();
    while (home_.Loop().FrameCount() < until && !home_.QuitAsked()) {
        if (waited.elapsed() > kFramesTimeoutMs)
            return Error("the frames did not come");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
}

void WindowScenario::Host(const std::string& arguments) {
    const auto [object, rest] = FirstWord(arguments);
    const auto [method, text] = FirstWord(rest);
    if (object.empty() || method.empty())
        return Error("host needs an object and a method");
    home_.Messages().Send(object, method, text);
}

void WindowScenario::Show(const std::string& name) {
    const QmlScreen::Found found = home_.Screen().Find(name);
    if (found.item == nullptr)
        return Error("no element named " + name);
    out_ << platform::EscapeField(name) << '\t'
         << (platform::QmlItems::IsShown(found.item) ? "shown" : "hidden") << '\t'
         << platform::EscapeField(TextOf(found)) << '\t' << ColourOf(found) << '\t'
         << platform::EscapeField(TriggerOf(found)) << '\n';
}

void WindowScenario::Calls() {
    const auto& calls = home_.Host().Calls();
    for (; callsTaken_ < calls.size(); ++callsTaken_) {
        out_ << platform::EscapeField(calls[callsTaken_].method);
        for (const auto& argument : calls[callsTaken_].args) {
            out_ << '\t' << platform::EscapeField(argument);
        }
        out_ << '\n';
    }
}

void WindowScenario::State() {
    scene::HomeScene& scene = home_.Scene();
    const GlobalDataManager& data = scene.Data();
    out_ << "posCanvas=" << NameOf(scene.Game().posCanvas)
         << " song=" << (data.itemSelected ? data.itemSelected->index : 0)
         << " playing=" << (scene.Game().IsPlayerPlaying() ? 1 : 0)
         << " recording=" << (scene.Player().IsRecord() ? 1 : 0)
         << " volume=" << Number(scene.Game().VolumePlayerMidi()) << '\n';
}

void WindowScenario::Shot(const std::string& file) {
    if (file.empty())
        return Error("shot needs a file name");
    const QImage picture = home_.Window().grabWindow();
    if (picture.isNull())
        return Error("the window could not be grabbed");
    if (!picture.save(QString::fromStdString(file)))
        return Error("cannot write " + file);
}

void WindowScenario::Key(const std::string& name) {
    const QKeySequence sequence(QString::fromStdString(name));
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) {
        return Error("unknown key " + name);
    }
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, sequence[0].key(), sequence[0].keyboardModifiers());
        QCoreApplication::sendEvent(&home_.Window(), &event);
    }
}

void WindowScenario::Size(const std::string& arguments) {
    int width = 0;
    int height = 0;
    std::istringstream in(arguments);
    if (!(in >> width >> height) || !in.eof() || width <= 0 || height <= 0) {
        return Error("bad size " + arguments);
    }
    home_.Window().resize(width, height);
}

void WindowScenario::Scroll(const std::string& arguments) {
    const auto [name, count] = FirstWord(arguments);
    int notches = 0;
    std::istringstream in(count);
    if (!(in >> notches) || !in.eof())
        return Error("bad notch count " + count);
    const QmlScreen::Found found = home_.Screen().Find(name);
    if (found.item == nullptr)
        return Error("no element named " + name);
    if (!platform::QmlItems::IsShown(found.item))
        return Error(name + " is hidden");
    const QPointF at =
        found.item->mapToScene(QPointF(found.item->width() / 2, found.item->height() / 2));
    QQuickWindow& window = home_.Window();
    const int step =
        notches > 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    // A notch every frame, stamped as a wheel turned by hand would be.
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(static_cast<quint64>(wheelClock_.elapsed()));
        QCoreApplication::sendEvent(&window, &event);
        RunFor(kNotchMs);
    }
}

void WindowScenario::Audio() {
    const platform::QtAudioEngine* audio = home_.Audio();
    if (audio == nullptr)
        return Error("the sound is not open yet");
    out_ << "output=" << (audio->UsingSilentClock() ? "silent" : "device")
         << " underruns=" << audio->Underruns() << " latency=" << Number(audio->GrantedLatencyMs())
         << "ms\n";
}

void WindowScenario::Error(const std::string& message) {
    out_ << "error: line " << line_ << ": " << message << '\n';
}

void WindowScenario::RunFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    QTimer quitWatch;
    QObject::connect(&quitWatch, &QTimer::timeout, &loop, [&] {
        if (home_.QuitAsked())
            loop.quit();
    });
    quitWatch.start(20);
    loop.exec();
}
