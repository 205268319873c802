/*
 * Lays out and paints a recipe's ingredients: sections with headings, rows with a tick circle, and
 * lines for linked recipes. rebuild() turns the inputs and settings into lists of shown
 * ingredients and sections; relayout() turns those, for one width, into rectangles and text runs.
 * Painting, hit testing, tooltips and child placement all read the same rectangles, so what is
 * drawn and what reacts agree. A layout width of -1 marks the rectangles as stale. Ticks and folds
 * are not kept here but in notifiers of the app context, by recipe id, and are read once per
 * layout.
 */
#include "ui/screens/recipe/ingredients_view.h"

#include "data/allergen.h"
#include "data/ingredient_images.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/checked_items_notifier.h"
#include "providers/collapsed_sections_notifier.h"
#include "providers/section_ticking.h"
#include "providers/settings_notifier.h"
#include "router/route_table.h"
#include "services/ingredients/localized_units.h"
#include "services/recipe_view/ingredient_display_line.h"
#include "services/recipe_view/recipe_sections.h"
#include "ui/screens/recipe/recipe_list_sections.h"
#include "ui/screens/recipe/recipe_text_surface.h"
#include "ui/screens/recipe/recipe_view_paint.h"
#include "ui/screens/recipe/recipe_view_pointer.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/clickable.h"
#include "ui/widgets/recipe_image.h"
#include "utils/display_title.h"

#include <QBitmap>
#include <QFontMetricsF>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// Of these sizes only the button height follows the font scale, and only upwards.
constexpr double kTick = 22;
constexpr double kAmountColumn = 72;
constexpr double kLinkIndent = 42;
constexpr double kThumb = 24;
constexpr double kLinkLineHeight = 28;
constexpr double kButtonHeight = 48;

// One ingredient as the view shows it: worked out when the inputs or settings change, not on
// every layout.
struct ShownIngredient {
    Ingredient row;
    IngredientDisplayLine display;
    QString emoji;
    // A position in this list is what LinkLine::index holds, and the order in which
    // syncThumbnails() makes the pictures.
    QList<Recipe> links;
    // Position in Layout::sections, from which activate() finds the ids and the heading that
    // belong to a ticked row.
    int section = 0;
};

// The heading is empty for ingredients that stand under none; such a section gets no heading line.
struct ShownSection {
    std::optional<Ingredient> heading;
    QList<int> items; // positions into the shown ingredients
    QStringList itemIds;
};

// Also reports how many leading characters to set bold: the amount and the one character after it,
// so "250" gives 4. Without an amount it is 0 and nothing is bold. This fits only a text that
// begins with the amount.
QString inlineText(const IngredientDisplayLine& display, const QString& name, int* boldLength)
{
    *boldLength = display.amount.isEmpty() ? 0 : static_cast<int>(display.amount.size()) + 1;
    return ingredientDisplayText(display, name);
}

// The emoji of a name, remembered: finding one scans the whole picture table, which costs more
// than laying out the list, and pages and rescales show the same names again.
QString emojiFor(const QString& name)
{
    // Shared by all views without a lock, so it belongs to the GUI thread.
    static QHash<QString, QString> known;
    if (const auto found = known.constFind(name); found != known.constEnd())
        return *found;
    // Bounds the memory by dropping everything at once; names still in use are looked up again
    // when next asked for.
    if (known.size() > 4096)
        known.clear();
    return *known.insert(name, IngredientImages::getEmoji(name));
}

QList<QTextLayout::FormatRange> boldPrefix(int length)
{
    if (length <= 0)
        return {};
    QTextLayout::FormatRange range;
    range.start = 0;
    range.length = length;
    range.format.setFontWeight(QFont::DemiBold);
    return {range};
}

} // namespace

// Holds both stages: rebuild() fills ingredients, sections and empty, and relayout() refills the
// rest for one width. It sits behind a pointer, which lets const methods such as relayout() and
// fitTrailing() write to it.
struct IngredientsView::Layout {
    // The width the rectangles are valid for, or -1 when they have to be worked out again.
    int width = -1;
    int height = 0;
    RecipeViewPalette palette;
    QList<ShownIngredient> ingredients;
    QList<ShownSection> sections;
    bool empty = true;

