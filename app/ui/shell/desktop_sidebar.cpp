/*
 * Builds the left navigation column and keeps it in step with the app context. The constructor
 * makes the widgets, applies the remembered collapsed state, then watches the context: a changed
 * value re-reads the library and account parts through refresh, while a changed collapsed state
 * goes to applyCollapsed, which swaps the toggle and moves the width. Presses travel the other
 * way: rows and most menu entries navigate through the enclosing navigator, and the search, join
 * and invite controls call actions that the owner can replace later.
 */
#include "ui/shell/desktop_sidebar.h"

#include "l10n/app_localizations.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "services/images/image_service.h"
#include "ui/shell/account_row.h"
#include "ui/shell/cookbook_switcher.h"
#include "ui/shell/nav_row.h"
#include "ui/shell/shell_icons.h"
#include "ui/shell/shell_labels.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/group_label.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/tooltip_controller.h"
#include "utils/diagnostics.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace quillmere {

namespace {

// The navigator is taken by value because the coroutine may suspend after the caller's copy has
// gone.
QCoro::Task<> goGuarded(Navigator navigator, ShellDestination destination)
{
    if (navigator.router && navigator.guard)
        co_await goToDestination(*navigator.router, *navigator.guard, destination);
}

QCoro::Task<> goGuarded(Navigator navigator, QString location)
{
    if (navigator.router && navigator.guard)
        co_await guardedGo(*navigator.router, *navigator.guard, std::move(location));
}

QString destinationTooltip(const QObject* context, ShellDestination destination)
{
    const auto& key = destinationInfo(destination).shortcutLabel;
    return withShortcut(destinationLabel(context, destination),
        key && kAppShortcutsBound ? shortcutLabel(context, *key) : QString());
}

// The count of a watched list: none while it has not loaded (or failed before any value).
template <typename T>
std::optional<int> countOf(const AsyncValue<QList<T>>& value)
{
    // A loaded empty list gives 0, which differs from none: the row is told there are no entries,
    // not that the number is unknown.
    if (const QList<T>* list = value.valueOrNull())
        return int(list->size());
    return std::nullopt;
}

std::optional<int> countOf(const AsyncValue<qint64>& value)
{
    if (const qint64* count = value.valueOrNull())
        return int(*count);
    return std::nullopt;
}

// The hairline that stands in for a group label while collapsed.
class HairlineDivider final : public QWidget {
public:
    // The 13 px height leaves 6 px on either side of the 1 px line; in a 44 px wide column the
    // line runs 20 px, from x 12 to 32.
    explicit HairlineDivider(QWidget* parent) : QWidget(parent) { setFixedHeight(13); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(12, height() / 2, width() - 24, 1), ChromeTones::of(this).hairline);
    }
};

} // namespace

SidebarSearchButton::SidebarSearchButton(QWidget* parent) : SidebarButton(parent)
{
    setObjectName(QStringLiteral("sidebar-search"));
    setFixedHeight(32);
    m_keycap = new Keycap(shortcutLabel(this, QStringLiteral("K")), true, this);
    m_keycap->setVisible(kAppShortcutsBound);
    refresh();
}

void SidebarSearchButton::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    refresh();
}

