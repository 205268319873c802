/*
 * Shows the community browse page and keeps it in step with a feed controller, which holds the
 * query, sort, filters, view mode and both feeds. Input goes to the controller, and its changed
 * signal leads to refresh(), which reads the state afresh and adjusts the widgets. Header, search
 * and sort chips are thrown away and rebuilt when the layout class, a handler or a toolbar state
 * changes, while the rail, filter chips, feed stack and floating button are kept apart from that
 * rebuild. The layout class must be settled before building or refreshing, since both branch on
 * it.
 */
#include "ui/screens/community/community_screen.h"

#include "data/community_tag_data.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "services/net/path_segment.h"
#include "theme/theme_context.h"
#include "ui/screens/community/active_filter_chip.h"
#include "ui/screens/community/community_feed_controller.h"
#include "ui/screens/community/community_feed_rows_model.h"
#include "ui/screens/community/community_feed_view.h"
#include "ui/screens/community/community_sort_chip.h"
#include "ui/screens/community/community_title.h"
#include "ui/screens/community/creators_you_follow_rail.h"
#include "ui/screens/library/library_page_parts.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"
#include "ui/widgets/touch_chip.h"
#include "ui/widgets/touch_search_field.h"
#include "ui/widgets/touch_segmented.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

namespace {

using BrowseMode = CommunityFeedController::BrowseMode;
using ViewMode = CommunityFeedController::ViewMode;

const QString kPublishIcon = QStringLiteral(":/icons/public.svg");

// Pairs the word given to the controller's setSort() and compared with its sort() with the
// catalogue method for the label. The label is a member pointer, so the text is looked up when the
// chips are built, not when this table is initialised.
struct SortChoice {
    const char* word;
    QString (AppLocalizations::*label)() const;
};

// The order is also the chips' order: refresh() matches m_sortChips[i] with kSorts[i], so both
// builders must add one chip per entry, in this sequence.
const SortChoice kSorts[] = {
    {"recent", &AppLocalizations::communitySortRecent},
    {"popular", &AppLocalizations::communitySortPopular},
    {"downloads", &AppLocalizations::communitySortMostDownloaded},
    {"top_rated", &AppLocalizations::communitySortTopRated},
};

} // namespace

CommunityScreen::Parts CommunityScreen::Parts::from(AppContext& context)
{
    return {context.community(), context.admin(), context.authService(), context.preferences(), context.clock(),
        context.networkImages(), context.buildSettings().apiBaseUrl};
}

CommunityScreen::CommunityScreen(AppContext& context, QWidget* parent) : CommunityScreen(Parts::from(context), parent) {}