    struct Row {
        // Position in ingredients, which differs from the row's own position once a section above
        // is folded, because folded sections have no rows.
        int ingredient = 0;
        QRectF box;
        QRectF tick;
        QRectF emoji;
        // Stays null for a row without avoided allergens, and paintEvent() tests for that.
        QRectF allergen;
        bool ticked = false;
    };
    struct LinkLine {
        int ingredient = 0;
        int index = 0;
        QRectF line;
        QRectF arrow;
        QRectF thumb;
        QRectF open;
    };
    QList<QRectF> boxes;
    QList<RecipeSectionHeading> headings;
    QList<QLineF> dividers;
    QList<QLineF> hairlines;
    QList<Row> rows;
    QList<LinkLine> links;
    QRectF button;
    QRectF trailing;
    // Where the trailing section goes and what follows it, so that a new height of that section
    // moves only it.
    QRectF trailingSlot;
    double bottomPad = 0;
    QFont emojiFont;
    QFont countFont;
};

// The button is made before the first rebuild() because placeChildren() uses it without a null
// check.
IngredientsView::IngredientsView(AppContext& context, IngredientsViewInputs inputs, QWidget* parent)
    : RecipeRowsView(context, parent), m_inputs(std::move(inputs)), m_layout(std::make_unique<Layout>())
{
    m_addButton = new Clickable(
        [this](QPainter& painter, const QRect& box, bool highlighted) { paintAddButton(painter, box, highlighted); },
        [this] { emit addToShoppingListRequested(); }, contextCatalogue(this)->recipeAddToShoppingList(), this);
    m_addButton->setCursor(Qt::PointingHandCursor);

    watch(m_context.settings().state(), this, [this](const AppSettings&) { rebuild(); });
    rebuild();
}

// Defined here because Layout is complete only in this file, and the unique_ptr needs the full
// type to delete it.
IngredientsView::~IngredientsView() = default;

// Rebuilds without comparing, unlike the single-value setters below, which return early when
// nothing changes.
void IngredientsView::setInputs(IngredientsViewInputs inputs)
{
    m_inputs = std::move(inputs);
    rebuild();
}

void IngredientsView::setScale(double scale)
{
    if (m_inputs.scale == scale)
        return;
    m_inputs.scale = scale;
    rebuild();
}

void IngredientsView::setConversion(UnitConversion conversion)
{
    if (m_inputs.conversion == conversion)
        return;
    m_inputs.conversion = conversion;
    rebuild();
}

void IngredientsView::setFace(RecipeViewFace face)
{
    if (m_inputs.face == face)
        return;
    m_inputs.face = face;
    rebuild();
}

void IngredientsView::setFontScale(double scale)
{
    if (m_inputs.fontScale == scale)
        return;
    m_inputs.fontScale = scale;
    rebuild();
}

// Takes the section over as a child and deletes the one it replaces; null just removes it. The
// event filter is what reports a new height of the section, so it comes off the old widget before
// that one goes.
void IngredientsView::setTrailingSection(QWidget* section)
{
    if (m_trailing == section)
        return;
    if (m_trailing) {
        m_trailing->removeEventFilter(this);
        m_trailing->deleteLater();
    }
    m_trailing = section;
    if (section) {
        section->setParent(this);
        section->installEventFilter(this);
        section->show();
    }
    trailingChanged();
}

void IngredientsView::setAddToShoppingAvailable(bool available, const QString& reasonWhenNot)
{
    m_addButton->setEnabled(available);
    m_addButton->setToolTip(available ? QString() : reasonWhenNot);
    m_addButton->update();
}

// Lays out first, so the answer fits the current width even before a paint. A row's box includes
// its link lines, so a point on a link gives the ingredient it hangs under. Headings, gaps and
// folded ingredients give -1.
int IngredientsView::ingredientIndexAt(const QPoint& point) const
{
    relayout(width());
    for (const Layout::Row& row : m_layout->rows) {
        if (row.box.contains(point))
            return row.ingredient;
    }
    return -1;
}

// An unknown id and an ingredient in a folded section both give an empty rectangle, since only
// laid-out rows are searched.
QRect IngredientsView::tickTarget(const QString& ingredientId) const
{
    relayout(width());
    for (const Layout::Row& row : m_layout->rows) {
        if (m_layout->ingredients.at(row.ingredient).row.id == ingredientId)
            return row.tick.toAlignedRect();
    }
    return {};
}

QRect IngredientsView::headingTarget(const QString& headingId) const
{
    relayout(width());
    for (const RecipeSectionHeading& heading : m_layout->headings) {
        if (heading.id == headingId)
            return heading.line.toAlignedRect();
    }
    return {};
}

QRect IngredientsView::linkTarget(const QString& ingredientId, int linkIndex) const
{
    relayout(width());
    for (const Layout::LinkLine& link : m_layout->links) {
        if (m_layout->ingredients.at(link.ingredient).row.id == ingredientId && link.index == linkIndex)
            return link.line.toAlignedRect();
    }
    return {};
}

