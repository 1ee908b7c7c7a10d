#include "recording/TakeExport.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "midi/FluidSynthesizer.h"
#include "midi/MidiPlayer.h"
#include "platform/FrameLoop.h"
#include "platform/OfflineAudioEngine.h"
#include "platform/WavWriter.h"
#include "platform/headless/MemoryLog.h"
#include "recording/ExportJob.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempFolder.h"

namespace {
using platform::SoundFileWriter;
using recording::TakeExport;
using recording::TakePlayback;

constexpr int kRate = 48000;
constexpr double kPause = 0.25;

// A voice that holds a tone and then a louder one, loud enough that with the song the mix
// passes full scale.
std::shared_ptr<const TakePlayback::Take> Voice(double seconds) {
    auto take = std::make_shared<TakePlayback::Take>();
    take->sampleRate = kRate;
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    for (std::size_t i = 0; i < frames; ++i) {
        const double level = i < frames / 2 ? 0.3 : 0.95;
        take->samples.push_back(static_cast<float>(level * std::sin(i * 2 * M_PI * 440 / kRate)));
    }
    return take;
}

// Piano chords, two a second; three unless asked for more.
std::vector<std::uint8_t> Song(int chords = 3) {
    SmfBuilder smf(1, 480);
    auto& track = smf.AddTrack().Tempo(0, 500000).Program(0, 0, 0);
    for (int chord = 0; chord < chords; ++chord) {
        const int root = 60 + chord % 3;
        track.Note(0, 0, root, 127).Note(0, 0, root + 4, 127).Note(0, 0, root + 7, 127);
        track.NoteOff(480, 0, root).NoteOff(0, 0, root + 4).NoteOff(0, 0, root + 7);
    }
    track.End();
    return smf.Build();
}

TakeExport::Take TakeOf(float correction, TakePlayback::Volumes volumes, double voiceSeconds,
                        const midi::SongTuning& tuning = {}) {
    return {.voice = Voice(voiceSeconds),
            .song = Song(),
            .volumes = volumes,
            .correction = correction,
            .tuning = tuning};
}

// What the review's preview hands the output stream, on the mixer of the headless output:
// the whole mix from its first frame, and the frame where the take's first part starts.
struct PreviewMix {
    std::vector<float> samples;
    std::int64_t first = -1;
};

PreviewMix Preview(const TakeExport::Take& take) {
    PreviewMix mix;
    platform::FrameLoop loop;
    platform::OfflineAudioEngine audio(loop, kRate, [&mix](const float* samples, int frames) {
        mix.samples.insert(mix.samples.end(), samples, samples + 2 * frames);
    });
    platform::MemoryLog log;
    midi::FluidSynthesizer synth(audio, log, {});
    EXPECT_TRUE(synth.WaitUntilLoaded());
    midi::MidiPlayer player(loop, synth, log);
    TakePlayback playback(loop, player, log, kPause);
    playback.AttachSound(audio);
    std::string error;
    EXPECT_TRUE(
        playback.Start(take.voice, take.song, take.tuning, take.volumes, take.correction, error));
    bool started = false;
    for (int frame = 0; frame < 600 && !(started && !playback.IsPlaying()); ++frame) {
        loop.Tick(TakeExport::kFrameSeconds);
        started = started || playback.IsPlaying();
    }
    // The ringing after the stop, and more than the export's longest tail.
    for (int frame = 0; frame < 150; ++frame)
        loop.Tick(TakeExport::kFrameSeconds);
    mix.first = playback.FirstFrame();
    return mix;
}

struct Decoded {
    SF_INFO info{};
    std::vector<short> samples;
    std::string title, artist, date;
};

Decoded Decode(const std::filesystem::path& path) {
    Decoded decoded;
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &decoded.info);
    if (file == nullptr) {
        ADD_FAILURE() << path << ": " << sf_strerror(nullptr);
        return decoded;
    }
    decoded.samples.resize(static_cast<std::size_t>(decoded.info.frames * decoded.info.channels));
    sf_readf_short(file, decoded.samples.data(), decoded.info.frames);
    for (auto [kind, text] :
         {std::pair{SF_STR_TITLE, &decoded.title}, std::pair{SF_STR_ARTIST, &decoded.artist},
          std::pair{SF_STR_DATE, &decoded.date}}) {
        if (const char* value = sf_get_string(file, kind))
            *text = value;
    }
    sf_close(file);
    return decoded;
}

