#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessAppSettings.h"
#include "app/headless/HeadlessScreen.h"
#include "app/scene/HomeScene.h"
#include "midi/MidiPlayer.h"
#include "midi/Synthesizer.h"
#include "platform/FrameLoop.h"
#include "platform/HostMessages.h"
#include "platform/Log.h"
#include "platform/headless/HeadlessAudioEngine.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessMicrophone.h"
#include "platform/headless/ui/FrameTweens.h"
#include "platform/storage/FileKeyValueStore.h"
#include "platform/storage/FolderResourceStore.h"

// The home scene running on headless elements with the headless platform: a frame loop advanced
// by hand, offline audio, folder-backed resources and settings, and a stand-in host activity.
// The scene has started when the constructor returns.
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
        platform::HeadlessAudioEngine::Sink audioSink = {};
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

    HeadlessScreen& Screen() { return screen_; }
    scene::HomeScene& Scene() { return scene_; }
    const scene::HomeScene& Scene() const { return scene_; }
    platform::FrameLoop& Loop() { return loop_; }
    midi::MidiPlayer& Player() { return player_; }
    platform::HeadlessAudioEngine& Audio() { return audio_; }
    platform::HeadlessHost& Host() { return host_; }
    // Hears silence until told to hear a file.
    platform::HeadlessMicrophone& Microphone() { return microphone_; }
    const HeadlessAppSettings& App() const { return app_; }
    bool QuitAsked() const { return app_.quitAsked; }

    // Sends a host message to a receiver object; it arrives with the next frame.
    void SendHostMessage(const std::string& object, const std::string& method,
                         const std::string& message);
    // The host calls made since the last time they were taken.
    std::vector<HostCall> TakeHostCalls();

private:
    static std::unique_ptr<midi::Synthesizer> MakeSynthesizer(const Options& options,
                                                              platform::AudioEngine& engine);

    platform::FrameLoop loop_;
    platform::FolderResourceStore resources_;
    platform::FileKeyValueStore preferences_;
    platform::HeadlessAudioEngine audio_;
    platform::HeadlessMicrophone microphone_;
    std::unique_ptr<midi::Synthesizer> synthesizer_;
    midi::MidiPlayer player_;
    platform::ui::FrameTweens tweens_;
    HeadlessAppSettings app_;
    HostMessages messages_;
    platform::HeadlessHost host_;
    HeadlessScreen screen_;
    scene::HomeScene scene_;
    std::size_t callsTaken_ = 0;
};
