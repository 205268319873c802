/*
 * Edits a working copy of the chosen allergens and writes it to the settings only on saving.
 * Changes from the first tab and the menu pass through markChanged, which installs a navigation
 * guard, refreshes the tiles and reveals a save button. Leaving by the back button or Escape
 * consults that guard, which asks through confirmLeaving; saving stores the choice, removes the
 * guard and pops the page. The second tab works apart from this, and its only link here is the
 * badge with the number of dismissed warnings. The window's width decides which of the two save
 * buttons appears.
 */
#include "ui/screens/settings/allergy_settings_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/disabled_warnings_tab.h"
#include "ui/screens/settings/my_allergies_tab.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/wheel_forwarder.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kMaxContentWidth = 820;
constexpr int kMenuEntryHeight = 48;
constexpr int kFabMargin = 16;
constexpr int kTabIcon = 20;

// The Disabled tab's glyph, with the number of recipes in a badge at its corner when there are any.
QIcon badgedIcon(const QWidget* widget, int count)
{
    const AppColors colors = appColors(widget);
    const qreal ratio = widget->devicePixelRatioF();
    const QPixmap glyph = AppIcons::pixmap(QStringLiteral(":/icons/visibility_off_outlined.svg"), kTabIcon, colors.inkSecondary, ratio);
    if (count <= 0)
        return QIcon(glyph);
    // 99 is still written out; 100 and more become "99+", which keeps the badge narrow.
    const QString text = count > 99 ? QStringLiteral("99+") : QString::number(count);
    QFont font = widget->font();
    font.setPixelSize(9);
    font.setWeight(QFont::Bold);
    const int badgeW = std::max(14, QFontMetrics(font).horizontalAdvance(text) + 6);
    // With a one-digit count the badge is normally 14 px wide, so the canvas is 20 + 7 + 2 = 29 by
    // 24 px. The badge then covers x = 15 to 29 and overlaps the glyph's corner by 5 px, while the
    // glyph sits 4 px lower.
    const QSize size(kTabIcon + badgeW / 2 + 2, kTabIcon + 4);
    QPixmap canvas(size * ratio);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawPixmap(QPointF(0, 4), glyph);
    const QRectF badge(size.width() - badgeW, 0, badgeW, 14);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colors.error);
    painter.drawRoundedRect(badge, 7, 7);
    painter.setPen(Qt::white);
    painter.setFont(font);
    painter.drawText(badge, Qt::AlignCenter, text);
    // Painting has to end before the pixmap is handed to the icon.
    painter.end();
    return QIcon(canvas);
}

} // namespace

AllergySettingsScreen::AllergySettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_selection(context.settings().value().allergens)
{
    setObjectName(QStringLiteral("allergySettingsScreen"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);

    m_save = new QPushButton(l10n->actionSave(), this);
    m_save->setObjectName(QStringLiteral("allergySave"));
    m_save->setCursor(Qt::PointingHandCursor);
    connect(m_save, &QPushButton::clicked, this, &AllergySettingsScreen::saveAndPop);
    m_menu = new ToolbarIconButton(QStringLiteral(":/icons/more_vert.svg"), l10n->moreLabel(), [this] { openMenu(); }, {}, this);
    m_menu->setObjectName(QStringLiteral("allergyMenu"));

    PageHeader::Parts parts;
    parts.title = l10n->allergySettingsTitle();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    parts.actions = {m_save, m_menu};
    auto* header = new PageHeader(std::move(parts), this);

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("allergyTabs"));
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setIconSize(QSize(kTabIcon + 10, kTabIcon + 4));
    // The order of the tabs, of the pages added to the stack below and of the MyAllergies and
    // Disabled values must agree, because all three are used as the same index.
    m_tabBar->addTab(l10n->allergyMyAllergies());
    m_tabBar->addTab(l10n->allergyDisabledTab());

    m_myAllergies = new MyAllergiesTab([this](Allergen allergen) { toggleAllergen(allergen); }, this);
    m_disabled = new DisabledWarningsTab(context, this);
    m_tabs = new QStackedWidget(this);
    // The stack holds the width-limiting wrappers, not the tabs themselves, so its pages are
    // reached by index.
    for (QWidget* tab : {static_cast<QWidget*>(m_myAllergies), static_cast<QWidget*>(m_disabled)})
        m_tabs->addWidget(constrainWidth({}, tab, kMaxContentWidth));
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        m_tabs->setCurrentIndex(index);
        updateActions();
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_tabBar);
    column->addWidget(m_tabs, 1);

    // Kept out of the column layout so that it can float over the tabs; placeFab positions it by
    // hand.
    m_fab = new AccentFab(QStringLiteral(":/icons/save.svg"), l10n->actionSave(), true, [this] { saveAndPop(); }, this);
    m_fab->setObjectName(QStringLiteral("allergySaveFab"));

    const DismissedAllergyWarningsNotifier& record = context.dismissedAllergyWarnings();
    watch(record.state(), this, [this](const DismissedAllergyWarningsMap& next) { updateBadge(int(next.size())); });
    // Sets the badge from the record as it is now; the watcher above takes care of later changes.
    updateBadge(int(record.value().size()));
    updateIcons();
    showSelection();
    updateActions();
}

