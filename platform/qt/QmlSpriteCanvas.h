#pragma once

#include "platform/qt/QmlElement.h"
#include "platform/ui/SpriteCanvas.h"

namespace platform {

// A sprite canvas adapter onto a SpriteCanvasItem of the screen design.
class QmlSpriteCanvas : public QmlElement, public ui::SpriteCanvas {
public:
    // The area a canvas without its item stands for: the design's screen.
    static constexpr float kDesignWidth = 1080.0f;
    static constexpr float kDesignHeight = 1920.0f;

    using QmlElement::QmlElement;

    void Show(const ui::SpriteFrame& frame) override;
    float Width() const override;
    float Height() const override;
};

}  // namespace platform
