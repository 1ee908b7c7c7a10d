/*
 * Checks the files WavWriter::Write produces by writing takes into temporary folders and reading
 * the raw bytes back. One test fixes the whole header and a few samples byte for byte, and the
 * others look at single fields at their fixed offsets or at the decoded samples. Failure cases
 * check both the error text and what is left on disk. The last test closes the loop by playing a
 * written file into the headless microphone and writing the capture out again.
 */
#include "recording/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/headless/HeadlessMicrophone.h"
#include "tests/support/TempFolder.h"

namespace {

// A file that cannot be opened comes back as an empty vector, the same as an empty file.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes lowest first, so 44 AC 00 00 gives 0xAC44, 44100. The top byte is cast before
// its shift because a byte promotes to a signed int, where 0x80 and above would reach the sign
// bit. The caller must make sure that at + 3 is inside the vector.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::vector<std::int16_t> DataSamples(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> samples;
    // Testing at + 1 keeps an odd last byte from being paired with one past the end, and yields no
    // samples when the file is no longer than the header.
    for (std::size_t at = WavWriter::kHeaderBytes; at + 1 < bytes.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8));
    return samples;
}

std::vector<std::uint8_t> Written(const std::vector<float>& samples, int rate) {
    TempFolder folder;
    const auto path = folder.Path() / "take.wav";
    std::string error;
    // EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one. A failed write is recorded and the caller still gets whatever can be read.
    EXPECT_TRUE(WavWriter::Write(path, samples, rate, error)) << error;
    return ReadBytes(path);
}

TEST(WavWriterTest, WritesTheHeaderByteForByte) {
    const std::vector<std::uint8_t> expected = {
        'R',  'I',  'F',  'F',  42,   0,    0,    0,  // chunk size: 36 + 2 x 3
        'W',  'A',  'V',  'E',  'f',  'm',  't',  ' ', 16, 0, 0, 0, 1, 0, 1, 0,  // PCM, mono
        0x44, 0xAC, 0,    0,    0x88, 0x58, 0x01, 0,  // 44100 Hz, 88200 bytes a second
        2,    0,    16,   0,                          // block align, bits per sample
        'd',  'a',  't',  'a',  6,    0,    0,    0,  // data size: 2 x 3
        0,    0,    0xFF, 0x7F, 0x01, 0x80};          // 0, 32767, -32767
    EXPECT_EQ(Written({0.0f, 1.0f, -1.0f}, 44100), expected);
}

TEST(WavWriterTest, HeaderCarriesTheCaptureRate) {
    const auto bytes = Written({0.25f}, 48000);
    EXPECT_EQ(U32At(bytes, 24), 48000u);
    // Bytes a second: 48000 samples of 2 bytes each.
    EXPECT_EQ(U32At(bytes, 28), 96000u);
}

TEST(WavWriterTest, AnEmptyTakeIsTheHeaderAlone) {
    const auto bytes = Written({}, 22050);
    // Stops the test here on a short file, since the reads below index into the header unchecked.
    ASSERT_EQ(bytes.size(), WavWriter::kHeaderBytes);
    EXPECT_EQ(U32At(bytes, 4), 36u);
    EXPECT_EQ(U32At(bytes, 40), 0u);
}

