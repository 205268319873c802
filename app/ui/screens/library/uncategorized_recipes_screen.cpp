/*
 * Builds the triage page from three changing inputs: the live recipe list, the custom taxonomy ids
 * and the selection. A change to one of them is stored in its member and followed by refresh(),
 * which filters m_list into m_listed and makes the header and tiles anew. chooseLayout() runs the
 * first refresh() at the end of construction, and loadCustomIds() brings another once its answer
 * arrives. Taps, long presses and the header's buttons change m_selection and go through refresh()
 * too, so nothing updates a tile in place.
 */
#include "ui/screens/library/uncategorized_recipes_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/recipes/custom_taxonomy_lists.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/library/bulk_action_prompts.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/selected_cookbook_recipes.h"
#include "ui/screens/library/uncategorized_bulk_bar.h"
#include "ui/screens/library/uncategorized_recipe_tile.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/recipe_image.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_page_title.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Takes any row type with a QString id. Rows sharing an id collapse to one entry, and an empty
// list gives an empty set.
template <typename Row>
QSet<QString> idsOf(const QList<Row>& rows)
{
    QSet<QString> ids;
    for (const Row& row : rows)
        ids.insert(row.id);
    return ids;
}

// A free coroutine: the page may go while the mark is written.

} // namespace

TriageMode UncategorizedRecipesScreen::modeOf(const std::optional<QString>& type)
{
    // An absent type never equals the string, so it falls to category mode, as does "Course",
    // because the comparison is case-sensitive.
    return type == QStringLiteral("course") ? TriageMode::course : TriageMode::category;
}

UncategorizedRecipesScreen::UncategorizedRecipesScreen(AppContext& context, const std::optional<QString>& type,
    QWidget* parent)
    : QWidget(parent), m_context(context), m_mode(modeOf(type))
{
    setObjectName(QStringLiteral("uncategorizedRecipesScreen"));
    // Read once here, so the back button's presence is settled for the page's life. Without a
    // navigator or router m_pushed stays false and placeHeader() makes no back button.
    if (const auto nav = Navigator::of(parent); nav && nav->router)
        m_pushed = nav->router->canGoBack();
    const auto l10n = contextCatalogue(parent ? parent : this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);

    // The loading, done and list pages all take stretch 1 in this column. refresh() keeps exactly
    // one of them visible, and that one fills the room below the header.
    m_loading = loadingPage(this);
    m_root->addWidget(m_loading, 1);

    auto* done = new QWidget;
    auto* doneColumn = new QVBoxLayout(done);
    doneColumn->setSpacing(12);
    doneColumn->addWidget(new IconView(QStringLiteral(":/icons/check_circle.svg"), 64,
                              [](const AppColors& c) { return c.accent; }, done),
        0, Qt::AlignHCenter);
    m_doneLine = new ElidedLabel(m_mode == TriageMode::course ? l10n->allRecipesHaveCourse() : l10n->allRecipesCategorized(),
        TextLook(18, 600), [](const AppColors& c) { return c.ink; }, 2, done);
    m_doneLine->setAlignment(Qt::AlignHCenter);
    doneColumn->addWidget(m_doneLine);
    auto* great = new ElidedLabel(l10n->greatJobOrganizing(), TextLook(14, 400),
        [](const AppColors& c) { return c.inkMuted; }, 2, done);
    great->setAlignment(Qt::AlignHCenter);
    doneColumn->addWidget(great);
    m_done = centredPage(done, this);
    m_root->addWidget(m_done, 1);

    m_listPage = new QWidget(this);
    auto* listColumn = new QVBoxLayout(m_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    m_strip = new QWidget(m_listPage);
    m_strip->setObjectName(QStringLiteral("uncategorizedStrip"));
    auto* stripRow = new QHBoxLayout(m_strip);
    stripRow->setContentsMargins(20, 6, 20, 6);
    m_stripLabel = new ElidedLabel(QString(), TextLook(13.5, 500), [](const AppColors& c) { return c.inkSecondary; }, 1,
        m_strip);
    stripRow->addWidget(m_stripLabel, 1);
    m_stripSelectAll = new HomeTextButton(l10n->selectAll(), [this] { selectAllListed(); }, m_strip);
    m_stripSelectAll->setObjectName(QStringLiteral("uncategorizedStripSelectAll"));
    stripRow->addWidget(m_stripSelectAll);
    listColumn->addWidget(m_strip);
    m_scroll = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 8, 16, 16), m_listPage);
    m_scroll->setObjectName(QStringLiteral("uncategorizedList"));
    m_scroll->column()->setSpacing(8);
    listColumn->addWidget(m_scroll, 1);
    m_bar = new UncategorizedBulkBar([this](BulkAction action) { runBulkAction(action); }, m_listPage);
    listColumn->addWidget(m_bar);
    m_root->addWidget(m_listPage, 1);

    m_recipes = watchSelectedCookbookRecipes(context);
    watch(*m_recipes, this, [this](const AsyncValue<QList<Recipe>>& value) {
        const std::optional<QList<Recipe>> list = latestRecipes(value);
        m_hasList = list.has_value();
        m_list = list.value_or(QList<Recipe>());
        refresh();
    });
    // The old cookbook's ids go at once, so that they cannot make a recipe of the new cookbook
    // count as filed while the new ids are still being read.
    watch(context.cookbooks().selectedCookbookId(), this, [this](const std::optional<QString>&) {
        m_customCourseIds.clear();
        m_customCategoryIds.clear();
        m_customLoaded = false;
        loadCustomIds();
        refresh();
    });
    // A query that already holds a value is used now, so the first layout can show recipes instead
    // of the loading page.
    if (const std::optional<QList<Recipe>> list = latestRecipes(m_recipes->value())) {
        m_hasList = true;
        m_list = *list;
    }
    // Has to come after m_scroll and m_strip are built, since it sets their margins, and after
    // m_list is filled, since its refresh() shows that list.
    chooseLayout();
    loadCustomIds();
}

