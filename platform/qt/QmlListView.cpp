#include "platform/qt/QmlListView.h"

#include <QMetaObject>
#include <algorithm>

namespace platform {

namespace {
// The height of a row before the height callback is set.
constexpr qreal kDefaultRowHeight = 225.0;
}  // namespace

QmlListView::QmlListView(std::string name, QmlBindingCheck& check)
    : QmlElement(std::move(name), check) {}

QmlListView::~QmlListView() {
    // Delegates still alive must not call into a list that is gone.
    Write("rows", QVariant::fromValue(static_cast<QObject*>(nullptr)));
}

void QmlListView::OnBound() {
    NeedProperties({"rows", "rowCount", "contentY"});
    NeedFunctions({"positionViewAtBeginning"});
    Write("rows", QVariant::fromValue(static_cast<QObject*>(this)));
    // Rows laid out before the view's item was made.
    if (count_ > 0)
        Write("rowCount", count_);
}

// Only stores the callbacks; rows already shown are filled anew by RefreshVisible or Reset.
void QmlListView::SetCallbacks(Fill fill, Height height) {
    fill_ = std::move(fill);
    height_ = std::move(height);
}

void QmlListView::Reset(int count) {
    // Set before the property, because delegates may call fillRow while "rowCount" is being
    // written, and fillRow refuses any index not below count_.
    count_ = count;
    // Through 0, so that a reset to the same count still lays the rows out afresh.
    Write("rowCount", 0);
    Write("rowCount", count);
    if (Item())
        QMetaObject::invokeMethod(Item(), "positionViewAtBeginning");
}

void QmlListView::Grow(int count) {
    count_ = count;
    // A new count of an integer model lays the view out again from its top.
    const QVariant top = Read("contentY");
    Write("rowCount", count);
    Write("contentY", top);
}

// Empties the view but leaves count_ alone, so Count still gives the last Reset's number.
void QmlListView::RecycleAll() {
    Write("rowCount", 0);
    for (const auto& row : rows_)
        row->live = false;
}

void QmlListView::RefreshVisible() {
    if (!fill_)
        return;
    for (const auto& row : rows_) {
        if (row->live && row->Delegate() != nullptr)
            fill_(*row, row->index);
    }
}

std::vector<QmlListRow*> QmlListView::VisibleRows() const {
    std::vector<QmlListRow*> visible;
    if (Item() == nullptr)
        return visible;
    const qreal top = Read("contentY").toReal();
    const qreal bottom = top + Item()->height();
    for (const auto& row : rows_) {
        const QQuickItem* delegate = row->Delegate();
        if (!row->live || delegate == nullptr || !delegate->isVisible())
            continue;
        // Rows that only touch an edge are left out: with contentY 100 and height 400, a row from
        // 0 to 100 and one starting at 500 are both skipped.
        if (delegate->y() + delegate->height() > top && delegate->y() < bottom) {
            visible.push_back(row.get());
        }
    }
    // rows_ is in order of creation, which recycling soon separates from the order on screen.
    std::sort(visible.begin(), visible.end(), [](const QmlListRow* a, const QmlListRow* b) {
        return a->Delegate()->y() < b->Delegate()->y();
    });
    return visible;
}

void QmlListView::fillRow(QQuickItem* delegate, int index) {
    if (delegate == nullptr || index < 0 || index >= count_)
        return;
    QmlListRow& row = RowFor(delegate);
    row.index = index;
    row.live = true;
    if (fill_)
        fill_(row, index);
}

void QmlListView::poolRow(QQuickItem* delegate) {
    if (auto it = byDelegate_.find(delegate); it != byDelegate_.end())
        it->second->live = false;
}

qreal QmlListView::rowHeight(int index) const {
    return height_ ? static_cast<qreal>(height_(index)) : kDefaultRowHeight;
}

QmlListRow& QmlListView::RowFor(QQuickItem* delegate) {
    // A delegate coming back from the pool finds its own row here, with its adapters still bound.
    if (auto it = byDelegate_.find(delegate); it != byDelegate_.end())
        return *it->second;
    // A row object whose delegate Qt has dropped takes the new delegate.
    auto free = std::find_if(rows_.begin(), rows_.end(),
                             [](const auto& row) { return row->Delegate() == nullptr; });
    if (free == rows_.end()) {
        // Rows are held by pointer, so growing the vector leaves the addresses in byDelegate_
        // valid; the iterator is not, hence the new one.
        rows_.push_back(std::make_unique<QmlListRow>(Name(), Check()));
        free = rows_.end() - 1;
    }
    QmlListRow& row = **free;
    row.Bind(delegate);
    byDelegate_[delegate] = &row;
    connect(delegate, &QObject::destroyed, this, [this, delegate] { Dropped(delegate); });
    return row;
}

// The delegate is being destroyed, so its pointer serves only as a key. Erasing the entry keeps a
// later item at the same address from being taken for this one.
void QmlListView::Dropped(QQuickItem* delegate) {
    const auto it = byDelegate_.find(delegate);
    if (it == byDelegate_.end())
        return;
    it->second->Bind(nullptr);
    it->second->live = false;
    byDelegate_.erase(it);
}

}  // namespace platform
