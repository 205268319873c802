#include "ui/widgets/recipe_cards/shaped_line_cache.h"

#include <QPainter>
#include <QRectF>
#include <QTextLayout>

namespace quillmere {

namespace {

// A screenful of cards asks for a few dozen; a long scroll is let go of in one piece.
constexpr qsizetype kMaxKept = 4000;
// The width drawText gives a line that does not wrap.
constexpr double kUnwrapped = 0x01000000;

} // namespace

ShapedLineCache::ShapedLineCache() = default;
ShapedLineCache::~ShapedLineCache() = default;

const QTextLayout& ShapedLineCache::shaped(const QString& text, const QFont& font, Qt::LayoutDirection direction)
{
    if (direction != m_direction || !(font == m_font)) {
        m_lines.clear();
        m_font = font;
        m_direction = direction;
    }
    if (const auto found = m_lines.constFind(text); found != m_lines.constEnd())
        return **found;
    if (m_lines.size() >= kMaxKept)
        m_lines.clear();
    auto layout = std::make_shared<QTextLayout>(text, font);
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(direction);
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
        line.setLineWidth(kUnwrapped);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return **m_lines.insert(text, std::move(layout));
}

void ShapedLineCache::draw(QPainter& painter, const QRectF& box, const QString& text)
{
    if (text.isEmpty())
        return;
    const QTextLayout& layout = shaped(text, painter.font(), painter.layoutDirection());
    if (layout.lineCount() == 0)
        return;
    const QTextLine line = layout.lineAt(0);
    // drawText centres the line's exact height; QTextLine::height() is rounded up.
    const qreal height = line.ascent() + line.descent();
    const QPointF at(box.left(), box.top() + (box.height() - height) / 2);
    // drawText clips a line that does not fit its box.
    const bool clipped = line.naturalTextWidth() > box.width() || height > box.height();
    if (clipped) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
    }
    line.draw(&painter, at);
    if (clipped)
        painter.restore();
}

} // namespace quillmere
