#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/headless/HeadlessHome.h"
#include "app/scenario/ScenarioInterpreter.h"
#include "app/scenario/ScenarioWorld.h"

// Runs scenario commands on a headless home scene: a press clicks the element, and time passes
// frame by frame at 60 frames a second. Besides the shared commands:
//   launch   this launch's number, the second the home scene came, and the host calls made
//            on the way there, one per line as `calls` writes them
//   key NAME presses a key of the desktop window: Escape (the back key), Space, Left,
//            Right, Ctrl+F or R
class ScenarioRunner : private ScenarioWorld {
public:
    ScenarioRunner(HeadlessHome& home, std::ostream& out);

    void RunAll(std::istream& in) { interpreter_.RunAll(in); }

private:
    std::vector<std::string> Names() const override { return home_.Screen().Names(); }
    std::optional<ScenarioElement> Find(const std::string& name) const override;
    bool Press(const std::string& name) override;
    // No host activity shows anything on top here, so the back key reaches the scene at once.
    void Back() override {
        home_.Scene().UserActed();
        home_.Scene().Back().Press();
    }
    void Type(const std::string& name, const std::string& text) override;
    std::string Slide(const std::string& name, float value) override;
    std::string HearFile(const std::string& path) override;
    void ExportTo(const std::string& path) override { home_.SaveDialog().next = path; }
    void Wait(double seconds) override;
    bool Frames(int count) override;
    void SendHostMessage(const std::string& object, const std::string& method,
                         const std::string& message) override {
        home_.SendHostMessage(object, method, message);
    }
    std::vector<HostCall> TakeHostCalls() override;
    const scene::HomeScene& Scene() const override { return home_.Scene(); }
    scene::HomeScene& Scene() override { return home_.Scene(); }
    bool QuitAsked() const override { return home_.QuitAsked(); }

    void Launch();
    std::string Key(const std::string& name);

    HeadlessHome& home_;
    std::ostream& out_;
    ScenarioInterpreter interpreter_;
};
