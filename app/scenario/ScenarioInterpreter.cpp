/*
 * Turns lines of text into actions on a ScenarioWorld and writes the results to one output stream.
 * Each line is split at its first space: the first word picks a handler from a table filled by the
 * constructor, and the rest of the line is that handler's argument. A handler returns an error
 * text, empty when it ran, and the line loop prints it with the line number and carries on until
 * the world reports a quit. Handlers that act on an element first look it up and check its kind
 * and state, so the world is only asked for what it can do.
 */
#include "app/scenario/ScenarioInterpreter.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>

#include "midi/GuideModeName.h"
#include "pitch/TakeScore.h"
#include "platform/headless/EscapeField.h"
#include "recording/PitchLine.h"

using controller::GameManager;
using core::GlobalDataManager;
using themes::backgrounds::AnimatedBackground;

namespace {

using scene::ElementKind;

// The names are part of the scenario output, so renaming one changes what `state` prints. The
// switch has no default, which lets a compiler warn when a new enumerator lacks a case; the "?"
// serves a value outside the enumerators.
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

// The map iterates in name order, so the same set of bools gives the same text however it was
// filled: {open: true, idle: false} becomes "idle=0 open=1", and no bools give an empty text.
std::string BoolsOf(const ScenarioElement& element) {
    std::string text;
    for (const auto& [name, value] : element.bools) {
        if (!text.empty())
            text += ' ';
        text += name + "=" + (value ? "1" : "0");
    }
    return text;
}

// The text column of `show`: what the element says, by its kind.
std::string TextOf(const ScenarioElement& element) {
    // `until NAME says TEXT` compares against this same text, so a change for one kind alters both
    // the `show` column and what a waiting scenario matches. Kinds with nothing to say yield an
    // empty text.
    switch (element.kind) {
        case ElementKind::Label:
        case ElementKind::TextInput:
            return element.text;
        case ElementKind::Image:
        case ElementKind::Button:
            return element.picture;
        case ElementKind::Slider:
            return ScenarioInterpreter::Number(element.value);
        case ElementKind::ListView:
            return std::to_string(element.count);
        case ElementKind::Panel:
        case ElementKind::Animated:
            return BoolsOf(element);
        case ElementKind::Element:
        case ElementKind::Background:
            return "";
    }
    return "";
}

// Kinds outside this list get an empty colour column in `show`, whatever colourHex holds.
bool HasColour(ElementKind kind) {
    return kind == ElementKind::Label || kind == ElementKind::Image || kind == ElementKind::Button;
}

// The same for the last column of `show`: lastTrigger is printed for these kinds alone.
bool HasAnimator(ElementKind kind) {
    return kind == ElementKind::Panel || kind == ElementKind::Animated;
}

}  // namespace

// The table's handlers capture `this`, which is why the class can't be copied: a copied table
// would still run on the first object. The world and the stream are held by reference and must
// outlive the interpreter.
ScenarioInterpreter::ScenarioInterpreter(ScenarioWorld& world, std::ostream& out)
    : world_(world), out_(out) {
    // Adapts a member that takes the rest of the line and reports its own error.
    const auto taking = [this](std::string (ScenarioInterpreter::*command)(const std::string&)) {
        return
            [this, command](const std::string& arguments) { return (this->*command)(arguments); };
    };
    // Adapts a member that can't fail: the arguments are ignored, so `names xyz` runs as `names`,
    // and the empty string tells Run that all went well.
    const auto plain = [this](void (ScenarioInterpreter::*command)()) {
        return [this, command](const std::string&) {
            (this->*command)();
            return std::string();
        };
    };
    commands_ = {
        {"names", plain(&ScenarioInterpreter::Names)},
        {"press", taking(&ScenarioInterpreter::Press)},
        {"back", plain(&ScenarioInterpreter::Back)},
        {"type", taking(&ScenarioInterpreter::Type)},
        {"slide", taking(&ScenarioInterpreter::Slide)},
        {"mic", taking(&ScenarioInterpreter::Mic)},
        {"export", taking(&ScenarioInterpreter::Export)},
        {"wait", taking(&ScenarioInterpreter::Wait)},
        {"until", taking(&ScenarioInterpreter::Until)},
        {"frames", taking(&ScenarioInterpreter::Frames)},
        {"host", taking(&ScenarioInterpreter::Host)},
        {"show", taking(&ScenarioInterpreter::Show)},
        {"calls", plain(&ScenarioInterpreter::Calls)},
        {"state", plain(&ScenarioInterpreter::State)},
        {"theme", taking(&ScenarioInterpreter::Theme)},
        {"background", plain(&ScenarioInterpreter::Background)},
        {"pitch", plain(&ScenarioInterpreter::Pitch)},
        {"seed", taking(&ScenarioInterpreter::Seed)},
        {"guide", taking(&ScenarioInterpreter::Guide)},
        {"key", taking(&ScenarioInterpreter::Key)},
        {"tempo", taking(&ScenarioInterpreter::Tempo)},
        {"songs", taking(&ScenarioInterpreter::Songs)},
    };
}

