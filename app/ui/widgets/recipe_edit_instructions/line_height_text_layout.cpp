#include "ui/widgets/recipe_edit_instructions/line_height_text_layout.h"

#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// The rich-text layout counts in 64ths of a pixel and drops what is left below one.
int toFixed(qreal value)
{
    return int(value * 64);
}

qreal fromFixed(qint64 value)
{
    return qreal(value) / 64;
}

// The widest line a layout takes: lines of a page without a width never break.
constexpr qreal kUnbounded = qreal(INT_MAX / 256);

} // namespace

LineHeightTextLayout::LineHeightTextLayout(QTextDocument* document) : QAbstractTextDocumentLayout(document) {}

LineHeightTextLayout::Extent LineHeightTextLayout::layoutBlock(const QTextBlock& block) const
{
    const QTextDocument* doc = document();
    const QTextBlockFormat format = block.blockFormat();
    QTextOption option = doc->defaultTextOption();
    const Qt::LayoutDirection direction = block.textDirection();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    const Qt::Alignment alignment = format.hasProperty(QTextFormat::BlockAlignment) ? format.alignment() : option.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, alignment));
    const qreal pageWidth = doc->pageSize().width();
    if (format.nonBreakableLines() || pageWidth < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    QTextLayout* layout = block.layout();
    layout->setTextOption(option);
    const qreal lineWidth = pageWidth < 0 ? kUnbounded : pageWidth - 2 * doc->documentMargin();

    Extent extent;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(lineWidth);
        line.setPosition(QPointF(0, fromFixed(extent.height)));
        // As the rich-text layout spaces lines: the line's height rounded up, then the block's
        // line height applied to it.
        const qreal natural = std::ceil(line.ascent() + line.descent() + line.leading());
        extent.height += toFixed(format.lineHeight(natural, 1.0));
        extent.width = std::max(extent.width, toFixed(line.naturalTextWidth()));
    }
    layout->endLayout();
    return extent;
}

void LineHeightTextLayout::documentChanged(int from, int removed, int added)
{
    Q_UNUSED(removed);
    QTextDocument* doc = document();
    const int count = doc->blockCount();
    // Blocks before the change and after it are the same blocks as before, in the same order;
    // what lies between was replaced. The block count says how many were there.
    QTextBlock first = doc->findBlock(from);
    QTextBlock last = doc->findBlock(from + added);
    if (!first.isValid())
        first = doc->firstBlock();
    if (!last.isValid())
        last = doc->lastBlock();
    int start = first.blockNumber();
    int fresh = last.blockNumber() - start + 1;
    int gone = fresh - (count - int(m_extents.size()));
    if (doc->pageSize().isNull()) {
        // The edit sets no page until it is shown, so that nothing is laid out before.
        m_extents.assign(std::size_t(count), Extent());
        m_tops.resize(m_extents.size());
        m_validTops = 0;
        m_height = 0;
        m_laidOutWidth = -1;
        m_laidOut = false;
        return;
    }
    const qreal width = doc->pageSize().width();
    if (!m_laidOut || width != m_laidOutWidth || gone < 0 || start + gone > int(m_extents.size())) {
        // A new width or a whole new document: every block again.
        m_laidOut = true;
        m_laidOutWidth = width;
        first = doc->firstBlock();
        start = 0;
        fresh = count;
        gone = int(m_extents.size());
    }

    qint64 goneHeight = 0;
    for (int i = start; i < start + gone; ++i)
        goneHeight += m_extents[std::size_t(i)].height;
    const auto at = m_extents.begin() + start;
    if (fresh > gone)
        m_extents.insert(at + gone, std::size_t(fresh - gone), Extent());
    else
        m_extents.erase(at + fresh, at + gone);
    qint64 freshHeight = 0;
    QTextBlock block = first;
    for (int i = start; i < start + fresh; ++i, block = block.next()) {
        m_extents[std::size_t(i)] = layoutBlock(block);
        freshHeight += m_extents[std::size_t(i)].height;
    }
    m_height += freshHeight - goneHeight;
    m_tops.resize(m_extents.size());
    m_validTops = std::min(m_validTops, std::size_t(start) + 1);

    // Blocks below moved only when the height changed.
    const qreal top = fromFixed(topOf(start));
    const qreal bottom = freshHeight == goneHeight && fresh == gone
        ? fromFixed(topOf(start + fresh - 1) + m_extents[std::size_t(start + fresh - 1)].height)
        : qreal(INT_MAX);
    emit update(QRectF(0, top, qreal(INT_MAX), bottom - top));
    const QSizeF size = sizeNow();
    if (size != m_reportedSize) {
        m_reportedSize = size;
        emit documentSizeChanged(size);
    }
}

int LineHeightTextLayout::topOf(int index) const
{
    if (m_tops.empty())
        return toFixed(document()->documentMargin());
    const std::size_t wanted = std::min(std::size_t(std::max(index, 0)), m_tops.size() - 1);
    if (m_validTops == 0) {
        m_tops[0] = toFixed(document()->documentMargin());
        m_validTops = 1;
    }
    for (std::size_t i = m_validTops; i <= wanted; ++i)
        m_tops[i] = m_tops[i - 1] + m_extents[i - 1].height;
    m_validTops = std::max(m_validTops, wanted + 1);
    return m_tops[wanted];
}

