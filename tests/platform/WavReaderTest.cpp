/*
 * Checks how WAV bytes become mono float samples and which bytes are refused. Inputs are put
 * together in memory by WavBytes or spelled out byte by byte, and most go through DecodeAndRead,
 * which decodes them directly and again through a file, so each case tests both ways in. Refusals
 * are matched on a part of the message, which leaves the rest of the wording free. The last test
 * calls Read alone, for errors that concern the file itself.
 */
#include "platform/WavReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "tests/support/WavBytes.h"

namespace platform {
namespace {

// The bytes decoded, and the same bytes read from a file, which must come out alike: the same
// sound, or the same refusal with the file's name before it.
bool DecodeAndRead(const std::vector<std::uint8_t>& bytes, WavReader::Sound& sound,
                   std::string& error) {
    const bool decoded = WavReader::Decode(bytes, sound, error);
    TempFolder folder;
    const auto file = folder.Path() / "take.wav";
    // The stream is a temporary, so it is flushed and closed at the end of this statement; the
    // read below would otherwise risk finding a file still short of its last bytes.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Starts out empty and is compared with the caller's sound even after a refusal, so callers
    // must pass a fresh sound and an empty error.
    WavReader::Sound fromFile;
    std::string fileError;
    EXPECT_EQ(WavReader::Read(file, fromFile, fileError), decoded);
    EXPECT_EQ(fileError, decoded ? "" : file.string() + ": " + error);
    EXPECT_EQ(fromFile.sampleRate, sound.sampleRate);
    EXPECT_EQ(fromFile.samples, sound.samples);
    return decoded;
}

TEST(WavReaderTest, ReadsMonoSamplesAtTheInverseOfTheTakeScale) {
    WavReader::Sound sound;
    std::string error;
    const auto bytes = WavBytes().Format(1, 1, 22050, 16).Data({0, 32767, -32767, -32768}).Bytes();
    ASSERT_TRUE(DecodeAndRead(bytes, sound, error)) << error;
    EXPECT_EQ(sound.sampleRate, 22050);
    // The divisor is 32767, not 32768, so both ends of the take scale give exactly 1 and -1, while
    // -32768 falls just below -1 and is not clipped.
    EXPECT_EQ(sound.samples, (std::vector<float>{0.0f, 1.0f, -1.0f, -32768.0f / 32767.0f}));
}

TEST(WavReaderTest, AveragesChannelsAndSkipsOtherChunksWithTheirPadding) {
    WavReader::Sound sound;
    std::string error;
    const auto bytes = WavBytes()
                           .Chunk("LIST", {'a', 'b', 'c'})  // odd size, padded to even
                           .Format(1, 2, 48000, 16)
                           .Chunk("fact", {1, 2, 3, 4})
                           .Data({32767, -32767, 32767, 32767, 100, 102})
                           .Bytes();
    ASSERT_TRUE(DecodeAndRead(bytes, sound, error)) << error;
    EXPECT_EQ(sound.sampleRate, 48000);
    // Six values in two channels are three frames, each averaged: 32767 and -32767 cancel to 0,
    // two of 32767 stay at full scale, and 100 with 102 gives 101.
    ASSERT_EQ(sound.samples.size(), 3u);
    EXPECT_EQ(sound.samples[0], 0.0f);
    EXPECT_EQ(sound.samples[1], 1.0f);
    EXPECT_FLOAT_EQ(sound.samples[2], 101.0f / 32767.0f);
}

TEST(WavReaderTest, RefusesWhatIsNoSixteenBitPcmWavWithAClearMessage) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    };
    // Takes the bytes by value, so cutting one case leaves the good file whole for the next.
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t drop) {
        bytes.resize(bytes.size() - drop);
        return bytes;
    };
    const auto good = WavBytes().Format(1, 1, 8000, 16).Data({1, 2, 3}).Bytes();
    // The good file ends in an 8-byte chunk header and 6 bytes of data. Dropping 1 byte leaves the
    // data shorter than its stated size; dropping 8 takes all the data and 2 bytes of the header,
    // so no data chunk is found at all. The huge size is the largest 32-bit value, which would
    // wrap if added to an offset in 32 bits.
    const std::vector<Case> cases = {
        {"empty", {}, "not a WAV file"},
        {"other RIFF form", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a WAV file"},
        {"no chunks", WavBytes().Bytes(), "no data chunk"},
        {"data cut short", cut(good, 1), "past the end"},
        {"header of a chunk cut short", cut(good, 8), "no data chunk"},
        {"data before format", WavBytes().Data({1}).Format(1, 1, 8000, 16).Bytes(),
         "before the format"},
        {"float samples", WavBytes().Format(3, 1, 8000, 32).Data({1, 2}).Bytes(), "not 16-bit"},
        {"8-bit samples", WavBytes().Format(1, 1, 8000, 8).Data({1}).Bytes(), "not 16-bit"},
        {"no channels", WavBytes().Format(1, 0, 8000, 16).Data({1}).Bytes(), "no channels"},
        {"no rate", WavBytes().Format(1, 1, 0, 16).Data({1}).Bytes(), "no sample rate"},
        {"short format", WavBytes().Chunk("fmt ", {1, 0, 1, 0}).Data({1}).Bytes(), "too short"},
        {"huge chunk size",
         {'R', 'I', 'F', 'F', 0,   0,   0,    0,    'W',  'A',
          'V', 'E', 'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF},
         "past the end"},
    };
    for (const Case& c : cases) {
        WavReader::Sound sound;
        std::string error;
        EXPECT_FALSE(DecodeAndRead(c.bytes, sound, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

// A file read a block at a time comes out as its bytes decode, across the blocks' edges.
TEST(WavReaderTest, AFileLongerThanABlockReadsAsItsBytesDecode) {
    // 40001 stereo frames make 160004 bytes of data. As 7919 is odd, the products run through all
    // 65536 values before repeating, so a sample lost, doubled or shifted at a block's edge
    // changes the result. The subtraction may wrap below zero in size_t, but the cast keeps the
    // low 16 bits: i = 0 gives -32768.
    std::vector<std::int16_t> values(2 * 40001);
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<std::int16_t>(i * 7919 % 65536 - 32768);
    WavReader::Sound sound;
    std::string error;
    ASSERT_TRUE(
        DecodeAndRead(WavBytes().Format(1, 2, 44100, 16).Data(values).Bytes(), sound, error))
        << error;
    EXPECT_EQ(sound.samples.size(), 40001u);
}

TEST(WavReaderTest, AFileThatCannotBeReadIsNamedInTheMessage) {
    TempFolder folder;
    WavReader::Sound sound;
    std::string error;
    EXPECT_FALSE(WavReader::Read(folder.Path() / "absent.wav", sound, error));
    EXPECT_NE(error.find("absent.wav"), std::string::npos) << error;

    const auto text = folder.Path() / "words.wav";
    // A format chunk with no data chunk after it: the file opens and reads well, so the refusal
    // comes from decoding and must still carry the file's name.
    WavBytes().Format(1, 1, 8000, 16).WriteTo(text);
    error.clear();
    EXPECT_FALSE(WavReader::Read(text, sound, error));
    EXPECT_NE(error.find("words.wav: no data chunk"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
