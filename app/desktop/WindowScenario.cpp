/*
 * Plays scenario commands against the app's real window and reports what it shows. The interpreter
 * calls back into this object, both for the general actions such as Press and Wait and for the
 * extra commands added in the constructor. Taps, keys and wheel turns are sent to the window as Qt
 * events, so they take the route of real input. Waiting keeps the event loop turning through
 * RunUntil or RunFor, and both stop early once the app is asked to quit. The added commands return
 * an empty string on success and otherwise the reason they failed.
 */
#include "app/desktop/WindowScenario.h"

#include <QColor>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "platform/qt/QmlColors.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QmlSignalRelay.h"

namespace {

// The longest a `frames` command waits for its frames before it gives up, and the wall time a
// `wait` may take beyond four times its length.
constexpr qint64 kFramesTimeoutMs = 10000;
// Also the longest a scrolled list may glide before Scroll gives up on it.
constexpr qint64 kWaitTimeoutMs = 10000;
// Between two notches of the mouse wheel.
constexpr int kNotchMs = 16;

// An item without the property gives an empty string, so any kind of item can be asked.
std::string Property(const QQuickItem& item, const char* name) {
    return item.property(name).toString().toStdString();
}

std::map<std::string, bool> BoolsOf(const QQuickItem& item) {
    std::map<std::string, bool> bools;
    const QVariantMap map = item.property("bools").toMap();
    for (auto it = map.begin(); it != map.end(); ++it)
        bools[it.key().toStdString()] = it.value().toBool();
    return bools;
}

// In scene coordinates, which are the window's own, as the mouse and wheel events need.
QPointF CentreOf(const QQuickItem& item) {
    return item.mapToScene(QPointF(item.width() / 2, item.height() / 2));
}

// The part of the window where the item can be seen: its bounds, cut by every clipping item
// it lies in.
QRectF SeenRect(const QQuickItem& item) {
    // An item from y 90 to 130 in a clipping list that ends at 100 is seen from 90 to 100; one
    // wholly outside gives an empty rectangle. The item's own clip does not matter, so the walk
    // starts at its parent.
    QRectF seen = item.mapRectToScene(item.boundingRect());
    for (const QQuickItem* at = item.parentItem(); at != nullptr; at = at->parentItem()) {
        if (at->clip())
            seen &= at->mapRectToScene(at->boundingRect());
    }
    return seen;
}

// The item's name for a person: its own object name or its nearest named parent's, under the
// named item above that when the name alone is not a path.
std::string NameOf(const QQuickItem& item) {
    const QQuickItem* named = &item;
    while (named != nullptr && named->objectName().isEmpty())
        named = named->parentItem();
    if (named == nullptr)
        return "?";
    std::string name = named->objectName().toStdString();
    if (name.find('/') != std::string::npos)
        return name;
    for (const QQuickItem* at = named->parentItem(); at != nullptr; at = at->parentItem()) {
        // A "Title" whose nearest named ancestor is "Scene/Home" becomes "Scene/Home/Title".
        if (!at->objectName().isEmpty())
            return at->objectName().toStdString() + "/" + name;
    }
    return name;
}

bool ShowsText(const QQuickItem& item) {
    // Asked by class name, as QQuickText is declared in a private Qt header.
    return item.inherits("QQuickText") && !item.property("text").toString().isEmpty();
}

// The shown items below `root` that take taps (buttons, fields, lists, the scrims that keep
// taps on a popup) or show a text, and whose seen part meets `area`.
void TappablesIn(const QQuickItem& root, const QRectF& area, std::vector<std::string>& found) {
    for (const QQuickItem* child : root.childItems()) {
        // A hidden item hides its children too, so its whole branch is skipped.
        if (!platform::QmlItems::IsShown(child))
            continue;
        const bool met = child->acceptedMouseButtons() != Qt::NoButton || ShowsText(*child);
        if (met && SeenRect(*child).intersects(area))
            found.push_back(NameOf(*child));
        // Goes on below items that do not meet the area themselves, since a child may lie outside
        // its parent's bounds.
        TappablesIn(*child, area, found);
    }
}

}  // namespace

