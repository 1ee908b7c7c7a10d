#pragma once

#include <QObject>
#include <QString>

class QQuickWindow;

// Gives the window the size it had when the app last closed, or a phone-like size that fits
// the screen on the first run, and stores the size when the app closes, in a settings file of
// the app's data folder.
class WindowSize : public QObject {
    Q_OBJECT

public:
    WindowSize(QQuickWindow& window, QString file);

    void Restore();

private:
    void Store();

    QQuickWindow& window_;
    QString file_;
};
