#pragma once

#include <QQuickItem>
#include <array>
#include <vector>

#include "platform/ui/SpriteFrame.h"

namespace platform {

// A QML item that draws a background's whole frame in the scene graph: the sprites of each
// picture as textured quads in one geometry node, the lines as thin quads in one more, so a
// hundred moving elements cost a handful of draw calls. Frame coordinates have their origin at
// the item's centre, y up; the item's size is the frame's area.
class SpriteCanvasItem : public QQuickItem {
    Q_OBJECT

public:
    explicit SpriteCanvasItem(QQuickItem* parent = nullptr);

    // Keeps the frame and schedules its drawing.
    void SetFrame(const ui::SpriteFrame& frame);

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    ui::SpriteFrame frame_;
};

}  // namespace platform
