/*
 * Turns optional facts into spans with a role, then wraps, measures and paints them as one text.
 * The spans are joined into a single string with one format range each, so lines break as in
 * running text and not at span borders. Measuring and painting share the same fonts, line height
 * and layout routine, so the height from heightFor matches what paint draws at that width. The
 * static functions keep no state; the widget stores its spans and passes them on.
 */
#include "ui/widgets/community/meta_line.h"

#include "theme/app_colors.h"
#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace quillmere {

namespace {

constexpr double kMetaLineHeight = 1.3;

QFont metaFont(const QWidget* styleSource, bool compact, bool bold)
{
    return controlFont(styleSource, TextLook(compact ? 12 : 13, bold ? 600 : 400));
}

// The spans as one text with a format per span; plain text, never markup.
struct MetaText {
    QString text;
    QList<QTextLayout::FormatRange> formats;
};

MetaText metaText(const QWidget* styleSource, const QList<MetaLine::Span>& spans, bool compact, const AppColors* colors)
{
    MetaText out;
    for (const MetaLine::Span& span : spans) {
        QTextLayout::FormatRange range;
        // Must be read before the span is appended below, while the size of the text is still the
        // span's start. "12" and " recipes" give the ranges 0 to 2 and 2 to 10.
        range.start = int(out.text.size());
        range.length = int(span.text.size());
        range.format.setFont(metaFont(styleSource, compact, span.role == MetaLine::Role::bold));
        // Measuring passes no colours, as they do not affect the layout.
        if (colors) {
            const QColor& color = span.role == MetaLine::Role::separator ? colors->inkMuted
                : span.role == MetaLine::Role::bold                      ? colors->ink
                                                                         : colors->inkSecondary;
            range.format.setForeground(color);
        }
        out.formats.append(range);
        out.text += span.text;
    }
    return out;
}

// Lays the text out at `width`; gives the lines kept (at most maxLines) and whether some were cut.
struct MetaLaidOut {
    int lines = 0;
    bool cut = false;
    double lineHeight = 0;
};

MetaLaidOut layOut(QTextLayout& layout, double width, std::optional<int> maxLines, double lineHeight, double ellipsisWidth)
{
    MetaLaidOut out;
    out.lineHeight = lineHeight;
    layout.beginLayout();
    double y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // Without maxLines this stays false and the text wraps until createLine has nothing left.
        const bool last = maxLines && out.lines + 1 == *maxLines;
        // The line's length is known only once its width is set, so this comes before the test for
        // leftover text.
        line.setLineWidth(width);
        if (last && line.textStart() + line.textLength() < layout.text().size()) {
            // The last line kept leaves room for the ellipsis.
            line.setLineWidth(std::max(0.0, width - ellipsisWidth));
            out.cut = true;
        }
        line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
        y += lineHeight;
        ++out.lines;
        if (last)
            break;
    }
    layout.endLayout();
    return out;
}

} // namespace

QList<MetaLine::Span> MetaLine::spans(const QList<std::optional<MetaSeg>>& segments)
{
    QList<Span> out;
    for (const std::optional<MetaSeg>& segment : segments) {
        if (!segment)
            continue;
        // Added only before a fact that follows another, so missing facts leave no leading,
        // trailing or doubled separator.
        if (!out.isEmpty())
            out.append({kSeparator, Role::separator});
        // An empty bold part is ruled out first because indexOf finds an empty string at 0, which
        // would add an empty bold span. A part that does not occur gives -1, and the whole fact is
        // then plain.
        const qsizetype at = segment->boldPart && !segment->boldPart->isEmpty() ? segment->text.indexOf(*segment->boldPart) : -1;
        if (at < 0) {
            out.append({segment->text, Role::plain});
            continue;
        }
        // "Serves 4 people" with the bold part "4" has at = 7 and after = 8, giving "Serves ", "4"
        // and " people". A bold part at either end leaves out the empty plain span there.
        if (at > 0)
            out.append({segment->text.left(at), Role::plain});
        out.append({*segment->boldPart, Role::bold});
        const qsizetype after = at + segment->boldPart->size();
        if (after < segment->text.size())
            out.append({segment->text.mid(after), Role::plain});
    }
    return out;
}

