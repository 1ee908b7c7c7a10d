#pragma once

#include <QObject>

class QQuickWindow;

// Gives the window the size it had when the app last closed (QSettings), or a phone-like
// size that fits the screen on the first run, and stores the size when the app closes.
class WindowSize : public QObject {
    Q_OBJECT

public:
    explicit WindowSize(QQuickWindow& window);

    void Restore();

private:
    void Store();

    QQuickWindow& window_;
};