// Derives the texts, tooltip, key cap and width from the collapsed flag and the enabled state, so
// it has to run again after either changes.
void SidebarSearchButton::refresh()
{
    const auto l10n = contextCatalogue(this);
    const QString search = l10n->searchTitle();
    const QString hint = l10n->paletteHint();
    const QString label = kAppShortcutsBound ? shortcutLabel(this, QStringLiteral("K")) : QString();
    setText(search);
    setAccessibleName(search);
    // Without the palette there is nothing to search with yet: say so instead of the hint.
    setToolTip(isEnabled() ? withShortcut(m_collapsed ? search : hint, label) : l10n->shellNotAvailableYet());
    // Collapsed it stands in for a toolbar icon button and waits as one does.
    TooltipController::install(this, TooltipPlacement{m_collapsed ? ToolbarIconButton::kTooltipWaitMs : kTooltipWaitMs});
    static_cast<Keycap*>(m_keycap)->setLabel(label);
    m_keycap->setVisible(!m_collapsed && kAppShortcutsBound);
    // A fixed width sets both the minimum and the maximum, so expanding has to lift both before
    // the layout can stretch the button again.
    if (m_collapsed) {
        setFixedWidth(32);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    update();
}

// The tooltip depends on the enabled state, so setEnabled in the sidebar's applyActionStates
// reaches refresh through here.
void SidebarSearchButton::changeEvent(QEvent* event)
{
    SidebarButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

// Keeps the cap 8 px from the right edge and centred in height: a 30 px cap in a 228 px button
// sits at x 190.
void SidebarSearchButton::placeKeycap()
{
    const QSize cap = m_keycap->sizeHint();
    m_keycap->setGeometry(width() - cap.width() - 8, (height() - cap.height()) / 2, cap.width(), cap.height());
}

void SidebarSearchButton::resizeEvent(QResizeEvent* event)
{
    SidebarButton::resizeEvent(event);
    placeKeycap();
}

void SidebarSearchButton::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const ChromeTones tones = ChromeTones::of(colors);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.5);
    // Moved in by half a pixel so that the 1 px outline falls on whole pixels instead of being
    // smeared over two by antialiasing.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(stateFill(false));
    painter.setPen(m_collapsed ? QPen(Qt::NoPen) : QPen(tones.hairline, 1));
    painter.drawRoundedRect(box, 8, 8);
    const QColor iconColor = m_collapsed ? colors.inkSecondary : colors.inkMuted;
    if (m_collapsed) {
        paintIcon(painter, this, rect(), QStringLiteral(":/icons/search.svg"), 17, iconColor);
        return;
    }
    paintIcon(painter, this, QRect(8, 0, 18, height()), QStringLiteral(":/icons/search.svg"), 16, iconColor);
    painter.setPen(colors.inkMuted);
    QFont textFont = font();
    textFont.setPixelSize(13);
    painter.setFont(textFont);
    // The text starts at 32 and ends 4 px before the cap: with the cap at x 190 the width is 154,
    // so it stops at 186. The clamp to 0 covers a button too narrow for both.
    painter.drawText(QRect(32, 0, std::max(0, m_keycap->x() - 36), height()), Qt::AlignVCenter, text());
}

// The order matters: build makes the widgets the later steps use, and the animation must exist
// before applyCollapsed, which stops it. The first collapse is applied without animation, so the
// sidebar starts at its remembered width.
DesktopSidebar::DesktopSidebar(AppContext& context, Actions actions, QWidget* parent)
    : QWidget(parent), m_context(context), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("desktop-sidebar"));
    build();
    applyActionStates();
    m_widthAnimation = new QVariantAnimation(this);
    m_widthAnimation->setDuration(kAnimationMs);
    m_widthAnimation->setEasingCurve(standardEasing());
    connect(m_widthAnimation, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& value) { setFixedWidth(value.toInt()); });
    applyCollapsed(m_context.sidebarCollapsed().value(), false);

    // Accepts whatever type a watch passes and ignores the value; refresh reads the current ones
    // itself, so one handler serves the differently typed watches.
    const auto onChange = [this](const auto&) { refresh(); };
    // The toggle button just changes the context's value; the layout follows from this watch, so a
    // change made elsewhere has the same effect.
    watch(m_context.sidebarCollapsed().state(), this,
        [this](bool collapsed) { applyCollapsed(collapsed, true); });
    watch(m_context.auth().state(), this, onChange);
    watch(m_context.sync().state(), this, onChange);
    CookbookProviders& cookbooks = m_context.cookbooks();
    watch(cookbooks.cookbooks(), this, onChange);
    watch(cookbooks.selectedCookbookId(), this, onChange);
    watch(cookbooks.recipeCountInSelectedCookbook(), this, onChange);
    watch(m_context.database().favoriteCount(), this, onChange);
    refresh();
}