// The controller is built from m_parts, so m_parts has to be declared ahead of m_controller in the
// class: members are initialised in declaration order, whatever the order written here.
CommunityScreen::CommunityScreen(Parts parts, QWidget* parent)
    : QWidget(parent), m_parts(std::move(parts)),
      m_controller(new CommunityFeedController({m_parts.community, m_parts.admin, m_parts.preferences, m_parts.clock}, this)),
      m_rows(new CommunityFeedRowsModel(this))
{
    setObjectName(QStringLiteral("communityScreen"));
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(0);

    // The body is the only item with a stretch factor, so it takes the full width until it reaches
    // kMaxBodyWidth; beyond that the surplus goes to the spacers on both sides and keeps it
    // centred.
    auto* holder = new QWidget(this);
    auto* centring = new QHBoxLayout(holder);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->setSpacing(0);
    m_body = new QWidget(holder);
    m_body->setMaximumWidth(int(kMaxBodyWidth));
    centring->addStretch(0);
    centring->addWidget(m_body, 1);
    centring->addStretch(0);
    m_root->addWidget(holder, 1);

    // Holds rail, filter chips and feed for good. buildChrome() inserts the search controls above
    // them and, outside the wide layout, the sort row right after the rail.
    m_bodyColumn = new QVBoxLayout(m_body);
    m_bodyColumn->setContentsMargins(0, 0, 0, 0);
    m_bodyColumn->setSpacing(8);

    m_rail = new CreatorsYouFollowRail({m_parts.community, m_parts.auth, m_parts.pictures, m_parts.apiBaseUrl},
        [this](const QString& id) { openCreator(id); }, m_body);
    m_rail->setContentsMargins(16, 0, 16, 0);
    m_bodyColumn->addWidget(m_rail);

    m_filters = new QWidget(m_body);
    m_filtersFlow = new FlowLayout(6, 4, m_filters);
    m_filtersFlow->setContentsMargins(16, 0, 16, 0);
    m_filters->hide();
    m_bodyColumn->addWidget(m_filters);

    // Has the feed as its first page; refreshFeed() adds a second page for the empty state when it
    // is needed and switches between the two.
    m_feedStack = new QStackedWidget(m_body);
    m_view = new CommunityFeedView(*m_rows, m_parts.pictures, m_parts.apiBaseUrl, m_feedStack);
    m_feedRefresh = new AppRefreshIndicator(m_view, [this] { return m_controller->load(); }, {}, m_feedStack);
    m_feedStack->addWidget(m_feedRefresh);
    m_bodyColumn->addWidget(m_feedStack, 1);

    // Looks into the controller's set at the moment of the question, so no copy has to be kept up
    // to date here. Cards already prepared still need the invalidate() in refresh() to show a
    // change.
    m_view->feedDelegate()->setSavedCheck([this](const QString& id) { return m_controller->savedRecipeIds().contains(id); });
    m_view->setTooltipSource([this](int item, CommunityFeedDelegate::Part part) { return tooltipFor(item, int(part)); });
    connect(m_view, &CommunityFeedView::partTapped, this,
        [this](int item, CommunityFeedDelegate::Part part) { onPartTapped(item, int(part)); });
    // The layout class is read on each scroll, not captured, so the controller is told the right
    // thing after the window has changed its class.
    connect(m_view, &CommunityFeedView::scrolled, this, [this](double offset, double maxOffset) {
        m_controller->onScroll(offset, maxOffset, m_layout == LayoutClass::narrow);
    });
    connect(m_view, &CommunityFeedView::flung, this, [this](double velocity) { m_controller->fling(velocity); });
    // Cards are read again once their feed changed under them.
    for (QAbstractItemModel* feed : {static_cast<QAbstractItemModel*>(&m_controller->recipes()),
             static_cast<QAbstractItemModel*>(&m_controller->cookbooks())}) {
        connect(feed, &QAbstractItemModel::rowsRemoved, this, [this] { m_view->feedDelegate()->invalidate(); });
        connect(feed, &QAbstractItemModel::modelReset, this, [this] { m_view->feedDelegate()->invalidate(); });
    }

    // A child of the page itself and in no layout, so it floats over the feed; placeFab() gives it
    // its geometry. The handler is looked up on the tap, so one set later works without rebuilding
    // the button.
    m_fab = new AccentFab(kPublishIcon, contextCatalogue(this)->communityPublish(), true, [this] {
        if (m_publishHandler)
            m_publishHandler();
    }, this);
    m_fab->hide();
    m_fabMotion = new QVariantAnimation(this);
    m_fabMotion->setDuration(200);
    // Start and end are both 0, the hidden position, until refreshFab() first sets a real target.
    m_fabMotion->setStartValue(0.0);
    m_fabMotion->setEndValue(0.0);
    connect(m_fabMotion, &QVariantAnimation::valueChanged, this, [this] { placeFab(); });
    // The button may be hidden only after it has slid out. The same signal ends a slide in, hence
    // the check of the target state.
    connect(m_fabMotion, &QVariantAnimation::finished, this, [this] {
        if (!m_fabShown)
            m_fab->hide();
    });

    connect(m_controller, &CommunityFeedController::changed, this, &CommunityScreen::refresh);
    // The field is replaced with each rebuild, so the current pointer is used at the time of the
    // signal instead of capturing one field.
    connect(m_controller, &CommunityFeedController::searchCleared, this, [this] {
        if (m_search)
            m_search->clear();
    });

    // buildChrome() branches on m_layout, and refresh() fills what it built. Both come before
    // start(), so that a change reported from there finds its widgets in place.
    m_layout = layoutClassFor(windowWidth());
    buildChrome();
    refresh();
    // Opening: the stored view mode, the first page, the moderator's count, the rail.
    m_controller->start();
    m_rail->load();
}

CommunityScreen::~CommunityScreen() = default;

double CommunityScreen::windowWidth() const
{
    return pageWindowWidth(this, m_windowWidthOverride);
}

// The widest class is tested first, and what fits neither test is narrow. The class decides on the
// header, the button sizes, swiping and whether the floating button may appear.
CommunityScreen::LayoutClass CommunityScreen::layoutClassFor(double windowWidth)
{
    const ResponsiveContext where{windowWidth, 0, std::nullopt};
    if (Responsive::useExpandedSidebar(where))
        return LayoutClass::wide;
    return Responsive::useNavRail(where) ? LayoutClass::medium : LayoutClass::narrow;
}

int CommunityScreen::feedColumnsFor(double windowWidth)
{
    // Keeps the grid between 2 and 4 columns: a suggestion of 1 becomes 2, one of 6 becomes 4.
    // List mode does not use this and takes a single column in refreshFeed().
    return std::clamp(Responsive::cookbookColumns(ResponsiveContext{windowWidth, 0, std::nullopt}), 2, 4);
}

