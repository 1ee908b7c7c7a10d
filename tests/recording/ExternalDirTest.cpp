/*
 * Checks which directory ExternalDir picks for the app's files out of the storage volumes a
 * headless host reports. The fixture holds one host and one log. Choose installs a list of volumes
 * and runs the lookup, and the tests then read the host's recorded calls, its count of held
 * references and the log. Choices, call order and a single refused directory go through the
 * fixture's host, while bridge failures get a fresh host and log for each case. The last test
 * swaps in a small bridge that leaves the calls with a result at their defaults.
 */
#include "recording/ExternalDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/HostMessages.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/MemoryLog.h"

namespace {
using recording::ExternalDir;

using platform::LogLevel;
using Volume = platform::HeadlessHost::StorageVolume;
using Volumes = std::vector<std::optional<Volume>>;

constexpr const char* kActivity = "test.player.Activity";
// The two flags are removable and emulated, in that order. Built-in storage is emulated and not
// removable, a card the reverse, and the choice rests on that pair.
const Volume kBuiltIn{"/storage/emulated/0/Android/data/app/files", false, true};
const Volume kCard{"/storage/1A2B-3C4D/Android/data/app/files", true, false};
const Volume kSecondCard{"/storage/5E6F-7A8B/Android/data/app/files", true, false};

class ExternalDirTest : public ::testing::Test {
protected:
    // Replaces the host's whole volume list before asking, so nothing carries over from an earlier
    // call except the lines in the shared log.
    std::optional<std::string> Choose(const Volumes& volumes) {
        host.SetStorageVolumes(volumes);
        return ExternalDir::GetAndroidExternalFilesDir(host, log, kActivity);
    }

    // Order matters here: members are built from top to bottom, messages takes loop and log, and
    // host takes messages.
    platform::MemoryLog log;
    platform::FrameLoop loop;
    HostMessages messages{loop, log};
    platform::HeadlessHost host{messages, kActivity, "Receiver"};
};

TEST_F(ExternalDirTest, AMountedCardWinsOverTheBuiltInStorage) {
    struct Case {
        const char* what;
        Volumes volumes;
        std::optional<std::string> chosen;
    };
    // These two have flag pairs that neither the built-in storage nor a card has: both set, and
    // both clear.
    const Volume adopted{"/storage/adopted/files", true, true};
    const Volume fixed{"/storage/fixed/files", false, false};
    const std::vector<Case> cases{
        {"built-in only", {kBuiltIn}, kBuiltIn.filesDir},
        {"card after built-in", {kBuiltIn, kCard}, kCard.filesDir},
        {"card before built-in", {kCard, kBuiltIn}, kCard.filesDir},
        {"the later of two cards", {kBuiltIn, kCard, kSecondCard}, kSecondCard.filesDir},
        {"card not available", {kBuiltIn, std::nullopt}, kBuiltIn.filesDir},
        {"removable but emulated counts as built-in", {adopted, kBuiltIn}, kBuiltIn.filesDir},
        {"neither removable nor emulated is no candidate", {fixed, kBuiltIn}, kBuiltIn.filesDir},
        {"only a fixed volume", {fixed}, std::nullopt},
        {"no volume at all", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's log outlives a case, so an error from an earlier case would otherwise
        // satisfy or spoil the check on the error line below.
        log.lines.clear();
        EXPECT_EQ(Choose(c.volumes), c.chosen);
        // Each reference taken during the lookup has to be given back, also when no directory is
        // chosen.
        EXPECT_EQ(host.HeldRefs(), 0u);
        // The error must appear exactly when nothing was chosen: a chosen directory with an error
        // fails here, and so does an empty result without one.
        EXPECT_EQ(log.Contains(LogLevel::Error, "No storage volume"), !c.chosen);
    }
}

TEST_F(ExternalDirTest, AsksTheActivityThenTheEnvironmentForEachDirectoryInOrder) {
    // The gap in the middle shows that a missing volume does not end the walk, as the card behind
    // it is still chosen.
    ASSERT_EQ(Choose({kBuiltIn, std::nullopt, kCard}), kCard.filesDir);

    using Call = platform::HeadlessHost::HostCall;
    const std::string env = ExternalDir::kEnvironmentClass;
    // The missing volume adds no call, so two directories give four questions to the environment.
    // The path is asked for once, after the walk, for the chosen directory alone. With the opening
    // call to the activity that makes six.
    const std::vector<Call> expected{
        {kActivity, "getExternalFilesDirs", {"null"}, false},
        {env, "isExternalStorageRemovable", {kBuiltIn.filesDir}, true},
        {env, "isExternalStorageEmulated", {kBuiltIn.filesDir}, true},
        {env, "isExternalStorageRemovable", {kCard.filesDir}, true},
        {env, "isExternalStorageEmulated", {kCard.filesDir}, true},
        {"java.io.File", "getAbsolutePath", {}, false},
    };
    const auto& calls = host.Calls();
    // Stops the test on a different count, since the loop below indexes expected by the size of
    // calls.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].className, expected[i].className);
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].args, expected[i].args);
        EXPECT_EQ(calls[i].isStatic, expected[i].isStatic);
    }
    // Volumes are numbered from one in the log: the gap at index 1 is volume 2.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Storage volume 2 is not available"));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Memory card holds the app's files: " + kCard.filesDir));
}