// The click handlers look in m_actions when pressed, so replacing it needs no new connections;
// just the enabled states and the join label have to be brought up to date.
void DesktopSidebar::setActions(Actions actions)
{
    m_actions = std::move(actions);
    applyActionStates();
}

void DesktopSidebar::applyActionStates()
{
    const auto l10n = contextCatalogue(this);
    m_search->setEnabled(bool(m_actions.openCommandPalette));
    m_joinRow->setEnabled(bool(m_actions.joinWithLink));
    const QString join = l10n->joinLinkMenuLabel();
    m_joinRow->setLabel(join, m_actions.joinWithLink ? join : l10n->shellNotAvailableYet());
}

// m_content is in no layout of the sidebar: applyCollapsed sets its width and resizeEvent its
// height, which lets it stay wider than the sidebar while the edge moves.
void DesktopSidebar::build()
{
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);

    // The switcher alone goes in here. applyCollapsed adds the toggle after it and turns the
    // direction to a column when collapsed.
    m_header = new QBoxLayout(QBoxLayout::LeftToRight);
    m_header->setSpacing(4);
    m_switcher = new CookbookSwitcher(m_context, [this](QWidget* anchor) { toggleCookbookMenu(anchor); }, m_content);
    m_header->addWidget(m_switcher, 1);
    column->addLayout(m_header);

    m_search = new SidebarSearchButton(m_content);
    connect(m_search, &QAbstractButton::clicked, this, [this] {
        if (m_actions.openCommandPalette)
            m_actions.openCommandPalette();
    });
    column->addWidget(m_search);

    auto* scroll = new QScrollArea(m_content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list scrolls over the chrome tone, not the page colour.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* listWidget = new QWidget(scroll);
    listWidget->setAutoFillBackground(false);
    auto* list = new QVBoxLayout(listWidget);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(1);
    const auto l10n = contextCatalogue(this);
    addGroup(list, l10n->sidebarLibrary());
    addDestinationRow(list, ShellDestination::Home);
    addDestinationRow(list, ShellDestination::AllRecipes);
    addDestinationRow(list, ShellDestination::Favorites);
    addDestinationRow(list, ShellDestination::Cookbooks);
    addGroup(list, l10n->sidebarPlan());
    addDestinationRow(list, ShellDestination::Planner);
    addDestinationRow(list, ShellDestination::Shopping, true);
    addGroup(list, l10n->sidebarDiscover());
    addDestinationRow(list, ShellDestination::Community);
    const QString join = l10n->joinLinkMenuLabel();
    NavRow::Options joinOptions;
    joinOptions.tooltip = join;
    m_joinRow = new NavRow(QStringLiteral(":/icons/person_add_outlined.svg"), join, false,
        [this] {
            if (m_actions.joinWithLink)
                m_actions.joinWithLink();
        },
        joinOptions, listWidget);
    m_joinRow->setObjectName(QStringLiteral("join-row"));
    list->addWidget(m_joinRow);
    list->addStretch(1);
    scroll->setWidget(listWidget);
    column->addWidget(scroll, 1);

    addDestinationRow(column, ShellDestination::Help);
    addDestinationRow(column, ShellDestination::Settings);
    m_account = new AccountRow(m_context.networkImages(), [this] { go(ShellDestination::Account); },
        [this](QWidget* anchor) { toggleAccountMenu(anchor); }, m_content);
    column->addWidget(m_account);
}

// Makes both forms of the group's heading and keeps them in two lists, from which applyCollapsed
// shows the label when expanded and the line when collapsed.
void DesktopSidebar::addGroup(QBoxLayout* layout, const QString& label)
{
    auto* group = new GroupLabel(label, QMargins(10, 12, 10, 4), layout->parentWidget());
    auto* divider = new HairlineDivider(layout->parentWidget());
    layout->addWidget(group);
    layout->addWidget(divider);
    m_groupLabels.append(group);
    m_groupDividers.append(divider);
}

