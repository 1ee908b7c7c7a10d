#pragma once

#include <QHash>
#include <QQuickItem>
#include <QSet>
#include <QString>

namespace platform {

// Looks QML items up in the visual tree.
class QmlItems {
public:
    // The first item below `root` (depth first, `root` itself included) with that objectName.
    static QQuickItem* Find(QQuickItem* root, const QString& objectName);
    // The same for many names in one walk of the tree: the first item of each name that is
    // there, by name.
    static QHash<QString, QQuickItem*> FindAll(QQuickItem* root, const QSet<QString>& objectNames);
    // Whether a person can see the item: it and every parent are visible, not transparent and
    // not scaled to nothing.
    static bool IsShown(const QQuickItem* item);
};

}  // namespace platform
