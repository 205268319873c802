// The desktop sidebar over a real database: counts, the cookbook switcher, collapse and its
// remembered state, the account row's texts, navigation from its rows and keyboard focus.
#include <gtest/gtest.h>

#include "database/cookbook_dao.h"
#include "database/recipe_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "shell_fixture.h"
#include "support/await_task.h"
#include "ui/shell/account_row.h"
#include "ui/shell/cookbook_switcher.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/nav_row.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/context_menu_entry.h"
#include "ui/widgets/keycap.h"
#include "ui/widgets/tooltip_controller.h"
#include "support/screenshot.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/locale_dates.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>
#include <QVariantAnimation>

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The name has two kinds of absence that the tests tell apart: nullopt is an account without a
// name, QString() one whose name is empty. The e-mail is left empty for a test to fill in.
AuthState signedIn(std::optional<QString> name)
{
    AuthState state;
    state.user = AuthUser{QStringLiteral("u1"), QString(), std::move(name)};
    state.token = Secret(QStringLiteral("token"));
    return state;
}

// Searches the whole widget tree below the window and also finds a closed menu that still awaits
// deletion. Send deferred deletes before relying on a null result or on getting the newest menu.
AppContextMenu* openedMenu(QWidget* window)
{
    return window->findChild<AppContextMenu*>();
}

// Delivers the event straight to the widget, so a tooltip can be started without moving the real
// pointer.
void enter(QWidget* widget)
{
    QEnterEvent event(QPointF(4, 4), QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)));
    QCoreApplication::sendEvent(widget, &event);
}

std::vector<ContextMenuEntryKind> kindsOf(const AppContextMenu& menu)
{
    std::vector<ContextMenuEntryKind> kinds;
    for (const ContextMenuEntry* entry : menu.entries())
        kinds.push_back(entry->kind());
    return kinds;
}

} // namespace

TEST(SidebarSyncLine, AgeOfTheLastSyncInMinutesHoursThenDate)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    // A fixed moment handed to syncLine(), so the ages do not depend on when the test runs.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'765'800'000'000, Qt::UTC);
    const auto ago = [&](qint64 seconds) {
        SyncState sync;
        sync.status = SyncStatus::success;
        sync.lastSyncAt = now.addSecs(-seconds);
        return sync;
    };
    // Has no time of a last sync: the running state alone decides the text.
    SyncState running;
    running.status = SyncStatus::syncing;
    struct Case {
        const char* name;
        AuthState auth;
        SyncState sync;
        QString expected;
    };
    // The cases sit on either side of each limit, and ages round down: 3599 s is 59 min, 3600 s is
    // 1 h, 86340 s is still 23 h, and 86400 s turns into a date. Being signed out wins over a
    // recent sync. The expected date goes through local time, as the day may differ between time
    // zones.
    const Case cases[] = {
        {"signed out", AuthState{}, ago(30), QStringLiteral("Sign in to sync")},
        {"syncing", signedIn(QStringLiteral("Ann")), running, QStringLiteral("Syncing...")},
        {"never synced", signedIn(QStringLiteral("Ann")), SyncState{}, QStringLiteral("Saved on this device")},
        {"59 s", signedIn(QStringLiteral("Ann")), ago(59), QStringLiteral("Synced just now")},
        {"59 min 59 s", signedIn(QStringLiteral("Ann")), ago(59 * 60 + 59), QStringLiteral("Synced 59 min ago")},
        {"60 min", signedIn(QStringLiteral("Ann")), ago(60 * 60), QStringLiteral("Synced 1 h ago")},
        {"23 h 59 min", signedIn(QStringLiteral("Ann")), ago(24 * 3600 - 60), QStringLiteral("Synced 23 h ago")},
        {"24 h", signedIn(QStringLiteral("Ann")), ago(24 * 3600),
            QStringLiteral("Last synced ") + formatSkeleton(now.addSecs(-24 * 3600).toLocalTime(), u"MMMd", u"en")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(syncLine(*l10n, c.auth, c.sync, now), c.expected);
    }
}

