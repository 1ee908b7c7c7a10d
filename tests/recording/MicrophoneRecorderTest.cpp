/*
 * Drives the recorder through whole takes with a microphone and an output whose clocks the tests
 * set by hand. Rig wires both to a real record folder, preferences and frame loop in a temporary
 * directory. A test starts a take, appends samples to the clip, sets the song's start frame, ticks
 * the loop and stops. The recorder lines the take up with the moment the song reached the speaker
 * and writes the file during the stop. It hands the samples read back to a callback on a later
 * tick, which is why Stop ticks before it returns.
 */
#include "recording/MicrophoneRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/Mixer.h"
#include "platform/headless/MemoryLog.h"
#include "platform/storage/FileKeyValueStore.h"
#include "recording/LatencyCalibration.h"
#include "recording/RecordFolder.h"
#include "tests/support/TempFolder.h"

namespace {
using recording::MicrophoneRecorder;
using recording::RecordFolder;

using platform::LogLevel;

// A microphone whose capture the test fills, heard from `startTime` on.
class TestMicrophone : public platform::Microphone {
public:
    // The range is what the device claims to support. The tests vary its upper end to see which
    // capture rate the recorder asks for.
    FrequencyRange range;
    // When not empty, Start fails with this text as its error.
    std::string refusal;
    // Empty means the device cannot tell when its capture began.
    std::optional<double> startTime = 0.0;
    // Owned here and handed out as a bare pointer, so the pointer from Start is good only until
    // ReleaseClip or the next Start.
    std::unique_ptr<platform::CaptureClip> clip;
    bool recording = false;

    FrequencyRange DeviceFrequencies() const override { return range; }
    const platform::CaptureClip* Start(int seconds, int rate, std::string& error) override {
        if (!refusal.empty()) {
            error = refusal;
            return nullptr;
        }
        clip = platform::CaptureClip::Create(seconds, rate, error);
        // A clip that could not be created leaves the microphone idle, with the error already
        // filled in by Create.
        recording = clip != nullptr;
        return clip.get();
    }
    bool IsRecording() const override { return recording; }
    std::int64_t WritePosition() const override { return clip ? clip->WritePosition() : 0; }
    std::optional<double> CaptureTime(std::int64_t frame) const override {
        if (!startTime || !clip)
            return std::nullopt;
        // Frame n was heard n / rate seconds after startTime: at 8000 frames a second, frame 800
        // comes 0.1 s in.
        return *startTime + static_cast<double>(frame) / clip->Rate();
    }
    // Ends the capture but keeps the clip, so what was heard can still be read until ReleaseClip.
    void End() override { recording = false; }
    void ReleaseClip() override {
        recording = false;
        clip.reset();
    }
    bool Listen(int, std::string& error) override {
        error = "not heard in these tests";
        return false;
    }
    bool IsListening() const override { return false; }
    void StopListening() override {}
    const platform::LiveTap& Live() const override { return tap; }
    std::optional<double> LiveTime(std::int64_t) const override { return std::nullopt; }

    platform::LiveTap tap;

    // Needs a clip, so it can be called only after a successful Start and before ReleaseClip.
    void Hear(const std::vector<float>& samples) { clip->Append(samples); }
};

// An output whose frame 0 reaches the speaker at `speakerStart`.
class TestEngine : public platform::AudioEngine {
public:
    // This rate is also the ceiling for the capture rate, as the first test shows.
    int rate = 8000;
    // Empty stands for an output that cannot tell when its frames are heard.
    std::optional<double> speakerStart = 0.0;
    platform::Mixer mixer;

    int SampleRate() const override { return rate; }
    platform::Mixer& GetMixer() override { return mixer; }
    std::optional<double> SpeakerTime(std::int64_t frame) const override {
        if (!speakerStart)
            return std::nullopt;
        return *speakerStart + static_cast<double>(frame) / rate;
    }
};

// Samples that a 16-bit file keeps exactly: k / 32767.
std::vector<float> Heard(int count) {
    std::vector<float> samples;
    // A ramp from -1000 to 999 that repeats every 2000 frames, so a take shifted by a few hundred
    // frames differs from the expected one in its values as well as its length.
    for (int i = 0; i < count; ++i)
        samples.push_back(static_cast<float>(i % 2000 - 1000) / 32767.0f);
    return samples;
}

// Brings samples back to the integers the file stores, so comparisons do not hang on the last bits
// of a float.
std::vector<long> SixteenBit(const std::vector<float>& samples) {
    std::vector<long> values;
    for (const float s : samples)
        values.push_back(std::lround(s * 32767.0f));
    return values;
}

// The recorder refers to the members above it. Being last, it is built after them and destroyed
// before them, and the temporary folder goes last of all.
struct Rig {
    TempFolder data;
    platform::FrameLoop loop;
    platform::MemoryLog log;
    platform::FileKeyValueStore preferences{data.Path() / "preferences.json", log};
    RecordFolder folder{data.Path(), log};
    TestMicrophone mic;
    TestEngine engine;
    // The output frame at which the song starts, with -1 for not known. The recorder reads it
    // through the callback given to AttachSound, so a test can change it between ticks.
    std::int64_t songStart = -1;
    MicrophoneRecorder recorder{mic, folder, loop, preferences, log};