UncategorizedRecipesScreen::~UncategorizedRecipesScreen() = default;

QCoro::Task<> UncategorizedRecipesScreen::loadCustomIds()
{
    // Numbers each read so that only the latest may store its result. If the cookbook changes
    // while read 1 is under way, read 2 raises the counter to 2; when read 1 resumes it finds 1 !=
    // 2 and stops, whichever of the two finishes first.
    const quint64 generation = ++m_customGeneration;
    QPointer<UncategorizedRecipesScreen> self(this);
    auto reading = readCustomTaxonomy(m_context.database().customTaxonomyDao(), selectedCookbookOrStarter(m_context));
    // The page may be destroyed during this wait, so self is tested before any member is touched.
    // A read that gives nothing leaves both sets empty and m_customLoaded false.
    const std::optional<CustomTaxonomyLists> lists = co_await std::move(reading);
    // Unread, only the built-in entries count as known.
    if (!self || self->m_customGeneration != generation || !lists)
        co_return;
    m_customCourseIds = idsOf(lists->courses);
    m_customCategoryIds = idsOf(lists->categories);
    m_customLoaded = true;
    refresh();
}

QStringList UncategorizedRecipesScreen::listedIds() const
{
    QStringList ids;
    for (const Recipe& recipe : m_listed)
        ids.append(recipe.id);
    return ids;
}

UncategorizedRecipeTile* UncategorizedRecipesScreen::tile(const QString& recipeId) const
{
    // Searches the tiles shown now. The pointer found is good only until the next refresh(), which
    // replaces every tile.
    for (UncategorizedRecipeTile* shown : m_tiles) {
        if (shown->parts().recipe.id == recipeId)
            return shown;
    }
    return nullptr;
}

void UncategorizedRecipesScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    chooseLayout();
}

double UncategorizedRecipesScreen::windowWidth() const
{
    return pageWindowWidth(this, m_windowWidthOverride);
}