TEST(SidebarAccountName, NameInitialOrPersonIcon)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    struct Case {
        const char* name;
        AuthState auth;
        QString shown;
        QString initial;
    };
    // No name at all, so the text has to come from the address, cut at the @.
    AuthState byMail = signedIn(std::nullopt);
    byMail.user->email = QStringLiteral("bea@example.org");
    // The initial is the upper-cased first letter of a real name. "Sign in" and "Account" are
    // labels standing in for a name, so they give no initial, and the avatar falls back to its
    // icon.
    const Case cases[] = {
        {"signed out", AuthState{}, QStringLiteral("Sign in"), QString()},
        {"named", signedIn(QStringLiteral("ann")), QStringLiteral("ann"), QStringLiteral("A")},
        {"name from e-mail", byMail, QStringLiteral("bea"), QStringLiteral("B")},
        {"empty name", signedIn(QString()), QStringLiteral("Account"), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = accountName(*l10n, c.auth);
        EXPECT_EQ(shown, c.shown);
        // Needs the auth state besides the shown text, since the text alone does not tell a name
        // from a label.
        EXPECT_EQ(avatarInitial(c.auth, shown), c.initial);
    }
}

TEST(SidebarNavRow, CountShowsFromOneAndCapsAt999)
{
    NavRow row(QStringLiteral("⌂"), QStringLiteral("All recipes"), false, {}, {});
    // A missing count and 0 both leave the text empty; 999 is the last number shown in full, and
    // 1000 becomes "999+".
    const std::pair<std::optional<int>, const char*> cases[] = {
        {std::nullopt, ""}, {0, ""}, {1, "1"}, {999, "999"}, {1000, "999+"}};
    for (const auto& [count, text] : cases) {
        SCOPED_TRACE(text);
        // One row takes all the counts in turn, so the text must also come back after having been
        // empty.
        row.setCount(count);
        EXPECT_EQ(row.countText(), QString::fromUtf8(text));
    }
}

TEST(SidebarNavRow, ClicksAndKeysRunTheirActions)
{
    int taps = 0;
    std::optional<QPoint> secondary;
    NavRow::Options options;
    options.onSecondaryClick = [&](QPoint p) { secondary = p; };
    NavRow row(QStringLiteral("⌂"), QStringLiteral("Home"), false, [&] { ++taps; }, options);
    row.resize(200, 34);
    row.show();
    QTest::mouseClick(&row, Qt::LeftButton);
    QTest::keyClick(&row, Qt::Key_Return);
    QTest::keyClick(&row, Qt::Key_Space);
    // One tap each from the left click, Return and Space.
    EXPECT_EQ(taps, 3);
    QTest::mousePress(&row, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&row, Qt::RightButton, {}, QPoint(5, 5)); // leaves no button held for later tests
    EXPECT_TRUE(secondary.has_value());
    // The secondary click went to its own callback and did not count as a tap.
    EXPECT_EQ(taps, 3);
    // Selected stays as set: a click never toggles it.
    EXPECT_FALSE(row.isChecked());
}

// Works on the shell that ShellTest builds and adds the sidebar's optional actions. sidebar() asks
// the shell on every call and keeps no pointer of its own.
class DesktopSidebarTest : public ShellTest {
protected:
    DesktopSidebar* sidebar() const { return m_shell->sidebar(); }
    // As the root view does once the palette and the join dialog exist.
    void giveEveryAction() const
    {
        // Empty lambdas are enough: a control is enabled because it has an action, whatever that
        // action does.
        DesktopSidebar::Actions actions;
        actions.openCommandPalette = [] {};
        actions.joinWithLink = [] {};
        sidebar()->setActions(std::move(actions));
    }
};

