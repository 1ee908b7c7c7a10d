#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessAppSettings.h"
#include "app/headless/HeadlessScreen.h"
#include "app/scene/HomeScene.h"
#include "app/scene/HostLink.h"
#include "app/scene/LoadingScene.h"
#include "midi/MidiPlayer.h"
#include "midi/Synthesizer.h"
#include "platform/FrameLoop.h"
#include "platform/FrameSceneLoader.h"
#include "platform/HostMessages.h"
#include "platform/Log.h"
#include "platform/LoopPresentation.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessMicrophone.h"
#include "platform/headless/HeadlessSaveDialog.h"
#include "platform/headless/HeadlessScreenSleep.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/storage/FolderResourceStore.h"
#include "platform/ui/FrameTweens.h"

// The app running on headless elements with the headless platform: a frame loop advanced by
// hand, offline audio, folder-backed resources and settings, and a stand-in host activity. It
// starts on the home scene, which has started when the constructor returns, or, as the app
// does, in the loading scene, which the home scene replaces a couple of seconds later.
class HeadlessHome {
public:
    using SynthesizerMaker = std::function<std::unique_ptr<midi::Synthesizer>(
        platform::AudioEngine& engine, platform::Log& log)>;

    static constexpr int kSampleRate = 44100;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    struct Options {
        std::filesystem::path resources;
        // The app's persistent data: settings and saves.
        std::filesystem::path data;
        platform::Log& log;
        // The FluidSynth synthesizer with the default SoundFont when empty.
        SynthesizerMaker makeSynthesizer = {};
        // Receives the mix as it is rendered, when given.
        platform::OfflineAudioEngine::Sink audioSink = {};
        // Starts in the loading scene, which loads the home scene in the background.
        bool throughLoadingScene = false;
    };

    // A host call: the method and its text arguments.
    struct HostCall {
        std::string method;
        std::vector<std::string> arguments;
    };

    explicit HeadlessHome(Options options);
    HeadlessHome(const HeadlessHome&) = delete;
    HeadlessHome& operator=(const HeadlessHome&) = delete;

    // Advances the frame loop by `count` frames of 1/60 s.
    void Frames(int count);
    // Advances frames until the home scene has replaced the loading scene, for at most
    // `longestSeconds` of the loop's time; false when it did not come.
    bool FramesUntilHome(double longestSeconds);

    // Once the home scene is on screen.
    bool HomeIn() const { return homeIn_; }
    // This launch's number, counted from 1, once the loading scene has started.
    int LaunchNumber() const { return launchNumber_; }
    // The loop's time when the home scene came; 0 when it was there from the start.
    double HomeInAt() const { return homeInAt_; }

    // An element of the loading scene while it is on screen; null for a name it lacks, and
    // once the home scene has replaced it.
    const platform::ui::HeadlessElement* LoadingElement(const std::string& name) const;
    // The home scene's elements and the scene itself exist once the home scene is loaded.
    HeadlessScreen& Screen() { return *screen_; }
    scene::HomeScene& Scene() { return *scene_; }
    const scene::HomeScene& Scene() const { return *scene_; }
    platform::FrameLoop& Loop() { return loop_; }
    midi::MidiPlayer& Player() { return player_; }
    platform::OfflineAudioEngine& Audio() { return audio_; }
    platform::KeyValueStore& Preferences() { return preferences_; }
    platform::HeadlessHost& Host() { return host_; }
    // The bridge to the stand-in host and the receiver of its answers, for the whole run.
    shell::Api_Ads& Ads() { return link_.Ads(); }
    shell::JavaReceiverAds& Receiver() { return link_.Receiver(); }
    const platform::HeadlessScreenSleep& ScreenSleep() const { return screenSleep_; }
    // Hears silence until told to hear a file.
    platform::HeadlessMicrophone& Microphone() { return microphone_; }
    platform::HeadlessSaveDialog& SaveDialog() { return saveDialog_; }
    const HeadlessAppSettings& App() const { return app_; }
    bool QuitAsked() const { return app_.quitAsked; }

    // Sends a host message to a receiver object; it arrives with the next frame.
    void SendHostMessage(const std::string& object, const std::string& method,
                         const std::string& message);
    // The host calls made since the last time they were taken, or since the home scene came.
    std::vector<HostCall> TakeHostCalls();
    // The host calls made before the home scene came.
    std::vector<HostCall> StartUpHostCalls() const;

private:
    // The loading scene's elements, as plain state, and the scene.
    struct Loading {
        std::vector<std::unique_ptr<platform::ui::HeadlessElement>> made;
        scene::ElementRegistry elements;
        std::unique_ptr<scene::LoadingScene> scene;
    };

    static std::unique_ptr<midi::Synthesizer> MakeSynthesizer(const Options& options,
                                                              platform::AudioEngine& engine);
    void StartLoading();
    // Makes the home scene's elements and its components, held back.
    void MakeHome();
    void ShowHome();

    platform::FrameLoop loop_;
    platform::FolderResourceStore resources_;
    platform::FileKeyValueStore preferences_;
    platform::OfflineAudioEngine audio_;
    platform::LoopPresentation presentation_;
    platform::HeadlessMicrophone microphone_;
    platform::HeadlessSaveDialog saveDialog_;
    std::unique_ptr<midi::Synthesizer> synthesizer_;
    midi::MidiPlayer player_;
    platform::ui::FrameTweens tweens_;
    HeadlessAppSettings app_;
    HostMessages messages_;
    platform::HeadlessHost host_;
    scene::HostLink link_;
    platform::HeadlessScreenSleep screenSleep_;
    platform::FrameSceneLoader scenes_;
    platform::Log& log_;
    const std::filesystem::path data_;
    std::unique_ptr<Loading> loading_;
    std::unique_ptr<HeadlessScreen> screen_;
    std::unique_ptr<scene::HomeScene> scene_;
    bool homeIn_ = false;
    int launchNumber_ = 0;
    double homeInAt_ = 0.0;
    std::size_t callsBeforeHome_ = 0;
    std::size_t callsTaken_ = 0;
};
