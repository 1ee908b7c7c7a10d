#include <gtest/gtest.h>

#include <QMetaObject>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/MemoryLog.h"
#include "platform/qt/QmlAnimator.h"
#include "platform/qt/QmlBindingCheck.h"
#include "platform/qt/QmlButton.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QmlLabel.h"
#include "platform/qt/QmlListView.h"
#include "platform/ui/Label.h"
#include "tests/support/QmlWindow.h"

namespace platform {
namespace {

// One walk finds what a walk per name finds: the first item of each name depth first, so an
// item deep in an earlier branch comes before one high up in a later one.
TEST(QmlItemsTest, FindAllFindsWhatFindFindsForEachName) {
    QQuickItem root;
    const auto add = [](QQuickItem* parent, const char* name) {
        auto* item = new QQuickItem(parent);
        item->setObjectName(QString::fromUtf8(name));
        return item;
    };
    QQuickItem* branch = add(&root, "Branch");
    add(add(branch, ""), "Twin");
    add(&root, "Twin");
    add(add(&root, "Other"), "Branch");
    const QSet<QString> names = {"Branch", "Twin", "Other", "Absent"};
    const QHash<QString, QQuickItem*> found = QmlItems::FindAll(&root, names);
    EXPECT_EQ(found.size(), 3);
    for (const QString& name : names)
        EXPECT_EQ(found.value(name), QmlItems::Find(&root, name)) << name.toStdString();
}

class QmlAdapterTest : public testing::Test {
protected:
    // Sorted, so that the tests do not depend on the order in which mismatches are found. Each
    // line must also be a warning.
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const auto& line : log_.lines) {
            EXPECT_EQ(line.level, LogLevel::Warning) << line.message;
            lines.push_back(line.message);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The check writes to the log it is given, so the log is declared before it.
    QmlWindow window_{KARAOKE_QML_FIXTURE};
    MemoryLog log_;
    QmlBindingCheck check_{log_};
};

struct BindingCase {
    const char* item;
    std::function<std::unique_ptr<QmlElement>(QmlBindingCheck&)> make;
    // What the behaviour does with the element once bound.
    std::function<void(QmlElement&)> use;
    // Given in sorted order, since they are compared with what Lines() returns.
    std::vector<std::string> lines;
};

std::unique_ptr<QmlElement> Button(QmlBindingCheck& check, const char* name) {
    return std::make_unique<QmlButton>(name, check);
}

TEST_F(QmlAdapterTest, EachMismatchIsOneLineNamingTheElementAndIsReportedOnce) {
    // The cast to a reference throws if a case pairs this with an element that is not a button.
    const auto tint = [](QmlElement& button) { dynamic_cast<QmlButton&>(button).SetTints({}); };
    const std::vector<BindingCase> cases = {
        {"Fits", [](auto& check) { return Button(check, "Fits"); }, tint, {}},
        {"NoSignal",
         [](auto& check) { return Button(check, "NoSignal"); },
         tint,
         {"screen element NoSignal: its item has no properties \"normalColor\", "
          "\"highlightedColor\", \"pressedColor\", \"disabledColor\"",
          "screen element NoSignal: its item has no property \"fillAmount\"",
          "screen element NoSignal: its item has no signal \"clicked()\""}},
        {"NoColor",
         [](auto& check) { return std::make_unique<QmlLabel>("NoColor", check); },
         [](QmlElement& label) { dynamic_cast<QmlLabel&>(label).SetText("sung"); },
         {"screen element NoColor: its item has no property \"color\""}},
        {"NoFunctions",
         [](auto& check) { return std::make_unique<QmlAnimator>("NoFunctions", check); },
         [](QmlElement& panel) { dynamic_cast<QmlAnimator&>(panel).SetTrigger("In"); },
         {"screen element NoFunctions: its item has no functions \"trigger\", \"setBool\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The log is shared by all cases, so lines from the case before must go first.
        log_.lines.clear();
        auto adapter = c.make(check_);
        // A row's adapters are bound again and again; the finding is logged the first time.
        for (int bind = 0; bind < 3; ++bind) {
            adapter->Bind(window_.Item(c.item));
            c.use(*adapter);
        }
        EXPECT_EQ(Lines(), c.lines);
    }
}

TEST_F(QmlAdapterTest, AnElementWithoutItemStandsInWithoutComplaint) {
    QmlButton button("Gone", check_);
    QmlAnimator panel("Gone/Panel", check_);
    // Binding to null is allowed and logs nothing; only an item that does not fit is reported.
    button.Bind(nullptr);
    panel.Bind(nullptr);

    int clicks = 0;
    // Set while there is no item. The button has to keep the handler and connect it at the later
    // Bind.
    button.OnClick([&clicks] { ++clicks; });
    button.SetInteractable(true);
    button.SetTints({});
    panel.SetTrigger("In");
    panel.SetBool("Play", true);

    EXPECT_FALSE(button.IsActive());
    // The value set just before is not kept: without an item, GetBool answers false.
    EXPECT_FALSE(panel.GetBool("Play"));
    EXPECT_TRUE(log_.lines.empty());
    // Bound later to a fitting item, the handlers set meanwhile answer its clicks.
    button.Bind(window_.Item("Fits"));
    // Emits the QML signal by name, as the item's type is not known to C++.
    QMetaObject::invokeMethod(button.Item(), "clicked");
    EXPECT_EQ(clicks, 1);
}

// A panel made after the behaviour started opens as the behaviour left it; once bound, an
// adapter keeps nothing of its own, as a row moved to another delegate must not.
TEST_F(QmlAdapterTest, AnElementNotBoundYetHandsWhetherItIsShownToItsFirstItem) {
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown);
        QmlElement element("Later", check_);
        QQuickItem* item = window_.Item("Fits");
        // The item starts out the opposite way, so only Bind can bring it to the expected state.
        item->setVisible(!shown);
        // Set twice, to show that the last value before the first Bind is the one handed over.
        element.SetActive(!shown);
        element.SetActive(shown);
        EXPECT_EQ(element.IsActive(), shown);
        element.Bind(item);
        EXPECT_EQ(item->isVisible(), shown);

        element.Bind(nullptr);
        // Once the element has had an item, a SetActive without one is dropped: the next Bind
        // leaves the item as it was.
        element.SetActive(!shown);
        element.Bind(item);
        EXPECT_EQ(item->isVisible(), shown);
    }
}

// So does a label its text; a row's label moved to another delegate gets its text from the
// row's next fill.
TEST_F(QmlAdapterTest, ALabelNotBoundYetShowsItsTextOnItsFirstItem) {
    QmlLabel label("Later", check_);
    QQuickItem* item = window_.Item("Words");
    label.SetText("No melody found");
    label.Bind(item);
    EXPECT_EQ(item->property("text").toString(), "No melody found");

    label.Bind(nullptr);
    label.SetText("Melody");
    item->setProperty("text", "as designed");
    label.Bind(item);
    EXPECT_EQ(item->property("text").toString(), "as designed");
}

TEST_F(QmlAdapterTest, RowsWithARenamedChildAreFilledAndTheNameIsReportedOnce) {
    QmlListView list("Rows", check_);
    list.Bind(window_.Item("Rows"));
    std::vector<int> filled;
    std::vector<ui::Label*> titles;
    std::vector<ui::Element*> confirms;
    // The fixture's rows have no "Title" and a "Play" without a clicked signal. The Find calls
    // must still return usable elements, or filling a row would crash on a null pointer.
    list.SetCallbacks(
        [&](ui::ListRow& row, int index) {
            filled.push_back(index);
            row.FindLabel("Title")->SetText("song " + std::to_string(index));
            titles.push_back(row.FindLabel("Title"));
            row.FindButton("Play")->OnClick([] {});
            confirms.push_back(row.FindElement("Confirm"));
            confirms.back()->SetActive(false);
        },
        [](int) { return 50.0f; });

    list.Reset(4);
    // The rows are checked only after this layout pass, which gives the list the chance to create
    // them.
    window_.Layout("Rows");

    EXPECT_EQ(filled, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(list.VisibleRows().size(), 4u);
    // The stand-in keeps what the behaviour wrote, though nothing shows it.
    EXPECT_EQ(titles.back()->Text(), "song 3");
    // A plain element needs nothing of its item but to be shown or hidden.
    for (ui::Element* confirm : confirms) {
        // "Confirm" must be bound to a real item, otherwise the check that it is hidden would say
        // nothing about the screen.
        ASSERT_NE(dynamic_cast<QmlElement*>(confirm)->Item(), nullptr);
        EXPECT_FALSE(dynamic_cast<QmlElement*>(confirm)->Item()->isVisible());
    }
    // Four rows have the same two faults, yet each is logged once, because the reported name holds
    // "row" and no index. "Confirm" gives no line at all.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "screen element Rows/row/Play: its item has no signal \"clicked()\"",
                           "screen element Rows/row/Title: no item has this objectName",
                       }));
}

}  // namespace
}  // namespace platform
