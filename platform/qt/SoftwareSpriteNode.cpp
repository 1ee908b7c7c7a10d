/*
 * Paints a sprite frame with the QPainter that Qt Quick's software renderer provides. The
 * constructor draws the untinted pictures once, SetFrame copies a frame in and marks the node
 * dirty, and render paints that copy in passes that fix which elements lie on top. Paint tints in
 * the one scratch image, which the next sprite overwrites, so a sprite must be on the screen
 * before the next one is started.
 */
#include "platform/qt/SoftwareSpriteNode.h"

#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <algorithm>

#include "platform/qt/SpritePictures.h"

namespace platform {

namespace {
// Pictures are small on screen; tinting at this size keeps a frame cheap.
constexpr int kPictureSize = 64;
}  // namespace

SoftwareSpriteNode::SoftwareSpriteNode(QQuickWindow& window, QSizeF size)
    : window_(window),
      size_(size),
      scratch_(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied) {
    for (int i = 0; i < ui::kSpritePictureCount; ++i)
        pictures_[i] = SpritePictures::Draw(static_cast<ui::SpritePicture>(i), kPictureSize);
}

void SoftwareSpriteNode::SetFrame(const ui::SpriteFrame& frame, QSizeF size) {
    frame_.sprites.assign(frame.sprites.begin(), frame.sprites.end());
    frame_.lines.assign(frame.lines.begin(), frame.lines.end());
    size_ = size;
    markDirty(DirtyMaterial);
}

void SoftwareSpriteNode::render(const RenderState* state) {
    auto* painter = static_cast<QPainter*>(
        window_.rendererInterface()->getResource(&window_, QSGRendererInterface::PainterResource));
    if (painter == nullptr)
        return;
    if (const QRegion* clip = state->clipRegion(); clip != nullptr && !clip->isEmpty())
        painter->setClipRegion(*clip, Qt::ReplaceClip);
    // Replaces whatever transform the painter carried, so (0, 0) is the item's top left corner
    // from here on.
    painter->setTransform(matrix()->toTransform());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    const double cx = size_.width() / 2;
    const double cy = size_.height() / 2;
    // The panel first, the lines over it, the rest over them.
    for (const auto& sprite : frame_.sprites) {
        if (sprite.picture == ui::SpritePicture::Panel)
            Paint(*painter, sprite);
    }
    for (const auto& line : frame_.lines) {
        const auto& c = line.color;
        painter->setOpacity(inheritedOpacity() * std::clamp(c.a, 0.0f, 1.0f));
        painter->setPen(QPen(QColor::fromRgbF(c.r, c.g, c.b), line.thickness));
        painter->drawLine(QPointF(cx + line.x1, cy - line.y1), QPointF(cx + line.x2, cy - line.y2));
    }
    for (const auto& sprite : frame_.sprites) {
        if (sprite.picture != ui::SpritePicture::Panel)
            Paint(*painter, sprite);
    }
    painter->setOpacity(1.0);
}

void SoftwareSpriteNode::Paint(QPainter& painter, const ui::SpriteFrame::Sprite& sprite) {
    const auto& c = sprite.color;
    // The fill is opaque; DestinationIn then scales it by the picture's alpha alone, so the
    // picture's own white never shows.
    scratch_.fill(QColor::fromRgbF(std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f),
                                   std::clamp(c.b, 0.0f, 1.0f)));
    {
        // Confined to a block so that this painter has finished with scratch_ before the image is
        // drawn below.
        QPainter tint(&scratch_);
        tint.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tint.drawImage(0, 0, pictures_[static_cast<int>(sprite.picture)]);
    }
    const QTransform place = painter.transform();
    // Frame y runs up, painter y down: in a 200 by 100 item a sprite at (30, 20) is centred on
    // (130, 30).
    painter.translate(size_.width() / 2 + sprite.x, size_.height() / 2 - sprite.y);
    painter.rotate(-sprite.rotation);
    painter.setOpacity(inheritedOpacity() * std::clamp(c.a, 0.0f, 1.0f));
    painter.drawImage(QRectF(-sprite.width / 2, -sprite.height / 2, sprite.width, sprite.height),
                      scratch_);
    // Undoes the move and turn, which would otherwise add up from sprite to sprite.
    painter.setTransform(place);
}

}  // namespace platform
