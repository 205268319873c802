/*
 * Paints a padded frame around a column of blocks, one page share at a time. layout gives the
 * column the width left inside the padding and records whether the whole box fits on a page;
 * breaks then offers either no cut at all or the column's cuts moved down by the padding. paint
 * clips the frame to the share, works out which edges are open, and passes the column the same
 * share shifted into its own points. layout has to run first, since the other two read what it
 * stored.
 */
#include "services/print/box_block.h"

#include <QPainter>
#include <QPainterPath>

namespace quillmere {

namespace {

constexpr qreal kEpsilon = 1e-4;

// A rounded rectangle whose corners at an open edge are square.
QPainterPath fillPath(const QRectF& rect, qreal radius, bool openTop, bool openBottom)
{
    // A radius of 0 at an open edge lets the straight lines meet in a square corner, and the arcs
    // there are skipped.
    const qreal top = openTop ? 0 : radius;
    const qreal bottom = openBottom ? 0 : radius;
    QPainterPath path;
    path.moveTo(rect.left() + top, rect.top());
    path.lineTo(rect.right() - top, rect.top());
    // arcTo takes the square around the corner's circle, a start angle and a sweep, with angles
    // counted counter-clockwise from three o'clock. 90 with -90 therefore runs clockwise from the
    // top of the circle to its right side.
    if (top > 0)
        path.arcTo(QRectF(rect.right() - 2 * top, rect.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - bottom);
    if (bottom > 0)
        path.arcTo(QRectF(rect.right() - 2 * bottom, rect.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(rect.left() + bottom, rect.bottom());
    if (bottom > 0)
        path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.lineTo(rect.left(), rect.top() + top);
    if (top > 0)
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}

// The border of a frame: an open edge has neither its line nor its rounded corners.
QPainterPath borderPath(const QRectF& rect, qreal radius, bool openTop, bool openBottom)
{
    if (!openTop && !openBottom)
        return fillPath(rect, radius, false, false);
    QPainterPath path;
    // A middle share shows just the two side lines, drawn as separate strokes so that nothing
    // joins them across a cut.
    if (openTop && openBottom) {
        path.moveTo(rect.topLeft());
        path.lineTo(rect.bottomLeft());
        path.moveTo(rect.topRight());
        path.lineTo(rect.bottomRight());
        return path;
    }
    // One stroke goes up the left side, over the top and down the right side. It is left unclosed,
    // because closing it would draw a line along the cut.
    if (openBottom) {
        path.moveTo(rect.bottomLeft());
        path.lineTo(rect.left(), rect.top() + radius);
        path.arcTo(QRectF(rect.left(), rect.top(), 2 * radius, 2 * radius), 180, -90);
        path.lineTo(rect.right() - radius, rect.top());
        path.arcTo(QRectF(rect.right() - 2 * radius, rect.top(), 2 * radius, 2 * radius), 90, -90);
        path.lineTo(rect.bottomRight());
        return path;
    }
    path.moveTo(rect.topLeft());
    path.lineTo(rect.left(), rect.bottom() - radius);
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * radius, 2 * radius, 2 * radius), 180, 90);
    path.lineTo(rect.right() - radius, rect.bottom());
    path.arcTo(QRectF(rect.right() - 2 * radius, rect.bottom() - 2 * radius, 2 * radius, 2 * radius), 270, 90);
    path.lineTo(rect.topRight());
    return path;
}

} // namespace

BoxBlock::BoxBlock(BoxStyle style, QString role) : m_style(std::move(style)), m_role(std::move(role)) {}

BoxBlock& BoxBlock::keptTogether()
{
    m_keepTogether = true;
    return *this;
}

void BoxBlock::layout(const LayoutContext& context, qreal width)
{
    m_width = width;
    // Padding wider than the box would leave a negative width, so the content gets at least 1
    // point.
    m_content.layout(context, qMax<qreal>(1, width - 2 * m_style.padding));
    m_height = m_content.height() + 2 * m_style.padding;
    m_fitsOnAPage = m_height <= context.pageHeight + kEpsilon;
}

void BoxBlock::paint(const PaintSlice& slice) const
{
    // The share can reach past the box when other blocks stand on the same page, so the frame is
    // limited to the box's own 0 to m_height.
    const qreal top = qMax<qreal>(0, slice.top);
    const qreal bottom = qMin(m_height, slice.bottom);
    if (bottom <= top)
        return;
    // A box 300 high painted from 0 to 200 is closed at the top and open at the bottom; its next
    // share, 200 to 300, is the reverse.
    const bool openTop = top > kEpsilon;
    const bool openBottom = bottom < m_height - kEpsilon;
    const QRectF frame(0, top, m_width, bottom - top);
    const QRectF onPage = frame.translated(slice.origin);
    QPainter& painter = *slice.painter;
    if (m_style.fill.alpha() > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_style.fill);
        painter.drawPath(fillPath(onPage, m_style.radius, openTop, openBottom));
    }
    if (m_style.borderWidth > 0 && m_style.border.alpha() > 0) {
        const qreal half = m_style.borderWidth / 2;
        // The pen is centred on its path, so the line moves in by half its width to stay inside
        // the frame, and the radius shrinks by as much. An open edge is not moved in, which lets
        // the side lines reach the cut.
        const QRectF line = onPage.adjusted(half, openTop ? 0 : half, -half, openBottom ? 0 : -half);
        painter.setPen(QPen(m_style.border, m_style.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(borderPath(line, qMax<qreal>(0, m_style.radius - half), openTop, openBottom));
    }
    QStringList open;
    if (openTop)
        open.append(QStringLiteral("open-top"));
    if (openBottom)
        open.append(QStringLiteral("open-bottom"));
    slice.place(m_role, frame, open.join(u' '));
    m_content.paint(slice.inner(QPointF(m_style.padding, m_style.padding)));
}

QList<BlockBreak> BoxBlock::breaks() const
{
    // Without breaks, pagination has to move the box as a whole. A box taller than a page offers
    // its inner breaks even when it is kept together, since it could not fit anywhere uncut.
    if (m_keepTogether && m_fitsOnAPage)
        return {};
    QList<BlockBreak> breaks;
    for (const BlockBreak& inner : m_content.breaks())
        breaks.append({m_style.padding + inner.cut, m_style.padding + inner.resume});
    return breaks;
}

} // namespace quillmere
