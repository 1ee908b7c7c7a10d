#pragma once

#include <QQuickImageProvider>

// The screen design's line icons, drawn on request: "image://icon/NAME/RRGGBB" (or AARRGGBB)
// is the icon NAME in that colour, at the size asked for. Images are plain pixmaps to the scene
// graph, as cheap to draw and to cache as any picture.
class IconImages : public QQuickImageProvider {
public:
    static constexpr const char* kProviderName = "icon";

    IconImages() : QQuickImageProvider(QQuickImageProvider::Image) {}

    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};
