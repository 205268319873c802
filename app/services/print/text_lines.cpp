/*
 * Breaks a text into lines once, in the constructor, then measures and draws those lines. Copies
 * share the finished layout. lineTop(), lineBottom() and drawLine() need a line from 0 to count()
 * - 1.
 */
#include "services/print/text_lines.h"

#include <QPainter>
#include <QTextOption>

namespace quillmere {

TextLines::TextLines(const QString& text, const PrintTextStyle& style, QPaintDevice* device, qreal width)
    : m_color(style.color)
{
    QString laid = text;
    // QTextLayout does not end a line at a line feed, but it does at the line separator.
    laid.replace(u'\n', QChar::LineSeparator);
    m_layout = std::make_shared<QTextLayout>(laid, style.font, device);
    QTextOption option(style.justify ? Qt::AlignJustify : style.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    m_layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        m_naturalWidth = qMax(m_naturalWidth, line.naturalTextWidth());
    }
    m_layout->endLayout();
    m_height = y;
}

int TextLines::count() const
{
    // A default-made object has no layout and counts as empty.
    return m_layout ? m_layout->lineCount() : 0;
}

qreal TextLines::lineTop(int line) const
{
    return m_layout->lineAt(line).y();
}

qreal TextLines::lineBottom(int line) const
{
    const QTextLine laid = m_layout->lineAt(line);
    return laid.y() + laid.height();
}

void TextLines::drawLine(QPainter& painter, int line, QPointF origin) const
{
    painter.setPen(m_color);
    m_layout->lineAt(line).draw(&painter, origin);
}

} // namespace quillmere
