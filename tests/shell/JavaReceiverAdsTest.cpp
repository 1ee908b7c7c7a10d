/*
 * Drives the receiver through host messages and checks what reaches the reward handler. A reply is
 * queued by the host, delivered on the next loop tick, and handed to the handler set at that
 * moment. The handler serves one message and is then cleared, so several tests look at what a
 * further message does.
 */
#include "shell/JavaReceiverAds.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/shell/HostFixture.h"

namespace {
using shell::JavaReceiverAds;

using platform::LogLevel;

class JavaReceiverAdsTest : public HostFixture {
protected:
    // Asks for a video the way a screen does and lets the host's answer arrive.
    void WatchVideo(const std::string& answer) {
        receiver.OnRewardClosed = nullptr;
        receiver.OnRewardClosed = [this](bool rewarded) { results.push_back(rewarded); };
        host.AnswerRewardVideosWith(answer);
        ads.showRewardVideo();
        loop.Tick(kFrame);
    }

    JavaReceiverAds receiver{messages, ads, "Receiver"};
    std::vector<bool> results;
};

TEST_F(JavaReceiverAdsTest, OnlyTheExactSuccessWordRewards) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"sukses", true}, {"Sukses", false}, {"sukses ", false}, {"", false}, {"failed", false}};
    for (const auto& [answer, rewarded] : cases) {
        results.clear();

        WatchVideo(answer);

        // Exactly one result per video: a wrong word still calls the handler, with false, so the
        // waiting screen is told.
        EXPECT_EQ(results, std::vector<bool>{rewarded}) << '"' << answer << '"';
        EXPECT_FALSE(receiver.OnRewardClosed) << '"' << answer << '"';
    }
}

TEST_F(JavaReceiverAdsTest, SecondCloseMessageOnlyTraces) {
    WatchVideo("sukses");

    host.Reply("receiveOnRewardClosed", "sukses");
    loop.Tick(kFrame);

    EXPECT_EQ(results, std::vector<bool>{true});
    const auto traces = LinesAt(LogLevel::Info);
    // One trace comes from the video's own answer and one from the extra message, which found no
    // handler.
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "sukses"), 2);
}

TEST_F(JavaReceiverAdsTest, HandlerMayAskForTheNextVideo) {
    // Both replies arrive in one tick. The first handler records nothing and installs the second,
    // which must survive the first call's clean-up to record true.
    receiver.OnRewardClosed = [this](bool) {
        receiver.OnRewardClosed = [this](bool rewarded) { results.push_back(rewarded); };
    };
    host.Reply("receiveOnRewardClosed", "nope");
    host.Reply("receiveOnRewardClosed", "sukses");

    loop.Tick(kFrame);

    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(JavaReceiverAdsTest, RewardLoadedMessageMarksVideoReady) {
    host.Reply("receiveOnRewardLoaded", "ignored");
    loop.Tick(kFrame);

    EXPECT_TRUE(ads.getRewardReady());
}

TEST_F(HostFixture, MessagesAfterTheReceiverIsGoneAreDropped) {
    std::optional<bool> result;
    {
        // Built on HostFixture itself, so no other receiver is registered under this name once the
        // block ends.
        JavaReceiverAds receiver(messages, ads, "Receiver");
        receiver.OnRewardClosed = [&](bool rewarded) { result = rewarded; };
    }

    host.Reply("receiveOnRewardClosed", "sukses");
    loop.Tick(kFrame);

    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Receiver"));
}

}  // namespace
