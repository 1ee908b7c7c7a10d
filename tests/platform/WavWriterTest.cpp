/*
 * Checks the files WavWriter makes, byte by byte, and what it leaves on disk when it fails. The
 * helpers read a finished file back and pick little-endian fields and samples out of it without
 * using the WAV reader, so a mistake shared by reader and writer cannot hide. A take is written
 * either in one call to WriteFile or in pieces, with Write and WriteSilence followed by Finish,
 * and both ways must give the same file. The last test sends a written take through the headless
 * microphone and writes it again.
 */
#include "platform/WavWriter.h"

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
#include "tests/support/CapturedSamples.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

// The samples start here; the tests' fixed field offsets, such as 24 for the rate and 40 for the
// data size, lie within these bytes.
constexpr std::size_t kHeader = WavWriter::kHeaderBytes;

// A file that cannot be opened comes back as no bytes, the same as an empty one, so tests that
// compare old and new contents also check the names in the folder.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Low byte first: 0x44, 0xAC gives 0xAC44, which is 44100. The index is not checked, so tests
// assert the size before they read fields.
std::uint16_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    // The high half is widened before the shift, so a half of 0x8000 or more does not run into the
    // sign bit of an int. The bytes 0x88, 0x58, 0x01, 0 give 0x5888 + 0x10000, which is 88200.
    return U16At(bytes, at) | static_cast<std::uint32_t>(U16At(bytes, at + 2)) << 16;
}

std::vector<std::int16_t> DataSamples(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> samples;
    // Reads to the end of the file and ignores the size in the header, so that field needs its own
    // check. A lone last byte is left out.
    for (std::size_t at = kHeader; at + 1 < bytes.size(); at += 2)
        samples.push_back(static_cast<std::int16_t>(U16At(bytes, at)));
    return samples;
}

std::vector<std::uint8_t> Written(const std::vector<float>& samples, int rate, int channels = 1) {
    TempFolder folder;
    const auto path = folder.Path() / "take.wav";
    std::string error;
    // EXPECT and not ASSERT, since gtest's fatal checks can only return from functions without a
    // result. After a failed write the bytes come back empty, and the caller's comparison fails
    // too.
    EXPECT_TRUE(WavWriter::WriteFile(path, samples, rate, channels, error)) << error;
    return ReadBytes(path);
}

// The take's header as saved takes on users' disks have it.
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

TEST(WavWriterTest, TheHeaderCarriesRateAndChannelsAndFramesInterleave) {
    struct Case {
        int rate;
        int channels;
        std::uint32_t byteRate;
        std::uint16_t blockAlign;
    };
    // Four samples take 8 bytes either way: four mono frames or two stereo ones. The byte rate is
    // rate x channels x 2, so 44100 x 2 x 2 = 176400, and the sample order in the file does not
    // depend on the channel count.
    const std::vector<float> samples = {0.5f, -0.25f, 1.0f, -1.0f};
    for (const Case& c : {Case{48000, 1, 96000, 2}, Case{44100, 2, 176400, 4}}) {
        const auto bytes = Written(samples, c.rate, c.channels);
        ASSERT_EQ(bytes.size(), kHeader + 8) << c.channels;
        EXPECT_EQ(U16At(bytes, 22), c.channels);
        EXPECT_EQ(U32At(bytes, 24), static_cast<std::uint32_t>(c.rate));
        EXPECT_EQ(U32At(bytes, 28), c.byteRate);
        EXPECT_EQ(U16At(bytes, 32), c.blockAlign);
        EXPECT_EQ(DataSamples(bytes), (std::vector<std::int16_t>{16384, -8192, 32767, -32767}));
    }
}

