/*
 * Works out how many rows fit from the top of the viewport and has the fill callback write each of
 * them into a reused row object. Row objects are made when first needed and afterwards only
 * hidden, staying allocated as long as the list lives.
 */
#include "platform/headless/ui/HeadlessListView.h"

namespace platform::ui {

HeadlessListView::HeadlessListView(const HeadlessElement* parent, float viewportHeight,
                                   std::vector<std::string> rowChildNames)
    : HeadlessElement(parent),
      viewportHeight_(viewportHeight),
      rowChildNames_(std::move(rowChildNames)) {}

void HeadlessListView::SetCallbacks(Fill fill, Height height) {
    fill_ = std::move(fill);
    height_ = std::move(height);
}

void HeadlessListView::Reset(int count) {
    count_ = count;
    // Hides the old rows first, as RefreshVisible only activates rows and would leave those beyond
    // a shorter list active.
    RecycleAll();
    shown_ = RowsThatFit();
    RefreshVisible();
}

void HeadlessListView::Grow(int count) {
    count_ = count;
    shown_ = RowsThatFit();
    RefreshVisible();
}

void HeadlessListView::RecycleAll() {
    for (auto& row : rows_)
        row->Self().SetActive(false);
    shown_ = 0;
}

void HeadlessListView::RefreshVisible() {
    for (int position = 0; position < shown_; ++position) {
        HeadlessListRow& row = RowObject(position);
        row.Self().SetActive(true);
        if (fill_)
            fill_(row, position);
    }
}

int HeadlessListView::RowsThatFit() const {
    // A row that starts inside the viewport is on screen, even if cut off at the bottom.
    int rows = 0;
    float top = 0.0f;
    // With a viewport of 100 and rows of 40 the tops are 0, 40 and 80, so three rows count.
    // Without a height callback one row takes up the whole viewport.
    while (rows < count_ && top < viewportHeight_) {
        top += height_ ? height_(rows) : viewportHeight_;
        ++rows;
    }
    return rows;
}

HeadlessListRow& HeadlessListView::RowObject(int position) {
    while (static_cast<int>(rows_.size()) <= position) {
        rows_.push_back(std::make_unique<HeadlessListRow>(this, rowChildNames_));
    }
    return *rows_[position];
}

}  // namespace platform::ui
