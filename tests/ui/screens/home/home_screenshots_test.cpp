/*
 * Renders home over prepared libraries and saves a picture of the window for each width and theme.
 * The tests check that the expected view was reached and that a file was saved, but they compare
 * no pixels. Each test stores its rows first, then for each combination applies the theme, reopens
 * home, waits for the view's own state and lets motion finish before saving. The first fixture
 * runs over libraries of several sizes, while the second builds a small one with real picture
 * files.
 */
#include "home_fixture.h"

#include "support/image_bytes.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/home/mobile/cookbook_switcher_sheet.h"
#include "ui/screens/home/mobile/mobile_home.h"
#include "ui/screens/home/mobile/mobile_home_header.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/painted_button.h"

#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace home_screenshots_test {

// The name ends up in the picture's file name. A recipe count of zero makes the tests wait for the
// empty view instead of content.
struct Library {
    const char* name;
    int recipes;
};

class HomeScreenshots : public HomeTest, public ::testing::WithParamInterface<Library> {
protected:
    // Every value is derived from the loop index, so a given count produces the same rows on each
    // run. It must run before home is opened, and once per test, because the ids are fixed.
    void fill(int count)
    {
        // "Main Dish" stands beside "main" on purpose: the library holds both spellings of a
        // course that home counts as one.
        static const char* const kCourses[] = {"main", "dessert", "Main Dish", "breakfast", "side", "snack"};
        static const char* const kTitles[] = {"Lemon Risotto", "Chocolate Babka", "Shakshuka", "Miso Ramen",
            "Green Curry", "Apple Crumble", "Focaccia", "Tomato Soup"};
        RecipeDao& recipes = m_context->database().recipeDao();
        // Titles repeat after eight recipes, so later ones carry their index: recipe 8 becomes
        // "Lemon Risotto 8". Courses repeat after six, and preparation times run from 10 to 49
        // minutes.
        for (int i = 0; i < count; ++i) {
            const QString id = QStringLiteral("r%1").arg(i);
            RecipesCompanion row = RecipesCompanion::insert(id, QStringLiteral("starter"),
                QString::fromUtf8(kTitles[i % 8]) + (i >= 8 ? QStringLiteral(" %1").arg(i) : QString()));
            row.courseId = std::optional<QString>(QString::fromUtf8(kCourses[i % 6]));
            row.prepTimeMinutes = std::optional<qint64>(10 + i % 40);
            await(recipes.insertRecipe(row));
            // Recipes 0, 3, 6 and so on become favorites: one in a library of three, 67 in a
            // library of 200.
            if (i % 3 == 0)
                await(recipes.toggleFavorite(id, true));
            // Only the first twelve get a viewing time, so the large library has a history much
            // shorter than its recipe list, while the library of three has viewed everything.
            if (i < 12)
                await(recipes.updateLastViewed(id));
        }
        // An empty library gets no cookbooks, meals or shopping items either. The return also
        // keeps the remainder by count below from dividing by zero.
        if (count == 0)
            return;
        await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Weeknights"))));
        await(m_context->database().cookbookDao().insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb2"), QStringLiteral("Baking"))));
        // Days are counted from the test clock, the same one the screens get through the context,
        // so the meals fall in the shown week whatever the real date is.
        const QDate today = m_context->clock().nowLocal().date();
        const char* const colours[] = {"auto", "rot:150", "rot:210", "custom:FF7A5AF8"};
        for (int d = 0; d < 6; ++d) {
            // Days 0 to 5 get 1, 3, 0, 1, 1 and 0 meals, which puts full, single and empty days in
            // one picture. The three meals of day 1 are at 12:00, 15:00 and 18:00.
            for (int m = 0; m < (d == 1 ? 3 : d % 3 == 2 ? 0 : 1); ++m) {
                MealPlansCompanion meal = MealPlansCompanion::insert(QStringLiteral("m%1_%2").arg(d).arg(m),
                    QDateTime(today.addDays(d), QTime(12 + m * 3, 0)));
                // The remainder keeps the recipe id within the library: with three recipes, the
                // last meal of day 1 uses (1 + 2) % 3 = 0, so r0. The colours rotate in the same
                // way over four values.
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
            // The theme changes before home is reopened, so loading and the waits that follow all
            // happen under the theme being pictured.
            apply(AppColorTheme::quillmere, mode);
            DesktopHome* home = openDesktop(width, 900);
            ASSERT_NE(home, nullptr);
            // The desktop view has a state of its own, apart from the screen's, so it is awaited
            // separately. A timeout here ends the whole test, whereas a failed save lets the
            // remaining combinations run.
            ASSERT_TRUE(waitUntil([&] {
                return home->shown() == (library.recipes ? DesktopHome::Shown::Content : DesktopHome::Shown::Empty);
            }));
            settle();
            QTest::qWait(150); // hover and picture motion
            // Width and mode in the name keep the six pictures of one library apart, for example
            // "home_three_940_light".
            const QString name = QStringLiteral("home_%1_%2_%3").arg(library.name).arg(width).arg(QString::fromLatin1(modeName));
            EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
        }
    }
}

TEST_P(HomeScreenshots, MobileLightAndDarkAtPhoneAndRailWidths)
{
    const Library& library = GetParam();
    fill(library.recipes);
    // Both widths give the mobile home. The window is taller than in the desktop test so that more
    // of the scrolling page fits into one picture.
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

// A small JPEG that reads as a photo: a warm plate on a cloth, with a garnish.
QByteArray dishPicture(const QColor& plate, const QColor& garnish)
{
    // The format has no alpha channel, as JPEG cannot store one. A new image starts with undefined
    // pixels, so the cloth is painted over the whole area first.
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cloth(0, 0, 320, 240);
    cloth.setColorAt(0, QColor(0x3a, 0x2a, 0x22));
    cloth.setColorAt(1, QColor(0x6b, 0x4a, 0x36));
    painter.fillRect(image.rect(), cloth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf2, 0xee, 0xe6));
    // The pale ellipse is the rim: it reaches 30 pixels beyond the food at the sides and 28 above
    // and below.
    painter.drawEllipse(QPointF(160, 120), 110, 100);
    painter.setBrush(plate);
    painter.drawEllipse(QPointF(160, 120), 80, 72);
    painter.setBrush(garnish);
    painter.drawEllipse(QPointF(135, 100), 16, 12);
    painter.drawEllipse(QPointF(185, 135), 12, 10);
    // Painting must be finished before the image is read for encoding.
    painter.end();
    return encodedImage(image, "JPEG", 90);
}

// A fixture without parameters, so this costly pass runs once instead of once per library size.
class MobileHomePictureScreenshots : public HomeTest {};

// Meal rows and switcher rows with their own pictures, beside ones without.
TEST_F(MobileHomePictureScreenshots, MealAndSwitcherRowsWithPicturesLightAndDark)
{
    RecipeDao& recipes = m_context->database().recipeDao();
    const struct {
        const char* id;
        const char* title;
        QColor plate;
    } dishes[] = {{"shakshuka", "Shakshuka", QColor(0xc8, 0x3c, 0x28)}, {"risotto", "Lemon Risotto", QColor(0xe8, 0xd0, 0x78)},
        {"curry", "Green Curry", QColor(0x6e, 0x9a, 0x3c)}};
    for (const auto& dish : dishes) {
        const QString id = QString::fromLatin1(dish.id);
        RecipesCompanion row = RecipesCompanion::insert(id, QStringLiteral("starter"), QString::fromLatin1(dish.title));
        // The picture is written into the test's directory under the recipe's id, such as
        // "curry.jpg", and the row keeps only its path. The file therefore has to exist before the
        // page loads it.
        row.imagePath = std::optional<QString>(m_dir.write(id + QStringLiteral(".jpg"), dishPicture(dish.plate, QColor(0x3c, 0x8c, 0x3c))));
        await(recipes.insertRecipe(row));
    }
    await(recipes.insertRecipe(RecipesCompanion::insert(QStringLiteral("plain"), QStringLiteral("starter"), QStringLiteral("Focaccia"))));
    const QDate today = m_context->clock().nowLocal().date();
    // The recipe without a picture sits between two with one, so both row styles can be compared.
    // The meals fall at 8:00, 13:00 and 18:00, all today, which puts them in the day the week
    // panel opens on.
    const char* const planned[] = {"shakshuka", "plain", "risotto"};
    for (int i = 0; i < 3; ++i) {
        MealPlansCompanion meal = MealPlansCompanion::insert(QStringLiteral("m%1").arg(i), QDateTime(today, QTime(8 + 5 * i, 0)));
        meal.recipeId = std::optional<QString>(QString::fromLatin1(planned[i]));
        meal.mealType = QStringList{"Breakfast", "Lunch", "Dinner"}[i];
        await(m_context->database().mealPlanDao().insertMealPlan(meal));
    }
    CookbookDao& cookbooks = m_context->database().cookbookDao();
    CookbooksCompanion weeknights = CookbooksCompanion::insert(QStringLiteral("cb1"), QStringLiteral("Weeknights"));
    // Only the first of the two added cookbooks gets a cover file. Its colours are a green plate
    // with red garnish, so it differs from the recipe pictures.
    weeknights.imagePath = std::optional<QString>(m_dir.write(QStringLiteral("weeknights.jpg"),
        dishPicture(QColor(0x6e, 0x9a, 0x3c), QColor(0xc8, 0x3c, 0x28))));
    await(cookbooks.insertCookbook(weeknights));
    await(cookbooks.insertCookbook(CookbooksCompanion::insert(QStringLiteral("cb2"), QStringLiteral("Baking"))));
    for (const int width : {390, 700}) {
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            const char* modeName = mode == ThemeMode::light ? "light" : "dark";
            SCOPED_TRACE(std::to_string(width) + modeName);
            apply(AppColorTheme::quillmere, mode);
            HomeScreen* screen = openHome(width, 900);
            ASSERT_NE(screen, nullptr);
            MobileHome* home = screen->mobileHome();
            ASSERT_TRUE(waitUntil([&] { return home->shown() == MobileHome::Shown::Content; }));
            settle();
            QTest::qWait(400); // the panel's motion and the pictures
            const QString suffix = QStringLiteral("%1_%2").arg(width).arg(QString::fromLatin1(modeName));
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("mobile_home_pictures_") + suffix).isEmpty());

            // The sheet is opened from the page just pictured, so both pictures of a round show
            // the same library, width and theme.
            QTest::mouseClick(home->header()->switcher(), Qt::LeftButton);
            settle();
            QTest::qWait(400); // the sheet's entry and the covers
            settle();
            EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("mobile_home_switcher_") + suffix).isEmpty());
            // The sheet is closed before the next round, otherwise it could still lie over the
            // home opened there. The wait afterwards leaves time for it to go.
            if (auto* sheet = m_window->findChild<AdaptiveSheet*>())
                sheet->finish();
            settle();
            QTest::qWait(300);
        }
    }
}

// With two parameterized tests this makes six runs: nothing stored, a sparse page, and a library
// large enough to overfill the rows.
INSTANTIATE_TEST_SUITE_P(Home, HomeScreenshots,
    ::testing::Values(Library{"empty", 0}, Library{"three", 3}, Library{"library200", 200}), ParamName());

} // namespace home_screenshots_test
