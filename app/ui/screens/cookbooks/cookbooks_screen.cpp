/*
 * Shows the cookbooks as a searchable grid and starts what can be done with one: select, edit,
 * share, merge, delete. The model, the pictures and the member feed live as long as the screen,
 * while rebuild replaces the page above them when the window's layout class changes. List changes
 * and search text meet in refreshBody, which filters the list into the model and picks the
 * loading, error, empty or grid page; counts, members and the selection reach the model on paths
 * of their own. The page is first built by a resize or show event, so code that can run earlier
 * has to cope with null page pointers.
 */
#include "ui/screens/cookbooks/cookbooks_screen.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/plugin_registry.h"
#include "platform/share_sheet_client.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "providers/settings_notifier.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/account/auth_service.h"
#include "services/collab/collab_service.h"
#include "services/images/file_exists_cache.h"
#include "services/images/network_image_cache.h"
#include "services/sync/sync_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/cookbooks/cookbook_grid_model.h"
#include "ui/screens/cookbooks/cookbook_grid_view.h"
#include "ui/screens/cookbooks/cookbook_members_feed.h"
#include "ui/screens/cookbooks/cookbook_members_sheet.h"
#include "ui/screens/cookbooks/cookbook_pictures.h"
#include "ui/screens/cookbooks/cookbook_tile_delegate.h"
#include "ui/shell/app_root_view.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/new_cookbook_chooser/new_cookbook_chooser.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/share_text.h"
#include "ui/widgets/toolbar_search_field.h"
#include "ui/widgets/touch_search_field.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Maps a bare name to its resource path: "add" becomes ":/icons/add.svg".
QString icon(const char* name)
{
    return QStringLiteral(":/icons/") + QString::fromLatin1(name) + QStringLiteral(".svg");
}

QCoro::Task<void> runSync(SyncService* syncs)
{
    co_await syncs->sync();
}

// Takes its arguments by value because the coroutine outlives the call that started it. `apply`
// holds a bare pointer to the screen, so it may run only after the QPointer has been checked, and
// that check has to come after the await, during which the screen can be destroyed.
QCoro::Task<void> readCounts(QPointer<CookbooksScreen> screen, const RecipeDao dao, quint64 generation,
    std::function<void(quint64, QHash<QString, qint64>)> apply)
{
    auto reading = dao.getRecipeCountsByCookbook();
    QHash<QString, qint64> counts;
    try {
        counts = co_await std::move(reading);
    } catch (...) {
        error_report::log(u"Cookbooks", u"Counting the recipes failed", std::current_exception());
        co_return; // the counts stay as they were
    }
    if (screen)
        apply(generation, std::move(counts));
}

// Wide windows go to the recipe list through the guard; the others reset the shell's navigation
// index to 0 and then go to the home route. Without both a router and a guard nothing happens, on
// narrow windows too.
QCoro::Task<void> goHomeOrRecipes(Navigator navigator, bool wide, QPointer<QWidget> from)
{
    if (!navigator.router || !navigator.guard)
        co_return;
    if (wide) {
        co_await goToDestination(*navigator.router, *navigator.guard, ShellDestination::AllRecipes);
        co_return;
    }
    if (from) {
        if (AppShell* shell = AppShell::of(from))
            shell->state().currentNavIndex.set(0);
    }
    navigator.router->go(routeLocation(Route::Home));
}

