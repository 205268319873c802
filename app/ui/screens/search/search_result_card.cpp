/*
 * Paints one search result straight onto the list, without a widget per row. paint() works inwards
 * from both edges: the selection circle and the picture push the left bound right, the heart pulls
 * the right bound left, and the text gets what remains. The text block is measured in full first,
 * so that it can be centred vertically before its lines are drawn. Rows have a constant size, so
 * long text is elided and never makes a row taller.
 */
#include "ui/screens/search/search_result_card.h"

#include "database/recipe_summary.h"
#include "providers/app_settings.h"
#include "providers/observable.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/display_title.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace quillmere {

namespace {

constexpr double kGap = 12;
constexpr double kLineGap = 2;
constexpr double kTitleLineHeight = 1.3;

// The title on at most two lines of `width`, the second elided when the text goes on.
QStringList titleLines(const QString& title, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    QTextLayout layout(title, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the line's start and length are read, because setting it is
        // what breaks the text.
        line.setLineWidth(width);
        const QString text = title.mid(line.textStart(), line.textLength());
        // If the lines break at 30 and 58 in a title of 80 characters, text remains after the
        // second line. Everything from 30 on is then elided to the width, so the ellipsis shows
        // that the title continues.
        if (lines.size() == 1 && line.textStart() + line.textLength() < title.size())
            lines.append(metrics.elidedText(title.mid(line.textStart()).simplified(), Qt::ElideRight, width));
        else
            lines.append(text.trimmed());
    }
    layout.endLayout();
    return lines;
}

} // namespace

SearchResultCard::SearchResultCard(RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings,
    QObject* parent)
    : QStyledItemDelegate(parent), m_thumbnails(thumbnails), m_settings(settings)
{
}

QSize SearchResultCard::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height is 96 + 2 * 1 = 98 for every index; neither the recipe nor the font is consulted.
    return {320, kHeight + 2 * kOuterV};
}

void SearchResultCard::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const RecipeListModel*>(index.model());
    const RecipeSummary* recipe = model ? model->recipeAt(index.row()) : nullptr;
    // This return and the one below come before painter->save(), so save and restore stay paired.
    if (!recipe)
        return;
    const QWidget* view = option.widget;
    const RecipeCardLook look = RecipeCardLook::of(view, m_settings.value());
    if (!look.l10n)
        return;
    const bool selected = index.data(RecipeListModel::SelectedRole).toBool();
    const bool selecting = index.data(RecipeListModel::SelectionModeRole).toBool();
    const QRectF card = QRectF(option.rect).adjusted(kOuterH, kOuterV, -kOuterH, -kOuterV);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(selected ? look.tones.selectedFill : QColor(Qt::transparent));
    painter->drawRoundedRect(card, kRadius, kRadius);

    // From the card's edge, the picture starts at 8 and the text at 8 + 60 + 12 = 80. In selection
    // mode the circle and its gap move both by 34, to 42 and 114.
    double left = card.left() + kInner;
    if (selecting) {
        const QRectF circle(left, card.center().y() - kCircle / 2.0, kCircle, kCircle);
        paintIcon(*painter, view, circle,
            selected ? QStringLiteral(":/icons/check_circle.svg") : QStringLiteral(":/icons/radio_button_unchecked.svg"),
            kCircle, selected ? look.colors.accent : look.colors.inkMuted);
        left = circle.right() + kGap;
    }
    const QRectF picture(left, card.center().y() - kPicture / 2.0, kPicture, kPicture);
    QPainterPath shape;
    shape.addRoundedRect(picture, kPictureRadius, kPictureRadius);
    paintRecipePicture(*painter, picture, shape, *recipe, kDecodeHeight, m_thumbnails, view, look);

    double right = card.right() - kInner;
    if (recipe->isFavorite) {
        const QRectF heart(right - kHeart, card.center().y() - kHeart / 2.0, kHeart, kHeart);
        paintIcon(*painter, view, heart, QStringLiteral(":/icons/favorite.svg"), kHeart, look.colors.danger);
        // A favourite loses 18 + 8 = 26 of text width; other rows use that space for text.
        right = heart.left() - 8;
    }
    const double textLeft = picture.right() + kGap;
    // In a very narrow view the bounds can cross, so the width is held at zero rather than going
    // negative.
    const double width = std::max(0.0, right - textLeft);

    const QFont titleFont = controlFont(view, {15.5, 600});
    const QFont descriptionFont = controlFont(view, {13, 400});
    const QFont metaFont = controlFont(view, {12.5, 400});
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF descriptionMetrics(descriptionFont);
    const QFontMetricsF metaMetrics(metaFont);
    const double titleLine = titleMetrics.height() * kTitleLineHeight;
    const QStringList lines = titleLines(normalizeTitle(recipe->title).title, titleFont, width);
    // A missing description becomes an empty one and takes no space. Collapsing whitespace turns
    // line breaks into spaces, so it fits on its single line.
    const QString description = recipe->description.value_or(QString()).simplified();
    // paint() is const, so the cache behind this text is a mutable member.
    const QString& meta = m_meta.of(*look.l10n, *recipe);
    // This sum must match the drawing below, part by part and gap by gap, or the text sits off
    // centre. With two title lines of 26, a description of 17 and a meta line of 16, the block is
    // 52 + 19 + 18 = 89, and drawing starts 3.5 below the top of the 96 high card.
    double block = titleLine * double(std::max<qsizetype>(1, lines.size()));
    if (!description.isEmpty())
        block += kLineGap + descriptionMetrics.height();
    if (!meta.isEmpty())
        block += kLineGap + metaMetrics.height();
    double y = card.center().y() - block / 2;
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->setFont(titleFont);
    painter->setPen(look.colors.ink);
    for (const QString& line : lines) {
        painter->drawText(QRectF(textLeft, y, width, titleLine), flags, line);
        y += titleLine;
    }
    // Skips the one line that the block reserved for a title that gave no lines, so the parts
    // below keep their place.
    if (lines.isEmpty())
        y += titleLine;
    if (!description.isEmpty()) {
        y += kLineGap;
        painter->setFont(descriptionFont);
        painter->setPen(look.colors.inkSecondary);
        painter->drawText(QRectF(textLeft, y, width, descriptionMetrics.height()), flags,
            descriptionMetrics.elidedText(description, Qt::ElideRight, width));
        y += descriptionMetrics.height();
    }
    if (!meta.isEmpty()) {
        y += kLineGap;
        painter->setFont(metaFont);
        painter->setPen(look.colors.inkMuted);
        painter->drawText(QRectF(textLeft, y, width, metaMetrics.height()), flags,
            metaMetrics.elidedText(meta, Qt::ElideRight, width));
    }
    painter->restore();
}

} // namespace quillmere

#include "moc_search_result_card.cpp"
