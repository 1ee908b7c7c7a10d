#include "app/headless/HeadlessHome.h"

#include "midi/FluidSynthesizer.h"
#include "shell/Api_Ads.h"
#include "shell/JavaReceiverAds.h"

namespace {

std::string ActivityClass() {
    const Api_Ads::Host host;
    return host.playerPackage + "." + host.activityClass;
}

}  // namespace

HeadlessHome::HeadlessHome(Options options)
    : resources_(options.resources),
      preferences_(options.data / "preferences.json", options.log),
      audio_(loop_, kSampleRate, std::move(options.audioSink)),
      microphone_(loop_),
      synthesizer_(MakeSynthesizer(options, audio_)),
      player_(loop_, *synthesizer_, options.log),
      tweens_(loop_),
      messages_(loop_, options.log),
      host_(messages_, ActivityClass(), JavaReceiverAds::kObjectName),
      screen_(scene::HomeScene::Layout()),
      scene_(screen_.Registry(),
             {.loop = loop_,
              .resources = resources_,
              .preferences = preferences_,
              .log = options.log,
              .app = app_,
              .tweens = tweens_,
              .player = player_,
              .hostMessages = messages_,
              .bridge = host_,
              .addresses = host_,
              .persistentData = options.data,
              .catalogueInBackground = false,
              .microphone = microphone_,
              .privacyPolicyPage = options.resources / scene::HomeScene::kPrivacyPolicyPage}) {
    scene_.AttachSound(audio_);
    scene_.Start();
}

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

void HeadlessHome::Frames(int count) {
    for (int i = 0; i < count && !app_.quitAsked; ++i)
        loop_.Tick(kFrameSeconds);
}

void HeadlessHome::SendHostMessage(const std::string& object, const std::string& method,
                                   const std::string& message) {
    messages_.Send(object, method, message);
}

std::vector<HeadlessHome::HostCall> HeadlessHome::TakeHostCalls() {
    std::vector<HostCall> taken;
    const auto& calls = host_.Calls();
    for (; callsTaken_ < calls.size(); ++callsTaken_) {
        taken.push_back({calls[callsTaken_].method, calls[callsTaken_].args});
    }
    return taken;
}