QToolButton* iconButton(const QString& asset, const QString& tooltip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(AppIcons::icon(asset, appColors(parent).ink, 22));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CookbooksScreen::CookbooksScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_model = new CookbookGridModel(this);
    m_pictures = new CookbookPictures(context.fileExists(), context.networkImages(), this);
    m_members = new CookbookMembersFeed(context.family(), context.collab(), context.auth(), this);
    // Seeded here because a Qt signal emitted before the connection below exists is not delivered
    // later.
    m_model->setMembers(m_members->members());
    m_model->setSelectedId(context.cookbooks().selectedCookbookId().value());
    connect(m_members, &CookbookMembersFeed::changed, this, [this] { m_model->setMembers(m_members->members()); });
    // A repaint is enough for a late picture, since the delegate asks m_pictures again whenever it
    // paints a tile. The grid does not exist before the first rebuild.
    connect(m_pictures, &CookbookPictures::pictureReady, this, [this] {
        if (m_grid)
            m_grid->viewport()->update();
    });
    // May fire before any page exists: refreshBody returns at once while m_body is null.
    watch(context.cookbooks().cookbooks(), this, [this](const auto&) { refreshBody(); });
    watch(context.cookbooks().selectedCookbookId(), this,
        [this](const std::optional<QString>& id) { m_model->setSelectedId(id); });
    // Mended: the counts follow the recipes table instead of staying as first read.
    connect(&context.database().database(), &AppDatabase::tablesChanged, this, [this](const QSet<QString>& tables) {
        if (tables.contains(QStringLiteral("recipes")) || tables.contains(QStringLiteral("cookbooks")))
            refreshCounts();
    });
    refreshCounts();
}

// The pages' views read the model and the pictures: they go first, a page still waiting for
// its deferred delete too.
CookbooksScreen::~CookbooksScreen()
{
    // Left to Qt, the model, created before the pages, could be destroyed while a grid still
    // refers to it. Direct children are enough, as each page takes its own subtree along, and
    // findChildren returns a separate list, so deleting its entries does not disturb the loop.
    for (QWidget* page : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete page;
}

void CookbooksScreen::setShareText(std::function<void(QPointer<QWidget>, QString)> share)
{
    m_shareText = std::move(share);
}

// Gathers what the cookbook_flows functions work with. For sharing text, a function given to
// setShareText wins; next comes the client of an AppRootView found up the parent chain; failing
// both, the screen makes a client once and reuses it. The lambda keeps only a bare pointer to the
// client, so the client has to outlive the returned parts, which is why the fallback is a member
// and not a local.
CookbookFlowParts CookbooksScreen::flowParts()
{
    CookbookFlowParts parts{CookbookActions(m_context.database().database(), m_context.authService(), m_context.family(),
                                m_context.community(), m_context.collab()),
        &m_context.cookbooks().selectedCookbookId(), m_shareText};
    if (!parts.shareText) {
        const ShareSheetClient* client = nullptr;
        for (QWidget* up = parentWidget(); up && !client; up = up->parentWidget()) {
            if (auto* root = qobject_cast<AppRootView*>(up))
                client = &root->shareSheet();
        }
        if (!client) {
            if (!m_ownShareSheet) {
                static const PluginRegistry noPlugins;
                m_ownShareSheet = std::make_unique<ShareSheetClient>(m_context.plugins() ? *m_context.plugins() : noPlugins);
            }
            client = m_ownShareSheet.get();
        }
        parts.shareText = [client](QPointer<QWidget> from, QString text) {
            shareText(from, *client, std::move(text), contextCatalogue(from)->shareFromApp());
        };
    }
    return parts;
}

CookbooksScreen::Layout CookbooksScreen::layoutFor() const
{
    // The width of the whole window decides, not that of this widget, so room taken by anything
    // beside the screen does not sway the choice. The height is passed as 0.
    const QWidget* win = window();
    const ResponsiveContext c{double(win ? win->width() : width()), 0, std::nullopt};
    if (Responsive::useExpandedSidebar(c))
        return Layout::expanded;
    return Responsive::useNavRail(c) ? Layout::wide : Layout::compact;
}

void CookbooksScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The first event builds the page. Later ones rebuild only when the layout class differs, so
    // an ordinary resize keeps the widgets with their scroll position and focus, and just moves
    // the floating button.
    if (!m_built || layoutFor() != m_layout)
        rebuild();
    placeFab();
}

void CookbooksScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches a window width that changed without this widget being resized, and a screen that is
    // shown before any resize has built it.
    if (!m_built || layoutFor() != m_layout)
        rebuild();
}

QList<Cookbook> CookbooksScreen::allCookbooks() const
{
    // Without a value the result is an empty list, which callers cannot tell from having no
    // cookbooks. refreshBody needs that difference and reads the state itself.
    const auto* list = m_context.cookbooks().cookbooks().value().valueOrNull();
    return list ? *list : QList<Cookbook>{};
}

