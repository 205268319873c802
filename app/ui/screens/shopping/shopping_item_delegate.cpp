/*
 * Measures, paints and hit-tests the rows of the shopping view. All three take their rectangles
 * from geometry(), so what is drawn and what reacts to a press stay in the same place. The view
 * asks sizeHint for a height, which drawnSize caches per row key; the last row gets extra space
 * below it, and drawnRect takes that off again before painting or hit-testing. Selection mode and
 * edit rights are read from the model on each call, while the swipe offset is state kept here, for
 * one row at a time.
 */
#include "ui/screens/shopping/shopping_item_delegate.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/shopping_item_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/row_count.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillmere {

namespace {

constexpr double kCardRadius = 12;
// Measured from the card's left edge like the divider, so names start 4 pixels to the right of
// where the divider starts.
constexpr int kNameInset = ShoppingItemDelegate::kDividerIndent + 4;
constexpr int kRowPadding = 10;
constexpr int kTrailing = 28;

TextLook nameLook()
{
    return {15, 400};
}

TextLook smallLook()
{
    return {12, 400};
}

TextLook labelLook()
{
    return {12, 600, 0.6};
}

// The viewport's width leaves out the scroll bar and frame, so names wrap at the width really
// available. With no widget at all, 390 stands in.
int viewWidth(const QWidget* widget)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget))
        return view->viewport()->width();
    return widget ? widget->width() : 390;
}

// Null for an invalid index or one of another model, such as a proxy. Callers then use the label
// height, paint nothing or report no hit.
const ShoppingItemModel* modelOf(const QModelIndex& index)
{
    return qobject_cast<const ShoppingItemModel*>(index.model());
}

bool isLastShoppingRow(const QModelIndex& index)
{
    // Validity is tested first because an invalid index has a null model. With five rows, row 4 is
    // the last.
    return index.isValid() && index.row() == index.model()->rowCount(index.parent()) - 1;
}

