#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessHome.h"
#include "platform/headless/MemoryLog.h"
#include "tests/scenarios/support/SilentSynthesizer.h"
#include "tests/scenarios/support/SongFolder.h"
#include "tests/support/TempFolder.h"

// The home scene on headless elements with small songs, a fresh installation and silent audio.
// It starts at once, or through the loading scene as the app does.
class HomeFixture {
public:
    enum class Road { StraightHome, ThroughLoadingScene };

    explicit HomeFixture(const std::vector<TestSong>& songs = SampleSongs(),
                         Road road = Road::StraightHome)
        : road_(road) {
        WriteSongFolder(resources_.Path(), songs);
        Start();
    }

    // Ends the run and starts the app again on the same installation, after `between` had
    // the data folder to itself.
    void Restart(const std::function<void(const std::filesystem::path& data)>& between = {}) {
        home_.reset();
        if (between)
            between(data_.Path());
        Start();
    }
    // The app's persistent data.
    const std::filesystem::path& DataFolder() const { return data_.Path(); }
    // The resource store the app reads its songs from.
    const std::filesystem::path& ResourceFolder() const { return resources_.Path(); }

    HeadlessHome& Home() { return *home_; }
    scene::HomeScene& Scene() { return home_->Scene(); }
    controller::GameManager& Game() { return Scene().Game(); }
    core::GlobalDataManager& Data() { return Scene().Data(); }
    std::vector<core::ItemSong*> Songs() {
        std::vector<core::ItemSong*> songs;
        for (core::ItemSong& song : Data().itemSongs)
            songs.push_back(&song);
        return songs;
    }
    SilentSynthesizer& Synth() { return *synth_; }
    // The first frame of the mixer's clock at or after `from` that the mix sounds in, -1 when
    // none does.
    std::int64_t FirstSound(std::int64_t from) const {
        for (auto frame = static_cast<std::size_t>(std::max<std::int64_t>(from, 0));
             frame < output_.size(); ++frame) {
            if (output_[frame] != 0.0f)
                return static_cast<std::int64_t>(frame);
        }
        return -1;
    }
    platform::MemoryLog& Log() { return log_; }
    // The left channel of the mix rendered since the app started, one sample a clock frame.
    const std::vector<float>& Output() const { return output_; }

    platform::ui::HeadlessElement& El(const std::string& name) {
        auto* element = home_->Screen().Find(name).element;
        if (element == nullptr)
            throw std::out_of_range("no element named " + name);
        return *element;
    }
    void Press(const std::string& name) { El(name).Click(); }
    void Frames(int count) { home_->Frames(count); }
    void Wait(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

    // The methods of the host calls made since the last look.
    std::vector<std::string> HostMethods() {
        std::vector<std::string> methods;
        for (const auto& call : home_->TakeHostCalls())
            methods.push_back(call.method);
        return methods;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> toasts;
        for (const auto& call : home_->TakeHostCalls()) {
            if (call.method == "showToast")
                toasts.push_back(call.arguments.at(0));
        }
        return toasts;
    }

private:
    void Start() {
        output_.clear();
        home_ = std::make_unique<HeadlessHome>(
            HeadlessHome::Options{.resources = resources_.Path(),
                                  .data = data_.Path(),
                                  .log = log_,
                                  .makeSynthesizer =
                                      [this](platform::AudioEngine& engine, platform::Log&) {
                                          auto synth = std::make_unique<SilentSynthesizer>(engine);
                                          synth_ = synth.get();
                                          return synth;
                                      },
                                  .audioSink =
                                      [this](const float* samples, int frames) {
                                          for (int frame = 0; frame < frames; ++frame)
                                              output_.push_back(samples[2 * frame]);
                                      },
                                  .throughLoadingScene = road_ == Road::ThroughLoadingScene});
    }

    const Road road_;
    TempFolder resources_;
    TempFolder data_;
    platform::MemoryLog log_;
    SilentSynthesizer* synth_ = nullptr;
    std::vector<float> output_;
    std::unique_ptr<HeadlessHome> home_;
};
