/*
 * Measures, paints and hit-tests the rows of a shopping list in its wide layout. One function,
 * geometry(), places every part of a row, and sizeHint(), paint() and hitTest() all use it, so
 * what is drawn and what can be clicked stay in step. Row data comes straight from the
 * ShoppingItemModel behind the index, not through item roles. The last row is taller by an end
 * space, which drawnRect() takes off again before painting and hit testing. Measured item heights
 * are kept in m_heights by row key.
 */
#include "ui/screens/shopping/shopping_desktop_item_delegate.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_aisle_order.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/row_count.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kNameLines = 2;
constexpr int kSourceHeight = 16;
constexpr int kPadding = 8;

TextLook nameLook()
{
    return {14, 400};
}

// The viewport's width leaves out a visible scroll bar, so columns are laid out on the area that
// is really drawn. Without any widget, 1000 px stands in.
int viewWidth(const QWidget* widget)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        return view->viewport()->width();
    return widget ? widget->width() : 1000;
}

// Null when the index belongs to another kind of model, such as a proxy in between; callers then
// treat the row as missing.
const ShoppingItemModel* modelOf(const QModelIndex& index)
{
    return qobject_cast<const ShoppingItemModel*>(index.model());
}

bool isLastRow(const QModelIndex& index)
{
    return index.isValid() && index.row() == index.model()->rowCount(index.parent()) - 1;
}

// A pending row already looks ticked although its item may not be checked yet.
bool looksDone(const ShoppingItemRow& row)
{
    return row.item.isChecked || row.pending;
}

// Colour emoji glyphs are scaled from large bitmaps at every draw; a row's emoji is drawn once
// per text, size and pixel ratio and kept.
QPixmap emojiPicture(const QWidget* view, const QString& emoji, const QSize& box)
{
    static QHash<QString, QPixmap> kept;
    const qreal ratio = view ? view->devicePixelRatioF() : 1.0;
    const QFont font = controlFont(view, {17, 400});
    // The ink counts for a name without a colour glyph, drawn as text.
    const QColor ink = appColors(view).ink;
    // The key names everything the picture depends on, so a change of theme, font size or screen
    // leads to a new picture instead of a stale one.
    const QString key = emoji + u'|' + QString::number(box.width()) + u'x' + QString::number(box.height()) + u'@'
        + QString::number(ratio) + u'|' + QString::number(font.pixelSize()) + u'|' + ink.name(QColor::HexArgb);
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    // The cache is emptied as a whole once it holds more than 512 pictures, which bounds its
    // memory without tracking use.
    if (kept.size() > 512)
        kept.clear();
    // The pixmap is made in device pixels: a 24 x 24 box at a ratio of 1.5 needs 36 x 36. Setting
    // the ratio afterwards lets the painter go on working in logical units.
    QPixmap picture(box * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRect(QPoint(0, 0), box), Qt::AlignCenter, emoji);
    painter.end();
    return *kept.insert(key, picture);
}

QRect drawnRect(const QRect& rowRect, const QModelIndex& index)
{
    return isLastRow(index) ? rowRect.adjusted(0, 0, 0, -ShoppingDesktopItemDelegate::kEndSpace) : rowRect;
}

} // namespace

ShoppingDesktopItemDelegate::ShoppingDesktopItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Returns the left and right edge of the row's card. In a wide view the right edge settles at
// kMaxRowWidth + kLeft; in a narrower one it stays 20 px from the view's edge. The card is at
// least 80 px wide, even if it then reaches past a very narrow view.
std::pair<int, int> ShoppingDesktopItemDelegate::span(int width)
{
    const int right = std::max(20, width - (kMaxRowWidth + kLeft));
    return {kLeft, std::max(kLeft + 80, width - right)};
}