void ScenarioInterpreter::Back() {
    world_.Back();
}

// Assignment through the index replaces a command that already has this name, so a world can also
// override a shared one.
void ScenarioInterpreter::Add(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

// Blank and comment lines are counted too, so the number in an error matches the line in the
// scenario file. After a quit the remaining lines stay unread.
void ScenarioInterpreter::RunAll(std::istream& in) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        if (!Run(line, ++number))
            return;
    }
}

// "Title a  b" gives {"Title", "a  b"}: only the first space is dropped. Without a space the rest
// is empty, and a leading space gives an empty first word.
std::pair<std::string, std::string> ScenarioInterpreter::FirstWord(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos)
        return {text, ""};
    return {text.substr(0, space), text.substr(space + 1)};
}

// "%g" keeps six significant digits and drops trailing zeros: 10.0 prints as "10", 0.5 as "0.5"
// and 1234567 as "1.23457e+06".
std::string ScenarioInterpreter::Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool ScenarioInterpreter::Run(const std::string& rawLine, int lineNumber) {
    std::string line = rawLine;
    // getline leaves the carriage return of a Windows line ending in place; it would otherwise
    // become part of the last argument, or of the command name.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.empty() || line[0] == '#')
        return !world_.QuitAsked();

    const auto [name, rest] = FirstWord(line);
    const auto command = commands_.find(name);
    const std::string error =
        command == commands_.end() ? "unknown command " + name : command->second(rest);
    if (!error.empty())
        out_ << "error: line " << lineNumber << ": " << error << '\n';
    // Flushing after each command lets a program that drives the scenario through pipes read the
    // answer before it sends the next line.
    out_.flush();
    return !world_.QuitAsked();
}

void ScenarioInterpreter::Names() {
    for (const std::string& name : world_.Names())
        out_ << name << '\n';
}

// Checks run from the most basic to the most specific, so the error names the first reason that
// applies. They also establish what the world's Press expects: a shown, interactable button. Theme
// goes through here as well.
std::string ScenarioInterpreter::Press(const std::string& name) {
    const auto element = world_.Find(name);
    if (!element)
        return "no element named " + name;
    if (element->kind != ElementKind::Button)
        return name + " is not a button";
    if (!element->shown)
        return name + " is hidden";
    if (!element->interactable)
        return name + " is not interactable";
    if (!world_.Press(name))
        return name + " did not take the click: something on screen covers it";
    return "";
}

// The text is everything after the first space that follows the name, inner spaces included; `type
// NAME` alone passes an empty text and so empties the input.
std::string ScenarioInterpreter::Type(const std::string& arguments) {
    const auto [name, text] = FirstWord(arguments);
    const auto element = world_.Find(name);
    if (!element)
        return "no element named " + name;
    if (element->kind != ElementKind::TextInput)
        return name + " is not a text input";
    if (!element->shown)
        return name + " is hidden";
    world_.Type(name, text);
    return "";
}