// The handlers capture `this`, so they are good only while this object lives at the same address.
WindowScenario::WindowScenario(DesktopApp& app, std::ostream& out)
    : app_(app), out_(out), interpreter_(*this, out) {
    wheelClock_.start();
    interpreter_.Add("shot", [this](const std::string& file) { return Shot(file); });
    interpreter_.AddKeyPress([this](const std::string& name) { return Key(name); });
    interpreter_.Add("size", [this](const std::string& arguments) { return Size(arguments); });
    interpreter_.Add("scroll", [this](const std::string& arguments) { return Scroll(arguments); });
    interpreter_.Add("audio", [this](const std::string&) { return Audio(); });
    interpreter_.Add("pixel", [this](const std::string& arguments) { return Pixel(arguments); });
    interpreter_.Add("covers", [this](const std::string& name) { return Covers(name); });
    interpreter_.Add("place", [this](const std::string& name) { return Place(name); });
}

// Returns a snapshot, not a live view. Properties that the item lacks come out as zero, false or
// empty, which lets one structure serve every kind.
std::optional<ScenarioElement> WindowScenario::Find(const std::string& name) const {
    const QmlScreen::Found found = app_.Home().Screen().Find(name);
    if (found.item == nullptr)
        return std::nullopt;
    const QQuickItem& item = *found.item;
    return ScenarioElement{
        .kind = found.kind,
        .shown = platform::QmlItems::IsShown(found.item),
        .interactable = item.isEnabled(),
        .text = Property(item, "text"),
        .picture = Property(item, "picture"),
        .value = item.property("value").toDouble(),
        .count = item.property("count").toInt(),
        .bools = BoolsOf(item),
        .colourHex = platform::QmlColors::FromQt(item.property("color").value<QColor>()).ToHex(),
        .lastTrigger = Property(item, "lastTrigger"),
    };
}

// The element must exist with its item bound. The result tells whether the item itself signalled a
// click: if something above it takes the press, the answer is false.
bool WindowScenario::Press(const std::string& name) {
    QQuickItem* item = app_.Home().Screen().Find(name).item;
    bool clicked = false;
    platform::QmlSignalRelay watch(item, "clicked()", [&clicked] { clicked = true; });
    const QPointF at = CentreOf(*item);
    QQuickWindow& window = app_.Window();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // An event's buttons are those held after it, so the release reports none.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, at, window.mapToGlobal(at), Qt::LeftButton, held,
                          Qt::NoModifier);
        // sendEvent delivers before it returns, so both events have been handled when the flag is
        // read.
        QCoreApplication::sendEvent(&window, &event);
    }
    return clicked;
}

void WindowScenario::Type(const std::string& name, const std::string& text) {
    QQuickItem* item = app_.Home().Screen().Find(name).item;
    // Key events sent to the window go to the item with active focus, so focus must come before
    // the keys.
    item->forceActiveFocus();
    item->setProperty("text", QString());
    // Key by key, as typed: each key changes the text once.
    for (const char32_t code : QString::fromStdString(text).toUcs4()) {
        // Goes by whole code points, so a character outside the 16-bit range arrives as one key
        // with both its surrogates.
        const QString typed = QString::fromUcs4(&code, 1);
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The key code is left unknown because the text carries the character.
            QKeyEvent event(type, Qt::Key_unknown, Qt::NoModifier, typed);
            QCoreApplication::sendEvent(&app_.Window(), &event);
        }
    }
}

// Moves the slider's value as its handle does under a drag.
std::string WindowScenario::Slide(const std::string& name, float value) {
    // Sets the property directly; no mouse events are sent.
    app_.Home().Screen().Find(name).item->setProperty("value", value);
    return "";
}

std::string WindowScenario::HearFile(const std::string& path) {
    std::string error;
    app_.Microphone().Hear(path, error);
    return error;
}

// Waits on the app's own clock, which a loaded machine slows down with the app, so that a
// scenario sees the same frames of behaviour however busy the machine is.
void WindowScenario::Wait(double seconds) {
    const double until = app_.Loop().Now() + seconds;
    // The app's clock decides when the wait is over, and real time only bounds it: for 2 seconds
    // the bound is 10000 + 2000 * 4 = 18000 ms.
    RunUntil([&] { return app_.Loop().Now() >= until; },
             kWaitTimeoutMs + static_cast<qint64>(seconds * 1000) * 4);
}