TEST(WavWriterTest, ScalesRoundsAndClipsSamplesBeyondSixteenBits) {
    struct Case {
        float sample;
        std::int16_t value;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases = {
        {1.0f, 32767},
        {-1.0f, -32767},
        {0.5f, 16384},  // 16383.5, half to the even neighbour, not truncated
        {-0.5f, -16384},
        {0.0001f, 3},  // 3.28
        {-0.0001f, -3},
        {1.00001f, 32767},    // 32767.33 lies above the range and is clipped to its top
        {-1.00003f, -32768},  // -32767.98 lies inside and rounds to the lowest value
        {-1.0001f, -32768},
        {2.0f, 32767},
        {nan, 0},  // written as silence, so the take keeps its length
        {inf, 32767},
        {-inf, -32768},
    };
    std::vector<float> samples;
    std::vector<std::int16_t> expected;
    for (const Case& c : cases) {
        samples.push_back(c.sample);
        expected.push_back(c.value);
    }
    // All cases share one take, so a dropped sample would shift every value after it and change
    // the sizes below. The 13 cases make 26 data bytes and a chunk size of 62.
    const auto bytes = Written(samples, 44100);
    EXPECT_EQ(DataSamples(bytes), expected);
    ASSERT_EQ(bytes.size(), WavWriter::kHeaderBytes + 2 * expected.size());
    EXPECT_EQ(U32At(bytes, 4), 36 + 2 * expected.size());
    EXPECT_EQ(U32At(bytes, 40), 2 * expected.size());
}

TEST(WavWriterTest, ASecondTakeIntoTheSameNameReplacesTheFirst) {
    TempFolder folder;
    const auto path = folder.Path() / "tempRecorderFile.wav";
    std::string error;
    ASSERT_TRUE(WavWriter::Write(path, std::vector<float>(100, 0.1f), 44100, error)) << error;
    // The second take is much shorter, so leftovers of the first would show in the size.
    ASSERT_TRUE(WavWriter::Write(path, std::vector<float>{0.5f}, 8000, error)) << error;
    const auto bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), WavWriter::kHeaderBytes + 2);
    EXPECT_EQ(U32At(bytes, 24), 8000u);
    // A single entry means that no helper file stays beside the take.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(WavWriterTest, AFailedWriteIsReportedAndLeavesNoFile) {
    TempFolder folder;
    // The parent folder is never created, so the file cannot be opened.
    const auto path = folder.Path() / "missing" / "take.wav";
    std::string error;
    EXPECT_FALSE(WavWriter::Write(path, std::vector<float>(10, 0.1f), 44100, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(WavWriterTest, ARateNoWavFileHoldsIsRefusedAndKeepsTheOldFile) {
    TempFolder folder;
    const auto path = folder.Path() / "take.wav";
    std::string error;
    ASSERT_TRUE(WavWriter::Write(path, std::vector<float>{0.5f}, 44100, error)) << error;
    for (const int rate : {0, -1, std::numeric_limits<int>::max()}) {
        // Cleared so that each rate has to produce its own message.
        error.clear();
        EXPECT_FALSE(WavWriter::Write(path, std::vector<float>{0.5f}, rate, error)) << rate;
        EXPECT_NE(error.find("sample rate"), std::string::npos) << error;
    }
    // The first take's rate is still in the header after three refusals.
    EXPECT_EQ(U32At(ReadBytes(path), 24), 44100u);
}

// The headless microphone hearing a take and the writer writing what it captured give back the
// same file, so scenarios can feed a take and compare the result byte for byte.
TEST(WavWriterTest, ATakeHeardAndWrittenAgainKeepsItsBytes) {
    TempFolder folder;
    std::vector<float> samples;
    for (int i = 0; i < 4000; ++i)
        samples.push_back(static_cast<float>(i % 200 - 100) / 100.0f);
    // Scales to -32768, which the ramp above cannot reach: its lowest sample, -1.0, becomes
    // -32767.
    samples.push_back(-32768.0f / 32767.0f);
    std::string error;
    const auto first = folder.Path() / "first.wav";
    ASSERT_TRUE(WavWriter::Write(first, samples, 8000, error)) << error;

    platform::FrameLoop loop;
    platform::HeadlessMicrophone mic(loop);
    ASSERT_TRUE(mic.Hear(first, error)) << error;
    const platform::CaptureClip* clip = mic.Start(1, mic.DeviceFrequencies().max, error);
    ASSERT_NE(clip, nullptr) << error;
    // Sixty ticks make one second, or 8000 samples at 8000 Hz, well past the 4001 in the take.
    for (int frame = 0; frame < 60; ++frame)
        loop.Tick(1.0 / 60.0);
    mic.End();
    ASSERT_EQ(mic.WritePosition(), 8000);
    const auto second = folder.Path() / "second.wav";
    // Cuts the capture to the take's length; the rest of the second would make the file longer.
    // The clip is still read after End.
    const auto heard = clip->Samples().first(samples.size());
    ASSERT_TRUE(WavWriter::Write(second, heard, clip->Rate(), error)) << error;
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

}  // namespace