// The guard's callback captures this page, so it must not stay registered after the page is
// destroyed.
AllergySettingsScreen::~AllergySettingsScreen()
{
    if (m_guard)
        m_guard->clear(m_guardToken);
}

// removeOne returns false when the allergen was not in the list, and only then is it appended.
// From [milk], toggling milk gives an empty list and toggling it again brings it back; a re-added
// allergen goes to the end.
void AllergySettingsScreen::toggleAllergen(Allergen allergen)
{
    if (!m_selection.removeOne(allergen))
        m_selection.append(allergen);
    markChanged();
}

void AllergySettingsScreen::selectAll()
{
    m_selection = allAllergens();
    markChanged();
}

void AllergySettingsScreen::clearAll()
{
    m_selection.clear();
    markChanged();
}

// The guard is set only on the first change and its token kept, so later edits do not register it
// again. Without a navigator guard the choice can still be edited and saved, but nothing asks on
// leaving. Each call still refreshes the tiles and the actions.
void AllergySettingsScreen::markChanged()
{
    // The flag is never cleared: even a choice put back as it was asks before leaving.
    if (!m_hasChanges) {
        m_hasChanges = true;
        if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->guard) {
            m_guard = navigator->guard;
            m_guardToken = m_guard->set([this] { return confirmLeaving(); });
        }
    }
    showSelection();
    updateActions();
}

void AllergySettingsScreen::showSelection()
{
    m_myAllergies->showSelection(m_selection);
}

// Shows at most one save button: the one in the header when the window is wide enough for the
// navigation rail, otherwise the floating one. Both need a change and the first tab. It must run
// again whenever the flag, the tab or the window's width changes.
void AllergySettingsScreen::updateActions()
{
    const bool firstTab = m_tabBar->currentIndex() == MyAllergies;
    const QWidget* win = window();
    const ResponsiveContext where{double(win ? win->width() : width()), 0, std::nullopt};
    const bool wide = Responsive::useNavRail(where);
    m_save->setVisible(m_hasChanges && firstTab && wide);
    m_menu->setVisible(firstTab);
    m_fab->setVisible(m_hasChanges && firstTab && !wide);
    // isVisible() is false while the page itself is hidden, even after setVisible(true), so the
    // button is placed and raised here only on a shown page; showEvent runs this again.
    if (m_fab->isVisible()) {
        placeFab();
        m_fab->raise();
    }
}

// The count is remembered so that updateIcons can redraw the badge in new colours without reading
// the record.
void AllergySettingsScreen::updateBadge(int count)
{
    m_badge = std::max(0, count);
    m_tabBar->setTabIcon(Disabled, badgedIcon(this, m_badge));
}

void AllergySettingsScreen::updateIcons()
{
    const AppColors colors = appColors(this);
    m_save->setIcon(AppIcons::icon(QStringLiteral(":/icons/save.svg"), colors.onAccent));
    m_tabBar->setTabIcon(MyAllergies, AppIcons::icon(QStringLiteral(":/icons/warning.svg"), colors.inkSecondary, kTabIcon));
    m_tabBar->setTabIcon(Disabled, badgedIcon(this, m_badge));
}