// Registers the row under its destination, which is how setCurrent, the counts and applyCollapsed
// find it. A second row for the same destination would take the first one's place in m_rows and
// leave it without updates.
NavRow* DesktopSidebar::addDestinationRow(QBoxLayout* layout, ShellDestination destination, bool emphasizeCount)
{
    NavRow::Options options;
    options.selectedIcon = destinationIcon(destination, true);
    options.emphasizeCount = emphasizeCount;
    options.tooltip = destinationTooltip(this, destination);
    auto* row = new NavRow(destinationIcon(destination, false), destinationLabel(this, destination), false,
        [this, destination] { go(destination); }, options, layout->parentWidget());
    row->setObjectName(destinationInfo(destination).path);
    layout->addWidget(row);
    m_rows.insert(destination, row);
    return row;
}

// The account row is not in m_rows, so it is set apart. A destination with no row of its own
// leaves the rows unselected.
void DesktopSidebar::setCurrent(ShellDestination destination)
{
    m_current = destination;
    for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
        it.value()->setSelected(it.key() == destination);
    m_account->setSelected(destination == ShellDestination::Account);
}

void DesktopSidebar::setShoppingCount(int count)
{
    m_shoppingCount = count;
    // value gives null for a missing key, so this relies on build having added the Shopping row;
    // refreshLibrary relies on its three rows in the same way.
    m_rows.value(ShellDestination::Shopping)->setCount(count);
}

