#include "app/desktop/IconImages.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace {

// The most opaque pixel of the icon. Where a stroke crosses a filled part of the icon a
// translucent colour is laid twice, so its alpha may be above the colour's own.
QColor StrokeColour(const QImage& image) {
    QColor strongest(0, 0, 0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > strongest.alpha())
                strongest = pixel;
        }
    }
    return strongest;
}

// QML names a colour "RRGGBB", or "AARRGGBB" when it is not opaque.
TEST(IconImagesTest, DrawsInTheColourQmlNames) {
    struct Case {
        const char* colour;
        QColor expected;
    };
    const Case cases[] = {
        {"E5484D", QColor(0xE5, 0x48, 0x4D, 0xFF)},
        {"80FFFFFF", QColor(0xFF, 0xFF, 0xFF, 0x80)},
        {"33E5484D", QColor(0xE5, 0x48, 0x4D, 0x33)},
    };
    IconImages icons;
    for (const Case& c : cases) {
        QSize size;
        const QImage image =
            icons.requestImage(QStringLiteral("icon_mic/") + c.colour, &size, QSize(96, 96));
        const QColor stroke = StrokeColour(image);
        if (c.expected.alpha() == 255)
            EXPECT_EQ(stroke.alpha(), 255) << c.colour;
        else
            EXPECT_LT(stroke.alpha(), 255) << c.colour;
        EXPECT_NEAR(stroke.red(), c.expected.red(), 3) << c.colour;
        EXPECT_NEAR(stroke.green(), c.expected.green(), 3) << c.colour;
        EXPECT_NEAR(stroke.blue(), c.expected.blue(), 3) << c.colour;
    }
}

}  // namespace