std::string ScenarioInterpreter::Slide(const std::string& arguments) {
    const auto [name, text] = FirstWord(arguments);
    const auto element = world_.Find(name);
    if (!element)
        return "no element named " + name;
    if (element->kind != ElementKind::Slider)
        return name + " is not a slider";
    if (!element->shown)
        return name + " is hidden";
    float value = 0.0f;
    std::istringstream in(text);
    // Reading up to the end of the text is required, so "0.5x" and "0.5 " are refused, as is an
    // empty text. Only a finite number reaches the world.
    if (!(in >> value) || !in.eof() || !std::isfinite(value))
        return "bad slider value " + text;
    return world_.Slide(name, value);
}

// The file is heard from the next take on, so this command has to come before the press that
// starts the recording.
std::string ScenarioInterpreter::Mic(const std::string& path) {
    if (path.empty())
        return "mic needs a WAV file";
    return world_.HearFile(path);
}

// This only prepares the answer to the next save dialog; it has to come before the press that
// opens one.
std::string ScenarioInterpreter::Export(const std::string& path) {
    if (path.empty())
        return "export needs a file";
    world_.ExportTo(path);
    return "";
}

// Zero is accepted; negative numbers and trailing characters are refused, the latter by the
// end-of-text check.
std::string ScenarioInterpreter::Wait(const std::string& seconds) {
    double value = 0.0;
    std::istringstream in(seconds);
    if (!(in >> value) || !in.eof() || value < 0.0)
        return "bad seconds " + seconds;
    world_.Wait(value);
    return "";
}

std::string ScenarioInterpreter::Until(const std::string& arguments) {
    // Generous on the app's clock, which a busy machine slows down with the app.
    constexpr double kLongestSeconds = 10.0;
    // The state is sampled at this interval, so one that comes and goes between two samples can be
    // missed. Ten seconds make about 200 steps.
    constexpr double kStepSeconds = 0.05;
    // Split twice: "Title says Well done" gives the name "Title", the state "says Well done", and
    // from it "says" and "Well done". For "shown" and "hidden" the whole state must match, so
    // "shown now" is refused, while "says" with nothing after it waits for an empty text.
    const auto [name, state] = FirstWord(arguments);
    const auto [says, text] = FirstWord(state);
    if (state != "shown" && state != "hidden" && says != "says")
        return "until needs an element and shown, hidden or says TEXT";
    // The text must match in full, in the form `show` uses before escaping: a slider at 0.5 is
    // matched by "says 0.5".
    const auto reached = [&](const ScenarioElement& element) {
        if (says == "says")
            return TextOf(element) == text;
        return element.shown == (state == "shown");
    };
    for (double waited = 0.0;; waited += kStepSeconds) {
        // Find returns a snapshot, so the element is looked up again on each round. The test comes
        // before the wait: a state already reached costs no time, and an element that is gone ends
        // the command with an error.
        const auto element = world_.Find(name);
        if (!element)
            return "no element named " + name;
        if (reached(*element))
            return "";
        if (waited >= kLongestSeconds || world_.QuitAsked())
            return name + (says == "says" ? " does not say " + text : " is not " + state) +
                   " after " + Number(kLongestSeconds) + " s";
        world_.Wait(kStepSeconds);
    }
}

// Zero frames is a valid request; a negative count, a fraction such as "1.5" or a number too large
// for an int is refused.
std::string ScenarioInterpreter::Frames(const std::string& count) {
    int value = 0;
    std::istringstream in(count);
    if (!(in >> value) || !in.eof() || value < 0)
        return "bad frame count " + count;
    if (!world_.Frames(value))
        return "the frames did not come";
    return "";
}

// "host Receiver Method a b" sends "a b" as the message. The message may be empty; the object and
// the method may not.
std::string ScenarioInterpreter::Host(const std::string& arguments) {
    const auto [object, rest] = FirstWord(arguments);
    const auto [method, text] = FirstWord(rest);
    if (object.empty() || method.empty())
        return "host needs an object and a method";
    world_.SendHostMessage(object, method, text);
    return "";
}

