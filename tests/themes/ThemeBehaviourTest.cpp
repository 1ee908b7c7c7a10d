/*
 * Checks how theme behaviours carry the active theme's values onto interface elements. A behaviour
 * is built around an element and a slot id, then Start connects it to a ThemeManager and applies
 * the slot, and each later SetActiveTheme reaches it again. The fixture supplies a fresh two-theme
 * model, a headless element whose colour can be read back, and a memory log that collects the
 * errors. The later tests go one step further, into OptionButton, where the theme colour ends up
 * in the button tints and, once per frame, in the label.
 */
#include "themes/ThemeBehaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/FrameLoop.h"
#include "platform/headless/MemoryLog.h"
#include "platform/headless/ui/HeadlessElement.h"
#include "tests/themes/SaveFolder.h"
#include "themes/OptionButton.h"
#include "themes/ThemeColorBehaviour.h"
#include "themes/ThemeColorButton.h"
#include "themes/ThemeColorText.h"

namespace {
using themes::OptionButton;
using themes::SaveManager;
using themes::ThemeBehaviour;
using themes::ThemeColorBehaviour;
using themes::ThemeColorButton;
using themes::ThemeColorText;
using themes::ThemeManager;

using platform::LogLevel;
using platform::ui::Color;
using platform::ui::HeadlessElement;
using State = platform::ui::Button::State;

const Color kRed{1, 0, 0, 1};
const Color kBlue{0, 0, 1, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

// Items are matched to slots by position: the first holds the tint and the second the picture
// name, the same order as kSlots. The unused fields of each item stay blank.
ThemeManager::Theme Theme(const std::string& name, Color tint, const std::string& art) {
    ThemeManager::Theme theme;
    theme.name = name;
    theme.themeItems = {{tint, "", ""}, {Color{}, art, ""}};
    return theme;
}

// Two themes over a colour slot "tint" and an image slot "art".
std::vector<ThemeManager::Theme> TwoThemes() {
    return {Theme("Red", kRed, "red_art"), Theme("Blue", kBlue, "blue_art")};
}

// The order must follow the items built in Theme(). Swapping the two entries would make "tint"
// look up the item that holds only a picture.
const std::vector<ThemeManager::ItemId> kSlots = {{"tint", ThemeManager::Type::Color},
                                                  {"art", ThemeManager::Type::Image}};

// An element that is only shown or hidden: no colour, text or picture to change.
class BareElement : public platform::ui::Element {
public:
    // Fixed answers are enough here, because the element exists to lack a graphic, not to be shown
    // or scaled.
    void SetActive(bool) override {}
    bool IsActive() const override { return true; }
    void SetScale(float) override {}
    float Scale() const override { return 1; }
};

// The save manager uses the folder and the log, and the model uses the save manager. They are
// declared in that order, so they are destroyed in the reverse one and nothing outlives what it
// refers to.
class ThemeBehaviourTest : public ::testing::Test {
protected:
    // The save manager is created in the constructor body, when folder_ and log already exist.
    ThemeBehaviourTest() { saves_.emplace(folder_.Path(), log); }

    // Each call replaces the model, so a reference from an earlier call is dead afterwards.
    // Behaviours started on the old model have to be gone by then, which is why the loops below
    // create theirs inside the loop body. The model starts on Red, so SetActiveTheme(1) is a real
    // change to Blue.
    ThemeManager& Themes(bool enabled = true) {
        themes_ = std::make_unique<ThemeManager>(*saves_, TwoThemes(), kSlots);
        themes_->themesEnabled = enabled;
        themes_->SetActiveTheme(0);
        return *themes_;
    }

    SaveFolder folder_;
    platform::MemoryLog log;
    std::optional<SaveManager> saves_;
    std::unique_ptr<ThemeManager> themes_;
    platform::FrameLoop loop;
    HeadlessElement element;
};

// What each behaviour changes on its element, read back.
struct Kind {
    const char* name;
    const char* slot;
    // The behaviour gets the element and the log by reference, so both must outlive the object
    // returned.
    std::function<std::unique_ptr<ThemeBehaviour>(platform::ui::Element&, platform::Log&)> make;
    std::function<std::string(const HeadlessElement&)> look;
};

// ThemeColorButton is not in the table because it is built from an OptionButton pointer, not from
// an element. The look of the first kind includes the picture as well, which shows that tinting
// leaves the picture alone.
const std::vector<Kind> kKinds = {
    {"ThemeColorBehaviour", "tint",
     [](auto& e, auto& log) {
         return std::make_unique<ThemeColorBehaviour>(e, "Box", "tint", log);
     },
     [](const HeadlessElement& e) { return e.GetColor().ToHex() + " " + e.Picture(); }},
    {"ThemeColorText", "tint",
     [](auto& e, auto& log) { return std::make_unique<ThemeColorText>(e, "Box", "tint", log); },
     [](const HeadlessElement& e) { return e.GetColor().ToHex(); }},
};

TEST_F(ThemeBehaviourTest, EachBehaviourAppliesItsSlotAtStartAndAtEveryChange) {
    // Rows follow the order of kKinds. The first string is the look after Start on Red, the second
    // the look after the change to Blue.
    const std::vector<std::vector<std::string>> expected = {
        {"#FF0000FF keep", "#0000FFFF keep"},
        {"#FF0000FF", "#0000FFFF"},
    };
    for (std::size_t k = 0; k < kKinds.size(); ++k) {
        SCOPED_TRACE(kKinds[k].name);
        HeadlessElement box;
        box.SetPicture("keep");
        auto& themes = Themes();
        auto behaviour = kKinds[k].make(box, log);
        behaviour->Start(&themes);
        EXPECT_EQ(kKinds[k].look(box), expected[k][0]);
        themes.SetActiveTheme(1);
        EXPECT_EQ(kKinds[k].look(box), expected[k][1]);
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ThemeBehaviourTest, TheColourBehaviourKeepsTheColourItApplied) {
    auto& themes = Themes();
    ThemeColorBehaviour behaviour{element, "Box", "tint", log};
    behaviour.Start(&themes);
    themes.SetActiveTheme(1);
    EXPECT_EQ(behaviour.getColor(), kBlue);
}

// A disabled model and a null model must behave alike: Start returns quietly, the change to Blue
// does not reach the element, and the colour stays at its default. An empty log shows that neither
// case counts as an error.
TEST_F(ThemeBehaviourTest, WithThemesDisabledOrNoModelNothingRegistersOrChanges) {
    for (const bool withModel : {true, false}) {
        SCOPED_TRACE(withModel ? "disabled model" : "no model");
        HeadlessElement box;
        auto& themes = Themes(false);
        ThemeColorBehaviour behaviour{box, "Box", "tint", log};
        behaviour.Start(withModel ? &themes : nullptr);
        themes.SetActiveTheme(1);
        EXPECT_EQ(box.GetColor(), Color{});
    }
    EXPECT_TRUE(log.lines.empty());
}

// The slot "art" exists but holds an image, while the text behaviour needs a colour. The second
// log line shows that the behaviour stays registered after the failed start and checks the slot
// again at the change.
TEST_F(ThemeBehaviourTest, ASlotOfAnotherTypeIsReportedAndChangesNothing) {
    auto& themes = Themes();
    ThemeColorText behaviour{element, "Player/Title", "art", log};
    behaviour.Start(&themes);
    themes.SetActiveTheme(1);

    EXPECT_EQ(element.GetColor(), Color{});
    ASSERT_EQ(log.lines.size(), 2u);  // at start and at the change
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].message,
              "[ThemeBehaviour] The theme id \"art\" is of type \"Image\", expected \"Color\", on "
              "Player/Title");
}

TEST_F(ThemeBehaviourTest, AnUnknownSlotIsReportedWithTheElementAndChangesNothing) {
    auto& themes = Themes();
    ThemeColorText behaviour{element, "Player/Title", "tnit", log};
    // No theme change follows, so the single lookup at start gives exactly one line.
    behaviour.Start(&themes);

    EXPECT_EQ(element.GetColor(), Color{});
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_EQ(log.lines[0].message,
              "[ThemeBehaviour] Could not find the theme id \"tnit\" for Player/Title");
}

// The whole log is compared after both a start and a theme change. A behaviour that reported again
// at the change would add a line and break the equality, as would reports in another order.
TEST_F(ThemeBehaviourTest, AnElementWithoutTheComponentIsReportedOnceAndLeftAlone) {
    BareElement bare;
    std::vector<std::string> expected;
    std::vector<std::unique_ptr<ThemeBehaviour>> behaviours;
    for (const Kind& kind : kKinds) {
        behaviours.push_back(kind.make(bare, log));
        expected.push_back(std::string("[") + kind.name +
                           "] No Graphic component is attached to Box");
    }
    // For the button behaviour a null OptionButton stands for the lacking component, and it must
    // give the same message as the others.
    behaviours.push_back(std::make_unique<ThemeColorButton>(nullptr, "Box", "tint", log));
    expected.push_back("[ThemeColorButton] No Graphic component is attached to Box");

    auto& themes = Themes();
    for (auto& behaviour : behaviours)
        behaviour->Start(&themes);
    themes.SetActiveTheme(1);

    std::vector<std::string> logged;
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.level, LogLevel::Error);
        logged.push_back(line.message);
    }
    EXPECT_EQ(logged, expected);
}

