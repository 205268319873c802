/*
 * Builds the quick access page around one controller: a change of the recipes table or of the
 * selected cookbook makes the controller reload, its changed signal runs refresh, and refresh
 * fills the touch model and then the view in place. The window width decides which view that is,
 * and rebuild swaps it when the form changes. The menus leave the views alone and only set a value
 * on the controller. The views read objects this screen owns, so they must be deleted before its
 * members.
 */
#include "ui/screens/library/quick_access_screen.h"

#include "database/recipe_summary.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/theme_context.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/screens/library/quick_access_desktop_view.h"
#include "ui/screens/library/quick_access_touch_view.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "ui/widgets/recipe_image.h"
#include "utils/responsive.h"

#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Serves all three enums: the type of Value picks the overloads of quickAccessIcon and
// quickAccessLabel. Entries keep the array's order. Each action holds its own copies of set and
// value, so it can run after this function has returned.
template <typename Value, size_t N, typename Set>
std::vector<ContextMenuItem> menuItems(const AppLocalizations& l10n, const Value (&values)[N], Value current, Set set)
{
    std::vector<ContextMenuItem> items;
    for (const Value value : values) {
        ContextMenuItem item{quickAccessIcon(value), quickAccessLabel(value, l10n), [set, value] { set(value); }};
        item.checked = value == current;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace

QuickAccessScreen::QuickAccessScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("quickAccessScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DatabaseProviders& db = context.database();
    m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(context),
        RecipeThumbnailCache::ownFoldersOf(context));
    // The cookbook is passed as a function, not as an id, so the controller can ask for the
    // selection of the moment.
    m_controller = std::make_unique<QuickAccessController>(QuickAccessStore::of(db.recipeDao(), db.mealPlanDao()),
        context.clock(), [this] { return cookbookId(); });
    // Connected before the first reload so that no signal from it is missed. refresh copes with
    // m_view still being null: both casts then give null and only the model is filled.
    connect(m_controller.get(), &QuickAccessController::changed, this, &QuickAccessScreen::refresh);
    // Mended: the recently-viewed provider drops a list equal to the last one, so pinning or
    // editing a recipe outside the ten latest never reloaded; the screen follows the table's
    // committed changes that provider follows, and the cookbook it reads.
    connect(&db.database(), &AppDatabase::tablesChanged, this, [this](const QSet<QString>& tables) {
        if (tables.contains(QStringLiteral("recipes")))
            m_controller->reload();
    });
    watch(context.cookbooks().selectedCookbook(), this, [this](const auto&) { m_controller->reload(); });
    m_controller->reload();
    rebuild();
}

// The views read the model and the thumbnails: they go first.
QuickAccessScreen::~QuickAccessScreen()
{
    // Left to ~QWidget, the children would be deleted only after m_touchModel, m_thumbnails and
    // m_controller were gone.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QString QuickAccessScreen::cookbookId() const
{
    const auto& selected = m_context.cookbooks().selectedCookbook().value();
    // There may be no value yet, or the value itself may be null; both cases fall through to the
    // fixed id below.
    if (const auto* cookbook = selected.valueOrNull(); cookbook && *cookbook)
        return (*cookbook)->id;
    return QStringLiteral("starter");
}

void QuickAccessScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    rebuild();
}

double QuickAccessScreen::windowWidth() const
{
    return pageWindowWidth(this, m_windowWidthOverride);
}

bool QuickAccessScreen::isDesktop() const
{
    return Responsive::useExpandedSidebar(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

bool QuickAccessScreen::usesNavRail() const
{
    return Responsive::useNavRail(ResponsiveContext{windowWidth(), 0, std::nullopt});
}

void QuickAccessScreen::rebuild()
{
    // Both flags count: the touch view reads usesNavRail only in its constructor, so going from
    // (false, false) to (false, true) needs a new touch view. An unchanged pair returns early,
    // which keeps the view through ordinary resizes.
    const std::pair<bool, bool> form{isDesktop(), usesNavRail()};
    if (m_view && m_form == form)
        return;
    m_form = form;
    QWidget* next = form.first ? static_cast<QWidget*>(new QuickAccessDesktopView(*this, this))
                               : new QuickAccessTouchView(*this, this);
    replaceLayoutView(layout(), m_view, next);
    // The touch view's constructor chooses no page, so a new view is filled before it is shown.
    refresh();
    m_view->show();
}

void QuickAccessScreen::refresh()
{
    const QList<QuickAccessItem> shown = m_controller->shown();
    QList<RecipeSummary> summaries;
    QHash<QString, RecipeCardBadge> badges;
    const auto l10n = AppLocalizations::of(this);
    const QColor accent = appColors(this).accent;
    for (const QuickAccessItem& item : shown) {
        // The summary is made from the recipe alone, so the source travels separately as a badge
        // under the recipe's id. A recent item gets none.
        summaries.append(RecipeSummary::fromRecipe(item.recipe));
        if (item.source == QuickAccessSource::mealPlan)
            badges.insert(item.recipe.id, {QStringLiteral(":/icons/calendar_today.svg"), l10n->navPlanner(), accent});
        else if (item.source == QuickAccessSource::pinned)
            badges.insert(item.recipe.id, {QStringLiteral(":/icons/push_pin.svg"), l10n->recipeListPinned(), accent});
    }
    // Must come before the touch view's refresh, which reads this model's row count to choose its
    // page.
    m_touchModel.setRecipes(std::move(summaries));
    m_touchModel.setBadges(badges);
    if (auto* desktop = qobject_cast<QuickAccessDesktopView*>(m_view))
        desktop->refresh(shown);
    else if (auto* touch = qobject_cast<QuickAccessTouchView*>(m_view))
        touch->refresh();
}

void QuickAccessScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void QuickAccessScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    rebuild();
}

void QuickAccessScreen::open(const QString& recipeId)
{
    if (const auto nav = Navigator::of(this); nav && nav->router)
        nav->router->push(routeLocation(Route::Recipe, {recipeId}));
}

void QuickAccessScreen::showViewSizeMenu(QWidget* anchor)
{
    // The action may run after the screen and its controller are gone; the pointer is null then
    // and the choice is dropped.
    QPointer<QuickAccessController> controller(m_controller.get());
    showAnchoredMenu(anchor, menuItems(*contextCatalogue(this), kQuickAccessViewSizes, controller->viewSize(),
        [controller](QuickAccessViewSize size) {
            if (controller)
                controller->setViewSize(size);
        }), {}, 4);
}

void QuickAccessScreen::showFilterMenu(QWidget* anchor)
{
    QPointer<QuickAccessController> controller(m_controller.get());
    showAnchoredMenu(anchor, menuItems(*contextCatalogue(this), kQuickAccessFilters, controller->filter(),
        [controller](QuickAccessFilter filter) {
            if (controller)
                controller->setFilter(filter);
        }), {}, 4);
}

void QuickAccessScreen::showSortMenu(QWidget* anchor)
{
    QPointer<QuickAccessController> controller(m_controller.get());
    showAnchoredMenu(anchor, menuItems(*contextCatalogue(this), kQuickAccessSorts, controller->sort(),
        [controller](QuickAccessSort sort) {
            if (controller)
                controller->setSort(sort);
        }), {}, 4);
}

} // namespace quillmere

#include "moc_quick_access_screen.cpp"
