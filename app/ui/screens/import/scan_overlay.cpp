/*
 * Paints the scanner's frame from two pure geometry helpers: scanWindow places the clear area in
 * the body, and brackets outlines its corners. Each paint recomputes both from the current size,
 * so a resize leaves no stored geometry to refresh.
 */
#include "ui/screens/import/scan_overlay.h"

#include <QPainter>

namespace quillmere {

ScanOverlay::ScanOverlay(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

QRectF ScanOverlay::scanWindow(const QSizeF& body)
{
    const double w = body.width() * kWidthShare;
    // A 400 by 800 body gives w = 320 and a window at (40, 340) of 320 by 120. The height is
    // fixed, so a body lower than 120 gets a negative top.
    return QRectF((body.width() - w) / 2, (body.height() - kWindowHeight) / 2, w, kWindowHeight);
}

QPainterPath ScanOverlay::brackets(const QRectF& r)
{
    const double d = 2 * kRadius;
    QPainterPath path;
    // Top left: down the left edge, round the corner, along the top.
    path.moveTo(r.left(), r.top() + kRadius + kBracket);
    path.lineTo(r.left(), r.top() + kRadius);
    // Qt measures angles counter-clockwise from three o'clock, so starting at 180 with a sweep of
    // -90 runs clockwise from the left edge to the top. Each later corner starts 90 degrees
    // further clockwise.
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.lineTo(r.left() + kRadius + kBracket, r.top());
    // Top right.
    path.moveTo(r.right() - kRadius - kBracket, r.top());
    path.lineTo(r.right() - kRadius, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.top() + kRadius + kBracket);
    // Bottom right.
    path.moveTo(r.right(), r.bottom() - kRadius - kBracket);
    path.lineTo(r.right(), r.bottom() - kRadius);
    path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 0, -90);
    path.lineTo(r.right() - kRadius - kBracket, r.bottom());
    // Bottom left.
    path.moveTo(r.left() + kRadius + kBracket, r.bottom());
    path.lineTo(r.left() + kRadius, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 270, -90);
    path.lineTo(r.left(), r.bottom() - kRadius - kBracket);
    return path;
}

void ScanOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF window = scanWindow(size());
    QPainterPath dim;
    dim.addRect(rect());
    QPainterPath hole;
    hole.addRoundedRect(window, kRadius, kRadius);
    p.fillPath(dim.subtracted(hole), QColor(0, 0, 0, kDimAlpha));
    QPen pen(QColor::fromRgba(kAccent), kStroke);
    // Flat caps end each arm exactly at its 24 px; round or square ones would add half the stroke,
    // 2 px.
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(brackets(window));
}

} // namespace quillmere

#include "moc_scan_overlay.cpp"
