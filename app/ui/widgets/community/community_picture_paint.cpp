/*
 * Draws a community picture in whichever state it is in, plus the frosted chips laid over it.
 * Callers read the tones once and pass them in with the state and picture; paint() then picks the
 * picture, the ring or a placeholder. coverSource() does the cover-fit arithmetic for both paint()
 * and paintGlass(), which keeps the blur behind a chip aligned with the picture around it.
 */
#include "ui/widgets/community/community_picture_paint.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace quillmere {

// Prefers the colour scheme of the widget's theme, with primary standing in for an invalid
// primaryContainer. Without a theme it falls back to the app colours, where both surface tones are
// the same.
CommunityPicturePaint::Tones CommunityPicturePaint::Tones::of(const QWidget* widget)
{
    Tones tones;
    if (const std::optional<ThemeData> theme = themeOf(widget)) {
        const auto& scheme = theme->colorScheme;
        tones = {scheme.surfaceContainerHighest, scheme.surfaceContainerHigh, scheme.onSurface, scheme.primary,
            scheme.primaryContainer.isValid() ? scheme.primaryContainer : scheme.primary, scheme.outline};
        return tones;
    }
    const AppColors colors = appColors(widget);
    return {colors.surfaceHigh, colors.surfaceHigh, colors.ink, colors.accent, colors.accent, colors.border};
}

QRectF CommunityPicturePaint::coverSource(const QSizeF& image, const QRectF& box)
{
    if (image.isEmpty() || box.isEmpty())
        return {};
    // The larger ratio makes the image fill the box on both axes, and the excess is cut equally
    // from two sides. A 1200 × 1200 image in a 300 × 200 box gives a scale of 0.25 and a source of
    // 1200 × 800 starting at (0, 200).
    const double scale = std::max(box.width() / image.width(), box.height() / image.height());
    const QSizeF shown(box.width() / scale, box.height() / scale);
    return QRectF(QPointF((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2), shown);
}

const QImage& CommunityPicturePaint::placeholderImage()
{
    // Read on the first call and kept; a failed read is kept too, so later calls get the same null
    // image.
    static const QImage image(QStringLiteral(":/assets/images/recipe_placeholder_normal.png"));
    return image;
}

void CommunityPicturePaint::paintGradientFallback(QPainter& painter, const QWidget* styleSource, const QRectF& box,
    std::optional<double> givenHeight, const Tones& tones)
{
    QLinearGradient gradient(box.topLeft(), box.bottomRight());
    gradient.setColorAt(0, tones.primaryContainer);
    QColor end = tones.primary;
    end.setAlphaF(0.7f);
    gradient.setColorAt(1, end);
    painter.fillRect(box, gradient);
    // The small icon is used only for a given height under 80; with no height given the size is
    // 40.
    const double size = givenHeight && *givenHeight < 80 ? 24 : 40;
    paintIcon(painter, styleSource, box, QStringLiteral(":/icons/restaurant.svg"), size, QColor(255, 255, 255, 204));
}

void CommunityPicturePaint::paint(QPainter& painter, const QWidget* styleSource, const QRectF& box, State state,
    const DecodedPicture* picture, bool iconPlaceholder, std::optional<double> givenHeight, const Tones& tones, int spinAngle)
{
    // A shown state without a usable image falls through to the placeholders instead of leaving
    // the box unpainted.
    if (state == State::shown && picture && !picture->image.isNull()) {
        painter.fillRect(box, tones.highest);
        painter.drawImage(box, picture->image, coverSource(picture->image.size(), box));
        return;
    }
    if (state == State::loading) {
        painter.fillRect(box, tones.highest);
        QColor ring = tones.outline;
        ring.setAlphaF(0.3f);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(ring, 2, Qt::SolidLine, Qt::RoundCap));
        const QRectF circle(box.center() - QPointF(11, 11), QSizeF(22, 22));
        // drawArc takes sixteenths of a degree and counts counter-clockwise, so the negated angle
        // turns the three-quarter ring clockwise as spinAngle grows.
        painter.drawArc(circle, -spinAngle * 16, 270 * 16);
        painter.restore();
        return;
    }
    if (iconPlaceholder) {
        painter.fillRect(box, tones.high);
        QColor icon = tones.onSurface;
        icon.setAlphaF(0.35f);
        paintIcon(painter, styleSource, box, QStringLiteral(":/icons/restaurant_outlined.svg"), 34, icon);
        return;
    }
    const QImage& placeholder = placeholderImage();
    // Reached when the shipped picture could not be read; the gradient needs no image file of that
    // kind.
    if (placeholder.isNull())
        return paintGradientFallback(painter, styleSource, box, givenHeight, tones);
    painter.save();
    painter.setClipRect(box);
    painter.drawImage(box, placeholder, coverSource(placeholder.size(), box));
    painter.restore();
}

void CommunityPicturePaint::paintGlass(QPainter& painter, const QPainterPath& shape, const DecodedPicture* picture, const QRectF& pictureBox)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(shape);
    if (picture && !picture->blurred.isNull() && !picture->image.isNull()) {
        // Map the chip's box through the cover fit onto the small blurred copy.
        const QRectF source = coverSource(picture->image.size(), pictureBox);
        const QRectF chip = shape.boundingRect();
        const double sx = source.width() / pictureBox.width();
        const double sy = source.height() / pictureBox.height();
        // One factor taken from the widths serves both axes, which relies on the blurred copy
        // having the picture's proportions. For a 1200 × 800 picture in a 300 × 200 box with a
        // blurred copy 60 wide, sx and sy are 4 and shrink is 0.05, so a 50 × 20 chip at offset
        // (10, 10) reads the 10 × 4 area at (2, 2).
        const double shrink = double(picture->blurred.width()) / picture->image.width();
        const QRectF behind((source.left() + (chip.left() - pictureBox.left()) * sx) * shrink,
            (source.top() + (chip.top() - pictureBox.top()) * sy) * shrink, chip.width() * sx * shrink, chip.height() * sy * shrink);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(chip, picture->blurred, behind);
    }
    // Painted with or without a blurred copy, so a chip over a loading box or placeholder still
    // gets its dark ground.
    painter.fillPath(shape, QColor::fromRgba(0xA80B0B0C));
    painter.restore();
}

} // namespace quillmere
