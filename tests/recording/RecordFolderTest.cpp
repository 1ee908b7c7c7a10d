/*
 * Checks where takes are stored and which names may be joined to that folder. Without a host the
 * folder sits under the data path; given the fixture's headless host, it is looked up from the
 * host's storage volumes, and the data path serves as fallback. The tests set the host's state
 * first, then read both the returned path and what was logged or called.
 */
#include "recording/RecordFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/FrameLoop.h"
#include "platform/HostMessages.h"
#include "platform/headless/HeadlessDataFolder.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryLog.h"

namespace {
using recording::RecordFolder;

namespace fs = std::filesystem;
using platform::LogLevel;
using Volume = platform::HeadlessHost::StorageVolume;

constexpr const char* kActivity = "test.player.Activity";

class RecordFolderTest : public ::testing::Test {
protected:
    // Passing the host is what selects the device lookup; tests that leave this argument out get
    // the data folder alone. The activity name must match the one the host was built with.
    RecordFolder OnDevice() { return RecordFolder(data.Path(), log, {host, kActivity}); }

    platform::HeadlessDataFolder data;
    platform::MemoryLog log;
    platform::FrameLoop loop;
    // Members are built in declaration order, so this stays below the loop and log it takes and
    // above the host that takes it.
    HostMessages messages{loop, log};
    platform::HeadlessHost host{messages, kActivity, "Receiver"};
};

TEST_F(RecordFolderTest, OffTheDeviceTheRecordingsLiveInTheDataFolderUncreated) {
    const RecordFolder folder(data.Path(), log);
    EXPECT_EQ(folder.GetFolderSaveRecord(), data.Path() / "RecordData");
    EXPECT_FALSE(fs::exists(data.Path() / "RecordData"));
    EXPECT_TRUE(host.Calls().empty());
}

TEST_F(RecordFolderTest, CreateMakesTheFolderOrSaysWhatIsInTheWay) {
    const RecordFolder folder(data.Path(), log);
    std::string error;
    EXPECT_TRUE(folder.Create(error)) << error;
    EXPECT_TRUE(fs::is_directory(data.Path() / "RecordData"));
    EXPECT_TRUE(folder.Create(error)) << error;

    // Works only because the folder is empty; the path must be free before a plain file can take
    // it.
    fs::remove(data.Path() / "RecordData");
    std::ofstream(data.Path() / "RecordData") << "a file in the folder's place";
    EXPECT_FALSE(folder.Create(error));
    EXPECT_NE(error.find((data.Path() / "RecordData").string()), std::string::npos) << error;
}

TEST_F(RecordFolderTest, OnlyABareFileNameNamesATake) {
    const RecordFolder folder(data.Path(), log);
    EXPECT_EQ(folder.TakePath("Record_20261218_083807.wav"),
              data.Path() / "RecordData" / "Record_20261218_083807.wav");
    // The last entry passes its length, 3, because a plain literal would end at the zero byte and
    // become "a", an acceptable bare name.
    const std::string outside[] = {"",          ".",           "..",        "../x.wav",
                                   "sub/x.wav", "/etc/passwd", "..\\x.wav", std::string("a\0b", 3)};
    for (const std::string& name : outside)
        EXPECT_FALSE(folder.TakePath(name)) << name;
}

TEST_F(RecordFolderTest, OnTheDeviceItFollowsTheChosenVolumeOnEveryCall) {
    const Volume builtIn{"/storage/emulated/0/files", false, true};
    const Volume card{"/storage/CARD/files", true, false};
    const RecordFolder folder = OnDevice();

    host.SetStorageVolumes({builtIn, card});
    EXPECT_EQ(folder.GetFolderSaveRecord(), fs::path("/storage/CARD/files/RecordData"));
    host.SetStorageVolumes({builtIn, std::nullopt});
    EXPECT_EQ(folder.GetFolderSaveRecord(), fs::path("/storage/emulated/0/files/RecordData"));
    // Two lookups made two host calls, so the path isn't cached and a removed card is noticed.
    EXPECT_EQ(host.CallsOf("getExternalFilesDirs").size(), 2u);
}

TEST_F(RecordFolderTest, ADeviceWithoutAFilesDirectoryKeepsTheTakesInTheDataFolder) {
    const RecordFolder folder = OnDevice();
    host.SetActivityMissing(true);
    EXPECT_EQ(folder.GetFolderSaveRecord(), data.Path() / "RecordData");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "activity is not available"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "data folder: " + data.Path().string()));
}

}  // namespace