struct MixCase {
    float correction;
    TakePlayback::Volumes volumes;
    double voiceSeconds;
    SoundFileWriter::Format format;
    midi::SongTuning tuning = {};
};

class TakeExportMix : public testing::TestWithParam<MixCase> {};

// The file holds, sample for sample, the preview's mix from the first part's start, clipped and
// in 16 bits as the output stream and a WAV take hold it; after its end the preview is silent.
TEST_P(TakeExportMix, EqualsThePreviewFromItsFirstSample) {
    const MixCase& c = GetParam();
    const TakeExport::Take take = TakeOf(c.correction, c.volumes, c.voiceSeconds, c.tuning);
    const PreviewMix preview = Preview(take);
    ASSERT_GE(preview.first, 0);

    TempFolder folder;
    const auto path = folder.Path() / "take";
    platform::MemoryLog log;
    TakeExport exporter(KARAOKE_DEFAULT_SOUNDFONT, kRate, log);
    std::string error;
    ASSERT_EQ(exporter.Run(take, {.path = path, .format = c.format, .tags = {}}, nullptr, error),
              TakeExport::Outcome::kDone)
        << error;
    const Decoded file = Decode(path);
    ASSERT_EQ(file.info.channels, 2);
    ASSERT_EQ(file.info.samplerate, kRate);
    ASSERT_EQ(file.info.frames, exporter.Frames());
    // The part that ends first, then at most the half second of the end check and the tail.
    const double music = 1.5 * 100.0 / c.tuning.tempoPercent;
    const double shorter = std::min(c.voiceSeconds, music) + std::fabs(c.correction);
    EXPECT_GT(file.info.frames, (shorter - 0.5) * kRate);
    EXPECT_LT(file.info.frames, (shorter + 0.5 + TakeExport::kMostTailSeconds) * kRate);

    const std::size_t from = static_cast<std::size_t>(preview.first) * 2;
    ASSERT_LE(from + file.samples.size(), preview.samples.size());
    std::size_t differences = 0, firstDifference = 0;
    for (std::size_t i = 0; i < file.samples.size(); ++i) {
        if (file.samples[i] != platform::WavWriter::ToPcm(preview.samples[from + i]) &&
            differences++ == 0)
            firstDifference = i / 2;
    }
    EXPECT_EQ(differences, 0u) << "from frame " << firstDifference;
    std::size_t heardAfter = 0;
    for (std::size_t i = from + file.samples.size(); i < preview.samples.size(); ++i)
        heardAfter += platform::WavWriter::ToPcm(preview.samples[i]) != 0;
    EXPECT_EQ(heardAfter, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    CorrectionsAndVolumes, TakeExportMix,
    testing::Values(
        MixCase{0.0f, {1.0f, 1.0f}, 1.0, SoundFileWriter::Format::kWav},
        MixCase{0.5f, {1.0f, 0.3f}, 2.2, SoundFileWriter::Format::kFlac},
        MixCase{-0.5f, {0.3f, 1.0f}, 1.2, SoundFileWriter::Format::kWav},
        MixCase{0.5f, {0.0f, 1.0f}, 1.0, SoundFileWriter::Format::kFlac},
        MixCase{-0.5f, {1.0f, 0.0f}, 2.2, SoundFileWriter::Format::kWav},
        MixCase{0.5f, {1.0f, 1.0f}, 2.2, SoundFileWriter::Format::kWav, {.key = -3}},
        MixCase{-0.5f, {0.3f, 1.0f}, 2.5, SoundFileWriter::Format::kFlac, {.tempoPercent = 80}}));

}  // namespace

namespace {

TakeExport::Outcome Export(const TakeExport::Take& take, const TakeExport::Target& target,
                           std::string& error, const TakeExport::Progress& progress = nullptr) {
    platform::MemoryLog log;
    TakeExport exporter(KARAOKE_DEFAULT_SOUNDFONT, kRate, log);
    return exporter.Run(take, target, progress, error);
}

// Every format offered decodes through libsndfile, with the title, artist and date it was given.
TEST(TakeExportTest, EveryOfferedFormatDecodesWithItsTags) {
    const auto formats = SoundFileWriter::Available(kRate, 2);
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats.front(), SoundFileWriter::Format::kFlac);
    const SoundFileWriter::Tags tags{
        .title = "Café del Mar", .artist = "Ana", .date = "2026-12-31"};
    TempFolder folder;
    for (const auto format : formats) {
        SCOPED_TRACE(std::string(SoundFileWriter::Name(format)));
        const auto path =
            folder.Path() / ("take." + std::string(SoundFileWriter::Extension(format)));
        std::string error;
        ASSERT_EQ(
            Export(TakeOf(0.0f, {}, 0.5), {.path = path, .format = format, .tags = tags}, error),
            TakeExport::Outcome::kDone)
            << error;
        const Decoded file = Decode(path);
        EXPECT_EQ(file.info.channels, 2);
        EXPECT_GT(file.info.frames, kRate / 4);
        EXPECT_EQ(file.title, tags.title);
        EXPECT_EQ(file.artist, tags.artist);
        // An MP3 file's tag holds the year alone.
        EXPECT_EQ(file.date, format == SoundFileWriter::Format::kMp3 ? "2026" : tags.date);
    }
}

