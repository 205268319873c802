/*
 * Geometry and painting shared by the painted recipe lists, split into a layout step and a paint
 * step. Layout takes a frame, adds the texts to the text surface and returns rectangles; the paint
 * functions later draw boxes and marks from such rectangles, so both steps must be given the same
 * wide value. Heading titles belong to the text surface and are not drawn here. The box pictures
 * are kept in a static cache without a lock, which ties the painting to the GUI thread.
 */
#include "ui/screens/recipe/recipe_list_sections.h"

#include "platform/clipboard_text.h"
#include "ui/screens/recipe/recipe_mark_motion.h"
#include "ui/screens/recipe/recipe_view_paint.h"
#include "ui/widgets/chrome_tones.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr double kTabPadding = 16;
constexpr double kMaxTabWidth = 900;
constexpr double kArrow = 22;

} // namespace

// A tab page 1000 wide gets min(900, 968) = 900 and left = 50; one 400 wide gets 368 and left =
// 16. The width never falls below 120, so in a narrower view left is held at 0 and the content
// runs past the right edge.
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

// Places the parts from the left with a running x, the arrow from the right, and gives the title
// what remains. In the desktop face with frame.left = 0 the bar starts at 14 and the title at 28,
// or at 56 after a check mark. The style is taken by value because it is altered here.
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
    // A folded heading keeps 56 free for its count: the gap of 8 before it and the 48 wide
    // rectangle it is painted in. Change these numbers together, or a long title pushes the count
    // into the arrow.
    const double countRoom = folded ? 56 : 0;
    // The minimum of 40 keeps the width positive in a narrow frame, where the title may then reach
    // under the arrow.
    const double titleWidth = std::max(40.0, heading.arrow.left() - 8 - countRoom - x);
    style.singleLine = true;
    const QFontMetricsF metrics(style.font);
    // The title's visible width, capped at its room, so that the count follows the end of a short
    // title and still stays clear of the arrow after a long one.
    const double natural = std::min(titleWidth, text.naturalWidth(title, style.font) + 2);
    text.addRun(title, QPointF(x, y + (lineHeight - metrics.height()) / 2), titleWidth, textLine, style);
    // The y is the middle of the line, not a baseline; the desktop face uses only the x.
    heading.countAt = QPointF(x + natural + 8, y + lineHeight / 2);
    return heading;
}

int layoutEmptyListText(RecipeTextSurface& text, const QString& message, const RecipeListFrame& frame, bool column,
    const RecipeTextSurface::Style& style)
{
    const double textWidth = std::min(frame.width, QFontMetricsF(style.font).horizontalAdvance(message) + 2);
    const double top = column ? 24 : frame.top;
    const double height = text.addRun(message, QPointF(frame.left + (frame.width - textWidth) / 2, top), textWidth, 0, style);
    // Rounded up so that a fraction of a pixel is not cut off: 16 + 20.5 + 16 gives 53.
    return static_cast<int>(std::ceil(top + height + (column ? 24 : frame.bottom)));
}