TEST_F(DesktopSidebarTest, CountsFollowTheLibrary)
{
    RecipeDao& recipes = m_context->database().recipeDao();
    // await() covers the write only. The counts reach the rows afterwards, so they are checked
    // with waitUntil().
    await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Bread"))));
    await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("r2"), QStringLiteral("starter"), QStringLiteral("Soup"))));
    await(m_context->database().cookbookDao().insertCookbook(
        CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Soups"))));
    ASSERT_TRUE(waitUntil([&] { return sidebar()->row(ShellDestination::AllRecipes)->countText() == QStringLiteral("2"); }));
    // One cookbook was inserted, but the library already holds "My Recipes" under the id
    // "starter", which makes 2.
    ASSERT_TRUE(waitUntil([&] { return sidebar()->row(ShellDestination::Cookbooks)->countText() == QStringLiteral("2"); }));
    // No favourites: the row has no count rather than a 0.
    ASSERT_TRUE(waitUntil([&] { return m_context->database().favoriteCount().value().hasValue(); }));
    // The favourite count has loaded by this point, so the empty text stands for zero and not for
    // a value still on its way.
    EXPECT_TRUE(sidebar()->row(ShellDestination::Favorites)->countText().isEmpty());
    await(recipes.toggleFavorite(QStringLiteral("r2"), true));
    ASSERT_TRUE(waitUntil([&] { return sidebar()->row(ShellDestination::Favorites)->countText() == QStringLiteral("1"); }));
    // r2 is the only favourite and one of two recipes, so moving it to the trash takes All recipes
    // from 2 to 1 and empties the Favorites count.
    await(recipes.moveToTrash(QStringLiteral("r2")));
    ASSERT_TRUE(waitUntil([&] { return sidebar()->row(ShellDestination::AllRecipes)->countText() == QStringLiteral("1"); }));
    EXPECT_TRUE(waitUntil([&] { return sidebar()->row(ShellDestination::Favorites)->countText().isEmpty(); }));
    // Adding a cookbook does not switch to it.
    EXPECT_EQ(sidebar()->cookbookSwitcher()->currentName(), QStringLiteral("My Recipes"));
    EXPECT_FALSE(sidebar()->cookbookSwitcher()->showsAppIcon());
}

TEST_F(DesktopSidebarTest, SwitcherShowsTheAppWhenNoCookbookMatchesAndStoresAChoice)
{
    // An id that no cookbook in the library has.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("gone"));
    // With the list loaded, the app's name is shown because nothing matches and not because the
    // cookbooks are still missing.
    ASSERT_TRUE(waitUntil([&] { return m_context->cookbooks().cookbooks().value().hasValue(); }));
    settle();
    EXPECT_EQ(sidebar()->cookbookSwitcher()->currentName(), QStringLiteral("Quillmere"));
    EXPECT_TRUE(sidebar()->cookbookSwitcher()->showsAppIcon());

    // Every cookbook is still listed; choosing one selects and stores it, also when it is
    // chosen a second time.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        sidebar()->cookbookSwitcher()->click();
        AppContextMenu* menu = openedMenu(m_window.get());
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->entries().size(), 5u); // heading, My Recipes, divider, new cookbook, manage
        // Makes the stored id differ from the selected one. In the second round "starter" is
        // already selected, so choosing it changes no selection, yet it must still be written to
        // the settings; storing only on a change would leave "other" there.
        EXPECT_TRUE(m_context->settings().setCurrentCookbook(QStringLiteral("other")).ok);
        // Entry 0 is the heading, so 1 is "My Recipes".
        menu->choose(1);
        // Removes the closed menu, so that the next round cannot find it in place of the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), QStringLiteral("starter"));
        EXPECT_EQ(m_context->settings().value().currentCookbookId, QStringLiteral("starter"));
        EXPECT_EQ(sidebar()->cookbookSwitcher()->currentName(), QStringLiteral("My Recipes"));
    }
}