void DesktopSidebar::applyCollapsed(bool collapsed, bool animate)
{
    // Compared before m_collapsed is overwritten; afterwards the two would be equal and the width
    // would not animate.
    const bool changed = collapsed != m_collapsed;
    m_collapsed = collapsed;
    const int target = collapsed ? kCollapsedWidth : kExpandedWidth;
    // The content is laid out at the target width at once and clipped while the width moves,
    // so the rows never re-flow during the animation.
    m_content->setFixedWidth(target);
    m_header->setDirection(collapsed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_switcher->setCollapsed(collapsed);
    m_header->setAlignment(m_switcher, collapsed ? Qt::AlignHCenter : Qt::Alignment());
    // The toggle's glyph points the way it will move the edge, so it is made anew.
    const auto l10n = contextCatalogue(this);
    const QString tooltip = collapsed ? l10n->sidebarExpand() : l10n->sidebarCollapse();
    ToolbarIconButton::Options toggleOptions;
    if (kAppShortcutsBound)
        toggleOptions.shortcutLabel = shortcutLabel(this, QStringLiteral("B"));
    auto* toggle = new ToolbarIconButton(collapsed ? QStringLiteral(":/icons/keyboard_double_arrow_right_rounded.svg")
                  : QStringLiteral(":/icons/keyboard_double_arrow_left_rounded.svg"), tooltip,
        [this] { m_context.sidebarCollapsed().toggle(); }, toggleOptions, m_content);
    toggle->setObjectName(QStringLiteral("sidebar-toggle"));
    // Read before the old button is hidden, because hiding takes the focus away; a keyboard user
    // then keeps the focus on the new toggle.
    const bool hadFocus = m_toggle && m_toggle->hasFocus();
    if (m_toggle) {
        m_header->removeWidget(m_toggle);
        m_toggle->hide();
        // Deleted from the event loop rather than here, since this may be running inside the old
        // button's own click.
        m_toggle->deleteLater();
    }
    m_toggle = toggle;
    m_header->addWidget(m_toggle, 0, Qt::AlignCenter);
    // A new widget joins the end of the tab chain, so the toggle is put back between the switcher
    // and the search button.
    setTabOrder(m_switcher, m_toggle);
    setTabOrder(m_toggle, m_search);
    if (hadFocus)
        m_toggle->setFocus(Qt::OtherFocusReason);
    m_search->setCollapsed(collapsed);
    static_cast<QBoxLayout*>(m_content->layout())->setAlignment(m_search, collapsed ? Qt::AlignHCenter : Qt::Alignment());
    for (NavRow* row : m_rows)
        row->setCollapsed(collapsed);
    m_joinRow->setCollapsed(collapsed);
    for (QWidget* label : m_groupLabels)
        label->setVisible(!collapsed);
    for (QWidget* divider : m_groupDividers)
        divider->setVisible(collapsed);
    m_account->setCollapsed(collapsed);
    m_widthAnimation->stop();
    if (animate && changed && isVisible()) {
        // Starts from the width of the moment, so a reversal halfway does not jump: stopped at 150
        // on the way to 60, it goes from 150 to 244. A hidden sidebar or an unchanged state takes
        // the target directly.
        m_widthAnimation->setStartValue(width());
        m_widthAnimation->setEndValue(target);
        m_widthAnimation->start();
    } else {
        setFixedWidth(target);
    }
}

void DesktopSidebar::refresh()
{
    refreshLibrary();
    refreshAccount();
}

void DesktopSidebar::refreshLibrary()
{
    CookbookProviders& cookbooks = m_context.cookbooks();
    const QList<Cookbook>* list = cookbooks.cookbooks().value().valueOrNull();
    // Before the list has loaded the switcher gets an empty one, in which no current cookbook can
    // match, while the Cookbooks count below is none.
    m_switcher->setCookbooks(list ? *list : QList<Cookbook>{}, cookbooks.selectedCookbookId().value());
    m_rows.value(ShellDestination::AllRecipes)->setCount(countOf(cookbooks.recipeCountInSelectedCookbook().value()));
    m_rows.value(ShellDestination::Favorites)->setCount(countOf(m_context.database().favoriteCount().value()));
    m_rows.value(ShellDestination::Cookbooks)->setCount(countOf(cookbooks.cookbooks().value()));
}

void DesktopSidebar::refreshAccount()
{
    const auto l10n = contextCatalogue(this);
    const AuthState& auth = m_context.auth().value();
    const SyncState& sync = m_context.sync().value();
    const QString name = accountName(*l10n, auth);
    m_account->setState(name, syncLine(*l10n, auth, sync, QDateTime::fromMSecsSinceEpoch(m_context.clock().nowMs(), Qt::UTC)), avatarInitial(auth, name),
        auth.isSignedIn() && sync.status == SyncStatus::syncing);
    m_account->setAvatarLink(avatarLink(auth, m_context.images().apiBaseUrl().toString()));
}

// Does nothing outside a navigator. The returned task is not awaited: a QCoro task starts at once
// and runs on after its handle is dropped.
void DesktopSidebar::go(ShellDestination destination)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this))
        goGuarded(*navigator, destination);
}

void DesktopSidebar::goTo(const QString& location)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this))
        goGuarded(*navigator, location);
}

AppContextMenu* DesktopSidebar::cookbookMenu() const
{
    return m_cookbookMenu && m_cookbookMenu->isVisible() ? m_cookbookMenu.data() : nullptr;
}

AppContextMenu* DesktopSidebar::accountMenu() const
{
    return m_accountMenu && m_accountMenu->isVisible() ? m_accountMenu.data() : nullptr;
}

// Clears the caller's pointer as well as dismissing, so the next press builds a new menu. A null
// or hidden menu counts as closed, and the caller goes on to open one.
bool DesktopSidebar::closeIfOpen(QPointer<AppContextMenu>& menu)
{
    if (!menu || !menu->isVisible())
        return false;
    menu->dismiss();
    menu = nullptr;
    return true;
}

