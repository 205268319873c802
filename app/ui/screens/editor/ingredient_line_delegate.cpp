/*
 * Draws the rows of the ingredient list and supplies their inline editors. To keep repaints cheap,
 * marks are copied from pixmaps held by stamps() and text is drawn from layouts held by
 * shapedText(). beginPaint() fixes colours, fonts and pixel ratio for the rows that follow, so it
 * has to be called again before a repaint in which any of these may differ; without it a row works
 * out its own look. Painting, editor placement and mouse hits share fieldRect() and menuRect(),
 * which keeps what is seen and what reacts in step. Edits leave through commitData and the
 * delegate's signals.
 */
#include "ui/screens/editor/ingredient_line_delegate.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/editor/ingredient_line_edit.h"
#include "ui/screens/editor/ingredient_lines_model.h"
#include "ui/widgets/cached_stamp.h"
#include "ui/widgets/recipe_image.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>
#include <functional>
#include <limits>

namespace quillmere {

namespace {

using RowColors = IngredientLineDelegate::RowColors;

// Both returns fill RowColors by position, so adding or moving a member means changing the two
// lists together. The palette stands in when the widget has no theme.
RowColors colorsOf(const QWidget* widget, const QPalette& palette)
{
    const auto theme = themeOf(widget);
    if (!theme)
        return {palette.color(QPalette::Highlight), palette.color(QPalette::Text),
            palette.color(QPalette::PlaceholderText), palette.color(QPalette::Mid), palette.color(QPalette::AlternateBase)};
    const ColorScheme& scheme = theme->colorScheme;
    return {scheme.primary, scheme.onSurface, scheme.onSurfaceVariant, scheme.outlineVariant, scheme.surfaceContainerHigh};
}

// Three dots 5.5 apart with radius 1.8 stand 14.6 pixels high and 3.6 wide, which fits the 8 by 20
// stamp they are drawn into.
void paintMenuDots(QPainter* painter, const QRect& box, const QColor& color)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    const QPointF centre = QRectF(box).center();
    for (int i = -1; i <= 1; ++i)
        painter->drawEllipse(centre + QPointF(0, i * 5.5), 1.8, 1.8);
}

// The first stroke runs the full width and the two below start 4 pixels further in. In a box 18
// pixels high they lie at 4, 9 and 14.
void paintSectionMark(QPainter* painter, const QRectF& box, const QColor& color)
{
    painter->setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    const double left = box.left() + 2;
    const double right = box.right() - 2;
    for (int i = 0; i < 3; ++i) {
        const double y = box.top() + 4 + i * 5;
        painter->drawLine(QPointF(i == 0 ? left : left + 4, y), QPointF(right, y));
    }
}

// Holds a dot of radius 4 that sits half a pixel low: it covers 1.5 to 9.5 vertically, leaving
// room for its soft edge.
constexpr int kDotBox = 10;
constexpr int kFieldRadius = 10;
// A corner of the field's outline: the arc and the pixel after it.
constexpr int kCornerBox = kFieldRadius + 1;
constexpr QSize kMenuDotsSize(8, 20);
// When this many texts are held the whole cache is emptied, rather than single entries being
// dropped.
constexpr qsizetype kShapedTextsKept = 512;

// Kept in the application's pixmap cache under `name`, the colour and the ratio, so every list
// of ingredient lines in one look shares them.
QPixmap stampOf(const char* name, const QColor& color, const QSize& size, qreal ratio,
    const std::function<void(QPainter&)>& draw)
{
    // The size is not part of the key, so two marks of different size must have different names or
    // one would be served for the other.
    const QString key = QStringLiteral("ingredient-row-%1-%2-%3")
                            .arg(QLatin1String(name), QString::number(color.rgba(), 16), QString::number(ratio));
    // Sizes are given in logical pixels and scaled here: a 10 by 10 mark at ratio 2 is kept as 20
    // by 20 device pixels.
    return cachedStamp(key, size * ratio, ratio, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    });
}

