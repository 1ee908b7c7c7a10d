#pragma once

#include "platform/headless/ui/HeadlessElement.h"
#include "platform/ui/SpriteCanvas.h"

namespace platform::ui {

// A sprite canvas as plain state: it keeps how many sprites and lines the last frame showed,
// for tests and benchmarks.
class HeadlessSpriteCanvas : public HeadlessElement, public SpriteCanvas {
public:
    // The headless screen's design size.
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;

    explicit HeadlessSpriteCanvas(const HeadlessElement* parent = nullptr,
                                  float width = kDesignWidth, float height = kDesignHeight)
        : HeadlessElement(parent), width_(width), height_(height) {}

    void Show(const SpriteFrame& frame) override {
        sprites_ = frame.sprites.size();
        lines_ = frame.lines.size();
    }
    float Width() const override { return width_; }
    float Height() const override { return height_; }

    std::size_t Sprites() const { return sprites_; }
    std::size_t Lines() const { return lines_; }

private:
    float width_;
    float height_;
    std::size_t sprites_ = 0;
    std::size_t lines_ = 0;
};

}  // namespace platform::ui
