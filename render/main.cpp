// karaoke-render: renders a MIDI or KAR file offline through the app's own player and
// synthesizer into a 16-bit stereo WAV file, optionally listing the events the player raises;
// or, with --score, tells how well a take follows a song's melody.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "midi/ApplyTuning.h"
#include "midi/FluidSynthesizer.h"
#include "midi/GuideModeName.h"
#include "midi/KeyShift.h"
#include "midi/MidiFile.h"
#include "midi/MidiPlayer.h"
#include "midi/SongTuning.h"
#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/WavWriter.h"
#include "platform/headless/EscapeField.h"
#include "platform/headless/StreamLog.h"
#include "render/TakeScoreReport.h"

namespace {

constexpr int kUsageError = 2;
constexpr double kTailSeconds = 1.0;  // lets the last notes and the reverb die away
constexpr int kFramesPerStep = 2048;
constexpr int kChannels = 2;

struct Options {
    std::string soundFont;
    int rate = 48000;
    double maxSeconds = 3600;  // an hour: far above a song, far below a day of rendering
    bool events = false;
    midi::SongTuning tuning;
    bool score = false;
    double correction = 0.0;
    std::string input;
    std::string output;
};

[[noreturn]] void Usage(const char* message) {
    std::fprintf(
        stderr,
        "karaoke-render: %s\n"
        "usage: karaoke-render [--soundfont FILE] [--rate HZ] [--max-seconds N] [--key N] "
        "[--tempo P] [--guide MODE] [--events] INPUT OUTPUT.wav\n"
        "       karaoke-render --score [--correction S] TAKE.wav SONG\n"
        "  --max-seconds N  refuses songs that last longer than N seconds (default 3600)\n"
        "  --key N          plays N semitones higher, -12 to 12 (lower when negative)\n"
        "  --tempo P        plays at P %% of the song's tempo, 50 to 150 in steps of 5\n"
        "  --guide MODE     the melody as-written (default), louder or off\n"
        "  --score          prints how well the take follows the song's melody: the share of its\n"
        "                   notes' time sung within half a semitone, for the song and per line\n"
        "  --correction S   the take's timing correction in seconds (positive: the voice "
        "earlier)\n",
        message);
    std::exit(kUsageError);
}

std::optional<int> WholeNumber(const std::string& text) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < -1000 || number > 1000)
        return std::nullopt;
    return static_cast<int>(number);
}

Options ParseOptions(int argc, char** argv) {
    Options options;
    if (const char* setting = std::getenv("KARAOKE_SOUNDFONT"))
        options.soundFont = setting;
    if (options.soundFont.empty())
        options.soundFont = KARAOKE_DEFAULT_SOUNDFONT;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--soundfont" || arg == "--rate" || arg == "--max-seconds" || arg == "--key" ||
            arg == "--tempo" || arg == "--guide" || arg == "--correction") {
            if (i + 1 >= argc)
                Usage("option needs a value");
            std::string value = argv[++i];
            if (arg == "--soundfont") {
                options.soundFont = value;
            } else if (arg == "--correction") {
                char* end = nullptr;
                options.correction = std::strtod(value.c_str(), &end);
                if (end == value.c_str() || *end != '\0' || !std::isfinite(options.correction) ||
                    std::abs(options.correction) > 3600.0)
                    Usage("--correction takes a number of seconds within an hour either way");
            } else if (arg == "--guide") {
                const auto guide = midi::GuideModeNamed(value);
                if (!guide)
                    Usage("--guide takes as-written, louder or off");
                options.tuning.guide = *guide;
            } else if (arg == "--key") {
                const std::optional<int> key = WholeNumber(value);
                if (!key || !midi::SongTuning::KeyAllowed(*key))
                    Usage("--key takes a number of semitones from -12 to 12");
                options.tuning.key = *key;
            } else if (arg == "--tempo") {
                const std::optional<int> tempo = WholeNumber(value);
                if (!tempo || !midi::SongTuning::TempoAllowed(*tempo))
                    Usage("--tempo takes a percentage from 50 to 150 in steps of 5");
                options.tuning.tempoPercent = *tempo;
            } else if (arg == "--max-seconds") {
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                if (*end != '\0' || !(seconds > 0) || !std::isfinite(seconds))
                    Usage("--max-seconds takes a number of seconds above 0");
                options.maxSeconds = seconds;
            } else {
                char* end = nullptr;
                long rate = std::strtol(value.c_str(), &end, 10);
                if (*end != '\0' || rate < 8000 || rate > 192000) {
                    Usage("--rate takes a sample rate between 8000 and 192000");
                }
                options.rate = static_cast<int>(rate);
            }
        } else if (arg == "--events") {
            options.events = true;
        } else if (arg == "--score") {
            options.score = true;
        } else if (arg.starts_with("--")) {
            Usage("unknown option");
        } else if (positional == 0) {
            options.input = arg;
            ++positional;
        } else if (positional == 1) {
            options.output = arg;
            ++positional;
        } else {
            Usage("too many arguments");
        }
    }
    if (positional != 2)
        Usage(options.score ? "TAKE.wav and SONG are needed" : "INPUT and OUTPUT.wav are needed");
    return options;
}

