#include "platform/qt/QmlListRow.h"

#include "platform/qt/QmlAnimator.h"
#include "platform/qt/QmlButton.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QmlLabel.h"

namespace platform {

ui::Label* QmlListRow::FindLabel(const std::string& name) {
    return Find<QmlLabel>(name);
}

ui::Button* QmlListRow::FindButton(const std::string& name) {
    return Find<QmlButton>(name);
}

ui::Animator* QmlListRow::FindAnimator(const std::string& name) {
    return Find<QmlAnimator>(name);
}

void QmlListRow::Bind(QQuickItem* delegate) {
    delegate_ = delegate;
    for (auto& [name, adapter] : children_)
        adapter->Bind(ChildItem(name));
}

template <typename Adapter>
Adapter* QmlListRow::Find(const std::string& name) {
    if (auto it = children_.find(name); it != children_.end()) {
        return dynamic_cast<Adapter*>(it->second.get());
    }
    QQuickItem* item = ChildItem(name);
    if (item == nullptr)
        return nullptr;
    auto adapter = std::make_unique<Adapter>(item);
    Adapter* found = adapter.get();
    children_[name] = std::move(adapter);
    return found;
}

QQuickItem* QmlListRow::ChildItem(const std::string& name) const {
    return delegate_ ? QmlItems::Find(delegate_, QString::fromStdString(name)) : nullptr;
}

}  // namespace platform