// The field's rounded outline from its four drawn corners and four one-pixel edges.
void paintFieldOutline(QPainter* painter, const QRect& field, const QPixmap& corners, const QColor& color)
{
    // Source rectangles count device pixels while targets count logical ones. At ratio 2 an 11
    // pixel corner is therefore read from a 22 pixel quarter of the stamp.
    const qreal ratio = corners.devicePixelRatio();
    const int c = kCornerBox;
    const qreal source = c * ratio;
    painter->drawPixmap(QRectF(field.left(), field.top(), c, c), corners, QRectF(0, 0, source, source));
    // QRect::right() is the last column inside the rectangle, hence the + 1: a field from 0 to 99
    // puts its right corner at 89, covering 89 to 99.
    painter->drawPixmap(QRectF(field.right() + 1 - c, field.top(), c, c), corners, QRectF(source, 0, source, source));
    painter->drawPixmap(QRectF(field.left(), field.bottom() + 1 - c, c, c), corners, QRectF(0, source, source, source));
    painter->drawPixmap(
        QRectF(field.right() + 1 - c, field.bottom() + 1 - c, c, c), corners, QRectF(source, source, source, source));
    painter->fillRect(QRect(field.left() + c, field.top(), field.width() - 2 * c, 1), color);
    painter->fillRect(QRect(field.left() + c, field.bottom(), field.width() - 2 * c, 1), color);
    painter->fillRect(QRect(field.left(), field.top() + c, 1, field.height() - 2 * c), color);
    painter->fillRect(QRect(field.right(), field.top() + c, 1, field.height() - 2 * c), color);
}

// Where an ingredient row's dot and every row's menu dots go.
QPoint dotAt(const QRect& row, const QRect& field)
{
    // Centres the dot 12 pixels into the row, so its 10 pixel box begins at 7.
    return {row.left() + 12 - kDotBox / 2, field.center().y() - kDotBox / 2};
}

QPoint menuDotsAt(const QRect& menu)
{
    // In the 28 by 32 menu area the 8 by 20 dots start 10 pixels in and 6 down.
    return {menu.left() + menu.width() / 2 - kMenuDotsSize.width() / 2,
        menu.top() + menu.height() / 2 - kMenuDotsSize.height() / 2};
}

QFont rowFont(const QFont& base, int pixelSize)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

// One line of text laid out once, as wide as it runs, for every later paint.
struct IngredientLineDelegate::ShapedText {
    std::unique_ptr<QTextLayout> layout;
    qreal width = 0;
    qreal height = 0;

    void draw(QPainter* painter, const QPointF& topLeft) const { layout->draw(painter, topLeft); }
};

namespace {

using ShapedText = IngredientLineDelegate::ShapedText;

std::shared_ptr<ShapedText> layOut(const QString& text, const QFont& font)
{
    auto shaped = std::make_shared<ShapedText>();
    shaped->layout = std::make_unique<QTextLayout>(text, font);
    QTextLayout& layout = *shaped->layout;
    // Keeps the shaped glyphs after the layout ends, so later draws need not shape the text again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid()) {
        line.setLeadingIncluded(true);
        // A width no text reaches keeps it all on one line; shapedText() then measures the result
        // and shortens it if need be.
        line.setLineWidth(std::numeric_limits<int>::max());
    }
    layout.endLayout();
    const QRectF box = layout.boundingRect();
    shaped->width = box.width();
    shaped->height = box.height();
    return shaped;
}

} // namespace

IngredientLineDelegate::IngredientLineDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void IngredientLineDelegate::beginPaint(const QStyleOptionViewItem& option, const QPaintDevice* device)
{
    // Cleared first because lookFor() returns the stored look when there is one, and would
    // otherwise hand back that of the previous repaint.
    m_look.reset();
    m_look = lookFor(option, device);
}