// Returns a copy, because the list searched is a temporary and the menu entries use the cookbook
// long after it is gone.
std::optional<Cookbook> CookbooksScreen::cookbookById(const QString& id) const
{
    for (const Cookbook& cookbook : allCookbooks()) {
        if (cookbook.id == id)
            return cookbook;
    }
    return std::nullopt;
}

// Swaps the whole page for one that fits the current layout. What has to survive the swap is kept
// in members, namely m_searchText and m_searchShown, and is put back into the new widgets. The
// order is fixed: drop the old page, build header and body, add the page to the layout, then let
// refreshBody fill it and placeFab position the button.
void CookbooksScreen::rebuild()
{
    const Layout previous = m_layout;
    m_layout = layoutFor();
    // The compact search bar does not outlive its layout; the filter does.
    if (m_built && previous == Layout::compact && m_layout != Layout::compact)
        m_searchShown = false;
    m_built = true;
    // Hiding takes the old page out of the layout's reckoning at once, so it does not share the
    // space with the new one. The deletion waits for the event loop because a rebuild can start
    // inside a callback of the page's own search field, by way of setSearchText and refreshBody.
    if (m_page) {
        m_page->hide();
        m_page->deleteLater();
    }
    // Each layout creates only some of these, and other methods test them for null to learn what
    // exists; a leftover pointer would lead into the page being deleted. m_body, m_error,
    // m_scroll, m_grid and m_empty are not cleared, as every layout assigns them below.
    m_header = nullptr;
    m_title = nullptr;
    m_toolbarSearch = nullptr;
    m_touchSearch = nullptr;
    m_searchButton = nullptr;
    m_joinButton = nullptr;
    m_newButton = nullptr;
    m_emptyButton = nullptr;
    m_fab = nullptr;

    const auto l10n = contextCatalogue(this);
    m_page = new QWidget(this);
    auto* column = new QVBoxLayout(m_page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader(m_page));

    const bool touch = m_layout != Layout::expanded;
    const int side = m_layout == Layout::expanded ? 32 : (m_layout == Layout::wide ? 24 : 16);
    if (m_layout == Layout::compact) {
        m_touchSearch = new TouchSearchField(l10n->searchCookbooks(), [this](const QString& text) { setSearchText(text); },
            {}, m_page);
        // Should the field report this as a change, setSearchText finds the same text and stops.
        m_touchSearch->setText(m_searchText);
        auto* bar = new QWidget(m_page);
        auto* barRow = new QHBoxLayout(bar);
        barRow->setContentsMargins(side, 4, side, 8);
        barRow->addWidget(m_touchSearch);
        bar->setVisible(m_searchShown);
        bar->setObjectName(QStringLiteral("compactSearchBar"));
        column->addWidget(bar);
    }

    // The order of the addWidget calls is part of the contract with refreshBody: it picks the
    // loading page as index 0 and the grid's refresh indicator as index 2. The error label sits
    // between them at 1, and the empty page comes last. A page inserted before the indicator would
    // make refreshBody show the wrong one.
    m_body = new QStackedWidget(m_page);
    auto* loading = new QWidget(m_body);
    auto* loadingRow = new QVBoxLayout(loading);
    loadingRow->addStretch(1);
    loadingRow->addWidget(new ProgressRing(32, [](const AppColors& c) { return c.accent; }, loading), 0, Qt::AlignCenter);
    loadingRow->addStretch(1);
    m_body->addWidget(loading);
    m_error = new QLabel(m_body);
    m_error->setObjectName(QStringLiteral("cookbooksError"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    m_body->addWidget(m_error);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("cookbooksContent"));
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(side, m_layout == Layout::expanded ? 8 : 4, side, 24);
    contentColumn->setSpacing(0);
    const AppSettings& settings = m_context.settings().state().value();
    // The delegate keeps this look for its whole life, so a changed placeholder or theme setting
    // reaches the tiles with the next rebuild.
    CookbookTileDelegate::Look look{touch, int(settings.cookbookPlaceholderMode), int(settings.appTheme)};
    auto* delegate = new CookbookTileDelegate(*m_model, *m_pictures, look);
    m_grid = new CookbookGridView(*m_model, delegate,
        m_layout == Layout::expanded ? CookbookGridMetrics::expanded() : CookbookGridMetrics::narrow(m_layout == Layout::compact),
        content);
    contentColumn->addWidget(m_grid);
    contentColumn->addStretch(1);
    m_scroll->setWidget(content);
    connect(m_grid, &CookbookGridView::selectRequested, this, &CookbooksScreen::select);
    connect(m_grid, &CookbookGridView::membersRequested, this, &CookbooksScreen::openMembers);
    QPointer<CookbooksScreen> self(this);
    // The entries are put together when the menu is asked for, so they reflect the cookbook list
    // and the user's rights at that moment.
    const auto openMenu = [self](const QString& id, const QPoint& at, bool withView) {
        if (self)
            showAppContextMenu(self, at, self->menuFor(id, withView));
    };
    connect(m_grid, &CookbookGridView::menuRequested, this,
        [openMenu](const QString& id, const QPoint& at) { openMenu(id, at, true); });
    connect(m_grid, &CookbookGridView::contextMenuRequested, this,
        [openMenu](const QString& id, const QPoint& at) { openMenu(id, at, true); });
    // A long press gives the same menu without its View entry.
    connect(m_grid, &CookbookGridView::longPressed, this,
        [openMenu](const QString& id, const QPoint& at) { openMenu(id, at, false); });

    // Pulling refreshes nothing of its own: it syncs when signed in.
    AuthService* auth = &m_context.authService();
    SyncService* syncs = &m_context.syncService();
    // Passed as functions, so whether the user is signed in is decided when the indicator asks and
    // not when the page is built.
    AppRefreshIndicator::Account account{[auth] { return auth->isSignedIn(); }, [syncs] { return runSync(syncs); }};
    m_body->addWidget(new AppRefreshIndicator(m_scroll, {}, account, m_body));

    // The empty grid: top left on wide layouts with a button, centred with a hint on compact.
    if (m_layout == Layout::compact) {
        m_empty = new EmptyState(icon("menu_book"), l10n->cookbooksEmpty(), l10n->cookbookHint(), {}, {}, m_body);
    } else {
        m_empty = new QWidget(m_body);
        auto* emptyColumn = new QVBoxLayout(m_empty);
        emptyColumn->setContentsMargins(side, 24, side, 24);
        emptyColumn->setSpacing(12);
        auto* book = new QLabel(m_empty);
        book->setPixmap(AppIcons::pixmap(icon("menu_book"), 64, appColors(this).inkMuted, devicePixelRatioF()));
        emptyColumn->addWidget(book, 0, Qt::AlignLeft);
        auto* text = new QLabel(l10n->cookbooksEmpty(), m_empty);
        text->setObjectName(QStringLiteral("cookbooksEmptyText"));
        text->setStyleSheet(QStringLiteral("color: %1; font-size: 16px;").arg(appColors(this).inkSecondary.name(QColor::HexArgb)));
        emptyColumn->addWidget(text, 0, Qt::AlignLeft);
        m_emptyButton = new QPushButton(AppIcons::icon(icon("add"), appColors(this).onAccent), l10n->cookbookAdd(), m_empty);
        m_emptyButton->setCursor(Qt::PointingHandCursor);
        // Goes straight to the edit route with "new" in the place of an id, unlike the header's
        // button and the floating one, which open the chooser.
        connect(m_emptyButton, &QPushButton::clicked, this, [this] {
            if (const auto nav = Navigator::of(this); nav && nav->router)
                nav->router->push(routeLocation(Route::CookbookEdit, {QStringLiteral("new")}));
        });
        emptyColumn->addWidget(m_emptyButton, 0, Qt::AlignLeft);
        emptyColumn->addStretch(1);
    }
    m_empty->setObjectName(QStringLiteral("cookbooksEmpty"));
    m_body->addWidget(m_empty);
    column->addWidget(m_body, 1);

    if (m_layout == Layout::compact) {
        // Stays out of the column layout so that it can float over the grid; placeFab sets its
        // geometry by hand.
        m_fab = new AccentFab(icon("add"), l10n->cookbookAdd(), false, [this] { openNewCookbookChooser(); }, m_page);
        m_fab->raise();
    }
    layout()->addWidget(m_page);
    m_page->show();
    // Runs last because it writes to the header, the model, the grid and the stack, which all have
    // to exist by now.
    refreshBody();
    placeFab();
}

// Builds the top bar for m_layout and stores the controls it creates in their members: a
// PageHeader for expanded, otherwise a plain bar 64 px high. m_header stays null for the plain
// bar, which is how refreshBody knows that there is no count line to maintain. Wide has the search
// field in the bar, compact a button that toggles the separate one below.
QWidget* CookbooksScreen::buildHeader(QWidget* page)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    // Both factories capture locals by reference and must not be kept beyond this method. The
    // click handlers they connect refer to the screen alone.
    const auto newButton = [&](QWidget* parent) {
        auto* button = new QPushButton(AppIcons::icon(icon("add"), colors.onAccent), l10n->cookbookAdd(), parent);
        button->setObjectName(QStringLiteral("newCookbookButton"));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, &CookbooksScreen::openNewCookbookChooser);
        return button;
    };
    const auto joinButton = [&](QWidget* parent) {
        QToolButton* button = iconButton(icon("group_add_outlined"), l10n->joinLinkTitleCookbook(), parent);
        button->setObjectName(QStringLiteral("joinCookbookButton"));
        connect(button, &QToolButton::clicked, this, [this] { showJoinWithLinkDialog(this, JoinLinkPurpose::Cookbook); });
        return button;
    };
    if (m_layout == Layout::expanded) {
        m_toolbarSearch = new ToolbarSearchField(l10n->searchCookbooks(), [this](const QString& text) { setSearchText(text); },
            ToolbarSearchField::Options{{}, false, 240});
        m_toolbarSearch->setText(m_searchText);
        m_newButton = newButton(nullptr);
        PageHeader::Parts parts;
        parts.title = l10n->navCookbooks();
        // Left out while the list has no value; refreshBody recognises the missing label and
        // rebuilds once there is one.
        if (m_context.cookbooks().cookbooks().value().hasValue())
            parts.subtitle = l10n->cookbooksCount(allCookbooks().size());
        parts.actions = {m_toolbarSearch, m_newButton};
        m_header = new PageHeader(std::move(parts), page);
        return m_header;
    }
    auto* bar = new QWidget(page);
    bar->setObjectName(QStringLiteral("cookbooksAppBar"));
    bar->setFixedHeight(64);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(m_layout == Layout::wide ? 24 : 16, 8, m_layout == Layout::wide ? 24 : 8, 8);
    row->setSpacing(8);
    m_title = new QLabel(l10n->navCookbooks(), bar);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color: %1; font-size: 24px; font-weight: 600;").arg(colors.ink.name(QColor::HexArgb)));
    // The title gives way to the bar's controls on the narrowest wide windows.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setMinimumWidth(0);
    row->addWidget(m_title, 1);
    if (m_layout == Layout::wide) {
        m_toolbarSearch = new ToolbarSearchField(l10n->searchCookbooks(), [this](const QString& text) { setSearchText(text); },
            ToolbarSearchField::Options{{}, false, 260}, bar);
        m_toolbarSearch->setText(m_searchText);
        row->addWidget(m_toolbarSearch);
        m_joinButton = joinButton(bar);
        row->addWidget(m_joinButton);
        m_newButton = newButton(bar);
        row->addWidget(m_newButton);
    } else {
        m_joinButton = joinButton(bar);
        row->addWidget(m_joinButton);
        m_searchButton = iconButton(icon("search"), l10n->searchCookbooks(), bar);
        m_searchButton->setObjectName(QStringLiteral("compactSearchToggle"));
        connect(m_searchButton, &QToolButton::clicked, this, &CookbooksScreen::toggleSearchBar);
        row->addWidget(m_searchButton);
    }
    return bar;
}

