/*
 * Shows one conflict of the wizard's model: a heading with the ingredient and its recipe, a
 * prompt, and a tile to tap for each linked recipe. The choice itself is held by the model: a tap
 * toggles it there, refresh reads the state back into the tiles, and changed tells the outside.
 * m_tiles, m_marks and m_titles are filled in step with the conflict's options, so index i means
 * the same option in all of them.
 */
#include "ui/screens/shopping/wizard_conflict_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/wizard_check_mark.h"
#include "ui/screens/shopping/wizard_recipe_thumbnail.h"
#include "ui/screens/shopping/wizard_tap_row.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/recipe_image.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

// conflictIndex must be a valid position in the model's conflicts. It is looked up again at each
// refresh, so while the card lives it has to go on naming the same conflict, with no fewer options
// than there are tiles.
WizardConflictCard::WizardConflictCard(ShoppingListWizardModel& model, qsizetype conflictIndex,
    const RecipeImageServices& images, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_index(conflictIndex)
{
    setObjectName(QStringLiteral("wizardConflictCard"));
    const MultiLinkConflict& conflict = model.conflicts().at(conflictIndex);
    // Read once for the labels and icon built here; refresh and paintEvent fetch the colours again
    // each time they run.
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* iconBox = new QLabel(this);
    iconBox->setFixedSize(40, 40);
    iconBox->setAlignment(Qt::AlignCenter);
    QColor tint = colors.accent;
    tint.setAlphaF(0.15);
    // HexArgb keeps the alpha, which a plain name() would drop: 0.15 becomes 38 of 255, so the
    // text starts with "#26".
    iconBox->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(tint.name(QColor::HexArgb)));
    iconBox->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/link.svg"), 22, colors.accent, devicePixelRatioF()));
    head->addWidget(iconBox, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new QLabel(conflict.ingredient.name, this);
    name->setObjectName(QStringLiteral("conflictIngredient"));
    name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    name->setWordWrap(true);
    names->addWidget(name);
    auto* holder = new QLabel(contextCatalogue(parent)->shoppingConflictInRecipe(conflict.recipeTitle), this);
    holder->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    names->addWidget(holder);
    head->addLayout(names, 1);
    column->addLayout(head);

    auto* prompt = new QLabel(
        contextCatalogue(parent)->shoppingConflictLinksTo(conflict.options.size()), this);
    prompt->setWordWrap(true);
    prompt->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    column->addWidget(prompt);

    // Each pass adds one tile in the options' order, and refresh relies on that order.
    for (qsizetype i = 0; i < conflict.options.size(); ++i) {
        const LinkedRecipeOption& option = conflict.options.at(i);
        auto* tile = new WizardTapRow(this);
        tile->setObjectName(QStringLiteral("conflictOption"));
        auto* row = new QHBoxLayout(tile);
        row->setContentsMargins(10, 8, 12, 8);
        row->setSpacing(10);
        auto* mark = new WizardCheckMark(tile);
        mark->setColor(colors.accent);
        row->addWidget(mark);
        row->addWidget(makeWizardThumbnail(images, option.imagePath, option.recipeId, 36, tile));
        auto* title = new QLabel(option.title, tile);
        title->setWordWrap(true);
        row->addWidget(title, 1);
        // A recipe linked at exactly its own size gets no badge.
        if (option.scale != 1.0) {
            auto* badge = new QLabel(ShoppingListWizardModel::scaleText(option.scale) + QStringLiteral("x"), tile);
            badge->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 6px; padding: 2px 6px; font-size: 11px; font-weight: 600;")
                                     .arg(tint.name(QColor::HexArgb), colors.accent.name()));
            row->addWidget(badge);
        }
        column->addWidget(tile);
        m_tiles.append(tile);
        m_marks.append(mark);
        m_titles.append(title);
        // Copied, so the click handler does not depend on the model's option list staying where it
        // is.
        const QString id = option.recipeId;
        // The order matters: the model changes first, the tiles then show it, and changed comes
        // last, so whoever listens finds both up to date.
        connect(tile, &WizardTapRow::clicked, this, [this, id] {
            m_model.toggleConflictOption(m_index, id);
            refresh();
            emit changed();
        });
    }
    // Shows choices the model already holds. The card is not visible yet, so the check marks take
    // their state without a fade.
    refresh();
}

void WizardConflictCard::refresh()
{
    const AppColors colors = appColors(this);
    const MultiLinkConflict& conflict = m_model.conflicts().at(m_index);
    // Goes over all tiles, not just the tapped one, so the card stays right even if a toggle in
    // the model affects other options.
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const bool chosen = m_model.isConflictOptionChosen(m_index, conflict.options.at(i).recipeId);
        m_marks[i]->setChecked(chosen);
        QColor fill = colors.accent;
        fill.setAlphaF(0.16);
        // A chosen tile gets the accent at 16 % opacity, the others a plain raised surface; the
        // title's weight and the check mark repeat the same state.
        m_tiles[i]->setFill(chosen ? fill : colors.surfaceHigh);
        m_titles[i]->setStyleSheet(QStringLiteral("font-weight: %1;").arg(chosen ? 600 : 400));
    }
}

void WizardConflictCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    // Half a pixel of inset centres the 1 px pen on whole pixels, which keeps the border sharp and
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace quillmere

#include "moc_wizard_conflict_card.cpp"
