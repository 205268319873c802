/*
 * Builds the whole block once, in the constructor, as one column filled from top to bottom, so the
 * order in which rows are added is the order on screen. Stars, description and facts card are made
 * only when there is something to show; otherwise their members keep the null or zero they start
 * with. The favourite and share buttons change nothing here: they only call the screen's
 * callbacks, and the card and the action bar are handed theirs.
 */
#include "ui/screens/recipe/recipe_info_block.h"

#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "theme/app_icons.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/allergy_warning.h"
#include "ui/screens/recipe/recipe_action_bar.h"
#include "ui/screens/recipe/recipe_meta_info_card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/recipe_tags_display.h"
#include "utils/display_title.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kStarSize = 20;
constexpr int kStars = 5;

// The button has no text, so the tooltip doubles as its name for screen readers.
QToolButton* iconButton(const QString& icon, const QColor& ink, const QString& tooltip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(AppIcons::icon(icon, ink, 22));
    button->setIconSize(QSize(22, 22));
    button->setFixedSize(40, 40);
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

RecipeInfoBlock::RecipeInfoBlock(AppContext& context, Inputs inputs, Actions actions, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("recipeInfoBlock"));
    const auto l10n = contextCatalogue(this);
    // Refers into the by-value parameter and is valid only while the constructor runs, which is
    // why the click handlers below capture copies of their callbacks.
    const Recipe& recipe = inputs.recipe;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 8);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(4);
    const TextLook titleLook(inputs.expandedSidebar ? 28 : 26, 700, 0, AppTheme::displayFamily());
    m_title = new ElidedLabel(normalizeTitle(recipe.title).title, titleLook, [](const AppColors& c) { return c.ink; },
        inputs.expandedSidebar ? 3 : 4, this);
    m_title->setObjectName(QStringLiteral("recipeTitle"));
    // The label shows the normalized title in a limited number of lines; the tooltip keeps the
    // title as stored.
    m_title->setToolTip(recipe.title);
    titleRow->addWidget(m_title, 1, Qt::AlignTop);
    const AppColors colors = appColors(this);
    const bool favourite = recipe.isFavorite;
    m_favorite = iconButton(favourite ? QStringLiteral(":/icons/favorite.svg") : QStringLiteral(":/icons/favorite_outlined.svg"),
        favourite ? colors.danger : colors.inkSecondary, l10n->bulkFavorite(), this);
    m_favorite->setObjectName(QStringLiteral("favoriteButton"));
    // Calling an empty std::function throws, so the check lets a screen leave the callback out.
    // With this as context, the connection ends with the block.
    connect(m_favorite, &QAbstractButton::clicked, this, [toggle = actions.toggleFavorite] {
        if (toggle)
            toggle();
    });
    titleRow->addWidget(m_favorite, 0, Qt::AlignTop);
    m_share = iconButton(QStringLiteral(":/icons/share_outlined.svg"), colors.inkSecondary, l10n->actionShare(), this);
    m_share->setObjectName(QStringLiteral("shareButton"));
    connect(m_share, &QAbstractButton::clicked, this, [share = actions.share] {
        if (share)
            share();
    });
    titleRow->addWidget(m_share, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    // A missing rating, 0 and a negative one all leave out the row, and both star counts stay 0.
    if (recipe.rating.value_or(0) > 0) {
        auto* stars = new QHBoxLayout();
        stars->setSpacing(2);
        // A rating of 3 gives three filled and two outlined stars; 7 is held to 5.
        m_filledStars = int(std::clamp<qint64>(*recipe.rating, 0, kStars));
        for (int i = 0; i < kStars; ++i) {
            const bool filled = i < m_filledStars;
            auto* star = new IconView(filled ? QStringLiteral(":/icons/star.svg") : QStringLiteral(":/icons/star_outlined.svg"),
                kStarSize, [](const AppColors&) { return QColor(0xFFF5A623); }, this);
            stars->addWidget(star);
            ++m_starCount;
        }
        stars->addStretch(1);
        column->addLayout(stars);
    }

    // An empty list counts as given; only an absent one takes the second constructor.
    m_tags = inputs.tags ? new RecipeTagsDisplay(context.database().tagsDao(), recipe.id, *inputs.tags, this)
                         : new RecipeTagsDisplay(context.database().tagsDao(), recipe.id, this);
    column->addWidget(m_tags);

    if (!recipe.description.value_or(QString()).isEmpty()) {
        auto* description = new QLabel(*recipe.description, this);
        description->setObjectName(QStringLiteral("recipeDescription"));
        // By default QLabel guesses the format, and text that looks like HTML would be rendered
        // instead of shown as written.
        description->setTextFormat(Qt::PlainText);
        description->setWordWrap(true);
        description->setTextInteractionFlags(Qt::TextSelectableByMouse);
        column->addWidget(description);
    }

    if (inputs.showMetaInfo) {
        m_metaCard = new RecipeMetaInfoCard(recipe, inputs.scale, actions.openScaleSheet, inputs.expandedSidebar, this);
        column->addWidget(m_metaCard);
    }

    // mealPlan and groceries have the same type, so swapping them here would still compile.
    m_actionBar = new RecipeActionBar(inputs.conversion,
        {actions.setConversion, actions.mealPlan, actions.groceries}, inputs.expandedSidebar, this);
    column->addWidget(m_actionBar);

    // Rows go in unfiltered, with a missing note as an empty string.
    QList<AllergyWarning::IngredientText> texts;
    for (const Ingredient& row : inputs.ingredients)
        texts.append({row.name, row.notes.value_or(QString())});
    m_allergy = new AllergyWarning(context.settings(), context.dismissedAllergyWarnings(), recipe.id, texts, this);
    column->addWidget(m_allergy);
}

} // namespace quillmere

#include "moc_recipe_info_block.cpp"
