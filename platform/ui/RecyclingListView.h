#pragma once

#include <functional>
#include <string>

#include "platform/ui/Element.h"

namespace platform::ui {

class Animator;
class Button;
class Label;

// One row object of a recycling list, reused for whatever entry scrolls into view. Its child
// elements are looked up by name on every fill.
class ListRow {
public:
    virtual ~ListRow() = default;
    virtual Label* FindLabel(const std::string& name) = 0;
    virtual Button* FindButton(const std::string& name) = 0;
    virtual Animator* FindAnimator(const std::string& name) = 0;
    // A child that is only shown or hidden, such as a panel holding other controls.
    virtual Element* FindElement(const std::string& name) = 0;
};

// A vertical list that keeps row objects only for the visible rows and refills them as they
// scroll into view.
class RecyclingListView : public virtual Element {
public:
    using Fill = std::function<void(ListRow& row, int index)>;
    using Height = std::function<float(int index)>;

    virtual void SetCallbacks(Fill fill, Height height) = 0;
    // Shows `count` rows from the top.
    virtual void Reset(int count) = 0;
    // Shows `count` rows, at least as many as before, keeping those on screen where they are.
    virtual void Grow(int count) = 0;
    // Returns every row object to the pool.
    virtual void RecycleAll() = 0;
    // Fills the visible rows again.
    virtual void RefreshVisible() = 0;
    virtual int Count() const = 0;
};

}  // namespace platform::ui
