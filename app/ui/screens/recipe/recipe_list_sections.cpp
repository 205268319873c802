#include "ui/screens/recipe/recipe_list_sections.h"

#include "platform/clipboard_text.h"
#include "ui/screens/recipe/recipe_view_paint.h"
#include "ui/widgets/chrome_tones.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <qdrawutil.h>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr double kTabPadding = 16;
constexpr double kMaxTabWidth = 900;
constexpr double kArrow = 22;

} // namespace

RecipeListFrame RecipeListFrame::of(int viewWidth, bool column)
{
    RecipeListFrame frame;
    frame.width = viewWidth;
    if (!column) {
        frame.width = std::min(kMaxTabWidth, viewWidth - 2 * kTabPadding);
        frame.top = frame.bottom = kTabPadding;
    }
    frame.width = std::max(frame.width, 120.0);
    frame.left = std::max(0.0, (viewWidth - frame.width) / 2);
    return frame;
}

RecipeSectionHeading layoutSectionHeading(RecipeTextSurface& text, int textLine, const QString& id, const QString& title,
    const RecipeListFrame& frame, double y, bool wide, bool folded, bool done, int count, RecipeTextSurface::Style style)
{
    RecipeSectionHeading heading;
    heading.id = id;
    heading.folded = folded;
    heading.count = count;
    const double lineHeight = wide ? 44 : 48;
    heading.line = QRectF(frame.left, y, frame.width, lineHeight);
    double x = frame.left + (wide ? 14 : 4);
    if (wide) {
        heading.bar = QRectF(x, y + (lineHeight - 18) / 2, 4, 18);
        x += 4 + 10;
    }
    if (done) {
        heading.done = QRectF(x, y + (lineHeight - 20) / 2, 20, 20);
        x += 20 + 8;
    }
    heading.arrow = QRectF(frame.left + frame.width - (wide ? 12 : 4) - kArrow, y + (lineHeight - kArrow) / 2, kArrow, kArrow);
    const double countRoom = folded ? 56 : 0;
    const double titleWidth = std::max(40.0, heading.arrow.left() - 8 - countRoom - x);
    style.singleLine = true;
    const QFontMetricsF metrics(style.font);
    const double natural = std::min(titleWidth, metrics.horizontalAdvance(title) + 2);
    text.addRun(title, QPointF(x, y + (lineHeight - metrics.height()) / 2), titleWidth, textLine, style);
    heading.countAt = QPointF(x + natural + 8, y + lineHeight / 2);
    return heading;
}

int layoutEmptyListText(RecipeTextSurface& text, const QString& message, const RecipeListFrame& frame, bool column,
    const RecipeTextSurface::Style& style)
{
    const double textWidth = std::min(frame.width, QFontMetricsF(style.font).horizontalAdvance(message) + 2);
    const double top = column ? 24 : frame.top;
    const double height = text.addRun(message, QPointF(frame.left + (frame.width - textWidth) / 2, top), textWidth, 0, style);
    return static_cast<int>(std::ceil(top + height + (column ? 24 : frame.bottom)));
}

void paintSectionBoxes(QPainter& painter, const QList<QRectF>& boxes, const RecipeViewPalette& palette)
{
    // Filling a large rounded path with antialiasing costs more than the text of the whole list,
    // so the box is drawn once as a small picture and stretched between its corners.
    constexpr int kRadius = 16;
    constexpr int kSide = 2 * kRadius + 2;
    const QColor outline = withOpacity(palette.outlineVariant, 0.6);
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QString key = QStringLiteral("recipe_section_box:%1:%2:%3").arg(palette.surfaceLow.rgba()).arg(outline.rgba()).arg(ratio);
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        frame = QPixmap(QSize(kSide, kSide) * ratio);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QPainter framePainter(&frame);
        framePainter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(0.5, 0.5, kSide - 1, kSide - 1), kRadius, kRadius);
        framePainter.fillPath(path, palette.surfaceLow);
        framePainter.setPen(QPen(outline, 1));
        framePainter.drawPath(path);
        framePainter.end();
        QPixmapCache::insert(key, frame);
    }
    const QMargins corners(kRadius, kRadius, kRadius, kRadius);
    const int sourceCorner = qRound(kRadius * ratio);
    const QMargins sourceCorners(sourceCorner, sourceCorner, sourceCorner, sourceCorner);
    for (const QRectF& box : boxes)
        qDrawBorderPixmap(&painter, box.toAlignedRect(), corners, frame, frame.rect(), sourceCorners);
}

void paintSectionHeadings(QPainter& painter, const QList<RecipeSectionHeading>& headings, const RecipeViewPalette& palette,
    bool wide, const QColor& bar, const QColor& done, const QFont& countFont)
{
    for (const RecipeSectionHeading& heading : headings) {
        if (wide) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar);
            painter.drawRoundedRect(heading.bar, 2, 2);
        }
        if (!heading.done.isNull())
            recipe_marks::icon(painter, heading.done, QStringLiteral(":/icons/check_circle.svg"), done);
        if (heading.folded) {
            if (wide) {
                painter.setFont(countFont);
                painter.setPen(palette.outline);
                painter.drawText(QRectF(heading.countAt.x(), heading.line.top(), 48, heading.line.height()),
                    Qt::AlignVCenter | Qt::AlignLeft, QString::number(heading.count));
            } else {
                recipe_marks::countPill(&painter, heading.countAt, heading.count, countFont, palette.ink);
            }
        }
        recipe_marks::foldArrow(painter, heading.arrow, heading.folded, wide ? palette.outline : palette.inkMuted);
    }
}

bool handleRecipeListKey(QKeyEvent* event, RecipeTextSurface& text)
{
    if (event->matches(QKeySequence::SelectAll)) {
        text.selectAll();
        return true;
    }
    if (event->matches(QKeySequence::Copy)) {
        if (text.hasSelection())
            ClipboardText::write(text.selectedText());
        return true;
    }
    return false;
}

} // namespace quillmere