// Brings the page in line with the list state and the search text. It is called for every list
// change, every new search text and at the end of rebuild, so it has to give the same result when
// repeated.
void CookbooksScreen::refreshBody()
{
    if (!m_body)
        return;
    const AsyncValue<QList<Cookbook>>& state = m_context.cookbooks().cookbooks().value();
    // This does not go round in circles as long as a PageHeader with a subtitle has a
    // subtitleLabel: buildHeader sets the subtitle on the same condition that is tested here, so
    // the refreshBody call at the end of rebuild passes on.
    if (m_header && m_header->subtitleLabel() == nullptr && state.hasValue()) {
        rebuild(); // the header gains its count line once the list has loaded
        return;
    }
    // Tested before the value, so an error is shown even if the state should still hold a list.
    if (state.hasError()) {
        error_report::logOnce(u"Cookbooks", u"Reading the cookbooks failed", state.errorCause(), m_loggedError);
        m_error->setText(error_report::userText(*contextCatalogue(this), state.errorCause()));
        m_body->setCurrentWidget(m_error);
        return;
    }
    if (!state.hasValue()) {
        m_body->setCurrentIndex(0);
        return;
    }
    const QList<Cookbook>& all = *state.valueOrNull();
    // Counts the whole list, not the matches of the search.
    if (m_header && m_header->subtitleLabel())
        m_header->subtitleLabel()->setText(contextCatalogue(this)->cookbooksCount(all.size()));
    QList<Cookbook> shown;
    // Both sides are lowercased and compared as substrings, so "PA" finds "Pasta" as well as
    // "Spanish". An empty search keeps the whole list.
    const QString needle = m_searchText.toLower();
    for (const Cookbook& cookbook : all) {
        if (needle.isEmpty() || cookbook.name.toLower().contains(needle))
            shown.append(cookbook);
    }
    // The model has to hold the new rows before the grid is laid out again.
    m_model->setCookbooks(shown);
    if (m_grid)
        m_grid->relayout();
    // The empty page serves both for no cookbooks at all and for a search without a match. Index 2
    // is the refresh indicator that wraps the grid.
    m_body->setCurrentWidget(shown.isEmpty() ? m_empty : m_body->widget(2));
}

