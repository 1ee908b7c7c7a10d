#pragma once

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopHost.h"
#include "app/desktop/DesktopMicrophone.h"
#include "app/desktop/DesktopSound.h"
#include "app/desktop/QmlScreen.h"
#include "app/desktop/WindowSize.h"
#include "app/scene/HomeScene.h"
#include "midi/MidiPlayer.h"
#include "platform/FrameLoop.h"
#include "platform/HostMessages.h"
#include "platform/Log.h"
#include "platform/headless/ui/FrameTweens.h"
#include "platform/qt/QmlFrameDriver.h"
#include "platform/qt/QmlSignalRelay.h"
#include "platform/qt/QtAppSettings.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/storage/FolderResourceStore.h"

// The home scene in the app's window: the QML screen design with an adapter under every
// element name of the scene's wiring, sound through the desktop's audio output, settings and
// saves in the app's data folder, and the desktop host activity.
class DesktopHome {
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
    };

    static constexpr const char* kNoSoundFont =
        "The instrument sounds could not be loaded, so songs play without music.";

    // The elements of the desktop host activity, beside the scene's own.
    static std::vector<scene::SceneElement> DesktopLayout();

    // Throws std::runtime_error when the screen design does not load.
    explicit DesktopHome(Options options);
    DesktopHome(const DesktopHome&) = delete;
    DesktopHome& operator=(const DesktopHome&) = delete;

    // Shows the window on the song list.
    void Start();
    // Starts opening the sound and makes the panels that are not on screen at start; run once
    // the song list is on screen. `soundOpen` is called once the sound is open. The names of the
    // elements the screen design lacks, or nothing when it has them all.
    std::string LoadRest(std::function<void()> soundOpen);

    QQuickWindow& Window() { return *window_; }
    QmlScreen& Screen() { return *screen_; }
    scene::HomeScene& Scene() { return *scene_; }
    platform::FrameLoop& Loop() { return loop_; }
    DesktopHost& Host() { return *host_; }
    HostMessages& Messages() { return messages_; }
    DesktopMicrophone& Microphone() { return microphone_; }
    // The audio output, once the sound is open.
    const platform::QtAudioEngine* Audio() const { return sound_.Output(); }
    bool QuitAsked() const { return app_ && app_->QuitAsked(); }

private:
    static QQuickWindow* LoadWindow(QQmlApplicationEngine& engine);

    platform::Log& log_;
    platform::FrameLoop loop_;
    platform::FolderResourceStore resources_;
    platform::FileKeyValueStore preferences_;
    DesktopSound sound_;
    midi::MidiPlayer player_;
    platform::ui::FrameTweens tweens_;
    HostMessages messages_;
    DesktopMicrophone microphone_;
    QQmlApplicationEngine engine_;
    QQuickWindow* window_ = nullptr;
    std::unique_ptr<WindowSize> size_;
    std::unique_ptr<platform::QmlFrameDriver> frames_;
    std::unique_ptr<platform::QtAppSettings> app_;
    std::unique_ptr<QmlScreen> screen_;
    std::unique_ptr<DesktopHost> host_;
    std::unique_ptr<scene::HomeScene> scene_;
    std::unique_ptr<platform::QmlSignalRelay> backRelay_;
};
