/*
 * Checks how QtAudioEngine falls back when its opener yields no output: it logs the opener's
 * report as a warning, still gives a sample rate and keeps timing frames by the wall clock.
 */
#include "platform/qt/QtAudioEngine.h"

#include <gtest/gtest.h>

#include "platform/headless/MemoryLog.h"

namespace platform {
namespace {

std::unique_ptr<AudioOutput> Missing(std::string& report) {
    report = "libkaraoke-sound.so: cannot open shared object file";
    return nullptr;
}

TEST(QtAudioEngineTest, AnOutputThatDoesNotOpenPlaysSilentlyOnTheWallClockAndSaysWhy) {
    MemoryLog log;
    QtAudioEngine engine(log, Missing);

    EXPECT_TRUE(engine.UsingSilentClock());
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "audio: libkaraoke-sound.so: cannot open shared object file; playing "
                             "silently on the wall clock"));
    EXPECT_EQ(engine.SampleRate(), 48000);
    EXPECT_EQ(engine.GrantedLatencyMs(), 0.0);
    // Frames still have times, a second of them a second apart.
    const auto first = engine.SpeakerTime(0);
    // At 48000 frames a second, frame 48000 is due 48000 / 48000 = 1 second after frame 0.
    const auto later = engine.SpeakerTime(48000);
    ASSERT_TRUE(first && later);
    EXPECT_NEAR(*later - *first, 1.0, 1e-9);
}

}  // namespace
}  // namespace platform