namespace {

// The section box picture and how far in from each side its edge reaches: past that band the
// edges are the fill colour alone, so they are filled instead of stretched over.
struct SectionBoxFrame {
    QPixmap picture;
    // In logical pixels; the whole corner where the band cannot be told to the pixel.
    double top = 0;
    double bottom = 0;
    double left = 0;
    double right = 0;
};

// Draws a small rounded box, then reads its pixels back to measure how deep each edge differs from
// the fill.
SectionBoxFrame makeSectionBoxFrame(const RecipeViewPalette& palette, const QColor& outline, qreal ratio, int radius, int sideLength)
{
    SectionBoxFrame made;
    made.picture = QPixmap(QSize(sideLength, sideLength) * ratio);
    made.picture.setDevicePixelRatio(ratio);
    made.picture.fill(Qt::transparent);
    QPainter framePainter(&made.picture);
    framePainter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Inset by half a pixel so that the 1 wide outline, centred on the path, stays inside the
    // picture.
    path.addRoundedRect(QRectF(0.5, 0.5, sideLength - 1, sideLength - 1), radius, radius);
    framePainter.fillPath(path, palette.surfaceLow);
    framePainter.setPen(QPen(outline, 1));
    framePainter.drawPath(path);
    framePainter.end();

    // These values stand when the function returns early, for example at ratio 1.1, where the
    // corner would be 17.6 device pixels.
    made.top = made.bottom = made.left = made.right = radius;
    const QImage image = made.picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int side = image.width();
    const int corner = qRound(radius * ratio);
    const int middle = side / 2;
    const QRgb fill = image.pixel(middle, middle);
    // Only an opaque middle on a whole-pixel grid gives the same pixels filled as stretched.
    if (qAlpha(fill) != 255 || std::abs(radius * ratio - corner) > 1e-9)
        return made;
    // Here i counts device pixels inward from one side and j runs along it between the corners;
    // depth ends one past the last line holding another colour. At ratio 1.25 a depth of 2 starts
    // the search at 2 logical pixels; 2 and 3 give 2.5 and 3.75 device pixels, so the band becomes
    // 4, exactly 5 device pixels.
    const auto band = [&](auto pixelAt) {
        int depth = 0;
        for (int i = 0; i < corner; ++i) {
            for (int j = corner; j < side - corner; ++j) {
                if (pixelAt(i, j) != fill)
                    depth = i + 1;
            }
        }
        // The band ends on a whole logical pixel that is also a whole device pixel.
        for (int logical = static_cast<int>(std::ceil(depth / ratio)); logical < radius; ++logical) {
            if (std::abs(logical * ratio - std::round(logical * ratio)) < 1e-9)
                return static_cast<double>(logical);
        }
        return static_cast<double>(radius);
    };
    // Each lambda maps i to the distance from its own side; top and bottom swap the coordinates.
    made.top = band([&](int i, int j) { return image.pixel(j, i); });
    made.bottom = band([&](int i, int j) { return image.pixel(j, side - 1 - i); });
    made.left = band([&](int i, int j) { return image.pixel(i, j); });
    made.right = band([&](int i, int j) { return image.pixel(side - 1 - i, j); });
    return made;
}

} // namespace

