/*
 * Paints the app's icons as vector shapes into images of whatever size is asked for. A request's
 * id is split into a name and a colour; the name picks a drawing function from the table in
 * Icons(), which then runs on a painter scaled so that the 24-unit grid fits the image. Drawing
 * functions know neither pixels nor colour: strokes use the painter's pen, and filled shapes read
 * their colour from that same pen. The scale and the pen must therefore be set before an icon's
 * function is called.
 */
#include "app/desktop/IconImages.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

// Icons are drawn on a grid of this many units a side.
constexpr double kGrid = 24.0;
// In grid units, so it grows with the icon: at 72 pixels a unit is 3 pixels and a stroke 6.6.
constexpr double kStroke = 2.2;
// Used when the request names no width; 72 / 24 gives a whole 3 pixels to the unit.
constexpr int kDefaultSide = 72;

using Draw = std::function<void(QPainter&)>;

void Line(QPainter& p, double x1, double y1, double x2, double y2) {
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Filled without a stroke, so `r` is the true radius; drawing it with the pen would add half the
// stroke, 1.1 units.
void Dot(QPainter& p, double x, double y, double r) {
    QPainterPath path;
    path.addEllipse(QPointF(x, y), r, r);
    p.fillPath(path, p.pen().color());
}

// Takes the corners without repeating the first one, as closeSubpath joins the last back to it.
void Fill(QPainter& p, const QPolygonF& shape) {
    QPainterPath path;
    path.addPolygon(shape);
    path.closeSubpath();
    p.fillPath(path, p.pen().color());
}

void FillRounded(QPainter& p, const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    p.fillPath(path, p.pen().color());
}

void Cross(QPainter& p) {
    Line(p, 6, 6, 18, 18);
    Line(p, 18, 6, 6, 18);
}

// Ten corners 36 degrees apart, alternating between radius 9.5 and 4. The first is at -90 degrees,
// which is straight up as y grows downwards: (12, 3). The lowest points come to about y 20.2, as a
// five-pointed star reaches less far below its centre than above it.
QPolygonF Star() {
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 9.5 : 4.0;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << QPointF(12 + r * std::cos(a), 12.5 + r * std::sin(a));
    }
    return star;
}

// Arc of the circle around (cx, cy) from `from` to `to` degrees, counterclockwise in Qt's sense.
void Arc(QPainter& p, double cx, double cy, double r, double from, double span) {
    // Qt counts angles in sixteenths of a degree from three o'clock. The second angle is the
    // length of the sweep, not where it ends: from 180 with a span of 180 the arc ends at 360.
    p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), static_cast<int>(from * 16),
              static_cast<int>(span * 16));
}

