#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/headless/HeadlessAppSettings.h"
#include "browse/ExitGamePopUp.h"
#include "browse/NewScreenManager.h"
#include "browse/QuitGame.h"
#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/ui/HeadlessElement.h"

namespace {
using browse::ExitGamePopUp;
using browse::NewScreenManager;
using browse::QuitGame;

using platform::LogLevel;

// A screen that writes what the controller does with it to a shared journal.
class JournalScreen : public platform::ui::Screen {
public:
    JournalScreen(std::string id, std::vector<std::string>& journal)
        : id_(std::move(id)), journal_(journal) {}
    std::string Id() const override { return id_; }
    void Initialize() override { journal_.push_back("init " + id_); }
    void Show(bool back, bool immediate) override { Note("show", back, immediate); }
    void Hide(bool back, bool immediate) override { Note("hide", back, immediate); }

private:
    // For the screen "a", a hide on the way back gives "hide a back", and a hide with no
    // transition gives "hide a now".
    void Note(const std::string& what, bool back, bool immediate) {
        journal_.push_back(what + " " + id_ + (back ? " back" : "") + (immediate ? " now" : ""));
    }
    std::string id_;
    // Held by reference, so the vector has to outlive the screen. Sharing one among the screens is
    // what makes the order across them visible.
    std::vector<std::string>& journal_;
};

class NewScreenManagerTest : public ::testing::Test {
protected:
    NewScreenManagerTest() {
        for (const char* id : {"main", "a", "b"})
            screens.push_back(std::make_unique<JournalScreen>(id, journal));
        // The controller gets plain pointers; the fixture's `screens` keeps the ownership.
        std::vector<platform::ui::Screen*> managed;
        for (const auto& screen : screens)
            managed.push_back(screen.get());
        controller = std::make_unique<NewScreenManager>(managed, log, app);
        controller->OnSwitchingScreens = [this](const std::string& from, const std::string& to) {
            events.push_back(from + ">" + to);
        };
        controller->OnShowingScreen = [this](const std::string& id) { events.push_back(id); };
        // Building the controller already hides and shows screens and writes to the log. Clearing
        // both lets a test begin empty, with "main" in front; the callbacks were set only after
        // that start, so `events` is empty too.
        journal.clear();
        log.lines.clear();
    }

    std::vector<std::string> journal;
    std::vector<std::string> events;
    std::vector<std::unique_ptr<JournalScreen>> screens;
    platform::MemoryLog log;
    HeadlessAppSettings app;
    // Declared last, so that it is destroyed before the screens, the log and the settings it was
    // given.
    std::unique_ptr<NewScreenManager> controller;
};

TEST(NewScreenManagerStart, HidesEveryScreenAtOnceThenShowsHomeWithoutPushing) {
    std::vector<std::string> journal;
    JournalScreen home("start", journal), other("other", journal);
    platform::MemoryLog log;
    HeadlessAppSettings app;

    NewScreenManager controller({&other, &home}, log, app, "start");

    // Each screen is set up and hidden in the order of the list, home included, and only then is
    // home shown. Home stands second in the list, so its place there does not matter.
    EXPECT_EQ(journal, (std::vector<std::string>{"init other", "hide other now", "init start",
                                                 "hide start now", "show start now"}));
    EXPECT_EQ(controller.CurrentScreenId(), "start");
    EXPECT_TRUE(controller.BackStack().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[ScreenController] Showing screen start"));
}

TEST_F(NewScreenManagerTest, BackKeyWalksTheStackDownAndQuitsOnHome) {
    controller->Show("a");
    controller->Show("b");
    // The stack holds the screens left behind, oldest first, and never the one in front.
    EXPECT_EQ(controller->BackStack(), (std::vector<std::string>{"main", "a"}));

    controller->BackKeyDown();
    EXPECT_EQ(controller->CurrentScreenId(), "a");
    controller->BackKeyDown();
    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_TRUE(controller->BackStack().empty());
    EXPECT_FALSE(app.quitAsked);

    // With the stack empty and home in front, the key asks to quit and moves no screen, so the
    // journal below ends with the return to main.
    controller->BackKeyDown();

    EXPECT_TRUE(app.quitAsked);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"hide main", "show a", "hide a", "show b", "hide b back",
                                        "show a back", "hide a back", "show main back"}));
    // Each move reports the switch first and the screen shown second: "main>a", then "a".
    EXPECT_EQ(events,
              (std::vector<std::string>{"main>a", "a", "a>b", "b", "b>a", "a", "a>main", "main"}));
}

TEST_F(NewScreenManagerTest, ShowingTheCurrentScreenDoesNothing) {
    controller->Show("main");

    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(controller->BackStack().empty());
}