// Null unless the empty page is the one on show, so the result also answers whether it is;
// errorView works the same way for the error label.
QWidget* CookbooksScreen::emptyState() const
{
    return m_body && m_body->currentWidget() == m_empty ? m_empty : nullptr;
}

QWidget* CookbooksScreen::errorView() const
{
    return m_body && m_body->currentWidget() == m_error ? m_error : nullptr;
}

// Starts a read without waiting for it; a QCoro task begins at once and runs on after its handle
// is dropped. Reads can overlap when tables change in quick succession, and the number lets the
// newest win: if read 5 starts while 4 is under way, the answer carrying 4 is dropped, even when
// it arrives last.
void CookbooksScreen::refreshCounts()
{
    const quint64 generation = ++m_countGeneration;
    readCounts(QPointer(this), m_context.database().recipeDao(), generation,
        [this](quint64 answered, QHash<QString, qint64> counts) {
            if (answered == m_countGeneration)
                m_model->setCounts(counts);
        });
}

void CookbooksScreen::setSearchText(const QString& text)
{
    // Besides saving work, this ends the echo when a field is filled from m_searchText or has
    // already reported the text being set.
    if (text == m_searchText)
        return;
    m_searchText = text;
    refreshBody();
}

void CookbooksScreen::toggleSearchBar()
{
    m_searchShown = !m_searchShown;
    // The bar is not kept in a member, so it is looked up by the object name given in rebuild.
    // Only the compact layout has one.
    QWidget* bar = m_page ? m_page->findChild<QWidget*>(QStringLiteral("compactSearchBar")) : nullptr;
    if (bar)
        bar->setVisible(m_searchShown);
    if (m_searchShown) {
        QPointer<TouchSearchField> field(m_touchSearch);
        // The focus waits until the current click has been handled. A rebuild may delete the field
        // before then, which the QPointer detects.
        QTimer::singleShot(0, this, [field] {
            if (field)
                field->setFocus();
        });
        return;
    }
    // Closing the bar drops the filter as well; left in place, it would narrow the grid with no
    // field in sight to explain why. The call below covers the case without a field.
    if (m_touchSearch)
        m_touchSearch->clear();
    setSearchText({});
}

