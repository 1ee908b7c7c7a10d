/*
 * Builds the whole app on headless parts and moves it forward only when a caller ticks the frame
 * loop. The constructor either makes and shows the home scene at once, or starts the loading
 * scene, whose scene loader later calls the same two steps, MakeHome and then ShowHome. Both roads
 * share the loop, host, player and settings, so these outlive the change of scene. Host calls pile
 * up in one list in the host, and two indexes into it split start-up calls from later ones and
 * mark what has been taken.
 */
#include "app/headless/HeadlessHome.h"

#include "midi/FluidSynthesizer.h"
#include "shell/Api_Ads.h"

using shell::Api_Ads;
using shell::JavaReceiverAds;

namespace {

// Package and class joined by a dot, so "a.b" and "C" give "a.b.C".
std::string ActivityClass() {
    const Api_Ads::Host host;
    return host.playerPackage + "." + host.activityClass;
}

}  // namespace

// Members are built in the order the header declares them, and later ones keep references to
// earlier ones: the loop comes first, and the audio engine before the synthesizer that plays into
// it. The sink has been moved out of the options by the time MakeSynthesizer gets them, so that
// function must not use it.
HeadlessHome::HeadlessHome(Options options)
    : resources_(options.resources),
      preferences_(options.data / "preferences.json", options.log),
      audio_(loop_, kSampleRate, std::move(options.audioSink)),
      presentation_(loop_),
      microphone_(loop_),
      synthesizer_(MakeSynthesizer(options, audio_)),
      player_(loop_, *synthesizer_, options.log),
      tweens_(loop_),
      messages_(loop_, options.log),
      host_(messages_, ActivityClass(), JavaReceiverAds::kObjectName),
      link_(host_, host_, messages_, options.log),
      scenes_(loop_, options.log),
      log_(options.log),
      data_(options.data) {
    // The lambda holds this object's address, which stays valid because the class can be neither
    // copied nor moved.
    player_.SetHeardSource([this] { return platform::HeardFrame::Of(audio_, presentation_); });
    if (options.throughLoadingScene) {
        StartLoading();
        return;
    }
    MakeHome();
    ShowHome();
}

void HeadlessHome::StartLoading() {
    // The home scene is made in the frame its load starts; the loading scene holds it back.
    scenes_.Add("Home", {.make =
                             [this](const platform::FrameSceneLoader::Made& made) {
                                 MakeHome();
                                 // MakeHome has finished by now, so the loader can be told in the
                                 // same call.
                                 made();
                             },
                         .show =
                             [this] {
                                 // Ends the loading scene before the home scene starts; from here
                                 // on LoadingElement returns null.
                                 loading_.reset();
                                 homeInAt_ = loop_.Now();
                                 ShowHome();
                             }});
    // The elements must be made and registered before the scene is built, as it is handed their
    // registry.
    loading_ = std::make_unique<Loading>();
    for (const scene::SceneElement& element : scene::LoadingScene::Layout()) {
        loading_->made.push_back(std::make_unique<platform::ui::HeadlessElement>());
        loading_->elements.Add(element.name, *loading_->made.back());
    }
    loading_->scene = std::make_unique<scene::LoadingScene>(
        loading_->elements, scene::LoadingScene::Services{.loop = loop_,
                                                          .preferences = preferences_,
                                                          .scenes = scenes_,
                                                          .screen = screenSleep_,
                                                          .host = link_.Ads(),
                                                          .persistentData = data_,
                                                          .log = log_});
    loading_->scene->Start();
    // Copied out, because the loading scene and its driver are gone once the home scene shows.
    launchNumber_ = loading_->scene->Driver().appOpen;
}

const platform::ui::HeadlessElement* HeadlessHome::LoadingElement(const std::string& name) const {
    if (!loading_)
        return nullptr;
    // Elements were made in layout order, so the index of a name in the layout is also its index
    // in `made`.
    const std::vector<scene::SceneElement> layout = scene::LoadingScene::Layout();
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i].name == name)
            return loading_->made[i].get();
    }
    return nullptr;
}

