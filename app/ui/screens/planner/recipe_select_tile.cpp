/*
 * Paints a recipe row straight from the model's recipe and answers its tooltip. The layout runs
 * inwards from both ends: picture at the left, icon at the right, and the title and minutes
 * centred as one block in what remains. The title goes through plannerTitleLines with the same
 * font and width it is then drawn with, so the measured lines fit. Theme and texts are looked up
 * from the view at each paint.
 */
#include "ui/screens/planner/recipe_select_tile.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/recipe_search_model.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/screens/planner/planner_texts.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/recipe_image.h"
#include "utils/display_title.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace quillmere {

namespace {

constexpr int kTileInsetH = 16;
constexpr int kAddIcon = 24;

} // namespace

RecipeSelectTile::RecipeSelectTile(PlaceholderArt placeholder, QObject* parent)
    : QStyledItemDelegate(parent), m_placeholder(std::move(placeholder))
{
}

QString RecipeSelectTile::subtitle(const Recipe& recipe, const AppLocalizations& l10n)
{
    QStringList parts;
    // Tests whether a value is present, not its size, so a stored 0 still makes a part.
    if (recipe.prepTimeMinutes)
        parts.append(QString::number(*recipe.prepTimeMinutes) + l10n.minutesPrepSuffix());
    if (recipe.cookTimeMinutes)
        parts.append(QString::number(*recipe.cookTimeMinutes) + l10n.minutesCookSuffix());
    return parts.join(QStringLiteral(" \u2022 "));
}

QSize RecipeSelectTile::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // The height has to stay the same for all rows, since the list is set to uniform item sizes.
    return {320, kRowHeight};
}

void RecipeSelectTile::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QWidget* view = option.widget;
    // The cast needs the view to sit directly on a RecipeSearchModel; with a proxy model in
    // between it gives null and the row stays blank.
    const auto* model = qobject_cast<const RecipeSearchModel*>(index.model());
    const Recipe* recipe = model ? model->recipe(index.row()) : nullptr;
    if (!recipe)
        return;
    const AppColors colors = appColors(view);
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(row, ChromeTones::of(colors).hoverFill);
    // QRect::center() rounds down, and the added 1 makes up for it: in a row from 0 to 71 the
    // centre is 35, so the picture starts at 35 - 28 + 1 = 8 and leaves 8 pixels above and below.
    const QRectF picture(row.left() + kTileInsetH, row.center().y() - kPicture / 2.0 + 1, kPicture, kPicture);
    RecipeImage::paint(*painter, picture,
        RecipeImageSource{recipe->imagePath.value_or(QString()), recipe->id, recipe->title, recipe->courseId,
            recipe->categoryId, 320},
        m_placeholder, 8);

    const QRectF add(row.right() - kTileInsetH - kAddIcon, row.center().y() - kAddIcon / 2.0, kAddIcon, kAddIcon);
    const double textLeft = picture.right() + 14;
    // In a row 320 wide starting at 0 the icon begins at 319 - 16 - 24 = 279 and the text at 16 +
    // 56 + 14 = 86, which leaves 279 - 12 - 86 = 181. The floor of 10 keeps the width positive in
    // a very narrow row.
    const double textWidth = std::max(10.0, add.left() - 12 - textLeft);
    const QFont titleFont = controlFont(view, {15, 600});
    const QFont smallFont = controlFont(view, {12.5, 400});
    const QFontMetricsF titleMetrics(titleFont);
    const QFontMetricsF smallMetrics(smallFont);
    const QStringList lines = plannerTitleLines(normalizeTitle(recipe->title).title, titleFont, textWidth);
    const auto l10n = contextCatalogue(view);
    const QString sub = subtitle(*recipe, *l10n);
    // With line spacings of 20 and 16, two title lines and a subtitle take 40 + 2 + 16 = 58, so
    // the block starts at 35 - 29 + 1 = 7. Without a subtitle its gap is dropped too, and the
    // title alone is centred.
    const double blockHeight = lines.size() * titleMetrics.lineSpacing() + (sub.isEmpty() ? 0 : 2 + smallMetrics.lineSpacing());
    double y = row.center().y() - blockHeight / 2 + 1;
    painter->setFont(titleFont);
    painter->setPen(colors.ink);
    for (const QString& line : lines) {
        painter->drawText(QRectF(textLeft, y, textWidth, titleMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter, line);
        // After the loop y is the bottom of the last title line, which is where the subtitle
        // continues.
        y += titleMetrics.lineSpacing();
    }
    if (!sub.isEmpty()) {
        const std::optional<ThemeData> theme = themeOf(view);
        painter->setFont(smallFont);
        painter->setPen(theme ? theme->colorScheme.outline : colors.inkMuted);
        painter->drawText(QRectF(textLeft, y + 2, textWidth, smallMetrics.lineSpacing()), Qt::AlignLeft | Qt::AlignVCenter,
            smallMetrics.elidedText(sub, Qt::ElideRight, textWidth));
    }
    paintIcon(*painter, view, add, QStringLiteral(":/icons/add_circle_outlined.svg"), kAddIcon, colors.accent);
    // Drawn last so that neither the hover fill nor the picture covers it, and inset by 2 to stay
    // within the row.
    if (option.state & QStyle::State_HasFocus)
        paintFocusRing(*painter, view, QRectF(row).adjusted(2, 2, -2, -2), 8);
    painter->restore();
}

bool RecipeSelectTile::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem&,
    const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    // Shows the title as stored, while the row paints the normalised one. An empty text makes
    // QToolTip hide the tip.
    QToolTip::showText(event->globalPos(), index.data(RecipeSearchModel::RawTitleRole).toString(), view);
    return true;
}

} // namespace quillmere

#include "moc_recipe_select_tile.cpp"
