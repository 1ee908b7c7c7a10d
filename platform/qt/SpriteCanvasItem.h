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
//
// The screen shows the latest frame when the screen design calls present(), from the clock
// its other decorations step on, so that a moving background and a turning record share their
// frames; `moving` tells the design while new frames come: it ends at a present() that finds
// none, when the background stands still or has ended. An empty frame, the end of a
// background, is shown at once.
class SpriteCanvasItem : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(bool moving READ Moving NOTIFY movingChanged)

public:
    explicit SpriteCanvasItem(QQuickItem* parent = nullptr);

    // Keeps the frame for the next present().
    void SetFrame(const ui::SpriteFrame& frame);
    bool Moving() const { return moving_; }

    // Shows the latest frame, if it is not on screen yet.
    Q_INVOKABLE void present();

signals:
    void movingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;

private:
    ui::SpriteFrame frame_;
    bool moving_ = false;
    bool pending_ = false;
};

}  // namespace platform
