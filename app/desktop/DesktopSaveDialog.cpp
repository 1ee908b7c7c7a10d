/*
 * Asks the QML save dialog for a file and passes the path and the chosen format's index to the
 * caller, or no path when the dialog is dismissed or missing. A file preset in next answers
 * without the dialog.
 */
#include "app/desktop/DesktopSaveDialog.h"

#include <QStringList>
#include <QUrl>

#include "platform/qt/QmlItems.h"

namespace {
QString Text(const std::string& text) {
    return QString::fromStdString(text);
}
}  // namespace

void DesktopSaveDialog::Ask(const std::string& title, const std::filesystem::path& suggested,
                            const std::vector<Choice>& choices, Answer answer) {
    if (next) {
        std::optional<std::filesystem::path> file = std::move(next);
        // Cleared before answering, so that a question asked from within the answer does not get
        // the same file again.
        next.reset();
        answer(std::move(file), 0);
        return;
    }
    QQuickItem* item = Item();
    if (item == nullptr) {
        answer(std::nullopt, 0);
        return;
    }
    answer_ = std::move(answer);
    QStringList filters;
    // A choice named "Audio" with the extension "wav" reads "Audio (*.wav)". The filters keep the
    // order of the choices.
    for (const Choice& choice : choices)
        filters << Text(choice.name + " (*." + choice.extension + ")");
    QMetaObject::invokeMethod(
        item, "ask", Q_ARG(QVariant, Text(title)),
        Q_ARG(QVariant, QUrl::fromLocalFile(Text(suggested.parent_path().string()))),
        Q_ARG(QVariant, QUrl::fromLocalFile(Text(suggested.string()))), Q_ARG(QVariant, filters));
}

QQuickItem* DesktopSaveDialog::Item() {
    if (item_ == nullptr) {
        item_ = platform::QmlItems::Find(window_.contentItem(), "ExportDialog");
        if (item_ != nullptr) {
            connect(item_, SIGNAL(chosen(QString, int)), this, SLOT(Chosen(QString, int)));
            connect(item_, SIGNAL(dismissed()), this, SLOT(Dismissed()));
        }
    }
    return item_;
}

void DesktopSaveDialog::Chosen(const QString& file, int choice) {
    // Moved to a local first: an answer may ask again, and storing the new one must not destroy
    // the function still running.
    if (Answer answer = std::move(answer_))
        answer(std::filesystem::path(QUrl(file).toLocalFile().toStdString()), choice);
}

void DesktopSaveDialog::Dismissed() {
    if (Answer answer = std::move(answer_))
        answer(std::nullopt, 0);
}
