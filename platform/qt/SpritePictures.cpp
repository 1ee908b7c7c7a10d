/*
 * Draws the background pictures as white shapes on a transparent square, leaving the colour to
 * whoever tints them. Draw sets up a cleared image and a painter with antialiasing and no outline,
 * then picks the shape. The helpers measure in fractions of the side `s`, so a shape is the same
 * at any size. They may leave pen, brush or transform changed, because the painter serves a single
 * picture.
 */
#include "platform/qt/SpritePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

using ui::SpritePicture;

const QColor kWhite(255, 255, 255);

void SoftDisc(QPainter& p, double s) {
    QRadialGradient glow(s / 2, s / 2, s / 2);
    glow.setColorAt(0.0, kWhite);
    // Falls slowly to alpha 200 at 70% of the radius, then quickly to nothing at the rim, so the
    // disc has no hard edge.
    glow.setColorAt(0.7, QColor(255, 255, 255, 200));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(glow);
    p.drawEllipse(QRectF(0, 0, s, s));
}

void Bubble(QPainter& p, double s) {
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(QPen(kWhite, s * 0.06));
    // The stroke straddles the outline, reaching 0.03 beyond it; the inset of 0.05 keeps it inside
    // the image.
    p.drawEllipse(QRectF(s * 0.05, s * 0.05, s * 0.9, s * 0.9));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawEllipse(QRectF(s * 0.25, s * 0.22, s * 0.18, s * 0.12));
}

// A flat base with two puffs that both end within it. `round` lifts the base and makes the right
// puff taller.
void Cloud(QPainter& p, double s, bool round) {
    QPainterPath path;
    const double base = round ? 0.55 : 0.62;
    path.addRoundedRect(QRectF(s * 0.08, s * base, s * 0.84, s * 0.26), s * 0.13, s * 0.13);
    path.addEllipse(QRectF(s * 0.14, s * (base - 0.2), s * 0.36, s * 0.36));
    path.addEllipse(
        QRectF(s * 0.36, s * (base - (round ? 0.4 : 0.3)), s * 0.44, s * (round ? 0.56 : 0.44)));
    p.setBrush(kWhite);
    // Merges the parts into one outline; under the path's default odd-even fill their overlaps
    // would be holes.
    p.drawPath(path.simplified());
}

void Leaf(QPainter& p, double s, bool round) {
    // How far the control points lie from the middle line. The curve reaches three quarters of
    // that, so the blade is 0.45 or, when round, 0.63 of the side wide.
    const double w = round ? 0.42 : 0.3;
    QPainterPath blade;
    blade.moveTo(s * 0.5, s * 0.04);
    blade.cubicTo(s * (0.5 + w), s * 0.25, s * (0.5 + w), s * 0.7, s * 0.5, s * 0.86);
    blade.cubicTo(s * (0.5 - w), s * 0.7, s * (0.5 - w), s * 0.25, s * 0.5, s * 0.04);
    p.setBrush(kWhite);
    p.drawPath(blade);
    p.setPen(QPen(QColor(255, 255, 255, 120), s * 0.03, Qt::SolidLine, Qt::RoundCap));
    // Translucent white changes nothing on the opaque blade, so the stroke shows only below the
    // blade's end at 0.86, as a stalk.
    p.drawLine(QPointF(s * 0.5, s * 0.14), QPointF(s * 0.5, s * 0.97));
}

void Flake(QPainter& p, double s) {
    p.setPen(QPen(kWhite, s * 0.06, Qt::SolidLine, Qt::RoundCap));
    // With the origin at the centre, the same upright arm is drawn six times, 60 degrees apart.
    p.translate(s / 2, s / 2);
    for (int arm = 0; arm < 6; ++arm) {
        p.drawLine(QPointF(0, 0), QPointF(0, -s * 0.45));
        p.drawLine(QPointF(0, -s * 0.28), QPointF(s * 0.1, -s * 0.38));
        p.drawLine(QPointF(0, -s * 0.28), QPointF(-s * 0.1, -s * 0.38));
        p.rotate(60);
    }
}

void Sparkle(QPainter& p, double s) {
    QPainterPath star;
    const double c = s / 2;
    // Eight points, 45 degrees apart and starting at the top, alternate between a far and a near
    // radius, which makes four spikes.
    for (int i = 0; i < 8; ++i) {
        const double angle = i * std::numbers::pi / 4;
        const double r = i % 2 == 0 ? s * 0.48 : s * 0.1;
        const QPointF point(c + r * std::sin(angle), c - r * std::cos(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setBrush(kWhite);
    p.drawPath(star);
}

void Drop(QPainter& p, double s) {
    QPainterPath drop;
    drop.moveTo(s * 0.5, s * 0.02);
    drop.cubicTo(s * 0.62, s * 0.35, s * 0.86, s * 0.55, s * 0.86, s * 0.7);
    // Starts at the ellipse's rightmost point (0.86, 0.7), just where the curve before it ended,
    // and sweeps through the bottom to (0.14, 0.7), where the next one begins.
    drop.arcTo(QRectF(s * 0.14, s * 0.42, s * 0.72, s * 0.56), 0, -180);
    drop.cubicTo(s * 0.14, s * 0.55, s * 0.38, s * 0.35, s * 0.5, s * 0.02);
    p.setBrush(kWhite);
    p.drawPath(drop);
}

}  // namespace

QImage SpritePictures::Draw(SpritePicture picture, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before shapes are blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double s = size;
    switch (picture) {
        case SpritePicture::Circle:
            SoftDisc(p, s);
            break;
        case SpritePicture::Dot:
            p.setBrush(kWhite);
            p.drawEllipse(QRectF(s * 0.1, s * 0.1, s * 0.8, s * 0.8));
            break;
        case SpritePicture::Bubble:
            Bubble(p, s);
            break;
        case SpritePicture::Cloud:
            Cloud(p, s, false);
            break;
        case SpritePicture::CloudSmall:
            Cloud(p, s, true);
            break;
        case SpritePicture::Leaf:
            Leaf(p, s, false);
            break;
        case SpritePicture::LeafRound:
            Leaf(p, s, true);
            break;
        case SpritePicture::SnowFlake:
            Flake(p, s);
            break;
        case SpritePicture::Star:
            Sparkle(p, s);
            break;
        case SpritePicture::Drop:
            Drop(p, s);
            break;
        case SpritePicture::Bar:
            // The corner radii are 0.12 of the length and half the height: a bar drawn 100 by 24
            // gets ends of 12 by 12, true half circles.
            p.setBrush(kWhite);
            // Stretched along the bar: its ends stay round.
            p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.12, s * 0.5);
            break;
        case SpritePicture::Panel:
            // Opaque right to the edges, which the canvas item's lines depend on as well, since
            // they sample this picture.
            image.fill(kWhite);
            break;
    }
    return image;
}

}  // namespace platform
