// The quick access screen in the whole shell over a real library file: what each layout and
// view size shows, the menus, the empty state of each filter, the touch badges, opening a
// recipe, the reload after a change of the recipes table, and pictures of every form.
#include "../../shell_fixture.h"

#include "database/cookbook_dao.h"
#include "database/meal_plan_dao.h"
#include "database/recipe_dao.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations_delegate.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "ui/screens/library/quick_access_desktop_list.h"
#include "ui/screens/library/quick_access_desktop_view.h"
#include "ui/screens/library/quick_access_empty_state.h"
#include "ui/screens/library/quick_access_item_view.h"
#include "ui/screens/library/quick_access_screen.h"
#include "ui/screens/library/quick_access_toolbar.h"
#include "ui/screens/library/quick_access_touch_view.h"
#include "ui/screens/library/recipe_row_list.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/context_menu_entry.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QTest>

namespace quick_access_screen_test {

using namespace quillmere;
using namespace quillmere::test;

// Keeps the order of the list, so a comparison with a literal list checks the sorting as well as
// the membership.
QStringList idsOf(const QList<QuickAccessItem>& items)
{
    QStringList ids;
    for (const QuickAccessItem& item : items)
        ids.append(item.recipe.id);
    return ids;
}

// Each test gets its own context, database and shell through ShellTest. Tests store rows first,
// then call openScreen, and reach the widgets through desktop or touch, depending on the width
// they asked for.
class QuickAccessScreenTest : public ShellTest {
protected:
    // The order matters: the pages are registered against the finished context, and the kitchen
    // cookbook is stored and selected before a test adds recipes, since every recipe row names it.
    void makeContext() override
    {
        m_context = makeTestContext(m_dir, kNowMs);
        registerScreens(m_pages, *m_context);
        await(db().cookbookDao().insertCookbook(CookbooksCompanion::insert("kitchen", "Kitchen")));
        m_context->cookbooks().selectedCookbookId().set(QStringLiteral("kitchen"));
    }

    DatabaseProviders& db() { return m_context->database(); }

    // Only the first two values are needed. A field left as nullopt is stored as null, which
    // differs from zero: "apple pie" has a rating of 0, while "Tomato soup" has none.
    struct Row {
        QString id;
        QString title;
        bool pinned = false;
        // Counted back from kNowMs, so a larger number means an older view. Without a value the
        // recipe was never viewed.
        std::optional<int> viewedMinutesAgo = std::nullopt;
        std::optional<qint64> prep = std::nullopt;
        std::optional<qint64> cook = std::nullopt;
        std::optional<qint64> rating = std::nullopt;
        bool favorite = false;
        std::optional<QString> description = std::nullopt;
    };

    // Stores one recipe in the kitchen cookbook and waits for the insert, so a screen opened
    // afterwards finds the row.
    void add(const Row& r)
    {
        auto row = RecipesCompanion::insert(r.id, "kitchen", r.title);
        row.isPinned = r.pinned;
        row.isFavorite = r.favorite;
        // Minutes become milliseconds before the subtraction, so 30 gives kNowMs - 1,800,000. The
        // LL suffix keeps the product in 64 bits.
        if (r.viewedMinutesAgo)
            row.lastViewedAt = std::optional(QDateTime::fromMSecsSinceEpoch(kNowMs - *r.viewedMinutesAgo * 60000LL));
        row.prepTimeMinutes = r.prep;
        row.cookTimeMinutes = r.cook;
        row.rating = r.rating;
        row.description = r.description;
        row.servings = std::optional(QStringLiteral("4"));
        await(db().recipeDao().insertRecipe(row));
    }

    // Links an already stored recipe to a dinner at 18:00 today, which is what puts it in the
    // planned group.
    void planToday(const QString& id, const QString& recipeId)
    {
        // Today comes from the clock of the context, not from the system, so the meal falls on the
        // day the screen itself regards as today.
        const QDate today = m_context->clock().nowLocal().date();
        MealPlansCompanion meal = MealPlansCompanion::insert(id, QDateTime(today, QTime(18, 0)));
        meal.recipeId = std::optional(recipeId);
        meal.mealType = QStringLiteral("Dinner");
        await(db().mealPlanDao().insertMealPlan(meal));
    }