// The element belongs to the fixture and is still alive, so its colour can be read after the
// behaviour is destroyed. Red is what Start applied; Blue would mean that the model still notified
// the behaviour.
TEST_F(ThemeBehaviourTest, ABehaviourLeavesTheModelWhenItGoes) {
    auto& themes = Themes();
    {
        ThemeColorText behaviour{element, "Box", "tint", log};
        behaviour.Start(&themes);
    }
    themes.SetActiveTheme(1);  // would reach a gone element
    EXPECT_EQ(element.GetColor(), kRed);
}

// The base fixture is built first, so loop and element exist when option takes them, and option is
// destroyed before them. All four tints start grey, so a tint that turns red or blue was set by
// the code under test.
class OptionButtonTest : public ThemeBehaviourTest {
protected:
    OptionButtonTest() {
        element.SetTints(
            {.normal = kGrey, .highlighted = kGrey, .pressed = kGrey, .disabled = kGrey});
        option.bkgNormalColor = kGrey;
    }

    HeadlessElement label;
    OptionButton option{loop, element, &label};
};

TEST_F(OptionButtonTest, ASelectedButtonRestsInTheNewColourAnUnselectedOneLightsUpInIt) {
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        // The button carries over from the selected pass to the unselected one. Its normal tint is
        // blue after the first pass, and IsSelected(false) has to bring it back to bkgNormalColor,
        // or the second pass would not find grey.
        option.IsSelected(selected);
        auto& themes = Themes();
        ThemeColorButton behaviour{&option, "Menu/Themes", "tint", log};
        behaviour.Start(&themes);
        themes.SetActiveTheme(1);

        const auto tints = element.GetTints();
        EXPECT_EQ(tints.normal, selected ? kBlue : kGrey);
        EXPECT_EQ(tints.highlighted, kBlue);
        EXPECT_EQ(tints.pressed, kGrey);
        EXPECT_EQ(tints.disabled, kGrey);
        EXPECT_EQ(option.bkgSelectedColor, kBlue);
    }
}