// The screen comes first, since the scene is built on its registry. Sound and catalogue are set up
// here, ahead of the Start call in ShowHome.
void HeadlessHome::MakeHome() {
    screen_ = std::make_unique<HeadlessScreen>(scene::HomeScene::Layout());
    scene_ = std::make_unique<scene::HomeScene>(
        screen_->Registry(),
        scene::HomeScene::Services{
            .loop = loop_,
            .resources = resources_,
            .preferences = preferences_,
            .log = log_,
            .app = app_,
            .tweens = tweens_,
            .player = player_,
            .host = link_.Ads(),
            .receiver = link_.Receiver(),
            .addresses = host_,
            .persistentData = data_,
            .catalogueInBackground = false,
            .microphone = microphone_,
            .saveDialog = saveDialog_,
            .privacyPolicyPage = resources_.Folder() / scene::HomeScene::kPrivacyPolicyPage,
            // Mixed within the frame, so that every run is alike; the dialog looks in the
            // data folder, which a run owns.
            .exports = {.musicFolder = data_, .inBackground = false}});
    scene_->AttachSound(audio_);
    scene_->ReadCatalogue({});
}

void HeadlessHome::ShowHome() {
    homeIn_ = true;
    // The start-up road's calls are told apart from the home scene's.
    callsBeforeHome_ = host_.Calls().size();
    // Taking starts after the start-up calls: with 3 calls made so far, TakeHostCalls begins at
    // index 3. This has to come before Start, so that calls made by Start count as the home
    // scene's.
    callsTaken_ = callsBeforeHome_;
    scene_->Start();
}

bool HeadlessHome::FramesUntilHome(double longestSeconds) {
    const double end = loop_.Now() + longestSeconds;
    // Time is the loop's own, not the wall clock: a limit of 2 seconds is about 120 ticks. When
    // the home scene is already in, no frame runs and the answer is true.
    while (!homeIn_ && loop_.Now() < end)
        loop_.Tick(kFrameSeconds);
    return homeIn_;
}

// A maker given in the options replaces FluidSynth altogether. A SoundFont that fails to load is
// only logged, and the synthesizer is returned all the same, so the run goes on.
std::unique_ptr<midi::Synthesizer> HeadlessHome::MakeSynthesizer(const Options& options,
                                                                 platform::AudioEngine& engine) {
    if (options.makeSynthesizer)
        return options.makeSynthesizer(engine, options.log);
    auto synthesizer = std::make_unique<midi::FluidSynthesizer>(engine, options.log,
                                                                midi::FluidSynthesizer::Settings{});
    // Songs are played from the first frame on, so the SoundFont must be in by then.
    if (!synthesizer->WaitUntilLoaded())
        options.log.Error("the SoundFont did not load");
    return synthesizer;
}

// The quit is checked before each tick, so the frame that asks for it is completed and no further
// one runs.
void HeadlessHome::Frames(int count) {
    for (int i = 0; i < count && !app_.quitAsked; ++i)
        loop_.Tick(kFrameSeconds);
}

void HeadlessHome::SendHostMessage(const std::string& object, const std::string& method,
                                   const std::string& message) {
    messages_.Send(object, method, message);
}

// Moves the shared index forward, so each call is handed out once; the host's own list stays whole
// for StartUpHostCalls.
std::vector<HeadlessHome::HostCall> HeadlessHome::TakeHostCalls() {
    std::vector<HostCall> taken;
    const auto& calls = host_.Calls();
    for (; callsTaken_ < calls.size(); ++callsTaken_) {
        taken.push_back({calls[callsTaken_].method, calls[callsTaken_].args});
    }
    return taken;
}

// Empty until ShowHome has set the boundary. It can be asked repeatedly, as it leaves the taken
// index alone.
std::vector<HeadlessHome::HostCall> HeadlessHome::StartUpHostCalls() const {
    std::vector<HostCall> made;
    const auto& calls = host_.Calls();
    for (std::size_t i = 0; i < callsBeforeHome_; ++i)
        made.push_back({calls[i].method, calls[i].args});
    return made;
}