TEST_F(DesktopSidebarTest, CollapseAnimatesIsRememberedAndHidesTexts)
{
    sidebar()->collapseToggle()->click();
    // The state flips at once, and the width follows by animation, which is why the width alone is
    // waited for.
    EXPECT_TRUE(m_context->sidebarCollapsed().value());
    EXPECT_EQ(sidebar()->widthAnimation()->state(), QAbstractAnimation::Running);
    EXPECT_EQ(sidebar()->widthAnimation()->duration(), 260);
    EXPECT_EQ(sidebar()->widthAnimation()->endValue().toInt(), 60);
    ASSERT_TRUE(waitUntil([&] { return sidebar()->width() == 60; }));

    // With no room for their text, the group labels give way to dividers.
    for (QWidget* label : sidebar()->groupLabels())
        EXPECT_FALSE(label->isVisible());
    for (QWidget* divider : sidebar()->groupDividers())
        EXPECT_TRUE(divider->isVisible());
    NavRow* home = sidebar()->row(ShellDestination::Home);
    EXPECT_TRUE(home->isCollapsed());
    // The tooltip takes over the label that no longer fits, followed by the shortcut.
    EXPECT_EQ(home->toolTip(), QStringLiteral("Home   Ctrl+1"));
    EXPECT_FALSE(sidebar()->accountRow()->menuButton()->isVisible());
    // Name and sync status share the tooltip on two lines, as the collapsed row shows neither.
    EXPECT_EQ(sidebar()->accountRow()->toolTip(), QStringLiteral("Sign in\nSign in to sync"));

    // A new context over the same preference file starts collapsed.
    m_window.reset();
    // The window went first, so no sidebar is left showing the state of a context that is gone.
    m_context.reset();
    // A context is enough here: the value is read from it directly, with no new window.
    makeContext();
    EXPECT_TRUE(m_context->sidebarCollapsed().value());
}

TEST_F(DesktopSidebarTest, RowsShowTheCurrentDestinationAndNavigate)
{
    // A page below /settings counts as the Settings destination.
    go(QStringLiteral("/settings/appearance"));
    EXPECT_TRUE(sidebar()->row(ShellDestination::Settings)->isSelected());
    EXPECT_EQ(sidebar()->row(ShellDestination::Settings)->toolTip(), QStringLiteral("Settings   Ctrl+,"));
    // A location without a destination keeps the last one lit.
    go(QStringLiteral("/recipe/r1"));
    EXPECT_TRUE(sidebar()->row(ShellDestination::Settings)->isSelected());

    sidebar()->row(ShellDestination::Favorites)->click();
    // The click only starts the navigation; the location is read after pending work has run.
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/recipes/favorites"));
    EXPECT_TRUE(sidebar()->row(ShellDestination::Favorites)->isSelected());
    EXPECT_FALSE(sidebar()->row(ShellDestination::Settings)->isSelected());

    // The account page also lies under /settings, yet it is the account row that must light up for
    // it.
    sidebar()->accountRow()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/settings/account"));
    EXPECT_TRUE(sidebar()->accountRow()->isSelected());
}

TEST_F(DesktopSidebarTest, AccountRowFollowsSignInAndSync)
{
    EXPECT_EQ(sidebar()->accountRow()->name(), QStringLiteral("Sign in"));
    EXPECT_EQ(sidebar()->accountRow()->status(), QStringLiteral("Sign in to sync"));
    // Published states reach the row synchronously, so the texts are read below without waiting.
    m_context->auth().publish(signedIn(QStringLiteral("ann")));
    SyncState sync;
    sync.status = SyncStatus::success;
    // Counted back from the fixture's fixed time: 5 * 60'000 ms is 5 minutes, and the row must
    // measure the age against that same time.
    sync.lastSyncAt = QDateTime::fromMSecsSinceEpoch(kNowMs - 5 * 60'000, Qt::UTC);
    m_context->sync().publish(sync);
    EXPECT_EQ(sidebar()->accountRow()->name(), QStringLiteral("ann"));
    EXPECT_EQ(sidebar()->accountRow()->initial(), QStringLiteral("A"));
    EXPECT_EQ(sidebar()->accountRow()->status(), QStringLiteral("Synced 5 min ago"));
}

TEST_F(DesktopSidebarTest, AccountMenuOpensImportGuidesAndTransfer)
{
    sidebar()->accountRow()->menuButton()->click();
    AppContextMenu* menu = openedMenu(m_window.get());
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->entries().size(), 3u);
    // Entries are chosen by position: 0 is the import guides, 1 the transfer page.
    menu->choose(1);
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/transfer"));
    // The transfer page is put on top of the page before it, so there is a way back.
    EXPECT_TRUE(m_router.canGoBack());

    // Undoes that step; otherwise /transfer could still be on the stack and blur the last check.
    m_router.back();
    sidebar()->accountRow()->menuButton()->click();
    menu = openedMenu(m_window.get());
    ASSERT_NE(menu, nullptr);
    menu->choose(0);
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/import-guides"));
    // Unlike the transfer page, the guides leave nothing to go back to.
    EXPECT_FALSE(m_router.canGoBack());
}