TEST_F(NewScreenManagerTest, HomeGoesBackAndEmptiesTheStack) {
    controller->Show("a");
    controller->Show("b");
    journal.clear();

    controller->Home();

    // Home goes straight from b to main; a, which was between them on the stack, is not shown on
    // the way.
    EXPECT_EQ(journal, (std::vector<std::string>{"hide b back", "show main back"}));
    EXPECT_TRUE(controller->BackStack().empty());
    controller->BackKeyDown();
    EXPECT_TRUE(app.quitAsked);
}

TEST_F(NewScreenManagerTest, UnknownIdIsLoggedTwiceAndChangesNothing) {
    controller->Show("a");
    journal.clear();
    events.clear();
    log.lines.clear();

    // Ids are compared with their case, so "A" is not the screen "a". The failed move must not
    // push the current screen either, or the back key would later lead to the screen already in
    // front.
    controller->Show("A");

    EXPECT_EQ(controller->CurrentScreenId(), "a");
    EXPECT_EQ(controller->BackStack(), std::vector<std::string>{"main"});
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].message, "[ScreenController] Showing screen A");
    EXPECT_EQ(log.lines[1].level, LogLevel::Error);
    EXPECT_EQ(log.lines[1].message, "[ScreenTransitionController] No Screen exists with the id A");
    EXPECT_EQ(log.lines[2].level, LogLevel::Error);
    EXPECT_EQ(log.lines[2].message,
              "[ScreenController] Could not find screen with the given screenId: A");
}

TEST(NewScreenManagerBack, AnUnknownIdOnTheStackIsDroppedAndTheScreenStays) {
    std::vector<std::string> journal;
    JournalScreen home("main", journal), a("a", journal);
    platform::MemoryLog log;
    HeadlessAppSettings app;
    // A screen that answers to another id once it has been left.
    class Renamed : public JournalScreen {
    public:
        using JournalScreen::JournalScreen;
        std::string Id() const override { return shown ? "gone" : "x"; }
        bool shown = false;
    } renamed("x", journal);
    NewScreenManager controller({&home, &a, &renamed}, log, app);
    controller.Show("x");
    controller.Show("a");
    // The stack kept the id "x" when the screen was left; from here the screen answers "gone", so
    // the lookup of "x" finds nothing.
    renamed.shown = true;
    ASSERT_EQ(controller.BackStack(), (std::vector<std::string>{"main", "x"}));
    log.lines.clear();

    controller.Back();

    EXPECT_EQ(controller.CurrentScreenId(), "a");
    // The entry is taken off although the move failed, so the next step back leads to main instead
    // of failing on "x" again.
    EXPECT_EQ(controller.BackStack(), std::vector<std::string>{"main"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "No Screen exists with the id x"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find screen with the given screenId: x"));
}

TEST_F(NewScreenManagerTest, BackWithAnEmptyStackWarns) {
    // Unlike BackKeyDown, Back itself does not quit on an empty stack: it only warns.
    controller->Back();

    EXPECT_EQ(controller->CurrentScreenId(), "main");
    EXPECT_FALSE(app.quitAsked);
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning,
                     "[ScreenController] There is no screen on the back stack to go back to."));
}

TEST(QuitGameTest, TwoReleasesQuitOnlyWithinTheWindow) {
    struct Case {
        double apart;
        bool quits;
    };
    for (const Case& c : {Case{0.25, true}, Case{0.35, false}}) {
        platform::FrameLoop loop;
        HeadlessAppSettings app;
        QuitGame quit(loop, app);

        quit.BackKeyReleased();
        const double until = loop.Now() + c.apart;
        // Runs 15 frames for 0.25 s and 21 for 0.35 s. The small margin absorbs the rounding of
        // the summed frame times, which could otherwise add one more frame.
        while (loop.Now() + 1e-9 < until)
            loop.Tick(1.0 / 60.0);
        quit.BackKeyReleased();

        EXPECT_EQ(app.quitAsked, c.quits) << c.apart;
        // A release after the window opens a new one.
        EXPECT_EQ(quit.exitCount, c.quits ? 2u : 1u) << c.apart;
    }
}

TEST(ExitGamePopUpTest, ButtonsQuitAndClose) {
    platform::ui::HeadlessElement popup;
    HeadlessAppSettings app;
    ExitGamePopUp buttons(popup, app);

    // Closing comes first, while the quit flag can still be seen unset.
    buttons.DestroyBase();
    EXPECT_FALSE(popup.IsActive());
    EXPECT_FALSE(app.quitAsked);
    buttons.ExitGame();
    EXPECT_TRUE(app.quitAsked);
}

}  // namespace