// The class is adopted before refresh(), which relies on m_layout for the floating button and
// updates whichever chrome is current.
void CommunityScreen::setWindowWidthOverride(std::optional<double> width)
{
    m_windowWidthOverride = width;
    adoptLayoutClass();
    refresh();
}

// Rebuilds only when the class really changes. Doing so on each resize step would replace the
// search field, and with it the focus and cursor of someone typing.
void CommunityScreen::adoptLayoutClass()
{
    const LayoutClass layout = layoutClassFor(windowWidth());
    if (layout != m_layout) {
        m_layout = layout;
        buildChrome();
    }
}

// The tags button receives its own copy of the handler and its tooltip when it is built, so a new
// handler takes effect only through a rebuild. The refresh() afterwards fills the new title count
// and badge.
void CommunityScreen::setFilterSheetHandler(std::function<void()> handler)
{
    m_filterSheet = std::move(handler);
    buildChrome();
    refresh();
}

// Rebuilds for the same reason as the filter handler: the button holds a copy of the action it was
// built with.
void CommunityScreen::setMyPublicationsHandler(std::function<void()> handler)
{
    m_myPublicationsHandler = std::move(handler);
    buildChrome();
    refresh();
}

// The click looks the handler up afresh, but the header button's enabled state and tooltip are
// fixed when it is built, hence the rebuild. refresh() then updates the floating button.
void CommunityScreen::setPublishHandler(std::function<void()> handler)
{
    m_publishHandler = std::move(handler);
    buildChrome();
    refresh();
}

// Needs no rebuild, as onPartTapped() and tooltipFor() look at the member each time. The save
// handler works the same way.
void CommunityScreen::setRecipeOpenHandler(std::function<void(const CommunityRecipeFeedItem&)> handler)
{
    m_recipeOpen = std::move(handler);
}

void CommunityScreen::setRecipeSaveHandler(std::function<void(const CommunityRecipeFeedItem&)> handler)
{
    m_recipeSave = std::move(handler);
}

void CommunityScreen::setAdminPanelHook(std::function<void()> hook)
{
    m_adminPanel = std::move(hook);
}

void CommunityScreen::reloadAdminCount()
{
    m_controller->loadAdminCount();
}

// Makes a header button sized for the layout: a 40 box with a 22 icon for medium and narrow, 32
// with 18 for wide. An empty action gives a button whose tooltip says the function is not
// available yet.
ToolbarIconButton* CommunityScreen::toolbarButton(const QString& icon, const QString& tooltip, std::function<void()> action,
    bool selected)
{
    const bool touch = m_layout != LayoutClass::wide;
    ToolbarIconButton::Options options;
    options.selected = selected;
    options.boxSize = touch ? 40 : 32;
    options.iconSize = touch ? 22 : 18;
    auto* button = new ToolbarIconButton(icon, action ? tooltip : contextCatalogue(this)->shellNotAvailableYet(),
        std::move(action), options);
    // Carries the real label even when the tooltip says something else. refresh() also reads this
    // name on the view switch to learn which mode the button was built for, so the two must use
    // the same texts.
    button->setAccessibleName(tooltip);
    return button;
}

// Replaces header, search controls and sort chips with those for the current class. What the user
// had set survives because the builders read query, browse mode, sort and view mode back from the
// controller.
void CommunityScreen::buildChrome()
{
    // A rebuild can start inside a click on one of these very widgets: the view switch changes the
    // mode, and the controller's signal leads back here through refresh(). Deleting at once would
    // destroy the button during its own signal, so the widgets are hidden now and deleted from the
    // event loop.
    for (QWidget* old : {m_chrome, m_controls, m_sortRow}) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    // The buttons, badge, title and chips go with their containers, so each pointer into the old
    // chrome is cleared. Some stay null in certain layouts, such as m_publish in narrow, and
    // refresh() tests the ones it uses.
    m_chrome = m_controls = m_sortRow = nullptr;
    m_header = m_filterRow = m_feedSwitch = nullptr;
    m_title = nullptr;
    m_search = nullptr;
    m_tags = m_viewToggle = m_myPublications = nullptr;
    m_tagsBadge = nullptr;
    m_publish = nullptr;
    m_sortChips.clear();

    // In the wide layout the sort chips sit in the filter row, so m_sortRow stays null. Medium and
    // narrow share the other branch and differ in details inside it.
    if (m_layout == LayoutClass::wide) {
        m_chrome = buildWideHeader();
        m_root->insertWidget(0, m_chrome);
        m_controls = buildWideFilterRow();
        m_bodyColumn->insertWidget(0, m_controls);
    } else {
        m_chrome = buildTopBar();
        m_root->insertWidget(0, m_chrome);
        buildNarrowControls(m_bodyColumn);
    }
    m_view->setSwipeEnabled(m_layout != LayoutClass::wide);
    m_chromeBuilt = true;
}

