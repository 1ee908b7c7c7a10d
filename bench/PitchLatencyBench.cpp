// The delay from a sung sample reaching the microphone to its pitch point on the pitch line:
// the microphone delivers its samples in blocks, the frame loop ticks at 60 frames a second,
// and the window shows the strip's new drawing at the next step of the decorations' clock (25
// a second, as the turning record) and draws it in the frame after. Each note of a sung scale
// starts after a rest; its delay runs from its first sample's capture time to the frame that
// draws a point of its pitch.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "pitch/SongMelody.h"
#include "platform/CaptureClip.h"
#include "platform/FileRequests.h"
#include "platform/FrameLoop.h"
#include "platform/Microphone.h"
#include "platform/Mixer.h"
#include "platform/headless/MemoryLog.h"
#include "platform/storage/FileKeyValueStore.h"
#include "recording/MicrophoneRecorder.h"
#include "recording/PitchLine.h"
#include "recording/RecordFolder.h"
#include "tests/pitch/SyntheticVoice.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kRate = 48000;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kDecorationSeconds = 0.04;
constexpr double kAimMs = 60.0;
constexpr double kNoteSeconds = 0.4;
constexpr double kStepSeconds = 0.5037;  // notes start at every phase of the frames
constexpr int kNotes = 24;

// A microphone whose blocks the bench hands over; capture time 0 is its first frame.
class BlockMicrophone : public platform::Microphone {
public:
    std::unique_ptr<platform::CaptureClip> clip;
    FrequencyRange DeviceFrequencies() const override { return {kRate, kRate}; }
    const platform::CaptureClip* Start(int seconds, int rate, std::string& error) override {
        clip = platform::CaptureClip::Create(seconds, rate, error);
        return clip.get();
    }
    bool IsRecording() const override { return clip != nullptr; }
    std::int64_t WritePosition() const override { return clip ? clip->WritePosition() : 0; }
    std::optional<double> CaptureTime(std::int64_t frame) const override {
        return static_cast<double>(frame) / kRate;
    }
    void End() override {}
    void ReleaseClip() override { clip.reset(); }
    bool Listen(int, std::string&) override { return false; }
    bool IsListening() const override { return false; }
    void StopListening() override {}
    const platform::LiveTap& Live() const override { return tap; }
    std::optional<double> LiveTime(std::int64_t) const override { return std::nullopt; }
    platform::LiveTap tap;
};

// The song's first sample reaches the speaker as the capture begins.
class Speaker : public platform::AudioEngine {
public:
    platform::Mixer mixer;
    int SampleRate() const override { return kRate; }
    platform::Mixer& GetMixer() override { return mixer; }
    std::optional<double> SpeakerTime(std::int64_t frame) const override {
        return static_cast<double>(frame) / kRate;
    }
};

// `presentSeconds`: the step of the clock the window shows new drawings on; 0 for every frame.
std::vector<double> DelaysMs(double blockSeconds, double presentSeconds) {
    TempFolder data;
    platform::FrameLoop loop;
    platform::MemoryLog log;
    platform::FileKeyValueStore preferences(data.Path() / "preferences.json", log);
    recording::RecordFolder folder(data.Path(), log);
    BlockMicrophone mic;
    Speaker speaker;
    recording::MicrophoneRecorder recorder(mic, folder, loop, preferences, log);
    recorder.AttachSound(speaker, [] { return std::int64_t{0}; });
    pitch::SongMelody melody;
    for (int i = 0; i < kNotes; ++i)
        melody.notes.push_back(
            {0.5 + i * kStepSeconds, 0.5 + i * kStepSeconds + kNoteSeconds, 48 + i});
    recording::PitchLine line(loop, recorder, preferences);
    line.melodyOfSong = [&] { return melody; };
    const auto voice =
        synthetic::Voice(0.5 + kNotes * kStepSeconds + 0.5, kRate, synthetic::Wave::Sung,
                         [&](double t) { return synthetic::MelodyAt(melody.notes, t); });
    std::string refusal;
    recorder.StartRecording(60, refusal);

    std::vector<double> delays;
    std::size_t delivered = 0;
    double captured = 0.0;
    double now = 0.0;
    int next = 0;
    while (next < kNotes && delivered < voice.size()) {
        now += kFrameSeconds;
        // The blocks the microphone finished by now.
        while (captured + blockSeconds <= now && delivered < voice.size()) {
            const auto frames = std::min<std::size_t>(
                static_cast<std::size_t>(blockSeconds * kRate), voice.size() - delivered);
            mic.clip->Append(std::span<const float>(voice).subspan(delivered, frames));
            delivered += frames;
            captured += blockSeconds;
        }
        loop.Tick(kFrameSeconds);
        const pitch::MelodyNote& note = melody.notes[static_cast<std::size_t>(next)];
        for (const auto& piece : line.Shown().voice) {
            const bool drawn = std::any_of(piece.begin(), piece.end(), [&](const auto& p) {
                return p.seconds >= note.startSeconds && std::abs(p.note - note.note) < 0.5f;
            });
            if (drawn) {
                const double shown =
                    presentSeconds > 0.0 ? std::ceil(now / presentSeconds) * presentSeconds : now;
                delays.push_back((shown + kFrameSeconds - note.startSeconds) * 1000.0);
                ++next;
                break;
            }
        }
    }
    return delays;
}

}  // namespace

int main() {
    std::printf(
        "delay from a note's first sample at the microphone to its pitch drawn on the pitch "
        "line, over %d notes, 60 frames a second (aim: at most %.0f ms)\n",
        kNotes, kAimMs);
    const struct {
        const char* name;
        double presentSeconds;
    } ways[] = {{"shown on the decorations' clock (the app)", kDecorationSeconds},
                {"shown at every frame (for comparison)", 0.0}};
    for (const auto& way : ways) {
        std::printf("%s:\n", way.name);
        for (double blockMs : {5.0, 10.0, 20.0}) {
            std::vector<double> delays = DelaysMs(blockMs / 1000.0, way.presentSeconds);
            if (delays.size() != static_cast<std::size_t>(kNotes)) {
                std::printf("  microphone blocks of %2.0f ms: only %zu of %d notes were drawn\n",
                            blockMs, delays.size(), kNotes);
                continue;
            }
            std::sort(delays.begin(), delays.end());
            const double median = delays[delays.size() / 2];
            std::printf("  microphone blocks of %2.0f ms: median %5.1f ms, worst %5.1f ms  %s\n",
                        blockMs, median, delays.back(),
                        median <= kAimMs ? "within the aim" : "ABOVE THE AIM");
        }
    }
    return 0;
}