TEST_F(DesktopSidebarTest, TabMovesFocusDownTheSidebar)
{
    // Disabled controls are passed over by Tab, so the search button and the join row need their
    // actions to take part.
    giveEveryAction();
    m_window->activateWindow();
    sidebar()->cookbookSwitcher()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> order;
    QWidget* focused = QApplication::focusWidget();
    // Tab can go round the window for ever, so 16 steps bound the walk; it also ends when nothing
    // has the focus.
    for (int i = 0; i < 16 && focused; ++i) {
        order.append(focused);
        QTest::keyClick(focused, Qt::Key_Tab);
        focused = QApplication::focusWidget();
    }
    // Gives the first visit, so a second lap changes nothing, and -1 for a widget that Tab never
    // reached.
    const auto position = [&](QWidget* w) { return order.indexOf(w); };
    EXPECT_EQ(position(sidebar()->cookbookSwitcher()), 0);
    EXPECT_LT(position(sidebar()->collapseToggle()), position(sidebar()->searchButton()));
    EXPECT_LT(position(sidebar()->searchButton()), position(sidebar()->row(ShellDestination::Home)));
    EXPECT_LT(position(sidebar()->row(ShellDestination::Home)), position(sidebar()->row(ShellDestination::AllRecipes)));
    EXPECT_LT(position(sidebar()->row(ShellDestination::Community)), position(sidebar()->joinRow()));
    EXPECT_LT(position(sidebar()->joinRow()), position(sidebar()->row(ShellDestination::Settings)));
    EXPECT_LT(position(sidebar()->row(ShellDestination::Settings)), position(sidebar()->accountRow()));
    // A widget at -1 would pass a "less than" check. Placing the toggle at 1 or later rules that
    // out for it and, through the chain above, for the search button, Home and All recipes.
    EXPECT_GE(position(sidebar()->collapseToggle()), 1);
}

