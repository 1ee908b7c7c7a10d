/*
 * Passes frames to the bound canvas item and drops them when the item is missing or of another
 * type. A size of 0, as before layout, gives the design size instead.
 */
#include "platform/qt/QmlSpriteCanvas.h"

#include "platform/qt/SpriteCanvasItem.h"

namespace platform {

void QmlSpriteCanvas::Show(const ui::SpriteFrame& frame) {
    if (auto* canvas = qobject_cast<SpriteCanvasItem*>(Item()))
        canvas->SetFrame(frame);
}

float QmlSpriteCanvas::Width() const {
    return Item() != nullptr && Item()->width() > 0 ? static_cast<float>(Item()->width())
                                                    : kDesignWidth;
}

float QmlSpriteCanvas::Height() const {
    return Item() != nullptr && Item()->height() > 0 ? static_cast<float>(Item()->height())
                                                     : kDesignHeight;
}

}  // namespace platform
