/*
 * Checks how the folders a singer adds are searched for songs, and how these join the catalogue.
 * Apart from the test on words, each test adds folders, ticks the frame loop until the scan has
 * ended, and then compares the songs listed in the data manager with the files reported as
 * unreadable and their reasons. A second OwnSongFolders over the same data folder plays the part
 * of a later start of the app, since the index of earlier scans lies there. Results are read only
 * after Finish, except right after a folder is removed.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "browse/OwnSongFolders.h"
#include "browse/OwnSongIndex.h"
#include "browse/OwnSongReader.h"
#include "core/GlobalDataManager.h"
#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "tests/support/Corpus.h"
#include "tests/support/SmfBuilder.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using browse::OwnSong;
using browse::OwnSongFolders;
using browse::OwnSongIndex;
using browse::OwnSongReader;
using core::GlobalDataManager;

// Answers every request for text with a catalogue of one shipped song and has no bytes for any
// name. The shipped song comes first in the catalogue, so the singer's own songs start at
// itemSongs[1].
class NoResources : public platform::ResourceStore {
public:
    std::optional<std::string> LoadText(std::string_view) const override {
        return "name,artist,filemidi,urlmidi\nShipped,Us,shipped.mid,\n";
    }
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view) const override {
        return std::nullopt;
    }
};

// A song of a few notes, with the texts given at tick 0 and `words` lyric syllables after.
std::vector<std::uint8_t> Song(const std::vector<std::string>& texts, int words = 0,
                               const std::string& trackName = "") {
    SmfBuilder smf;
    auto& first = smf.AddTrack();
    if (!trackName.empty())
        first.Meta(0, 3, trackName);
    for (const std::string& text : texts)
        first.Text(0, text);
    // 500000 microseconds a beat, which is 120 beats a minute.
    first.Tempo(0, 500000);
    // Times count from the event before. The first syllable falls on tick 1, clear of the header
    // texts at tick 0, and the third on tick 481.
    for (int i = 0; i < words; ++i)
        first.Lyric(i == 0 ? 1 : 240, "la" + std::to_string(i) + " ");
    // The one note matters: a file without notes is refused as a song.
    first.Note(480, 0, 60, 100).NoteOff(480, 0, 60).End();
    return smf.Build();
}

// Makes the folders on the way and replaces a file already there. The stream is a temporary,
// closed at the end of its statement, so the bytes are on file before a scan can start.
void Put(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class OwnSongsTest : public testing::Test {
protected:
    // Loads the shipped catalogue first, so that own songs are added to a list that already has an
    // entry.
    OwnSongsTest() { data.GetListData(); }

    std::unique_ptr<OwnSongFolders> MakeFolders() {
        // Each call uses the same data folder, so Start() on a later object finds the index an
        // earlier one left.
        return std::make_unique<OwnSongFolders>(loop, data, dataFolder.Path(), log);
    }

    // Frames until the scan has ended; a busy machine only makes it take longer.
    void Finish(OwnSongFolders& folders) {
        // A scan that never ends fails the test after five minutes instead of hanging it. The
        // limit is on the real clock, because the loop's own time moves 1/60 s a tick however
        // short the sleep is.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (folders.Scanning() && std::chrono::steady_clock::now() < deadline) {
            loop.Tick(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(folders.Scanning());
    }

    // The singer's songs in the catalogue, by path, with their titles.
    std::map<std::string, std::string> Listed() {
        // Keyed by path, so that tests need not depend on the order of the catalogue.
        std::map<std::string, std::string> songs;
        for (const auto& song : data.itemSongs) {
            if (song.IsOwnFile())
                songs[song.FileMidi()] = std::string(song.Title());
        }
        return songs;
    }

    static std::map<std::string, std::string> Reasons(const OwnSongFolders& folders,
                                                      std::size_t folder = 0) {
        std::map<std::string, std::string> reasons;
        for (const OwnSong* file : folders.Unreadable(folder))
            reasons[file->path] = file->reason;
        return reasons;
    }

    NoResources resources;
    // Takes `resources`, so it has to be declared after it: members are built in the order they
    // are declared.
    GlobalDataManager data{resources};
    platform::FrameLoop loop;
    platform::MemoryLog log;
    TempFolder dataFolder;
    TempFolder songs;
};

// Every song file of the corpus is listed once: as a song, or as a file that could not be read
// with its reason, as the corpus's own notes on each file foretell.
TEST_F(OwnSongsTest, TheCorpusIsListedWithAReasonForEveryFileThatCannotBeRead) {
    ASSERT_TRUE(CorpusFound());
    auto folders = MakeFolders();
    ASSERT_EQ(folders->AddFolder(CorpusFolder().string()), "");
    Finish(*folders);
    const std::map<std::string, std::string> listed = Listed();
    const std::map<std::string, std::string> reasons = Reasons(*folders);

    std::ifstream manifest(CorpusFolder() / "MANIFEST.tsv");
    std::string line;
    // The first row holds the column names.
    std::getline(manifest, line);
    std::size_t files = 0;
    while (std::getline(manifest, line)) {
        std::vector<std::string> fields;
        std::stringstream columns(line);
        for (std::string field; std::getline(columns, field, '\t');)
            fields.push_back(field);
        // Files are matched by the text of their path, so the manifest's relative names are made
        // absolute and normal first.
        const fs::path path = fs::absolute(CorpusFolder() / fields[0]).lexically_normal();
        const std::string notes = fields.size() > 10 ? fields[10] : "";
        const bool isSong = OwnSongReader::IsSongFile(path);
        SCOPED_TRACE(fields[0] + ": " + notes);
        // A sum of 1 means the file is in exactly one of the two maps: neither lost nor both
        // listed and refused. Files of other kinds have to be in neither.
        EXPECT_EQ(listed.count(path.string()) + reasons.count(path.string()), isSong ? 1u : 0u);
        if (!isSong)
            continue;
        ++files;
        if (fields[1] == "0") {
            // If the file was listed as a song instead, at() throws and the test fails on this
            // row.
            EXPECT_EQ(reasons.at(path.string()), "empty");
        } else if (notes.find("no MThd") != std::string::npos) {
            EXPECT_EQ(reasons.at(path.string()), "not a MIDI file");
        } else if (notes.find("exceeds file") != std::string::npos) {
            EXPECT_TRUE(reasons.at(path.string()).starts_with("truncated"));
        }
    }
    // Each song file of the manifest was found once above, so equal totals mean that nothing
    // outside the manifest was listed.
    EXPECT_EQ(listed.size() + reasons.size(), files);
    // A floor, because a reader that refused nearly every file with some reason would pass the
    // checks above.
    EXPECT_GT(listed.size(), 80u);
    const auto folder = folders->Folders().at(0);
    EXPECT_EQ(folder.songs, listed.size());
    EXPECT_EQ(folder.unreadable, reasons.size());
    for (const auto& [path, reason] : reasons)
        EXPECT_FALSE(reason.empty()) << path;
}

// Title and artist: the KAR header's "@T" lines, else the first track's name, else the file's
// name as the content tool splits it.
TEST_F(OwnSongsTest, TitlesComeFromTheKarHeaderTheTrackNameOrTheFileName) {
    struct Case {
        std::string file;
        std::vector<std::uint8_t> bytes;
        std::string title;
        std::string artist;
    };
    // The first "@T" is the title and the second the artist, both trimmed; a third is ignored, and
    // "@T" wins over the track's name. "Title - Singer" is split at the dash, and the file's
    // extension counts in any case. The last name is not UTF-8, so its bytes are read as Latin-1:
    // E9 becomes C3 A9.
    const std::vector<Case> cases = {
        {"a.kar", Song({"@KMIDI KARAOKE FILE", "@T Yesterday ", "@TThe Beatles", "@T 1965"}),
         "Yesterday", "The Beatles"},
        {"b.kar", Song({"@T Only A Title"}, 0, "Track title"), "Only A Title", ""},
        {"c.mid", Song({}, 0, "Named Track"), "Named Track", ""},
        {"Title - Singer.MIDI", Song({}), "Title", "Singer"},
        {"Plain.Kar", Song({"@I no title here"}), "Plain", ""},
        {"\xff\xe9t\xe9.mid", Song({}), "\xc3\xbf\xc3\xa9t\xc3\xa9", ""},
    };
    for (const Case& c : cases)
        Put(songs.Path() / c.file, c.bytes);
    auto folders = MakeFolders();
    folders->AddFolder(songs.Path().string());
    Finish(*folders);
    const auto listed = Listed();
    for (const Case& c : cases) {
        // The path keeps the file name's own bytes, even where the title was converted.
        const std::string path = (songs.Path() / c.file).string();
        // Stops the test here if the song is missing, as the search below would then give end(),
        // which must not be dereferenced.
        ASSERT_EQ(listed.count(path), 1u) << c.file;
        const auto entry = std::find_if(data.itemSongs.begin(), data.itemSongs.end(),
                                        [&](const auto& song) { return song.FileMidi() == path; });
        EXPECT_EQ(entry->Title(), c.title) << c.file;
        EXPECT_EQ(entry->Artist(), c.artist) << c.file;
    }
}

// A start after the first reads only what is new or changed; what is gone leaves the list,
// and removing a folder takes its songs off the list but leaves its files alone.
TEST_F(OwnSongsTest, OnlyNewOrChangedFilesAreReadAgainAndRemovalsLeaveTheList) {
    Put(songs.Path() / "one.mid", Song({}));
    Put(songs.Path() / "sub/two.kar", Song({"@T Two"}));
    Put(songs.Path() / "sub/deeper/three.mid", Song({"@T Three"}));
    TempFolder other;
    Put(other.Path() / "four.mid", Song({"@T Four"}));
    {
        // The block ends this object's life, so that the one made further down begins as after a
        // restart.
        auto folders = MakeFolders();
        folders->Start();
        folders->AddFolder(songs.Path().string());
        // The slash at the end is not kept: the stored path is compared without it further down.
        folders->AddFolder(other.Path().string() + "/");
        Finish(*folders);
        EXPECT_EQ(folders->FilesRead(), 4u);
        EXPECT_EQ(Listed().size(), 4u);
        EXPECT_EQ(data.itemSongs[1].Title(), "one");
        // Positions count from 0 and `index` from 1, so the entry after the shipped song has index
        // 2.
        EXPECT_EQ(data.itemSongs[1].index, 2);
    }
    // The new text is longer, so the file differs in size even if both writes fall within one step
    // of the file system's clock.
    Put(songs.Path() / "sub/two.kar", Song({"@T Two again", "@T longer now"}));
    fs::remove(songs.Path() / "sub/deeper/three.mid");
    Put(songs.Path() / "five.mid", Song({"@T Five"}));

    // The data manager outlives the folders object. Emptying its own songs ensures that what is
    // listed next comes from the new start.
    data.ReplaceOwnSongs({});
    auto folders = MakeFolders();
    folders->Start();
    Finish(*folders);
    // Only the changed two.kar and the new five.mid are read; one.mid and four.mid come from the
    // index, and three.mid is gone.
    EXPECT_EQ(folders->FilesRead(), 2u);
    const auto listed = Listed();
    EXPECT_EQ(listed, (std::map<std::string, std::string>{
                          {(songs.Path() / "one.mid").string(), "one"},
                          {(songs.Path() / "sub/two.kar").string(), "Two again"},
                          {(songs.Path() / "five.mid").string(), "Five"},
                          {(other.Path() / "four.mid").string(), "Four"}}));
    ASSERT_EQ(folders->Folders().size(), 2u);
    EXPECT_EQ(folders->Folders()[1].path, other.Path().string());

    folders->RemoveFolder(0);
    // The removed folder's songs leave the list at once, before any further frame; four.mid from
    // the other folder stays.
    EXPECT_EQ(Listed().size(), 1u);
    Finish(*folders);
    EXPECT_TRUE(fs::exists(songs.Path() / "one.mid"));
    data.ReplaceOwnSongs({});
    auto again = MakeFolders();
    again->Start();
    Finish(*again);
    EXPECT_EQ(Listed(),
              (std::map<std::string, std::string>{{(other.Path() / "four.mid").string(), "Four"}}));
    // The removal was saved too: the third start lists four.mid from the index and reads no file.
    EXPECT_EQ(again->FilesRead(), 0u);
}

// An index that cannot be read is kept aside and made again from the folders.
TEST_F(OwnSongsTest, AnUnreadableIndexIsKeptAsideAndMadeAgain) {
    Put(songs.Path() / "one.mid", Song({}));
    {
        auto folders = MakeFolders();
        folders->AddFolder(songs.Path().string());
        Finish(*folders);
    }
    const fs::path index = dataFolder.Path() / OwnSongIndex::kFileName;
    // Opening the stream empties the old index, and the "song" line written lacks the fields that
    // should follow.
    std::ofstream(index) << "karaoke own songs 1\nsong\tbroken\n";
    data.ReplaceOwnSongs({});
    auto folders = MakeFolders();
    folders->Start();
    Finish(*folders);
    EXPECT_NE(folders->Problem().find("could not be read"), std::string::npos)
        << folders->Problem();
    EXPECT_TRUE(fs::exists(index.string() + ".unreadable"));
    // No folder is added after this start, so the folder itself was remembered although the index
    // was lost; its one song had to be read again.
    EXPECT_EQ(folders->FilesRead(), 1u);
    EXPECT_EQ(Listed().size(), 1u);
    std::string error;
    // The scan has written a new index in the old one's place, and this one can be read.
    EXPECT_TRUE(OwnSongIndex::Read(index, error).has_value()) << error;
}

// Folders that would hold a scan up or make it fail end with the scan finished and every file
// that could not be read named with its reason.
TEST_F(OwnSongsTest, HostileFoldersEndWithTheScanFinishedAndTheReasonsListed) {
    for (int i = 0; i < 1000; ++i)
        std::ofstream(songs.Path() / ("empty" + std::to_string(i) + ".mid"));
    fs::create_directories(songs.Path() / "loop");
    // Points from loop/back up to the folder being scanned, so a search that followed links
    // without remembering where it had been would never end.
    fs::create_directory_symlink("..", songs.Path() / "loop" / "back");
    fs::create_directory(songs.Path() / "locked");
    Put(songs.Path() / "locked" / "hidden.mid", Song({}));
    ::chmod((songs.Path() / "locked").c_str(), 0);
    // Not valid UTF-8, but the file inside is a good song, so it has to be listed and not refused
    // for its name.
    const std::string badName = "\x80\xfe song.mid";
    Put(songs.Path() / badName, Song({}));
    Put(songs.Path() / "long.mid", [] {
        SmfBuilder smf;
        // The slowest tempo, some 16.8 s a beat: 219 beats last 61 minutes.
        smf.AddTrack().Tempo(0, 0xFFFFFF).Note(0, 0, 60, 90).NoteOff(480 * 219, 0, 60).End();
        return smf.Build();
    }());
    Put(songs.Path() / "silent.mid", [] {
        SmfBuilder smf;
        smf.AddTrack().Text(0, "no notes at all").End(480);
        return smf.Build();
    }());
    std::vector<std::uint8_t> cut = Song({}, 20);
    // Without its last five bytes the track is shorter than the length its header gives.
    cut.resize(cut.size() - 5);
    Put(songs.Path() / "cut.mid", cut);
    Put(songs.Path() / "text.kar", std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'});
    // Larger than any song: refused unread (a sparse file, so it costs no disk).
    std::ofstream(songs.Path() / "huge.mid");
    fs::resize_file(songs.Path() / "huge.mid", std::uintmax_t{17} << 20);

    auto folders = MakeFolders();
    folders->AddFolder(songs.Path().string());
    // The scan has to be over before the rights on "locked" are given back, or it might find the
    // folder open. They are given back before the checks, so a failing one cannot leave the folder
    // closed.
    Finish(*folders);
    ::chmod((songs.Path() / "locked").c_str(), 0700);
    const auto all = Reasons(*folders);
    // A file with no reason gives a text of its own, so a failed check prints that instead of
    // throwing.
    const auto reasons = [&all](const fs::path& file) {
        const auto found = all.find(file.string());
        return found == all.end() ? std::string("(not listed)") : found->second;
    };
    const fs::path root = songs.Path();
    EXPECT_EQ(reasons(root / "empty7.mid"), "empty");
    // The link is named by its own path, not by the folder it leads to.
    EXPECT_EQ(reasons(root / "loop" / "back"), "a link to a folder that was looked into already");
    EXPECT_EQ(reasons(root / "long.mid"),
              "too long: it lasts 61 minutes, more than the 60 a song may");
    EXPECT_EQ(reasons(root / "silent.mid"), "no notes");
    EXPECT_TRUE(reasons(root / "cut.mid").starts_with("truncated"));
    EXPECT_EQ(reasons(root / "text.kar"), "not a MIDI file");
    EXPECT_TRUE(reasons(root / "huge.mid").starts_with("larger than the"))
        << reasons(root / "huge.mid");
    // The superuser reads every folder.
    if (::geteuid() != 0) {
        EXPECT_EQ(reasons(root / "locked"), "folder cannot be opened: Permission denied");
    }
    EXPECT_EQ(Listed().count((root / badName).string()), 1u);
    // The count covers links and folders that could not be entered as well as song files.
    EXPECT_EQ(folders->Folders().at(0).unreadable, all.size());
    EXPECT_EQ(OwnSongFolders::UnreadableLine(all.size()),
              std::to_string(all.size()) + " files could not be read");
    EXPECT_EQ(OwnSongFolders::UnreadableLine(1), "1 file could not be read");
}

// A song's words are the content tool's: its extraction, then its credit filter.
TEST_F(OwnSongsTest, WordsAreExtractedAndFilteredAsTheContentToolDoes) {
    SmfBuilder smf;
    auto& track = smf.AddTrack();
    // Stands at tick 0 like a KAR header, and must not come out among the words.
    track.Lyric(0, "@T at tick 0");
    for (int i = 0; i < 12; ++i)
        track.Lyric(120, "/word" + std::to_string(i));
    track.Lyric(120, "www.example.com");
    track.Note(0, 0, 60, 100).NoteOff(480, 0, 60).End();
    Put(songs.Path() / "words.kar", smf.Build());
    Put(songs.Path() / "few.mid", Song({}, 5));
    auto folders = MakeFolders();
    // No folder was added and no scan has run: Words works from the path it is given.
    const std::string words = folders->Words((songs.Path() / "words.kar").string());
    // The slash that starts each syllable is taken off: "/word0" comes out as "word0" behind its
    // tag.
    EXPECT_TRUE(words.starts_with("11577 <b>word0\n")) << words;
    EXPECT_EQ(words.find("www."), std::string::npos);
    EXPECT_EQ(words.find("tick 0"), std::string::npos);
    // Five syllables come out as no words at all, where the twelve above are kept. A file that
    // does not exist gives the same empty text, with no error raised.
    EXPECT_EQ(folders->Words((songs.Path() / "few.mid").string()), "");
    EXPECT_EQ(folders->Words((songs.Path() / "gone.mid").string()), "");
}

}  // namespace
