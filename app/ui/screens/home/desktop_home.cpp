/*
 * Assembles the desktop home page: a header above a stack of three parts, namely loading, empty
 * and content. Watched settings, cookbooks and recipe lists all lead to refresh(), which rereads
 * the current values and hands them to the sections; the favourites and the overview are kept as
 * members for it. Nothing is filled in until setCookbook() has started the overview stream, whose
 * recipe count picks the part. layoutForWidth() sizes the sections when the scroll viewport is
 * resized or the content comes up.
 */
#include "ui/screens/home/desktop_home.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "providers/settings_notifier.h"
#include "ui/screens/home/add_recipe_split_button.h"
#include "ui/screens/home/backup_reminder_banner.h"
#include "ui/screens/home/cookbook_shelf.h"
#include "ui/screens/home/empty_cookbook_state.h"
#include "ui/screens/home/home_browse_section.h"
#include "ui/screens/home/home_layout_rules.h"
#include "ui/screens/home/home_navigation.h"
#include "ui/screens/home/home_panel.h"
#include "ui/screens/home/home_reads.h"
#include "ui/screens/home/home_recipe_row.h"
#include "ui/screens/home/home_text_button.h"
#include "ui/screens/home/shopping_glance_card.h"
#include "ui/screens/home/week_glance_card.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"
#include "router/route_table.h"
#include "utils/clock.h"
#include "utils/locale_dates.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kListTop = 4;
constexpr int kListBottom = 48;
// A recipe row shows at most ten cards; one more tells it to offer "see all".
constexpr int kFavoritesRead = 11;

// A value not loaded yet reads as an empty list, so callers cannot tell the two apart.
template <typename T>
QList<T> valueOrEmpty(const AsyncValue<QList<T>>& value)
{
    const QList<T>* list = value.valueOrNull();
    return list ? *list : QList<T>();
}

} // namespace

DesktopHome::DesktopHome(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("desktopHome"));
    m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(context),
        RecipeThumbnailCache::ownFoldersOf(context));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_body = new QStackedWidget(this);
    m_loading = new QLabel(m_body);
    m_body->addWidget(m_loading);
    m_column->addWidget(m_body, 1);
    // refresh() touches the widgets made here, so they must exist before the watchers below can
    // call it.
    buildContent();

    CookbookProviders& cookbooks = m_context.cookbooks();
    DatabaseProviders& database = m_context.database();
    const auto onChange = [this](const auto&) { refresh(); };
    watch(cookbooks.cookbooks(), this, onChange);
    watch(cookbooks.selectedCookbookId(), this, onChange);
    watch(database.recentRecipes(), this, onChange);
    watch(m_context.settings().state(), this, onChange);
    m_favoritesStream = home_reads::watchFavorites(database.database(), kFavoritesRead, this,
        [this](const QList<Recipe>& favorites) {
            m_favoriteRows = favorites;
            refresh();
        });
}

DesktopHome::~DesktopHome() = default;

// Hours 0 to 11 are morning, 12 to 17 afternoon and 18 to 23 evening, so 17:59 is still afternoon.
QString DesktopHome::greeting(const AppLocalizations& l10n, int hour)
{
    if (hour < 12)
        return l10n.homeGreetingMorning();
    if (hour < 18)
        return l10n.homeGreetingAfternoon();
    return l10n.homeGreetingEvening();
}

