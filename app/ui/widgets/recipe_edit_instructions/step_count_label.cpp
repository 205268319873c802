/*
 * Paints a label's text from a stored layout and aligns it by hand, since the base class's own
 * painting is bypassed.
 */
#include "ui/widgets/recipe_edit_instructions/step_count_label.h"

#include <QPainter>

namespace quillmere {

StepCountLabel::StepCountLabel(QWidget* parent) : QLabel(parent)
{
    // Left to detect the format, QStaticText could lay out text that looks like markup as rich
    // text.
    m_laidOut.setTextFormat(Qt::PlainText);
    m_laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
}

void StepCountLabel::paintEvent(QPaintEvent*)
{
    if (text() != m_laidOutText || font() != m_laidOutFont) {
        m_laidOutText = text();
        m_laidOutFont = font();
        m_laidOut.setText(m_laidOutText);
        m_laidOut.prepare(QTransform(), m_laidOutFont);
    }
    QPainter painter(this);
    painter.setFont(m_laidOutFont);
    painter.setPen(palette().color(foregroundRole()));
    const QRectF box = contentsRect();
    const QSizeF size = m_laidOut.size();
    // In a box 100 wide from 0, text 40 wide starts at 60 when right-aligned, 30 when centred,
    // otherwise 0.
    const qreal x = alignment() & Qt::AlignRight ? box.right() - size.width()
        : alignment() & Qt::AlignHCenter       ? box.left() + (box.width() - size.width()) / 2
                                               : box.left();
    painter.drawStaticText(QPointF(x, box.top() + (box.height() - size.height()) / 2), m_laidOut);
}

} // namespace quillmere

#include "moc_step_count_label.cpp"
