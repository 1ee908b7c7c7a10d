// karaoke: the karaoke app in a desktop window, with the shipped songs, sound through the
// desktop's audio output and the desktop stand-in for the phone's host activity.

#include <QFile>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/FirstFrame.h"
#include "app/desktop/WindowScenario.h"
#include "platform/qt/GraphicsBackend.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QtLog.h"
#include "platform/storage/MakeFolder.h"

namespace {

constexpr const char* kUsage =
    "usage: karaoke [--resources DIR] [--soundfont FILE] [--data DIR] [--script FILE]\n"
    "               [--songs DIR]... [--phone-host] [--startup-stamp]\n"
    "\n"
    "  --resources DIR  the songs, instead of the shipped ones\n"
    "  --soundfont FILE the instrument sounds (SF2 or SF3); also KARAOKE_SOUNDFONT\n"
    "  --data DIR       settings and saves, instead of the app's data folder\n"
    "  --songs DIR      adds a folder of your own MIDI and KAR songs, as \"Add a song\n"
    "                   folder\" in the menu does (it stays for the next starts)\n"
    "  --phone-host     shows adverts as a phone does: a full-screen interstitial that\n"
    "                   pauses the song while it covers the app\n"
    "  --script FILE    plays the scenario commands of FILE on the window, writing what they\n"
    "                   show to standard output, and quits at its end\n"
    "  --startup-stamp  writes \"first-frame NS\" when the loading scene is first on screen,\n"
    "                   \"home-frame NS\" when the song list is and \"list-filled NS\" when\n"
    "                   its first row is, NS being the wall clock in nanoseconds since\n"
    "                   1970 (and \"list-filled-frames-after-home N\", 0 when the song list's\n"
    "                   first frame showed it); taps the search button with the song\n"
    "                   list's first frame,\n"
    "                   writes \"answers-tap NS\" when the frame that shows the search field\n"
    "                   is on screen, and quits\n"
    "\n"
    "keys in the window:\n"
    "  Space            plays or stops the song\n"
    "  Left, Right      the previous or the next song\n"
    "  Ctrl+F           searches the songs (from the player too)\n"
    "  R                on the player, starts a take or ends it\n"
    "  Ctrl+Down, Up    the key a semitone lower or higher\n"
    "  Ctrl+Left, Right the tempo 5 % slower or faster\n"
    "  Escape           back: closes what is in front; on the song list asks to quit\n";

struct Options {
    std::filesystem::path resources = KARAOKE_RESOURCES_DIR;
    std::string soundFont = KARAOKE_DEFAULT_SOUNDFONT;
    std::filesystem::path data;
    std::filesystem::path script;
    std::vector<std::string> songFolders;
    bool phoneHost = false;
    bool startupStamp = false;
};

// Status 2 marks a wrong command line, where other failures end with 1. It does not return, so
// callers need no path for after the call.
[[noreturn]] void Usage(const std::string& message) {
    std::fprintf(stderr, "karaoke: %s\n%s", message.c_str(), kUsage);
    std::exit(2);
}

Options ParseOptions(const QStringList& args) {
    Options options;
    if (const char* setting = std::getenv("KARAOKE_SOUNDFONT"); setting && *setting) {
        options.soundFont = setting;
    }
    for (int i = 1; i < args.size(); ++i) {
        const QString arg = args[i];
        auto value = [&]() {
            if (i + 1 >= args.size())
                Usage(arg.toStdString() + " needs a value");
            return args[++i].toStdString();
        };
        if (arg == "--resources") {
            options.resources = value();
        } else if (arg == "--soundfont") {
            options.soundFont = value();
        } else if (arg == "--data") {
            options.data = value();
        } else if (arg == "--songs") {
            value();
            // The name's own bytes, which need not be UTF-8.
            options.songFolders.push_back(QFile::encodeName(args[i]).toStdString());
        } else if (arg == "--script") {
            options.script = value();
        } else if (arg == "--phone-host") {
            options.phoneHost = true;
        } else if (arg == "--startup-stamp") {
            options.startupStamp = true;
        } else {
            Usage("unknown argument " + arg.toStdString());
        }
    }
    return options;
}

// The data folder, made if missing. One that cannot be made is used all the same: the app
// starts, and its home screen says that nothing is kept.
std::filesystem::path DataFolder(const Options& options) {
    std::filesystem::path data = options.data;
    if (data.empty()) {
        data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
    }
    if (std::string error; !platform::MakeFolder(data, error))
        std::fprintf(stderr, "karaoke: cannot use the data folder %s\n", error.c_str());
    return data;
}

void StampNow(const char* moment) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf(
        "%s %lld\n", moment,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    // Standard output is held back in a buffer when it goes to a pipe, so the flush lets a reading
    // program see the stamp at once.
    std::fflush(stdout);
}

// Stamps the first frame that shows the song list's first row, `frame` frames after the song
// list's first, and tells which one it was.
void StampListFilled(DesktopApp& app, int frame = 0) {
    if (platform::QmlItems::IsShown(app.Home().Screen().Find("ListSong/Scroll/row0/Play").item)) {
        StampNow("list-filled");
        std::printf("list-filled-frames-after-home %d\n", frame);
        std::fflush(stdout);
        return;
    }
    AfterFirstFrame(app.Window(), [&app, frame] { StampListFilled(app, frame + 1); });
}

// Taps the search button as soon as the song list is on screen, stamps the frame that shows
// the answer, and quits.
void StampAnswerToTap(DesktopApp& app, WindowScenario& hands) {
    // The watch for the frame is set before the tap, so that the answering frame cannot slip by in
    // between.
    AfterFirstFrame(app.Window(), [] {
        StampNow("answers-tap");
        QCoreApplication::quit();
    });
    if (!hands.Tap("ListSong/Search")) {
        std::fprintf(stderr, "karaoke: the search button did not take the tap\n");
        QCoreApplication::exit(1);
    }
}

// The usage needs no display, so it is answered before the application connects to one.
bool AsksForHelp(int argc, char** argv) {
    // Looks at every argument, whatever stands before it, so --data -h prints the usage too.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (AsksForHelp(argc, argv)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    QGuiApplication application(argc, argv);
    QGuiApplication::setOrganizationName("karaoke");
    QGuiApplication::setApplicationName("karaoke");
    QGuiApplication::setApplicationDisplayName("Karaoke");
    QGuiApplication::setDesktopFileName("karaoke");
    const Options options = ParseOptions(QGuiApplication::arguments());

    std::ifstream script;
    if (!options.script.empty()) {
        script.open(options.script);
        if (!script)
            Usage("cannot read " + options.script.string());
    }
    if (!std::filesystem::is_directory(options.resources)) {
        std::fprintf(stderr, "karaoke: no songs at %s\n", options.resources.c_str());
        return 1;
    }

    const std::filesystem::path data = DataFolder(options);
    if (data.empty()) {
        std::fprintf(stderr, "karaoke: no data folder is known here; start with --data DIR\n");
        return 1;
    }

    platform::QtLog log;
    log.Info(platform::GraphicsBackend::Choose());
    std::optional<DesktopApp> app;
    try {
        app.emplace(DesktopApp::Options{.resources = options.resources,
                                        .data = data,
                                        .soundFont = options.soundFont,
                                        .log = log,
                                        .phoneHost = options.phoneHost,
                                        .songFolders = options.songFolders});
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "karaoke: %s\n", failure.what());
        return 1;
    }
    std::optional<WindowScenario> runner;
    if (script.is_open() || options.startupStamp)
        runner.emplace(*app, std::cout);
    // Stamped as the frame is swapped, as the bare window's is: the queued start of the loading
    // scene is what follows the frame, not part of it.
    if (options.startupStamp)
        QObject::connect(
            &app->Window(), &QQuickWindow::frameSwapped, &app->Window(),
            [] { StampNow("first-frame"); },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    app->Start({
        .homeFrame =
            [&] {
                if (!options.startupStamp)
                    return;
                StampNow("home-frame");
                StampListFilled(*app);
                // Queued, so that the tap comes once the frame is done, as a person's would.
                QTimer::singleShot(0, [&] { StampAnswerToTap(*app, *runner); });
            },
        // A scenario starts on the home scene with the sound open, so that it can play songs.
        .ready =
            [&] {
                if (!script.is_open())
                    return;
                // Queued, so that the frame is done before the scenario starts.
                QTimer::singleShot(0, [&] {
                    runner->RunAll(script);
                    QCoreApplication::quit();
                });
            },
        .failed =
            [](const std::string& problem) {
                std::fprintf(stderr, "karaoke: %s\n", problem.c_str());
                QCoreApplication::exit(1);
            },
    });
    return QGuiApplication::exec();
}
