/*
 * Builds the phone home once as a scrolling column and then keeps it in step with live data.
 * setCookbook starts the streams that belong to one cookbook, while the constructor watches what
 * does not depend on it: cookbooks, selection, favourites and settings. Most changes end in
 * refresh, which updates the header, chooses between loading, empty and content, and passes the
 * stored rows to the sections. Recently viewed and pinned recipes arrive separately and meet in
 * refreshJumpBackIn. Width changes take another path, through the event filter to layoutForWidth,
 * and the floating button is placed by hand above the scroll area.
 */
#include "ui/screens/home/mobile/mobile_home.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "providers/settings_notifier.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/recipes/jump_back_in.h"
#include "ui/screens/home/backup_reminder_banner.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/empty_cookbook_state.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_panel.h"
#include "ui/screens/home/home_reads.h"
#include "ui/screens/home/mobile/cookbook_switcher_sheet.h"
#include "ui/screens/home/mobile/mobile_browse_section.h"
#include "ui/screens/home/mobile/mobile_cookbook_shelf.h"
#include "ui/screens/home/mobile/mobile_home_header.h"
#include "ui/screens/home/mobile/mobile_home_rules.h"
#include "ui/screens/home/mobile/mobile_recipe_carousel.h"
#include "ui/screens/home/mobile/mobile_week_card.h"
#include "ui/screens/home/mobile/pill_chip.h"
#include "ui/screens/home/mobile/sideways_row.h"
#include "ui/screens/home/shopping_glance_card.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "utils/clock.h"
#include "utils/responsive.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kLoadingTop = 120;
// Space under the last section. At the end of the scroll it leaves 112 free, so a button up to 96
// high, standing 16 from the bottom, does not cover the shelf.
constexpr int kBottomGap = 112;
constexpr int kFabMargin = 16;
constexpr int kScrollIdleMs = 150;

// A value still loading or failed counts as an empty list, so callers need no separate case for
// it.
template <typename T>
QList<T> valueOrEmpty(const AsyncValue<QList<T>>& value)
{
    const QList<T>* list = value.valueOrNull();
    return list ? *list : QList<T>();
}

} // namespace

