/*
 * Checks how `QmlScreen` ties named elements to QML items: an element without an item can be used
 * at once and is picked up by a later `BindMissing`, while an item lacking a needed property or
 * function is reported in the log. `QtMessages` captures that log through Qt's message handler.
 */
#include "app/desktop/QmlScreen.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "tests/support/QmlWindow.h"

namespace {

using scene::ElementKind;

// The lines the desktop's log writes while a test runs.
class QtMessages {
public:
    QtMessages() {
        // The handler is a plain function pointer, so its lambda cannot capture `this` and writes
        // to a static list; lines of an earlier test are cleared here.
        lines_.clear();
        previous_ =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
                lines_.push_back(text.toStdString());
            });
    }
    ~QtMessages() { qInstallMessageHandler(previous_); }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    static inline std::vector<std::string> lines_;
    QtMessageHandler previous_;
};

class QmlScreenTest : public testing::Test {
protected:
    // Makes an item named `name` with a text and a colour, as a panel loaded later would.
    void AddLabelItem(const char* name) {
        QQmlComponent component(&window_.Engine());
        component.setData(QByteArray("import QtQuick\nText { objectName: \"") + name + "\" }",
                          QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        // `setParent` gives the item an owner in the object tree; `setParentItem` puts it in the
        // visual tree.
        item->setParent(window_.Root());
        item->setParentItem(window_.Root());
    }

    // Built before `messages_`, so messages from loading the fixture are not recorded.
    QmlWindow window_{KARAOKE_QML_FIXTURE};
    QtMessages messages_;
};

TEST_F(QmlScreenTest, MissingItemsStandInUntilTheyAreThereAndAreNamedAtStart) {
    QmlScreen screen(window_.Root(), {{"Fits", ElementKind::Button},
                                      {"Later", ElementKind::Label},
                                      {"Gone", ElementKind::Button}});
    auto& later = screen.Registry().Get<platform::ui::Label>("Later");
    screen.Registry().Get<platform::ui::Button>("Gone").OnClick([] {});
    later.SetText("before");

    // "Gone" comes first although "Later" is declared before it.
    EXPECT_EQ(screen.BindMissing(), "Gone, Later");
    AddLabelItem("Later");
    EXPECT_EQ(screen.BindMissing(), "Gone");

    // The reference taken before the item existed now reaches the item.
    later.SetText("after");
    EXPECT_EQ(window_.Item("Later")->property("text").toString(), "after");
    EXPECT_TRUE(messages_.Lines().empty());
}

TEST_F(QmlScreenTest, WhatABoundItemLacksGoesToTheLog) {
    QmlScreen screen(window_.Root(),
                     {{"NoColor", ElementKind::Label}, {"NoFunctions", ElementKind::Panel}});
    screen.Registry().Get<platform::ui::Label>("NoColor").SetText("sung");

    EXPECT_EQ(messages_.Lines(),
              (std::vector<std::string>{
                  "screen element NoColor: its item has no property \"color\"",
                  "screen element NoFunctions: its item has no functions \"trigger\", \"setBool\"",
              }));
}

}  // namespace
