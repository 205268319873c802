#include "home_fixture.h"

#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/home/mobile/mobile_home.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace home_screenshots_test {

struct Library {
    const char* name;
    int recipes;
};

class HomeScreenshots : public HomeTest, public ::testing::WithParamInterface<Library> {
protected:
    void fill(int count)
    {
        static const char* const kCourses[] = {"main", "dessert", "Main Dish", "breakfast", "side", "snack"};
        static const char* const kTitles[] = {"Lemon Risotto", "Chocolate Babka", "Shakshuka", "Miso Ramen",
            "Green Curry", "Apple Crumble", "Focaccia", "Tomato Soup"};
        RecipeDao& recipes = m_context->database().recipeDao();
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("r%1").arg(i);
            RecipesCompanion row = RecipesCompanion::insert(id, QStringLiteral("starter"),
                QString::fromUtf8(kTitles[i % 8]) + (i >= 8 ? QStringLiteral(" %1").arg(i) : QString()));
            row.courseId = std::optional<QString>(QString::fromUtf8(kCourses[i % 6]));
            row.prepTimeMinutes = std::optional<qint64>(10 + i % 40);
            await(recipes.insertRecipe(row));
            if (i % 3 == 0)
                await(recipes.toggleFavorite(id, true));
            if (i < 12)
                await(recipes.updateLastViewed(id));
        }
        if (count == 0)
            return;
        await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Weeknights"))));
        await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb2"), QStringLiteral("Baking"))));
        const QDate today = m_context->clock().nowLocal().date();
        const char* const colours[] = {"auto", "rot:150", "rot:210", "custom:FF7A5AF8"};
        for (int d = 0; d < 6; ++d) {
            for (int m = 0; m < (d == 1 ? 3 : d % 3 == 2 ? 0 : 1); ++m) {
                MealPlansCompanion meal = MealPlansCompanion::insert(QStringLiteral("m%1_%2").arg(d).arg(m),
                    QDateTime(today.addDays(d), QTime(12 + m * 3, 0)));
                meal.recipeId = std::optional<QString>(QStringLiteral("r%1").arg((d + m) % count));
                meal.cardColor = std::optional<QString>(QString::fromLatin1(colours[(d + m) % 4]));
                await(m_context->database().mealPlanDao().insertMealPlan(meal));
            }
        }
        for (int i = 0; i < 4; ++i) {
            ShoppingListItemsCompanion item = ShoppingListItemsCompanion::insert(QStringLiteral("item%1").arg(i),
                QStringLiteral("list_default"), QStringList{"Eggs", "Basil", "Parmesan", "Oat milk"}[i]);
            item.sortOrder = qint64(i);
            await(m_context->database().shoppingDao().insertItem(item));
        }
    }
};

TEST_P(HomeScreenshots, LightAndDarkAtThreeWidths)
{
    const Library& library = GetParam();
    fill(library.recipes);
    for (const int width : {940, 1280, 1920}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const char* modeName = mode == ThemeMode::light ? "light" : "dark";
            SCOPED_TRACE(std::to_string(width) + modeName);
            apply(AppColorTheme::quillmere, mode);
            DesktopHome* home = openDesktop(width, 900);
            ASSERT_NE(home, nullptr);
            ASSERT_TRUE(waitUntil([&] {
                return home->shown() == (library.recipes ? DesktopHome::Shown::Content : DesktopHome::Shown::Empty);
            }));
            settle();
            QTest::qWait(150); // hover and picture motion
            const QString name = QStringLiteral("home_%1_%2_%3").arg(library.name).arg(width).arg(QString::fromLatin1(modeName));
            EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
        }
    }
}

TEST_P(HomeScreenshots, MobileLightAndDarkAtPhoneAndRailWidths)
{
    const Library& library = GetParam();
    fill(library.recipes);
    for (const int width : {390, 700}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const char* modeName = mode == ThemeMode::light ? "light" : "dark";
            SCOPED_TRACE(std::to_string(width) + modeName);
            apply(AppColorTheme::quillmere, mode);
            HomeScreen* screen = openHome(width, 1400);
            ASSERT_NE(screen, nullptr);
            MobileHome* home = screen->mobileHome();
            ASSERT_TRUE(waitUntil([&] {
                return home->shown() == (library.recipes ? MobileHome::Shown::Content : MobileHome::Shown::Empty);
            }));
            settle();
            QTest::qWait(300); // the button's motion and the pictures
            const QString name =
                QStringLiteral("mobile_home_%1_%2_%3").arg(library.name).arg(width).arg(QString::fromLatin1(modeName));
            EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Home, HomeScreenshots,
    ::testing::Values(Library{"empty", 0}, Library{"three", 3}, Library{"library200", 200}), ParamName());

} // namespace home_screenshots_test