MobileHome::MobileHome(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("mobileHome"));
    // Made before buildContent, which hands references to it to the week card and both carousels.
    m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(context),
        RecipeThumbnailCache::ownFoldersOf(context));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    buildContent();
    m_scrollIdle = new QTimer(this);
    m_scrollIdle->setSingleShot(true);
    m_scrollIdle->setInterval(kScrollIdleMs);
    // Each scroll step restarts the single-shot timer, so the tracker is told that scrolling
    // stopped only after 150 ms without a step.
    connect(m_scrollIdle, &QTimer::timeout, this, [this] { m_fabTracker.stop(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &MobileHome::onScrolled);

    CookbookProviders& cookbooks = m_context.cookbooks();
    DatabaseProviders& database = m_context.database();
    // Generic because the three watched values have different types; none is used here, as refresh
    // reads them all again.
    const auto onChange = [this](const auto&) { refresh(); };
    watch(cookbooks.cookbooks(), this, onChange);
    watch(cookbooks.selectedCookbookId(), this, onChange);
    watch(database.favoriteCount(), this, onChange);
    // The favourites take no cookbook id, so this stream runs once for the life of the page and at
    // most kCarouselLimit rows arrive.
    m_favoritesStream = home_reads::watchFavorites(database.database(), MobileHomeRules::kCarouselLimit, this,
        [this](const QList<Recipe>& favorites) {
            m_favoriteRows = favorites;
            refresh();
        });
    watch(m_context.settings().state(), this, [this](const auto&) {
        // The settings hold the length of the history, so the query may need replacing before the
        // page is redrawn.
        watchRecent();
        refresh();
    });
}

// Defined here because the header only declares the types behind some of the unique_ptr members,
// and deleting them needs the full types.
MobileHome::~MobileHome() = default;

void MobileHome::buildContent()
{
    const auto l10n = contextCatalogue(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("mobileHomeContent"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->addWidget(m_scroll);
    // Has no parent yet; the scroll area takes ownership in setWidget below.
    m_content = new QWidget;
    auto* list = new QVBoxLayout(m_content);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    m_header = new MobileHomeHeader([this] { CookbookSwitcherSheet::show(this, m_context); },
        [this] { home_navigation::openCraving(this, m_context); }, m_content);
    list->addWidget(m_header);
    m_loading = new QLabel(l10n->loadingText(), m_content);
    m_loading->setObjectName(QStringLiteral("mobileHomeLoading"));
    m_loading->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_loading->setContentsMargins(0, kLoadingTop, 0, 0);
    list->addWidget(m_loading);
    // Keeps the place between the loading text and the sections, where setCookbook puts a new
    // empty state for each cookbook.
    m_emptySlot = new QVBoxLayout;
    list->addLayout(m_emptySlot);

    m_sections = new QWidget(m_content);
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 12, 0, kBottomGap);
    sections->setSpacing(0);
    m_chips = new SidewaysRow(8, m_sections);
    sections->addWidget(m_chips);
    m_banner = new BackupReminderBanner(m_context, m_sections);
    sections->addWidget(m_banner);
    sections->addSpacing(16);
    m_panels = new QWidget(m_sections);
    // layoutForWidth and panelsSideBySide cast this layout back to QBoxLayout, and the stretches
    // go by index: week panel 0, shopping panel 1. Both the type and the order of adding must
    // stay.
    auto* panels = new QBoxLayout(QBoxLayout::TopToBottom, m_panels);
    panels->setContentsMargins(0, 0, 0, 0);
    // Asked of the home, which stands in its window already; the sections join it later.
    const std::optional<Navigator> navigator = Navigator::of(this);
    // Without a navigator around the page, the planner counts as not built.
    const bool plannerBuilt = navigator && navigator->hasPage(Route::Planner);
    m_weekPanel = MobileWeekCard::makePanel(m_context, *m_thumbnails, plannerBuilt, m_panels);
    m_shoppingPanel = ShoppingGlanceCard::makePanel(m_context, m_panels, ShoppingGlanceCard::kPhone);
    panels->addWidget(m_weekPanel);
    panels->addWidget(m_shoppingPanel);
    sections->addWidget(m_panels);
    m_jumpBackIn = new MobileRecipeCarousel(m_context, *m_thumbnails, l10n->homeJumpBackIn(),
        [this] { home_navigation::push(this, routeLocation(Route::QuickAccess)); }, m_sections);
    sections->addWidget(m_jumpBackIn);
    m_favorites = new MobileRecipeCarousel(m_context, *m_thumbnails, l10n->favoritesTitle(),
        [this] { home_navigation::push(this, routeLocation(Route::FavoriteRecipes)); }, m_sections);
    sections->addWidget(m_favorites);
    m_browse = new MobileBrowseSection(m_context.database().customTaxonomyDao(), m_sections);
    sections->addWidget(m_browse);
    m_shelf = new MobileCookbookShelf(m_context, m_sections);
    sections->addWidget(m_shelf);
    list->addWidget(m_sections);
    list->addStretch(1);
    m_scroll->setWidget(m_content);
    // Installed last, because a resize of the viewport runs layoutForWidth, which uses all the
    // sections made above.
    m_scroll->viewport()->installEventFilter(this);
}

void MobileHome::setCookbook(const std::optional<Cookbook>& cookbook, const QString& cookbookId)
{
    // Taken on each call, so a renamed cookbook reaches the header even when the id, and with it
    // the streams, stays the same.
    m_cookbook = cookbook;
    if (cookbookId != m_cookbookId) {
        m_cookbookId = cookbookId;
        // deleteLater keeps the old widget alive until the event loop runs again, so a call still
        // in progress inside it can finish.
        if (m_empty)
            m_empty->deleteLater();
        m_empty = new EmptyCookbookState(cookbookId, m_content);
        m_emptySlot->addWidget(m_empty);
        // Without an overview refresh shows the loading text, so the former cookbook's counts do
        // not appear under the new one. Replacing the stream ends the old one, which is why its
        // callback can use m_cookbookId.
        m_overview.reset();
        m_overviewStream = home_reads::watchOverview(m_context.database().database(), cookbookId, true, this,
            [this](const HomeOverview& overview) {
                m_overview = overview;
                // Opening or pinning a recipe changes the cookbook's recipes: the pinned half follows.
                loadPinned(m_cookbookId);
                refresh();
            });
        // watchRecent compares only the limit, not the cookbook. The -1 makes that comparison
        // fail, so the query is replaced even if both cookbooks use the same limit.
        m_recentLimit = -1;
        watchRecent();
        loadPinned(cookbookId);
    }
    refresh();
}

void MobileHome::watchRecent()
{
    // A settings change can arrive before the first cookbook, when there is nothing to query yet.
    if (m_cookbookId.isEmpty())
        return;
    const qint64 limit = m_context.settings().state().value().quickAccessHistoryCount;
    if (m_recent && limit == m_recentLimit)
        return;
    m_recentLimit = limit;
    RecipeDao* dao = &m_context.database().recipeDao();
    // The query copies the DAO pointer, id and limit instead of reading members, so it stays tied
    // to the cookbook and limit it was made for.
    const QString id = m_cookbookId;
    // Assigning destroys the former query, and its connection goes with it.
    m_recent = std::make_unique<LiveQuery<QList<Recipe>>>(
        streamStart<QList<Recipe>>([dao, id, limit] { return dao->watchRecentlyViewed(id, limit); }));
    connect(m_recent.get(), &ChangeNotifier::changed, this, &MobileHome::refreshJumpBackIn);
}

// The id is a copy because callers pass m_cookbookId, which may change while the read is pending.
QCoro::Task<> MobileHome::loadPinned(QString cookbookId)
{
    QPointer<MobileHome> self(this);
    // Numbers the reads so that an older one can tell it was overtaken. If runs 4 and 5 overlap
    // and 4 ends last, it finds m_pinnedRun at 5 and leaves the newer list alone.
    const quint64 run = ++m_pinnedRun;
    QList<Recipe> pinned;
    try {
        pinned = co_await m_context.database().recipeDao().getPinnedRecipes(cookbookId);
    } catch (...) {
        // The handler uses no member, since the page may be gone after the await. pinned stays
        // empty, and the row then has just the recent recipes.
        error_report::log(u"Home", u"Pinned recipes could not be read", std::current_exception());
    }
    // A later read started meanwhile wins; a read for another cookbook is dropped.
    if (!self || run != m_pinnedRun || cookbookId != m_cookbookId)
        co_return;
    m_pinned = std::move(pinned);
    refreshJumpBackIn();
}

// Runs when either half changes, and from refresh for the settings that switch the halves on and
// off. A half that has not arrived counts as empty, so the row can fill in two steps.
void MobileHome::refreshJumpBackIn()
{
    const AppSettings& settings = m_context.settings().state().value();
    const QList<Recipe> recent = m_recent ? valueOrEmpty(m_recent->value()) : QList<Recipe>();
    const QList<JumpBackInEntry> entries =
        mergeJumpBackIn(m_pinned, recent, settings.quickAccessShowPinned, settings.quickAccessShowHistory);
    QList<Recipe> recipes;
    QSet<QString> pinnedIds;
    for (const JumpBackInEntry& entry : entries) {
        recipes.append(entry.recipe);
        if (entry.pinned)
            pinnedIds.insert(entry.recipe.id);
    }
    m_jumpBackIn->setRecipes(recipes, pinnedIds);
}

PillChip* MobileHome::libraryChip(int index) const
{
    const QList<QWidget*>& items = m_chips->items();
    // The plain cast relies on refresh filling this row with PillChip items only. Before the first
    // fill every index gives null.
    return index >= 0 && index < items.size() ? static_cast<PillChip*>(items[index]) : nullptr;
}

AccentFab* MobileHome::fab() const
{
    // isVisible is also false while the page or its window is hidden, so the result is null then
    // too.
    return m_fab && m_fab->isVisible() ? m_fab : nullptr;
}

bool MobileHome::panelsSideBySide() const
{
    return static_cast<QBoxLayout*>(m_panels->layout())->direction() == QBoxLayout::LeftToRight;
}

void MobileHome::refresh()
{
    // The constructor's watches can call this before the first setCookbook, when there is no
    // cookbook to show.
    if (!m_overviewStream)
        return;
    CookbookProviders& cookbooks = m_context.cookbooks();
    const qint64 recipeCount = m_overview ? m_overview->recipeCount : 0;
    // The header stands above all three states, so it is updated before the early return.
    refreshHeader(recipeCount);
    // Zero has two meanings: a missing overview is still loading, a present one is truly empty.
    // The hidden sections keep their old content in both cases.
    if (recipeCount == 0) {
        showPart(m_overview ? Shown::Empty : Shown::Loading);
        return;
    }
    const QList<Cookbook> books = valueOrEmpty(cookbooks.cookbooks().value());
    const qint64* favoriteCount = m_context.database().favoriteCount().value().valueOrNull();
    const auto l10n = contextCatalogue(this);
    // In the order of the chips. Until the favourite count is there, the number of rows read
    // stands in, which cannot exceed the carousel's limit.
    const int counts[] = {int(recipeCount), favoriteCount ? int(*favoriteCount) : int(m_favoriteRows.size()),
        int(books.size())};
    // The first test guards the others: the chips are set three at a time, so if chip 0 exists, 1
    // and 2 do too. With counts 42, 7 and 3 a refresh that finds the same numbers keeps the chips;
    // a 43rd recipe replaces all three.
    const bool chipsChanged = !libraryChip(0) || libraryChip(0)->parts().count != counts[0]
        || libraryChip(1)->parts().count != counts[1] || libraryChip(2)->parts().count != counts[2];
    if (chipsChanged) {
        m_chips->setItems({
            new PillChip({QStringLiteral(":/icons/restaurant_menu.svg"), {}, l10n->sidebarAllRecipes(), counts[0]},
                [this] { home_navigation::push(this, routeLocation(Route::RecipeList)); }),
            new PillChip({QStringLiteral(":/icons/favorite_outlined.svg"), {}, l10n->favoritesTitle(), counts[1]},
                [this] { home_navigation::push(this, routeLocation(Route::FavoriteRecipes)); }),
            new PillChip({QStringLiteral(":/icons/menu_book.svg"), {}, l10n->navCookbooks(), counts[2]},
                [this] { home_navigation::push(this, routeLocation(Route::Cookbooks)); }),
        });
    }
    m_favorites->setRecipes(m_favoriteRows);
    refreshJumpBackIn();
    m_browse->setTallies(m_cookbookId, m_overview->courseTallies, m_overview->categoryTallies);
    m_shelf->setCookbooks(books, cookbooks.selectedCookbookId().value());
    // Last, so the sections are filled before they become visible.
    showPart(Shown::Content);
}

void MobileHome::refreshHeader(qsizetype recipeCount)
{
    const auto l10n = contextCatalogue(this);
    MobileHomeHeader::Parts parts;
    parts.greeting = DesktopHome::greeting(*l10n, m_context.clock().nowLocal().time().hour());
    parts.cookbookName = m_cookbook ? m_cookbook->name : l10n->appTitle();
    parts.recipeCount = recipeCount;
    // Needs both the setting and at least one recipe to pick from.
    parts.craving = recipeCount > 0 && m_context.settings().state().value().showSurpriseMe;
    m_header->setParts(parts);
}

void MobileHome::showPart(Shown shown)
{
    m_shown = shown;
    m_loading->setVisible(shown == Shown::Loading);
    if (m_empty)
        m_empty->setVisible(shown == Shown::Empty);
    m_sections->setVisible(shown == Shown::Content);
    // Made on the first switch to content and kept from then on. It is a child of the page, not of
    // the scrolled content, so it stays in place, and it starts in the state the tracker has
    // reached by then.
    if (shown == Shown::Content && !m_fab) {
        m_fab = new AccentFab(QStringLiteral(":/icons/add.svg"), contextCatalogue(this)->recipeAdd(),
            m_fabTracker.extended(), [this] { home_navigation::openNewRecipe(this, m_cookbookId); }, this);
        m_fab->setObjectName(QStringLiteral("mobileHomeFab"));
        // The button changes its own width as it folds; it stays anchored at the right.
        m_fab->installEventFilter(this);
    }
    if (m_fab) {
        m_fab->setVisible(shown == Shown::Content);
        // Keeps it above the scroll area, which is its sibling and covers the whole page.
        m_fab->raise();
        placeFab();
    }
    // Gives the sections their insets and card sizes even if no resize follows.
    if (shown == Shown::Content)
        layoutForWidth();
}

void MobileHome::onScrolled(int offset)
{
    m_scrollIdle->start();
    // moveTo comes first in the condition so that the position is tracked even before the button
    // exists.
    if (m_fabTracker.moveTo(offset) && m_fab)
        m_fab->setExtended(m_fabTracker.extended());
}

void MobileHome::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the button needs this, as it is in no layout. The sections follow through the
    // viewport's own resize event.
    placeFab();
}

bool MobileHome::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport is watched instead of the page because the inset is worked out from its width,
    // which also changes when the vertical scroll bar comes or goes.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        layoutForWidth();
    else if (watched == m_fab && event->type() == QEvent::Resize)
        placeFab();
    return QWidget::eventFilter(watched, event);
}