// Used by the wide and medium headers; narrow has the floating button instead. Without a handler
// the button is disabled, and it stays so until setPublishHandler() rebuilds the chrome.
QPushButton* CommunityScreen::makePublishButton(QWidget* parent)
{
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    auto* button = new QPushButton(QIcon(kPublishIcon), l10n->communityPublish(), parent);
    button->setObjectName(QStringLiteral("communityPublishButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setEnabled(bool(m_publishHandler));
    if (!m_publishHandler)
        button->setToolTip(l10n->shellNotAvailableYet());
    connect(button, &QPushButton::clicked, this, [this] {
        if (m_publishHandler)
            m_publishHandler();
    });
    return button;
}

QWidget* CommunityScreen::buildWideHeader()
{
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    m_title = new CommunityTitle(l10n->navCommunity(), true);
    connect(m_title, &CommunityTitle::tapped, this, &CommunityScreen::handleTitleTap);

    m_tags = toolbarButton(QStringLiteral(":/icons/label_outlined.svg"), l10n->communityPublishTags(), m_filterSheet,
        m_controller->activeFilterCount() > 0);
    // Icon and label name the mode a click leads to: in list mode the button offers the grid.
    const bool list = m_controller->viewMode() == ViewMode::list;
    m_viewToggle = toolbarButton(list ? QStringLiteral(":/icons/apps.svg") : QStringLiteral(":/icons/view_list.svg"),
        list ? l10n->communityGridView() : l10n->communityListView(), [this] { m_controller->toggleViewMode(); }, false);
    m_myPublications = toolbarButton(QStringLiteral(":/icons/upload_outlined.svg"), l10n->communityMyPublications(),
        m_myPublicationsHandler, false);
    m_publish = makePublishButton(nullptr);

    auto* header = new PageHeader(PageHeader::Parts{QString(), m_title, QString(), nullptr,
        {m_tags, m_viewToggle, m_myPublications, m_publish}}, this);
    m_header = header;
    // A child of the tags button, so it lies over it and is destroyed with it. refresh() gives it
    // text, place and visibility.
    m_tagsBadge = new QLabel(m_tags);
    return header;
}

QWidget* CommunityScreen::buildWideFilterRow()
{
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    auto* row = new QWidget(m_body);
    row->setObjectName(QStringLiteral("communityFilterRow"));
    auto* flow = new FlowLayout(12, 8, row);
    flow->setContentsMargins(16, 4, 16, 4);
    ToolbarSearchField::Options options;
    options.onSubmit = [this](const QString& text) { m_controller->submitQuery(text); };
    options.autofocus = false;
    options.width = 320;
    auto* search = new ToolbarSearchField(l10n->communitySearchHint(), {}, options, row);
    // Brings back the query after a rebuild. It is set before textChanged is connected, so the
    // controller does not take the restored text for typing.
    search->setText(m_controller->query());
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) { m_controller->searchTextChanged(text); });
    m_search = search;
    flow->addWidget(search);
    auto* segmented = new TouchSegmented<BrowseMode>(
        {{BrowseMode::recipes, l10n->recipesTitle(), QStringLiteral(":/icons/restaurant_menu.svg")},
            {BrowseMode::cookbooks, l10n->communityBrowseCookbooks(), QStringLiteral(":/icons/menu_book.svg")}},
        m_controller->browseMode(), [this](const BrowseMode& mode) { m_controller->setBrowseMode(mode); }, false, row);
    m_feedSwitch = segmented;
    flow->addWidget(segmented);
    // The raw pointer is needed because shared_ptr has no ->* operator. Each chip captures its own
    // copy of the word, as the local variable ends with the loop pass.
    for (const SortChoice& choice : kSorts) {
        const QString word = QString::fromLatin1(choice.word);
        auto* chip = new CommunitySortChip((l10n.get()->*choice.label)(), m_controller->sort() == word,
            [this, word] { m_controller->setSort(word); }, row);
        m_sortChips.append(chip);
        flow->addWidget(chip);
    }
    m_filterRow = row;
    return row;
}