TEST_F(OptionButtonTest, SelectingRestsTheButtonInTheSelectedColour) {
    // The colour is set while the button is not selected, so the normal tint may turn red only
    // once the button is selected.
    option.setTheme(kRed);
    option.IsSelected(true);
    EXPECT_EQ(element.GetTints().normal, kRed);
    option.IsSelected(false);
    EXPECT_EQ(element.GetTints().normal, kGrey);
    EXPECT_FALSE(option.IsSelected());
}

// The cases fix which colour wins. A button that is not interactable shows the disabled colour
// even when selected, and highlighting beats selection. Selection counts in the Normal state,
// where it replaces the normal text colour.
TEST_F(OptionButtonTest, TheLabelTakesTheColourOfTheButtonsStateEveryFrame) {
    const Color normal{0.1f, 0, 0, 1}, highlighted{0.2f, 0, 0, 1}, disabled{0.4f, 0, 0, 1},
        selectedText{0.5f, 0, 0, 1};
    option.textNormalColor = normal;
    option.textHighlightedColor = highlighted;
    option.textDisabledColor = disabled;
    option.textSelectedColor = selectedText;
    option.setTheme(kBlue);  // the pressed label colour
    struct Case {
        State state;
        bool interactable;
        bool selected;
        Color shown;
    };
    // No state uses this colour, so finding it after a tick means that the label was not touched,
    // as expected for State::Selected.
    const Color before{0.9f, 0.9f, 0.9f, 1};
    const std::vector<Case> cases = {
        {State::Normal, true, false, normal},          {State::Normal, true, true, selectedText},
        {State::Highlighted, true, true, highlighted}, {State::Pressed, true, false, kBlue},
        {State::Disabled, true, false, disabled},      {State::Normal, false, true, disabled},
        {State::Selected, true, false, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        label.SetColor(before);
        element.SetState(c.state);
        element.SetInteractable(c.interactable);
        option.IsSelected(c.selected);
        // The label is updated by the frame loop, so the new state shows only after a tick.
        loop.Tick(1.0 / 60);
        EXPECT_EQ(label.GetColor(), c.shown);
    }
}

}  // namespace