TEST_F(DesktopSidebarTest, TooltipsWaitAndSitWhereEachControlAsks)
{
    giveEveryAction();
    // The wait before the tip appears, and the distance from the control's vertical centre to the
    // nearer edge of the tip.
    struct Form {
        int waitMs;
        int offset;
    };
    struct Case {
        const char* name;
        std::function<QWidget*()> widget;
        // True when the tip ends above the control's centre, false when it starts below it.
        bool above;
        Form expanded;
        Form collapsed;
    };
    // The rows change their offset from 20 to 0 when collapsed, so the tip then ends right at the
    // row's centre line; the switcher keeps the same form in both states.
    const Case cases[] = {
        {"destination row", [&] { return sidebar()->row(ShellDestination::Home); }, true, {500, 20}, {500, 0}},
        {"join row", [&] { return sidebar()->joinRow(); }, true, {500, 20}, {500, 0}},
        {"cookbook switcher", [&] { return sidebar()->cookbookSwitcher(); }, false, {600, 24}, {600, 24}},
        // Collapsed, the search button is a toolbar icon button and waits as one.
        {"search button", [&] { return sidebar()->searchButton(); }, false, {800, 24}, {500, 24}},
        {"collapse toggle", [&] { return sidebar()->collapseToggle(); }, false, {500, 24}, {500, 24}},
        // At the foot of the window there is no room below: the tip goes above instead.
        {"account menu button", [&] { return sidebar()->accountRow()->menuButton(); }, true, {500, 24}, {500, 24}},
    };
    for (const bool collapsed : {false, true}) {
        m_context->sidebarCollapsed().set(collapsed);
        // Tip positions are measured on screen, so the width animation has to finish first: 244 px
        // expanded, 60 collapsed.
        ASSERT_TRUE(waitUntil([&] { return sidebar()->width() == (collapsed ? 60 : 244); }));
        for (const Case& c : cases) {
            // Asked for again in each state, so the case holds for whichever widget the sidebar
            // hands out then.
            QWidget* widget = c.widget();
            if (!widget->isVisible())
                continue; // the account menu button while collapsed
            SCOPED_TRACE(std::string(c.name) + (collapsed ? " collapsed" : " expanded"));
            const Form form = collapsed ? c.collapsed : c.expanded;
            TooltipController* tooltip = TooltipController::of(widget);
            ASSERT_NE(tooltip, nullptr);
            enter(widget);
            // Entering only starts the wait. Its length is read here and showTip() then skips it,
            // so the test never sits through the delay.
            EXPECT_EQ(tooltip->pendingWaitMs(), form.waitMs);
            tooltip->showTip();
            ASSERT_TRUE(tooltip->isShowing());
            const QRect tip = tooltip->tipWindow()->geometry();
            // Screen coordinates, like the tip window's. For a control 34 px high at y 100 the
            // centre is 117: an offset of 20 above puts bottom() + 1 at 97, and an offset of 24
            // below puts top() at 141.
            const int centre = widget->mapToGlobal(QPoint(0, 0)).y() + widget->height() / 2;
            if (c.above)
                EXPECT_EQ(tip.bottom() + 1, centre - form.offset);
            else
                EXPECT_EQ(tip.top(), centre + form.offset);
            QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(2, 2));
            EXPECT_FALSE(tooltip->isShowing()) << "a press hides it";
            // Released well outside the control, so the press does not become a click that would
            // collapse the sidebar or open something.
            QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(200, 200));
            // If the press did open a menu, it is closed and deleted before the next control is
            // tried.
            if (AppContextMenu* menu = openedMenu(m_window.get()))
                menu->dismiss();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(DesktopSidebarTest, CookbookMenuListsEveryCookbookBetweenItsHeadingAndTheFixedItems)
{
    CookbookDao& dao = m_context->database().cookbookDao();
    await(dao.insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb_a"), QStringLiteral("Autumn baking"))));
    // Long enough to test the limit on the label's width further down.
    const QString longName = QStringLiteral("Grandmother's handwritten recipes from the farmhouse kitchen");
    await(dao.insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb_g"), longName)));
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("cb_g"));
    // The switcher shows the name only once the new cookbook has arrived in the list, so the menu
    // opened next is complete.
    ASSERT_TRUE(waitUntil([&] { return sidebar()->cookbookSwitcher()->currentName() == longName; }));

    sidebar()->cookbookSwitcher()->click();
    AppContextMenu* menu = sidebar()->cookbookMenu();
    ASSERT_NE(menu, nullptr);
    using K = ContextMenuEntryKind;
    // Three actions for the cookbooks (two inserted, one there from the start), then two fixed
    // ones after the divider.
    ASSERT_EQ(kindsOf(*menu), (std::vector<K>{K::heading, K::action, K::action, K::action, K::divider, K::action, K::action}));
    const auto& entries = menu->entries();
    EXPECT_EQ(entries[0]->text(), QStringLiteral("SWITCH COOKBOOK"));
    // Name order, as the cookbooks list holds them; the check only on the current one.
    const std::pair<QString, bool> cookbooks[] = {
        {QStringLiteral("Autumn baking"), false}, {longName, true}, {QStringLiteral("My Recipes"), false}};
    for (size_t i = 0; i < std::size(cookbooks); ++i) {
        SCOPED_TRACE(i);
        // Shifted by one to step over the heading.
        ContextMenuEntry* entry = entries[i + 1];
        EXPECT_EQ(entry->text(), cookbooks[i].first);
        EXPECT_EQ(entry->isChecked(), cookbooks[i].second);
        ASSERT_NE(qobject_cast<CookbookThumb*>(entry->leading()), nullptr);
        EXPECT_EQ(entry->leading()->size(), QSize(22, 22));
        // The long name must fit 180 px too, while text() above still returns it in full.
        EXPECT_LE(entry->labelWidth(), 180);
    }
    EXPECT_EQ(entries[5]->text(), QStringLiteral("New Cookbook"));
    EXPECT_EQ(entries[6]->text(), QStringLiteral("Manage cookbooks"));
    // Only the cookbooks carry a thumbnail; the fixed items have neither picture nor check.
    EXPECT_EQ(entries[5]->leading(), nullptr);
    EXPECT_FALSE(entries[5]->isChecked());

    // 4 px under the switcher, at its left edge, at least 236 wide.
    const QRect panel = menu->panel()->geometry();
    // The switcher is nested inside the sidebar, so its rectangle is mapped to the window before
    // it is compared with the panel.
    const QRect anchor(sidebar()->cookbookSwitcher()->mapTo(m_window.get(), QPoint(0, 0)), sidebar()->cookbookSwitcher()->size());
    EXPECT_EQ(panel.top(), anchor.bottom() + 1 + 4);
    EXPECT_EQ(panel.left(), anchor.left());
    EXPECT_GE(panel.width(), 236);

    // The theme changes while the menu is open, so the pictures also show the open menu taking on
    // new colours. Only the saving is checked, not what the pictures contain.
    for (const auto& [mode, theme] : {std::pair{ThemeMode::light, "light"}, std::pair{ThemeMode::dark, "dark"}}) {
        apply(AppColorTheme::quillmere, mode);
        settle();
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("sidebar_cookbook_menu_") + QString::fromLatin1(theme)).isEmpty());
    }
}

