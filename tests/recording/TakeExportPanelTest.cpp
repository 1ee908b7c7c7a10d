#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/WavReader.h"
#include "recording/ExportPanel.h"
#include "tests/recording/TakeFixture.h"

namespace {
using recording::ExportPanel;

class ExportFixture : public TakeFixture {
public:
    platform::HeadlessSaveDialog& Dialog() { return Home().SaveDialog(); }
    // The seconds of a WAV file, or -1 when it cannot be read.
    static double Seconds(const std::filesystem::path& path) {
        platform::WavReader::Sound sound;
        std::string error;
        if (!platform::WavReader::Read(path, sound, error))
            return -1;
        return static_cast<double>(sound.samples.size()) / sound.sampleRate;
    }
};

// The review's Export asks where, offering the formats FLAC first under the song's title and the
// take's day in the music folder; a name with no ending gets the format's, the card shows while
// the mix is made, and the toast tells where the file went.
TEST(TakeExportPanelTest, TheReviewExportsTheTakeWhereTheDialogSays) {
    ExportFixture f;
    f.RecordTake(1.0);
    ASSERT_TRUE(f.El("RecordStop").IsShown());
    f.Toasts();
    const auto file = f.DataFolder() / "mine";
    f.Dialog().next = file;
    f.Press("RecordStop/Export");

    ASSERT_EQ(f.Dialog().questions.size(), 1u);
    const auto& question = f.Dialog().questions[0];
    EXPECT_EQ(question.title, ExportPanel::kDialogTitle);
    EXPECT_EQ(question.suggested,
              f.DataFolder() / (std::string(f.Songs()[0]->Title()) + " - 2026-12-18.flac"));
    ASSERT_FALSE(question.choices.empty());
    EXPECT_EQ(question.choices[0].name, "FLAC");
    EXPECT_TRUE(f.El("Export").IsShown());
    EXPECT_EQ(f.El("Export/File").Text(), "mine.flac");

    f.Frames(2);
    EXPECT_FALSE(f.El("Export").IsShown());
    EXPECT_TRUE(std::filesystem::file_size(f.DataFolder() / "mine.flac") > 0);
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{ExportPanel::kDone +
                                                   (f.DataFolder() / "mine.flac").string()});
    // The review goes on.
    EXPECT_TRUE(f.El("RecordStop").IsShown());
}

// A saved recording exports from its row, its take read from the recordings folder; a dialog
// dismissed exports nothing, and a file that cannot be made is told with the reason.
TEST(TakeExportPanelTest, ARecordingsRowExportsItsTakeAndAFailureIsTold) {
    ExportFixture f;
    f.RecordTake(1.0);
    f.Press("RecordStop/Save");
    f.Frames(2);
    f.Press("ListSong/Menu");
    f.Press("Menu/Recordings");
    f.Frames(2);
    f.Toasts();

    f.Press("ListRecord/Scroll/row0/Export");
    f.Frames(3);
    EXPECT_EQ(f.Dialog().questions.size(), 1u);
    EXPECT_TRUE(f.Toasts().empty());

    const auto wav = f.DataFolder() / "take.wav";
    f.Dialog().next = wav;
    f.Press("ListRecord/Scroll/row0/Export");
    f.Frames(3);
    // The second take and its song, at most the end check and the tail longer.
    EXPECT_GT(ExportFixture::Seconds(wav), 0.9);
    EXPECT_LT(ExportFixture::Seconds(wav), 1.0 + 0.5 + recording::TakeExport::kMostTailSeconds);
    EXPECT_EQ(f.Toasts(), std::vector<std::string>{ExportPanel::kDone + wav.string()});

    f.Dialog().next = f.DataFolder() / "gone" / "take.flac";
    f.Press("ListRecord/Scroll/row0/Export");
    f.Frames(3);
    const auto toasts = f.Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].rfind(ExportPanel::kFailed, 0), 0u) << toasts[0];
    EXPECT_NE(toasts[0].find("No such file or directory"), std::string::npos) << toasts[0];
    EXPECT_FALSE(f.El("Export").IsShown());
}

}  // namespace