bool UncategorizedRecipesScreen::isDesktop() const
{
    // Worked out from the present width, while m_desktopShown holds what chooseLayout() last
    // applied.
    return Responsive::useExpandedSidebar(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

void UncategorizedRecipesScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

void UncategorizedRecipesScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    chooseLayout();
}

void UncategorizedRecipesScreen::chooseLayout()
{
    const ResponsiveContext where{windowWidth(), 0, std::nullopt};
    const bool desktop = Responsive::useExpandedSidebar(where);
    const bool rail = Responsive::useNavRail(where);
    // Resizing calls this often, and refresh() rebuilds all tiles, so nothing happens until the
    // width class changes. Both optionals start empty and an empty one equals neither true nor
    // false, so the first call always goes through.
    if (m_desktopShown == desktop && m_railShown == rail)
        return;
    m_desktopShown = desktop;
    m_railShown = rail;
    // Desktop is tested first and wins over the rail. The scroll column was made with 16 at each
    // side, so its inner widget gets only the rest: 16, 8 or 0 for a side of 32, 24 or 16. The
    // strip gets 36, 28 or 20.
    const int side = desktop ? 32 : rail ? 24 : 16;
    m_scroll->columnWidget()->setContentsMargins(side - 16, 0, side - 16, 0);
    m_strip->layout()->setContentsMargins(side + 4, 6, side + 4, 6);
    refresh();
}

QString UncategorizedRecipesScreen::titleText() const
{
    const auto l10n = contextCatalogue(this);
    if (m_selection.isSelecting())
        return l10n->selectedCount(m_selection.count());
    return m_mode == TriageMode::course ? l10n->noCourseAssigned() : l10n->uncategorized();
}

void UncategorizedRecipesScreen::refresh()
{
    // Filtered first, because the choice of page, the strip's total and fillTiles() below all read
    // m_listed.
    m_listed.clear();
    for (const Recipe& recipe : m_list) {
        if (isListedForTriage(recipe, m_mode, m_customCourseIds, m_customCategoryIds))
            m_listed.append(recipe);
    }
    placeHeader();
    const bool empty = m_listed.isEmpty();
    m_loading->setVisible(!m_hasList);
    m_done->setVisible(m_hasList && empty);
    m_listPage->setVisible(m_hasList && !empty);
    const bool selecting = m_selection.isSelecting();
    m_strip->setVisible(selecting);
    // Two bare numbers, as the list shows them in every language.
    m_stripLabel->setText(QStringLiteral("%1 of %2").arg(m_selection.count()).arg(m_listed.size()));
    m_bar->setVisible(selecting && m_selection.count() > 0);
    fillTiles();
}

// The title bar follows the selection: the page's title, or close, the count and Select all.
void UncategorizedRecipesScreen::placeHeader()
{
    const auto l10n = contextCatalogue(this);
    const bool desktop = m_desktopShown.value_or(true);
    const int side = desktop ? 32 : m_railShown.value_or(false) ? 24 : 16;
    QWidget* next = nullptr;
    // These two buttons exist only in the selection header. They are cleared before each rebuild,
    // so the accessors give null in the other headers and never a button awaiting deletion.
    m_close = nullptr;
    m_headerSelectAll = nullptr;
    if (m_selection.isSelecting()) {
        next = new QWidget(this);
        next->setObjectName(QStringLiteral("uncategorizedSelectionHeader"));
        auto* row = new QHBoxLayout(next);
        // The left margin is 8 less than the page's side, so 24, 16 or 8, while the right one
        // keeps the full side.
        row->setContentsMargins(side - 8, desktop ? 17 : 8, side, desktop ? 17 : 8);
        row->setSpacing(8);
        m_close = new ToolbarIconButton(QStringLiteral(":/icons/close.svg"), l10n->closeLabel(), [this] { exitSelection(); },
            {}, next);
        row->addWidget(m_close);
        row->addWidget(new ElidedLabel(titleText(), TextLook(desktop ? 20 : 22, 700),
                           [](const AppColors& c) { return c.ink; }, 1, next),
            1);
        m_headerSelectAll = new HomeTextButton(l10n->selectAll(), [this] { selectAllListed(); }, next);
        m_headerSelectAll->setObjectName(QStringLiteral("uncategorizedHeaderSelectAll"));
        row->addWidget(m_headerSelectAll);
    } else if (desktop) {
        PageHeader::Parts parts;
        parts.title = titleText();
        if (m_pushed)
            parts.backButton = new HeaderBackButton(guardedBackFrom);
        next = new PageHeader(std::move(parts), this);
    } else {
        next = new QWidget(this);
        auto* row = new QHBoxLayout(next);
        row->setContentsMargins(side, 8, side, 4);
        row->setSpacing(8);
        if (m_pushed)
            row->addWidget(new HeaderBackButton(guardedBackFrom, next));
        row->addWidget(new TouchPageTitle(titleText(), next), 1);
    }
    if (m_header) {
        m_root->replaceWidget(m_header, next);
        // The click being handled may come from a button inside this header, as with close and
        // Select all, so the header is hidden now and deleted only once control is back in the
        // event loop.
        m_header->hide();
        m_header->deleteLater();
    } else {
        m_root->insertWidget(0, next);
    }
    m_header = next;
    m_header->show();
}

void UncategorizedRecipesScreen::fillTiles()
{
    // A tile may be running the tap that made this call: old tiles go after the event.
    for (UncategorizedRecipeTile* old : std::as_const(m_tiles)) {
        // Old tiles stay in the layout until they are deleted; hidden, they take up no room beside
        // the new ones.
        old->hide();
        old->deleteLater();
    }
    m_tiles.clear();
    QVBoxLayout* column = m_scroll->column();
    // The stretch of the previous fill is the last item. It has to go before tiles are appended,
    // or they would land below it and every refresh would add one more. takeAt() hands over
    // ownership, hence the delete.
    if (QLayoutItem* stretch = column->count() > 0 ? column->itemAt(column->count() - 1) : nullptr;
        stretch && stretch->spacerItem())
        delete column->takeAt(column->count() - 1);
    // Remembered and set again after the refill, so that a tap far down the list does not send the
    // reader back to the top.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    const RecipeImageServices images = RecipeImageServices::of(m_context);
    const bool selecting = m_selection.isSelecting();
    for (const Recipe& recipe : std::as_const(m_listed)) {
        // The callbacks keep their own copy of the id, since refresh() clears m_listed while one
        // of them may still be running.
        const QString id = recipe.id;
        auto* tile = new UncategorizedRecipeTile({recipe, m_mode, selecting, m_selection.contains(id)}, images,
            [this, id] { tap(id); }, [this, id] { longPress(id); }, m_scroll->columnWidget());
        column->addWidget(tile);
        m_tiles.append(tile);
    }
    column->addStretch(1);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

void UncategorizedRecipesScreen::tap(const QString& recipeId)
{
    // In selection mode a tap only chooses or drops the recipe. Dropping the last one ends the
    // mode, and the refresh() then brings back the normal header.
    if (m_selection.isSelecting()) {
        m_selection.toggle(recipeId);
        refresh();
        return;
    }
    open(recipeId);
}

void UncategorizedRecipesScreen::longPress(const QString& recipeId)
{
    // A long press only starts the mode; once it is on, choosing is left to tap().
    if (m_selection.isSelecting())
        return;
    m_selection.enter(recipeId);
    refresh();
}

void UncategorizedRecipesScreen::selectAllListed()
{
    // This adds ids but does not turn selection mode on. Both Select all buttons are shown only
    // while selecting, and another caller has to keep to that as well.
    m_selection.selectAll(listedIds());
    refresh();
}

void UncategorizedRecipesScreen::exitSelection()
{
    m_selection.exit();
    refresh();
}

void UncategorizedRecipesScreen::open(const QString& recipeId)
{
    markViewedThenOpen(QPointer<QWidget>(this), m_context.database().recipeDao(), recipeId);
}

QCoro::Task<BulkActionOutcome> UncategorizedRecipesScreen::runBulkAction(BulkAction action)
{
    // The host's callbacks may run after the page has gone, so they go through this guarded
    // pointer: the ids are then empty and leaving selection does nothing. The ids are read when
    // asked for, not when the action starts.
    QPointer<UncategorizedRecipesScreen> self(this);
    const BulkRecipeActions actions(BulkScreen::uncategorized,
        makeBulkActionHost(this, m_context, [self] { return self ? self->m_selection.ids() : QStringList(); },
            [self] {
                if (self)
                    self->exitSelection();
            }),
        m_context.database().database(), m_context.collab());
    return actions.run(action);
}

} // namespace quillmere

#include "moc_uncategorized_recipes_screen.cpp"