void paintSectionBoxes(QPainter& painter, const QList<QRectF>& boxes, const RecipeViewPalette& palette)
{
    // Filling a large rounded path with antialiasing costs more than the text of the whole list,
    // so the box is drawn once as a small picture: its corners and the thin band of its edges
    // are copied from it, everything else is one colour and filled.
    constexpr int kRadius = 16;
    // Two logical pixels more than both corners, which leaves a middle strip to stretch.
    constexpr int kSide = 2 * kRadius + 2;
    const QColor outline = withOpacity(palette.outlineVariant, 0.6);
    const qreal ratio = painter.device()->devicePixelRatioF();
    // Holds everything that varies in the picture; a further input to makeSectionBoxFrame must be
    // added here too, or a stale picture is reused.
    const QString key = QStringLiteral("recipe_section_box:%1:%2:%3").arg(palette.surfaceLow.rgba()).arg(outline.rgba()).arg(ratio);
    // The picture and its bands are made once per look and kept here.
    static QHash<QString, SectionBoxFrame> frames;
    auto found = frames.find(key);
    if (found == frames.end()) {
        // Clearing must come before the insert, whose iterator is used below. At most 17 looks are
        // held.
        if (frames.size() > 16)
            frames.clear();
        found = frames.insert(key, makeSectionBoxFrame(palette, outline, ratio, kRadius, kSide));
    }
    const SectionBoxFrame& bands = *found;
    const QPixmap& frame = bands.picture;
    // Source rectangles of a pixmap are in its device pixels, while the target rectangles are
    // logical, hence the ratio here.
    const double side = kSide * ratio;
    const double corner = qRound(kRadius * ratio);
    const double middle = side - 2 * corner;
    // Every piece sits on whole pixels and stretches only what is one colour along the stretch.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const QRectF& box : boxes) {
        // Grows outward to whole numbers: an extent from 10.4 to 20.2 becomes 10 to 21.
        const QRectF r = box.toAlignedRect();
        const double k = kRadius;
        // A box narrower than both corners gets 0, and the helpers below then skip its inner
        // pieces.
        const double innerWidth = std::max(0.0, r.width() - 2 * k);
        const double innerHeight = std::max(0.0, r.height() - 2 * k);
        const double right = r.left() + r.width() - k;
        const double bottom = r.top() + r.height() - k;
        const auto fill = [&](double x, double y, double w, double h) {
            if (w > 0 && h > 0)
                painter.fillRect(QRectF(x, y, w, h), palette.surfaceLow);
        };
        // The middle with the inner parts of the left and right edges, then those of the top and
        // bottom edges.
        fill(r.left() + bands.left, r.top() + k, r.width() - bands.left - bands.right, innerHeight);
        // Where the band is the whole corner, this height is 0 and the edge picture covers the
        // strip instead.
        fill(r.left() + k, r.top() + bands.top, innerWidth, k - bands.top);
        fill(r.left() + k, bottom, innerWidth, k - bands.bottom);
        const auto piece = [&](double x, double y, double w, double h, double sx, double sy, double sw, double sh) {
            if (w > 0 && h > 0)
                painter.drawPixmap(QRectF(x, y, w, h), frame, QRectF(sx, sy, sw, sh));
        };
        piece(r.left(), r.top(), k, k, 0, 0, corner, corner);
        piece(right, r.top(), k, k, side - corner, 0, corner, corner);
        piece(r.left(), bottom, k, k, 0, side - corner, corner, corner);
        piece(right, bottom, k, k, side - corner, side - corner, corner, corner);
        // The edges take the strip between the corners as source and stretch it along the edge
        // only.
        piece(r.left() + k, r.top(), innerWidth, bands.top, corner, 0, middle, bands.top * ratio);
        piece(r.left() + k, r.top() + r.height() - bands.bottom, innerWidth, bands.bottom, corner, side - bands.bottom * ratio,
            middle, bands.bottom * ratio);
        piece(r.left(), r.top() + k, bands.left, innerHeight, 0, corner, bands.left * ratio, middle);
        piece(r.left() + r.width() - bands.right, r.top() + k, bands.right, innerHeight, side - bands.right * ratio, corner,
            bands.right * ratio, middle);
    }
    painter.restore();
}

void paintSectionHeadings(QPainter& painter, const QList<RecipeSectionHeading>& headings, const RecipeViewPalette& palette,
    bool wide, const QColor& bar, const QColor& done, const QFont& countFont, RecipeMarkMotion& marks)
{
    for (const RecipeSectionHeading& heading : headings) {
        if (wide) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(bar);
            painter.drawRoundedRect(heading.bar, 2, 2);
        }
        // Layout leaves this rectangle null unless the section is done.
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
        // The prefix keeps the arrow's entry apart from other marks stored under the same id. The
        // value is 1 when folded and 0 when open.
        const double turned = marks.value(QStringLiteral("arrow:") + heading.id, heading.folded, wide ? 150 : 120);
        recipe_marks::foldArrow(painter, heading.arrow, turned, wide ? palette.outline : palette.inkMuted);
    }
}

bool handleRecipeListKey(QKeyEvent* event, RecipeTextSurface& text)
{
    if (event->matches(QKeySequence::SelectAll)) {
        text.selectAll();
        return true;
    }
    // Copy counts as handled even without a selection, and the clipboard then keeps its content.
    if (event->matches(QKeySequence::Copy)) {
        if (text.hasSelection())
            ClipboardText::write(text.selectedText());
        return true;
    }
    return false;
}

} // namespace quillmere