// Sets the selection first, so the screen navigated to finds it in place. The target follows the
// window's width: expanded leads to the recipe list, while both other layouts lead home. Without a
// Navigator only the selection changes.
void CookbooksScreen::select(const QString& cookbookId)
{
    // Only the value in memory: the saved current cookbook stays as it is.
    m_context.cookbooks().selectedCookbookId().set(cookbookId);
    const QWidget* win = window();
    const bool wide = Responsive::useExpandedSidebar(ResponsiveContext{double(win ? win->width() : width()), 0, std::nullopt});
    if (const std::optional<Navigator> navigator = Navigator::of(this))
        goHomeOrRecipes(*navigator, wide, QPointer<QWidget>(this));
}

void CookbooksScreen::openMembers(const QString& cookbookId)
{
    const std::optional<Cookbook> cookbook = cookbookById(cookbookId);
    // The cookbook may have left the list since the grid drew its tile.
    if (!cookbook)
        return;
    showCookbookMembers(this, cookbook->name, m_members->members().value(cookbookId), *m_pictures);
}

void CookbooksScreen::openNewCookbookChooser()
{
    showNewCookbookChooser(this);
}

// Builds the entries for one cookbook, or none when the id is no longer in the list. The entries
// run after this method has returned, so they hold the parts and the cookbook by value, and each
// checks `self` first because the screen can be destroyed while the menu is open.
std::vector<ContextMenuItem> CookbooksScreen::menuFor(const QString& cookbookId, bool withView)
{
    const auto l10n = contextCatalogue(this);
    const std::optional<Cookbook> found = cookbookById(cookbookId);
    if (!found)
        return {};
    const Cookbook cookbook = *found;
    QPointer<CookbooksScreen> self(this);
    const CookbookFlowParts parts = flowParts();
    // Mended: a shared cookbook the user may only view cannot be edited or deleted from here.
    const QString viewOnly = parts.actions.mayChange(cookbookId) ? QString() : l10n->cookbookViewOnlyReason();
    std::vector<ContextMenuItem> items;
    if (withView) {
        items.push_back({icon("open_in_new"), l10n->actionView(), [self, cookbookId] {
            if (self)
                self->select(cookbookId);
        }});
    }
    ContextMenuItem edit{icon("edit"), l10n->actionEdit(), [self, cookbookId] {
        if (!self)
            return;
        if (const auto nav = Navigator::of(self); nav && nav->router)
            nav->router->push(routeLocation(Route::CookbookEdit, {cookbookId}));
    }};
    // Edit and delete carry the reason; view, share and merge are offered regardless of it.
    edit.disabledReason = viewOnly;
    items.push_back(std::move(edit));
    items.push_back({icon("share"), l10n->shareCookbook(), [self, parts, cookbook] {
        if (self)
            cookbook_flows::openShare(QPointer<QWidget>(self.data()), parts, cookbook, self->m_publishing);
    }});
    // The list is read when the entry is chosen, so the merge works with the cookbooks of that
    // moment rather than those of the menu's opening. The count passed to confirmDelete is taken
    // the same way.
    items.push_back({icon("collections_bookmark"), l10n->mergeCookbooksMenu(), [self, parts, cookbookId] {
        if (self)
            cookbook_flows::openMerge(QPointer<QWidget>(self.data()), parts, self->allCookbooks(), cookbookId);
    }});
    ContextMenuItem remove{icon("delete_outlined"), l10n->actionDelete(), [self, parts, cookbook] {
        if (self)
            cookbook_flows::confirmDelete(QPointer<QWidget>(self.data()), parts, cookbook, self->allCookbooks().size());
    }};
    remove.destructive = true;
    remove.disabledReason = viewOnly;
    items.push_back(std::move(remove));
    return items;
}

// Puts the button 16 px in from the bottom right corner: on a page of 400 x 700 a button of 56 x
// 56 lands at 328, 628. Does nothing on layouts without the button. Since no layout manages it,
// this has to run after every resize and rebuild, and raising it keeps it above the grid.
void CookbooksScreen::placeFab()
{
    if (!m_fab || !m_page)
        return;
    const QSize size = m_fab->sizeHint();
    m_fab->setGeometry(m_page->width() - size.width() - 16, m_page->height() - size.height() - 16, size.width(), size.height());
    m_fab->raise();
}

} // namespace quillmere

#include "moc_cookbooks_screen.cpp"
