/*
 * Converts colours channel by channel, alpha included, between the interfaces' floats and QColor,
 * using Qt's floating-point channels rather than 8-bit ones.
 */
#include "platform/qt/QmlColors.h"

namespace platform {

QColor QmlColors::ToQt(const ui::Color& color) {
    return QColor::fromRgbF(color.r, color.g, color.b, color.a);
}

ui::Color QmlColors::FromQt(const QColor& color) {
    return {static_cast<float>(color.redF()), static_cast<float>(color.greenF()),
            static_cast<float>(color.blueF()), static_cast<float>(color.alphaF())};
}

}  // namespace platform
