#pragma once

#include <QPointer>
#include <QQuickItem>
#include <map>
#include <memory>
#include <string>

#include "platform/qt/QmlElement.h"
#include "platform/ui/RecyclingListView.h"

namespace platform {

// One row object of a QML list view: the delegate item it shows now, with adapters onto the
// delegate's children found by objectName. When Qt drops a delegate the row object waits to
// be bound to another one, so its adapters and their handlers live as long as the list.
// A child the delegate lacks gets a stand-in adapter, reported as "LIST/row/CHILD".
class QmlListRow : public ui::ListRow {
public:
    // `list` names the list view in what `check` reports.
    QmlListRow(std::string list, QmlBindingCheck& check);
    QmlListRow(const QmlListRow&) = delete;
    QmlListRow& operator=(const QmlListRow&) = delete;

    ui::Label* FindLabel(const std::string& name) override;
    ui::Button* FindButton(const std::string& name) override;
    ui::Animator* FindAnimator(const std::string& name) override;
    ui::Element* FindElement(const std::string& name) override;

    // Shows `delegate` (or nothing), with every adapter moved onto its children.
    void Bind(QQuickItem* delegate);
    QQuickItem* Delegate() const { return delegate_; }

    // The list index filled in last, and whether the delegate is in view (not pooled).
    int index = -1;
    bool live = false;

private:
    template <typename Adapter>
    Adapter* Find(const std::string& name);
    void BindChild(QmlElement& adapter, const std::string& name);

    std::string list_;
    QmlBindingCheck& check_;
    QPointer<QQuickItem> delegate_;
    std::map<std::string, std::unique_ptr<QmlElement>> children_;
};

}  // namespace platform