// Keeps 16 px to the right and bottom edges: on a 400 by 700 page, a 120 by 48 button goes to
// (264, 636).
void AllergySettingsScreen::placeFab()
{
    const QSize size = m_fab->sizeHint();
    m_fab->resize(size);
    m_fab->move(width() - size.width() - kFabMargin, height() - size.height() - kFabMargin);
}

// Both entries change only the working copy; nothing is stored until the user saves.
void AllergySettingsScreen::openMenu()
{
    const auto l10n = contextCatalogue(this);
    ContextMenuStyle style;
    style.entryHeight = kMenuEntryHeight;
    showAnchoredMenu(m_menu,
        {
            {QStringLiteral(":/icons/select_all.svg"), l10n->selectAll(), [this] { selectAll(); }},
            {QStringLiteral(":/icons/deselect.svg"), l10n->allergyClearAll(), [this] { clearAll(); }},
        },
        style, 4);
}

// Returns false after a failed write, and both callers take that as a reason to stay on the page.
bool AllergySettingsScreen::store()
{
    const PreferenceWriteResult stored = m_context.settings().setAllergens(m_selection);
    if (stored.ok)
        return true;
    // The working choice stays on the page, so the user can try again.
    logLine(u"AllergySettings", QStringLiteral("allergens not stored: ") + stored.error);
    AppSnackbar::error(this, contextCatalogue(this)->errorGeneric());
    return false;
}

// A failed write returns before the guard and the flag are touched, so the page stays open and
// still asks on leaving.
void AllergySettingsScreen::saveAndPop()
{
    if (!store())
        return;
    // Saved: the way out no longer needs to ask.
    if (m_guard)
        m_guard->clear(m_guardToken);
    m_hasChanges = false;
    pop();
}

// Leaves without asking. When back() reports that it did not go back, Home is opened instead, so
// saving does not strand the user here.
void AllergySettingsScreen::pop()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    if (!navigator->router->back())
        navigator->router->go(routeLocation(Route::Home));
}

// Unlike pop(), this passes the guard, so unsaved changes are asked about first.
void AllergySettingsScreen::leave()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (navigator && navigator->router && navigator->guard)
        guardedBack(*navigator->router, *navigator->guard);
}

// Answers the guard: true lets the navigation go on, false keeps the page. Discard gives true
// without storing, save gives the result of store(), and closing the dialog gives false. A failed
// save therefore keeps the page and its choice.
QCoro::Task<bool> AllergySettingsScreen::confirmLeaving()
{
    if (!m_hasChanges)
        co_return true;
    // The page can be destroyed while the dialog is awaited, so members are reached only through
    // this pointer afterwards.
    QPointer<AllergySettingsScreen> alive(this);
    const auto l10n = contextCatalogue(this);
    // A named value, not a braced temporary: such a temporary argument to a coroutine is destroyed
    // twice by this compiler.
    ChoiceDialogParts question{l10n->unsavedChangesTitle(), l10n->unsavedChangesMessage(), l10n->actionDiscard(),
        l10n->actionSave()};
    const std::optional<bool> answer = co_await askChoice(this, std::move(question));
    if (!answer)
        co_return false; // closed another way: stay, changes kept
    if (*answer && alive)
        co_return alive->store();
    co_return true;
}

// The icons are pixmaps rendered in fixed colours, so a theme change has to render them again.
bool AllergySettingsScreen::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType())
        updateIcons();
    return QWidget::event(event);
}

// The choice between the save buttons depends on the window's width, which can change without this
// page getting a resize of its own. The event is only observed, never consumed.
bool AllergySettingsScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        updateActions();
    return QWidget::eventFilter(watched, event);
}

void AllergySettingsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page may be shown in a different window than before; the filter moves along, so that
    // only the current window's resizes count.
    if (window() != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        m_watchedWindow->installEventFilter(this);
    }
    updateActions();
}

// Also moves the button while it is hidden, so it follows the corner at every size.
void AllergySettingsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFab();
}

void AllergySettingsScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same guarded way out as the header's back button.
    if (event->key() == Qt::Key_Escape) {
        leave();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_allergy_settings_screen.cpp"