QString ShoppingDesktopItemDelegate::sourceNames(const ShoppingItemRow& row)
{
    QStringList names;
    for (const SourceBreakdownEntry& source : row.sources) {
        if (!source.unnamed && !source.recipeName.isEmpty())
            names.append(source.recipeName);
    }
    return names.join(QStringLiteral(" · "));
}

// Parts that a row does not have keep a null rectangle, and the painting and hit testing read this
// as "not there". The row rectangle must already be without the end space, or the last row's parts
// would be centred too low.
ShoppingDesktopItemDelegate::Geometry ShoppingDesktopItemDelegate::geometry(const QWidget* view, const QRect& rowRect,
    const ShoppingItemRow& row, const ShoppingItemModel& model) const
{
    Geometry g;
    const auto [left, right] = span(viewWidth(view));
    g.card = QRect(left, rowRect.top(), right - left, rowRect.height());
    if (row.isLabel()) {
        // Headings hang from the bottom of their row: the 32 px line ends 2 px above the last
        // pixel row, and the rest of the height becomes space above it. paintHeader() works out
        // the same line and has to change along with this.
        const QRect line(left + 8, rowRect.bottom() - 33, right - left - 8, 32);
        if (row.kind == ShoppingItemRow::Kind::checkedHeading) {
            if (model.canEdit()) {
                const QFontMetrics metrics(controlFont(view, {13, 600}));
                // The button is as wide as its translated text plus 20 px, so the same font must
                // be used here and when it is painted.
                const int width = metrics.horizontalAdvance(contextCatalogue(view)->shoppingDeleteChecked()) + 20;
                g.trailing = QRect(line.right() - width + 1, line.top() + 2, width, 28);
            }
        } else if (row.recipeId) {
            // QRect::right() is left + width - 1, so the + 1 makes the button end exactly on the
            // line's last pixel.
            g.trailing = QRect(line.right() - kButton + 1, line.top() + 2, kButton, kButton);
        }
        return g;
    }
    int x = left + 10;
    // Controls are centred on the minimum height, not the real one, so they stay level with the
    // top of the row when a long name makes it taller.
    const int middle = rowRect.top() + kMinItemHeight / 2;
    // The select box moves everything after it 28 px to the right, which narrows the name and can
    // make it wrap differently.
    if (model.selectionMode()) {
        g.selectBox = QRect(x, middle - 9, 18, 18);
        x += 28;
    }
    g.tick = QRect(x - 4, middle - 14, 28, 28);
    x += 28;
    g.emoji = QRect(x, middle - 12, 24, 24);
    x += 32;
    g.remove = QRect(right - 6 - kButton, middle - kButton / 2, kButton, kButton);
    // Both buttons keep their room even when they are not shown; otherwise names would wrap anew
    // whenever the mouse entered a row.
    g.edit = g.remove.translated(-kButton - 2, 0);
    const int textRight = g.edit.left() - 8;
    const int width = std::max(40, textRight - x);
    const QFontMetrics metrics(controlFont(view, nameLook()));
    // The tall rectangle lets the name wrap freely so that its full height is known before it is
    // capped. With a line spacing of 17 px, the cap is 34 px.
    const int full = metrics.boundingRect(QRect(0, 0, width, 10'000), Qt::TextWordWrap, row.item.name).height();
    const int nameHeight = std::min(full, kNameLines * metrics.lineSpacing());
    const bool withSources = !looksDone(row) && !sourceNames(row).isEmpty();
    const int block = nameHeight + (withSources ? kSourceHeight : 0);
    // The text is centred but starts no higher than the padding: a 34 px block in a 60 px row
    // starts at 13. While sizeHint() measures with the minimum height, a block may be taller than
    // the row, and the padding then prevents a negative offset.
    const int top = rowRect.top() + std::max(kPadding, (rowRect.height() - block) / 2);
    g.name = QRect(x, top, width, nameHeight);
    if (withSources)
        g.sources = QRect(x, top + nameHeight, width, kSourceHeight);
    return g;
}

// Headings have fixed heights; an item's height is measured once and reused while the width, the
// name and the presence of a source line are unchanged.
QSize ShoppingDesktopItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ShoppingItemModel* model = modelOf(index);
    const ShoppingItemRow* row = model ? model->rowAt(index.row()) : nullptr;
    const int width = viewWidth(option.widget);
    // The end space is added on return and not stored, because the same row can stop being the
    // last when others are added or moved.
    const int end = isLastRow(index) ? kEndSpace : 0;
    if (!row)
        return {width, kMinItemHeight + end};
    if (row->kind == ShoppingItemRow::Kind::groupLabel)
        return {width, kHeaderHeight + end};
    if (row->kind == ShoppingItemRow::Kind::checkedHeading)
        return {width, kCheckedHeadingHeight + end};
    const bool withSources = !looksDone(*row) && !sourceNames(*row).isEmpty();
    const auto known = m_heights.constFind(row->key);
    if (known != m_heights.cend() && known->width == width && known->name == row->item.name
        && known->withSources == withSources)
        return {width, known->height + end};
    // Only the heights of the text parts are used from this layout, so a trial rectangle at the
    // origin will do. A missing source line is a null rectangle and adds 0.
    const Geometry g = geometry(option.widget, QRect(0, 0, width, kMinItemHeight), *row, *model);
    const int height = std::max(kMinItemHeight, g.name.height() + g.sources.height() + 2 * kPadding);
    m_heights.insert(row->key, {width, row->item.name, withSources, height});
    return {width, height + end};
}

void ShoppingDesktopItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ShoppingItemModel* model = modelOf(index);
    const ShoppingItemRow* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // From here on the end space is cut off, so neither the card nor the centring of the last row
    // extends into it.
    const QRect rect = drawnRect(option.rect, index);
    if (row->isLabel())
        paintHeader(*painter, option.widget, rect, *row, *model);
    else
        paintItem(*painter, option.widget, rect, *row, *model, option.state & QStyle::State_MouseOver);
    painter->restore();
}