void DesktopSidebar::toggleCookbookMenu(QWidget* anchor)
{
    if (closeIfOpen(m_cookbookMenu))
        return;
    CookbookProviders& cookbooks = m_context.cookbooks();
    const QList<Cookbook>* loaded = cookbooks.cookbooks().value().valueOrNull();
    const QList<Cookbook> list = loaded ? *loaded : QList<Cookbook>{};
    // current points into list, so list must stay unchanged while the items are built; the tick
    // below compares addresses. With two entries of the same id, the first alone is ticked.
    const Cookbook* current = currentCookbook(list, cookbooks.selectedCookbookId().value());
    const auto l10n = contextCatalogue(this);
    std::vector<ContextMenuItem> items;
    // Upper case follows the catalogue's language, not the system's: in Turkish a small i becomes
    // a dotted capital.
    items.push_back(ContextMenuItem::heading(QLocale(l10n->catalogueLocale()).toUpper(l10n->sidebarSwitchCookbook())));
    for (const Cookbook& cookbook : list) {
        // The action runs after this function has returned, so it holds a copy of the id and not a
        // reference into the list.
        const QString id = cookbook.id;
        ContextMenuItem item;
        item.label = cookbook.name;
        item.action = [this, id] {
            m_context.cookbooks().selectedCookbookId().set(id);
            // Stored again also when it was already current, so the choice survives a restart.
            const PreferenceWriteResult stored = m_context.settings().setCurrentCookbook(id);
            if (!stored.ok)
                logLine(u"Settings", QStringLiteral("current cookbook not stored: ") + stored.error);
        };
        item.leading = [this, cookbook](QWidget* parent) { return new CookbookThumb(m_context, cookbook, kMenuThumbEdge, parent); };
        item.checked = &cookbook == current;
        item.maxLabelWidth = kMenuNameMaxWidth;
        items.push_back(std::move(item));
    }
    items.push_back(ContextMenuItem::divider());
    items.push_back({QStringLiteral(":/icons/add.svg"), l10n->newCookbook(),
        [this] { goTo(routeLocation(Route::CookbookEdit, {QStringLiteral("new")})); }});
    items.push_back({QStringLiteral(":/icons/menu_book.svg"), l10n->sidebarManageCookbooks(),
        [this] { go(ShellDestination::Cookbooks); }});
    ContextMenuStyle style;
    style.minWidth = kCookbookMenuMinWidth;
    // Kept so that the next press on the anchor finds the open menu and closes it.
    m_cookbookMenu = showAnchoredMenu(anchor, items, style, kCookbookMenuGap);
}

void DesktopSidebar::toggleAccountMenu(QWidget* anchor)
{
    if (closeIfOpen(m_accountMenu))
        return;
    const auto l10n = contextCatalogue(this);
    std::vector<ContextMenuItem> items;
    items.push_back({QStringLiteral(":/icons/download_outlined.svg"), l10n->importGuides(),
        [this] { goTo(routeLocation(Route::ImportGuides)); }});
    items.push_back({QStringLiteral(":/icons/swap_horiz.svg"), l10n->transferTitle(), [this] {
        // A page above the shell: Back returns to the page the user was on.
        if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
            navigator->router->push(routeLocation(Route::Transfer));
    }});
    items.push_back({QStringLiteral(":/icons/favorite_outlined.svg"), l10n->inviteFriends(), [this] {
        if (m_actions.inviteFriends)
            m_actions.inviteFriends();
    }});
    ContextMenuStyle style;
    style.minWidth = 0;
    style.iconInk = [](const AppColors& colors) { return colors.inkSecondary; };
    m_accountMenu = showAnchoredMenu(anchor, items, style);
}

// Follows the height and keeps the content's own width, so the rest is clipped: at 150 px during
// expansion, 94 of the 244 px are cut off on the right.
void DesktopSidebar::resizeEvent(QResizeEvent*)
{
    m_content->setGeometry(0, 0, m_content->width(), height());
}

// The scroll area is transparent, so this fill is the background its rows are seen on.
void DesktopSidebar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), chromeColor(this));
}

} // namespace quillmere

#include "moc_desktop_sidebar.cpp"
