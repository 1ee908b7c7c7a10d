/*
 * Owns its elements for its whole life and lends them out by reference, reusing the one released
 * last before making another.
 */
#include "themes/backgrounds/ElementPool.h"

namespace themes::backgrounds {

void ElementPool::Prepare(int count) {
    for (int i = 0; i < count; ++i)
        free_.push_back(&Make());
}

ElementPool::Taken ElementPool::Take() {
    const bool created = free_.empty();
    BackgroundElement& element = created ? Make() : *free_.back();
    if (!created)
        free_.pop_back();
    element.SetOut(true);
    return {element, created};
}

// Without this check a second release would list the element twice, and two takers could then
// receive the same one.
void ElementPool::Release(BackgroundElement& element) {
    if (element.InPool())
        return;
    element.SetOut(false);
    free_.push_back(&element);
}

BackgroundElement& ElementPool::Make() {
    elements_.push_back(make_());
    BackgroundElement& element = *elements_.back();
    element.SetPool(this);
    // Lets Release add any element without allocating.
    free_.reserve(elements_.size());
    return element;
}

}  // namespace themes::backgrounds