// A cancel, a disk that fills and a folder that is not there leave no file, not even a part.
TEST(TakeExportTest, ACancelOrAFailedWriteLeavesNoFile) {
    struct Case {
        const char* what;
        SoundFileWriter::Format format;
        bool cancel;
        rlim_t fileBytes;  // the most any file may hold; 0 for no limit
        const char* folder;
        TakeExport::Outcome outcome;
        const char* message;
    };
    const Case cases[] = {
        {"cancelled", SoundFileWriter::Format::kFlac, true, 0, "", TakeExport::Outcome::kCancelled,
         ""},
        {"full disk, WAV", SoundFileWriter::Format::kWav, false, 64 * 1024, "",
         TakeExport::Outcome::kFailed, "File too large"},
        {"full disk, FLAC", SoundFileWriter::Format::kFlac, false, 32 * 1024, "",
         TakeExport::Outcome::kFailed, "File too large"},
        {"no such folder", SoundFileWriter::Format::kFlac, false, 0, "gone",
         TakeExport::Outcome::kFailed, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const auto path = folder.Path() / c.folder / "take.out";
        std::string error;
        TakeExport::Outcome outcome;
        {
            std::optional<FileSizeLimit> limit;
            if (c.fileBytes > 0)
                limit.emplace(c.fileBytes);
            outcome = Export(TakeOf(0.0f, {}, 1.5), {.path = path, .format = c.format, .tags = {}},
                             error, [&](double) { return !c.cancel; });
        }
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        if (outcome == TakeExport::Outcome::kFailed) {
            EXPECT_NE(error.find(path.string()), std::string::npos) << error;
        }
        EXPECT_TRUE(NamesIn(folder.Path()).empty());
    }
}

}  // namespace

namespace {

// On its worker thread the export is told its progress and its end on the frame loop, and a
// cancel ends it with no file; a second start while one runs is refused.
TEST(ExportJobTest, AnExportOffTheMainThreadReportsOnFramesAndACancelLeavesNoFile) {
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "to its end");
        TempFolder folder;
        platform::FrameLoop loop;
        platform::MemoryLog log;
        recording::ExportJob job(loop, log);
        std::vector<double> progress;
        std::optional<TakeExport::Outcome> outcome;
        const auto path = folder.Path() / "take.flac";
        // The export to cancel lasts a minute of music, so that it is still running however
        // late this thread gets to its cancel on a busy machine.
        TakeExport::Take take = TakeOf(0.0f, {}, cancel ? 60.0 : 1.0);
        if (cancel)
            take.song = Song(120);
        const auto start = [&] {
            return job.Start(
                KARAOKE_DEFAULT_SOUNDFONT, kRate, take,
                {.path = path, .format = SoundFileWriter::Format::kFlac, .tags = {}},
                [&](double done) { progress.push_back(done); },
                [&](TakeExport::Outcome o, const std::string&) { outcome = o; });
        };
        ASSERT_TRUE(start());
        EXPECT_TRUE(job.Running());
        EXPECT_FALSE(start());
        if (cancel)
            job.Cancel();
        // The worker takes the time it takes; the frames go on meanwhile.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!outcome && std::chrono::steady_clock::now() < deadline) {
            loop.Tick(1.0 / 60.0);
            std::this_thread::yield();
        }
        ASSERT_TRUE(outcome.has_value());
        EXPECT_EQ(*outcome, cancel ? TakeExport::Outcome::kCancelled : TakeExport::Outcome::kDone);
        EXPECT_FALSE(job.Running());
        EXPECT_EQ(std::filesystem::exists(path), !cancel);
        EXPECT_EQ(NamesIn(folder.Path()).size(), cancel ? 0u : 1u);
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    }
}

}  // namespace
