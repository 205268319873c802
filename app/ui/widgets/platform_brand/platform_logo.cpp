/*
 * Draws each platform's logo with QPainter calls, sized as fractions of one side length s, so it
 * scales to whatever size is asked. paintPlatformLogo picks the drawing by platform and brackets
 * it with save and restore, so the small helpers may leave their pen, brush or font set.
 * PlatformLogo is a fixed-size widget that passes its centre and size to the same function, which
 * other widgets can also call with their own painter.
 */
#include "ui/widgets/platform_brand/platform_logo.h"

#include "ui/widgets/control_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillmere {
namespace {

// Leaves the brush set and the pen off; the caller's restore puts them back.
void paintRounded(QPainter& painter, const QRectF& box, double radius, const QBrush& fill)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
}

// The camera glyph in white, over the logo's box.
void paintInstaGlyph(QPainter& painter, const QRectF& box)
{
    // Lengths here are fractions of the box's side: at s = 40 the stroke is 3 and the frame runs
    // from 9.6 to 30.4 both ways.
    const double s = box.width();
    const double stroke = 0.075 * s;
    painter.save();
    painter.translate(box.topLeft());
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, stroke));
    painter.drawRoundedRect(QRectF(0.24 * s, 0.24 * s, 0.52 * s, 0.52 * s), 0.16 * s, 0.16 * s);
    painter.drawEllipse(QPointF(0.5 * s, 0.5 * s), 0.14 * s, 0.14 * s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    // The dot sits one stroke in from the frame's top right corner: at s = 40 its centre is (27.4,
    // 12.6) and its radius 1.86.
    const double dot = 0.62 * stroke;
    painter.drawEllipse(QPointF(s - 0.24 * s - stroke, 0.24 * s + stroke), dot, dot);
    painter.restore();
}

// Fills a triangle pointing right, with its tip on the box's right edge. The upright side stands
// 12% in from the left, so the shape is narrower than its box: 29.92 wide in a box of 34.
void paintPlayTriangle(QPainter& painter, const QRectF& box)
{
    const double w = box.width();
    const double h = box.height();
    QPainterPath path;
    path.moveTo(box.left() + 0.12 * w, box.top());
    path.lineTo(box.left() + 0.12 * w, box.top() + h);
    path.lineTo(box.left() + w, box.top() + h / 2);
    path.closeSubpath();
    painter.fillPath(path, Qt::white);
}

void paintLetter(QPainter& painter, const QRectF& box, const QString& letter, double pixelSize)
{
    QFont font = painter.font();
    // QFont takes only pixel sizes above zero, so a tiny logo still asks for 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::ExtraBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, letter);
}

} // namespace

void paintPlatformLogo(QPainter& painter, const QWidget* widget, const QPointF& centre, double s,
    RecipePlatform platform)
{
    // Antialiasing, and whatever pen, brush and font a case sets, end at the restore below, so
    // each case must break out of the switch rather than return.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(centre.x() - s / 2, centre.y() - s / 2, s, s);
    switch (platform) {
    case RecipePlatform::instagram: {
        QLinearGradient gradient(square.bottomLeft(), square.topRight());
        const auto& colors = platformInfo(platform).colors;
        // Spreads the colours evenly from bottom left to top right: five give stops at 0, 0.25,
        // 0.5, 0.75 and 1. The list needs at least two colours, since the divisor is its size less
        // one.
        for (qsizetype i = 0; i < colors.size(); ++i)
            gradient.setColorAt(double(i) / double(colors.size() - 1), colors.at(i));
        paintRounded(painter, square, 0.28 * s, gradient);
        paintInstaGlyph(painter, square);
        break;
    }
    case RecipePlatform::tiktok: {
        paintRounded(painter, square, 0.28 * s, Qt::black);
        const double note = 0.52 * s;
        const QRectF noteBox(centre.x() - note / 2, centre.y() - note / 2, note, note);
        // The note is painted three times: cyan shifted left and down, red shifted right and up,
        // then white in the middle. White must come last, so that the colours show only as thin
        // edges; at s = 100 the shifts are 4.5 sideways and 2 up or down.
        paintIcon(painter, widget, noteBox.translated(-0.045 * s, 0.02 * s), QStringLiteral(":/icons/music_note.svg"),
            note, QColor(0x25F4EE));
        paintIcon(painter, widget, noteBox.translated(0.045 * s, -0.02 * s), QStringLiteral(":/icons/music_note.svg"),
            note, QColor(0xFE2C55));
        paintIcon(painter, widget, noteBox, QStringLiteral(":/icons/music_note.svg"), note, Qt::white);
        break;
    }
    case RecipePlatform::youtube: {
        // This body is wider than it is high: at s = 100 it is 100 by 72, centred on the same
        // point as the square logos.
        const QRectF body(square.left(), centre.y() - 0.36 * s, s, 0.72 * s);
        paintRounded(painter, body, 0.252 * s, QColor(0xFF0000));
        const double t = 0.34 * s;
        paintPlayTriangle(painter, QRectF(centre.x() - t / 2, centre.y() - t / 2, t, t));
        break;
    }
    case RecipePlatform::pinterest:
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE60023));
        painter.drawEllipse(square);
        paintLetter(painter, square, QStringLiteral("P"), 0.6 * s);
        break;
    case RecipePlatform::facebook:
        paintRounded(painter, square, 0.28 * s, QColor(0x1877F2));
        paintLetter(painter, square, QStringLiteral("f"), 0.62 * s);
        break;
    case RecipePlatform::website: {
        QLinearGradient gradient(square.topLeft(), square.bottomRight());
        // These two greens repeat the website entry of platformInfo, so a change of colour has to
        // be made in both places.
        gradient.setColorAt(0, QColor(0x57A773));
        gradient.setColorAt(1, QColor(0x3E7D57));
        paintRounded(painter, square, 0.28 * s, gradient);
        const double globe = 0.62 * s;
        paintIcon(painter, widget, QRectF(centre.x() - globe / 2, centre.y() - globe / 2, globe, globe),
            QStringLiteral(":/icons/public.svg"), globe, Qt::white);
        break;
    }
    }
    painter.restore();
}

PlatformLogo::PlatformLogo(RecipePlatform platform, int size, QWidget* parent)
    : QWidget(parent), m_platform(platform), m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size, size);
}

void PlatformLogo::paintEvent(QPaintEvent*)
{
    // The centre is taken from a QRectF because QRect::center rounds to whole pixels: a size of 25
    // gives 12.5 here, not 12, and the logo fills the widget exactly.
    QPainter painter(this);
    paintPlatformLogo(painter, this, QRectF(rect()).center(), m_size, m_platform);
}

} // namespace quillmere

#include "moc_platform_logo.cpp"