QWidget* CommunityScreen::buildTopBar()
{
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("communityTopBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 8, 6);
    row->setSpacing(4);
    m_title = new CommunityTitle(l10n->navCommunity(), false, bar);
    connect(m_title, &CommunityTitle::tapped, this, &CommunityScreen::handleTitleTap);
    row->addWidget(m_title, 1);
    // Only medium gets the publish button in its bar; in narrow, refreshFab() shows the floating
    // one.
    if (m_layout == LayoutClass::medium) {
        m_publish = makePublishButton(bar);
        row->addWidget(m_publish);
    }
    m_tags = toolbarButton(QStringLiteral(":/icons/label_outlined.svg"), l10n->communityPublishTags(), m_filterSheet,
        m_controller->activeFilterCount() > 0);
    m_tags->setParent(bar);
    row->addWidget(m_tags);
    m_tagsBadge = new QLabel(m_tags);
    const bool list = m_controller->viewMode() == ViewMode::list;
    m_viewToggle = toolbarButton(list ? QStringLiteral(":/icons/apps.svg") : QStringLiteral(":/icons/view_list.svg"),
        list ? l10n->communityGridView() : l10n->communityListView(), [this] { m_controller->toggleViewMode(); }, false);
    m_viewToggle->setParent(bar);
    row->addWidget(m_viewToggle);
    m_myPublications = toolbarButton(QStringLiteral(":/icons/upload_outlined.svg"), l10n->communityMyPublications(),
        m_myPublicationsHandler, false);
    m_myPublications->setParent(bar);
    row->addWidget(m_myPublications);
    m_header = bar;
    return bar;
}

// Adds two separate widgets to the column, the search and feed switch at the top and the sort row
// below the rail, which is why buildChrome() has to discard both m_controls and m_sortRow.
void CommunityScreen::buildNarrowControls(QVBoxLayout* column)
{
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    const bool medium = m_layout == LayoutClass::medium;
    auto* controls = new QWidget(m_body);
    controls->setObjectName(QStringLiteral("communityTouchControls"));
    auto* stack = new QVBoxLayout(controls);
    stack->setContentsMargins(16, 0, 16, 0);
    stack->setSpacing(10);
    auto* search = new TouchSearchField(l10n->communitySearchHint(),
        [this](const QString& text) { m_controller->searchTextChanged(text); },
        [this](const QString& text) { m_controller->submitQuery(text); }, controls);
    search->setText(m_controller->query());
    // On medium the field stops at 480 and the switch below keeps to the left at its own width; on
    // narrow both fill the row.
    if (medium)
        search->setMaximumWidth(480);
    m_search = search;
    stack->addWidget(search);
    auto* segmented = new TouchSegmented<BrowseMode>(
        {{BrowseMode::recipes, l10n->recipesTitle(), QStringLiteral(":/icons/restaurant_menu.svg")},
            {BrowseMode::cookbooks, l10n->communityBrowseCookbooks(), QStringLiteral(":/icons/menu_book.svg")}},
        m_controller->browseMode(), [this](const BrowseMode& mode) { m_controller->setBrowseMode(mode); }, !medium, controls);
    m_feedSwitch = segmented;
    stack->addWidget(segmented, 0, medium ? Qt::AlignLeft : Qt::Alignment());
    m_controls = controls;
    column->insertWidget(0, controls);

    // The sort chips come under the rail.
    auto* scroller = new QScrollArea(m_body);
    scroller->setObjectName(QStringLiteral("communitySortRow"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The chips can be wider than the window and then scroll sideways, with no bar shown in either
    // direction.
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller->setWidgetResizable(true);
    scroller->viewport()->setAutoFillBackground(false);
    auto* strip = new QWidget(scroller);
    auto* chips = new QHBoxLayout(strip);
    chips->setContentsMargins(16, 0, 16, 0);
    chips->setSpacing(8);
    for (const SortChoice& choice : kSorts) {
        const QString word = QString::fromLatin1(choice.word);
        auto* chip = new TouchChip((l10n.get()->*choice.label)(), m_controller->sort() == word,
            [this, word] { m_controller->setSort(word); }, strip);
        m_sortChips.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch();
    scroller->setWidget(strip);
    // Measured only now that all chips are in the strip; an earlier size hint would not include
    // their height.
    scroller->setFixedHeight(strip->sizeHint().height());
    m_sortRow = scroller;
    // The position is looked up because widgets from an earlier build, hidden but not yet deleted,
    // may still be in the column and shift the indexes.
    column->insertWidget(column->indexOf(m_rail) + 1, scroller);
}

// Brings every visible part in line with the controller. It runs for each change signal and
// resize, so the costly steps, such as rebuilding chrome, chips or the empty page, first compare
// with what is already shown.
void CommunityScreen::refresh()
{
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    // The view switch shows the mode it leads to.
    if (m_viewToggle) {
        // The switch's accessible name records the mode it was built for. After a change from grid
        // to list it still reads as the list view while the grid view is wanted, so the chrome is
        // rebuilt; the rest of this method then works on the new widgets.
        const bool list = m_controller->viewMode() == ViewMode::list;
        const QString wanted = list ? l10n->communityGridView() : l10n->communityListView();
        // The tags button is drawn selected while filters are active.
        if (m_viewToggle->accessibleName() != wanted || (m_tags && m_tags->isSelected() != (m_controller->activeFilterCount() > 0)))
            buildChrome();
    }
    // Anyone who is not an admin gets 0, whatever count the controller holds.
    if (m_title)
        m_title->setCount(m_controller->isAdmin() ? m_controller->pendingCount() : 0);
    const int filters = m_controller->activeFilterCount();
    if (m_tagsBadge) {
        m_tagsBadge->setText(QString::number(filters));
        m_tagsBadge->setAlignment(Qt::AlignCenter);
        m_tagsBadge->setFont(controlFont(m_tagsBadge, TextLook(9, 700)));
        const AppColors colors = appColors(this);
        m_tagsBadge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 7px; }")
                                       .arg(colors.accent.name(), colors.onAccent.name()));
        // A 14 by 14 box with radius 7 is a circle, set in the button's top right corner: with a
        // hint 40 wide it starts at x = 26. m_tags needs no test, as the badge is created only as
        // its child.
        m_tagsBadge->setGeometry(m_tags->sizeHint().width() - 14, 0, 14, 14);
        m_tagsBadge->setVisible(filters > 0);
    }
    // The segmented control is a class template, which moc cannot process as a QObject type of its
    // own, so qobject_cast is no option. A null pointer simply fails the cast.
    if (auto* segmented = dynamic_cast<TouchSegmented<BrowseMode>*>(m_feedSwitch))
        segmented->setSelected(m_controller->browseMode());
    // The wide layout and the touch layouts use different chip classes in the same list, so each
    // chip is tried as both.
    for (qsizetype i = 0; i < m_sortChips.size(); ++i) {
        const bool selected = m_controller->sort() == QString::fromLatin1(kSorts[i].word);
        if (auto* wide = qobject_cast<CommunitySortChip*>(m_sortChips[i]))
            wide->setSelected(selected);
        else if (auto* touch = qobject_cast<TouchChip*>(m_sortChips[i]))
            touch->setSelected(selected);
    }
    // A saved recipe's card shows its filled bookmark.
    if (m_controller->savedRecipeIds().size() != m_savedShown) {
        m_savedShown = m_controller->savedRecipeIds().size();
        m_view->feedDelegate()->invalidate();
        m_view->viewport()->update();
    }
    refreshFilters();
    refreshFeed();
    refreshFab();
}

// Compares the keys of the wanted chips, in order, with those stored on the present ones, and
// rebuilds the whole set on a difference. With the image filter and the tag "vegan" the keys are a
// line break and "vegan"; once the tag is removed, only the line break remains and the chips are
// made anew.
void CommunityScreen::refreshFilters()
{
    QStringList labels;
    // The line break is a marker for the image filter, kept in the same list as the tags so that
    // one comparison covers both. The loop below recognises it and gives that chip its own label
    // and action.
    if (m_controller->hasImagesFilter())
        labels.append(QStringLiteral("\n"));
    labels.append(m_controller->selectedTags());
    QStringList shown;
    for (const ActiveFilterChip* chip : std::as_const(m_filterChips))
        shown.append(chip->property("filterKey").toString());
    if (shown == labels)
        return;
    // The change may come from a tap on one of these chips, so they are hidden now and deleted
    // later instead of inside their own callback.
    for (ActiveFilterChip* chip : std::as_const(m_filterChips)) {
        chip->hide();
        chip->deleteLater();
    }
    m_filterChips.clear();
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    for (const QString& key : std::as_const(labels)) {
        ActiveFilterChip* chip = nullptr;
        if (key == u"\n") {
            chip = new ActiveFilterChip(l10n->communityHasImages(), QStringLiteral(":/icons/photo_library.svg"),
                [this] { m_controller->clearHasImages(); }, m_filters);
        } else {
            chip = new ActiveFilterChip(CommunityTagData::labelOf(key), {}, [this, key] { m_controller->removeTag(key); },
                m_filters);
        }
        chip->setProperty("filterKey", key);
        m_filtersFlow->addWidget(chip);
        chip->show();
        m_filterChips.append(chip);
    }
    m_filters->setVisible(!m_filterChips.isEmpty());
}

// Points the delegate and the rows model at the feed being browsed, then shows either the feed or
// an empty page. Cookbooks are drawn as a grid even if the stored view mode is list.
void CommunityScreen::refreshFeed()
{
    const bool recipes = m_controller->browseMode() == BrowseMode::recipes;
    const bool list = recipes && m_controller->viewMode() == ViewMode::list;
    CommunityFeedDelegate* delegate = m_view->feedDelegate();
    const CommunityFeedDelegate::Kind kind = !recipes ? CommunityFeedDelegate::Kind::cookbookGrid
        : list                                        ? CommunityFeedDelegate::Kind::recipeList
                                                      : CommunityFeedDelegate::Kind::recipeGrid;
    QAbstractItemModel* source = recipes ? static_cast<QAbstractItemModel*>(&m_controller->recipes())
                                         : static_cast<QAbstractItemModel*>(&m_controller->cookbooks());
    // The delegate is switched before the rows model gets its source, so that rows of the new feed
    // do not meet a delegate still set up for the other one.
    if (delegate->kind() != kind || m_rows->source() != source) {
        if (recipes)
            delegate->setRecipes(&m_controller->recipes(), list);
        else
            delegate->setCookbooks(&m_controller->cookbooks());
    }
    m_rows->setColumns(list ? 1 : feedColumnsFor(windowWidth()));
    m_rows->setSource(source);
    m_rows->setLoading(m_controller->isLoading());

    if (!m_controller->isFeedEmpty()) {
        m_feedStack->setCurrentWidget(m_feedRefresh);
        return;
    }
    const std::shared_ptr<const AppLocalizations> l10n = contextCatalogue(this);
    const QString& query = m_controller->query();
    // Identifies the empty page by feed and query: "r", a line break and "soup" for a recipe
    // search. While it stays the same the page is kept, so a refresh during loading does not
    // replace the indicator the user has just pulled.
    const QString key = QStringLiteral("%1\n%2").arg(recipes ? u'r' : u'c').arg(query);
    if (key != m_emptyKey || !m_emptyPage) {
        // removeWidget() only takes the page out of the stack and does not delete it, so that is
        // done separately. It is deferred because the page's own clear button or refresh may have
        // led here.
        if (m_emptyPage) {
            m_feedStack->removeWidget(m_emptyPage);
            m_emptyPage->deleteLater();
        }
        const QString title = !query.isEmpty() ? l10n->communityNoResultsFor(query)
            : recipes                          ? l10n->communityNoRecipesYet()
                                               : l10n->communityNoCookbooksYet();
        const QString message = !query.isEmpty() ? l10n->communityTryDifferentSearch()
            : recipes                            ? l10n->communityPublishToShare()
                                                 : l10n->communityBeFirstToShare();
        // Only an empty cookbook search offers the clear button; an empty recipe search shows the
        // message alone.
        const bool clearButton = !recipes && !query.isEmpty();
        m_empty = new EmptyState(recipes ? QStringLiteral(":/icons/restaurant_menu.svg") : QStringLiteral(":/icons/menu_book.svg"),
            title, message, clearButton ? l10n->communityClearSearch() : QString(),
            clearButton ? std::function<void()>([this] { m_controller->clearSearch(); }) : std::function<void()>());
        // The query is the user's own text: never read as markup.
        m_empty->titleLabel()->setTextFormat(Qt::PlainText);
        // Wrapped in its own refresh indicator, so that the feed can be reloaded from the empty
        // page too.
        m_emptyPage = new AppRefreshIndicator(m_empty, [this] { return m_controller->load(); }, {}, m_feedStack);
        m_feedStack->addWidget(m_emptyPage);
        m_emptyKey = key;
    }
    m_feedStack->setCurrentWidget(m_emptyPage);
}

// Compares the path alone: "/community?x=1" counts as this page, "/community/abc" does not.
// Without a navigator or router the page counts as being at its own location.
bool CommunityScreen::isAtOwnLocation() const
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return true;
    return QUrl(navigator->router->currentLocation()).path() == u"/community";
}

// Gives the state the button is heading for. During the slide out this is already false while the
// widget can still be seen.
bool CommunityScreen::isFabShown() const
{
    return m_fabShown;
}

// The button appears only in the narrow layout, at the page's own location and while the
// controller wants it. The location is checked just when a refresh runs.
void CommunityScreen::refreshFab()
{
    const bool shown = m_layout == LayoutClass::narrow && isAtOwnLocation() && m_controller->isPublishButtonShown();
    m_fab->setEnabled(bool(m_publishHandler));
    m_fab->setToolTip(m_publishHandler ? QString() : contextCatalogue(this)->shellNotAvailableYet());
    // Nothing to do if the target is unchanged and the button is either on its way or already in
    // that state. Without the test for a running animation, each refresh during a slide out would
    // restart it, as the button stays visible until the end.
    if (shown == m_fabShown && (m_fabMotion->state() == QAbstractAnimation::Running || m_fab->isVisible() == shown))
        return;
    m_fabShown = shown;
    m_fabMotion->stop();
    // Starts from where the button is now, so turning round midway does not make it jump: stopped
    // at 0.4 on the way in, it goes from 0.4 back to 0.
    m_fabMotion->setStartValue(m_fabMotion->currentValue().isValid() ? m_fabMotion->currentValue() : QVariant(shown ? 0.0 : 1.0));
    m_fabMotion->setEndValue(shown ? 1.0 : 0.0);
    if (shown) {
        m_fab->show();
        m_fab->raise();
    }
    m_fabMotion->start();
    placeFab();
}

// Turns the animation value into a position, 1 being at rest with a margin of 16 and 0 being out
// of sight. With a page 800 high and a button of 56, it rests at y = 728, passes 768 at 0.5 and
// ends at 808, just below the page's edge.
void CommunityScreen::placeFab()
{
    const double t = m_fabMotion->currentValue().isValid() ? m_fabMotion->currentValue().toDouble() : 0.0;
    const QSize size = m_fab->sizeHint();
    const int restY = height() - 16 - size.height();
    // Slides down out of the page as it goes.
    const int y = restY + int((1.0 - t) * (size.height() + 24));
    m_fab->setGeometry(width() - 16 - size.width(), y, size.width(), size.height());
}

void CommunityScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    adoptLayoutClass();
    refresh();
    // Needed besides refresh(), because refreshFab() returns early when the button's state is
    // unchanged and would leave it at the place for the old size.
    placeFab();
}

void CommunityScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window's width is known only now.
    adoptLayoutClass();
    refresh();
}

// Returns a text only for the save and card parts of a recipe whose handler is not set; everything
// else gets an empty string.
QString CommunityScreen::tooltipFor(int item, int part) const
{
    if (m_controller->browseMode() != BrowseMode::recipes)
        return {};
    const auto which = CommunityFeedDelegate::Part(part);
    const bool missing = (which == CommunityFeedDelegate::Part::save && !m_recipeSave)
        || (which == CommunityFeedDelegate::Part::card && !m_recipeOpen);
    Q_UNUSED(item);
    return missing ? contextCatalogue(this)->shellNotAvailableYet() : QString();
}

// Routes a tap by feed and part. On a cookbook any part opens its publication, while recipe cards
// tell saving, byline and card apart. An item at or beyond the feed's row count is ignored.
void CommunityScreen::onPartTapped(int item, int part)
{
    const auto which = CommunityFeedDelegate::Part(part);
    if (m_controller->browseMode() == BrowseMode::cookbooks) {
        if (item < m_controller->cookbooks().rowCount())
            openPublication(m_controller->cookbooks().at(item).id);
        return;
    }
    if (item >= m_controller->recipes().rowCount())
        return;
    // A copy, so the handler can work with the recipe even if its own work changes the feed
    // meanwhile.
    const CommunityRecipeFeedItem recipe = m_controller->recipes().at(item);
    switch (which) {
    case CommunityFeedDelegate::Part::save:
        if (m_recipeSave)
            m_recipeSave(recipe);
        break;
    case CommunityFeedDelegate::Part::byline:
        // The byline leads to the publication the recipe belongs to; for one published as a single
        // recipe the tap does nothing.
        if (!recipe.cookbook.isSingleRecipe())
            openPublication(recipe.cookbook.id);
        break;
    case CommunityFeedDelegate::Part::card:
        if (m_recipeOpen)
            m_recipeOpen(recipe);
        break;
    case CommunityFeedDelegate::Part::none:
        break;
    }
}