    // One recipe per reason for being listed, plus a second recent one. "pinned" was also viewed
    // 30 minutes ago, so it qualifies twice but must appear once, as pinned. The prep and cook
    // times add up to 60, 45 and 95 minutes for the time label checks; "viewed" has no cook time.
    void fill()
    {
        add({"planned", "Lasagna", false, std::nullopt, 20, 40, 5, true, "Layers of pasta and sauce"});
        add({"pinned", "apple pie", true, 30, 15, 30, 0});
        add({"viewed", "Banana bread", false, 10, 60, std::nullopt, 4});
        add({"viewed_too", "Tomato soup", false, 20, 35, 60});
        planToday("meal_1", "planned");
    }

    // Resizes before navigating so that the page is built at its final width, then waits until the
    // controller has loaded. It uses EXPECT because an ASSERT cannot return from a function with a
    // result; the result may therefore be null, and callers must check it.
    QuickAccessScreen* openScreen(int width = 1280)
    {
        m_window->resize(width, 860);
        settle();
        m_router.go("/recipes/quick-access");
        settle();
        auto* screen = qobject_cast<QuickAccessScreen*>(m_routerView->currentPage());
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return !screen->controller().isLoading(); }));
        settle();
        return screen;
    }

    // Gives null while the touch layout is shown. Tests call it again after a change rather than
    // holding on to the view, because the layout view can differ after a resize.
    static QuickAccessDesktopView* desktop(QuickAccessScreen* screen)
    {
        return qobject_cast<QuickAccessDesktopView*>(screen->layoutView());
    }
    static QuickAccessTouchView* touch(QuickAccessScreen* screen)
    {
        return qobject_cast<QuickAccessTouchView*>(screen->layoutView());
    }
};

// Gives the suite its name, but from here on hides the screen class of the same name, so the tests
// must write quillmere::QuickAccessScreen. The fixture above can use the short name only because
// it comes before this declaration.
class QuickAccessScreen : public QuickAccessScreenTest {};

TEST_F(QuickAccessScreen, TheDesktopListsTodaysPlannedThenPinnedThenRecentAsMediumCards)
{
    fill();
    quillmere::QuickAccessScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    QuickAccessDesktopView* view = desktop(screen);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->header()->titleLabel()->text(), "Quick Access");
    EXPECT_EQ(view->currentPage(), static_cast<QWidget*>(view->list()));
    QStringList ids;
    for (QuickAccessItemView* entry : view->list()->entries()) {
        EXPECT_EQ(entry->form(), QuickAccessViewSize::medium);
        ids.append(entry->item().recipe.id);
    }
    // "viewed" comes before "viewed_too" because it was opened 10 minutes ago rather than 20.
    EXPECT_EQ(ids, QStringList({"planned", "pinned", "viewed", "viewed_too"}));
    // Square cards, four pixels apart.
    const QRect first = view->list()->entries()[0]->geometry();
    const QRect second = view->list()->entries()[1]->geometry();
    EXPECT_NEAR(first.width(), first.height(), 1);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1: a card covering 0
    // to 99 and a neighbour starting at 104 give 104 - 99 - 1 = 4.
    EXPECT_NEAR(second.left() - first.right() - 1, 4, 1);
}

TEST_F(QuickAccessScreen, MediumColumnsFollowTheAvailableWidth)
{
    // Each threshold is tested on both sides: 1200 still gives five columns and 1199 four, and
    // likewise at 900 and 600. The value 200 shows that the count does not drop below two there.
    const QList<std::pair<double, int>> cases = {
        {1400, 5}, {1200, 5}, {1199, 4}, {900, 4}, {899, 3}, {600, 3}, {599, 2}, {200, 2}};
    for (const auto& [width, columns] : cases) {
        SCOPED_TRACE(width);
        EXPECT_EQ(QuickAccessDesktopList::mediumColumns(width), columns);
    }
}

