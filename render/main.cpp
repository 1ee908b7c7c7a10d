// karaoke-render: renders a MIDI or KAR file offline through the app's own player and
// synthesizer into a 16-bit stereo WAV file, optionally listing the events the player raises;
// or, with --score, tells how well a take follows a song's melody, or mixes a take with the
// song into a sound file, as the app exports a saved recording.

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
#include "platform/WavReader.h"
#include "platform/WavWriter.h"
#include "platform/headless/EscapeField.h"
#include "platform/headless/StreamLog.h"
#include "platform/sndfile/SoundFileWriter.h"
#include "recording/JsonHelper.h"
#include "recording/RecordExport.h"
#include "recording/RecordFolder.h"
#include "recording/RecordingsStore.h"
#include "recording/TakeExport.h"
#include "recording/TakeFactsStore.h"
#include "render/TakeScoreReport.h"

namespace {

// Exit code for a wrong command line, kept apart from the 1 that main returns when the work itself
// fails.
constexpr int kUsageError = 2;
constexpr double kTailSeconds = 1.0;  // lets the last notes and the reverb die away
// The frames one tick of the loop stands for, about 0.043 seconds at 48000 Hz. RefusalOf adds the
// same number to its estimate, so the size check follows a change made here.
constexpr int kFramesPerStep = 2048;
constexpr int kChannels = 2;

// Filled by ParseOptions and only read afterwards. A few fields change meaning with the mode, as
// noted beside them.
struct Options {
    std::string soundFont;
    int rate = 48000;
    double maxSeconds = 3600;  // an hour: far above a song, far below a day of rendering
    bool events = false;
    midi::SongTuning tuning;
    bool score = false;
    double correction = 0.0;
    // A take to mix with the song, and the saved recording, counted from 1, whose settings it
    // takes from the recordings store of the data folder.
    std::string take;
    // 0 means that no saved recording was asked for; ParseOptions accepts no number below 1, so
    // the two cannot be confused.
    int record = 0;
    std::string data;
    // The two positional arguments in order. With --score they are the take and the song, so
    // `output` then names a file that is read, not written.
    std::string input;
    std::string output;
};

// Never returns, which is why the callers test for a bad value and then go on without an else. The
// text is a printf format: a literal percent sign in it has to be doubled.
[[noreturn]] void Usage(const char* message) {
    std::fprintf(
        stderr,
        "karaoke-render: %s\n"
        "usage: karaoke-render [--soundfont FILE] [--rate HZ] [--max-seconds N] [--key N] "
        "[--tempo P] [--guide MODE] [--events] INPUT OUTPUT.wav\n"
        "       karaoke-render --score [--correction S] [--key N] [--tempo P] TAKE.wav SONG\n"
        "       karaoke-render [--soundfont FILE] [--rate HZ] [--take TAKE.wav] [--record N "
        "[--data DIR]] INPUT OUTPUT.{flac,ogg,wav,mp3}\n"
        "  --max-seconds N  refuses songs that last longer than N seconds (default 3600)\n"
        "  --key N          plays N semitones higher, -12 to 12 (lower when negative)\n"
        "  --tempo P        plays at P %% of the song's tempo, 50 to 150 in steps of 5\n"
        "  --guide MODE     the melody as-written (default), louder or off\n"
        "  --score          prints how well the take follows the song's melody: the share of its\n"
        "                   notes' time sung within half a semitone, for the song and per line,\n"
        "                   the melody in the --key and --tempo the take was sung to\n"
        "  --correction S   the take's timing correction in seconds (positive: the voice "
        "earlier)\n"
        "  --take TAKE.wav  mixes the take with the song as the app exports it\n"
        "  --record N       with the volumes, correction and tags of saved recording N (from 1),\n"
        "                   and its take unless --take is given\n"
        "  --data DIR       the app's data folder (default ~/.local/share/karaoke/karaoke)\n",
        message);
    std::exit(kUsageError);
}

// Takes the text only when all of it is a number from -1000 to 1000: "-2" gives -2, while "12x" is
// refused because parsing stops at the x. The test for empty text is needed because strtol then
// leaves `end` on the terminator, as after a good number. A number too long for strtol comes back
// as the largest or smallest long and fails the range, which also keeps the cast to int exact.
std::optional<int> WholeNumber(const std::string& text) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < -1000 || number > 1000)
        return std::nullopt;
    return static_cast<int>(number);
}