// The card's outline for one row: rounded at the group's first and last rows only.
QPainterPath cardPath(const QRectF& card, bool first, bool last)
{
    // Runs clockwise from the left edge. Qt counts angles anticlockwise from three o'clock, hence
    // the sweeps of -90: the first corner starts at 180, at (left, top + 12), and ends at 90, at
    // (left + 12, top). A row that is neither first nor last gives a plain rectangle.
    QPainterPath path;
    const double r = kCardRadius;
    const double top = card.top();
    const double bottom = card.bottom();
    path.moveTo(card.left(), first ? top + r : top);
    if (first)
        path.arcTo(QRectF(card.left(), top, 2 * r, 2 * r), 180, -90);
    path.lineTo(first ? card.right() - r : card.right(), top);
    if (first)
        path.arcTo(QRectF(card.right() - 2 * r, top, 2 * r, 2 * r), 90, -90);
    path.lineTo(card.right(), last ? bottom - r : bottom);
    if (last)
        path.arcTo(QRectF(card.right() - 2 * r, bottom - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(last ? card.left() + r : card.left(), bottom);
    if (last)
        path.arcTo(QRectF(card.left(), bottom - 2 * r, 2 * r, 2 * r), 270, -90);
    path.closeSubpath();
    return path;
}

// The hairline of the card along this row: its sides, and the top or bottom edge only where
// the group starts or ends, so the rows of one card read as one box.
QPainterPath borderPath(const QRectF& card, bool first, bool last)
{
    // The half-pixel inset keeps a 1-pixel stroke inside the card. This path runs anticlockwise,
    // down the left side and up the right, so its arcs sweep by +90.
    const double r = kCardRadius;
    const double top = card.top() + 0.5;
    const double bottom = card.bottom() - 0.5;
    QPainterPath path;
    // Where the group goes on, the sides run to the row's very edge so that they meet those of the
    // neighbouring row.
    path.moveTo(card.left() + 0.5, first ? top + r : card.top());
    path.lineTo(card.left() + 0.5, last ? bottom - r : card.bottom());
    if (last) {
        path.arcTo(QRectF(card.left() + 0.5, bottom - 2 * r, 2 * r, 2 * r), 180, 90);
        path.lineTo(card.right() - 0.5 - r, bottom);
        path.arcTo(QRectF(card.right() - 0.5 - 2 * r, bottom - 2 * r, 2 * r, 2 * r), 270, 90);
    } else {
        // Jumps to the right side without drawing, so a row inside the group gets no bottom edge.
        path.moveTo(card.right() - 0.5, card.bottom());
    }
    path.lineTo(card.right() - 0.5, first ? top + r : card.top());
    if (first) {
        path.arcTo(QRectF(card.right() - 0.5 - 2 * r, top, 2 * r, 2 * r), 0, 90);
        path.lineTo(card.left() + 0.5 + r, top);
        path.arcTo(QRectF(card.left() + 0.5, top, 2 * r, 2 * r), 90, 90);
    }
    return path;
}

} // namespace

ShoppingItemDelegate::ShoppingItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Stores the pair and replaces any earlier swipe; it does not request a repaint, so the view has
// to. Only negative offsets move the row, to the left.
void ShoppingItemDelegate::setSwipe(const QString& key, int offset)
{
    m_swipeKey = key;
    m_swipeOffset = offset;
}

// Gives the text both for painting and for measuring the pressable width, so the two agree. A row
// without sources shows its recipe title.
QString ShoppingItemDelegate::sourceLine(const QWidget* view, const ShoppingItemRow& row, qsizetype line) const
{
    if (row.sources.isEmpty())
        return row.recipeTitle;
    // A line number past the end falls back to the last source; line must not be negative.
    const SourceBreakdownEntry& source = row.sources[std::min(line, row.sources.size() - 1)];
    // The stored fallback is English; the name a source lacks reads in the view's language.
    const QString name = source.unnamed ? contextCatalogue(view)->shoppingUnknownRecipe() : source.recipeName;
    // The detail matters only for telling several sources apart. With two, a source "Soup" with
    // detail "200 g" reads "Soup (200 g)"; alone it reads "Soup".
    if (row.sources.size() == 1 || source.detail.isEmpty())
        return name;
    return name + QStringLiteral(" (") + source.detail + u')';
}

// The results are in rowRect's coordinates. Rectangles that do not apply to the row stay null, and
// callers test for that. For the last row, pass the rectangle from drawnRect, or the end space
// would shift the contents.
ShoppingItemDelegate::Geometry ShoppingItemDelegate::geometry(const QWidget* view, const QRect& rowRect,
    const ShoppingItemRow& row, bool selectionMode, bool canEdit) const
{
    Geometry g;
    g.card = rowRect.adjusted(kSideMargin, 0, -kSideMargin, 0);
    if (row.isLabel()) {
        // Labels sit at the bottom of their row. QRect::bottom() is the last pixel inside, so a
        // row from 0 to 39 gives top 8 and the 32 pixels end at 39. paintLabel builds the same
        // line and must change with this one.
        const QRect line(g.card.left() + 4, rowRect.bottom() - 31, g.card.width() - 4, 32);
        if (row.kind == ShoppingItemRow::Kind::checkedHeading && canEdit) {
            const QFontMetrics metrics(controlFont(view, {13, 600}));
            const auto l10n = contextCatalogue(view);
            const int width = metrics.horizontalAdvance(l10n->shoppingDeleteChecked()) + 16;
            // The 16 extra pixels leave 8 on each side of the centred text. The +1 in the next
            // statement is needed because right() is inclusive: with right 299 and width 100, x is
            // 200.
            g.trailing = QRect(line.right() - width + 1, line.top() + 2, width, 28);
        } else if (row.recipeId) {
            g.trailing = QRect(line.right() - kTrailing + 1, line.top() + 2, kTrailing, kTrailing);
        }
        return g;
    }
    int x = g.card.left();
    // The select box pushes tick, emoji and name to the right by kSelectBox. These controls are
    // centred in the first kMinItemHeight pixels, so they stay near the top of a taller row.
    if (selectionMode) {
        g.selectBox = QRect(x + 8, rowRect.top() + (kMinItemHeight - 24) / 2, 24, 24);
        x += kSelectBox;
    }
    g.tick = QRect(x + 2, rowRect.top() + (kMinItemHeight - kTickTarget) / 2, kTickTarget, kTickTarget);
    g.emoji = QRect(g.tick.right() + 2, rowRect.top() + (kMinItemHeight - 32) / 2, 32, 32);
    const int left = x + kNameInset;
    // Keeps 12 pixels free at the right, and at least 40 for wrapping in a very narrow view.
    const int width = std::max(40, g.card.right() - 12 - left);
    const QFontMetrics metrics(controlFont(view, nameLook()));
    // The height of 10'000 acts as no limit. Font look and wrap flag must match those in
    // paintItem, or the drawn name would not fit the measured height.
    const int nameHeight = metrics.boundingRect(QRect(0, 0, width, 10'000), Qt::TextWordWrap, row.item.name).height();
    // Three sources give three lines, one source or a bare recipe title gives one, and neither
    // gives none. drawnSize repeats this rule for its cache check, so both must change together.
    const int lines = row.sources.size() >= 2 ? int(row.sources.size())
        : (row.sources.size() == 1 || !row.recipeTitle.isEmpty()) ? 1 : 0;
    const int block = nameHeight + lines * kSourceLine;
    // Centres name and source lines together, but at least kRowPadding from the top. A 34-pixel
    // block in a 60-pixel row starts 13 down; in a row sized exactly to its content it starts 10
    // down.
    const int top = rowRect.top() + std::max(kRowPadding, (rowRect.height() - block) / 2);
    g.name = QRect(left, top, width, nameHeight);
    for (int i = 0; i < lines; ++i)
        g.sources.append(QRect(left, top + nameHeight + i * kSourceLine, width, kSourceLine));
    return g;
}

// The counterpart of sizeHint: what that adds below the last row is removed here, so the card does
// not stretch into it.
QRect ShoppingItemDelegate::drawnRect(const QRect& rowRect, const QModelIndex& index)
{
    return isLastShoppingRow(index) ? rowRect.adjusted(0, 0, 0, -kEndSpace) : rowRect;
}

QSize ShoppingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QSize drawn = drawnSize(option, index);
    // The end space is added outside the cached height, so a row that becomes or stops being the
    // last needs no new measuring.
    return isLastShoppingRow(index) ? drawn + QSize(0, kEndSpace) : drawn;
}

QSize ShoppingItemDelegate::drawnSize(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ShoppingItemModel* model = modelOf(index);
    const ShoppingItemRow* row = model ? model->rowAt(index.row()) : nullptr;
    const int width = viewWidth(option.widget);
    if (!row || row->isLabel())
        return {width, kLabelHeight};
    const int lines = row->sources.size() >= 2 ? int(row->sources.size())
        : (row->sources.size() == 1 || !row->recipeTitle.isEmpty()) ? 1 : 0;
    const bool selecting = model->selectionMode();
    const auto known = m_heights.constFind(row->key);
    // A cached height counts only while width, selection mode, line count and name are unchanged,
    // since each can alter the wrapping or the number of lines. On a mismatch the new entry
    // overwrites the old one under the same key.
    if (known != m_heights.cend() && known->width == width && known->selectionMode == selecting && known->lines == lines
        && known->name == row->item.name)
        return {width, known->height};
    // A trial layout at minimum height. The row's height affects only where things are placed, not
    // the name's height or the number of lines, so the sum below is valid for the final row.
    const Geometry g = geometry(option.widget, QRect(0, 0, width, kMinItemHeight), *row, selecting, model->canEdit());
    const int content = g.name.height() + int(g.sources.size()) * kSourceLine + 2 * kRowPadding;
    const int height = std::max(kMinItemHeight, content);
    m_heights.insert(row->key, {width, selecting, row->item.name, lines, height});
    return {width, height};
}

// Draws the whole row itself without calling the base class, so the style adds no selection or
// focus look. The painter is shared between rows, hence the save and restore.
void ShoppingItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ShoppingItemModel* model = modelOf(index);
    const ShoppingItemRow* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = drawnRect(option.rect, index);
    if (row->isLabel())
        paintLabel(*painter, option.widget, rect, *row, *model);
    else
        paintItem(*painter, option.widget, rect, *row, *model, option.state & QStyle::State_MouseOver);
    painter->restore();
}

void ShoppingItemDelegate::paintLabel(QPainter& painter, const QWidget* view, const QRect& rect,
    const ShoppingItemRow& row, const ShoppingItemModel& model) const
{
    const AppColors colors = appColors(view);
    const auto l10n = contextCatalogue(view);
    const Geometry g = geometry(view, rect, row, model.selectionMode(), model.canEdit());
    // The checked heading carries its count inside the text. A "recipe:" group without a recipe id
    // holds the items added by hand.
    QString text;
    if (row.kind == ShoppingItemRow::Kind::checkedHeading)
        text = l10n->shoppingCheckedItemsCount(row.count);
    else if (row.key.startsWith(u"recipe:") && !row.recipeId)
        text = l10n->shoppingAddedManually();
    else
        text = row.label;
    const QRect line(g.card.left() + 4, rect.bottom() - 31, g.card.width() - 4, 32);
    const QFont font = controlFont(view, labelLook());
    const QFontMetrics metrics(font);
    const QString count = row.kind == ShoppingItemRow::Kind::checkedHeading ? QString() : RowCount::countText(row.count);
    // No pill for the checked heading, whose text already has the number. Otherwise the 14 pixels
    // are 7 on each side of the count.
    const int countWidth = count.isEmpty() ? 0 : metrics.horizontalAdvance(count) + 14;
    const int right = g.trailing.isNull() ? line.right() : g.trailing.left() - 8;
    // Reserves room for the pill and a 6-pixel gap before shortening the text, and stops at zero
    // in a narrow view. The text is put in capitals before eliding because that is the form whose
    // width counts.
    const int textWidth = std::max(0, right - line.left() - countWidth - 6);
    const QString shown = metrics.elidedText(text.toUpper(), Qt::ElideRight, textWidth);
    painter.setFont(font);
    painter.setPen(colors.inkMuted);
    painter.drawText(QRect(line.left(), line.top(), textWidth, line.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    if (!count.isEmpty()) {
        // Placed after the text as shown, not after the room it was given, so the pill follows a
        // short label closely.
        const QRectF pill(line.left() + metrics.horizontalAdvance(shown) + 6, line.center().y() - 9, countWidth, 18);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(colors.ink, 0.06));
        painter.drawRoundedRect(pill, 9, 9);
        painter.setPen(colors.inkMuted);
        painter.drawText(pill, Qt::AlignCenter, count);
    }
    if (row.kind == ShoppingItemRow::Kind::checkedHeading && !g.trailing.isNull()) {
        painter.setFont(controlFont(view, {13, 600}));
        painter.setPen(colors.danger);
        painter.drawText(g.trailing, Qt::AlignCenter, l10n->shoppingDeleteChecked());
    } else if (!g.trailing.isNull()) {
        paintIcon(painter, view, g.trailing, QStringLiteral(":/icons/open_in_new.svg"), 16, colors.accent);
    }
}

void ShoppingItemDelegate::paintItem(QPainter& painter, const QWidget* view, const QRect& rect,
    const ShoppingItemRow& row, const ShoppingItemModel& model, bool hovered) const
{
    const AppColors colors = appColors(view);
    const ChromeTones tones = ChromeTones::of(colors);
    const bool selectionMode = model.selectionMode();
    const bool selected = model.isSelected(row.key);
    // A pending row already gets the checked look, even while isChecked is false.
    const bool checkedLook = row.item.isChecked || row.pending;
    const int swipe = row.key == m_swipeKey ? m_swipeOffset : 0;

    const QRectF card = QRectF(rect.adjusted(kSideMargin, 0, -kSideMargin, 0)).adjusted(0.5, 0, -0.5, 0);
    const QPainterPath outline = cardPath(card, row.firstInGroup, row.lastInGroup);
    // This inner save confines the clip and the swipe shift to the row's contents. The border is
    // drawn after the restore and therefore stays in place during a swipe.
    painter.save();
    painter.setClipPath(outline);
    // The delete background is painted before the shift and the row's surface after it. At -60 the
    // surface moves 60 pixels left and uncovers the icon, which begins 48 from the right edge. The
    // clip was set before the shift, so it does not move along.
    if (swipe < 0) {
        painter.fillRect(card, colors.danger);
        paintIcon(painter, view, QRectF(card.right() - 48, card.center().y() - 12, 24, 24),
            QStringLiteral(":/icons/delete_outlined.svg"), 22, colors.onAccent);
        painter.translate(swipe, 0);
    }
    painter.fillRect(card, colors.surface);
    // Selection takes precedence over hover, so the two tints are not laid over each other.
    if (selected)
        painter.fillRect(card, tones.selectedFill);
    else if (hovered)
        painter.fillRect(card, tones.hoverFill);

    const Geometry g = geometry(view, rect, row, selectionMode, model.canEdit());
    if (selectionMode) {
        const QRectF box = QRectF(g.selectBox).adjusted(3, 3, -3, -3);
        painter.setPen(QPen(selected ? colors.accent : colors.inkMuted, 1.6));
        painter.setBrush(selected ? QBrush(colors.accent) : Qt::NoBrush);
        painter.drawRoundedRect(box, 4, 4);
        if (selected)
            paintIcon(painter, view, box, QStringLiteral(":/icons/check.svg"), 14, colors.onAccent);
    }

    // center() gives a whole pixel; adding 0.5 aims at the middle of that pixel.
    const QRectF mark(g.tick.center().x() - kTickMark / 2.0 + 0.5, g.tick.center().y() - kTickMark / 2.0 + 0.5,
        kTickMark, kTickMark);
    if (checkedLook) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawEllipse(mark);
        paintIcon(painter, view, mark, QStringLiteral(":/icons/check.svg"), 15, colors.onAccent);
    } else {
        // The ring is fainter when the user cannot check items. Its inset of 0.75 is half the pen
        // width, so the outer edge matches the filled mark.
        painter.setPen(QPen(withOpacity(colors.ink, model.canCheck() ? 0.30 : 0.12), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
    }

    painter.setFont(controlFont(view, {22, 400}));
    painter.setPen(colors.ink);
    painter.setOpacity(checkedLook ? 0.45 : 1.0);
    painter.drawText(g.emoji, Qt::AlignCenter, row.emoji);
    // Back to full opacity, or the badge and the name would fade along with a checked row's emoji.
    painter.setOpacity(1.0);
    if (row.sourceCount >= 2) {
        const QRectF badge(g.emoji.right() - 11, g.emoji.top() - 3, 15, 15);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colors.accent);
        painter.drawEllipse(badge);
        painter.setFont(controlFont(view, {9, 700}));
        painter.setPen(colors.onAccent);
        painter.drawText(badge, Qt::AlignCenter, QString::number(row.sourceCount));
    }

    QFont nameFont = controlFont(view, nameLook());
    // Striking out does not change the text's width, so the rectangle measured without it still
    // fits.
    nameFont.setStrikeOut(checkedLook);
    painter.setFont(nameFont);
    painter.setPen(checkedLook ? colors.inkMuted : colors.ink);
    painter.drawText(g.name, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, row.item.name);

    if (!g.sources.isEmpty()) {
        QFont small = controlFont(view, smallLook());
        const QFontMetrics metrics(small);
        for (qsizetype i = 0; i < g.sources.size(); ++i) {
            const QRect line = g.sources[i];
            const QString text = sourceLine(view, row, i);
            // Stays true for a row that has only a recipe title, which is thus drawn as a link. A
            // single source gets the link look with or without a recipe id; among several, those
            // without an id are muted, with a grey-toned dot and no underline.
            bool linked = true;
            if (row.sources.size() >= 2) {
                // Indexing by i is in range because geometry makes exactly one line per source
                // when there are two or more.
                linked = !row.sources[i].recipeId.isEmpty();
                painter.setPen(Qt::NoPen);
                painter.setBrush(linked ? colors.accent : colors.border);
                painter.drawEllipse(QRectF(line.left(), line.center().y() - 1.5, 4, 4));
            } else if (row.sources.size() == 1) {
                linked = !row.sources[0].recipeId.isEmpty();
            }
            small.setUnderline(linked || row.sources.size() == 1);
            painter.setFont(small);
            painter.setPen(linked || row.sources.size() == 1 ? colors.accent : colors.inkMuted);
            // Leaves room for the dot; hitTest uses the same 10 pixels.
            const int indent = row.sources.size() >= 2 ? 10 : 0;
            painter.drawText(line.adjusted(indent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                metrics.elidedText(text, Qt::ElideRight, line.width() - indent));
        }
    }
    painter.restore();

    // The card's border and the divider to the next row.
    painter.setPen(QPen(tones.hairline, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(borderPath(card, row.firstInGroup, row.lastInGroup));
    // The last row needs no divider, as the card's bottom border closes it. The line starts
    // further right in selection mode, in step with the shifted contents.
    if (!row.lastInGroup) {
        const double y = card.bottom() - 0.5;
        const double left = g.card.left() + (selectionMode ? kSelectBox : 0) + kDividerIndent;
        painter.drawLine(QPointF(left, y), QPointF(card.right(), y));
    }
}

// Tests the narrow zones first and falls back to the whole row. Points in the end space below the
// last row, or in the side margins beside an item's card, give an empty hit.
ShoppingItemDelegate::Hit ShoppingItemDelegate::hitTest(const QWidget* view, const QRect& fullRect,
    const QModelIndex& index, const QPoint& point) const
{
    const QRect rowRect = drawnRect(fullRect, index);
    const ShoppingItemModel* model = modelOf(index);
    const ShoppingItemRow* row = model ? model->rowAt(index.row()) : nullptr;
    if (!row || !rowRect.contains(point))
        return {};
    const Geometry g = geometry(view, rowRect, *row, model->selectionMode(), model->canEdit());
    if (row->isLabel()) {
        // The target reaches 4 pixels beyond what is drawn. geometry fills trailing only for
        // recipe labels and the checked heading, so a missing recipe id means the delete button.
        if (!g.trailing.isNull() && g.trailing.adjusted(-4, -4, 4, 4).contains(point))
            return {row->recipeId ? Hit::Zone::viewRecipe : Hit::Zone::deleteChecked, -1};
        return {};
    }
    if (!g.card.contains(point))
        return {};
    // While selecting, ticks and source links do not react. The box's 24 by 24 pixels grow to a
    // target of 36 by 48, and the rest of the card counts as the row.
    if (model->selectionMode())
        return {g.selectBox.adjusted(-6, -12, 6, 12).contains(point) ? Hit::Zone::selectBox : Hit::Zone::row, -1};
    if (g.tick.contains(point))
        return {Hit::Zone::tick, -1};
    const QFontMetrics metrics(controlFont(view, smallLook()));
    for (qsizetype i = 0; i < g.sources.size(); ++i) {
        const QRect line = g.sources[i];
        const QString text = sourceLine(view, *row, i);
        const int indent = row->sources.size() >= 2 ? 10 : 0;
        // Only the text itself and its dot are pressable, so a press in the blank space to the
        // right of a short source name counts as the row.
        const QRect ink(line.left(), line.top(), indent + metrics.horizontalAdvance(text), line.height());
        if (ink.contains(point))
            return {Hit::Zone::source, int(i)};
    }
    return {Hit::Zone::row, -1};
}

} // namespace quillmere

#include "moc_shopping_item_delegate.cpp"