void ShoppingDesktopItemDelegate::paintHeader(QPainter& painter, const QWidget* view, const QRect& rect,
    const ShoppingItemRow& row, const ShoppingItemModel& model) const
{
    const AppColors colors = appColors(view);
    const auto l10n = contextCatalogue(view);
    const Geometry g = geometry(view, rect, row, model);
    const QRect line(g.card.left() + 8, rect.bottom() - 33, g.card.width() - 8, 32);
    const bool checked = row.kind == ShoppingItemRow::Kind::checkedHeading;
    int x = line.left();
    if (checked) {
        paintIcon(painter, view, QRectF(x, line.center().y() - 9, 18, 18), QStringLiteral(":/icons/check_circle.svg"), 18,
            colors.inkMuted);
        // The prefix "section:" is 8 characters long, so what follows it is the aisle id that
        // selects the emoji.
        x += 26;
    } else if (row.key.startsWith(u"section:")) {
        painter.setFont(controlFont(view, {15, 400}));
        painter.setPen(colors.ink);
        painter.drawText(QRect(x, line.top(), 22, line.height()), Qt::AlignCenter,
            ShoppingAisleOrder::categoryEmoji(QStringView(row.key).mid(8)));
        x += 28;
    } else {
        paintIcon(painter, view, QRectF(x, line.center().y() - 8, 16, 16), QStringLiteral(":/icons/restaurant.svg"), 16,
            colors.inkMuted);
        x += 24;
    }
    // The checked heading carries its number inside the translated text. A recipe group without a
    // recipe id collects the items that were added by hand; other groups show their label in
    // capitals.
    QString text;
    if (checked)
        text = l10n->shoppingCheckedItemsCount(row.count);
    else if (row.key.startsWith(u"recipe:") && !row.recipeId)
        text = l10n->shoppingAddedManually().toUpper();
    else
        text = row.label.toUpper();
    const QFont font = controlFont(view, checked ? TextLook{13, 600} : TextLook{12, 700, 0.6});
    const QFontMetrics metrics(font);
    const QString count = checked ? QString() : RowCount::countText(row.count);
    const int countWidth = count.isEmpty() ? 0 : metrics.horizontalAdvance(count) + 14;
    const int limit = g.trailing.isNull() ? line.right() : g.trailing.left() - 8;
    // Room for the count is set aside before the text is shortened. With 200 px from x to the
    // limit and a 30 px pill, the text gets 162 px; the pill then starts at 170 at the latest and
    // ends at 200.
    const int textWidth = std::max(0, limit - x - countWidth - 8);
    const QString shown = metrics.elidedText(text, Qt::ElideRight, textWidth);
    painter.setFont(font);
    painter.setPen(colors.inkMuted);
    painter.drawText(QRect(x, line.top(), textWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (!count.isEmpty()) {
        // The pill follows the shortened text, not the full column, so it sits right behind a
        // short heading.
        const QRectF pill(x + metrics.horizontalAdvance(shown) + 8, line.center().y() - 9, countWidth, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors.ink, 0.06));
        painter.drawRoundedRect(pill, 9, 9);
        painter.setPen(colors.inkMuted);
        painter.drawText(pill, Qt::AlignCenter, count);
    }
    // Which action the trailing area stands for depends on the heading: the delete text for
    // checked items, the open icon for a recipe.
    if (checked && !g.trailing.isNull()) {
        painter.setFont(controlFont(view, {13, 600}));
        painter.setPen(colors.danger);
        painter.drawText(g.trailing, Qt::AlignCenter, l10n->shoppingDeleteChecked());
    } else if (!g.trailing.isNull()) {
        paintIcon(painter, view, g.trailing, QStringLiteral(":/icons/open_in_new.svg"), 16, colors.accent);
    }
}

// Draws from the card outwards to the buttons, as later parts lie on top of earlier ones.
// Selection, cursor and hover are looked up for each paint and not kept in the row.
void ShoppingDesktopItemDelegate::paintItem(QPainter& painter, const QWidget* view, const QRect& rect,
    const ShoppingItemRow& row, const ShoppingItemModel& model, bool hovered) const
{
    const AppColors colors = appColors(view);
    const ChromeTones tones = ChromeTones::of(colors);
    const bool selected = model.isSelected(row.key);
    const bool cursor = !m_cursor.isEmpty() && row.key == m_cursor;
    const bool done = looksDone(row);
    // A pending row is ticked and struck through like a checked one, but its emoji keeps full
    // strength until the pending state ends.
    const bool dimmed = row.item.isChecked && !row.pending;
    const Geometry g = geometry(view, rect, row, model);

    // The 1.5 px taken off above and below leave a 3 px gap between neighbouring cards; the half
    // pixels at the sides let the 1 px cursor outline fall on whole pixels.
    const QRectF card = QRectF(g.card).adjusted(0.5, 1.5, -0.5, -1.5);
    // One background at most is drawn: selection hides the cursor, and the cursor hides hovering.
    if (selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tones.selectedFill);
        painter.drawRoundedRect(card, 8, 8);
    } else if (cursor) {
        painter.setPen(QPen(withOpacity(colors.accent, 0.45), 1));
        painter.setBrush(withOpacity(colors.accent, 0.07));
        painter.drawRoundedRect(card, 8, 8);
    } else if (hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tones.hoverFill);
        painter.drawRoundedRect(card, 8, 8);
    }

    if (model.selectionMode()) {
        const QRectF box = QRectF(g.selectBox).adjusted(1, 1, -1, -1);
        painter.setPen(QPen(selected ? colors.accent : colors.inkMuted, 1.5));
        painter.setBrush(selected ? QBrush(colors.accent) : Qt::NoBrush);
        painter.drawRoundedRect(box, 4, 4);
        if (selected)
            paintIcon(painter, view, box, QStringLiteral(":/icons/check.svg"), 13, colors.onAccent);
    }

    const QRectF mark(g.tick.center().x() - kCheckCircle / 2.0 + 0.5, g.tick.center().y() - kCheckCircle / 2.0 + 0.5,
        kCheckCircle, kCheckCircle);
    if (done) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawEllipse(mark);
        paintIcon(painter, view, mark, QStringLiteral(":/icons/check.svg"), 13, colors.onAccent);
    } else {
        // The ring is fainter when the list cannot be checked off. Its rectangle is drawn in by
        // half the 1.5 px pen, so the outer edge matches that of the filled circle.
        painter.setPen(QPen(withOpacity(colors.ink, model.canCheck() ? 0.35 : 0.14), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
    }

    painter.setOpacity(dimmed ? 0.5 : 1.0);
    painter.drawPixmap(g.emoji.topLeft(), emojiPicture(view, row.emoji, g.emoji.size()));
    // Opacity goes back to full here, because it would otherwise also fade the name, sources and
    // buttons below.
    painter.setOpacity(1.0);

    QFont nameFont = controlFont(view, nameLook());
    nameFont.setStrikeOut(done);
    painter.setFont(nameFont);
    painter.setPen(done || dimmed ? colors.inkMuted : colors.ink);
    // Two lines at most: the rectangle clips the rest.
    painter.drawText(g.name, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.item.name);

    if (!g.sources.isNull()) {
        const QFont small = controlFont(view, {12, 400});
        painter.setFont(small);
        painter.setPen(colors.inkMuted);
        painter.drawText(g.sources, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(small).elidedText(sourceNames(row), Qt::ElideRight, g.sources.width()));
    }

    // hitTest() repeats this condition for its edit and remove zones; if the two differed,
    // invisible buttons would react or visible ones would not.
    if ((hovered || cursor) && model.canEdit()) {
        paintIcon(painter, view, g.edit, QStringLiteral(":/icons/edit.svg"), 16, colors.inkMuted);
        paintIcon(painter, view, g.remove, QStringLiteral(":/icons/delete_outlined.svg"), 16, colors.inkMuted);
    }
}

// Tells which part of a row lies under a point, using the layout that was painted. A default Hit
// is returned for a missing row and for points outside the card or in the end space below the last
// row. The caller passes the hover state, which has to match the painted one.
ShoppingDesktopItemDelegate::Hit ShoppingDesktopItemDelegate::hitTest(const QWidget* view, const QRect& fullRect,
    const QModelIndex& index, const QPoint& point, bool hovered) const
{
    const QRect rowRect = drawnRect(fullRect, index);
    const ShoppingItemModel* model = modelOf(index);
    const ShoppingItemRow* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row || !rowRect.contains(point))
        return {};
    const Geometry g = geometry(view, rowRect, *row, *model);
    if (row->isLabel()) {
        // The target reaches 4 px past the drawn area on each side. A trailing area without a
        // recipe id can only come from the checked heading, so the id alone tells the two actions
        // apart.
        if (!g.trailing.isNull() && g.trailing.adjusted(-4, -4, 4, 4).contains(point))
            return {row->recipeId ? Hit::Zone::openRecipe : Hit::Zone::deleteChecked};
        return {};
    }
    if (!g.card.contains(point))
        return {};
    // Special zones are tested before the general row zone, since they all lie inside the card.
    // The select box has no zone of its own, so a click on it counts as the row.
    if (g.tick.contains(point))
        return {Hit::Zone::tick};
    // Where the buttons are not shown, a click in their place falls through to the row zone.
    const bool buttons = (hovered || row->key == m_cursor) && model->canEdit();
    if (buttons && g.edit.contains(point))
        return {Hit::Zone::edit};
    if (buttons && g.remove.contains(point))
        return {Hit::Zone::remove};
    return {Hit::Zone::row};
}

} // namespace quillmere

#include "moc_shopping_desktop_item_delegate.cpp"
