/*
 * Stacks a top bar over the recipe list body and floats an add button above them, sending user
 * actions to the screen or its controller. The constructor fixes the side margin from the window
 * width and picks the top bar by whether a selection is running. Controls that the chosen bar
 * lacks stay null, and refresh() skips them while bringing the others in line with the controller.
 * The add button is outside the layout, so it is placed by hand on construction and on each
 * resize.
 */
#include "ui/screens/library/recipe_list_touch_view.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "ui/screens/library/recipe_list_body.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/touch_field_button.h"
#include "ui/widgets/touch_page_title.h"
#include "ui/widgets/touch_search_field.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Shared by the view-size button and its menu, so both show the same icon for a size. The return
// after the switch is reached just by a value outside the three enumerators.
const char* viewSizeIcon(RecipeViewSize size)
{
    switch (size) {
    case RecipeViewSize::small: return ":/icons/list.svg";
    case RecipeViewSize::medium: return ":/icons/apps.svg";
    case RecipeViewSize::large: return ":/icons/view_agenda_outlined.svg";
    }
    return ":/icons/apps.svg";
}

} // namespace

RecipeListTouchView::RecipeListTouchView(RecipeListScreen& screen, QWidget* parent)
    : QWidget(parent), m_screen(screen)
{
    // Whether the navigation rail is used is decided once, from the window's width rather than
    // this view's. m_side keeps the answer: 24 with the rail, 16 without. It must be set before
    // buildTopBar(), which uses it for the bar's margins.
    const double window = screen.window() ? screen.window()->width() : screen.width();
    const bool rail = Responsive::useNavRail(ResponsiveContext{window, 0, std::nullopt});
    m_side = rail ? 24 : 16;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());

    RecipeListBody::Options options;
    const bool large = screen.controller().viewSize() == RecipeViewSize::large;
    // A small view size takes the medium grid values here, as its rows have their own margin and
    // key below. refresh() repeats these widths, so the two places must change together.
    options.tileWidth = large ? 440 : (rail ? 230 : 250);
    options.spacing = rail ? 16 : 12;
    options.gridPadding = EdgePadding{double(m_side), 8, double(m_side), 104};
    options.gridKey = large ? QStringLiteral("recipe_grid_large") : QStringLiteral("recipe_grid_medium");
    // The rows get 8 px less margin than the cards: 16 with the rail, 8 without.
    options.rowsMinSide = m_side - 8;
    options.rowsKey = QStringLiteral("recipe_list_small");
    options.refresh = AppRefreshIndicator::Action{};
    options.account = screen.refreshAccount();
    options.onAddRecipe = [this] { m_screen.showAddRecipeDialog(); };
    RecipeListBody::Handlers handlers;
    handlers.onPick = [this](const QString& id) { m_screen.pick(id); };
    handlers.onLongPress = [this](const QString& id) { m_screen.longPress(id); };
    handlers.onFavorite = [this](const QString& id) { m_screen.toggleFavorite(id); };
    handlers.contextMenu = [this](const RecipeSummary& recipe) { return m_screen.contextItems(recipe); };
    m_body = new RecipeListBody(screen.context(), screen.controller(), screen.thumbnails(), screen.offsets(), options,
        handlers, this);
    column->addWidget(m_body, 1);

    // While selecting there is no add button at all, so m_fab stays null and refresh() and
    // placeFab() leave it alone.
    if (!screen.controller().isSelecting() && screen.controller().canAdd()) {
        const auto l10n = AppLocalizations::of(&screen);
        m_fab = new AccentFab(QStringLiteral(":/icons/add.svg"), l10n->recipeAdd(), true,
            [this] { m_screen.showAddRecipeDialog(); }, this);
        // The button shares its parent with the body and is in no layout, so it has to be above
        // the body in the stacking order to be seen and clicked.
        m_fab->raise();
        placeFab();
    }
}