std::string ScenarioInterpreter::Show(const std::string& name) {
    const auto element = world_.Find(name);
    if (!element)
        return "no element named " + name;
    // Five columns separated by tabs: name, shown or hidden, text, colour, last trigger. Columns
    // that don't apply stay empty but keep their tab, so a reader can rely on positions.
    out_ << platform::EscapeField(name) << '\t' << (element->shown ? "shown" : "hidden") << '\t'
         << platform::EscapeField(TextOf(*element)) << '\t'
         << (HasColour(element->kind) ? element->colourHex : "") << '\t'
         << platform::EscapeField(HasAnimator(element->kind) ? element->lastTrigger : "") << '\n';
    return "";
}

// Taking the calls also clears them, so a second `calls` prints only what was made since the
// first.
void ScenarioInterpreter::Calls() {
    for (const auto& call : world_.TakeHostCalls()) {
        out_ << platform::EscapeField(call.method);
        for (const auto& argument : call.arguments)
            out_ << '\t' << platform::EscapeField(argument);
        out_ << '\n';
    }
}

void ScenarioInterpreter::State() {
    const scene::HomeScene& scene = world_.Scene();
    const GlobalDataManager& data = scene.Data();
    out_ << "posCanvas=" << NameOf(scene.Game().posCanvas)
         << " song=" << (data.itemSelected() ? data.itemSelected()->index : 0)
         << " playing=" << (scene.Game().IsPlayerPlaying() ? 1 : 0)
         << " recording=" << (scene.Player().IsRecord() ? 1 : 0)
         << " volume=" << Number(scene.Game().VolumePlayerMidi());
    // The key and tempo, once they are not the song's own.
    const midi::SongTuning& tuning = scene.Tuning().Tuning();
    // Both values are written as soon as one differs: key 2 at the normal tempo prints "key=2
    // tempo=100".
    if (tuning.key != 0 || tuning.tempoPercent != 100)
        out_ << " key=" << tuning.key << " tempo=" << tuning.tempoPercent;
    // Only a song whose melody the singer changed says so.
    if (const midi::GuideMode guide = scene.Game().Tuning().guide;
        guide != midi::GuideMode::AsWritten)
        out_ << " guide=" << midi::GuideModeName(guide);
    out_ << '\n';
}

namespace {

// A whole number with an optional sign, and nothing else.
std::optional<int> WholeNumber(const std::string& text) {
    std::istringstream in(text);
    int value = 0;
    // The last character must be a digit, and the number must reach the end of the text: "12x"
    // fails the first test, "1 2" the second. A number too large for an int fails the extraction.
    // The cast is needed because isdigit is undefined for negative char values.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.back())) || !(in >> value) ||
        !in.eof())
        return std::nullopt;
    return value;
}

}  // namespace

// A whole number is taken as semitones; anything else, such as "Space" or "Ctrl+F", goes to the
// world's key press. That handler is empty until AddKeyPress is called, and calling an empty
// std::function throws, hence the check.
std::string ScenarioInterpreter::Key(const std::string& arguments) {
    if (const std::optional<int> semitones = WholeNumber(arguments)) {
        if (!world_.Scene().Tuning().SetKey(*semitones))
            return "key " + arguments + " refused";
        return "";
    }
    if (!pressKey_)
        return "unknown key " + arguments;
    return pressKey_(arguments);
}

std::string ScenarioInterpreter::Tempo(const std::string& percent) {
    const std::optional<int> value = WholeNumber(percent);
    if (!value)
        return "bad tempo " + percent;
    // The allowed range is decided by SetTempo, not here; its refusal becomes the error.
    if (!world_.Scene().Tuning().SetTempo(*value))
        return "tempo " + percent + " refused";
    return "";
}

std::string ScenarioInterpreter::Theme(const std::string& name) {
    const scene::HomeScene& scene = world_.Scene();
    const auto& themes = scene.Themes().Themes();
    if (name.empty()) {
        out_ << "theme=" << scene.Themes().ActiveTheme().name
             << "\tindex=" << scene.Themes().ActiveThemeIndex()
             << "\tchanges=" << scene.ThemeChooser().ChangeSkinsCount() << '\n';
        return "";
    }
    // A theme's index in the list is also its row number in the chooser, so the third theme is
    // pressed as "Theme/Scroll/row2". As this is an ordinary Press, the row must be shown and
    // interactable, and an error names the row instead of the theme.
    for (std::size_t i = 0; i < themes.size(); ++i) {
        if (themes[i].name == name)
            return Press("Theme/Scroll/row" + std::to_string(i));
    }
    return "no theme named " + name;
}

