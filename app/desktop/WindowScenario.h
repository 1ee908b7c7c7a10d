#pragma once

#include <QElapsedTimer>
#include <istream>
#include <ostream>
#include <string>

#include "app/desktop/DesktopHome.h"

// Runs scenario commands, one per line, on the app's window, as a person would: a press is a
// mouse click on the button's place, typing goes key by key into the focused field, and time
// passes on the wall clock while the app runs. It writes what the commands show as plain
// lines, in the same form as the headless scenario driver; a command that cannot run writes
// one "error: line N: ..." line and the run goes on. Besides the headless commands:
//   shot FILE.png   grabs the window to a picture
//   key NAME        presses a key on the window (Escape, Back, Return, ...)
//   size W H        resizes the window to W x H pixels
//   scroll NAME N   turns the mouse wheel over the named element by N notches, down when N
//                   is positive
//   audio           the audio output's state: device or silent clock, underruns
class WindowScenario {
public:
    WindowScenario(DesktopHome& home, std::ostream& out) : home_(home), out_(out) {
        wheelClock_.start();
    }

    void RunAll(std::istream& in);

private:
    // Runs one line; false once the app has quit.
    bool Run(const std::string& line, int lineNumber);
    void Names();
    void Press(const std::string& name);
    void Type(const std::string& name, const std::string& text);
    void Wait(const std::string& seconds);
    void Frames(const std::string& count);
    void Host(const std::string& arguments);
    void Show(const std::string& name);
    void Calls();
    void State();
    void Shot(const std::string& file);
    void Key(const std::string& name);
    void Size(const std::string& arguments);
    void Scroll(const std::string& arguments);
    void Audio();
    void Error(const std::string& message);

    // Lets the app run for a while on the wall clock.
    void RunFor(int milliseconds);

    DesktopHome& home_;
    std::ostream& out_;
    int line_ = 0;
    std::size_t callsTaken_ = 0;
    QElapsedTimer wheelClock_;
};
