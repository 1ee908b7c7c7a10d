#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "themes/backgrounds/BackgroundElement.h"

namespace themes::backgrounds {

// The elements of one template: made when none is free, handed out, and taken back for reuse.
class ElementPool {
public:
    using Factory = std::function<std::unique_ptr<BackgroundElement>()>;

    struct Taken {
        BackgroundElement& element;
        // True when the pool had to make it.
        bool created;
    };

    explicit ElementPool(Factory make) : make_(std::move(make)) {}
    ElementPool(const ElementPool&) = delete;
    ElementPool& operator=(const ElementPool&) = delete;

    // Makes `count` elements ahead, pooled.
    void Prepare(int count);
    Taken Take();
    // An element already in the pool stays there once.
    void Release(BackgroundElement& element);

    // Every element made, in the order they were made.
    const std::vector<std::unique_ptr<BackgroundElement>>& Elements() const { return elements_; }

private:
    BackgroundElement& Make();

    Factory make_;
    std::vector<std::unique_ptr<BackgroundElement>> elements_;
    std::vector<BackgroundElement*> free_;
};

}  // namespace themes::backgrounds