TEST_F(QuickAccessScreen, EachViewSizeShowsItsOwnFormWithItsLabels)
{
    fill();
    quillmere::QuickAccessScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    screen->controller().setViewSize(QuickAccessViewSize::small);
    settle();
    // The entries are fetched anew after every change of size, as pointers from the previous form
    // may no longer be the ones displayed.
    QList<QuickAccessItemView*> entries = desktop(screen)->list()->entries();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries[0]->form(), QuickAccessViewSize::small);
    EXPECT_EQ(entries[0]->height(), QuickAccessItemView::kSmallHeight);
    EXPECT_EQ(entries[0]->subtitle(), "Scheduled for today");
    // This recipe also has a recent view, so the label shows that the pin takes precedence.
    EXPECT_EQ(entries[1]->subtitle(), "Pinned");
    EXPECT_EQ(entries[2]->subtitle(), "Recently Viewed");
    EXPECT_EQ(entries[0]->toolTip(), "Lasagna");

    screen->controller().setViewSize(QuickAccessViewSize::medium);
    settle();
    entries = desktop(screen)->list()->entries();
    // 20 + 40 minutes make exactly one hour, and the zero minutes are left out. The next ones are
    // 15 + 30 = 45 and 35 + 60 = 95, or 1h 35m.
    EXPECT_EQ(entries[0]->timeLabel(), "1h");
    EXPECT_EQ(entries[1]->timeLabel(), "45m");
    EXPECT_EQ(entries[3]->timeLabel(), "1h 35m");

    screen->controller().setViewSize(QuickAccessViewSize::large);
    settle();
    entries = desktop(screen)->list()->entries();
    EXPECT_EQ(entries[0]->height(), QuickAccessItemView::kLargeHeight);
    // The large form spells out "min" below an hour, where the medium form writes "45m"; from an
    // hour on both use the same short form.
    EXPECT_EQ(entries[1]->timeLabel(), "45 min");
    EXPECT_EQ(entries[3]->timeLabel(), "1h 35m");
}

