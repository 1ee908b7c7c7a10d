#pragma once

#include <QElapsedTimer>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/scenario/ScenarioInterpreter.h"
#include "app/scenario/ScenarioWorld.h"

// Runs scenario commands on the app's window, as a person would: a press is a mouse click on
// the button's place, typing goes key by key into the focused field, and time passes on the
// wall clock while the app runs. Besides the headless commands:
//   shot FILE.png   grabs the window to a picture
//   key NAME        presses a key on the window (Escape, Back, Return, ...)
//   size W H        resizes the window to W x H pixels
//   scroll NAME N   turns the mouse wheel over the named element by N notches, down when N
//                   is positive
//   audio           the audio output's state: device or silent clock, underruns
//   pixel X Y       the colour the window shows at pixel X, Y, as #RRGGBB
//   covers NAME     what of the home screen that takes a tap lies under the shown element
//   place NAME      where the element is seen in the window, in pixels: X Y WIDTH HEIGHT
class WindowScenario : private ScenarioWorld {
public:
    WindowScenario(DesktopApp& app, std::ostream& out);

    void RunAll(std::istream& in) { interpreter_.RunAll(in); }
    // Taps the named element as a person would; false when something on screen covers it.
    bool Tap(const std::string& name) { return Press(name); }

private:
    std::vector<std::string> Names() const override { return app_.Home().Screen().Names(); }
    std::optional<ScenarioElement> Find(const std::string& name) const override;
    bool Press(const std::string& name) override;
    // Escape, which closes what the host shows on top before it reaches the scene.
    void Back() override { Key("Escape"); }
    void Type(const std::string& name, const std::string& text) override;
    std::string Slide(const std::string& name, float value) override;
    std::string HearFile(const std::string& path) override;
    void ExportTo(const std::string& path) override { app_.SaveDialog().next = path; }
    void Wait(double seconds) override;
    bool Frames(int count) override;
    void SendHostMessage(const std::string& object, const std::string& method,
                         const std::string& message) override {
        app_.Messages().Send(object, method, message);
    }
    std::vector<HostCall> TakeHostCalls() override;
    const scene::HomeScene& Scene() const override { return app_.Home().Scene(); }
    scene::HomeScene& Scene() override { return app_.Home().Scene(); }
    bool QuitAsked() const override { return app_.QuitAsked(); }

    std::string Shot(const std::string& file);
    std::string Key(const std::string& name);
    std::string Size(const std::string& arguments);
    std::string Scroll(const std::string& arguments);
    std::string Audio();
    std::string Pixel(const std::string& arguments);
    std::string Covers(const std::string& name);
    std::string Place(const std::string& name);

    // Lets the app run for a while on the wall clock.
    void RunFor(int milliseconds);
    // Lets the app run, its loop awake, until `done` holds; false when that took longer than
    // `longestMs` of wall time.
    bool RunUntil(const std::function<bool()>& done, qint64 longestMs);

    DesktopApp& app_;
    std::ostream& out_;
    ScenarioInterpreter interpreter_;
    std::size_t callsTaken_ = 0;
    QElapsedTimer wheelClock_;
};
