/*
 * Puts a folder question to the dialog item in the window's QML and keeps the caller's callback
 * until the item's chosen signal brings the folder.
 */
#include "app/desktop/DesktopFolderDialog.h"

#include <QFile>
#include <QUrl>

#include "platform/qt/QmlItems.h"

bool DesktopFolderDialog::Ask(const std::string& title, const std::filesystem::path& start,
                              Answer answer) {
    QQuickItem* item = Item();
    if (item == nullptr)
        return false;
    // A new question replaces the callback of the one before it.
    answer_ = std::move(answer);
    QMetaObject::invokeMethod(
        item, "ask", Q_ARG(QVariant, QString::fromStdString(title)),
        Q_ARG(QVariant, QUrl::fromLocalFile(QFile::decodeName(start.c_str()))));
    return true;
}

QQuickItem* DesktopFolderDialog::Item() {
    // The QPointer turns null when the item is destroyed, so the next question looks it up and
    // connects it afresh.
    if (item_ == nullptr) {
        item_ = platform::QmlItems::Find(window_.contentItem(), "SongFolderDialog");
        if (item_ != nullptr)
            connect(item_, SIGNAL(chosen(QString)), this, SLOT(Chosen(QString)));
    }
    return item_;
}

void DesktopFolderDialog::Chosen(const QString& folder) {
    if (answer_)
        answer_(QFile::encodeName(QUrl(folder).toLocalFile()).toStdString());
}