QRect IngredientsView::allergenMarkRect(const QString& ingredientId) const
{
    return rowPart(ingredientId, RowPart::allergen);
}

QRect IngredientsView::emojiRect(const QString& ingredientId) const
{
    return rowPart(ingredientId, RowPart::emoji);
}

// Empty for an unknown or folded ingredient, and for the allergen part of a row that has no mark.
QRect IngredientsView::rowPart(const QString& ingredientId, RowPart part) const
{
    relayout(width());
    for (const Layout::Row& row : m_layout->rows) {
        if (m_layout->ingredients.at(row.ingredient).row.id == ingredientId)
            return (part == RowPart::emoji ? row.emoji : row.allergen).toAlignedRect();
    }
    return {};
}

// Redoes the costly part: order, sections, scaled and converted amounts, emoji and links. It fills
// a fresh Layout, whose width of -1 makes the next relayout() run in full, and swaps it in only
// when it is complete.
void IngredientsView::rebuild()
{
    const AppSettings& settings = m_context.settings().value();
    QStringList avoided;
    for (Allergen allergen : settings.allergens)
        avoided.append(allergenKey(allergen));
    const LocalizedUnits units = LocalizedUnits::of(this);

    auto next = std::make_unique<Layout>();
    const QList<Ingredient> ordered = ingredientsInDisplayOrder(m_inputs.recipe.ingredients, m_inputs.recipe.links);
    next->empty = ordered.isEmpty();
    for (const RecipeSection<Ingredient>& section : groupIntoSections(ordered)) {
        ShownSection shown;
        shown.heading = section.heading;
        shown.itemIds = section.itemIds();
        for (const Ingredient& row : section.items) {
            ShownIngredient ingredient;
            ingredient.row = row;
            ingredient.display = ingredientDisplayLine(row, m_inputs.scale, m_inputs.conversion, units, avoided);
            ingredient.emoji = emojiFor(row.name);
            for (const RecipeLinkInfo& link : m_inputs.recipe.links.value(row.id))
                ingredient.links.append(link.recipe);
            // Read before this section is appended, so the current size is the position it will
            // get: 0 for the first.
            ingredient.section = static_cast<int>(next->sections.size());
            shown.items.append(static_cast<int>(next->ingredients.size()));
            next->ingredients.append(std::move(ingredient));
        }
        next->sections.append(std::move(shown));
    }
    m_layout = std::move(next);
    // Needs the new m_layout, and comes before the layout so that the pictures match the links
    // when they are placed.
    syncThumbnails();
    relayoutNow();
}

int IngredientsView::laidOutHeight() const
{
    return m_layout->height;
}

bool IngredientsView::isLaidOut() const
{
    return m_layout->width >= 0;
}

// For a change that leaves the shown ingredients alone but moves or restyles lines, such as a tick
// or a fold.
void IngredientsView::forgetLayout() const
{
    m_layout->width = -1;
}

