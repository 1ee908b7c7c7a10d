// karaoke-console: plays a song of the catalogue (or a MIDI/KAR file) through the speakers and
// prints its words in the terminal as they are sung.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/console/LyricPrinter.h"
#include "core/GlobalDataManager.h"
#include "core/SongResource.h"
#include "midi/ApplyTuning.h"
#include "midi/FluidSynthesizer.h"
#include "midi/GuideModeName.h"
#include "midi/MidiPlayer.h"
#include "midi/SongTuning.h"
#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/headless/StreamLog.h"
#include "platform/qt/PulseOutput.h"
#include "platform/qt/QtAudioEngine.h"
#include "platform/storage/FolderResourceStore.h"

using core::GlobalDataManager;
using core::SongResource;

namespace {

struct Options {
    std::string resources = KARAOKE_RESOURCES_DIR;
    std::string soundFont;
    std::string file;
    int song = 1;
    bool list = false;
    midi::SongTuning tuning;
};

[[noreturn]] void Usage(const char* message) {
    std::fprintf(stderr,
                 "karaoke-console: %s\n"
                 "usage: karaoke-console [--resources DIR] [--soundfont FILE] [--list] "
                 "[--key N] [--tempo P] [--guide as-written|louder|off] [--song N | FILE.mid]\n"
                 "  --key N     plays N semitones higher, -12 to 12 (lower when negative)\n"
                 "  --tempo P   plays at P %% of the song's tempo, 50 to 150 in steps of 5\n"
                 "  --guide M   the melody as-written (default), louder or off\n",
                 message);
    std::exit(2);
}

Options ParseOptions(const QStringList& args) {
    Options options;
    if (const char* setting = std::getenv("KARAOKE_SOUNDFONT"))
        options.soundFont = setting;
    if (options.soundFont.empty())
        options.soundFont = KARAOKE_DEFAULT_SOUNDFONT;
    for (int i = 1; i < args.size(); ++i) {
        const QString arg = args[i];
        auto value = [&]() {
            if (i + 1 >= args.size())
                Usage("option needs a value");
            return args[++i].toStdString();
        };
        if (arg == "--resources") {
            options.resources = value();
        } else if (arg == "--soundfont") {
            options.soundFont = value();
        } else if (arg == "--song") {
            options.song = std::atoi(value().c_str());
        } else if (arg == "--guide") {
            const auto guide = midi::GuideModeNamed(value());
            if (!guide)
                Usage("--guide takes as-written, louder or off");
            options.tuning.guide = *guide;
        } else if (arg == "--key") {
            bool number = false;
            options.tuning.key = QString::fromStdString(value()).toInt(&number);
            if (!number || !midi::SongTuning::KeyAllowed(options.tuning.key))
                Usage("--key takes a number of semitones from -12 to 12");
        } else if (arg == "--tempo") {
            bool number = false;
            options.tuning.tempoPercent = QString::fromStdString(value()).toInt(&number);
            if (!number || !midi::SongTuning::TempoAllowed(options.tuning.tempoPercent))
                Usage("--tempo takes a percentage from 50 to 150 in steps of 5");
        } else if (arg == "--list") {
            options.list = true;
        } else if (arg.startsWith("--")) {
            Usage("unknown option");
        } else {
            options.file = arg.toStdString();
        }
    }
    return options;
}

int PlayThroughSpeakers(QCoreApplication& app, const Options& options,
                        const std::optional<std::vector<std::uint8_t>>& bytes, platform::Log& log) {
    platform::FrameLoop loop;
    // The loop is ticked from a Qt timer, which no exception may leave.
    loop.LogFailuresTo(log);
    platform::QtAudioEngine audio(log, platform::PulseOutput::Opened);
    midi::FluidSynthesizer synth(audio, log, {.soundFont = options.soundFont});
    midi::MidiPlayer player(loop, synth, log);
    midi::ApplyTuning(player, options.tuning);
    LyricPrinter printer(stdout);
    player.AddNotesHandler([&](std::span<const midi::MidiEvent> events) {
        for (const auto& e : events)
            printer.Add(e);
    });

    // The SoundFont loads in the background; the song starts once it is in.
    bool started = false;
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        loop.Tick(static_cast<double>(now - last) / 1e9);
        last = now;
        if (!started && synth.IsReady()) {
            player.Play(bytes);
            started = true;
            if (!player.IsPlaying())
                app.exit(1);
        } else if (started && !player.IsPlaying()) {
            printer.Finish();
            app.quit();
        }
    });
    frames.start(16);
    QTimer::singleShot(30000, [&] {
        if (!synth.IsReady()) {
            std::fprintf(stderr, "karaoke-console: the SoundFont %s did not load\n",
                         options.soundFont.c_str());
            app.exit(1);
        }
    });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const Options options = ParseOptions(app.arguments());
    platform::StreamLog log(stderr, platform::LogLevel::Warning);

    platform::FolderResourceStore resources(options.resources);
    GlobalDataManager data(resources);
    data.GetListData();
    if (options.list) {
        for (const auto& song : data.itemSongs) {
            // The precision bounds each text by its own size, so no terminating zero is needed;
            // printf expects that precision as an int.
            std::printf("%d\t%.*s\t%.*s\n", song.index, static_cast<int>(song.Title().size()),
                        song.Title().data(), static_cast<int>(song.Artist().size()),
                        song.Artist().data());
        }
        return 0;
    }

    std::optional<std::vector<std::uint8_t>> bytes;
    if (!options.file.empty()) {
        std::vector<std::uint8_t> read;
        std::string error;
        if (!platform::ReadWholeFile(options.file, read, error)) {
            std::fprintf(stderr, "karaoke-console: %s\n", error.c_str());
            return 1;
        }
        bytes = std::move(read);
    } else {
        // Valid numbers run from 1 to the catalogue's size, so an empty catalogue turns every
        // number down. Number 3 is then read from index 2.
        if (options.song < 1 || options.song > static_cast<int>(data.itemSongs.size())) {
            std::fprintf(stderr,
                         "karaoke-console: no song %d in the catalogue of %zu songs in %s\n",
                         options.song, data.itemSongs.size(), options.resources.c_str());
            return 1;
        }
        const auto& song = data.itemSongs[options.song - 1];
        std::printf("%.*s - %.*s\n\n", static_cast<int>(song.Title().size()), song.Title().data(),
                    static_cast<int>(song.Artist().size()), song.Artist().data());
        bytes = SongResource::Bytes(resources, song.FileMidi());
    }

    const int status = PlayThroughSpeakers(app, options, bytes, log);
    // Qt 6.4 can crash closing its PulseAudio connection at exit; everything of ours has been
    // torn down by now, so leave without Qt's exit-time clean-up.
    std::fflush(nullptr);
    // _Exit does not flush the stdio buffers either, which is why all open streams are flushed
    // just before it.
    std::_Exit(status);
}
