/*
 * Walks the visual tree: down through child items to find a name, up through parents to judge
 * whether an item is seen.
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

bool QmlItems::IsShown(const QQuickItem* item) {
    if (item == nullptr || !item->isVisible())
        return false;
    // isVisible already takes the parents into account, but opacity and scale are each item's own,
    // so every ancestor is tested.
    for (const QQuickItem* at = item; at != nullptr; at = at->parentItem()) {
        if (at->opacity() < kSeenOpacity || at->scale() <= 0.0)
            return false;
    }
    return true;
}

}  // namespace platform