// Walks down the page with y and records where everything goes. The text runs go to m_text between
// beginLayout() and endLayout(), and the early return for an empty list has to close that pair
// too. Calls for an unchanged width return at once, so the query methods can call it freely.
void IngredientsView::relayout(int width) const
{
    Layout& l = *m_layout;
    // A widget without a width yet is laid out as 420 wide. This comes before the comparison, so
    // repeated calls in that state also reuse the layout.
    if (width <= 0)
        width = 420;
    if (l.width == width)
        return;
    l.width = width;
    l.palette = RecipeViewPalette::of(this);
    l.boxes.clear();
    l.headings.clear();
    l.dividers.clear();
    l.hairlines.clear();
    l.rows.clear();
    l.links.clear();
    l.button = {};
    l.trailing = {};

    const bool wide = m_inputs.face == RecipeViewFace::wide;
    const double scale = m_inputs.fontScale;
    const RecipeViewPalette& p = l.palette;
    const auto l10n = contextCatalogue(this);
    const QString recipeId = m_inputs.recipe.recipe.id;
    const QSet<QString> ticked = m_context.checkedItems().itemsOf(recipeId);
    const QSet<QString> folded = m_context.collapsedSections().itemsOf(recipeId);
    const IngredientLayout textLayout = m_context.settings().value().ingredientLayout;

    const RecipeListFrame frame = RecipeListFrame::of(width, m_inputs.column);
    const double left = frame.left;
    const double contentWidth = frame.width;
    double y = frame.top;
    // Running line number passed with the text runs; runs that stand side by side share one.
    int line = 0;
    m_text->beginLayout();

    if (l.empty) {
        // An empty list has only this text. The button and the trailing section keep null
        // rectangles, and placeChildren() hides both.
        l.height = layoutEmptyListText(*m_text, l10n->ingredientsEmpty(), frame, m_inputs.column, {recipeViewFont(this, 15, scale), p.outline});
        m_text->endLayout();
        return;
    }

    const double textPixels = wide ? 15 : 16.5;
    const RecipeTextSurface::Style itemStyle {recipeViewFont(this, textPixels, scale), wide ? p.onSurface : p.ink,
        wide ? 0.0 : 1.35};
    RecipeTextSurface::Style tickedStyle = itemStyle;
    tickedStyle.font.setStrikeOut(true);
    tickedStyle.color = wide ? p.outline : p.inkMuted;
    const RecipeTextSurface::Style headingStyle {recipeViewFont(this, wide ? 15 : 18, scale, wide ? QFont::Bold : QFont::DemiBold),
        wide ? p.onSurface : p.ink};
    RecipeTextSurface::Style headingDoneStyle = headingStyle;
    headingDoneStyle.font.setStrikeOut(true);
    headingDoneStyle.color = wide ? p.outline : p.inkMuted;
    QFont linkFont = recipeViewFont(this, 14, scale);
    linkFont.setUnderline(true);
    const RecipeTextSurface::Style linkStyle {linkFont, p.primary, 0, true};
    l.emojiFont = recipeViewFont(this, 18, 1.0);
    l.countFont = recipeViewFont(this, 13, scale, QFont::Medium);
    const double rowPad = wide ? 5 : 9;
    const double step = RecipeTextSurface::lineStep(itemStyle);

    for (int s = 0; s < l.sections.size(); ++s) {
        const ShownSection& section = l.sections.at(s);
        const bool isFolded = isSectionFolded(section.heading ? std::optional<QString>(section.heading->id) : std::nullopt, folded);
        const bool allTicked = isSectionAllTicked(section.heading ? std::optional<QString>(section.heading->id) : std::nullopt,
            section.itemIds, ticked);
        const double boxTop = y;
        double innerLeft = left;
        double innerWidth = contentWidth;

        if (section.heading) {
            const RecipeSectionHeading heading = layoutSectionHeading(*m_text, line++, section.heading->id, section.heading->name, frame, y,
                wide, isFolded, allTicked, static_cast<int>(section.items.size()), allTicked ? headingDoneStyle : headingStyle);
            const double lineHeight = heading.line.height();
            l.headings.append(heading);
            y += lineHeight;
            // The narrow face draws a thin line under the heading instead of a box around the
            // section, and adds the gap below it only when rows follow.
            if (!wide) {
                l.hairlines.append(QLineF(left, y, left + contentWidth, y));
                if (!isFolded)
                    y += 4;
            }
        } else if (wide) {
            y += 6;
        }

        if (wide) {
            // The rows keep 8 from the left edge of the box and 10 from the right: in a box from 0
            // to 400 they run from 8 to 390.
            innerLeft = left + 8;
            innerWidth = contentWidth - 18;
        }

        // A folded section adds no rows or link lines, so nothing in it can be hit or found by id,
        // and its pictures are hidden.
        if (!isFolded) {
            for (int k = 0; k < section.items.size(); ++k) {
                const int index = section.items.at(k);
                const ShownIngredient& ingredient = l.ingredients.at(index);
                const bool isTicked = ticked.contains(ingredient.row.id);
                // Divides a row from the one above, so the first has none. The line starts past
                // the tick circle: 22 wide plus a gap of 10.
                if (!wide && k > 0)
                    l.dividers.append(QLineF(innerLeft + 32, y, innerLeft + innerWidth, y));
                Layout::Row row;
                row.ingredient = index;
                row.ticked = isTicked;
                const double top = y + rowPad;

                // The marks are centred on the first text line, not on the whole row, so they stay
                // at the top when a name wraps. With a line step of 20 the 22 of the circle wins
                // and the text starts 1 lower; with a step of 30 the circle starts 4 lower.
                const double firstLine = std::max(kTick, step);
                row.tick = QRectF(innerLeft, top + (firstLine - kTick) / 2, kTick, kTick);
                double x = innerLeft + kTick + 10;
                row.emoji = QRectF(x, top + (firstLine - 22) / 2, 22, 22);
                x += 22 + 10;
                double right = innerLeft + innerWidth;
                if (!ingredient.display.allergenKeys.isEmpty()) {
                    row.allergen = QRectF(right - 20, top + (firstLine - 20) / 2, 20, 20);
                    // Narrows the text by the mark and its gap, 26 in all, so that the two do not
                    // overlap.
                    right -= 20 + 6;
                }
                const RecipeTextSurface::Style& style = isTicked ? tickedStyle : itemStyle;
                const double textTop = top + (firstLine - step) / 2;
                double textHeight = 0;
                if (textLayout == IngredientLayout::columnar) {
                    QString amount = ingredient.display.amount;
                    // Measured before the unit is added, so only the number is bold: "250" and "g"
                    // become "250 g" with 3 bold characters.
                    const int boldLength = static_cast<int>(amount.size());
                    if (!ingredient.display.unit.isEmpty())
                        amount += (amount.isEmpty() ? QString() : QStringLiteral(" ")) + ingredient.display.unit;
                    // The amount and the name are two runs on one line and share its number.
                    const int thisLine = line++;
                    double amountHeight = 0;
                    if (!amount.isEmpty())
                        amountHeight = m_text->addRun(amount, QPointF(x, textTop), kAmountColumn, thisLine, style, boldPrefix(boldLength));
                    // The name starts 80 to the right of the amount, also in rows without one, so
                    // the names line up. The lower limit of 20 keeps the width positive in a very
                    // narrow view.
                    const double nameHeight = m_text->addRun(ingredient.row.name, QPointF(x + kAmountColumn + 8, textTop),
                        std::max(20.0, right - x - kAmountColumn - 8), thisLine, style);
                    // Either column may wrap; the taller one decides the height of the row.
                    textHeight = std::max(amountHeight, nameHeight);
                } else {
                    int boldLength = 0;
                    const QString text = inlineText(ingredient.display, ingredient.row.name, &boldLength);
                    textHeight = m_text->addRun(text, QPointF(x, textTop), std::max(20.0, right - x), line++, style, boldPrefix(boldLength));
                }
                double bottom = std::max(top + firstLine, textTop + textHeight);
                for (int n = 0; n < ingredient.links.size(); ++n) {
                    Layout::LinkLine link;
                    link.ingredient = index;
                    link.index = n;
                    const double linkTop = bottom + 4;
                    link.line = QRectF(innerLeft + kLinkIndent, linkTop, innerWidth - kLinkIndent, kLinkLineHeight);
                    double lx = link.line.left();
                    link.arrow = QRectF(lx, linkTop + (kLinkLineHeight - 16) / 2, 16, 16);
                    lx += 16 + 6;
                    link.thumb = QRectF(lx, linkTop + (kLinkLineHeight - kThumb) / 2, kThumb, kThumb);
                    lx += kThumb + 8;
                    link.open = QRectF(link.line.right() - 16, linkTop + (kLinkLineHeight - 16) / 2, 16, 16);
                    const QString title = normalizeTitle(ingredient.links.at(n).title).title;
                    const double textH = QFontMetricsF(linkStyle.font).height();
                    const double natural = m_text->naturalWidth(title, linkStyle.font) + 2;
                    // The room is measured with the open mark still at the right edge, which is
                    // why the mark is moved only after the title is placed.
                    const double room = std::max(20.0, link.open.left() - 6 - lx);
                    m_text->addRun(title, QPointF(lx, linkTop + (kLinkLineHeight - textH) / 2), std::min(room, natural), line++, linkStyle);
                    // Pulls the mark up to a short title. With lx at 100 and the mark at 374 there
                    // is room for 268: a title 120 wide moves the mark to 226, and one of 400 is
                    // held to 268 and leaves it at 374.
                    link.open.moveLeft(std::min(link.open.left(), lx + std::min(room, natural) + 6));
                    l.links.append(link);
                    bottom = linkTop + kLinkLineHeight;
                }
                y = bottom + rowPad;
                // Runs from the y before the row to the y after it, padding and links included, so
                // neighbouring rows touch and no point between them is missed.
                row.box = QRectF(innerLeft, top - rowPad, innerWidth, y - (top - rowPad));
                l.rows.append(row);
            }
            if (wide && !section.items.isEmpty())
                y += 6;
        }

        if (wide) {
            // Added last because the height of the box is known only once the rows are placed.
            l.boxes.append(QRectF(left, boxTop, contentWidth, y - boxTop));
            y += 12;
        } else {
            y += 16;
        }
    }

    y += 16;
    // At a font scale of 1.5 the button is 72 high; below 1 it stays at 48.
    l.button = QRectF(left, y, contentWidth, kButtonHeight * std::max(1.0, scale));
    y += l.button.height();
    // Only the left, top and width matter; fitTrailing() works out the height. It reads this slot
    // and bottomPad, so both are set before it is called.
    l.trailingSlot = QRectF(left, y, contentWidth, 0);
    l.bottomPad = 32 + frame.bottom;
    fitTrailing();
    m_text->endLayout();
}