// Built on first use and only read afterwards. QML may ask for images from a loader thread, and a
// local static is initialised once even when threads arrive together.
const std::map<QString, Draw>& Icons() {
    static const std::map<QString, Draw> icons = {
        {"icon_play",
         [](QPainter& p) {
             Fill(p, {{8, 5}, {19, 12}, {8, 19}});
         }},
        {"icon_pause",
         [](QPainter& p) {
             FillRounded(p, {6.5, 5, 3.8, 14}, 0.6);
             FillRounded(p, {13.7, 5, 3.8, 14}, 0.6);
         }},
        {"icon_stop",
         [](QPainter& p) {
             FillRounded(p, {6, 6, 12, 12}, 2);
         }},
        {"icon_next",
         [](QPainter& p) {
             Fill(p, {{5, 5.5}, {15, 12}, {5, 18.5}});
             FillRounded(p, {16, 5.5, 3, 13}, 0.6);
         }},
        {"icon_prev",
         [](QPainter& p) {
             Fill(p, {{19, 5.5}, {9, 12}, {19, 18.5}});
             FillRounded(p, {5, 5.5, 3, 13}, 0.6);
         }},
        {"icon_search",
         [](QPainter& p) {
             p.drawEllipse(QPointF(10.5, 10.5), 6, 6);
             // The handle starts just outside the lens, whose edge on the diagonal is at 10.5 + 6
             // * 0.707, about 14.7.
             Line(p, 15, 15, 20, 20);
         }},
        {"icon_search_close", Cross},
        {"icon_close", Cross},
        {"icon_menu",
         [](QPainter& p) {
             for (double y : {7.0, 12.0, 17.0})
                 Line(p, 4.5, y, 19.5, y);
         }},
        {"icon_list",
         [](QPainter& p) {
             for (double y : {7.0, 12.0, 17.0}) {
                 Dot(p, 5.5, y, 1.2);
                 Line(p, 9.5, y, 19.5, y);
             }
         }},
        {"icon_down",
         [](QPainter& p) {
             p.drawPolyline(QPolygonF({{6, 9}, {12, 15}, {18, 9}}));
         }},
        {"icon_mic",
         [](QPainter& p) {
             FillRounded(p, {9, 3.5, 6, 11}, 3);
             // Runs from the left through the bottom to the right, a cup whose lowest point (12,
             // 17.5) is where the stem below begins.
             Arc(p, 12, 11.5, 6, 180, 180);
             Line(p, 12, 17.5, 12, 21);
             Line(p, 8.5, 21, 15.5, 21);
         }},
        {"icon_volume",
         [](QPainter& p) {
             Fill(p, {{4, 9.5}, {7.5, 9.5}, {12, 5.5}, {12, 18.5}, {7.5, 14.5}, {4, 14.5}});
             Arc(p, 12, 12, 4.5, -45, 90);
             Arc(p, 12, 12, 8, -45, 90);
         }},
        {"icon_palette",
         [](QPainter& p) {
             p.drawEllipse(QPointF(12, 12), 8.5, 8.5);
             for (QPointF at :
                  {QPointF(8, 10), QPointF(12, 7.5), QPointF(16, 10), QPointF(9.5, 15)}) {
                 Dot(p, at.x(), at.y(), 1.4);
             }
         }},
        {"icon_keyboard",
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(2.5, 6, 19, 12), 2, 2);
             for (double x : {6.5, 10.0, 13.5, 17.0})
                 Dot(p, x, 10, 1.1);
             Line(p, 8, 14.2, 16, 14.2);
         }},
        {"icon_folder",
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(3, 8, 18, 11), 2, 2);
             Line(p, 3.5, 8, 5, 5.5);
             Line(p, 5, 5.5, 10, 5.5);
             Line(p, 10, 5.5, 11.5, 8);
         }},
        {"icon_folder_add",
         [](QPainter& p) {
             p.drawRoundedRect(QRectF(3, 8, 18, 11), 2, 2);
             Line(p, 3.5, 8, 5, 5.5);
             Line(p, 5, 5.5, 10, 5.5);
             Line(p, 10, 5.5, 11.5, 8);
             // The plus is 5.4 units each way around (12, 13.5), the middle of the folder's body.
             Line(p, 12, 10.8, 12, 16.2);
             Line(p, 9.3, 13.5, 14.7, 13.5);
         }},
        {"icon_power",
         [](QPainter& p) {
             // 126 + 288 = 414, that is 54 degrees, which leaves a gap of 72 degrees centred on
             // the top for the upright line.
             Arc(p, 12, 13, 7, 126, 288);
             Line(p, 12, 3.5, 12, 11);
         }},
        {"icon_check",
         [](QPainter& p) {
             p.drawPolyline(QPolygonF({{5, 12.5}, {10, 17.5}, {19, 7}}));
         }},
        {"icon_star", [](QPainter& p) { Fill(p, Star()); }},
        {"icon_star_outline", [](QPainter& p) { p.drawPolygon(Star()); }},
        {"icon_music",
         [](QPainter& p) {
             p.drawPolyline(QPolygonF({{9, 17}, {9, 5.5}, {19, 3.5}, {19, 15}}));
             QPainterPath notes;
             // Each note head reaches half a unit past its stem (6.5 + 3 = 9.5 against 9), so the
             // two join without a gap.
             notes.addEllipse(QPointF(6.5, 17.5), 3, 2.4);
             notes.addEllipse(QPointF(16.5, 15.5), 3, 2.4);
             p.fillPath(notes, p.pen().color());
         }},
    };
    return icons;
}

}  // namespace

// An unknown name or a bad colour gives a transparent image of the size asked for, not a null one.
QImage IconImages::requestImage(const QString& id, QSize* size, const QSize& requestedSize) {
    // "NAME/RRGGBB", or "NAME/AARRGGBB" as QML writes a colour that is not opaque.
    const QString name = id.section('/', 0, 0);
    // An id without a colour part leaves a lone "#", which is no valid colour.
    const QColor colour = QColor::fromString(QLatin1Char('#') + id.section('/', 1, 1));

    const int width = requestedSize.width() > 0 ? requestedSize.width() : kDefaultSide;
    // A width alone gives a square: 48 makes 48 by 48.
    const int height = requestedSize.height() > 0 ? requestedSize.height() : width;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised until filled.
    image.fill(Qt::transparent);
    if (size != nullptr)
        *size = image.size();

    const auto icon = Icons().find(name);
    if (icon == Icons().end() || !colour.isValid())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale and the icon is centred along the longer: for 96 by 48 a
    // unit is 2 pixels and the icon starts 24 pixels in.
    const double unit = std::min(width, height) / kGrid;
    painter.translate((width - kGrid * unit) / 2, (height - kGrid * unit) / 2);
    painter.scale(unit, unit);
    painter.setPen(QPen(colour, kStroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    icon->second(painter);
    return image;
}