void DesktopHome::buildContent()
{
    m_scroll = new QScrollArea(m_body);
    m_scroll->setObjectName(QStringLiteral("homeContent"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    auto* list = new QVBoxLayout(m_content);
    list->setContentsMargins(int(HomeLayoutRules::kSideInset), kListTop, int(HomeLayoutRules::kSideInset), kListBottom);
    list->setSpacing(0);
    const auto l10n = contextCatalogue(this);

    // The banner's own margins reach 16 into the page's insets, as on the phone.
    m_banner = new BackupReminderBanner(m_context, m_content);
    m_banner->setContentsMargins(0, 0, 0, 0);
    list->addWidget(m_banner);
    m_panels = new QWidget(m_content);
    m_weekPanel = WeekGlanceCard::makePanel(m_context, m_panels);
    m_shoppingPanel = ShoppingGlanceCard::makePanel(m_context, m_panels);
    list->addSpacing(8);
    list->addWidget(m_panels);
    m_recent = new HomeRecipeRow(m_context, *m_thumbnails, l10n->homeJumpBackIn(),
        [this] { home_navigation::push(this, routeLocation(Route::RecentRecipes)); }, m_content);
    list->addWidget(m_recent);
    m_favorites = new HomeRecipeRow(m_context, *m_thumbnails, l10n->favoritesTitle(),
        [this] { home_navigation::goTo(this, ShellDestination::Favorites); }, m_content);
    list->addWidget(m_favorites);
    m_browse = new HomeBrowseSection(m_content);
    list->addWidget(m_browse);
    m_shelf = new CookbookShelf(m_context, m_content);
    list->addWidget(m_shelf);
    list->addStretch(1);
    m_scroll->setWidget(m_content);
    // The viewport, unlike this widget, is also resized when the vertical scroll bar comes or
    // goes, and the sections are sized from it.
    m_scroll->viewport()->installEventFilter(this);
    m_body->addWidget(m_scroll);
}

// A new id replaces the empty state and the overview stream, both tied to one cookbook. The same
// id with a changed cookbook goes straight to refresh(), enough to renew the name in the header.
void DesktopHome::setCookbook(const std::optional<Cookbook>& cookbook, const QString& cookbookId)
{
    m_cookbook = cookbook;
    if (cookbookId != m_cookbookId) {
        m_cookbookId = cookbookId;
        if (m_empty) {
            m_body->removeWidget(m_empty);
            m_empty->deleteLater();
        }
        m_empty = new EmptyCookbookState(cookbookId, m_body);
        m_body->addWidget(m_empty);
        // Without a cookbook the home counts the recipes of "starter", where new ones go.
        m_overview.reset();
        // The overview was cleared first, so the old cookbook's count is not shown for the new
        // one; the loading part shows until the first answer.
        m_overviewStream = home_reads::watchOverview(m_context.database().database(), cookbookId, false, this,
            [this](const HomeOverview& overview) {
                m_overview = overview;
                refresh();
            });
    }
    refresh();
}

bool DesktopHome::panelsSideBySide() const
{
    return HomeLayoutRules::panelsSideBySide(m_width);
}

void DesktopHome::refresh()
{
    // Watchers may fire before setCookbook() has started the stream, when there is no cookbook to
    // show yet.
    if (!m_overviewStream)
        return;
    CookbookProviders& cookbooks = m_context.cookbooks();
    const qint64 count = m_overview ? m_overview->recipeCount : 0;
    rebuildHeader(count);
    // A zero has two meanings: no overview has arrived, or it arrived with no recipes. Past this
    // point m_overview is set, since an unset one counts as 0.
    if (count == 0) {
        showPart(m_overview ? Shown::Empty : Shown::Loading);
        return;
    }
    DatabaseProviders& database = m_context.database();
    m_recent->setRecipes(valueOrEmpty(database.recentRecipes().value()));
    m_favorites->setRecipes(m_favoriteRows);
    m_browse->setCourseTallies(m_cookbookId, m_overview->courseTallies);
    m_shelf->setCookbooks(valueOrEmpty(cookbooks.cookbooks().value()), cookbooks.selectedCookbookId().value());
    // Last, so that layoutForWidth() sizes the sections with their new contents.
    showPart(Shown::Content);
}

void DesktopHome::rebuildHeader(qsizetype recipeCount)
{
    const auto l10n = contextCatalogue(this);
    const QDateTime now = m_context.clock().nowLocal();
    const bool craving = m_context.settings().state().value().showSurpriseMe && recipeCount > 0;
    PageHeader::Parts parts;
    parts.title = greeting(*l10n, now.time().hour());
    const QString separator = QStringLiteral("  ·  ");
    parts.subtitle = (m_cookbook ? m_cookbook->name : l10n->appTitle()) + separator + l10n->countRecipes(recipeCount)
        + separator + formatSkeleton(now, u"MMMMEEEEd", l10n->catalogueLocale());
    // The header is made again only when what it shows changed.
    const QString key = parts.title + QChar(0) + parts.subtitle + QChar(0) + QString::number(craving) + m_cookbookId;
    // The cookbook id is in the key because the add button is bound to it: two cookbooks with the
    // same name and count still need separate headers. The zero characters keep title and subtitle
    // from running together. The greeting and date come from the clock at each refresh, so a new
    // hour or day takes effect at the next one.
    if (m_header && key == m_headerKey)
        return;
    m_headerKey = key;
    // The old button goes away with the old header; the pointer stays null unless a new button is
    // made.
    m_craving = nullptr;
    if (craving) {
        auto* button = new HomeTextButton(QStringLiteral(":/icons/lightbulb_outlined.svg"), l10n->cravingCardTitle(),
            HomeTextButton::Tone::Secondary, {});
        button->setObjectName(QStringLiteral("cravingButton"));
        // Set after construction, since the action needs the button's own pointer as its
        // navigation start.
        button->setAction([this, button] { home_navigation::openCraving(button, m_context); });
        parts.actions.push_back(button);
        m_craving = button;
    }
    m_addButton = new AddRecipeSplitButton(m_cookbookId);
    parts.actions.push_back(m_addButton);
    auto* header = new PageHeader(std::move(parts), this);
    if (m_header) {
        m_column->replaceWidget(m_header, header);
        m_header->deleteLater();
    } else {
        m_column->insertWidget(0, header);
    }
    m_header = header;
}

void DesktopHome::showPart(Shown shown)
{
    m_shown = shown;
    m_body->setCurrentWidget(shown == Shown::Loading ? static_cast<QWidget*>(m_loading)
            : shown == Shown::Empty                 ? static_cast<QWidget*>(m_empty)
                                                    : m_scroll);
    // The content may last have been laid out for another width or other rows, so it is laid out
    // again as it comes up.
    if (shown == Shown::Content)
        layoutForWidth();
}

bool DesktopHome::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scroll->viewport() && event->type() == QEvent::Resize)
        layoutForWidth();
    return QWidget::eventFilter(watched, event);
}