void ScenarioInterpreter::Background() {
    const scene::HomeScene& scene = world_.Scene();
    // Null when no background is instantiated; the line then has an empty name and zero counts,
    // but still the seed.
    const AnimatedBackground* shown = scene.Background().instantiatedObj();
    out_ << "background=" << (shown ? shown->Name() : "")
         << " elements=" << (shown ? shown->Shown().sprites.size() : 0)
         << " lines=" << (shown ? shown->Shown().lines.size() : 0)
         << " seed=" << scene.BackgroundSeed().CurrentSeed()
         << (scene.BackgroundTime().Resting() ? " resting" : "") << '\n';
}

std::string ScenarioInterpreter::Guide(const std::string& name) {
    const auto mode = midi::GuideModeNamed(name);
    if (!mode)
        return "no guide named " + name + " (as-written, louder, off)";
    scene::HomeScene& scene = world_.Scene();
    if (scene.Data().itemSelected() == nullptr)
        return "no song is selected";
    if (!scene.Game().mIDIPlayer.MelodyChannel())
        return "the song last played has no melody channel";
    // Works on a copy of the current tuning and changes only the guide, so the key and tempo in it
    // are handed back as they were.
    midi::SongTuning tuning = scene.Game().Tuning();
    tuning.guide = *mode;
    scene.Game().SetTuning(tuning);
    return "";
}

void ScenarioInterpreter::Pitch() {
    const scene::HomeScene& scene = world_.Scene();
    const recording::PitchLine::View& view = scene.PitchLine().Shown();
    const bool shown = scene.PitchLine().IsShown();
    // The voice is kept in separate pieces; the count is their sum, so pieces of 3 and 4 points
    // print as 7.
    std::size_t points = 0;
    for (const auto& piece : view.voice)
        points += piece.size();
    // One decimal, or "-" where there is no percentage, which keeps an unscored line apart from
    // one scored 0.0. Three lines may read "81.5,-,90.0".
    const auto figure = [](const std::optional<double>& percent) {
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", percent.value_or(0.0));
        return percent ? std::string(text) : std::string("-");
    };
    const std::optional<pitch::TakeScore> score = scene.Review().Score();
    std::string lines;
    if (score) {
        for (const auto& line : score->lines)
            lines += (lines.empty() ? "" : ",") + figure(line);
    }
    // The score comes from the review, not from the pitch line, so it is printed even while the
    // line is hidden and its counts read 0.
    out_ << "pitch shown=" << shown << " bars=" << (shown ? view.bars.size() : 0)
         << " points=" << (shown ? points : 0) << " score=" << (score ? figure(score->total) : "-")
         << " lines=" << lines << '\n';
    if (!shown)
        return;
    char text[64];
    for (const auto& piece : view.voice) {
        for (const auto& point : piece) {
            std::snprintf(text, sizeof text, "point\t%.2f\t%.2f\n", point.seconds, point.note);
            out_ << text;
        }
    }
}

// The whole rest of the line is the path, so a folder name may contain spaces. If the folder is
// refused, neither the scan nor the frame is waited for.
std::string ScenarioInterpreter::Songs(const std::string& folder) {
    browse::OwnSongFolders& songs = world_.Scene().OwnSongs();
    if (std::string error = songs.AddFolder(folder); !error.empty())
        return error;
    // The scan's news come in frames, so a scenario sees what a singer sees after the wait.
    songs.Finish();
    return world_.Frames(1) ? "" : "the frames did not come";
}

std::string ScenarioInterpreter::Seed(const std::string& text) {
    std::uint32_t seed = 0;
    std::istringstream in(text);
    // The minus sign needs its own test, because reading "-1" into an unsigned type succeeds and
    // wraps to 4294967295. Values above that maximum fail the extraction.
    if (text.empty() || text[0] == '-' || !(in >> seed) || !in.eof())
        return "bad seed " + text;
    world_.Scene().SeedBackground(seed);
    return "";
}