// Sizes the trailing section for its slot and sets the total height of the view. Without a section
// the slot takes no room and only the bottom padding follows the button. It can run again without
// a new layout because the slot stays as relayout() left it.
void IngredientsView::fitTrailing() const
{
    Layout& l = *m_layout;
    l.trailing = {};
    double y = l.trailingSlot.top();
    if (m_trailing) {
        const int w = static_cast<int>(l.trailingSlot.width());
        // A widget without a size hint reports -1, which the lower limit of 0 below turns into no
        // height.
        const int h = m_trailing->hasHeightForWidth() ? m_trailing->heightForWidth(w) : m_trailing->sizeHint().height();
        l.trailing = QRectF(l.trailingSlot.left(), y, l.trailingSlot.width(), std::max(0, h));
        y += l.trailing.height();
    }
    l.height = static_cast<int>(std::ceil(y + l.bottomPad));
}

void IngredientsView::trailingChanged()
{
    // The lines stay where they are; only the section and the height below them move.
    if (m_layout->width < 0 || m_layout->empty) {
        // Before the first layout, or with an empty list, there is no valid slot to fit into, so a
        // whole layout is done instead.
        m_layout->width = -1;
        relayoutNow();
        return;
    }
    // This order matters: fitTrailing() writes the rectangle that placeChildren() applies, and
    // updateGeometry() then makes the parent's layout ask for the new height.
    fitTrailing();
    placeChildren();
    updateGeometry();
    update();
}