IngredientLineDelegate::RowLook IngredientLineDelegate::lookFor(const QStyleOptionViewItem& option,
    const QPaintDevice* device) const
{
    if (m_look)
        return *m_look;
    RowLook look;
    look.colors = colorsOf(option.widget, option.palette);
    // With no device the ratio falls back to 1, and the fonts below are used as they are.
    look.ratio = device ? device->devicePixelRatioF() : 1.0;
    const auto resolved = [device](const QFont& font) { return device ? QFont(font, device) : font; };
    look.text = resolved(rowFont(option.font, 14));
    look.heading = look.text;
    look.heading.setBold(true);
    // createEditor() gives heading editors the same weight, size and spacing, so the text keeps
    // its look when editing starts. Change both together.
    look.heading.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    look.small = resolved(rowFont(option.font, 12));
    return look;
}

QRect IngredientLineDelegate::fieldRect(const QRect& row, bool isHeader)
{
    const int height = isHeader ? kHeadingHeight : kIngredientHeight;
    // Leaves 26 pixels on the left for the row's mark and 36 on the right for the menu. A row 400
    // wide gets a field from 26 to 363. The height comes from the text line alone, so linked
    // recipes below do not stretch the outline.
    return QRect(row.left() + 26, row.top() + 6, row.width() - 26 - 36, height - 12);
}

QRect IngredientLineDelegate::menuRect(const QRect& row)
{
    // Measured from the row's top, so the menu stays beside the text line however many links
    // follow. In a row 400 wide it spans 367 to 394, clear of the field's end at 363.
    return QRect(row.right() - 32, row.top() + 10, 28, 32);
}

int IngredientLineDelegate::rowHeight(const IngredientLinesModel& model, int row) const
{
    if (m_sortMode)
        return kSortTileHeight;
    if (model.isHeader(row))
        return kHeadingHeight;
    // paint() steps down by the same kLinkHeight for each linked recipe, so the two must agree or
    // the last title would run into the next row.
    return kIngredientHeight + model.linkCount(row) * kLinkHeight;
}

QSize IngredientLineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_sortMode)
        return {option.rect.width(), kSortTileHeight};
    // Asked for every row on each layout: read the lines directly rather than through variants.
    if (const auto* model = qobject_cast<const IngredientLinesModel*>(index.model()))
        return {option.rect.width(), rowHeight(*model, index.row())};
    // Taken for other models, such as a proxy around the lines. It repeats the sums of rowHeight()
    // from the model's roles.
    if (index.data(IngredientLinesModel::HeaderRole).toBool())
        return {option.rect.width(), kHeadingHeight};
    const auto links = index.data(IngredientLinesModel::LinkedTitlesRole).toStringList();
    return {option.rect.width(), kIngredientHeight + int(links.size()) * kLinkHeight};
}

void IngredientLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (m_sortMode) {
        paintSortTile(painter, option, index);
        return;
    }
    // The look of this paint, or one made for this row alone.
    std::optional<RowLook> ownLook;
    // Kept in a local so that the reference below stays valid to the end of the paint, without
    // storing a look that later rows might wrongly reuse.
    if (!m_look)
        ownLook = lookFor(option, painter->device());
    const RowLook& look = m_look ? *m_look : *ownLook;
    const RowColors& colors = look.colors;
    // Read straight from the lines where the model is ours: a row's two variants cost more
    // than its marks.
    const auto* model = qobject_cast<const IngredientLinesModel*>(index.model());
    const EditorLine* line = model ? &model->lines().at(index.row()) : nullptr;
    const bool isHeader = line ? line->isHeader : index.data(IngredientLinesModel::HeaderRole).toBool();
    const QString text = line ? line->text : index.data(Qt::DisplayRole).toString();
    const QRect row = option.rect;
    const QRect field = fieldRect(row, isHeader);
    const qreal ratio = look.ratio;
    const Stamps& art = stamps(colors.accent, colors.outline, colors.muted, ratio);

    // No save and restore around the row: each sets the pen it draws with, and a restored
    // state makes the painter set up its pen, brush and hints again for the next row's first
    // stroke, which cost as much as copying the row's marks.
    if (!painter->testRenderHint(QPainter::Antialiasing))
        painter->setRenderHint(QPainter::Antialiasing);
    if (isHeader) {
        paintSectionMark(painter, QRectF(row.left() + 4, row.top() + 14, 18, 18), colors.accent);
        // An empty line shows its hint instead, in the muted colour to set it apart from typed
        // text.
        painter->setPen(text.isEmpty() ? colors.muted : colors.accent);
        drawShapedText(painter, field.adjusted(8, 0, -8, 0),
            text.isEmpty() ? contextCatalogue(option.widget)->ingredientHeaderHint() : text, look.heading);
    } else {
        if (!art.lead.isNull()) {
            // The lead piece begins at the dot's left edge, not the field's, but at the field's
            // top, because the dot and the left end of the outline are in one pixmap.
            painter->drawPixmap(dotAt(row, field).x(), field.top(), art.lead);
            painter->drawPixmap(field.right() + 1 - kCornerBox, field.top(), art.trail);
            painter->fillRect(QRect(field.left() + kCornerBox, field.top(), field.width() - 2 * kCornerBox, 1), colors.outline);
            painter->fillRect(
                QRect(field.left() + kCornerBox, field.bottom(), field.width() - 2 * kCornerBox, 1), colors.outline);
        } else {
            // Reached at fractional ratios such as 1.5, where stamps() leaves the combined pieces
            // null.
            painter->drawPixmap(dotAt(row, field), art.dot);
            paintFieldOutline(painter, field, art.corners, colors.outline);
        }
        painter->setPen(text.isEmpty() ? colors.muted : colors.ink);
        drawShapedText(painter, field.adjusted(10, 0, -10, 0),
            text.isEmpty() ? contextCatalogue(option.widget)->hintIngredientLine() : text, look.text);

        // Linked recipes under the line, in link order.
        const QList<Recipe> linked =
            model && model->linkCount(index.row()) > 0 ? model->linkedRecipes(index.row()) : QList<Recipe>{};
        // Links start below the text line, whose height is the same whether or not there are any.
        int y = row.top() + kIngredientHeight;
        for (const Recipe& recipe : linked) {
            const QRectF arrow(row.left() + 20, y + 4, 14, 14);
            painter->setPen(QPen(colors.accent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // An elbow: down from (3, 1) to (3, 9), then right to (12, 9), leading from the line
            // to its recipe.
            painter->drawPolyline(QPolygonF(QList<QPointF>{arrow.topLeft() + QPointF(3, 1), arrow.topLeft() + QPointF(3, 9),
                arrow.topLeft() + QPointF(12, 9)}));
            const QRectF thumb(row.left() + 40, y + 2, 20, 20);
            const QPixmap picture =
                RecipeImage::thumbnail(recipe.imagePath.value_or(QString()), 40, thumb.size(), 4, ratio);
            if (!picture.isNull()) {
                painter->drawPixmap(thumb.topLeft(), picture);
            } else {
                // Without a picture a rounded square in a faint accent takes its place, so the
                // titles stay aligned.
                QColor tint = colors.accent;
                tint.setAlphaF(0.2);
                painter->setPen(Qt::NoPen);
                painter->setBrush(tint);
                painter->drawRoundedRect(thumb, 4, 4);
            }
            painter->setPen(colors.accent);
            // In a row starting at 0 and 400 wide the thumbnail ends at 60, so the title starts at
            // 68 and has 323 pixels before it is elided.
            const QRect titleBox(int(thumb.right()) + 8, y, row.right() - int(thumb.right()) - 16, kLinkHeight - 2);
            drawShapedText(painter, titleBox, recipe.title, look.small);
            y += kLinkHeight;
        }
    }
    // The trail piece already contains the menu dots. Headings do not draw that piece and
    // fractional ratios have none, so both need the dots drawn here.
    if (isHeader || art.trail.isNull())
        painter->drawPixmap(menuDotsAt(menuRect(row)), art.menuDots);
}

void IngredientLineDelegate::paintSortTile(QPainter* painter, const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    // Uses the look set by beginPaint() when there is one and makes one for this tile otherwise.
    const RowColors colors = lookFor(option, painter->device()).colors;
    const bool isHeader = index.data(IngredientLinesModel::HeaderRole).toBool();
    const QString text = index.data(Qt::DisplayRole).toString();
    const QRect row = option.rect.adjusted(4, 2, -4, -2);

    // Sort tiles change the font as well as pen and brush, and put the painter's state back when
    // done, unlike the ordinary rows.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.raised);
        painter->drawRoundedRect(QRectF(row), 12, 12);
    }
    if (isHeader) {
        paintSectionMark(painter, QRectF(row.left() + 8, row.center().y() - 8, 16, 16), colors.accent);
    } else {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.accent);
        painter->drawEllipse(QPointF(row.left() + 16, row.center().y() + 0.5), 4, 4);
    }
    QFont font = rowFont(option.font, 14);
    font.setBold(isHeader);
    font.setItalic(text.isEmpty());
    painter->setFont(font);
    painter->setPen(text.isEmpty() ? colors.muted : (isHeader ? colors.accent : colors.ink));
    QString shown = text;
    if (text.isEmpty()) {
        const auto l10n = contextCatalogue(option.widget);
        shown = isHeader ? l10n->emptyHeader() : l10n->emptyIngredient();
    }
    // Leaves 34 pixels for the mark and 36 for the drag handle, whose two columns of dots are
    // centred 20 and 14 pixels from the tile's last column.
    drawShapedText(painter, QRect(row.left() + 34, row.top(), row.width() - 34 - 36, row.height()), shown, painter->font());
    // The drag handle: two rows of three dots.
    painter->setPen(Qt::NoPen);
    painter->setBrush(colors.muted);
    const QPointF handle(row.right() - 20, row.center().y());
    for (int column = 0; column < 2; ++column) {
        for (int dot = -1; dot <= 1; ++dot)
            painter->drawEllipse(handle + QPointF(column * 6, dot * 5.5), 1.6, 1.6);
    }
    painter->restore();
}

