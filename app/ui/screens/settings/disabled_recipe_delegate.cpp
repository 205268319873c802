/*
 * Lays out, paints and hit-tests one row of the disabled recipes list. The static rectangle
 * functions derive the picture and button places from the row rectangle alone, and painting,
 * clicks and tooltips share them, so what is drawn and what reacts stay aligned. Text and chips
 * take the space left between the two. A click on the button changes nothing here; it emits the
 * recipe's id for the owner to act on.
 */
#include "ui/screens/settings/disabled_recipe_delegate.h"

#include "data/allergen.h"
#include "theme/color_math.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/disabled_recipes_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_image.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace quillmere {

namespace {

constexpr int kRowInsetH = 16;
constexpr int kButton = 40;
constexpr int kChipHeight = 22;
constexpr int kChipGap = 6;
constexpr double kPictureRadius = 10;

} // namespace

DisabledRecipeDelegate::DisabledRecipeDelegate(Look look, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_look(std::move(look))
{
}

QRect DisabledRecipeDelegate::restoreButtonRect(const QRect& rowRect)
{
    // QRect::right() is left + width - 1, hence the + 1. For a row at 0,0 of 400 × 80 this gives x
    // = 399 - 16 - 40 + 1 = 344 and y = 39 - 20 + 1 = 20, which leaves 16 pixels at the right and
    // 20 above and below.
    return {rowRect.right() - kRowInsetH - kButton + 1, rowRect.center().y() - kButton / 2 + 1, kButton, kButton};
}

QRect DisabledRecipeDelegate::pictureRect(const QRect& rowRect)
{
    // In the same 400 × 80 row the picture stands at x = 16, y = 39 - 28 + 1 = 12, with 12 pixels
    // above and below.
    return {rowRect.left() + kRowInsetH, rowRect.center().y() - kPicture / 2 + 1, kPicture, kPicture};
}

QSize DisabledRecipeDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height is the same for each row, which the list's uniform item sizes depend on.
    return {320, kRowHeight};
}

void DisabledRecipeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    const AppColors colors = appColors(view);
    const ChromeTones tones = ChromeTones::of(colors);
    const QRect row = option.rect;
    // The painter is shared with the other rows; pen, brush, font and render hint changes must be
    // undone by the restore at the end, so do not return early in between.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, tones.hoverFill);

    // With another model in front, such as a proxy, the cast gives null. The row then still paints
    // from its roles, and the picture gets the id without path, title, course or category.
    const auto* model = qobject_cast<const DisabledRecipesModel*>(index.model());
    const Recipe* recipe = model ? model->recipe(index.row()) : nullptr;
    RecipeImageSource source;
    source.recipeId = index.data(DisabledRecipesModel::RecipeIdRole).toString();
    source.cacheHeight = 320;
    if (recipe) {
        source.imagePath = recipe->imagePath.value_or(QString());
        source.title = recipe->title;
        source.courseId = recipe->courseId;
        source.categoryId = recipe->categoryId;
    }
    RecipeImage::paint(*painter, pictureRect(row), source, m_look.placeholder, kPictureRadius);

    const QRect button = restoreButtonRect(row);
    const int textLeft = pictureRect(row).right() + 1 + 14;
    const int textRight = button.left() - 12;
    // For a 400 wide row the text runs from 71 + 1 + 14 = 86 to 344 - 12 = 332, so 246 pixels. The
    // clamp keeps a very narrow row from giving a negative width.
    const int textWidth = std::max(0, textRight - textLeft);

    const QFont titleFont = controlFont(view, {15, 600});
    const QFontMetrics titleMetrics(titleFont);
    // Title, gap and chips are centred as one block. A title 18 high gives 18 + 6 + 22 = 46, so in
    // a row of 80 the block starts at 39 - 23 + 1 = 17.
    const int blockHeight = titleMetrics.height() + 6 + kChipHeight;
    const int top = row.center().y() - blockHeight / 2 + 1;
    painter->setFont(titleFont);
    painter->setPen(colors.ink);
    const QString title = index.data(Qt::DisplayRole).toString();
    painter->drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(title, Qt::ElideRight, textWidth));

    // The first four allergens only; nothing marks that there are more.
    const QFont chipFont = withColorEmoji(controlFont(view, {12, 500}));
    const QFontMetrics chipMetrics(chipFont);
    painter->setFont(chipFont);
    int x = textLeft;
    const int chipTop = top + titleMetrics.height() + 6;
    const QList<int> allergens = index.data(DisabledRecipesModel::AllergensRole).value<QList<int>>();
    for (int i = 0; i < std::min<int>(kShownChips, int(allergens.size())); ++i) {
        const QString name = m_look.allergenName ? m_look.allergenName(allergens[i]) : QString();
        const QString text = allergenEmoji(Allergen(allergens[i])) + QLatin1Char(' ') + name;
        // The text is centred in the chip, so the extra 16 leaves 8 pixels on either side.
        const int width = chipMetrics.horizontalAdvance(text) + 16;
        // Stops at the first chip that would cross the text edge, even if a later one is narrower.
        // With 100 wide chips from 86 to 332, two fit (at 86 and 192); the third would end at 398.
        if (x + width > textRight)
            break;
        const QRectF chip(x, chipTop, width, kChipHeight);
        painter->setPen(Qt::NoPen);
        painter->setBrush(color::withOpacity(colors.error, 0.12));
        painter->drawRoundedRect(chip, 8, 8);
        painter->setPen(colors.error);
        painter->drawText(chip, Qt::AlignCenter, text);
        x += width + kChipGap;
    }

    paintIcon(*painter, view, button, QStringLiteral(":/icons/history.svg"), 24, colors.accent);
    if (option.state & QStyle::State_HasFocus)
        paintFocusRing(*painter, view, QRectF(row).adjusted(2, 2, -2, -2), 8);
    painter->restore();
}

bool DisabledRecipeDelegate::editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !restoreButtonRect(option.rect).contains(mouse->position().toPoint()))
        return false;
    // Do not use the index after this signal: the handler may change the record and so remove this
    // very row.
    emit restoreClicked(index.data(DisabledRecipesModel::RecipeIdRole).toString());
    return true;
}

bool DisabledRecipeDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
    const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip && restoreButtonRect(option.rect).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), m_look.restoreTooltip, view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace quillmere

#include "moc_disabled_recipe_delegate.cpp"