// Keeps one picture widget for each link, ingredient by ingredient and link by link, folded
// sections included. placeChildren() counts through the same order, so the two have to change
// together.
void IngredientsView::syncThumbnails()
{
    QList<RecipeImageSource> sources;
    for (const ShownIngredient& ingredient : m_layout->ingredients) {
        for (const Recipe& linked : ingredient.links) {
            RecipeImageSource source;
            source.imagePath = linked.imagePath.value_or(QString());
            source.recipeId = linked.id;
            source.title = linked.title;
            source.courseId = linked.courseId;
            source.categoryId = linked.categoryId;
            source.cacheHeight = 320;
            sources.append(source);
        }
    }
    // A rescale keeps the links, so the pictures stay as they are.
    if (sources.size() == m_thumbnails.size()) {
        bool same = true;
        for (int i = 0; same && i < sources.size(); ++i)
            same = m_thumbnails.at(i)->source() == sources.at(i);
        if (same)
            return;
    }
    qDeleteAll(m_thumbnails);
    m_thumbnails.clear();
    const RecipeImageServices services = RecipeImageServices::of(m_context);
    for (const RecipeImageSource& source : sources) {
        auto* thumb = new RecipeImage(services, source, kThumb, kThumb, this);
        // Lets a click on the picture fall through to this view, where targetAt() finds the link
        // line under it.
        thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        thumb->setFixedSize(static_cast<int>(kThumb), static_cast<int>(kThumb));
        // Rounds the corners of the widget itself: pixels set to color1 show and those left at
        // color0 are cut away.
        QBitmap mask(thumb->size());
        mask.fill(Qt::color0);
        QPainter maskPainter(&mask);
        maskPainter.setBrush(Qt::color1);
        maskPainter.setPen(Qt::NoPen);
        maskPainter.drawRoundedRect(QRectF(0, 0, kThumb, kThumb), 6, 6);
        // The painter has to be finished with the bitmap before the bitmap is used as a mask.
        maskPainter.end();
        thumb->setMask(mask);
        m_thumbnails.append(thumb);
    }
}