TEST_F(QuickAccessScreen, EachFilterShowsItsEmptyStateWhenItKeepsNothing)
{
    // Pinned but neither planned nor viewed, so the meal plan and recent filters keep nothing
    // while the pinned filter still has a row.
    add({"pinned", "apple pie", true});
    quillmere::QuickAccessScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    struct Case {
        QuickAccessFilter filter;
        const char* message;
        const char* icon;
    };
    const QList<Case> cases = {
        {QuickAccessFilter::mealPlan, "No meals planned", ":/icons/calendar_today.svg"},
        {QuickAccessFilter::recent, "No recent recipes", ":/icons/history.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        screen->controller().setFilter(c.filter);
        settle();
        QuickAccessDesktopView* view = desktop(screen);
        ASSERT_EQ(view->currentPage(), static_cast<QWidget*>(view->emptyState()));
        EXPECT_EQ(view->emptyState()->message(), c.message);
        EXPECT_EQ(view->emptyState()->iconAsset(), c.icon);
        // The button is highlighted while any filter other than "all" is in force; the end of the
        // test checks the opposite.
        EXPECT_TRUE(view->toolbar()->filterButton()->isSelected());
    }
    screen->controller().setFilter(QuickAccessFilter::pinned);
    settle();
    EXPECT_EQ(desktop(screen)->currentPage(), static_cast<QWidget*>(desktop(screen)->list()));

    // The second argument is the state to store, so false unpins. The only recipe then belongs to
    // no group, and the pinned and the unfiltered list both become empty.
    await(db().recipeDao().togglePin("pinned", false));
    // The screen hears of the write through its reload, which finishes later than the write
    // itself.
    ASSERT_TRUE(waitUntil([&] { return screen->controller().items().isEmpty(); }));
    settle();
    EXPECT_EQ(desktop(screen)->emptyState()->message(), "No pinned recipes");
    screen->controller().setFilter(QuickAccessFilter::all);
    settle();
    EXPECT_EQ(desktop(screen)->emptyState()->message(), "No quick access recipes yet");
    EXPECT_EQ(desktop(screen)->emptyState()->iconAsset(), ":/icons/restaurant_menu.svg");
    EXPECT_FALSE(desktop(screen)->toolbar()->filterButton()->isSelected());
}

TEST_F(QuickAccessScreen, TheMenusListTheirValuesWithTheOneInForceChecked)
{
    fill();
    quillmere::QuickAccessScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    QuickAccessToolbar* bar = desktop(screen)->toolbar();
    EXPECT_EQ(bar->viewSizeButton()->toolTip(), "View size");
    EXPECT_EQ(bar->filterButton()->toolTip(), "Filters");
    EXPECT_EQ(bar->sortButton()->toolTip(), "Sort Order");
    // "checked" is the index of the value in force before the menu opens, "choose" the index to
    // pick, and "chosen" tells whether the controller took it over.
    struct Case {
        const char* name;
        std::function<void()> open;
        QStringList labels;
        int checked;
        int choose;
        std::function<bool()> chosen;
    };
    quillmere::QuickAccessController& state = screen->controller();
    // The lambdas look up the toolbar only when they run, so each menu is anchored to the button
    // of the view shown at that moment. The checked indexes are the defaults: Medium, All and
    // Priority.
    const QList<Case> cases = {
        {"view size", [&] { screen->showViewSizeMenu(desktop(screen)->toolbar()->viewSizeButton()); },
            {"Small", "Medium", "Large"}, 1, 2, [&] { return state.viewSize() == QuickAccessViewSize::large; }},
        {"filter", [&] { screen->showFilterMenu(desktop(screen)->toolbar()->filterButton()); },
            {"All", "Meal Plan", "Pinned", "Recent"}, 0, 3, [&] { return state.filter() == QuickAccessFilter::recent; }},
        {"sort", [&] { screen->showSortMenu(desktop(screen)->toolbar()->sortButton()); },
            {"Priority", QString::fromUtf8("A → Z"), QString::fromUtf8("Z → A"), "Newest", "Oldest"}, 0, 2,
            [&] { return state.sort() == QuickAccessSort::zToA; }},
    };
    // The choices add up over the passes: large, then recent, then Z to A. The check after the
    // loop relies on all three still being in force.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        settle();
        // The menu just opened; an earlier one may still be fading out.
        const QList<AppContextMenu*> menus = m_window->findChildren<AppContextMenu*>(QString(), Qt::FindDirectChildrenOnly);
        // Stops here if no menu opened, since last() on an empty list is not allowed.
        ASSERT_FALSE(menus.isEmpty());
        AppContextMenu* menu = menus.last();
        QStringList labels;
        for (int i = 0; i < int(menu->entries().size()); ++i) {
            labels.append(menu->entries()[i]->text());
            EXPECT_EQ(menu->entries()[i]->isChecked(), i == c.checked) << i;
        }
        EXPECT_EQ(labels, c.labels);
        menu->choose(c.choose);
        // Carries out pending deleteLater calls at once, which ordinary event processing may put
        // off, so closed menus do not linger among the window's children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        EXPECT_TRUE(c.chosen());
    }
    // Recent only, Z to A, as large cards.
    QStringList ids;
    for (QuickAccessItemView* entry : desktop(screen)->list()->entries()) {
        EXPECT_EQ(entry->form(), QuickAccessViewSize::large);
        ids.append(entry->item().recipe.id);
    }
    // "pinned" is missing although it was viewed, because it counts as pinned and not as recent.
    // Tomato soup precedes Banana bread in reverse title order.
    EXPECT_EQ(ids, QStringList({"viewed_too", "viewed"}));
}

