#pragma once

#include <QImage>
#include <QSGRenderNode>
#include <array>

#include "platform/ui/SpriteFrame.h"

class QQuickWindow;

namespace platform {

// Draws a background's frame with the painter of Qt Quick's software renderer, which has no
// shaders: each picture is tinted on a small scratch image and painted in place.
class SoftwareSpriteNode : public QSGRenderNode {
public:
    SoftwareSpriteNode(QQuickWindow& window, QSizeF size);

    // Called while the item's scene is synchronised.
    void SetFrame(const ui::SpriteFrame& frame, QSizeF size);

    void render(const RenderState* state) override;
    StateFlags changedStates() const override { return {}; }
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return {QPointF(0, 0), size_}; }

private:
    void Paint(QPainter& painter, const ui::SpriteFrame::Sprite& sprite);

    QQuickWindow& window_;
    QSizeF size_;
    ui::SpriteFrame frame_;
    std::array<QImage, ui::kSpritePictureCount> pictures_;
    QImage scratch_;
};

}  // namespace platform