void IngredientsView::placeChildren()
{
    const Layout& l = *m_layout;
    QSet<int> shown;
    for (const Layout::LinkLine& link : l.links) {
        int position = 0;
        // Finds the link's place in the flat list by counting the links of the ingredients before
        // it. With 2, 0 and 1 links, the first link of the third ingredient is picture 2.
        for (int i = 0; i < link.ingredient; ++i)
            position += static_cast<int>(l.ingredients.at(i).links.size());
        position += link.index;
        if (position < m_thumbnails.size()) {
            m_thumbnails.at(position)->move(link.thumb.topLeft().toPoint());
            m_thumbnails.at(position)->show();
            shown.insert(position);
        }
    }
    for (int i = 0; i < m_thumbnails.size(); ++i) {
        // Pictures without a laid-out line belong to folded sections; left visible, they would
        // stay at their old place over other rows.
        if (!shown.contains(i))
            m_thumbnails.at(i)->hide();
    }
    m_addButton->setVisible(!l.empty);
    if (!l.empty)
        m_addButton->setGeometry(l.button.toAlignedRect());
    if (m_trailing) {
        m_trailing->setVisible(!l.empty);
        if (!l.empty)
            m_trailing->setGeometry(l.trailing.toAlignedRect());
    }
}

void IngredientsView::paintAddButton(QPainter& painter, const QRect& box, bool highlighted)
{
    const RecipeViewPalette p = RecipeViewPalette::of(this);
    const bool wide = m_inputs.face == RecipeViewFace::wide;
    const bool enabled = m_addButton && m_addButton->isEnabled();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = wide ? p.tertiary : p.selectedFill;
    QColor ink = wide ? p.onTertiary : p.accent;
    if (highlighted && enabled)
        fill = fill.lighter(wide ? 108 : 104);
    // Comes last so that the disabled colours replace those of the face.
    if (!enabled) {
        fill = withOpacity(p.onSurface, 0.08);
        ink = withOpacity(p.onSurface, 0.38);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(box), 12, 12);
    const QFont font = recipeViewFont(this, 15, m_inputs.fontScale, QFont::DemiBold);
    const QString label = contextCatalogue(this)->recipeAddToShoppingList();
    const double iconSize = 20;
    const double labelWidth = m_text->naturalWidth(label, font);
    const double total = iconSize + 8 + labelWidth;
    // Centres the icon and label as one group, but keeps at least 8 from the left edge. In a box
    // 300 wide, a label of 150 makes a group of 178 that starts 61 in. A label wider than the room
    // left is cut with an ellipsis.
    const double x = box.left() + std::max(8.0, (box.width() - total) / 2);
    recipe_marks::icon(painter, QRectF(x, box.center().y() - iconSize / 2 + 0.5, iconSize, iconSize),
        QStringLiteral(":/icons/add_shopping_cart.svg"), ink);
    painter.setFont(font);
    painter.setPen(ink);
    const double room = box.right() - x - iconSize - 8;
    painter.drawText(QRectF(x + iconSize + 8, box.top(), room, box.height()), Qt::AlignVCenter | Qt::AlignLeft,
        labelWidth <= room ? label : QFontMetricsF(font).elidedText(label, Qt::ElideRight, room));
}

// The marks and link lines are painted, not widgets, so their tooltips are chosen here by
// position. Each tip is given its rectangle, and Qt hides it once the pointer leaves that area.
bool IngredientsView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        relayout(width());
        const auto l10n = contextCatalogue(this);
        for (const Layout::Row& row : m_layout->rows) {
            if (row.allergen.contains(help->pos())) {
                const QStringList& keys = m_layout->ingredients.at(row.ingredient).display.allergenKeys;
                QToolTip::showText(help->globalPos(), l10n->allergenContains() + QStringLiteral(": ") + keys.join(QStringLiteral(", ")), this,
                    row.allergen.toAlignedRect());
                return true;
            }
        }
        for (const Layout::LinkLine& link : m_layout->links) {
            if (link.line.contains(help->pos())) {
                // Shows the title as stored, while the line itself shows the normalised one,
                // perhaps cut short.
                QToolTip::showText(help->globalPos(), m_layout->ingredients.at(link.ingredient).links.at(link.index).title, this,
                    link.line.toAlignedRect());
                return true;
            }
        }
        // Nothing with a tip is under the pointer, so one left from another spot is taken down.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return RecipeRowsView::event(event);
}

// A LayoutRequest tells that the contents of the trailing section changed, and with them perhaps
// its height.
bool IngredientsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_trailing && event->type() == QEvent::LayoutRequest)
        trailingChanged();
    return RecipeRowsView::eventFilter(watched, event);
}

