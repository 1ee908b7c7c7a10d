#pragma once

#include <QColor>

#include "platform/ui/Color.h"

namespace platform {

// Colours between the element interfaces and QML.
class QmlColors {
public:
    static QColor ToQt(const ui::Color& color);
    static ui::Color FromQt(const QColor& color);
};

}  // namespace platform