TEST_F(DesktopSidebarTest, CookbookMenuIsWalkedByKeyboardAndChoosesFromIt)
{
    await(m_context->database().cookbookDao().insertCookbook(
        CookbooksCompanion::insert(QStringLiteral("cb_a"), QStringLiteral("Autumn baking"))));
    // The menu is opened only after both cookbooks are in the list, because the indices below
    // count on them. The pointer is null while the list has no value.
    ASSERT_TRUE(waitUntil([&] {
        const QList<Cookbook>* list = m_context->cookbooks().cookbooks().value().valueOrNull();
        return list && list->size() == 2;
    }));
    sidebar()->cookbookSwitcher()->click();
    AppContextMenu* menu = sidebar()->cookbookMenu();
    ASSERT_NE(menu, nullptr);
    // heading 0, Autumn baking 1, My Recipes 2, divider 3, new 4, manage 5
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Down, 4},
        {Qt::Key_Up, 2}, {Qt::Key_Up, 1}, {Qt::Key_Up, 1}};
    // Down from 2 passes over the divider to 4, and Up comes back the same way. The last Up stays
    // at 1 because only the heading lies above, so Return chooses "Autumn baking".
    for (const auto& [key, expected] : steps) {
        SCOPED_TRACE(expected);
        QTest::keyClick(menu, key);
        EXPECT_EQ(menu->keyboardEntry(), expected);
    }
    QTest::keyClick(menu, Qt::Key_Return);
    settle();
    EXPECT_EQ(m_context->cookbooks().selectedCookbookId().value(), QStringLiteral("cb_a"));
    // Choosing by key stores the id as well as selecting it, just as a choice made through the
    // menu directly does.
    EXPECT_EQ(m_context->settings().value().currentCookbookId, QStringLiteral("cb_a"));
    EXPECT_EQ(sidebar()->cookbookMenu(), nullptr);
}

