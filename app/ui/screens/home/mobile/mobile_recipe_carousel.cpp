/*
 * Shows a short list of recipes as one line of cards by sizing a card grid to its full content and
 * letting a sideways row scroll it. setRecipes fills the model and setPageLayout brings the page's
 * inset and width class; both end in relayout, which derives the grid's size from the model's
 * count and m_wide. Card taps navigate, and heart taps write to the database through the recipe
 * DAO.
 */
#include "ui/screens/home/mobile/mobile_recipe_carousel.h"

#include "database/recipe_summary.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/settings_notifier.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/screens/home/home_writes.h"
#include "ui/screens/home/mobile/mobile_home_rules.h"
#include "ui/screens/home/mobile/sideways_row.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

namespace {

constexpr double kCardGap = 12;
// The grid's own column rule picks n columns for a tile width just above the card width.
constexpr double kTileWidthSlack = 0.01;

} // namespace

MobileRecipeCarousel::MobileRecipeCarousel(AppContext& context, RecipeThumbnailCache& thumbnails, const QString& title,
    std::function<void()> seeAll, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new HomeSectionTitle(title, this);
    m_title->setSeeAll(std::move(seeAll));
    column->addWidget(m_title);
    m_row = new SidewaysRow(0, this);
    column->addWidget(m_row);
    m_model = new RecipeListModel(this);
    m_grid = new RecipeCardGrid(thumbnails, context.settings().state());
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setSpacing(kCardGap);
    m_grid->setGridPadding({0, 0, 0, 0});
    m_grid->setRecipeModel(m_model);
    m_row->setItems({m_grid});
    connect(m_grid, &RecipeCardGrid::tapped, this,
        [this](const QString& id) { home_navigation::push(this, routeLocation(Route::Recipe, {id})); });
    connect(m_grid, &RecipeCardGrid::favoriteToggled, this, [this](const QString& id) {
        // The row is looked up at the moment of the tap, and an id no longer in the model is
        // ignored. The new value is the opposite of what the model holds now.
        const int row = m_model->rowOf(id);
        if (row >= 0)
            home_writes::setFavorite(this, m_context.database().recipeDao(), id, !m_model->recipeAt(row)->isFavorite);
    });
    hide();
}

void MobileRecipeCarousel::setRecipes(const QList<Recipe>& recipes, const QSet<QString>& pinnedIds)
{
    // The cut comes first, so badges and visibility are worked out from the cards that are really
    // shown.
    const QList<Recipe> shown = recipes.mid(0, MobileHomeRules::kCarouselLimit);
    QHash<QString, RecipeCardBadge> badges;
    const QString pinned = contextCatalogue(this)->recipeListPinned();
    for (const Recipe& recipe : shown) {
        if (pinnedIds.contains(recipe.id))
            badges.insert(recipe.id, {QStringLiteral(":/icons/push_pin.svg"), pinned, appColors(this).accent});
    }
    m_model->setRecipes(RecipeSummary::fromRecipes(shown));
    m_model->setBadges(badges);
    setVisible(!shown.isEmpty());
    // Runs after the model is filled, because relayout takes the number of cards from it.
    relayout();
}

void MobileRecipeCarousel::setPageLayout(int inset, bool wide)
{
    m_wide = wide;
    m_title->setContentsMargins(inset, 0, inset, 0);
    m_row->setInset(inset);
    relayout();
}

int MobileRecipeCarousel::cardsShown() const
{
    return int(m_model->recipes().size());
}

double MobileRecipeCarousel::cardWidth() const
{
    return MobileHomeRules::carouselCardWidth(m_wide);
}

void MobileRecipeCarousel::relayout()
{
    const double card = cardWidth();
    // Counting at least one card keeps the width positive: with none, the formula below would give
    // -12.
    const int cards = std::max(1, cardsShown());
    m_grid->setMaxTileWidth(card + kTileWidthSlack);
    // A narrow card gives 156 * 3 / 4 + 84 = 201, a wide one 231. Grid and row get the same
    // height, so nothing is left to scroll vertically.
    const int height = int(std::ceil(MobileHomeRules::carouselHeight(m_wide)));
    // Three narrow cards need 3 * 156 + 2 * 12 = 492. The grid must be exactly as wide as its
    // cards and gaps, or its column rule could wrap them onto a second line.
    m_grid->setFixedSize(int(std::ceil(cards * card + (cards - 1) * kCardGap)), height);
    m_row->setFixedHeight(height);
}

} // namespace quillmere

#include "moc_mobile_recipe_carousel.cpp"
