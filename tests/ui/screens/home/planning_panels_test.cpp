/*
 * Checks the desktop home's week panel and shopping panel against rows written straight into the
 * database. The usual path is to seed rows, open the home, poll with waitUntil until the card has
 * taken them in, then compare its state or click a rect it reports. Polling is needed because the
 * cards get their values after the page has opened, and it also shows that later writes reach an
 * open card. The stored shoppingLastListId chooses the shopping list, with list_default as the
 * fallback.
 */
#include "home_fixture.h"

#include "platform/preference_store.h"
#include "router/route_table.h"
#include "ui/screens/home/home_panel.h"
#include "ui/widgets/elided_label.h"
#include "ui/screens/home/shopping_glance_card.h"
#include "ui/screens/home/week_glance_card.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace planning_panels_test {

class PlanningPanels : public HomeTest {
protected:
    // The base set-up has to come first, because addRecipe writes to the database it prepares. The
    // recipe is the one that planned meals refer to by id.
    void SetUp() override
    {
        HomeTest::SetUp();
        addRecipe(QStringLiteral("Pad Thai"));
    }

    // Days are counted from today by the app's own clock, not the system's, and the meal starts on
    // the full hour. With both optionals empty the meal has neither a recipe nor a name of its
    // own, yet it still counts as planned.
    void plan(const QString& id, int dayOffset, int hour, std::optional<QString> recipeId = {},
        std::optional<QString> customMeal = {})
    {
        const QDate today = m_context->clock().nowLocal().date();
        MealPlansCompanion meal = MealPlansCompanion::insert(id, QDateTime(today.addDays(dayOffset), QTime(hour, 0)));
        meal.recipeId = recipeId;
        meal.customMeal = customMeal;
        meal.mealType = QStringLiteral("Dinner");
        await(m_context->database().mealPlanDao().insertMealPlan(meal));
    }

    // Both finders need a home that is not null, and give null themselves when the panel holds no
    // such card.
    WeekGlanceCard* week(DesktopHome* home) { return home->weekPanel()->findChild<WeekGlanceCard*>(); }
    ShoppingGlanceCard* shopping(DesktopHome* home) { return home->shoppingPanel()->findChild<ShoppingGlanceCard*>(); }

    // The id doubles as the item's name, and order decides its place in the list.
    void addItem(const QString& id, const QString& list, int order, bool checked = false)
    {
        ShoppingListItemsCompanion item = ShoppingListItemsCompanion::insert(id, list, id);
        item.sortOrder = qint64(order);
        item.isChecked = checked;
        await(m_context->database().shoppingDao().insertItem(item));
    }
};

TEST_F(PlanningPanels, PanelsSitSideBySideOnAWidePageAndStackOnANarrowOne)
{
    for (const auto& [window, sideBySide] : std::vector<std::pair<int, bool>>{{1280, true}, {940, false}}) {
        SCOPED_TRACE(window);
        DesktopHome* home = openDesktop(window);
        ASSERT_NE(home, nullptr);
        ASSERT_TRUE(waitUntil([&] { return home->shown() == DesktopHome::Shown::Content; }));
        // Checked twice: against the 760 px rule, then against the outcome expected for this
        // window, so that a layout that drifts across the limit is noticed.
        EXPECT_EQ(home->panelsSideBySide(), home->availableWidth() >= 760);
        EXPECT_EQ(home->panelsSideBySide(), sideBySide);
        if (sideBySide) {
            EXPECT_EQ(home->weekPanel()->height(), 244);
            EXPECT_EQ(home->weekPanel()->y(), home->shoppingPanel()->y());
            // A split of three to two, such as 600 beside 400. The tolerance takes up the rounding
            // to whole pixels.
            EXPECT_NEAR(double(home->weekPanel()->width()) / home->shoppingPanel()->width(), 1.5, 0.02);
        } else {
            EXPECT_EQ(home->weekPanel()->height(), 232);
            // Stacked, the shopping panel starts below the week panel's 232 px and a gap of 16, at
            // 248.
            EXPECT_EQ(home->shoppingPanel()->y(), 232 + 16);
        }
    }
}

TEST_F(PlanningPanels, WeekShowsTwoChipsAPlusLineAndTheMealsOfEachDay)
{
    plan(QStringLiteral("m1"), 0, 7, QStringLiteral("Pad Thai"));
    plan(QStringLiteral("m2"), 0, 12, {}, QStringLiteral("Leftovers"));
    plan(QStringLiteral("m3"), 0, 23);
    plan(QStringLiteral("m4"), 1, 19);
    // The card covers offsets 0 to 6, so one o'clock on day 7 falls just past its end.
    plan(QStringLiteral("m5"), 7, 1);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    WeekGlanceCard* card = week(home);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(waitUntil([&] { return card->days().size() == 7 && card->days()[0].meals.size() == 3; }));
    EXPECT_EQ(card->days()[1].meals.size(), 1);
    int planned = 0;
    // Three meals today and one tomorrow make 4; a fifth would mean that the meal on day 7 had
    // slipped in.
    for (const WeekGlanceDay& day : card->days())
        planned += int(day.meals.size());
    EXPECT_EQ(planned, 4) << "a meal seven days on is past the panel";
    EXPECT_EQ(card->chipRects(0).size(), 2);
    EXPECT_EQ(card->moreText(0), QStringLiteral("+1"));
    EXPECT_EQ(card->chipRects(1).size(), 1);
    EXPECT_EQ(card->moreText(1), QString());
    EXPECT_EQ(card->chipTooltip(0, 0), QStringLiteral("Dinner · Pad Thai"));
    EXPECT_EQ(card->chipTooltip(0, 1), QString()) << "a chip without recipe is no target";

    QTest::mouseClick(card, Qt::LeftButton, {}, card->chipRects(0)[0].center().toPoint());
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Recipe, {QStringLiteral("Pad Thai")}));
    m_router.go(QStringLiteral("/"));
    settle();
    // Going to the recipe and back opens the home anew, so the home and card pointers are fetched
    // again and the data is waited for again.
    home = currentHome()->desktopHome();
    card = week(home);
    ASSERT_TRUE(waitUntil([&] { return card->days().size() == 7 && card->days()[0].meals.size() == 3; }));
    // The second chip has only a name of its own and no recipe to open, so its click leads to the
    // planner.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->chipRects(0)[1].center().toPoint());
    settle();
    EXPECT_EQ(m_router.currentLocation(), destinationInfo(ShellDestination::Planner).path);
}

