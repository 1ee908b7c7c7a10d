/*
 * Searches the visual tree by objectName and judges visibility from an item's own chain of
 * parents, keeping no state between calls.
 */
#include "platform/qt/QmlItems.h"

namespace platform {

namespace {
// Below this opacity an item is faded out.
constexpr qreal kSeenOpacity = 0.01;
}  // namespace

QQuickItem* QmlItems::Find(QQuickItem* root, const QString& objectName) {
    if (root == nullptr)
        return nullptr;
    if (root->objectName() == objectName)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = Find(child, objectName))
            return found;
    }
    return nullptr;
}

QHash<QString, QQuickItem*> QmlItems::FindAll(QQuickItem* root, const QSet<QString>& objectNames) {
    QHash<QString, QQuickItem*> found;
    // Depth first, children in order, as Find walks.
    QList<QQuickItem*> stack;
    if (root != nullptr)
        stack.push_back(root);
    // Stops as soon as each wanted name has its item; a name that is missing costs a walk of the
    // whole tree.
    while (!stack.isEmpty() && found.size() < objectNames.size()) {
        QQuickItem* item = stack.takeLast();
        const QString name = item->objectName();
        if (!name.isEmpty() && objectNames.contains(name) && !found.contains(name))
            found.insert(name, item);
        const QList<QQuickItem*> children = item->childItems();
        // The stack gives back the last item pushed, so children A, B go in as B, A, and A's whole
        // subtree is walked before B.
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back(*child);
    }
    return found;
}

bool QmlItems::IsShown(const QQuickItem* item) {
    // Qt's isVisible() already takes in the parents, but opacity() and scale() are the item's own
    // values, hence the walk up.
    if (item == nullptr || !item->isVisible())
        return false;
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (at->opacity() < kSeenOpacity || at->scale() <= 0.0)
            return false;
    }
    return true;
}

}  // namespace platform
