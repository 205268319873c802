/*
 * Crops and shrinks a picture once layout knows its width, then paints the stored result with
 * rounded corners, so layout has to run before paint has anything to draw.
 */
#include "services/print/picture_block.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

// Pictures are kept at most at this many dots per point (300 dpi).
constexpr qreal kDotsPerPoint = 300.0 / 72.0;

} // namespace

PictureBlock::PictureBlock(QImage image, qreal height, qreal radius) : m_image(std::move(image)), m_radius(radius)
{
    m_height = height;
}

void PictureBlock::layout(const LayoutContext&, qreal width)
{
    m_width = width;
    // A null image has a size of zero, which the ratios below would divide by.
    if (m_image.isNull() || width <= 0 || m_height <= 0)
        return;
    const QSizeF target(width, m_height);
    const QSize source = m_image.size();
    // The larger ratio covers the target on both sides: 4000 x 3000 pixels on 468 x 200 points
    // gives max(0.117, 0.067) = 0.117, so about 4000 x 1709 pixels stay and the rest is cut
    // equally above and below.
    const qreal scale = qMax(target.width() / source.width(), target.height() / source.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRect crop(QPointF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2).toPoint(),
        shown.toSize());
    m_cropped = m_image.copy(crop);
    const QSize most = (target * kDotsPerPoint).toSize();
    // The crop has the target's proportions, so comparing widths is enough; a smaller picture is
    // not enlarged.
    if (m_cropped.width() > most.width())
        m_cropped = m_cropped.scaled(most, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void PictureBlock::paint(const PaintSlice& slice) const
{
    if (!slice.holds(0) || m_cropped.isNull())
        return;
    const QRectF rect(0, 0, m_width, m_height);
    const QRectF onPage = rect.translated(slice.origin);
    QPainterPath clip;
    clip.addRoundedRect(onPage, m_radius, m_radius);
    QPainter& painter = *slice.painter;
    painter.save();
    painter.setClipPath(clip);
    painter.drawImage(onPage, m_cropped);
    painter.restore();
    slice.place(QStringLiteral("picture"), rect);
}

} // namespace quillmere
