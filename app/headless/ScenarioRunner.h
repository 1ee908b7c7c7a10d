#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "app/headless/HeadlessHome.h"

// Runs scenario commands, one per line, on a headless home scene, and writes what they show as
// plain lines. A command that cannot run writes one "error: line N: ..." line and the run goes
// on; a quit of the app ends the run.
class ScenarioRunner {
public:
    ScenarioRunner(HeadlessHome& home, std::ostream& out) : home_(home), out_(out) {}

    void RunAll(std::istream& in);
    // Runs one line; false once the app has quit.
    bool Run(const std::string& line, int lineNumber);

private:
    void Names();
    void Press(const std::string& name);
    void Type(const std::string& name, const std::string& text);
    void Wait(const std::string& seconds);
    void Frames(const std::string& count);
    void Host(const std::string& arguments);
    void Show(const std::string& name);
    void Calls();
    void State();
    void Error(const std::string& message);

    HeadlessHome& home_;
    std::ostream& out_;
    int line_ = 0;
};
