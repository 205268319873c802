/*
 * Keeps the full recipe list and the available width, and lets relayout() work out everything
 * visible from those two. Both setters end there, so they may be called in either order, and the
 * row is right again after each. A tap on a card opens its recipe page, while a tap on its heart
 * starts a write and leaves the model as it is.
 */
#include "ui/screens/home/home_recipe_row.h"

#include "database/recipe_summary.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "providers/settings_notifier.h"
#include "router/route_table.h"
#include "ui/screens/home/home_layout_rules.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_section_title.h"
#include "ui/screens/home/home_writes.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"

#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

namespace {

// The grid's own column rule picks n columns for a tile width just above the card width.
constexpr double kTileWidthSlack = 0.01;
// Added twice in step, as the grid's top padding and to its fixed height, so the padding takes no
// room from the cards.
constexpr int kRowExtra = 4;

} // namespace

HomeRecipeRow::HomeRecipeRow(AppContext& context, RecipeThumbnailCache& thumbnails, const QString& title,
    std::function<void()> seeAll, QWidget* parent)
    : QWidget(parent), m_context(context), m_seeAll(std::move(seeAll))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_title = new HomeSectionTitle(title, this);
    column->addWidget(m_title);
    m_model = new RecipeListModel(this);
    m_grid = new RecipeCardGrid(thumbnails, context.settings().state(), this);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setSpacing(HomeLayoutRules::kGap);
    m_grid->setGridPadding({0, kRowExtra, 0, 0});
    m_grid->setRecipeModel(m_model);
    column->addWidget(m_grid);
    connect(m_grid, &RecipeCardGrid::tapped, this,
        [this](const QString& id) { home_navigation::push(this, routeLocation(Route::Recipe, {id})); });
    connect(m_grid, &RecipeCardGrid::favoriteToggled, this, [this](const QString& id) {
        // The row is looked up at the moment of the click, since the model may have taken another
        // list since the card was drawn; an id it no longer holds is ignored.
        const int row = m_model->rowOf(id);
        if (row < 0)
            return;
        const bool favorite = m_model->recipeAt(row)->isFavorite;
        home_writes::setFavorite(this, m_context.database().recipeDao(), id, !favorite);
    });
    hide();
}

void HomeRecipeRow::setRecipes(const QList<Recipe>& recipes)
{
    m_recipes = recipes;
    relayout();
}

void HomeRecipeRow::setAvailableWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    relayout();
}

int HomeRecipeRow::cardsShown() const
{
    return int(m_model->recipes().size());
}

void HomeRecipeRow::relayout()
{
    setVisible(!m_recipes.isEmpty());
    m_cards = HomeLayoutRules::recipeRowCards(m_width);
    const double card = HomeLayoutRules::recipeCardWidth(m_width, m_cards);
    m_grid->setMaxTileWidth(card + kTileWidthSlack);
    // Rounding up before adding the extra keeps the last pixel line: a card height of 200.2 gives
    // 201 + 4 = 205.
    m_grid->setFixedHeight(int(std::ceil(HomeLayoutRules::recipeCardHeight(card))) + kRowExtra);
    m_model->setRecipes(RecipeSummary::fromRecipes(m_recipes.mid(0, m_cards)));
    // With 12 recipes and 5 cards the title gets the action; with 5 or fewer it gets an empty
    // function, which hides the button.
    m_title->setSeeAll(m_recipes.size() > m_cards ? m_seeAll : std::function<void()>());
}

} // namespace quillmere

#include "moc_home_recipe_row.cpp"