bool IsNote(const midi::MidiEvent& e) {
    return e.command == midi::command::kNoteOn || e.command == midi::command::kNoteOff ||
           e.command == midi::command::kKeyPressure;
}

// Each event with its tick, command and meta type, the channel and the note number that sounds
// (in the key played; -1 for a note left out of it; 0 for other events), and its text.
void PrintEvents(std::span<const midi::MidiEvent> events, int key) {
    for (const auto& e : events) {
        const bool channelEvent = e.command >= midi::command::kNoteOff && e.command < 0xF0;
        const int note = IsNote(e) ? midi::ShiftedNote(e.channel, e.data1, key) : 0;
        std::printf("%lld\t%d\t%d\t%d\t%d\t%s\n", static_cast<long long>(e.tick), e.command,
                    e.metaType, channelEvent ? e.channel : 0, note,
                    platform::EscapeField(e.text).c_str());
    }
}

// Why the song cannot be rendered, or nothing: a render ends within the time limit and
// within what a WAV file holds, known before any of it is written.
std::optional<std::string> RefusalOf(const midi::MidiFile& file, const Options& options) {
    const double seconds = file.SecondsAt(file.LastTick()) * 100.0 / options.tuning.tempoPercent;
    char reason[160];
    if (seconds > options.maxSeconds) {
        std::snprintf(reason, sizeof reason,
                      "the song lasts %.6g seconds, more than the %.6g allowed (--max-seconds)",
                      seconds, options.maxSeconds);
        return reason;
    }
    // The player stops within a step after the last event, and the tail follows.
    const double frames =
        std::ceil(seconds * options.rate) + kFramesPerStep + std::ceil(kTailSeconds * options.rate);
    const double bytesPerFrame = kChannels * sizeof(std::int16_t);
    if (frames * bytesPerFrame > static_cast<double>(platform::WavWriter::kMaxDataBytes)) {
        std::snprintf(reason, sizeof reason,
                      "the song lasts %.6g seconds, more than a WAV file holds at %d Hz", seconds,
                      options.rate);
        return reason;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    if (options.score) {
        std::string error;
        if (!render::TakeScoreReport::Print(options.input, options.output, options.correction,
                                            stdout, error)) {
            std::fprintf(stderr, "karaoke-render: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    std::vector<std::uint8_t> song;
    std::string error;
    if (!platform::ReadWholeFile(options.input, song, error)) {
        std::fprintf(stderr, "karaoke-render: %s\n", error.c_str());
        return 1;
    }
    std::optional<std::string> refusal;
    try {
        refusal = RefusalOf(midi::MidiFile::Load(song), options);
    } catch (const midi::MidiLoadError& e) {
        refusal = e.what();
    }
    if (refusal) {
        std::fprintf(stderr, "karaoke-render: %s: %s\n", options.input.c_str(), refusal->c_str());
        return 1;
    }

    platform::StreamLog log(stderr, platform::LogLevel::Warning);
    platform::WavWriter wav(options.output, options.rate, kChannels);
    if (wav.Failed()) {
        std::fprintf(stderr, "karaoke-render: %s\n", wav.Error().c_str());
        return 1;
    }
    platform::FrameLoop loop;
    platform::OfflineAudioEngine audio(
        loop, options.rate, [&wav](const float* samples, int frames) {
            wav.Write({samples, static_cast<std::size_t>(frames) * kChannels});
        });
    midi::FluidSynthesizer synth(audio, log, {.soundFont = options.soundFont});
    if (!synth.WaitUntilLoaded()) {
        std::fprintf(stderr, "karaoke-render: SoundFont could not be loaded: %s\n",
                     options.soundFont.c_str());
        return 1;
    }
    midi::MidiPlayer player(loop, synth, log);
    midi::ApplyTuning(player, options.tuning);
    if (options.events) {
        player.AddNotesHandler([key = options.tuning.key](std::span<const midi::MidiEvent> events) {
            PrintEvents(events, key);
        });
    }

    player.Play(song);
    if (!player.IsPlaying()) {
        std::fprintf(stderr, "karaoke-render: %s could not be played\n", options.input.c_str());
        return 1;
    }
    const double step = static_cast<double>(kFramesPerStep) / options.rate;
    while (player.IsPlaying() && !wav.Failed())
        loop.Tick(step);
    if (!wav.Failed())
        audio.Render(static_cast<int>(kTailSeconds * options.rate));

    if (!wav.Finish()) {
        std::fprintf(stderr, "karaoke-render: %s\n", wav.Error().c_str());
        return 1;
    }
    return 0;
}