TEST_F(QuickAccessScreen, TouchCardsCarryThePlannedAndPinnedBadgesAndTheirSizes)
{
    fill();
    quillmere::QuickAccessScreen* screen = openScreen(390);
    ASSERT_NE(screen, nullptr);
    QuickAccessTouchView* view = touch(screen);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->currentPage(), static_cast<QWidget*>(view->grid()));
    const RecipeListModel& model = screen->touchModel();
    ASSERT_EQ(model.rowCount(), 4);
    // Reads through the model role, as a delegate would. An invalid QVariant means that the row
    // has no badge.
    const auto badge = [&](int row) { return model.index(row).data(RecipeListModel::BadgeRole); };
    ASSERT_TRUE(badge(0).isValid());
    EXPECT_EQ(badge(0).value<RecipeCardBadge>().icon, ":/icons/calendar_today.svg");
    EXPECT_EQ(badge(0).value<RecipeCardBadge>().tooltip, "Planner");
    EXPECT_EQ(badge(1).value<RecipeCardBadge>().icon, ":/icons/push_pin.svg");
    EXPECT_EQ(badge(1).value<RecipeCardBadge>().tooltip, "Pinned");
    // Row 2 is listed only for its recent view, and that reason gets no badge.
    EXPECT_FALSE(badge(2).isValid());
    EXPECT_EQ(view->grid()->gridLayout().spacing, 12);
    EXPECT_EQ(view->grid()->gridLayout().padding.left, 16);
    EXPECT_EQ(view->grid()->gridLayout().padding.bottom, 104);

    screen->controller().setViewSize(QuickAccessViewSize::small);
    settle();
    // The small size uses a list of rows; medium and large share the grid.
    EXPECT_EQ(view->currentPage(), static_cast<QWidget*>(view->rows()));
    screen->controller().setViewSize(QuickAccessViewSize::large);
    settle();
    EXPECT_EQ(view->currentPage(), static_cast<QWidget*>(view->grid()));

    // Still the touch layout, but wide enough for the larger spacing of 16 and side padding of 24.
    m_window->resize(700, 860);
    settle();
    ASSERT_NE(touch(screen), nullptr);
    EXPECT_EQ(touch(screen)->grid()->gridLayout().spacing, 16);
    EXPECT_EQ(touch(screen)->grid()->gridLayout().padding.left, 24);
    // The view size outlives the change of layout.
    EXPECT_EQ(touch(screen)->currentPage(), static_cast<QWidget*>(touch(screen)->grid()));
}

TEST_F(QuickAccessScreen, ATouchHeartTogglesTheFavoriteAndTheListFollows)
{
    fill();
    quillmere::QuickAccessScreen* screen = openScreen(390);
    ASSERT_NE(screen, nullptr);
    // Emits the grid's signal directly in place of a tap on the heart, so this covers the path
    // from the signal through the database back to the list.
    emit touch(screen)->grid()->favoriteToggled("pinned");
    ASSERT_TRUE(waitUntil([&] {
        const auto& items = screen->controller().items();
        // The size test guards the index in case the list is short while it reloads. Index 1 is
        // "pinned", which fill stores as no favorite.
        return items.size() > 1 && items[1].recipe.isFavorite;
    }));
    const int row = screen->touchModel().rowOf("pinned");
    EXPECT_TRUE(screen->touchModel().recipeAt(row)->isFavorite);
}

TEST_F(QuickAccessScreen, OpeningARecipePushesItsPageOnTop)
{
    fill();
    // The second pass navigates from the recipe page left open by the first. A stack of two again
    // at the end shows that go does not pile pages on top of the old ones.
    for (int width : {1280, 390}) {
        SCOPED_TRACE(width);
        quillmere::QuickAccessScreen* screen = openScreen(width);
        ASSERT_NE(screen, nullptr);
        if (width >= 900) {
            QuickAccessItemView* entry = desktop(screen)->list()->entries()[1];
            // The desktop gets a real click on the card, while the touch branch emits the grid's
            // signal.
            QTest::mouseClick(entry, Qt::LeftButton, {}, entry->rect().center());
        } else {
            emit touch(screen)->grid()->tapped("pinned");
        }
        ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == "/recipe/pinned"; }));
        EXPECT_EQ(m_router.stack().size(), 2);
    }
}

