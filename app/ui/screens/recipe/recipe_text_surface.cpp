/*
 * Holds the text of a painted recipe list as laid-out runs and answers hit tests, selection,
 * copying and painting from them. A layout pass is beginLayout, then addRun in reading order, then
 * endLayout: the start saves the old texts, and the end compares them with the new ones to decide
 * whether the selection survives. In between, addRun moves the lines over from a recent run of
 * equal shape, or breaks them anew. Painting and copying share selectedRange, which turns the
 * anchor and focus into a range per run.
 */
#include "ui/screens/recipe/recipe_text_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLine>

#include <algorithm>
#include <cmath>

namespace quillmere {

double RecipeTextSurface::lineStep(const Style& style)
{
    const QFontMetricsF metrics(style.font);
    // A font sized in points reports a pixel size of -1, so the metrics height stands in. The
    // multiple can only widen the step: 16 pixels at 1.5 ask for 24, but a font 26 high keeps 26.
    const double fontPixels = style.font.pixelSize() > 0 ? style.font.pixelSize() : metrics.height();
    return style.lineHeight > 0 ? std::max(metrics.height(), fontPixels * style.lineHeight) : metrics.height();
}

void RecipeTextSurface::beginLayout()
{
    m_previousTexts.clear();
    for (const Run& run : m_runs)
        m_previousTexts.append(run.text);
    // The runs of the last few layouts stay at hand: a box layout asks for the height at a few
    // widths in turn, and a stepper goes back to the scale it came from.
    ++m_generation;
    std::vector<Run> kept;
    kept.reserve(m_kept.size() + m_runs.size());
    // A run whose layout was taken is an empty shell and is dropped. The others age out: runs of
    // layout 1 are stamped 1 when layout 2 begins, still pass at layout 5 (1 >= 5 - 4) and go when
    // layout 6 begins.
    for (Run& run : m_kept) {
        if (run.layout && run.generation >= m_generation - kKeptLayouts)
            kept.push_back(std::move(run));
    }
    for (Run& run : m_runs) {
        run.generation = m_generation - 1;
        kept.push_back(std::move(run));
    }
    m_kept = std::move(kept);
    m_runs.clear();
    // The pruning gave the runs new indices, so the lookup by source text is rebuilt whole.
    m_keptBySource.clear();
    for (int i = 0; i < static_cast<int>(m_kept.size()); ++i)
        m_keptBySource.insert(m_kept[i].shape.source, i);
    m_laidOutRuns = 0;
}

RecipeTextSurface::Run* RecipeTextSurface::takeLaidOut(const Shape& shape)
{
    for (auto it = m_keptBySource.find(shape.source); it != m_keptBySource.end() && it.key() == shape.source; ++it) {
        Run& kept = m_kept[it.value()];
        if (!kept.layout || !(kept.shape == shape))
            continue;
        // Removing the entry keeps a second identical run in the same pass from taking a layout
        // already moved out. The returned pointer holds until beginLayout replaces m_kept.
        m_keptBySource.erase(it);
        return &kept;
    }
    return nullptr;
}

double RecipeTextSurface::addRun(const QString& text, const QPointF& origin, double width, int line,
    const Style& style, const QList<QTextLayout::FormatRange>& formats)
{
    Run run;
    run.origin = origin;
    run.line = line;
    run.color = style.color;
    run.shape = Shape {text, width, style.font, style.lineHeight, style.singleLine, formats};
    if (Run* previous = takeLaidOut(run.shape)) {
        // Lines are positioned relative to the run's origin, so they fit a run at another place
        // unchanged. The shown text and the size are results of layOut and have to come along.
        run.layout = std::move(previous->layout);
        run.text = previous->text;
        run.size = previous->size;
    } else {
        ++m_laidOutRuns;
        layOut(run, style);
    }
    run.box = QRectF(origin, run.size);
    const double height = run.size.height();
    m_runs.push_back(std::move(run));
    return height;
}

void RecipeTextSurface::layOut(Run& run, const Style& style)
{
    const Shape& shape = run.shape;
    const QFontMetricsF metrics(style.font);
    // Elision comes before the layout, so offsets, hit tests and copying refer to the shortened
    // text, not to the source.
    run.text = style.singleLine ? metrics.elidedText(shape.source, Qt::ElideRight, std::max(0.0, shape.width)) : shape.source;
    auto layout = std::make_unique<QTextLayout>(run.text, style.font);
    QTextOption option;
    option.setWrapMode(style.singleLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setFormats(shape.formats);
    // Caching keeps the shaped glyphs after the layout ends, so painting does not shape the text
    // again.
    layout->setCacheEnabled(true);
    const double step = lineStep(style);
    double y = 0;
    double widest = 0;
    layout->beginLayout();
    for (QTextLine textLine = layout->createLine(); textLine.isValid(); textLine = layout->createLine()) {
        textLine.setLineWidth(std::max(1.0, shape.width));
        textLine.setPosition(QPointF(0, y + (step - textLine.height()) / 2));
        widest = std::max(widest, textLine.naturalTextWidth());
        y += step;
    }
    layout->endLayout();
    if (run.text.isEmpty())
        y = step;
    run.size = QSizeF(std::max(widest, 1.0), y);
    run.layout = std::move(layout);
}

void RecipeTextSurface::endLayout()
{
    // Clearing here also keeps the loop below from starting, and the loop may index
    // m_previousTexts only when the counts agree.
    if (m_previousTexts.size() != runCount())
        clearSelection();
    for (int i = 0; m_anchor && i < runCount(); ++i) {
        // The shown texts are compared, so a rewrap at a new width keeps the selection, while a
        // changed amount or ellipsis cut clears it, as the offsets could then fall on other
        // characters.
        if (m_runs[i].text != m_previousTexts.at(i))
            clearSelection();
    }
    m_previousTexts.clear();
}

double RecipeTextSurface::naturalWidth(const QString& text, const QFont& font)
{
    for (const Measured& measured : m_widths) {
        if (measured.text == text && measured.font == font)
            return measured.width;
    }
    if (m_widths.size() >= kKeptWidths)
        m_widths.clear();
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    m_widths.push_back({text, font, width});
    return width;
}

QRectF RecipeTextSurface::runRect(int run) const
{
    return run >= 0 && run < runCount() ? m_runs[run].box : QRectF();
}

QString RecipeTextSurface::runText(int run) const
{
    return run >= 0 && run < runCount() ? m_runs[run].text : QString();
}

int RecipeTextSurface::runLine(int run) const
{
    return run >= 0 && run < runCount() ? m_runs[run].line : -1;
}

QStringList RecipeTextSurface::lines() const
{
    QStringList lines;
    int current = -1;
    for (const Run& run : m_runs) {
        // Only neighbouring runs are joined: line numbers 0, 0, 1 give two lines, but 0, 1, 0 give
        // three. The isEmpty test lets the first run open a line even if its number is -1.
        if (run.line != current || lines.isEmpty()) {
            lines.append(run.text);
            current = run.line;
        } else {
            lines.last() += u' ' + run.text;
        }
    }
    return lines;
}

std::optional<RecipeTextPosition> RecipeTextSurface::positionAt(const QPointF& point) const
{
    if (m_runs.empty())
        return std::nullopt;
    // Among the runs level with the point, the one it lies in or nearest to; above a run with
    // nothing level, that run's start.
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < runCount(); ++i) {
        const QRectF& box = m_runs[i].box;
        if (point.y() < box.top() || point.y() >= box.bottom())
            continue;
        const double distance = point.x() < box.left() ? box.left() - point.x()
            : point.x() > box.right()                   ? point.x() - box.right()
                                                        : 0.0;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0) {
        for (int i = 0; i < runCount(); ++i) {
            if (point.y() < m_runs[i].box.top())
                return RecipeTextPosition {i, 0};
        }
        return RecipeTextPosition {runCount() - 1, static_cast<int>(m_runs.back().text.size())};
    }
    const Run& run = m_runs[best];
    const QPointF local = point - run.origin;
    for (int i = 0; i < run.layout->lineCount(); ++i) {
        const QTextLine textLine = run.layout->lineAt(i);
        // The first line whose bottom lies below the point wins, so the gap above a line belongs
        // to it: with lines at 3 to 21 and 27 to 45, a y of 22 picks the second. The last line
        // takes the rest.
        if (local.y() < textLine.y() + textLine.height() || i + 1 == run.layout->lineCount())
            return RecipeTextPosition {best, textLine.xToCursor(local.x())};
    }
    return RecipeTextPosition {best, 0};
}

// The places are stored as given. Offsets are clamped when read back, but the run numbers have to
// name runs of the current layout. The focus may lie before the anchor.
void RecipeTextSurface::select(RecipeTextPosition anchor, RecipeTextPosition focus)
{
    m_anchor = anchor;
    m_focus = focus;
}

bool RecipeTextSurface::selectWordAt(RecipeTextPosition position)
{
    if (position.run < 0 || position.run >= runCount())
        return false;
    const QString& text = m_runs[position.run].text;
    const int at = std::clamp(position.offset, 0, static_cast<int>(text.size()));
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    // The word the place is in, or the one it ends: a click on a word's right half lands on the
    // boundary after it.
    for (const int offset : {at, at - 1}) {
        if (offset < 0 || offset >= text.size() || !text.at(offset).isLetterOrNumber())
            continue;
        // toPreviousBoundary moves strictly back, so the search starts one past the character;
        // from a word's first letter it would leave the word. In "2 cups" offset 6 is past the
        // end, so 5 is tried: from 6 back to 2, then on to 6, which selects "cups".
        words.setPosition(offset + 1);
        const int start = words.toPreviousBoundary();
        const int end = words.toNextBoundary();
        if (start < 0 || end <= start)
            continue;
        select(RecipeTextPosition {position.run, start}, RecipeTextPosition {position.run, end});
        return true;
    }
    return false;
}

void RecipeTextSurface::selectAll()
{
    if (m_runs.empty())
        return;
    m_anchor = RecipeTextPosition {0, 0};
    m_focus = RecipeTextPosition {runCount() - 1, static_cast<int>(m_runs.back().text.size())};
}

void RecipeTextSurface::clearSelection()
{
    m_anchor.reset();
    m_focus.reset();
}

bool RecipeTextSurface::hasSelection() const
{
    return m_anchor && m_focus && *m_anchor != *m_focus;
}

std::pair<int, int> RecipeTextSurface::selectedRange(int run) const
{
    if (!hasSelection())
        return {0, 0};
    // Places compare by run, then by offset, so a backward drag gives the same range. From run 1
    // offset 3 to run 3 offset 2, run 1 yields 3 to its end, run 2 its whole text and run 3 yields
    // 0 to 2.
    const RecipeTextPosition from = std::min(*m_anchor, *m_focus);
    const RecipeTextPosition to = std::max(*m_anchor, *m_focus);
    if (run < from.run || run > to.run)
        return {0, 0};
    const int length = static_cast<int>(m_runs[run].text.size());
    const int start = run == from.run ? std::clamp(from.offset, 0, length) : 0;
    const int end = run == to.run ? std::clamp(to.offset, 0, length) : length;
    return {start, std::max(start, end)};
}

QString RecipeTextSurface::selectedText() const
{
    if (!hasSelection())
        return {};
    const RecipeTextPosition from = std::min(*m_anchor, *m_focus);
    const RecipeTextPosition to = std::max(*m_anchor, *m_focus);
    QString text;
    for (int i = from.run; i <= to.run && i < runCount(); ++i) {
        // The separator precedes the run's own part even when that part is empty, so a selection
        // ending at offset 0 of the next line copies with a trailing line break.
        if (i > from.run)
            text += m_runs[i].line == m_runs[i - 1].line ? QStringLiteral(" ") : QStringLiteral("\n");
        const auto [start, end] = selectedRange(i);
        text += m_runs[i].text.mid(start, end - start);
    }
    return text;
}

void RecipeTextSurface::paint(QPainter& painter, const QRectF& exposed, const QColor& highlight,
    const QColor& highlightedText) const
{
    for (int i = 0; i < runCount(); ++i) {
        const Run& run = m_runs[i];
        if (!run.box.intersects(exposed) && !(run.box.width() <= 1 && exposed.contains(run.origin)))
            continue;
        QList<QTextLayout::FormatRange> selections;
        const auto [start, end] = selectedRange(i);
        if (end > start) {
            QTextLayout::FormatRange range;
            range.start = start;
            range.length = end - start;
            range.format.setBackground(highlight);
            range.format.setForeground(highlightedText);
            selections.append(range);
        }
        // Colour and selection are applied only while drawing, so a change of either leaves the
        // laid-out lines as they are.
        painter.setPen(run.color);
        run.layout->draw(&painter, run.origin, selections);
    }
}

} // namespace quillmere
