#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/scenario/ScenarioElement.h"
#include "app/scene/HomeScene.h"

// What a scenario runs on: the home scene in one world, with that world's way of pressing,
// typing and letting time pass.
class ScenarioWorld {
public:
    // A host call: the method and its text arguments.
    struct HostCall {
        std::string method;
        std::vector<std::string> arguments;
    };

    virtual ~ScenarioWorld() = default;

    // Every element name, in name order.
    virtual std::vector<std::string> Names() const = 0;
    // The named element; nothing when there is none.
    virtual std::optional<ScenarioElement> Find(const std::string& name) const = 0;
    // Presses a shown, interactable button; false when something else took the press.
    virtual bool Press(const std::string& name) = 0;
    // Presses the back key, as the world's own back key reaches the scene.
    virtual void Back() = 0;
    // Replaces the text of a shown text input.
    virtual void Type(const std::string& name, const std::string& text) = 0;
    // Moves a shown slider to `value` as the user's drag does, firing its handlers; the error,
    // or nothing when it moved.
    virtual std::string Slide(const std::string& name, float value) = 0;
    // The microphone hears the WAV file from the next take on; the error, or nothing.
    virtual std::string HearFile(const std::string& path) = 0;
    // The next save dialog is answered with the file, with no dialog shown.
    virtual void ExportTo(const std::string& path) = 0;
    virtual void Wait(double seconds) = 0;
    // False when the frames did not come.
    virtual bool Frames(int count) = 0;
    // Sends a host message to a receiver object.
    virtual void SendHostMessage(const std::string& object, const std::string& method,
                                 const std::string& message) = 0;
    // The host calls made since the last time they were taken.
    virtual std::vector<HostCall> TakeHostCalls() = 0;
    virtual const scene::HomeScene& Scene() const = 0;
    virtual scene::HomeScene& Scene() = 0;
    virtual bool QuitAsked() const = 0;
};