// Builds the options from the defaults, then the environment, then the command line, where a later
// option overrides an earlier one of the same name. A bad argument ends the program through Usage,
// so what is returned has passed the checks below.
Options ParseOptions(int argc, char** argv) {
    Options options;
    if (const char* setting = std::getenv("KARAOKE_SOUNDFONT"))
        options.soundFont = setting;
    // A variable that is set but empty counts as not set.
    if (options.soundFont.empty())
        options.soundFont = KARAOKE_DEFAULT_SOUNDFONT;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // This list has to match the branches below: the last of them has no test of its own and
        // reads whatever is left as --rate, so an option added only here would set the sample
        // rate.
        if (arg == "--soundfont" || arg == "--rate" || arg == "--max-seconds" || arg == "--key" ||
            arg == "--tempo" || arg == "--guide" || arg == "--correction" || arg == "--take" ||
            arg == "--record" || arg == "--data") {
            // The next argument is taken whatever it looks like, which lets "--key -2" pass a
            // negative number. Moving `i` on keeps the value from being read again as a positional
            // argument.
            if (i + 1 >= argc)
                Usage("option needs a value");
            std::string value = argv[++i];
            if (arg == "--soundfont") {
                options.soundFont = value;
            } else if (arg == "--correction") {
                char* end = nullptr;
                options.correction = std::strtod(value.c_str(), &end);
                // An `end` still at the start means that nothing was parsed, as with empty text.
                // strtod also accepts "nan" and "inf", hence the test for a finite number.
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
                // The number is parsed first and judged by SongTuning second, so the allowed keys
                // are defined in one place; the tempo below is handled the same way.
                if (!key || !midi::SongTuning::KeyAllowed(*key))
                    Usage("--key takes a number of semitones from -12 to 12");
                options.tuning.key = *key;
            } else if (arg == "--tempo") {
                const std::optional<int> tempo = WholeNumber(value);
                if (!tempo || !midi::SongTuning::TempoAllowed(*tempo))
                    Usage("--tempo takes a percentage from 50 to 150 in steps of 5");
                options.tuning.tempoPercent = *tempo;
            } else if (arg == "--take") {
                options.take = value;
            } else if (arg == "--data") {
                options.data = value;
            } else if (arg == "--record") {
                char* end = nullptr;
                const long record = std::strtol(value.c_str(), &end, 10);
                // Empty text parses as 0 and is refused by the lower bound. The upper bound keeps
                // the cast to int exact.
                if (*end != '\0' || record < 1 || record > 1000000)
                    Usage("--record takes the number of a saved recording, from 1");
                options.record = static_cast<int>(record);
            } else if (arg == "--max-seconds") {
                char* end = nullptr;
                const double seconds = std::strtod(value.c_str(), &end);
                // Written as a negation so that a value that is not a number is refused too, since
                // it compares false with everything. Empty text parses as 0 and fails here as
                // well.
                if (*end != '\0' || !(seconds > 0) || !std::isfinite(seconds))
                    Usage("--max-seconds takes a number of seconds above 0");
                options.maxSeconds = seconds;
            } else {
                char* end = nullptr;
                long rate = std::strtol(value.c_str(), &end, 10);
                // The lower bound also catches empty text, which parses as 0, and the upper one a
                // number too long for a long.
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
            // Only two dashes mark an option; an argument with a single dash falls through and is
            // taken as a file name.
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
    // Checked after the whole command line is read, so options may stand before, between or after
    // the two names, and the message can fit the mode.
    if (positional != 2)
        Usage(options.score ? "TAKE.wav and SONG are needed" : "INPUT and OUTPUT.wav are needed");
    // The data folder is looked at only to find a saved recording, so alone it would have no
    // effect.
    if (!options.data.empty() && options.record == 0)
        Usage("--data goes with --record");
    if ((!options.take.empty() || options.record > 0) && options.events)
        Usage("--events lists a song's events, not a take's");
    return options;
}

// The commands whose first data byte is a note number and so has to follow the key. For other
// events that byte means something else and must not be shifted.
bool IsNote(const midi::MidiEvent& e) {
    return e.command == midi::command::kNoteOn || e.command == midi::command::kNoteOff ||
           e.command == midi::command::kKeyPressure;
}

// Each event with its tick, command and meta type, the channel and the note number that sounds
// (in the key played; -1 for a note left out of it; 0 for other events), and its text.
void PrintEvents(std::span<const midi::MidiEvent> events, int key) {
    for (const auto& e : events) {
        // Commands from 0xF0 up are system and meta messages, which belong to no channel; their
        // channel column shows 0.
        const bool channelEvent = e.command >= midi::command::kNoteOff && e.command < 0xF0;
        const int note = IsNote(e) ? midi::ShiftedNote(e.channel, e.data1, key) : 0;
        // The text comes last and is escaped, so that a tab or line break in a lyric does not
        // break the columns.
        std::printf("%lld\t%d\t%d\t%d\t%d\t%s\n", static_cast<long long>(e.tick), e.command,
                    e.metaType, channelEvent ? e.channel : 0, note,
                    platform::EscapeField(e.text).c_str());
    }
}

// Why the song cannot be rendered, or nothing: a render ends within the time limit and
// within what a WAV file holds, known before any of it is written.
std::optional<std::string> RefusalOf(const midi::MidiFile& file, const Options& options) {
    // The length as it will sound: 180 seconds at 90 % tempo become 200. The limit is compared
    // with this length, not with the one written in the song.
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
    // Two channels of two bytes make 4 bytes a frame, or 192000 bytes a second at 48000 Hz. The
    // sum is done in double, so a very long song gives a large number and not an overflow that
    // would slip under the limit.
    const double bytesPerFrame = kChannels * sizeof(std::int16_t);
    if (frames * bytesPerFrame > static_cast<double>(platform::WavWriter::kMaxDataBytes)) {
        std::snprintf(reason, sizeof reason,
                      "the song lasts %.6g seconds, more than a WAV file holds at %d Hz", seconds,
                      options.rate);
        return reason;
    }
    return std::nullopt;
}

// The folder given with --data, or the default below HOME. Without HOME the path has no root and
// is taken from the working directory.
std::filesystem::path DataFolder(const Options& options) {
    if (!options.data.empty())
        return options.data;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr ? home : "") / ".local/share/karaoke/karaoke";
}

// The saved recording numbered `number`, from 1, of the data folder's recordings store.
std::optional<recording::ItemRecord> ReadRecord(const std::filesystem::path& data, int number,
                                                std::string& error) {
    // Fails in three ways, each ending in no value: the store cannot be read within its size
    // limit, its text cannot be parsed, or it holds fewer recordings than `number`.
    const auto store = data / recording::RecordingsStore::kFileName;
    std::string text;
    if (!platform::ReadWholeFile(store, text, error, recording::RecordingsStore::kMaxFileBytes))
        return std::nullopt;
    std::vector<std::string> skipped;
    const auto records = recording::JsonHelper::FromJson(text, store.string(), error, skipped);
    if (!records)
        return std::nullopt;
    // With 3 recordings, 3 is the last number taken and 4 is refused with both figures in the
    // message.
    if (number > static_cast<int>(records->size())) {
        error = store.string() + " holds " + std::to_string(records->size()) + " recordings, not " +
                std::to_string(number);
        return std::nullopt;
    }
    // Number 1 is element 0. ParseOptions lets no number below 1 through, so the subtraction
    // cannot wrap round. The record is copied out, because the list ends with this function.
    return *(*records)[static_cast<std::size_t>(number - 1)];
}

// Picks the format by the output's extension among those available for this rate and two channels.
// The path's extension keeps its dot, so one is put before the format's: "mix.ogg" is compared as
// ".ogg". Case counts in the comparison.
std::optional<platform::SoundFileWriter::Format> FormatOf(const std::filesystem::path& output,
                                                          int rate) {
    const std::string extension = output.extension().string();
    for (const auto format : platform::SoundFileWriter::Available(rate, kChannels)) {
        if (extension == "." + std::string(platform::SoundFileWriter::Extension(format)))
            return format;
    }
    return std::nullopt;
}

// Mixes the take with the song into the output, as the app's export does.
int ExportTake(const Options& options, std::vector<std::uint8_t> song) {
    // The output format is settled first, so a name that cannot be written is refused before the
    // store or the take is read.
    std::string error;
    const auto format = FormatOf(options.output, options.rate);
    if (!format) {
        std::fprintf(stderr,
                     "karaoke-render: %s: no sound file format of this name is written here\n",
                     options.output.c_str());
        return 1;
    }
    // Without a record the take plays at full volume with no correction.
    recording::ItemRecord record;
    record.volMidi = 1.0f;
    record.volRecord = 1.0f;
    std::filesystem::path takePath = options.take;
    // The tuning asked for, or the one the saved take was sung with.
    midi::SongTuning tuning = options.tuning;
    if (options.record > 0) {
        const std::filesystem::path data = DataFolder(options);
        auto read = ReadRecord(data, options.record, error);
        if (!read) {
            std::fprintf(stderr, "karaoke-render: %s\n", error.c_str());
            return 1;
        }
        record = *read;
        platform::StreamLog factsLog(stderr, platform::LogLevel::Warning);
        // Replaces the tuning as a whole, so with a saved recording the mix follows what was kept
        // for its take and not --key, --tempo or --guide.
        tuning = recording::TakeFactsStore(data, factsLog).Of(record.filePathRecorder).tuning;
        // A take named with --take wins; the record then still gives its volumes, correction and
        // tags.
        if (takePath.empty())
            takePath = data / recording::RecordFolder::kFolderName / record.filePathRecorder;
    }
    // Shared because the exporter's input takes it over below; it is filled first and not touched
    // here after the move.
    auto voice = std::make_shared<platform::WavReader::Sound>();
    if (!platform::WavReader::Read(takePath, *voice, error)) {
        std::fprintf(stderr, "karaoke-render: %s\n", error.c_str());
        return 1;
    }
    platform::StreamLog log(stderr, platform::LogLevel::Warning);
    recording::TakeExport exporter(options.soundFont, options.rate, log);
    // The voice and the song's bytes are moved in, so neither may be used after this call.
    const auto outcome = exporter.Run(
        recording::RecordExport::TakeOf(record, std::move(voice), std::move(song), tuning),
        {.path = options.output,
         .format = *format,
         .tags = recording::RecordExport::TagsOf(record)},
        nullptr, error);
    // Any outcome but kDone counts as a failure and gives exit code 1.
    if (outcome != recording::TakeExport::Outcome::kDone) {
        std::fprintf(stderr, "karaoke-render: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// Chooses one of three jobs: scoring, mixing a take, or rendering the song alone. Scoring returns
// before the song is checked for length; the other two share that check.
int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    if (options.score) {
        std::string error;
        if (!render::TakeScoreReport::Print(options.input, options.output, options.tuning,
                                            options.correction, stdout, error)) {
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
    // The song is parsed here only to measure it; the bytes are kept, since the exporter or the
    // player is handed them later. A song that cannot be parsed becomes a refusal too, so both
    // cases are reported in one place with the file's name.
    try {
        refusal = RefusalOf(midi::MidiFile::Load(song), options);
    } catch (const midi::MidiLoadError& e) {
        refusal = e.what();
    }
    if (refusal) {
        std::fprintf(stderr, "karaoke-render: %s: %s\n", options.input.c_str(), refusal->c_str());
        return 1;
    }

    if (!options.take.empty() || options.record > 0)
        return ExportTake(options, std::move(song));

    platform::StreamLog log(stderr, platform::LogLevel::Warning);
    // Declared before the audio engine, whose callback holds a reference to it: locals are
    // destroyed in reverse order, so the writer outlives the engine. The loop stands before the
    // engine, synthesizer and player for the same reason.
    platform::WavWriter wav(options.output, options.rate, kChannels);
    if (wav.Failed()) {
        std::fprintf(stderr, "karaoke-render: %s\n", wav.Error().c_str());
        return 1;
    }
    platform::FrameLoop loop;
    platform::OfflineAudioEngine audio(
        loop, options.rate, [&wav](const float* samples, int frames) {
            // The count is in samples, not frames: 2048 frames of two channels are 4096 samples.
            // The callback passes no failure on; the loop below asks the writer instead.
            wav.Write({samples, static_cast<std::size_t>(frames) * kChannels});
        });
    midi::FluidSynthesizer synth(audio, log, {.soundFont = options.soundFont});
    // Playing starts only after this succeeds, because a render does not wait in real time and
    // could otherwise run past notes before their sounds are there.
    if (!synth.WaitUntilLoaded()) {
        std::fprintf(stderr, "karaoke-render: SoundFont could not be loaded: %s\n",
                     options.soundFont.c_str());
        return 1;
    }
    midi::MidiPlayer player(loop, synth, log);
    // Applied before Play, so the song is in the chosen key and tempo from its first event; the
    // handler below is added early for the same reason, to list events from the start.
    midi::ApplyTuning(player, options.tuning);
    if (options.events) {
        // The key is copied into the handler, which PrintEvents needs to show the note that sounds
        // and not the one written.
        player.AddNotesHandler([key = options.tuning.key](std::span<const midi::MidiEvent> events) {
            PrintEvents(events, key);
        });
    }

    // No result is taken from Play; whether the song started is read from the player's state.
    player.Play(song);
    if (!player.IsPlaying()) {
        std::fprintf(stderr, "karaoke-render: %s could not be played\n", options.input.c_str());
        return 1;
    }
    // The song's time moves on by this much a tick, however long the tick takes to compute, so the
    // result does not depend on the machine's speed.
    const double step = static_cast<double>(kFramesPerStep) / options.rate;
    // A failed write ends the loop early, so that the rest of the song is not rendered for
    // nothing.
    while (player.IsPlaying() && !wav.Failed())
        loop.Tick(step);
    // The player has stopped by now, so the tail is asked of the engine directly: 48000 frames at
    // 48000 Hz.
    if (!wav.Failed())
        audio.Render(static_cast<int>(kTailSeconds * options.rate));

    // Called after a failed write as well; its result alone decides the exit code.
    if (!wav.Finish()) {
        std::fprintf(stderr, "karaoke-render: %s\n", wav.Error().c_str());
        return 1;
    }
    return 0;
}
