#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "app/scenario/ScenarioWorld.h"

// Runs scenario commands, one per line, on a world, and writes what they show as plain lines.
// A command that cannot run writes one "error: line N: ..." line and the run goes on; a quit of
// the app ends the run.
class ScenarioInterpreter {
public:
    // A command: runs on the rest of its line; the error to write, or nothing when it ran.
    using Command = std::function<std::string(const std::string& arguments)>;

    ScenarioInterpreter(ScenarioWorld& world, std::ostream& out);
    ScenarioInterpreter(const ScenarioInterpreter&) = delete;
    ScenarioInterpreter& operator=(const ScenarioInterpreter&) = delete;

    // A command of one world only, beside the shared ones.
    void Add(const std::string& name, Command command);
    // The world's press of a keyboard key by name, which `key NAME` runs (`key N` with a number
    // sets the song's key instead).
    void AddKeyPress(Command press) { pressKey_ = std::move(press); }
    void RunAll(std::istream& in);

    // Splits "WORD REST" at the first space; REST keeps every further space.
    static std::pair<std::string, std::string> FirstWord(const std::string& text);
    // A number as the scenario output writes it.
    static std::string Number(double value);

private:
    // Runs one line; false once the app has quit.
    bool Run(const std::string& line, int lineNumber);
    void Names();
    std::string Press(const std::string& name);
    void Back();
    std::string Type(const std::string& arguments);
    std::string Slide(const std::string& arguments);
    std::string Mic(const std::string& path);
    std::string Export(const std::string& path);
    std::string Wait(const std::string& seconds);
    // Lets time pass until the element is shown or hidden, or says a text, as an animation, a
    // timer of the screen design or a load ends.
    std::string Until(const std::string& arguments);
    std::string Frames(const std::string& count);
    std::string Host(const std::string& arguments);
    std::string Show(const std::string& name);
    void Calls();
    void State();
    // `key N` sets the song's key, N semitones; `key NAME` presses a keyboard key.
    std::string Key(const std::string& arguments);
    std::string Tempo(const std::string& percent);
    // Without a name, prints the active theme; with one, taps that theme's row of the chooser.
    std::string Theme(const std::string& name);
    // The background on screen: its template, the elements it shows and the random seed.
    void Background();
    // The pitch line and the score of the take under review.
    void Pitch();
    // Starts the background again from the seed N.
    std::string Seed(const std::string& text);
    std::string Guide(const std::string& mode);
    // Adds a song folder, as the menu's "Add a song folder" does, and waits until it is read.
    std::string Songs(const std::string& folder);

    ScenarioWorld& world_;
    std::ostream& out_;
    std::map<std::string, Command> commands_;
    Command pressKey_;
};