TEST(WavWriterTest, AnEmptyTakeIsTheHeaderAlone) {
    const auto bytes = Written({}, 22050);
    ASSERT_EQ(bytes.size(), kHeader);
    // The RIFF size leaves out its own first 8 bytes, so a header of 44 bytes states 36.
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
    // -32768 / 32767 is what the reader makes of the lowest 16-bit value; it is clipped to -32767,
    // so that one value does not survive being read and written again.
    const std::vector<Case> cases = {
        {1.0f, 32767},
        {-1.0f, -32767},
        {0.5f, 16384},  // 16383.5, half to the even neighbour, not truncated
        {-0.5f, -16384},
        {0.0001f, 3},  // 3.28
        {-0.0001f, -3},
        {1.00001f, 32767},  // beyond full scale, clipped to it on either side
        {-32768.0f / 32767.0f, -32767},
        {-1.0001f, -32767},
        {2.0f, 32767},
        {nan, 0},  // written as silence, so the take keeps its length
        {inf, 32767},
        {-inf, -32767},
    };
    std::vector<float> samples;
    std::vector<std::int16_t> expected;
    for (const Case& c : cases) {
        samples.push_back(c.sample);
        expected.push_back(c.value);
        EXPECT_EQ(WavWriter::ToPcm(c.sample), c.value) << c.sample;
    }
    // The same samples once more in a single file, which shows that none is dropped, the NaN
    // included, and that the sizes count them all.
    const auto bytes = Written(samples, 44100);
    EXPECT_EQ(DataSamples(bytes), expected);
    ASSERT_EQ(bytes.size(), kHeader + 2 * expected.size());
    EXPECT_EQ(U32At(bytes, 4), 36 + 2 * expected.size());
    EXPECT_EQ(U32At(bytes, 40), 2 * expected.size());
}

// Written in pieces, with leading silence, over more samples than one conversion holds, the
// file is the one written at once.
TEST(WavWriterTest, PiecesAndLeadingSilenceMakeTheFileWrittenAtOnce) {
    TempFolder folder;
    std::vector<float> samples;
    for (int i = 0; i < 20001; ++i)
        samples.push_back(static_cast<float>(std::sin(i * 0.01)));
    std::string error;
    // The last argument is the number of silent samples put before the take, matched below by
    // WriteSilence(3).
    ASSERT_TRUE(WavWriter::WriteFile(folder.Path() / "once.wav", samples, 8000, 1, error, 3))
        << error;
    WavWriter pieces(folder.Path() / "pieces.wav", 8000, 1);
    ASSERT_TRUE(pieces.WriteSilence(3)) << pieces.Error();
    ASSERT_TRUE(pieces.Write(std::span(samples).first(9000))) << pieces.Error();
    ASSERT_TRUE(pieces.Write(std::span(samples).subspan(9000))) << pieces.Error();
    // Until Finish succeeds nothing stands under the final name, so an unfinished take is never
    // mistaken for a whole one.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pieces.wav"));
    ASSERT_TRUE(pieces.Finish()) << pieces.Error();

    const auto once = ReadBytes(folder.Path() / "once.wav");
    EXPECT_EQ(ReadBytes(folder.Path() / "pieces.wav"), once);
    // Silence counts as data: 3 + 20001 samples make a data size of 40008 bytes.
    std::vector<std::int16_t> expected(3, 0);
    for (const float sample : samples)
        expected.push_back(WavWriter::ToPcm(sample));
    EXPECT_EQ(DataSamples(once), expected);
    EXPECT_EQ(U32At(once, 40), 2 * expected.size());
}

TEST(WavWriterTest, ASecondTakeIntoTheSameNameReplacesTheFirst) {
    TempFolder folder;
    const auto path = folder.Path() / "tempRecorderFile.wav";
    std::string error;
    ASSERT_TRUE(WavWriter::WriteFile(path, std::vector<float>(100, 0.1f), 44100, 1, error))
        << error;
    // The second take is much shorter, 2 bytes of data against 200, so any of the first left
    // behind would show in the file's size.
    ASSERT_TRUE(WavWriter::WriteFile(path, std::vector<float>{0.5f}, 8000, 1, error)) << error;
    const auto bytes = ReadBytes(path);
    EXPECT_EQ(bytes.size(), kHeader + 2);
    EXPECT_EQ(U32At(bytes, 24), 8000u);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"tempRecorderFile.wav"});
}