bool WindowScenario::Frames(int count) {
    // Counted from the present frame, so frames already shown do not count.
    const std::uint64_t until = app_.Loop().FrameCount() + static_cast<std::uint64_t>(count);
    return RunUntil([&] { return app_.Loop().FrameCount() >= until; }, kFramesTimeoutMs);
}

// False means only that time ran out. A request to quit ends the wait with true, so callers do not
// report it as a timeout. A condition that already holds returns without handling any event.
bool WindowScenario::RunUntil(const std::function<bool()>& done, qint64 longestMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && !app_.QuitAsked()) {
        if (waited.elapsed() > longestMs)
            return false;
        // The loop's frames are asked for even when nothing moves.
        app_.Loop().Wake();
        // Blocks until an event arrives, which is why the loop is woken first: in an idle app
        // nothing might come, and the time limit is checked only between rounds.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Hands out each call once: callsTaken_ remembers how far earlier calls got. With 3 calls made
// before the home scene, the first reading starts at index 3; if 7 were already taken, it stays at
// 7.
std::vector<ScenarioWorld::HostCall> WindowScenario::TakeHostCalls() {
    const auto& made = app_.Host().Calls();
    std::vector<HostCall> calls;
    // The start-up road's calls are not the home scene's.
    callsTaken_ = std::max(callsTaken_, app_.CallsBeforeHome());
    for (; callsTaken_ < made.size(); ++callsTaken_)
        calls.push_back({made[callsTaken_].method, made[callsTaken_].args});
    return calls;
}

std::string WindowScenario::Shot(const std::string& file) {
    if (file.empty())
        return "shot needs a file name";
    const QImage picture = app_.Window().grabWindow();
    if (picture.isNull())
        return "the window could not be grabbed";
    // Qt picks the image format from the file's suffix, so an unknown suffix fails here as well.
    if (!picture.save(QString::fromStdString(file)))
        return "cannot write " + file;
    return "";
}

std::string WindowScenario::Pixel(const std::string& arguments) {
    std::istringstream in(arguments);
    int x = 0;
    int y = 0;
    // Reading the last number must reach the end of the text: "10 20" passes, while "10 20 30" is
    // refused.
    if (!(in >> x >> y) || !in.eof())
        return "pixel needs a place: X Y";
    const QImage picture = app_.Window().grabWindow();
    // The place is in pixels of the grabbed picture, which on a scaled display has more of them
    // than the window has units.
    if (!picture.valid(x, y))
        return "no pixel at " + arguments;
    out_ << "pixel " << x << ' ' << y << ' '
         << picture.pixelColor(x, y).name(QColor::HexRgb).toUpper().toStdString() << '\n';
    return "";
}

// Compares rectangles only, whatever the stacking order: an element counts as covered when its
// seen part meets the seen part of `name`.
std::string WindowScenario::Covers(const std::string& name) {
    QQuickItem* item =
        platform::QmlItems::Find(app_.Window().contentItem(), QString::fromStdString(name));
    if (item == nullptr)
        return "no element named " + name;
    if (!platform::QmlItems::IsShown(item))
        return name + " is hidden";
    const QQuickItem* home =
        platform::QmlItems::Find(app_.Window().contentItem(), QStringLiteral("Scene/Home"));
    std::vector<std::string> covered;
    if (home != nullptr)
        TappablesIn(*home, SeenRect(*item), covered);
    // Sorted first because unique drops only neighbouring repeats, and several unnamed items can
    // share one named parent's name.
    std::sort(covered.begin(), covered.end());
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    out_ << name << " covers";
    if (covered.empty())
        out_ << " nothing";
    for (const std::string& what : covered)
        out_ << ' ' << what;
    out_ << '\n';
    return "";
}

std::string WindowScenario::Place(const std::string& name) {
    const QQuickItem* item =
        platform::QmlItems::Find(app_.Window().contentItem(), QString::fromStdString(name));
    if (item == nullptr)
        return "no element named " + name;
    // Rounds outwards to whole units: an item from 10.4 to 20.2 is given as 10 with a width of 11.
    const QRect seen = SeenRect(*item).toAlignedRect();
    out_ << "place " << name << ' ' << seen.x() << ' ' << seen.y() << ' ' << seen.width() << ' '
         << seen.height() << '\n';
    return "";
}

// Takes names as QKeySequence writes them, such as "Ctrl+F", and sends only the first combination.
// The events carry no text, so entering characters is left to Type.
std::string WindowScenario::Key(const std::string& name) {
    const QKeySequence sequence(QString::fromStdString(name));
    // The emptiness test comes first, as an empty sequence has no first key to look at.
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown)
        return "unknown key " + name;
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, sequence[0].key(), sequence[0].keyboardModifiers());
        QCoreApplication::sendEvent(&app_.Window(), &event);
    }
    return "";
}

