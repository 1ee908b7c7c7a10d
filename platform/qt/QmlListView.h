#pragma once

#include <QObject>
#include <QQuickItem>
#include <map>
#include <memory>
#include <vector>

#include "platform/qt/QmlElement.h"
#include "platform/qt/QmlListRow.h"
#include "platform/ui/RecyclingListView.h"

namespace platform {

// The recycling list on a QML ListView with delegate reuse. The view's model is its integer
// property "rowCount", and this adapter is its property "rows": each delegate calls
// rows.fillRow(this, index) when it is made or reused, rows.poolRow(this) when it leaves the
// view, and takes its height from rows.rowHeight(index).
class QmlListView : public QObject, public ui::RecyclingListView, public QmlElement {
    Q_OBJECT

public:
    QmlListView(std::string name, QmlBindingCheck& check);
    ~QmlListView() override;

    void SetCallbacks(Fill fill, Height height) override;
    void Reset(int count) override;
    void Grow(int count) override;
    void RecycleAll() override;
    void RefreshVisible() override;
    int Count() const override { return count_; }

    // The rows a person sees now, top first.
    std::vector<QmlListRow*> VisibleRows() const;

    Q_INVOKABLE void fillRow(QQuickItem* delegate, int index);
    Q_INVOKABLE void poolRow(QQuickItem* delegate);
    Q_INVOKABLE qreal rowHeight(int index) const;

protected:
    void OnBound() override;

private:
    QmlListRow& RowFor(QQuickItem* delegate);
    void Dropped(QQuickItem* delegate);

    Fill fill_;
    Height height_;
    int count_ = 0;
    std::vector<std::unique_ptr<QmlListRow>> rows_;
    std::map<QQuickItem*, QmlListRow*> byDelegate_;
};

}  // namespace platform
