#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/ui/HeadlessElement.h"
#include "platform/headless/ui/HeadlessListRow.h"
#include "platform/ui/RecyclingListView.h"

namespace platform::ui {

// A recycling list with a viewport of fixed height, scrolled to its first row: it keeps row
// objects for the rows that fit in the viewport, on-screen position i showing row i.
class HeadlessListView : public HeadlessElement, public RecyclingListView {
public:
    HeadlessListView(const HeadlessElement* parent, float viewportHeight,
                     std::vector<std::string> rowChildNames);

    void SetCallbacks(Fill fill, Height height) override;
    void Reset(int count) override;
    void Grow(int count) override;
    void RecycleAll() override;
    void RefreshVisible() override;
    int Count() const override { return count_; }

    // Row objects made so far, by on-screen position; those past the rows shown are hidden.
    int RowObjects() const { return static_cast<int>(rows_.size()); }
    HeadlessListRow& RowAt(int position) { return *rows_.at(position); }
    // Rows on screen now.
    int Shown() const { return shown_; }

private:
    int RowsThatFit() const;
    HeadlessListRow& RowObject(int position);

    float viewportHeight_;
    std::vector<std::string> rowChildNames_;
    Fill fill_;
    Height height_;
    int count_ = 0;
    int shown_ = 0;
    std::vector<std::unique_ptr<HeadlessListRow>> rows_;
};

}  // namespace platform::ui
