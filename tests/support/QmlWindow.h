#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/qt/QmlItems.h"

// A QML file shown in an offscreen window, for the tests of the adapters onto its items.
class QmlWindow {
public:
    explicit QmlWindow(const std::string& file) {
        QQmlComponent component(&engine_, QUrl::fromLocalFile(QString::fromStdString(file)));
        root_.reset(qobject_cast<QQuickItem*>(component.create()));
        if (root_ == nullptr)
            throw std::runtime_error(component.errorString().toStdString());
        root_->setParentItem(window_.contentItem());
        window_.resize(static_cast<int>(root_->width()), static_cast<int>(root_->height()));
        window_.show();
    }

    QQuickItem* Root() const { return root_.get(); }
    QQuickItem* Item(const char* objectName) const {
        return platform::QmlItems::Find(root_.get(), QString::fromUtf8(objectName));
    }
    QQmlEngine& Engine() { return engine_; }
    // Lets list views lay out and make their delegates, as a frame would.
    void Layout(const char* listView) { QMetaObject::invokeMethod(Item(listView), "forceLayout"); }

private:
    QQmlEngine engine_;
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> root_;
};