int LineHeightTextLayout::blockIndexAt(int y) const
{
    if (m_tops.empty())
        return 0;
    topOf(int(m_tops.size()) - 1);
    const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), y);
    return std::max(0, int(after - m_tops.begin()) - 1);
}

QSizeF LineHeightTextLayout::sizeNow() const
{
    const int margin = toFixed(document()->documentMargin());
    int widest = 0;
    for (const Extent& extent : m_extents)
        widest = std::max(widest, extent.width);
    return {std::max(m_laidOutWidth, fromFixed(widest + 2 * margin)), fromFixed(m_height + 2 * margin)};
}

QSizeF LineHeightTextLayout::documentSize() const
{
    return sizeNow();
}

QRectF LineHeightTextLayout::frameBoundingRect(QTextFrame* frame) const
{
    if (frame != document()->rootFrame())
        return {};
    return {QPointF(0, 0), sizeNow()};
}

QRectF LineHeightTextLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || document()->pageSize().isNull())
        return {};
    const QTextLayout* layout = block.layout();
    // Asked in the middle of an edit, before the change reaches this layout (a cursor wanting
    // the lines of its block): the block gets its lines; its place comes with the change.
    if (layout->lineCount() == 0)
        layoutBlock(block);
    const int index = block.blockNumber();
    const qreal top = m_extents.size() == std::size_t(document()->blockCount()) ? fromFixed(topOf(index)) : 0;
    return {QPointF(document()->documentMargin(), top), layout->boundingRect().size()};
}

int LineHeightTextLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    const QTextDocument* doc = document();
    if (m_extents.size() != std::size_t(doc->blockCount()))
        return -1;
    const int index = blockIndexAt(toFixed(point.y()));
    const QTextBlock block = doc->findBlockByNumber(index);
    const QTextLayout* layout = block.layout();
    const QPointF origin(doc->documentMargin(), fromFixed(topOf(index)));
    const QRectF bounds = layout->boundingRect().translated(origin);
    // Below a block's lines the point belongs to the start of the next block, or to the end of
    // the last one, as in the rich-text layout.
    int position = block.position();
    bool exact = false;
    if (point.y() > bounds.bottom()) {
        const QTextBlock next = block.next();
        position = next.isValid() ? next.position() : position + block.length() - 1;
    } else if (point.y() >= bounds.top()) {
        const QPointF local = point - origin;
        int offset = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QRectF rect = line.naturalTextRect();
            if (rect.top() > local.y()) {
                offset = std::min(offset, line.textStart());
            } else if (rect.bottom() <= local.y()) {
                offset = std::max(offset, line.textStart() + line.textLength());
            } else {
                exact = rect.left() <= local.x() && rect.right() >= local.x();
                offset = line.xToCursor(local.x(),
                    accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
                break;
            }
        }
        position += offset;
    }
    if (accuracy == Qt::ExactHit && !exact)
        return -1;
    const int last = doc->rootFrame()->lastPosition() + int(layout->preeditAreaText().size());
    return std::clamp(position, 0, last);
}

void LineHeightTextLayout::draw(QPainter* painter, const PaintContext& context)
{
    const QTextDocument* doc = document();
    if (m_extents.size() != std::size_t(doc->blockCount()))
        return;
    const qreal margin = doc->documentMargin();
    // Text stays between the side margins, as the rich-text layout clips it.
    const QRectF frame = QRectF(QPointF(0, 0), sizeNow()).adjusted(margin, 0, -margin, 0);
    const QRectF clip = context.clip.isValid() ? context.clip & frame : frame;
    // One block early: a line taller than its spacing reaches into the next block's place.
    int index = context.clip.isValid() ? std::max(0, blockIndexAt(toFixed(context.clip.top())) - 1) : 0;
    for (QTextBlock block = doc->findBlockByNumber(index); block.isValid(); block = block.next(), ++index) {
        const QPointF origin(margin, fromFixed(topOf(index)));
        if (context.clip.isValid() && origin.y() > context.clip.bottom())
            break;
        drawBlock(painter, context, block, origin, clip);
    }
}

void LineHeightTextLayout::drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block,
    QPointF origin, const QRectF& clip) const
{
    QTextLayout* layout = block.layout();
    const QRectF bounds = layout->boundingRect().translated(origin);
    if (context.clip.isValid() && (bounds.bottom() < context.clip.y() || bounds.top() > context.clip.bottom()))
        return;
    const int position = block.position();
    const int length = block.length();
    QList<QTextLayout::FormatRange> selections;
    for (const Selection& range : context.selections) {
        const int start = range.cursor.selectionStart() - position;
        const int end = range.cursor.selectionEnd() - position;
        if (start < length && end > 0 && end > start)
            selections.append({start, end - start, range.format});
    }
    const QPen pen = painter->pen();
    painter->setPen(context.palette.color(QPalette::Text));
    layout->draw(painter, origin, selections, clip);
    // A negative position below -1 is the cursor inside the input method's unfinished text.
    const int cursor = context.cursorPosition;
    if ((cursor >= position && cursor < position + length) || (cursor < -1 && !layout->preeditAreaText().isEmpty())) {
        const int at = cursor < -1 ? layout->preeditAreaPosition() - (cursor + 2) : cursor - position;
        layout->drawCursor(painter, origin, at, m_cursorWidth);
    }
    painter->setPen(pen);
}

} // namespace quillmere

#include "moc_line_height_text_layout.cpp"
