/*
 * Runs the consent panel, the rating popup and the rating reminder against a settings file that is
 * reopened between starts. Each keeps its progress in the store under its own keys, so a test
 * repeats starts and reads the counts back. The popup tests also check order: the choice is
 * stored, the page is opened, the popup is removed, and then the closing callback runs. The
 * reminder also needs loop time, because its count is reset later than its start.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/headless/ui/HeadlessElement.h"
#include "shell/RateAndMiniCP.h"
#include "shell/RateUsPopUpScript.h"
#include "shell/privacypolicy.h"
#include "tests/shell/LaunchFixture.h"

namespace {
using shell::privacypolicy;
using shell::RateAndMiniCP;
using shell::RateUsPopUpScript;

using platform::LogLevel;

class PopupsTest : public LaunchFixture {
protected:
    // The app starts again with the consent panel hidden, as the screen design has it; true when
    // the start shows it.
    bool StartConsent(int showRateAfterGameOver) {
        // Restart replaces the store object, so the consent must be built after it; a reference
        // taken earlier would dangle.
        Restart();
        panel.SetActive(false);
        privacypolicy consent(*store, host);
        consent.Privacypolicypanel = &panel;
        consent.showRateAfterGameOver = showRateAfterGameOver;
        consent.Start();
        return panel.IsActive();
    }

    platform::ui::HeadlessElement panel;
};

TEST_F(PopupsTest, TheConsentPanelComesEveryCountPlusOneStartsUntilAccepted) {
    struct Case {
        int showRateAfterGameOver;
        std::vector<bool> shown;
        std::vector<int> counted;  // "GamesPlayed" after each start
    };
    // With 2, the first two starts store 1 and 2 and the third shows the panel and stores 0. With
    // 0, each start is already the turn, so the stored count stays at 0.
    const std::vector<Case> cases = {
        {0, {true, true, true}, {0, 0, 0}},
        {2, {false, false, true, false, false, true, false}, {1, 2, 0, 1, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showRateAfterGameOver);
        // The file is shared by both cases, so the count left by the previous one has to be
        // cleared.
        store->SetInt("GamesPlayed", 0);
        for (std::size_t start = 0; start < c.shown.size(); ++start) {
            EXPECT_EQ(StartConsent(c.showRateAfterGameOver), c.shown[start]) << start + 1;
            EXPECT_EQ(store->GetInt("GamesPlayed"), c.counted[start]) << start + 1;
        }
    }
}

// A count at its largest stays there, so a consent never accepted still comes.
TEST_F(PopupsTest, ACountAtItsLargestValueHoldsThereAndTheConsentStillComes) {
    // Adding one here would overflow an int. The held value is still past the limit of 2, so the
    // panel shows and the count returns to 0.
    store->SetInt("GamesPlayed", std::numeric_limits<int>::max());
    EXPECT_TRUE(StartConsent(2));
    EXPECT_EQ(store->GetInt("GamesPlayed"), 0);
}

TEST_F(PopupsTest, AnAcceptedConsentIsNeverShownOrCountedAgain) {
    // Leaves the count at 1, the value that must stay unchanged below.
    StartConsent(2);
    privacypolicy consent(*store, host);
    consent.Privacypolicypanel = &panel;
    panel.SetActive(true);

    consent.accept();

    EXPECT_FALSE(panel.IsActive());
    EXPECT_EQ(store->GetInt("PPPanel"), 1);
    for (int start = 0; start < 3; ++start) {
        // A limit of 0 would show an unaccepted consent at every start, so a hidden panel here is
        // due to the stored acceptance.
        EXPECT_FALSE(StartConsent(0));
        EXPECT_EQ(store->GetInt("GamesPlayed"), 1);
    }
}

TEST_F(PopupsTest, ThePolicyButtonOpensTheConfiguredPage) {
    privacypolicy consent(*store, host);
    EXPECT_FALSE(consent.ppUrl.empty());
    consent.ppUrl = "https://songs.test/privacy";

    consent.PPbtn();

    EXPECT_EQ(host.OpenedAddresses(), std::vector<std::string>{"https://songs.test/privacy"});
}

// Notes what the store held and whether the popup was on screen when the page was asked for.
class WatchingOpener : public AddressOpener {
public:
    WatchingOpener(platform::KeyValueStore& store, platform::ui::Element& popup, bool fails)
        : store_(store), popup_(popup), fails_(fails) {}
    void Open(const std::string& address) override {
        // Recorded before the throw, so a failing page leaves an entry too. An entry is the
        // address, the stored choice and the popup's state, separated by blanks.
        seen.push_back(address + " " + std::to_string(store_.GetInt("CekDialogRate")) +
                       (popup_.IsActive() ? " shown" : " removed"));
        if (fails_)
            throw std::runtime_error("no store app");
    }
    std::vector<std::string> seen;

private:
    platform::KeyValueStore& store_;
    platform::ui::Element& popup_;
    bool fails_;
};

TEST_F(PopupsTest, RateNotesTheChoiceOpensTheStorePageAndClosesEvenWhenThePageFails) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        store->SetInt("CekDialogRate", 0);
        platform::ui::HeadlessElement popup;
        WatchingOpener opener(*store, popup, fails);
        RateUsPopUpScript rate(*store, opener, log, "test.app");
        rate.popup = &popup;
        std::vector<std::string> closed;
        // The callback looks at the popup itself, which proves that it runs after the removal and
        // not before.
        rate.SetUp([&] { closed.push_back(popup.IsActive() ? "shown" : "removed"); });

        rate.OnRate();

        // The -5 is already stored while the popup is still shown, so a failing page cannot lose
        // the choice.
        EXPECT_EQ(opener.seen, std::vector<std::string>{"market://details?id=test.app -5 shown"});
        EXPECT_EQ(closed, std::vector<std::string>{"removed"});
        EXPECT_EQ(store->GetInt("CekDialogRate"), -5);
        EXPECT_EQ(log.Contains(LogLevel::Error, "no store app"), fails);
    }
}

TEST_F(PopupsTest, CloseRemovesThePopupWithoutRating) {
    platform::ui::HeadlessElement popup;
    RateUsPopUpScript rate(*store, host, log, "test.app");
    rate.popup = &popup;
    // Without SetUp there is no callback to run, and closing must still work.
    rate.DestroyBase();
    EXPECT_FALSE(popup.IsActive());

    int closed = 0;
    rate.SetUp([&] { ++closed; });
    rate.DestroyBase();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(host.OpenedAddresses().empty());
    // Getting the fallback 7 back shows that closing stored no choice.
    EXPECT_EQ(store->GetIntOr("CekDialogRate", 7), 7);
}

TEST_F(PopupsTest, TheReminderCountStartsAgainASecondAfterItsTurn) {
    // The first start counts to 1. The second finds the limit of 1 reached, adds nothing, and has
    // 0 stored a second later. The third counts to 1 again.
    const std::vector<int> countedAtOnce = {1, 1, 1};
    const std::vector<int> countedLater = {1, 0, 1};
    for (std::size_t start = 0; start < countedAtOnce.size(); ++start) {
        SCOPED_TRACE(start + 1);
        Restart();
        RateAndMiniCP reminder(loop, *store);
        reminder.ratePanelShowCount = 1;
        reminder.Start();
        EXPECT_EQ(store->GetInt("AfterGamePlay2"), countedAtOnce[start]);
        TickFor(1.0);
        EXPECT_EQ(store->GetInt("AfterGamePlay2"), countedLater[start]);
    }
}

TEST_F(PopupsTest, RatedAppKeepsItsReminderCountAcrossARestart) {
    {
        RateAndMiniCP reminder(loop, *store);
        reminder.ratePanelShowCount = 3;
        reminder.Start();
        reminder.Start();
        reminder.ratedBtn();
        EXPECT_EQ(reminder.rateCount, 1);
    }
    EXPECT_EQ(store->GetInt("AfterGamePlay2"), 2);
    Restart();
    EXPECT_EQ(store->GetInt("ratePanel"), 1);

    RateAndMiniCP reminder(loop, *store);
    reminder.ratePanelShowCount = 3;
    // The stored rating is read back into rateCount, and the count stays at 2 where an unrated app
    // would have gone to 3.
    reminder.Start();
    TickFor(2.0);

    EXPECT_EQ(reminder.rateCount, 1);
    EXPECT_EQ(store->GetInt("AfterGamePlay2"), 2);
}

}  // namespace