// Covers the trap of a button that toggles a menu: the press that closes the open menu must not
// also count as a new click that opens it again. Both menus are tried with click() and then with
// real window clicks.
TEST_F(DesktopSidebarTest, AMenusButtonOpensItAndClosesItWhenOpen)
{
    struct Case {
        const char* name;
        std::function<QWidget*()> anchor;
        std::function<AppContextMenu*()> menu;
    };
    const Case cases[] = {
        {"cookbook switcher", [&] { return sidebar()->cookbookSwitcher(); }, [&] { return sidebar()->cookbookMenu(); }},
        {"account menu button", [&] { return sidebar()->accountRow()->menuButton(); }, [&] { return sidebar()->accountMenu(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case returns a plain QWidget, but both anchors are buttons, which click() needs.
        auto* button = static_cast<QAbstractButton*>(c.anchor());
        button->click();
        ASSERT_NE(c.menu(), nullptr);
        button->click();
        // The sidebar forgets a closed menu at once, before the object itself is deleted.
        EXPECT_EQ(c.menu(), nullptr);

        // Through the window, as a pointer would: the second press lands on the anchor's spot.
        const QPoint spot = button->mapTo(m_window.get(), button->rect().center());
        // Sent to the native window, so Qt picks the receiver under the spot, and an open menu
        // lying over the button gets the press first.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, spot);
        ASSERT_NE(c.menu(), nullptr);
        // If the panel covered the button, the second click would choose an entry instead of
        // closing the menu.
        EXPECT_FALSE(c.menu()->panel()->geometry().intersects(QRect(button->mapTo(m_window.get(), QPoint(0, 0)), button->size())))
            << "the menu leaves its button uncovered";
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, spot);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(c.menu(), nullptr);
        // Checked besides the sidebar's own pointer, to catch a menu that was opened again and is
        // still in the window.
        EXPECT_EQ(openedMenu(m_window.get()), nullptr);
    }
}

TEST_F(DesktopSidebarTest, AccountMenuOpensAboveItsButtonAtTheFootOfTheWindow)
{
    ToolbarIconButton* button = sidebar()->accountRow()->menuButton();
    button->click();
    AppContextMenu* menu = sidebar()->accountMenu();
    ASSERT_NE(menu, nullptr);
    const QRect anchor(button->mapTo(m_window.get(), QPoint(0, 0)), button->size());
    // The panel ends exactly where the button begins, with no gap between them.
    EXPECT_EQ(menu->panel()->geometry().bottom() + 1, anchor.top());
    EXPECT_EQ(menu->panel()->geometry().left(), anchor.left());
    std::vector<QString> texts;
    for (const ContextMenuEntry* entry : menu->entries())
        texts.push_back(entry->text());
    // The order matters to the test that chooses from this menu by index.
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("Read our import guides"), QStringLiteral("Transfer Data"),
                         QStringLiteral("Invite friends")}));
}

TEST_F(DesktopSidebarTest, ControlsWithoutTheirFeatureAreDisabledAndSayWhy)
{
    // Scenario: the root view has not handed over the palette or the join dialog.
    sidebar()->setActions({});
    // Handing over empty actions takes the features away again, and the controls stay in place but
    // disabled.
    EXPECT_FALSE(sidebar()->searchButton()->isEnabled());
    EXPECT_EQ(sidebar()->searchButton()->toolTip(), QStringLiteral("Not available in this version yet"));
    EXPECT_FALSE(sidebar()->joinRow()->isEnabled());
    // The tooltip gives the reason in place of the usual text, so it has to work on a disabled
    // control as well.
    EXPECT_EQ(sidebar()->joinRow()->toolTip(), QStringLiteral("Not available in this version yet"));

    // The same controls come alive when the actions arrive later, without building a new sidebar.
    giveEveryAction();
    EXPECT_TRUE(sidebar()->searchButton()->isEnabled());
    // The usual text returns with its shortcut; the join row has none to show.
    EXPECT_EQ(sidebar()->searchButton()->toolTip(), QStringLiteral("Search recipes and commands\u2026   Ctrl+K"));
    EXPECT_EQ(sidebar()->joinRow()->toolTip(), QStringLiteral("Join with invite link"));
}