void DesktopHome::layoutForWidth()
{
    const double width = m_scroll->viewport()->width() - 2 * HomeLayoutRules::kSideInset;
    // Before the page has a real size the viewport can be narrower than the two insets; the last
    // good width is kept.
    if (width <= 0)
        return;
    m_width = width;
    const int w = int(width);
    if (HomeLayoutRules::panelsSideBySide(width)) {
        // The week panel gets three fifths and the shopping panel the rest, so rounding leaves no
        // hole. With a width of 1000 and a gap of 20, say: int(980 * 3 / 5) = 588, the second
        // panel starts at 608 and is 392 wide.
        const int weekWidth = int((width - HomeLayoutRules::kGap) * 3 / 5);
        const int height = int(HomeLayoutRules::kPanelsRowHeight);
        m_panels->setFixedHeight(height);
        m_weekPanel->setGeometry(0, 0, weekWidth, height);
        m_shoppingPanel->setGeometry(weekWidth + int(HomeLayoutRules::kGap), 0,
            w - weekWidth - int(HomeLayoutRules::kGap), height);
    } else {
        const int height = int(HomeLayoutRules::kStackedPanelHeight);
        // The panels container has no layout, so its height must be fixed here to hold both panels
        // and the gap.
        m_panels->setFixedHeight(2 * height + int(HomeLayoutRules::kGap));
        m_weekPanel->setGeometry(0, 0, w, height);
        m_shoppingPanel->setGeometry(0, height + int(HomeLayoutRules::kGap), w, height);
    }
    m_recent->setAvailableWidth(width);
    m_favorites->setAvailableWidth(width);
    m_browse->setAvailableWidth(width);
    m_shelf->setAvailableWidth(width);
}

} // namespace quillmere

#include "moc_desktop_home.cpp"