// Paints from back to front: section boxes, thin lines, headings, row marks, link marks, and the
// text on top. The link pictures, the button and the trailing section are child widgets and paint
// themselves.
void IngredientsView::paintEvent(QPaintEvent* event)
{
    relayout(width());
    const Layout& l = *m_layout;
    const RecipeViewPalette& p = l.palette;
    const bool wide = m_inputs.face == RecipeViewFace::wide;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    paintSectionBoxes(painter, l.boxes, p);
    painter.setPen(QPen(p.hairline, 1));
    for (const QLineF& divider : l.dividers)
        painter.drawLine(divider.translated(0, 0.5));
    for (const QLineF& hairline : l.hairlines)
        painter.drawLine(hairline.translated(0, -0.5));
    paintSectionHeadings(painter, l.headings, p, wide, p.primary, wide ? p.primary : p.accent, l.countFont, m_marks);

    for (const Layout::Row& row : l.rows) {
        const ShownIngredient& ingredient = l.ingredients.at(row.ingredient);
        // The key is the ingredient's id rather than the row's position, so the state of a mark
        // stays with its ingredient when folding shifts the rows.
        const double ticked = m_marks.value(QStringLiteral("tick:") + ingredient.row.id, row.ticked, 120);
        recipe_marks::tickCircle(painter, row.tick.adjusted(1, 1, -1, -1), ticked, p.primary, p.onPrimary,
            wide ? p.outline : withOpacity(p.ink, 0.35), wide ? 2.0 : 1.5, 14);
        painter.setOpacity(row.ticked ? 0.5 : 1.0);
        recipe_marks::emoji(painter, row.emoji, ingredient.emoji, l.emojiFont, p.ink);
        // Only the emoji of a ticked row is faded; the allergen mark keeps its full strength.
        painter.setOpacity(1.0);
        if (!row.allergen.isNull())
            recipe_marks::icon(painter, row.allergen, QStringLiteral(":/icons/warning.svg"), p.error);
    }

    for (const Layout::LinkLine& link : l.links) {
        recipe_marks::returnArrow(painter, link.arrow, p.outline);
        recipe_marks::openInNew(painter, link.open, p.primary);
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    m_text->paint(painter, event->rect(), p.highlight, p.highlightedText);
    followMarks();
}

// The index in a target is a position in the rows, headings or links of the current layout and
// means nothing after a new one. The rest of a row, such as its name, is no target.
RecipeViewPointer::Target IngredientsView::targetAt(const QPointF& point) const
{
    relayout(width());
    const Layout& l = *m_layout;
    for (int i = 0; i < l.rows.size(); ++i) {
        // Reaches 4 past the circle on each side, making a square of 30 from one of 22. Ticks are
        // tested first, so they win where areas meet.
        if (l.rows.at(i).tick.adjusted(-4, -4, 4, 4).contains(point))
            return {RecipeViewPointer::Kind::tick, i};
    }
    for (int i = 0; i < l.headings.size(); ++i) {
        if (l.headings.at(i).line.contains(point))
            return {RecipeViewPointer::Kind::heading, i};
    }
    for (int i = 0; i < l.links.size(); ++i) {
        if (l.links.at(i).line.contains(point))
            return {RecipeViewPointer::Kind::link, i};
    }
    return {};
}

// Changes no state of the view itself: ticks and folds go to the notifiers, and a link only emits
// a request. The target has to come from the current layout, because its index is used without a
// range check.
void IngredientsView::activate(const RecipeViewPointer::Target& target)
{
    const Layout& l = *m_layout;
    const QString recipeId = m_inputs.recipe.recipe.id;
    switch (target.kind) {
    case RecipeViewPointer::Kind::tick: {
        const ShownIngredient& ingredient = l.ingredients.at(l.rows.at(target.index).ingredient);
        const ShownSection& section = l.sections.at(ingredient.section);
        (void)toggleSectionItem(m_context.checkedItems(), m_context.collapsedSections(), recipeId, ingredient.row.id,
            section.itemIds, section.heading ? std::optional<QString>(section.heading->id) : std::nullopt);
        emit ticksChanged();
        break;
    }
    case RecipeViewPointer::Kind::heading:
        m_context.collapsedSections().toggle(recipeId, l.headings.at(target.index).id);
        // Folding sends the same signal as ticking, so its receivers hear about both.
        emit ticksChanged();
        break;
    case RecipeViewPointer::Kind::link: {
        const Layout::LinkLine& link = l.links.at(target.index);
        // Copied before the signal goes out: a receiver that calls setInputs() replaces m_layout,
        // and link would then refer to freed memory.
        const QString id = l.ingredients.at(link.ingredient).links.at(link.index).id;
        emit linkedRecipeRequested(id, routeLocation(Route::Recipe, {id}));
        break;
    }
    default:
        break;
    }
}

} // namespace quillmere

#include "moc_ingredients_view.cpp"