double MetaLine::heightFor(const QWidget* styleSource, const QList<Span>& spans, double width, bool compact, std::optional<int> maxLines)
{
    if (spans.isEmpty())
        return 0;
    const MetaText meta = metaText(styleSource, spans, compact, nullptr);
    QTextLayout layout(meta.text, metaFont(styleSource, compact, false));
    layout.setFormats(meta.formats);
    // The last factor is the font's real size over its nominal one, so the line grows with a
    // scaled font. Compact at 12 px gives 12 * 1.3 = 15.6, rounded up to 16; at 18 px it gives
    // 23.4, so 24. paint repeats this formula, and the two must stay equal or the reserved height
    // will not fit the text.
    const double lineHeight = std::ceil((compact ? 12 : 13) * kMetaLineHeight * (metaFont(styleSource, compact, false).pixelSize() / (compact ? 12.0 : 13.0)));
    const MetaLaidOut out = layOut(layout, width, maxLines, lineHeight, QFontMetricsF(metaFont(styleSource, compact, false)).horizontalAdvance(u'…'));
    return out.lines * lineHeight;
}

double MetaLine::naturalWidth(const QWidget* styleSource, const QList<Span>& spans, bool compact)
{
    double width = 0;
    for (const Span& span : spans)
        width += QFontMetricsF(metaFont(styleSource, compact, span.role == Role::bold)).horizontalAdvance(span.text);
    // Rounded up so that the whole-number width in sizeHint is not narrower than the text, which
    // would wrap it.
    return std::ceil(width);
}

void MetaLine::paint(QPainter& painter, const QWidget* styleSource, const QRectF& box, const QList<Span>& spans, bool compact,
    std::optional<int> maxLines, const AppColors& colors)
{
    if (spans.isEmpty())
        return;
    const MetaText meta = metaText(styleSource, spans, compact, &colors);
    const QFont base = metaFont(styleSource, compact, false);
    QTextLayout layout(meta.text, base);
    layout.setFormats(meta.formats);
    const double lineHeight = std::ceil((compact ? 12 : 13) * kMetaLineHeight * (base.pixelSize() / (compact ? 12.0 : 13.0)));
    const double ellipsis = QFontMetricsF(base).horizontalAdvance(u'…');
    const MetaLaidOut out = layOut(layout, box.width(), maxLines, lineHeight, ellipsis);
    // The painter belongs to the caller, so the clip, font and pen set below are undone at the
    // end.
    painter.save();
    painter.setClipRect(box);
    layout.draw(&painter, box.topLeft());
    if (out.cut && layout.lineCount() > 0) {
        const QTextLine last = layout.lineAt(layout.lineCount() - 1);
        painter.setFont(base);
        painter.setPen(colors.inkSecondary);
        // The ellipsis is not part of the layout, so it is drawn by hand after the last line's
        // text, in the room layOut kept free. drawText takes a baseline here: box top 100, line y
        // 18 and ascent 12 give 130.
        painter.drawText(QPointF(box.left() + last.naturalTextWidth(), box.top() + last.y() + last.ascent()), QStringLiteral("…"));
    }
    painter.restore();
}

MetaLine::MetaLine(QList<std::optional<MetaSeg>> segments, bool compact, std::optional<int> maxLines, QWidget* parent)
    : QWidget(parent), m_spans(spans(segments)), m_compact(compact), m_maxLines(maxLines)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A hidden widget is skipped by its layout, so an empty line costs no spacing either.
    setVisible(!m_spans.isEmpty());
}

QString MetaLine::text() const
{
    QString out;
    for (const Span& span : m_spans)
        out += span.text;
    return out;
}

int MetaLine::heightForWidth(int width) const
{
    return int(std::ceil(heightFor(this, m_spans, width, m_compact, m_maxLines)));
}

QSize MetaLine::sizeHint() const
{
    const int width = int(naturalWidth(this, m_spans, m_compact));
    return {width, heightForWidth(std::max(width, 1))};
}

QSize MetaLine::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout make the line narrower than its text, which then wraps or
    // is cut; the height is the one needed at the current width.
    return {0, m_spans.isEmpty() ? 0 : heightForWidth(std::max(width(), 1))};
}

void MetaLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, this, QRectF(rect()), m_spans, m_compact, m_maxLines, appColors(this));
}

} // namespace quillmere

#include "moc_meta_line.cpp"