std::string WindowScenario::Size(const std::string& arguments) {
    int width = 0;
    int height = 0;
    std::istringstream in(arguments);
    if (!(in >> width >> height) || !in.eof() || width <= 0 || height <= 0)
        return "bad size " + arguments;
    // Only asks the window system for the size; the change may arrive a few events later.
    app_.Window().resize(width, height);
    return "";
}

// Expects a name and a signed count: "List 3" turns three notches towards the list's end, "List
// -3" back. A count of zero sends nothing but still waits for the list to rest.
std::string WindowScenario::Scroll(const std::string& arguments) {
    const auto [name, count] = ScenarioInterpreter::FirstWord(arguments);
    int notches = 0;
    std::istringstream in(count);
    if (!(in >> notches) || !in.eof())
        return "bad notch count " + count;
    const QmlScreen::Found found = app_.Home().Screen().Find(name);
    if (found.item == nullptr)
        return "no element named " + name;
    if (!platform::QmlItems::IsShown(found.item))
        return name + " is hidden";
    const QPointF at = CentreOf(*found.item);
    QQuickWindow& window = app_.Window();
    // Qt's wheel angle is negative when the wheel turns towards the user, which moves down the
    // list, hence the reversed sign.
    const int step =
        notches > 0 ? -QWheelEvent::DefaultDeltasPerStep : QWheelEvent::DefaultDeltasPerStep;
    // A notch every frame, stamped as a wheel turned by hand would be.
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        // The pixel distance is left empty and there is no scroll phase, as with a plain notched
        // wheel rather than a touchpad.
        QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, step), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // A constructed event has timestamp zero unless set. The clock runs from construction on,
        // so the stamps keep rising across scroll commands too.
        event.setTimestamp(static_cast<quint64>(wheelClock_.elapsed()));
        QCoreApplication::sendEvent(&window, &event);
        RunFor(kNotchMs);
    }
    // The list glides on after the last notch, for longer on a busy machine; the scroll is
    // over once it stands still.
    QQuickItem* list = found.item;
    // An item without a `moving` property reads as false and so counts as being at rest.
    if (!RunUntil([list] { return !list->property("moving").toBool(); }, kWaitTimeoutMs))
        return name + " is still moving";
    return "";
}

std::string WindowScenario::Audio() {
    const platform::QtAudioEngine* audio = app_.Audio();
    if (audio == nullptr)
        return "the sound is not open yet";
    out_ << "output=" << (audio->UsingSilentClock() ? "silent" : "device")
         << " underruns=" << audio->Underruns()
         << " latency=" << ScenarioInterpreter::Number(audio->GrantedLatencyMs()) << "ms\n";
    return "";
}

// Lets the app run for a fixed real time. Unlike RunUntil it does not wake the app's loop, so
// frames come only if something else asks for them.
void WindowScenario::RunFor(int milliseconds) {
    QEventLoop loop;
    // Tied to the loop, so a timer still pending after an early quit is dropped along with it.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    QTimer quitWatch;
    QObject::connect(&quitWatch, &QTimer::timeout, &loop, [&] {
        if (app_.QuitAsked())
            loop.quit();
    });
    // The request to quit is polled here every 20 ms, so a long run ends soon after it.
    quitWatch.start(20);
    loop.exec();
}