TEST_F(QuickAccessScreen, AChangeToTheRecipesTableLoadsAgainAndTheListStaysMeanwhile)
{
    fill();
    quillmere::QuickAccessScreen* screen = openScreen();
    ASSERT_NE(screen, nullptr);
    // A recipe outside the ten latest viewed: the recently-viewed provider would not change.
    add({"late_pin", "Zucchini", false});
    // Insert and pin are separate writes: as added, the recipe is neither planned, pinned nor
    // viewed, and only the pin brings it into the list.
    await(db().recipeDao().togglePin("late_pin", true));
    // Checked straight after the write, before waiting: a reload must not fall back to the loading
    // state, or the list would vanish for a moment.
    EXPECT_FALSE(screen->controller().isLoading());
    EXPECT_EQ(desktop(screen)->currentPage(), static_cast<QWidget*>(desktop(screen)->list()));
    ASSERT_TRUE(waitUntil([&] { return idsOf(screen->controller().items()).contains("late_pin"); }));
    EXPECT_EQ(idsOf(screen->controller().items()), QStringList({"planned", "pinned", "late_pin", "viewed", "viewed_too"}));
}

TEST_F(QuickAccessScreen, TheTouchModelPassesTheModelTester)
{
    fill();
    quillmere::QuickAccessScreen* screen = openScreen(390);
    ASSERT_NE(screen, nullptr);
    // Listens to the model's signals from here on and aborts the run at the first inconsistency,
    // so the loops below need no expectations of their own.
    QAbstractItemModelTester tester(&screen->touchModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (QuickAccessSort sort : kQuickAccessSorts) {
        screen->controller().setSort(sort);
        settle();
    }
    for (QuickAccessFilter filter : kQuickAccessFilters) {
        screen->controller().setFilter(filter);
        settle();
    }
    // Moving a recipe to the trash makes the model react to a change in the database, not only to
    // a new sort or filter. rowOf is negative for an id it does not hold.
    await(db().recipeDao().moveToTrash("pinned"));
    ASSERT_TRUE(waitUntil([&] { return screen->touchModel().rowOf("pinned") < 0; }));
}

TEST_F(QuickAccessScreen, ScreenshotsOfEachViewSizeAndTheEmptyState)
{
    // The empty pass must come first: fill adds rows that nothing here removes, and a second call
    // would insert the same ids again.
    for (const bool filled : {false, true}) {
        if (filled)
            fill();
        for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            apply(AppColorTheme::quillmere, mode);
            const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
            for (int width : {940, 1280, 1920, 390, 700}) {
                quillmere::QuickAccessScreen* screen = openScreen(width);
                ASSERT_NE(screen, nullptr);
                for (QuickAccessViewSize size : kQuickAccessViewSizes) {
                    // The empty state is taken in one size only, giving one picture per width and
                    // theme.
                    if (!filled && size != QuickAccessViewSize::medium)
                        continue;
                    screen->controller().setViewSize(size);
                    settle();
                    // The first empty picture is named lb5_quick_access_empty_940_light_none.
                    // Size, width, theme and state all enter the name, so no picture overwrites
                    // another.
                    const QString name = QStringLiteral("lb5_quick_access_%1_%2_%3_%4")
                                             .arg(filled ? quickAccessLabel(size, *lookupAppLocalizations(AppLocale(QStringLiteral("en")))).toLower() : QStringLiteral("empty"))
                                             .arg(width)
                                             .arg(theme)
                                             .arg(filled ? "list" : "none");
                    // Only checks that a picture was written, with an empty result meaning
                    // failure; it is not compared with a stored one.
                    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
                }
            }
        }
    }
}

} // namespace quick_access_screen_test