const IngredientLineDelegate::Stamps& IngredientLineDelegate::stamps(const QColor& accent, const QColor& outline,
    const QColor& muted, qreal ratio)
{
    // Every list in one look draws the same marks: the last set made serves the next list too,
    // which then skips building their cache keys. UI thread only, as all painting; let go with
    // the application, as pixmaps must not outlive it.
    static Stamps* kept = nullptr;
    if (!kept) {
        kept = new Stamps;
        // Runs as the application object is torn down. Resetting the pointer matters too, as a
        // later call would otherwise use the deleted set.
        qAddPostRoutine([] {
            delete kept;
            kept = nullptr;
        });
    }
    Stamps& art = *kept;
    // Colours are compared with their alpha. Lists in different looks replace each other's set
    // here, though the pixmap cache can still hold the stamps of both.
    if (art.ratio == ratio && art.accent == accent.rgba() && art.outline == outline.rgba()
        && art.muted == muted.rgba())
        return art;
    art.accent = accent.rgba();
    art.outline = outline.rgba();
    art.muted = muted.rgba();
    art.ratio = ratio;
    art.dot = stampOf("dot", accent, QSize(kDotBox, kDotBox), ratio, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        // Half a pixel low, as the field's centre line falls between two pixel rows.
        p.drawEllipse(QPointF(kDotBox / 2.0, kDotBox / 2.0 + 0.5), 4, 4);
    });
    art.corners = stampOf("corners", outline, QSize(2 * kCornerBox, 2 * kCornerBox), ratio, [&](QPainter& p) {
        QPainterPath shape;
        // Pulled in by half a pixel so that the one pixel pen covers whole pixels. In the 22 by 22
        // stamp each arc ends 10.5 from its side, inside the 11 pixel quarter copied for a corner.
        shape.addRoundedRect(QRectF(0, 0, 2 * kCornerBox, 2 * kCornerBox).adjusted(0.5, 0.5, -0.5, -0.5),
            kFieldRadius, kFieldRadius);
        p.setPen(QPen(outline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    });
    art.menuDots = stampOf("menu", muted, kMenuDotsSize, ratio,
        [&](QPainter& p) { paintMenuDots(&p, QRect(QPoint(), kMenuDotsSize), muted); });

    // An ingredient row's marks in two copies instead of eight: the dot with the field's left
    // end, and the field's right end with the menu dots; only the top and bottom edges, as wide
    // as the row, are filled on each row. The pieces sit a whole number of pixels apart only at
    // a whole pixel ratio, so other ratios copy them one by one.
    art.lead = QPixmap();
    art.trail = QPixmap();
    // Both pieces were emptied just before, so stopping here can't leave those of an earlier ratio
    // behind. paint() takes the null pieces as its sign to draw the marks singly.
    if (ratio != std::floor(ratio))
        return art;
    // A sample row, used for the distances between marks. These are measured from the field's
    // ends, so the width of 400 does not affect the pieces and they suit rows of other widths.
    const QRect row(0, 0, 400, kIngredientHeight);
    const QRect field = fieldRect(row, false);
    const QPoint dot = dotAt(row, field);
    const int c = kCornerBox;
    const qreal source = c * ratio;
    const QString colorsKey = QStringLiteral("%1-%2-%3-%4")
                                  .arg(QString::number(accent.rgba(), 16), QString::number(outline.rgba(), 16),
                                      QString::number(muted.rgba(), 16), QString::number(ratio));
    // With the field at 26, corners of 11 and the dot's box at 7, the lead is 30 pixels wide and
    // the outline starts 19 into it.
    const QSize leadSize(field.left() + c - dot.x(), field.height());
    art.lead = cachedStamp(QStringLiteral("ingredient-row-lead-") + colorsKey, leadSize * ratio, ratio,
        [&](QPainter& p) {
            const int x = field.left() - dot.x();
            p.drawPixmap(QPointF(0, dot.y() - field.top()), art.dot);
            p.drawPixmap(QRectF(x, 0, c, c), art.corners, QRectF(0, 0, source, source));
            p.drawPixmap(QRectF(x, field.height() - c, c, c), art.corners, QRectF(0, source, source, source));
            // Just the upright edge between the corners. The top and bottom edges depend on the
            // row's width and are filled in by paint().
            p.fillRect(QRect(x, c, 1, field.height() - 2 * c), outline);
        });
    const int trailLeft = field.right() + 1 - c;
    const QPoint dots = menuDotsAt(menuRect(row));
    // Here the trail starts at 353 and the menu dots end at 385, which makes it 32 wide. The max
    // keeps the whole corner should the dots ever lie closer in.
    const QSize trailSize(std::max(c, dots.x() + kMenuDotsSize.width() - trailLeft), field.height());
    art.trail = cachedStamp(QStringLiteral("ingredient-row-trail-") + colorsKey, trailSize * ratio, ratio,
        [&](QPainter& p) {
            p.drawPixmap(QRectF(0, 0, c, c), art.corners, QRectF(source, 0, source, source));
            p.drawPixmap(QRectF(0, field.height() - c, c, c), art.corners, QRectF(source, source, source, source));
            // Column c - 1 is the last of the corner box, which is where the field's right edge
            // falls.
            p.fillRect(QRect(c - 1, c, 1, field.height() - 2 * c), outline);
            p.drawPixmap(QPointF(dots.x() - trailLeft, dots.y() - field.top()), art.menuDots);
        });
    return art;
}

// Gives a font a small number to stand for it in text keys, adding it if it is new. A linear
// search is enough for a list of at most eight.
qsizetype IngredientLineDelegate::textFont(const QFont& font) const
{
    for (qsizetype i = 0; i < m_textFonts.size(); ++i) {
        if (m_textFonts.at(i) == font)
            return i;
    }
    // Sort mode and a change of theme or text size bring other fonts; the texts laid out in
    // the fonts let go name them by their place.
    if (m_textFonts.size() >= 8) {
        m_textFonts.clear();
        m_texts.clear();
    }
    m_textFonts.append(font);
    return m_textFonts.size() - 1;
}

// The result is owned by the cache and may go when a later call empties it, so draw with it at
// once and don't hold on to the reference.
const IngredientLineDelegate::ShapedText& IngredientLineDelegate::shapedText(const QString& text, const QFont& font,
    int width) const
{
    // The key is made before the lookup because textFont() may itself clear the texts.
    TextKey key{textFont(font), width, text};
    auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd())
        return **found;
    // A long recipe pastes hundreds of lines, but only a screenful is painted at a time.
    if (m_texts.size() >= kShapedTextsKept)
        m_texts.clear();
    // Laid out straight into lines the painter draws: a static text would lay it out and then
    // replay it through a recording painter.
    std::shared_ptr<ShapedText> shaped = layOut(text, font);
    // Laid out a second time from the shortened text, but stored under the full text and the
    // width, so the next paint finds it without measuring again.
    if (shaped->width > width)
        shaped = layOut(QFontMetrics(font).elidedText(text, Qt::ElideRight, width), font);
    return **m_texts.insert(std::move(key), std::move(shaped));
}

