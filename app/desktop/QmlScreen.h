#pragma once

#include <QQuickItem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/scene/ElementPaths.h"
#include "app/scene/ElementRegistry.h"
#include "app/scene/SceneElement.h"
#include "platform/qt/QmlBindingCheck.h"
#include "platform/qt/QmlElement.h"
#include "platform/qt/QmlListRow.h"
#include "platform/qt/QtLog.h"

// A scene's elements as adapters onto the QML items of the same objectName. The rows of a
// list view "L" are named by their position on screen, "L/row0" at the top, and their
// elements "L/row0/Title" and so on, as in the headless world. Items of panels the screen
// design makes later get their adapters at once; the adapters are bound when the items are
// there, and until then stand in for them. What a bound item lacks of what its adapter uses
// goes to the desktop's log, once.
class QmlScreen {
public:
    struct Found {
        QQuickItem* item = nullptr;
        scene::ElementKind kind = scene::ElementKind::Element;
    };

    QmlScreen(QQuickItem* root, const std::vector<scene::SceneElement>& layout);
    QmlScreen(const QmlScreen&) = delete;
    QmlScreen& operator=(const QmlScreen&) = delete;

    scene::ElementRegistry& Registry() { return registry_; }
    // Binds the adapters still without an item; the names of the elements not found, joined
    // by commas, or nothing when every element has its item.
    std::string BindMissing();
    // Every element name, the rows on screen included, in name order.
    std::vector<std::string> Names() const;
    // The named element; an empty Found when there is none.
    Found Find(const std::string& name) const;

private:
    struct Entry {
        std::unique_ptr<platform::QmlElement> adapter;
        scene::ElementKind kind;
    };

    std::unique_ptr<platform::QmlElement> MakeAdapter(const std::string& name,
                                                      scene::ElementKind kind);
    Found FindInRow(const std::string& name) const;
    std::vector<platform::QmlListRow*> RowsOf(const std::string& list) const;

    QQuickItem* root_;
    platform::QtLog log_;
    platform::QmlBindingCheck check_{log_};
    std::map<std::string, Entry> entries_;
    scene::ElementPaths paths_;
    scene::ElementRegistry registry_;
};