void MobileHome::placeFab()
{
    if (!m_fab)
        return;
    const QSize size = m_fab->sizeHint();
    // Anchored by the right and bottom edges: on a page 400 wide, a button 56 wide starts at 400 -
    // 56 - 16 = 328. Setting the geometry may send a resize that leads back here through the event
    // filter; the second pass sets the same geometry, sends none and ends the loop.
    m_fab->setGeometry(width() - size.width() - kFabMargin, height() - size.height() - kFabMargin, size.width(),
        size.height());
}

void MobileHome::layoutForWidth()
{
    const QWidget* win = window();
    // The window's width picks the arrangement, while the inset on the next line comes from the
    // viewport, which can be narrower.
    m_wide = Responsive::useNavRail(ResponsiveContext{double(win ? win->width() : width()), 0, std::nullopt});
    m_inset = int(MobileHomeRules::pageInset(m_wide, m_scroll->viewport()->width()));
    m_header->setInset(m_inset);
    m_chips->setInset(m_inset);
    // The banner draws its panel to its own edges, so it takes the full inset.
    m_banner->setContentsMargins(m_inset, 0, m_inset, 0);
    auto* panels = static_cast<QBoxLayout*>(m_panels->layout());
    panels->setDirection(m_wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    panels->setSpacing(m_wide ? 16 : 12);
    // Side by side the panels share the width 3 to 2 as far as their minimum sizes allow. With a
    // viewport of 724 and an inset of 24, 724 - 48 - 16 = 660 is left, giving 396 and 264.
    // Stacked, both stretches are 0 so neither is favoured in height.
    panels->setStretch(0, m_wide ? 3 : 0);
    panels->setStretch(1, m_wide ? 2 : 0);
    panels->setContentsMargins(m_inset, 0, m_inset, 0);
    m_jumpBackIn->setPageLayout(m_inset, m_wide);
    m_favorites->setPageLayout(m_inset, m_wide);
    m_browse->setInset(m_inset);
    m_shelf->setPageLayout(m_inset, m_wide);
}

} // namespace quillmere

#include "moc_mobile_home.cpp"
