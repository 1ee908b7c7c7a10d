#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/desktop/DesktopApp.h"
#include "app/desktop/WindowScenario.h"
#include "platform/headless/MemoryLog.h"
#include "platform/qt/QmlItems.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavBytes.h"

// The app in an offscreen window on the shipped songs, as a returning user finds it: the privacy
// consent accepted, the tutorials seen, the host's rating dialog just shown, and the theme of
// the given index in use, and one saved take of the first song. Scenario lines drive it as
// `karaoke --script` does.
class AppWindow {
public:
    explicit AppWindow(int themeIndex) {
        const auto& data = folder_.Path();
        Write(data / "preferences.json",
              R"({"PPPanel": 1, "ShowTutorListSong": 1, "ShowTutorPlayer": 1})");
        Write(data / "saveEX.json", R"({"theme_manager": {"active_theme_index": )" +
                                        std::to_string(themeIndex) +
                                        R"(, "unlocked_themes": []}})");
        Write(data / DesktopApp::kRatingShownFile, std::to_string(std::time(nullptr)) + "\n");
        std::filesystem::create_directories(data / "RecordData");
        WavBytes()
            .Format(1, 1, 48000, 16)
            .Data(std::vector<std::int16_t>(48000))
            .WriteTo(data / "RecordData" / "Record_20250314_201500.wav");
        Write(data / "DataListRecorder.json",
              R"({"Items":[{"index":1,"title":"Old MacDonald Had a Farm","artist":"Traditional",)"
              R"("filePathRecorder":"Record_20250314_201500.wav","fileMidi":)"
              R"("Midis/Old MacDonald Had a Farm - Traditional.mid.bytes","volMidi":1,)"
              R"("volRecord":1,"correction":0,"dateTime":"2025/03/14 08:15:00"}]})");
        app_.emplace(DesktopApp::Options{.resources = KARAOKE_RESOURCES_DIR,
                                         .data = data,
                                         .soundFont = KARAOKE_DEFAULT_SOUNDFONT,
                                         .log = log_});
        bool ready = false;
        std::string problem;
        app_->Start({.homeFrame = [] {},
                     .ready = [&] { ready = true; },
                     .failed = [&](const std::string& what) { problem = what; }});
        // Long enough for a machine busy with other builds; a healthy start takes two seconds.
        QElapsedTimer waited;
        waited.start();
        while (!ready && problem.empty() && waited.elapsed() < kLongestStartMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (!ready)
            throw std::runtime_error("the app did not start: " + problem);
        hands_.emplace(*app_, said_);
        // The song list's rows fill from a worker thread, a moment after the home screen.
        while (Item("ListSong/Scroll/row0/Play") == nullptr && waited.elapsed() < kLongestStartMs)
            Run("wait 0.1\n");
        // A machine without a sound server gets the set-up notice; the screens are looked at
        // without it.
        if (platform::QmlItems::IsShown(Item("SetupNotice")))
            Run("press SetupNotice/Close\nwait 0.5\n");
    }

    // Runs scenario lines; what they show, one line per shown thing. Throws on a line that
    // cannot run.
    std::string Run(const std::string& lines) {
        said_.str("");
        std::istringstream in(lines);
        hands_->RunAll(in);
        const std::string said = said_.str();
        if (said.rfind("error: ", 0) == 0 || said.find("\nerror: ") != std::string::npos)
            throw std::runtime_error(said);
        return said;
    }

    // Lets the app run until the host's advert card, which some taps ask for and which goes by
    // itself, is off screen, so that it covers no control a scenario taps next.
    void WaitForAdvertToGo() {
        QElapsedTimer waited;
        waited.start();
        while (platform::QmlItems::IsShown(Item("Host/Interstitial")) &&
               waited.elapsed() < kLongestStartMs)
            Run("wait 0.25\n");
    }

    DesktopApp& App() { return *app_; }
    QQuickWindow& Window() { return app_->Window(); }
    QQuickItem* Item(const std::string& name) { return app_->Home().Screen().Find(name).item; }

private:
    static constexpr qint64 kLongestStartMs = 120000;

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file) << text;
    }

    TempFolder folder_;
    platform::MemoryLog log_;
    std::optional<DesktopApp> app_;
    std::ostringstream said_;
    std::optional<WindowScenario> hands_;
};
