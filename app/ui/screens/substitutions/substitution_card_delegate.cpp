/*
 * Measures and paints the cards of the substitution list and takes their clicks. A card has a head
 * of fixed height and, when the model says it is expanded, one row for each substitute below it.
 * sizeHint() and paint() both get their rows from layoutSubstitute(), so the space set aside
 * matches what is drawn as long as both pass the same width and fonts. headRect() likewise serves
 * paint() and the hit test in editorEvent(). The expanded state is read from the model and not
 * changed here: a click on the head goes out as toggleClicked.
 */
#include "ui/screens/substitutions/substitution_card_delegate.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/substitutions/substitution_categories.h"
#include "ui/screens/substitutions/substitution_list_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

namespace quillmere {

namespace {

// Distances inside a card. sizeHint() adds up what paint() steps through, so a vertical distance
// changed in just one of them would cut off the last row or leave a gap.
constexpr int kCardInset = 16;
constexpr int kGlyphSquare = 44;
constexpr int kSwapSquare = 32;
constexpr int kRowGap = 12;     // between the swap square and the texts, and between rows
constexpr int kPillPadH = 8;
constexpr int kPillPadV = 3;
constexpr int kBodyBottom = 14;
constexpr double kCardRadius = 14;
// A height beyond what the texts need, so boundingRect() wraps them by width alone and reports
// their full height.
constexpr int kUnbounded = 100'000;

// The colours of a card, from the theme's scheme where it has one.
struct CardInks {
    AppColors colors;
    QColor primaryContainer;
    QColor onPrimaryContainer;
    QColor tertiaryContainer;
    QColor onTertiaryContainer;
};

CardInks cardInks(const QWidget* view)
{
    CardInks inks{appColors(view), {}, {}, {}, {}};
    const std::optional<ThemeData> theme = themeOf(view);
    // Both containers must be valid, otherwise the four colours come from the app colours; a
    // container from the scheme is thus not paired with a fallback.
    const bool scheme = theme && theme->colorScheme.primaryContainer.isValid() && theme->colorScheme.tertiaryContainer.isValid();
    inks.primaryContainer = scheme ? theme->colorScheme.primaryContainer : withOpacity(inks.colors.accent, 0.16);
    inks.onPrimaryContainer = scheme ? theme->colorScheme.onPrimaryContainer : inks.colors.accent;
    inks.tertiaryContainer = scheme ? theme->colorScheme.tertiaryContainer : inks.colors.surfaceHigh;
    inks.onTertiaryContainer = scheme ? theme->colorScheme.onTertiaryContainer : inks.colors.inkSecondary;
    return inks;
}

struct SubstituteFonts {
    QFont name;
    QFont ratio;
    QFont note;
};

// Used for measuring and for painting; with different fonts the texts would wrap differently from
// the space set aside.
SubstituteFonts substituteFonts(const QWidget* view)
{
    return {controlFont(view, {14, 700}), controlFont(view, {12, 600}), controlFont(view, {12.5, 400})};
}

// Where the parts of one substitute row go, from the row's top left corner.
struct SubstituteLayout {
    QRect swap;
    QRect name;
    QRect pill;
    QRect note;
    int height = 0;
};

// The ratio pill takes what it needs up to 55 % of the line and wraps beyond; the name wraps in
// the rest, so a long ratio ("3/4 cup milk + 1/4 cup melted butter per 1 cup") loses nothing.
SubstituteLayout layoutSubstitute(const SubstituteFonts& fonts, int width, const IngredientSub& sub)
{
    SubstituteLayout layout;
    layout.swap = QRect(0, 0, kSwapSquare, kSwapSquare);
    const int textLeft = kSwapSquare + kRowGap;
    // The lower bound keeps the text boxes from a zero or negative width on a very narrow card.
    const int textWidth = std::max(40, width - textLeft);
    const QFontMetrics ratioMetrics(fonts.ratio);
    // For a row 400 wide the texts get 356 and the pill at most 195. A ratio measuring 100 makes a
    // pill of 100 + 16 + 1 = 117 that starts at 283, and leaves the name 356 - 117 - 8 = 231,
    // ending at 275.
    const int pillRoom = std::max(24, textWidth * 55 / 100);
    // Measured in the room less its padding, because paint() insets the pill by the same padding
    // before it draws the text.
    const QRect ratioBox = ratioMetrics.boundingRect(QRect(0, 0, pillRoom - 2 * kPillPadH, kUnbounded),
        Qt::TextWordWrap, sub.ratio);
    const int pillWidth = std::min(pillRoom, ratioBox.width() + 2 * kPillPadH + 1);
    const int pillHeight = ratioBox.height() + 2 * kPillPadV;
    const int nameWidth = std::max(0, textWidth - pillWidth - 8);
    const int nameHeight = QFontMetrics(fonts.name).boundingRect(QRect(0, 0, nameWidth, kUnbounded), Qt::TextWordWrap, sub.name).height();
    const int lineHeight = std::max(nameHeight, pillHeight);
    layout.name = QRect(textLeft, 0, nameWidth, nameHeight);
    layout.pill = QRect(textLeft + textWidth - pillWidth, 0, pillWidth, pillHeight);
    // Starts below the taller of name and pill, so neither runs into the note when it wraps.
    const int noteTop = lineHeight + 3;
    const int noteHeight = QFontMetrics(fonts.note).boundingRect(QRect(0, 0, textWidth, kUnbounded), Qt::TextWordWrap, sub.note).height();
    layout.note = QRect(textLeft, noteTop, textWidth, noteHeight);
    // With short texts the swap square still sets the least height.
    layout.height = std::max(kSwapSquare, noteTop + noteHeight);
    return layout;
}

// While sizes are being worked out, option.rect need not be the item's final place, so the
// viewport gives the width. Without an item view the rectangle is the fallback.
int viewWidth(const QStyleOptionViewItem& option)
{
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        return view->viewport()->width();
    return option.rect.width();
}

// The inner width the substitute rows have in a card of an item `itemWidth` wide.
int bodyWidth(int itemWidth)
{
    return itemWidth - 2 * SubstitutionCardDelegate::kMarginH - 2 * kCardInset;
}

// Null for an index of another model type, such as a proxy; sizeHint() then measures a closed card
// and paint() draws nothing.
const SubstitutionListModel* modelOf(const QModelIndex& index)
{
    return qobject_cast<const SubstitutionListModel*>(index.model());
}

} // namespace

SubstitutionCardDelegate::SubstitutionCardDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

// The same for an open and a closed card, as the item's height plays no part.
QRect SubstitutionCardDelegate::headRect(const QRect& itemRect)
{
    return {itemRect.left() + kMarginH, itemRect.top() + kMarginV, itemRect.width() - 2 * kMarginH, kHeadHeight};
}

QSize SubstitutionCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = std::max(200, viewWidth(option));
    int height = kHeadHeight + 2 * kMarginV;
    const SubstitutionListModel* model = modelOf(index);
    if (model && model->isExpanded(index.row())) {
        const SubstituteFonts fonts = substituteFonts(option.widget);
        for (const IngredientSub& sub : model->entryAt(index.row()).substitutes)
            height += layoutSubstitute(fonts, bodyWidth(width), sub).height + kRowGap;
        // The last row is followed by the bottom space instead of a gap. Rows of 50 and 60 add 62
        // + 72 + 2 = 136, which is 50 + 12 + 60 + 14.
        height += kBodyBottom - kRowGap;
    }
    return {width, height};
}

void SubstitutionCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const SubstitutionListModel* model = modelOf(index);
    if (!model)
        return;
    const QWidget* view = option.widget;
    const CardInks inks = cardInks(view);
    const AppColors& colors = inks.colors;
    const IngredientSubEntry& entry = model->entryAt(index.row());
    const bool expanded = model->isExpanded(index.row());
    const QRect card = option.rect.adjusted(kMarginH, kMarginV, -kMarginH, -kMarginV);
    const QRect head = headRect(option.rect);

    // The view paints its other items with the same painter, so pen, brush, font and hints are put
    // back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(colors.border, 1));
    painter->setBrush(colors.surfaceHigh);
    // Half a pixel in, the 1 px border falls on whole pixels instead of being smeared over two.
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), kCardRadius, kCardRadius);
    if (option.state & QStyle::State_MouseOver) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ChromeTones::of(colors).hoverFill);
        // One pixel in and with a radius one less, so the tint stays inside the border.
        painter->drawRoundedRect(QRectF(card).adjusted(1, 1, -1, -1), kCardRadius - 1, kCardRadius - 1);
    }

    // The + 1 makes up for QRect::center() rounding down at an even height: in a head 80 high from
    // 0 the centre is 39, and 39 - 22 + 1 = 18 leaves 18 above and below.
    const QRect glyph(head.left() + kCardInset, head.center().y() - kGlyphSquare / 2 + 1, kGlyphSquare, kGlyphSquare);
    painter->setPen(Qt::NoPen);
    painter->setBrush(inks.primaryContainer);
    painter->drawRoundedRect(glyph, 12, 12);
    paintIcon(*painter, view, glyph, substitutionCategoryIcon(entry.category), 24, inks.onPrimaryContainer);

    // right() is the last pixel inside, not the edge: a head covering 0 to 399 puts the chevron on
    // 360 to 383, 16 clear of the end.
    const QRect chevron(head.right() - kCardInset - 24 + 1, head.center().y() - 12 + 1, 24, 24);
    paintIcon(*painter, view, chevron, expanded ? QStringLiteral(":/icons/expand_less.svg") : QStringLiteral(":/icons/expand_more.svg"),
        24, colors.inkSecondary);

    const int textLeft = glyph.right() + 1 + 14;
    // Ends 10 before the chevron; longer texts are elided, and a card too narrow for text gives 0.
    const int textWidth = std::max(0, chevron.left() - 10 - textLeft);
    const QFont titleFont = controlFont(view, {16, 700});
    const QFont lineFont = controlFont(view, {13, 400});
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics lineMetrics(lineFont);
    // The two lines are centred in the head as one block, 3 apart.
    int top = head.center().y() - (titleMetrics.height() + 3 + lineMetrics.height()) / 2 + 1;
    painter->setFont(titleFont);
    painter->setPen(colors.ink);
    painter->drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(entry.ingredient, Qt::ElideRight, textWidth));
    top += titleMetrics.height() + 3;
    painter->setFont(lineFont);
    painter->setPen(colors.inkMuted);
    const QString line = contextCatalogue(view)->substitutionsCount(int(entry.substitutes.size()), entry.category);
    painter->drawText(QRect(textLeft, top, textWidth, lineMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        lineMetrics.elidedText(line, Qt::ElideRight, textWidth));

    if (expanded) {
        const SubstituteFonts fonts = substituteFonts(view);
        // sizeHint() starts from the viewport's width, so the rows fit the height set aside while
        // the item is as wide as the viewport.
        const int width = bodyWidth(option.rect.width());
        QPoint at(card.left() + kCardInset, head.bottom() + 1);
        for (const IngredientSub& sub : entry.substitutes) {
            const SubstituteLayout layout = layoutSubstitute(fonts, width, sub);
            painter->setPen(Qt::NoPen);
            painter->setBrush(inks.tertiaryContainer);
            painter->drawRoundedRect(layout.swap.translated(at), 8, 8);
            paintIcon(*painter, view, layout.swap.translated(at), QStringLiteral(":/icons/swap_horiz.svg"), 18, inks.onTertiaryContainer);

            painter->setFont(fonts.name);
            painter->setPen(colors.ink);
            painter->drawText(layout.name.translated(at), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sub.name);

            const QRect pill = layout.pill.translated(at);
            painter->setPen(Qt::NoPen);
            painter->setBrush(inks.primaryContainer);
            painter->drawRoundedRect(pill, 10, 10);
            painter->setFont(fonts.ratio);
            painter->setPen(inks.onPrimaryContainer);
            painter->drawText(pill.adjusted(kPillPadH, kPillPadV, -kPillPadH, -kPillPadV), Qt::AlignCenter | Qt::TextWordWrap, sub.ratio);

            painter->setFont(fonts.note);
            painter->setPen(colors.inkMuted);
            painter->drawText(layout.note.translated(at), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, sub.note);
            // The same step that sizeHint() adds for a row.
            at.ry() += layout.height + kRowGap;
        }
    }
    // Painted after the contents, so that they do not cover the ring.
    if (option.state & QStyle::State_HasFocus)
        paintFocusRing(*painter, view, QRectF(card).adjusted(1, 1, -1, -1), kCardRadius);
    painter->restore();
}

bool SubstitutionCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    const auto type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only the head toggles: a release on the rows of an open card is consumed without effect.
        // The position and option.rect are both in viewport coordinates.
        if (mouse->button() == Qt::LeftButton && type == QEvent::MouseButtonRelease
            && headRect(option.rect).contains(mouse->position().toPoint()))
            emit toggleClicked(index.row());
        // Taken either way: the view must not turn the click or the second press of a double
        // click into an activation, which opens or closes the entry from the keyboard.
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace quillmere

#include "moc_substitution_card_delegate.cpp"
