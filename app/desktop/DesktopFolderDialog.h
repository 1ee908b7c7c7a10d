#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <filesystem>
#include <functional>
#include <string>

// The folder dialog of the window: the screen design's "SongFolderDialog", asked through its
// ask() and answering with its chosen() signal, or not at all when the singer closes it.
class DesktopFolderDialog : public QObject {
    Q_OBJECT

public:
    // The folder's name in its own bytes, which need not be UTF-8.
    using Answer = std::function<void(const std::string& folder)>;

    explicit DesktopFolderDialog(QQuickWindow& window) : window_(window) {}

    // Opens on `start`; false when the screen design has no such dialog.
    bool Ask(const std::string& title, const std::filesystem::path& start, Answer answer);

private slots:
    void Chosen(const QString& folder);

private:
    QQuickItem* Item();

    QQuickWindow& window_;
    QPointer<QQuickItem> item_;
    Answer answer_;
};