// A folder that is not there, and a disk that takes no more part-way through: the failure is
// told, naming the file, and the old file stays as it was with nothing beside it.
TEST(WavWriterTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(WavWriter::WriteFile(folder.Path() / "missing" / "take.wav",
                                      std::vector<float>(10, 0.1f), 44100, 1, error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // The missing folder must not be created on the way to the failure.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));

    const auto path = folder.Path() / "take.wav";
    ASSERT_TRUE(WavWriter::WriteFile(path, std::vector<float>(10, 0.1f), 44100, 1, error));
    const auto old = ReadBytes(path);
    {
        // The 10000 samples need 20000 bytes, well past this limit, so the write fails part-way.
        // The block ends the writer first and then the limit, and the folder is checked only after
        // both are gone.
        const FileSizeLimit limit(4096);
        WavWriter writer(path, 44100, 1);
        EXPECT_FALSE(writer.Write(std::vector<float>(10000, 0.5f)));
        EXPECT_NE(writer.Error().find("take.wav"), std::string::npos) << writer.Error();
        // A failure sticks: even a single further sample is refused, and Finish must not put the
        // partial file in place of the old one.
        EXPECT_FALSE(writer.Write(std::vector<float>{0.5f}));
        EXPECT_FALSE(writer.Finish());
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"take.wav"});
}

// What no WAV file holds is refused before the disk is touched.
TEST(WavWriterTest, AFormatOrLengthNoWavFileHoldsIsRefusedAndKeepsTheOldFile) {
    TempFolder folder;
    const auto path = folder.Path() / "take.wav";
    std::string error;
    ASSERT_TRUE(WavWriter::WriteFile(path, std::vector<float>{0.5f}, 44100, 1, error)) << error;
    const auto old = ReadBytes(path);
    struct Case {
        int rate;
        int channels;
        const char* message;
    };
    // The byte rate sets the upper bound on the rate: in stereo, max / 4 + 1 is 536870912 Hz, or
    // 2147483648 bytes a second, one more than the largest int.
    const std::vector<Case> cases = {
        {0, 1, "sample rate"},
        {-1, 1, "sample rate"},
        {std::numeric_limits<int>::max(), 1, "sample rate"},
        {std::numeric_limits<int>::max() / 4 + 1, 2, "sample rate"},
        {44100, 0, "channels"},
        {44100, 3, "channels"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(
            WavWriter::WriteFile(path, std::vector<float>{0.5f}, c.rate, c.channels, error))
            << c.rate << " " << c.channels;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // The take itself is empty, so the silence alone breaks the bound: first by a single sample of
    // 2 bytes, then by a count whose size in bytes overflows 64 bits.
    for (const std::uint64_t silence :
         {WavWriter::kMaxDataBytes / 2 + 1, std::numeric_limits<std::uint64_t>::max()}) {
        error.clear();
        EXPECT_FALSE(WavWriter::WriteFile(path, {}, 44100, 1, error, silence)) << silence;
        EXPECT_NE(error.find("more samples than a WAV file holds"), std::string::npos) << error;
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(NamesIn(folder.Path()), std::set<std::string>{"take.wav"});
}

// The headless microphone hearing a take and the writer writing what it captured give back the
// same file, every 16-bit value within full scale kept, so scenarios can feed a take and compare
// the result byte for byte.
TEST(WavWriterTest, ATakeHeardAndWrittenAgainKeepsItsBytes) {
    TempFolder folder;
    std::vector<float> samples;
    for (int i = 0; i < 4000; ++i)
        samples.push_back(static_cast<float>(i % 200 - 100) / 100.0f);
    // -32768 is left out because ToPcm clips to -32767, so a written file does not hold it.
    for (int v = -32767; v <= 32767; ++v)
        samples.push_back(static_cast<float>(v) / 32767.0f);
    std::string error;
    const auto first = folder.Path() / "first.wav";
    ASSERT_TRUE(WavWriter::WriteFile(first, samples, 8000, 1, error)) << error;

    FrameLoop loop;
    HeadlessMicrophone mic(loop);
    ASSERT_TRUE(mic.Hear(first, error)) << error;
    // The take has 4000 + 65535 = 69535 samples, about 8.7 seconds at 8000 Hz, so 9 seconds of
    // capture hold it whole.
    const CaptureClip* clip = mic.Start(9, mic.DeviceFrequencies().max, error);
    ASSERT_NE(clip, nullptr) << error;
    // The capture advances with the loop: 540 ticks of a sixtieth of a second fill the 9 seconds,
    // or 72000 samples.
    for (int frame = 0; frame < 9 * 60; ++frame)
        loop.Tick(1.0 / 60.0);
    mic.End();
    ASSERT_EQ(mic.WritePosition(), 9 * 8000);
    const auto second = folder.Path() / "second.wav";
    const std::vector<float> captured = CapturedSamples(*clip);
    // Drops the 2465 samples captured after the take ended, which would make the second file
    // longer. The span only views the captured vector, so that has to outlive the write.
    const auto heard = std::span<const float>(captured).first(samples.size());
    ASSERT_TRUE(WavWriter::WriteFile(second, heard, clip->Rate(), 1, error)) << error;
    EXPECT_EQ(ReadBytes(second), ReadBytes(first));
}

}  // namespace
}  // namespace platform