TEST_F(ExternalDirTest, ADirectoryTheEnvironmentRefusesIsLeftOutAndTheOthersStillCount) {
    // As the later of two cards this one would win if the environment knew it. Marked unknown, it
    // makes the environment throw, and the choice falls back to the first card.
    Volume unknownCard = kSecondCard;
    unknownCard.known = false;
    EXPECT_EQ(Choose({kCard, kBuiltIn, unknownCard}), kCard.filesDir);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "Storage volume 3 left out: "
                             "java.lang.IllegalArgumentException"));
    EXPECT_EQ(host.HeldRefs(), 0u);
}

TEST_F(ExternalDirTest, ABridgeFailureGivesNoDirectoryAnErrorAndNoHeldReference) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*breakHost)(platform::HeadlessHost&);
        const char* error;
    };
    const std::vector<Case> cases{
        {"no Java", [](auto& h) { h.SetAvailable(false); }, "not available"},
        {"no activity", [](auto& h) { h.SetActivityMissing(true); }, "activity is not available"},
        {"activity refuses",
         [](auto& h) { h.FailMethod("getExternalFilesDirs", "java.lang.SecurityException: no"); },
         "java.lang.SecurityException: no"},
        {"environment refuses every directory",
         [](auto& h) {
             // Failing one of the two questions is enough to drop every directory, which then ends
             // in the same error as an empty list.
             h.FailMethod("isExternalStorageEmulated", "java.lang.RuntimeException: dead");
         },
         "No storage volume"},
        {"path refused",
         [](auto& h) { h.FailMethod("getAbsolutePath", "java.lang.SecurityException: path"); },
         "java.lang.SecurityException: path"},
        {"relative path",
         [](auto& h) {
             // Replaces the two volumes the loop has already installed, so the lookup meets only
             // this relative path.
             h.SetStorageVolumes({Volume{"files", false, true}});
         },
         "not an absolute path: \"files\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh log and host for each case keep one failure from leaking into the next. Only the
        // message channel is shared.
        platform::MemoryLog caseLog;
        platform::HeadlessHost broken{messages, kActivity, "Receiver"};
        broken.SetStorageVolumes({kBuiltIn, kCard});
        // Has to come after the volumes are set, because the relative path case overwrites them.
        c.breakHost(broken);
        EXPECT_EQ(ExternalDir::GetAndroidExternalFilesDir(broken, caseLog, kActivity),
                  std::nullopt);
        EXPECT_TRUE(caseLog.Contains(LogLevel::Error, c.error));
        EXPECT_EQ(broken.HeldRefs(), 0u);
    }
}

TEST_F(ExternalDirTest, AHostThatAnswersNoResultsFailsAsAMissingMethod) {
    // The bridge's defaults, kept by hosts without storage such as the desktop's.
    struct TextOnlyHost : JavaBridge {
        // The references are non-zero so that finding the class and the activity succeeds and the
        // lookup gets as far as the call that wants a result.
        Ref FindClass(const std::string&) override { return 1; }
        Ref GetStaticObjectField(Ref, const std::string&) override { return 2; }
        void CallStatic(Ref, const std::string&, const std::vector<std::string>&) override {}
        void Call(Ref, const std::string&, const std::vector<std::string>&) override {}
        void Release(Ref) override {}
    } textOnly;
    EXPECT_EQ(ExternalDir::GetAndroidExternalFilesDir(textOnly, log, kActivity), std::nullopt);
    // The default answer surfaces as a Java error naming the method, so the caller needs no
    // separate path for such hosts.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "java.lang.NoSuchMethodError: getExternalFilesDirs"));
}

}  // namespace