// An id that pathSegment() gives no segment for leads nowhere. The feed is loaded again when the
// user comes back from a publication, but not from a creator's page.
void CommunityScreen::openPublication(const QString& publicationId)
{
    if (const std::optional<QString> segment = pathSegment(publicationId))
        push(QStringLiteral("/community/") + *segment, true);
}

void CommunityScreen::openCreator(const QString& creatorId)
{
    if (const std::optional<QString> segment = pathSegment(creatorId))
        push(QStringLiteral("/community/creator/") + *segment, false);
}

// Pushes a location and, if asked, reloads the feed once the router's stack is back at its earlier
// depth. From depth 2 the push gives 3; changes that leave 3 or more entries are passed over, and
// the first that leaves 2 or fewer triggers the load.
void CommunityScreen::push(const QString& location, bool reloadOnReturn)
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    AppRouter* router = navigator->router;
    const qsizetype depth = router->stack().size();
    router->push(location);
    // If the push did not make the stack deeper, there is no return to wait for, and a watch would
    // fire on some unrelated change.
    if (!reloadOnReturn || router->stack().size() <= depth)
        return;
    // Drops a watch left from an earlier push, so that one return does not load the feed twice.
    delete m_returnWatch;
    // Serves as the connection's context: deleting it ends the connection, and as a child of the
    // page it cannot outlive it.
    auto* watch = new QObject(this);
    m_returnWatch = watch;
    connect(router, &AppRouter::stackChanged, watch, [this, router, depth, watch] {
        if (router->stack().size() > depth)
            return;
        // Deferred, since this code runs in a slot whose context is the watch itself.
        watch->deleteLater();
        m_controller->load();
    });
}

// adminTap() stands first in the condition, so the controller hears of each tap even when no panel
// hook is set. The panel opens only when it answers true.
void CommunityScreen::handleTitleTap()
{
    if (m_controller->adminTap() && m_adminPanel)
        m_adminPanel();
}

} // namespace quillmere

#include "moc_community_screen.cpp"