    Rig() {
        std::filesystem::create_directories(folder.GetFolderSaveRecord());
        // Equal to the output's rate, so frame counts in the tests mean the same on both clocks.
        mic.range = {8000, 8000};
        recorder.AttachSound(engine, [this] { return songStart; });
    }

    // The assertion leaves only this helper, so a refused start is reported but the calling test
    // goes on.
    void Start() {
        std::string refusal;
        ASSERT_TRUE(recorder.StartRecording(5, refusal)) << refusal;
    }

    // Stops into `name` and lets the file be read back.
    std::shared_ptr<const MicrophoneRecorder::Take> Stop(const std::string& name = "take") {
        // Stays null when the stop never calls back, which is how tests see a stop that produced
        // no take.
        std::shared_ptr<const MicrophoneRecorder::Take> back;
        // The callback writes into a local by reference and therefore has to run before this
        // function returns.
        recorder.StopRecording(name, [&back, name](auto take, const std::string& base) {
            EXPECT_EQ(base, name);
            back = std::move(take);
        });
        // Reading back happens on the frame loop, and two ticks are enough for the callback to
        // arrive.
        for (int i = 0; i < 2; ++i)
            loop.Tick(1.0 / 60.0);
        return back;
    }
};

TEST(MicrophoneRecorderTest, CapturesAtTheDevicesHighestRateButNoHigherThanTheOutput) {
    struct Case {
        int deviceMax;
        int expected;
    };
    // Zero and a negative maximum name no limit, so the output's 8000 is used. 384000 is cut to
    // 8000, and 4000 is kept because the device can do no more.
    for (const Case c : {Case{0, 8000}, Case{-1, 8000}, Case{384000, 8000}, Case{4000, 4000}}) {
        Rig rig;
        rig.mic.range = {0, c.deviceMax};
        rig.Start();
        EXPECT_EQ(rig.mic.clip->Rate(), c.expected) << c.deviceMax;
        // Some samples are needed, since a take with nothing captured gives no file to read a rate
        // from.
        rig.mic.Hear(Heard(10));
        const auto take = rig.Stop();
        ASSERT_NE(take, nullptr);
        EXPECT_EQ(take->sampleRate, c.expected) << c.deviceMax;
    }
}

TEST(MicrophoneRecorderTest, LinesTheTakeUpWithTheMomentTheSongReachedTheSpeaker) {
    struct Case {
        const char* what;
        std::optional<int> alignSetting;  // none: never set
        std::int64_t songStart;
        std::optional<double> speakerStart;
        std::optional<double> micStart;
        int dropped;  // frames taken off the start; negative: silence put before it
        const char* logged;
        int measuredMicroseconds = 0;  // heard beyond the reported latencies
    };
    // In the first case song frame 800 is heard at 10.0 + 800 / 8000 = 10.1 s and the capture
    // began at 10.0, so 0.1 s or 800 frames go. A measured 25000 microseconds is 200 frames more,
    // which makes 1000, and -25000 makes 600. With the speaker at 9.9 and the song at frame 0, the
    // song leads by 0.1 s and 800 silent frames are put in front.
    const std::vector<Case> cases = {
        {"song heard 0.1 s after the capture began", {}, 800, 10.0, 10.0, 800, nullptr},
        {"capture began 0.1 s after the song was heard", {}, 0, 9.9, 10.0, -800, nullptr},
        {"both at once", 1, 400, 9.95, 10.0, 0, nullptr},
        {"heard 25 ms later than reported", {}, 800, 10.0, 10.0, 1000, nullptr, 25000},
        {"heard 25 ms earlier than reported", {}, 800, 10.0, 10.0, 600, nullptr, -25000},
        {"setting off", 0, 800, 10.0, 10.0, 0, nullptr},
        {"song start never known", {}, -1, 10.0, 10.0, 0, "the song reached the speaker"},
        {"speaker time unknown", {}, 800, std::nullopt, 10.0, 0, "the song reached the speaker"},
        {"capture time unknown", {}, 800, 10.0, std::nullopt, 0, "the capture began"},
    };
    for (const Case& c : cases) {
        Rig rig;
        // Leaving the key unset tests the default, which lines up just as the value 1 does.
        if (c.alignSetting)
            rig.preferences.SetInt(MicrophoneRecorder::kAlignKey, *c.alignSetting);
        rig.preferences.SetInt(recording::LatencyCalibration::kMeasuredKey, c.measuredMicroseconds);
        rig.engine.speakerStart = c.speakerStart;
        rig.mic.startTime = c.micStart;
        rig.Start();
        const std::vector<float> heard = Heard(4000);
        rig.mic.Hear(heard);
        // Set after the capture has begun and followed by one tick, in which the recorder can pick
        // the start up while it is known.
        rig.songStart = c.songStart;
        rig.loop.Tick(1.0 / 60.0);
        // The song is stopped before the take: its start is no longer known at the stop.
        rig.songStart = -1;
        const auto take = rig.Stop();
        ASSERT_NE(take, nullptr) << c.what;
        std::vector<float> expected;
        // A positive count cuts the head off what was heard, zero keeps it whole, and a negative
        // count builds the silence that goes before it.
        if (c.dropped >= 0)
            expected.assign(heard.begin() + c.dropped, heard.end());
        else
            expected.assign(static_cast<std::size_t>(-c.dropped), 0.0f);
        // All 4000 frames follow the silence, so a lead of -800 gives a take of 4800.
        if (c.dropped < 0)
            expected.insert(expected.end(), heard.begin(), heard.end());
        EXPECT_EQ(SixteenBit(take->samples), SixteenBit(expected)) << c.what;
        if (c.logged) {
            EXPECT_TRUE(rig.log.Contains(LogLevel::Info, c.logged)) << c.what;
        }
    }
}

TEST(MicrophoneRecorderTest, FollowsThePitchAsItIsCapturedAndPutsItOnTheTakesClock) {
    // 0.3 s of silence, then an A3 of a second, heard in two parts with a frame between.
    std::vector<float> heard(2400, 0.0f);
    // A sine of 220 Hz starting at frame 2400, so the change from silence to tone marks a known
    // moment, 0.3 s into the capture.
    for (int i = 0; i < 8000; ++i)
        heard.push_back(0.2f *
                        static_cast<float>(std::sin(2.0 * 3.14159265358979 * 220.0 * i / 8000.0)));
    struct Case {
        const char* what;
        std::int64_t songStart;
        double speakerStart;
        std::int64_t lead;
        double toneInTake;
    };
    // The tone starts 0.3 s into the capture. Dropping 800 frames moves it to 0.2 s in the take,
    // and putting 800 in front moves it to 0.4 s.
    for (const Case& c :
         {Case{"song heard 0.1 s after the capture began", 800, 10.0, 800, 0.2},
          Case{"capture began 0.1 s after the song was heard", 0, 9.9, -800, 0.4}}) {
        Rig rig;
        rig.engine.speakerStart = c.speakerStart;
        rig.mic.startTime = 10.0;
        rig.Start();
        // The first part ends 2600 frames into the tone, so the pitch tracker has to carry its
        // state across the join.
        rig.mic.Hear(std::vector<float>(heard.begin(), heard.begin() + 5000));
        rig.songStart = c.songStart;
        rig.loop.Tick(1.0 / 60.0);
        // Points must be there while the take still runs, not only after the stop.
        ASSERT_FALSE(rig.recorder.TakePitch().empty()) << c.what;
        EXPECT_EQ(rig.recorder.SongLead(), c.lead) << c.what;
        rig.mic.Hear(std::vector<float>(heard.begin() + 5000, heard.end()));
        rig.songStart = -1;
        ASSERT_NE(rig.Stop(), nullptr) << c.what;
        const auto& points = rig.recorder.TakePitch();
        ASSERT_FALSE(points.empty()) << c.what;
        // Points from the part dropped before the song must not remain with negative times.
        EXPECT_GE(points.front().seconds, 0.0) << c.what;
        const auto tone =
            std::find_if(points.begin(), points.end(), [](const auto& p) { return p.Voiced(); });
        ASSERT_NE(tone, points.end()) << c.what;
        EXPECT_NEAR(tone->seconds, c.toneInTake, 0.03) << c.what;
        // Ten points past the first voiced one the tone is steady. 220 Hz is note 57, twelve
        // semitones below 69 for 440 Hz.
        EXPECT_NEAR(tone[10].note, 57.0, 0.1) << c.what;
        // Points lie 0.01 s apart from the first to the last, so a gap or a doubled point at the
        // join would change the span.
        EXPECT_NEAR(points.back().seconds - points.front().seconds,
                    0.01 * static_cast<double>(points.size() - 1), 1e-6)
            << c.what;
    }
}

TEST(MicrophoneRecorderTest, ATakeThatEndsBeforeTheSongWasHeardWritesNoFile) {
    Rig rig;
    rig.Start();
    // 400 frames are 0.05 s, but the song is heard only at frame 800, 0.1 s in. Lining up would
    // drop more than was captured, so nothing is left to write.
    rig.mic.Hear(Heard(400));
    rig.songStart = 800;
    rig.loop.Tick(1.0 / 60.0);
    EXPECT_EQ(rig.Stop(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(rig.recorder.TakeFile("take")));
}

TEST(MicrophoneRecorderTest, WritesTheFileBeforeTheStopReturnsAndReadsItBackLater) {
    Rig rig;
    rig.Start();
    rig.mic.Hear(Heard(100));
    bool called = false;
    rig.recorder.StopRecording("tempRecorderFile",
                               [&called](auto, const std::string&) { called = true; });
    // A header of 44 bytes and two bytes for each of the 100 samples make 244. The size is read
    // before any tick, so the file must be complete when StopRecording returns.
    EXPECT_EQ(std::filesystem::file_size(rig.folder.GetFolderSaveRecord() / "tempRecorderFile.wav"),
              44u + 2 * 100);
    // The callback must not run inside the stop, only from the frame loop.
    EXPECT_FALSE(called);
    EXPECT_FALSE(rig.recorder.IsCapturing());
    EXPECT_FALSE(rig.mic.IsRecording());
    rig.loop.Tick(1.0 / 60.0);
    rig.loop.Tick(1.0 / 60.0);
    EXPECT_TRUE(called);
}

TEST(MicrophoneRecorderTest, StopsThatCannotWriteAreLoggedAndNeverCallBack) {
    {
        Rig rig;  // no take runs
        EXPECT_EQ(rig.Stop(), nullptr);
        EXPECT_TRUE(rig.log.Contains(LogLevel::Info, "cannot be stopped if it hasn't started"));
    }
    {
        Rig rig;  // no name: the take goes on
        rig.Start();
        rig.mic.Hear(Heard(10));
        // The name is checked before anything is ended, so a stop without one can be repeated with
        // a name and loses nothing.
        EXPECT_EQ(rig.Stop(""), nullptr);
        EXPECT_TRUE(rig.log.Contains(LogLevel::Info, "file name is required"));
        EXPECT_TRUE(rig.recorder.IsCapturing());
        EXPECT_NE(rig.Stop(), nullptr);
    }
    {
        Rig rig;  // nothing captured
        rig.Start();
        EXPECT_EQ(rig.Stop(), nullptr);
        EXPECT_TRUE(rig.log.Contains(LogLevel::Info, "Recording length = 0?"));
        EXPECT_FALSE(std::filesystem::exists(rig.recorder.TakeFile("take")));
        // Unlike a missing name, an empty capture does end the take.
        EXPECT_FALSE(rig.recorder.IsCapturing());
    }
}

TEST(MicrophoneRecorderTest, ASecondStartOnlyLogsAndTheRunningTakeGoesOn) {
    Rig rig;
    rig.Start();
    rig.mic.Hear(Heard(10));
    std::string refusal;
    // Returns true although nothing new was started, because a take is running as the caller
    // wanted.
    EXPECT_TRUE(rig.recorder.StartRecording(5, refusal));
    EXPECT_TRUE(rig.log.Contains(LogLevel::Info, "Cannot record multiple things at once"));
    const auto take = rig.Stop();
    ASSERT_NE(take, nullptr);
    // A second start of the microphone would have replaced the clip with an empty one, so the ten
    // samples prove it was not touched.
    EXPECT_EQ(take->samples.size(), 10u);
}

TEST(MicrophoneRecorderTest, RefusesATakeWithoutSoundOrMicrophone) {
    {
        // Assembled by hand because Rig attaches the sound in its constructor, and this case needs
        // a recorder without it.
        TempFolder data;
        platform::FrameLoop loop;
        platform::MemoryLog log;
        platform::FileKeyValueStore preferences(data.Path() / "p.json", log);
        RecordFolder folder(data.Path(), log);
        TestMicrophone mic;
        MicrophoneRecorder recorder(mic, folder, loop, preferences, log);
        std::string refusal;
        EXPECT_FALSE(recorder.StartRecording(5, refusal));
        EXPECT_EQ(refusal, "The sound is not ready: the take was not started");
        EXPECT_FALSE(recorder.IsCapturing());
    }
    Rig rig;
    rig.mic.refusal = "access denied";
    std::string refusal;
    EXPECT_FALSE(rig.recorder.StartRecording(5, refusal));
    // The caller gets a general message fit for the user, and the device's own reason goes to the
    // log.
    EXPECT_EQ(refusal, "No microphone: the take was not started");
    EXPECT_TRUE(rig.log.Contains(LogLevel::Error, "access denied"));
    EXPECT_FALSE(rig.recorder.IsCapturing());
}

}  // namespace