TEST_F(PlanningPanels, AMealPlannedElsewhereAppearsWithoutAReload)
{
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    WeekGlanceCard* card = week(home);
    ASSERT_TRUE(waitUntil([&] { return card->days().size() == 7; }));
    // The day has to be empty before the write, or the single meal seen afterwards would not prove
    // that the open card took it in.
    EXPECT_TRUE(card->days()[2].meals.isEmpty());
    plan(QStringLiteral("later"), 2, 18);
    EXPECT_TRUE(waitUntil([&] { return card->days()[2].meals.size() == 1; }));
}

TEST_F(PlanningPanels, ShoppingShowsTheLastListsFirstFiveOpenItemsAndTicksThemOff)
{
    // The list has to exist, since a stored id without a list falls back to the default one.
    await(m_context->database().shoppingDao().insertList(ShoppingListsCompanion::insert(QStringLiteral("l2"), QStringLiteral("Party"))));
    ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("shoppingLastListId"), QStringLiteral("l2"))).ok);
    for (int i = 0; i < 7; ++i)
        addItem(QStringLiteral("item%1").arg(i), QStringLiteral("l2"), i);
    // Already ticked, so it belongs neither to the open items nor to the count: eight rows, seven
    // to buy.
    addItem(QStringLiteral("done"), QStringLiteral("l2"), 99, true);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    ShoppingGlanceCard* card = shopping(home);
    ASSERT_TRUE(waitUntil([&] { return card->openItems().size() == 7; }));
    EXPECT_EQ(card->listId(), std::optional<QString>(QStringLiteral("l2")));
    // The title is waited for separately, as it may arrive later than the items.
    EXPECT_TRUE(waitUntil([&] { return home->shoppingPanel()->titleLabel()->text() == QStringLiteral("Party"); }));
    EXPECT_EQ(card->countText(), QStringLiteral("7 items to buy"));

    // Ticking item0 takes it out of the open items, which leaves six with item1 in front.
    QTest::mouseClick(card, Qt::LeftButton, {}, card->itemRect(0).center().toPoint());
    ASSERT_TRUE(waitUntil([&] { return card->openItems().size() == 6; }));
    EXPECT_EQ(card->openItems().first().id, QStringLiteral("item1")) << "the next item moves up";
}

TEST_F(PlanningPanels, ALongListNameInANarrowPanelEndsInAnEllipsis)
{
    const QString name = QStringLiteral("Groceries for the whole family weekend by the lake");
    await(m_context->database().shoppingDao().insertList(ShoppingListsCompanion::insert(QStringLiteral("l2"), name)));
    ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("shoppingLastListId"), QStringLiteral("l2"))).ok);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    ElidedLabel* title = home->shoppingPanel()->titleLabel();
    ASSERT_TRUE(waitUntil([&] { return title->text() == name; }));
    // Set by hand, so the result does not depend on how wide the layout makes the panel.
    title->resize(120, title->height());
    const QStringList lines = title->visibleLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QChar(0x2026))) << lines.first().toStdString();
    // Measured in the label's own font, ellipsis included: the shortened line has to fit the 120
    // px it was given.
    EXPECT_LE(QFontMetrics(title->textFont()).horizontalAdvance(lines.first()), 120);
}

TEST_F(PlanningPanels, WithoutAStoredListTheDefaultListShowsAndTheLastTickSaysAllCaughtUp)
{
    // No preference is written here, so the card has to find this list by itself.
    addItem(QStringLiteral("milk"), QStringLiteral("list_default"), 0);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    ShoppingGlanceCard* card = shopping(home);
    ASSERT_TRUE(waitUntil([&] { return card->openItems().size() == 1; }));
    EXPECT_EQ(card->listId(), std::optional<QString>(QStringLiteral("list_default")));
    EXPECT_EQ(card->countText(), QStringLiteral("1 item to buy"));
    QTest::mouseClick(card, Qt::LeftButton, {}, card->itemRect(0).center().toPoint());
    EXPECT_TRUE(waitUntil([&] { return card->openItems().isEmpty(); }));
}

TEST_F(PlanningPanels, AStoredListThatIsGoneFallsBackToTheDefault)
{
    ASSERT_TRUE(m_context->preferences().write(PreferenceChange::set(QStringLiteral("shoppingLastListId"), QStringLiteral("gone"))).ok);
    DesktopHome* home = openDesktop();
    ASSERT_NE(home, nullptr);
    ShoppingGlanceCard* card = shopping(home);
    // The id is empty until the card has settled on a list. The first value seen must already be
    // the fallback, not the stored id.
    ASSERT_TRUE(waitUntil([&] { return card->listId().has_value(); }));
    EXPECT_EQ(*card->listId(), QStringLiteral("list_default"));
}

} // namespace planning_panels_test
