/*
 * Adds to the home fixture what tests of the narrow layout share: opening it, storing meals and
 * shopping items, and finding the cards inside its panels. Rows can be stored before or after
 * opening, since each helper waits for its write but not for the page to show it.
 */
#pragma once

#include "home_fixture.h"

#include "ui/screens/home/home_panel.h"
#include "ui/screens/home/mobile/mobile_home.h"
#include "ui/screens/home/mobile/mobile_week_card.h"
#include "ui/screens/home/shopping_glance_card.h"

namespace quillmere::test {

// The shell over a fresh library, opened on the home at a phone or rail width.
class MobileHomeTest : public HomeTest {
protected:
    MobileHome* openMobile(int width = 390, int height = 844)
    {
        HomeScreen* home = openHome(width, height);
        if (!home)
            return nullptr;
        // A width that gives the desktop layout is reported here, yet the mobile view is still
        // returned.
        EXPECT_FALSE(home->isDesktop());
        return home->mobileHome();
    }

    // A library without recipes ends in the empty view, so this would run into the timeout and
    // give false.
    bool waitContent(MobileHome* home)
    {
        return waitUntil([&] { return home->shown() == MobileHome::Shown::Content; });
    }

    // The offset counts days from the test clock's today, and the hour must be 0 to 23. Without a
    // recipe id the meal stands alone.
    void plan(const QString& id, int dayOffset, int hour, std::optional<QString> recipeId = {})
    {
        const QDate today = m_context->clock().nowLocal().date();
        MealPlansCompanion meal = MealPlansCompanion::insert(id, QDateTime(today.addDays(dayOffset), QTime(hour, 0)));
        meal.recipeId = recipeId;
        meal.mealType = QStringLiteral("Dinner");
        await(m_context->database().mealPlanDao().insertMealPlan(meal));
    }

    // The id is also the item's name, and order decides its place in the default list.
    void addItem(const QString& id, int order, std::optional<QString> quantity = {}, std::optional<QString> unit = {})
    {
        ShoppingListItemsCompanion item =
            ShoppingListItemsCompanion::insert(id, QStringLiteral("list_default"), id);
        item.sortOrder = qint64(order);
        item.quantity = quantity;
        item.unit = unit;
        await(m_context->database().shoppingDao().insertItem(item));
    }

    // The card is searched for below the panel, and the result is null if there is none.
    MobileWeekCard* week(MobileHome* home) { return home->weekPanel()->findChild<MobileWeekCard*>(); }
    ShoppingGlanceCard* shopping(MobileHome* home)
    {
        return home->shoppingPanel()->findChild<ShoppingGlanceCard*>();
    }
};

} // namespace quillmere::test