QWidget* RecipeListTouchView::buildTopBar()
{
    const auto l10n = AppLocalizations::of(&m_screen);
    RecipeListController& list = m_screen.controller();
    auto* bar = new QWidget(this);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(m_side, 8, m_side, 4);
    // The selection bar returns early: m_tags, m_sort and m_viewSize stay null in this form, and
    // m_selectionTitle stays null in the other. refresh() tells the two forms apart by these
    // pointers.
    if (list.isSelecting()) {
        auto* row = new QHBoxLayout();
        auto* close = new QPushButton(QIcon(QStringLiteral(":/icons/close.svg")), QString(), bar);
        close->setToolTip(l10n->closeLabel());
        close->setFlat(true);
        connect(close, &QPushButton::clicked, this, [this] { m_screen.controller().exitSelection(); });
        row->addWidget(close);
        // The count reads selected against shown recipes, so it depends on the current filters as
        // well as the selection; refresh() sets it again from the same two numbers.
        m_selectionTitle = new QLabel(l10n->selectAllBar(list.selectedIds().size(), list.shown().size()), bar);
        row->addWidget(m_selectionTitle, 1);
        auto* all = new QPushButton(l10n->selectAll(), bar);
        all->setFlat(true);
        connect(all, &QPushButton::clicked, this, [this] { m_screen.controller().selectAll(); });
        row->addWidget(all);
        column->addLayout(row);
        return bar;
    }
    auto* titleRow = new QHBoxLayout();
    titleRow->addWidget(new TouchPageTitle(m_screen.title(), bar), 1);
    m_viewSize = new QPushButton(QIcon(QString::fromLatin1(viewSizeIcon(list.viewSize()))), QString(), bar);
    m_viewSize->setFlat(true);
    m_viewSize->setToolTip(l10n->tooltipViewSize());
    // The menu is put together on each click, so its labels and check mark follow the state at
    // that moment, not the one at construction.
    connect(m_viewSize, &QPushButton::clicked, this, [this] {
        const auto l10n = AppLocalizations::of(&m_screen);
        std::vector<ContextMenuItem> items;
        const std::pair<RecipeViewSize, QString> sizes[] = {{RecipeViewSize::small, l10n->viewSizeSmall()},
            {RecipeViewSize::medium, l10n->viewSizeMedium()}, {RecipeViewSize::large, l10n->viewSizeLarge()}};
        for (const auto& [size, label] : sizes) {
            // The action captures the screen and the size by value, not this view, so choosing an
            // entry does not depend on the view or the loop variable still existing.
            ContextMenuItem item{QString::fromLatin1(viewSizeIcon(size)), label,
                [screen = &m_screen, size] { screen->controller().setViewSize(size); }};
            item.checked = size == m_screen.controller().viewSize();
            items.push_back(std::move(item));
        }
        showAnchoredMenu(m_viewSize, items);
    });
    titleRow->addWidget(m_viewSize);
    column->addLayout(titleRow);

    auto* searchRow = new QHBoxLayout();
    searchRow->setSpacing(8);
    auto* search = new TouchSearchField(l10n->searchHint(), [this](const QString& text) { m_screen.setSearchText(text); },
        {}, bar);
    // The screen keeps the text, so it is still there when a selection ends and a new view with a
    // new field is made.
    search->setText(m_screen.searchText());
    searchRow->addWidget(search, 1);
    m_tags = new TouchFieldButton(QStringLiteral(":/icons/label.svg"), l10n->recipeFieldTags(),
        [this] { m_screen.showTagSheet(); }, !list.selectedTags().isEmpty(), int(list.selectedTags().size()), bar);
    searchRow->addWidget(m_tags);
    // The sort button lights up for any order but A to Z and passes 0 as its count. Its callback
    // reads m_sort when clicked, by which time the member has been assigned.
    m_sort = new TouchFieldButton(QStringLiteral(":/icons/sort.svg"), l10n->sortOrder(),
        [this] { m_screen.showSortMenu(m_sort); }, list.sortMode() != RecipeSortMode::aToZ, 0, bar);
    searchRow->addWidget(m_sort);
    column->addLayout(searchRow);
    return bar;
}

void RecipeListTouchView::refresh()
{
    const RecipeListController& list = m_screen.controller();
    // Null while selecting, like the sort and view-size buttons below.
    if (m_tags) {
        m_tags->setActive(!list.selectedTags().isEmpty());
        m_tags->setBadgeCount(int(list.selectedTags().size()));
    }
    if (m_sort)
        m_sort->setActive(list.sortMode() != RecipeSortMode::aToZ);
    if (m_viewSize)
        m_viewSize->setIcon(QIcon(QString::fromLatin1(viewSizeIcon(list.viewSize()))));
    if (m_selectionTitle)
        m_selectionTitle->setText(
            AppLocalizations::of(&m_screen)->selectAllBar(list.selectedIds().size(), list.shown().size()));
    if (m_fab)
        m_fab->setVisible(list.canAdd());
    // Medium and large share one grid and differ in tile width, so switching between them needs no
    // new view. A margin of 24 stands for the rail: large gives 440, medium 230 with the rail and
    // 250 without. Small shows rows, so the grid keeps its last width.
    if (list.viewSize() != RecipeViewSize::small)
        m_body->grid()->setMaxTileWidth(list.viewSize() == RecipeViewSize::large ? 440 : (m_side == 24 ? 230 : 250));
    m_body->refresh();
}

// No layout moves the add button, so it would stay at its old spot if this did not place it again.
void RecipeListTouchView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

// Sets the button at its hinted size in the bottom right corner, m_side from the right edge and 24
// px from the bottom. In a 400 by 800 view with a margin of 16, a 120 by 56 button lands at x =
// 264, y = 720.
void RecipeListTouchView::placeFab()
{
    if (!m_fab)
        return;
    const QSize size = m_fab->sizeHint();
    m_fab->setGeometry(width() - size.width() - m_side, height() - size.height() - 24, size.width(), size.height());
}

} // namespace quillmere

#include "moc_recipe_list_touch_view.cpp"