void IngredientLineDelegate::drawShapedText(QPainter* painter, const QRect& box, const QString& text,
    const QFont& font) const
{
    const ShapedText& shaped = shapedText(text, font, box.width());
    // Centres the text vertically and then rounds to a whole pixel: a text 17 high in a box 40
    // high at 6 comes to 17.5 and is drawn at 18.
    const qreal top = box.top() + (box.height() - shaped.height) / 2.0;
    shaped.draw(painter, QPointF(box.left(), qRound(top)));
}

QWidget* IngredientLineDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new IngredientLineEdit(parent);
    const auto l10n = contextCatalogue(parent);
    const bool isHeader = index.data(IngredientLinesModel::HeaderRole).toBool();
    edit->setPlaceholderText(isHeader ? l10n->ingredientHeaderHint() : l10n->hintIngredientLine());
    edit->setFrame(false);
    if (isHeader) {
        QFont font = edit->font();
        font.setBold(true);
        font.setPixelSize(14);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        edit->setFont(font);
        edit->setProperty("ingredientHeading", true);
    }
    // Follows its line when rows are inserted or moved while the editor is open, where a plain
    // index could name another one. It turns invalid if the line is removed, hence the checks
    // below.
    const QPersistentModelIndex where(index);
    // Commits on every keystroke. textEdited fires for the user's typing but not for setText(), so
    // an update from setEditorData() does not start another commit. The cast is needed because
    // createEditor() is const and signals are not.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT const_cast<IngredientLineDelegate*>(this)->commitData(edit); });
    connect(edit, &IngredientLineEdit::linesPasted, this, [this, where](const QString& whole) {
        if (where.isValid())
            Q_EMIT const_cast<IngredientLineDelegate*>(this)->linesPasted(where.row(), whole);
    });
    // Enter just reports the row; adding or focusing the next line is left to the receiver.
    connect(edit, &QLineEdit::returnPressed, this, [this, where] {
        if (where.isValid())
            Q_EMIT const_cast<IngredientLineDelegate*>(this)->nextLineRequested(where.row());
    });
    return edit;
}

void IngredientLineDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = qobject_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // The model echoes every keystroke back; setting the same text again would move the cursor.
    if (edit && edit->text() != text)
        edit->setText(text);
}

void IngredientLineDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* edit = qobject_cast<QLineEdit*>(editor))
        model->setData(index, edit->text(), Qt::EditRole);
}

void IngredientLineDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
    const QModelIndex& index) const
{
    const bool isHeader = index.data(IngredientLinesModel::HeaderRole).toBool();
    // Sits inside the painted outline, 6 pixels in from the sides and 4 from top and bottom, so
    // that the row's border stays visible around the editor.
    editor->setGeometry(fieldRect(option.rect, isHeader).adjusted(6, 4, -6, -4));
}

bool IngredientLineDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    if (!m_sortMode && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Tests the whole 28 by 32 menu area, which is easier to hit than the small dots drawn in
        // it. Returning true ends the handling of this release; the global position tells the
        // receiver where to open the menu.
        if (mouse->button() == Qt::LeftButton && menuRect(option.rect).contains(mouse->position().toPoint())) {
            Q_EMIT menuRequested(index.row(), mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace quillmere

#include "moc_ingredient_line_delegate.cpp"
