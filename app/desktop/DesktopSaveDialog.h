#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <filesystem>
#include <optional>

#include "platform/SaveDialog.h"

// The save dialog of the window: the screen design's "ExportDialog", a file dialog over the
// app, asked through its ask() and answering with its chosen() or dismissed() signal.
class DesktopSaveDialog : public QObject, public platform::SaveDialog {
    Q_OBJECT

public:
    explicit DesktopSaveDialog(QQuickWindow& window) : window_(window) {}

    void Ask(const std::string& title, const std::filesystem::path& suggested,
             const std::vector<Choice>& choices, Answer answer) override;

    // Answers the next question at once with this file, with no dialog: for a scenario.
    std::optional<std::filesystem::path> next;

private slots:
    void Chosen(const QString& file, int choice);
    void Dismissed();

private:
    QQuickItem* Item();

    QQuickWindow& window_;
    QPointer<QQuickItem> item_;
    Answer answer_;
};
