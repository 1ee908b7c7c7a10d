#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <optional>

#include "app/scene/ShortcutKeys.h"

// The window's shortcut keys: Space, Left, Right, Ctrl+F and R reach the scene's keys before
// the focused item, except while a text field takes the typing or the host shows something
// over the app. Escape stays with the screen design, which closes what the host shows first.
class DesktopKeys : public QObject {
public:
    DesktopKeys(QQuickWindow& window, QQuickItem* hostLayer, ShortcutKeys& keys);
    DesktopKeys(const DesktopKeys&) = delete;
    DesktopKeys& operator=(const DesktopKeys&) = delete;
    ~DesktopKeys() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static std::optional<ShortcutKeys::Key> KeyOf(const QKeyEvent& event);
    bool TypingInAField() const;
    void FocusSearchBox();

    QQuickWindow& window_;
    QPointer<QQuickItem> hostLayer_;
    ShortcutKeys& keys_;
};
