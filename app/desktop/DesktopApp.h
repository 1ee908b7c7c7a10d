#pragma once

#include <QQmlEngine>
#include <QQuickWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopFolderDialog.h"
#include "app/desktop/DesktopHome.h"
#include "app/desktop/DesktopHost.h"
#include "app/desktop/DesktopMicrophone.h"
#include "app/desktop/DesktopSaveDialog.h"
#include "app/desktop/DesktopSound.h"
#include "app/desktop/QmlScreen.h"
#include "app/desktop/WindowSize.h"
#include "app/scene/HostLink.h"
#include "app/scene/LoadingScene.h"
#include "midi/MidiPlayer.h"
#include "platform/FrameLoop.h"
#include "platform/FrameSceneLoader.h"
#include "platform/HostMessages.h"
#include "platform/Log.h"
#include "platform/qt/QmlFrameDriver.h"
#include "platform/qt/QmlSignalRelay.h"
#include "platform/qt/QtAppSettings.h"
#include "platform/qt/QuickFramePresentation.h"
#include "platform/qt/ScreenSaverInhibitor.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/storage/FolderResourceStore.h"
#include "platform/ui/FrameTweens.h"

// The app in its window: it starts on the loading scene, makes the home screen in the
// background and lets it replace the loading scene when the start-up road releases it. Sound
// goes through the desktop's audio output, settings and saves stay in the app's data folder,
// and the desktop host activity shows over both scenes.
class DesktopApp {
public:
    struct Options {
        std::filesystem::path resources;
        // The app's persistent data: settings and saves.
        std::filesystem::path data;
        std::string soundFont;
        platform::Log& log;
        // Adverts as a phone's host shows them: a full-screen interstitial that pauses the
        // song while it covers the app.
        bool phoneHost = false;
        // The singer's song folders to add at the start, as if chosen in the menu.
        std::vector<std::string> songFolders = {};
    };

    // What the caller is told along the start.
    struct Moments {
        // The home screen's first frame is on screen.
        std::function<void()> homeFrame;
        // The home scene is in, with all its panels, and the sound is open.
        std::function<void()> ready;
        // The home screen cannot be made: what is wrong.
        std::function<void(const std::string& problem)> failed;
    };

    // The desktop host's note of when it last showed its rating dialog, in the data folder.
    static constexpr const char* kRatingShownFile = "host-rating-shown.txt";

    // Throws std::runtime_error when the window's screen design does not load.
    explicit DesktopApp(Options options);
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Shows the window on the loading scene and starts the start-up road.
    void Start(Moments moments);

    QQuickWindow& Window() { return *window_; }
    platform::FrameLoop& Loop() { return loop_; }
    DesktopHost& Host() { return *host_; }
    HostMessages& Messages() { return messages_; }
    DesktopMicrophone& Microphone() { return microphone_; }
    // The save dialog, once the home scene is made.
    DesktopSaveDialog& SaveDialog() { return *saveDialog_; }
    // The audio output, once the sound is open.
    const platform::QtAudioEngine* Audio() const { return sound_.Output(); }
    bool QuitAsked() const { return app_ && app_->QuitAsked(); }
    // The home scene, once the home screen's items are made.
    DesktopHome& Home() { return *home_; }
    // The host calls made before the home scene came on screen.
    std::size_t CallsBeforeHome() const { return callsBeforeHome_; }

private:
    // The folder dialog of "Add a song folder"; a chosen folder is added and scanned.
    void AskForFolder();
    static std::unique_ptr<QQuickWindow> LoadWindow(QQmlEngine& engine);
    void OpenSound();
    // Gives the home scene the open sound, and tells it what the sound found.
    void AttachSound();
    // Makes the home screen's items in the background; `made` once the scene is built on them.
    void MakeHome(platform::FrameSceneLoader::Made made);
    void HomeLoaderChanged(const QQuickItem& loader);
    void ShowHome();
    void ReadyWhenDue();

    platform::Log& log_;
    const std::filesystem::path data_;
    const std::vector<std::string> songFolders_;
    platform::FrameLoop loop_;
    platform::FolderResourceStore resources_;
    platform::FileKeyValueStore preferences_;
    DesktopSound sound_;
    midi::MidiPlayer player_;
    platform::ui::FrameTweens tweens_;
    HostMessages messages_;
    DesktopMicrophone microphone_;
    QQmlEngine engine_;
    std::unique_ptr<QQuickWindow> window_;
    std::unique_ptr<WindowSize> size_;
    std::unique_ptr<platform::QmlFrameDriver> frames_;
    std::unique_ptr<platform::QuickFramePresentation> presentation_;
    std::unique_ptr<platform::QtAppSettings> app_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<scene::HostLink> link_;
    platform::ScreenSaverInhibitor screenSleep_;
    platform::FrameSceneLoader scenes_;
    std::unique_ptr<QmlScreen> loadingScreen_;
    std::unique_ptr<scene::LoadingScene> loading_;
    std::unique_ptr<platform::QmlSignalRelay> homeLoader_;
    platform::FrameSceneLoader::Made homeMade_;
    std::unique_ptr<DesktopSaveDialog> saveDialog_;
    std::unique_ptr<DesktopFolderDialog> folderDialog_;
    std::unique_ptr<DesktopHome> home_;
    Moments moments_;
    std::size_t callsBeforeHome_ = 0;
    bool restLoaded_ = false;
    bool readyTold_ = false;
};
