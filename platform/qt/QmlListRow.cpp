/*
 * Makes child adapters on first request and keeps them by name, so handlers set on them outlast
 * the delegate. Bind looks each name up again in the new delegate and moves its adapter there.
 */
#include "platform/qt/QmlListRow.h"

#include "platform/qt/QmlAnimator.h"
#include "platform/qt/QmlButton.h"
#include "platform/qt/QmlItems.h"
#include "platform/qt/QmlLabel.h"

namespace platform {

QmlListRow::QmlListRow(std::string list, QmlBindingCheck& check)
    : list_(std::move(list)), check_(check) {}

ui::Label* QmlListRow::FindLabel(const std::string& name) {
    return Find<QmlLabel>(name);
}

ui::Button* QmlListRow::FindButton(const std::string& name) {
    return Find<QmlButton>(name);
}

ui::Animator* QmlListRow::FindAnimator(const std::string& name) {
    return Find<QmlAnimator>(name);
}

ui::Element* QmlListRow::FindElement(const std::string& name) {
    return Find<QmlElement>(name);
}

void QmlListRow::Bind(QQuickItem* delegate) {
    delegate_ = delegate;
    for (auto& [name, adapter] : children_)
        BindChild(*adapter, name);
}

template <typename Adapter>
Adapter* QmlListRow::Find(const std::string& name) {
    // The first request fixes the adapter's type: after FindElement("x"), FindLabel("x") gives
    // null, while after FindLabel("x") both return the same adapter.
    if (auto it = children_.find(name); it != children_.end()) {
        return dynamic_cast<Adapter*>(it->second.get());
    }
    auto adapter = std::make_unique<Adapter>(list_ + "/row/" + name, check_);
    Adapter* found = adapter.get();
    BindChild(*adapter, name);
    children_[name] = std::move(adapter);
    return found;
}

void QmlListRow::BindChild(QmlElement& adapter, const std::string& name) {
    QQuickItem* item = QmlItems::Find(delegate_, QString::fromStdString(name));
    // A missing child is reported only when there is a delegate; a row without one just unbinds
    // its adapters.
    if (delegate_ && item == nullptr)
        check_.MissingItem(adapter.Name());
    adapter.Bind(item);
}

}  // namespace platform
