// The recipe's allergy warning over a real preference file.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "support/preference_file.h"
#include "support/screenshot.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/test_database.h"
#include "ui/screens/recipe/allergy_warning.h"
#include "ui/widgets/app_snackbar.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace quillmere;
using namespace quillmere::test;

namespace allergy_warning_test {

using Row = quillmere::AllergyWarning::IngredientText;
using Face = quillmere::AllergyWarning::Face;

// Tests the allergy warning by clicking its buttons and reading which face it shows: nothing, the
// card, or the prompt that follows the dismiss button. avoid() sets the chosen allergens, and
// show() puts a new warning into the window, which stands for opening the recipe screen again. The
// context lives for the whole test, so the choice of allergens and the silenced recipes carry over
// from one show() to the next, while anything held by the widget alone is lost. stored() reads the
// preference file itself, which keeps what was written to disk apart from what the widget reports.
class AllergyWarning : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
        context = makeTestContext(dir, 0);
        window.resize(520, 320);
        // The test of the manage button reads its result from this router, so the window has to be
        // attached before a warning inside it is clicked.
        Navigator::attach(&window, router, guard);
        auto* column = new QVBoxLayout(&window);
        // The stretch stays the last item of the column; show() counts on it when it works out
        // where to insert.
        column->addStretch(1);
        window.show();
    }

    void TearDown() override
    {
        // A click on yes leaves a snackbar up, and AppSnackbar is reached through static calls
        // instead of through the fixture. It is dismissed here, while the window and the context
        // still exist.
        AppSnackbar::dismiss();
        ThemedTest::TearDown();
    }

    // Replaces the whole choice, so avoid({}) clears it. A failed write is reported, but
    // ASSERT_TRUE returns only from this helper and the test body runs on.
    void avoid(const QList<Allergen>& allergens) { ASSERT_TRUE(context->settings().setAllergens(allergens).ok); }

    // Opens the warning as a new screen would, over the same settings and the same silenced
    // recipes. A pointer from an earlier call dangles afterwards, because the old widget is
    // deleted first.
    quillmere::AllergyWarning* show(QList<Row> rows, const QString& recipeId = QStringLiteral("r1"))
    {
        delete warning;
        warning = new quillmere::AllergyWarning(context->settings(), context->dismissedAllergyWarnings(), recipeId, std::move(rows), &window);
        auto* column = static_cast<QVBoxLayout*>(window.layout());
        // With the old warning gone the column holds just the stretch: count() is 1, the index is
        // 0, and the warning lands above the stretch.
        column->insertWidget(column->count() - 1, warning);
        // The window's layout places the new warning on its next pass.
        QTest::qWait(1);
        return warning;
    }

    // Goes by the path of the file, not through the context, so it shows what would survive a
    // restart. A key that was never written comes back as an invalid QVariant.
    QVariant stored() const { return storedOnDisk(context->preferences().filePath(), QStringLiteral("dismissed_allergy_warnings")); }

    // Members are destroyed from the last to the first. The window takes the warning with it
    // before the context goes, whose settings the warning was given, and the directory with the
    // preference file goes last.
    TempDir dir;
    std::unique_ptr<AppContext> context;
    AppRouter router{QStringLiteral("/")};
    NavigationGuard guard;
    QWidget window;
    QPointer<quillmere::AllergyWarning> warning;
};

// Milk comes from three rows (the cheese heading, the milk and the butter) and eggs from one. The
// first row is a heading because its notes hold the marker "__header__".
const QList<Row> kCheesy = {{QStringLiteral("For the cheese sauce"), QStringLiteral("__header__")},
    {QStringLiteral("2 eggs"), {}}, {QStringLiteral("1 cup milk"), {}}, {QStringLiteral("Butter"), {}}};

TEST_F(AllergyWarning, NoAllergensChosenShowsNothingWhateverTheIngredients)
{
    quillmere::AllergyWarning* shown = show(kCheesy);
    EXPECT_EQ(shown->face(), Face::nothing);
    // isHidden() is about the widget itself, so it holds although the parent window is shown.
    EXPECT_TRUE(shown->isHidden());
}

TEST_F(AllergyWarning, ChosenAllergensThatNoRowBringsShowNothing)
{
    avoid({Allergen::fish});
    EXPECT_EQ(show(kCheesy)->face(), Face::nothing);
}

TEST_F(AllergyWarning, ListsEachFoundAllergenOnceInTheOrderTheRowsBringThem)
{
    avoid({Allergen::milk, Allergen::eggs});
    quillmere::AllergyWarning* shown = show(kCheesy);
    EXPECT_EQ(shown->face(), Face::card);
    // The heading brings milk first; butter and milk do not list it twice.
    EXPECT_EQ(shown->found(), (QStringList{QStringLiteral("milk"), QStringLiteral("eggs")}));
    // found() gives the names as they are stored, while this line uses the display labels: "milk"
    // reads "Milk/Dairy".
    EXPECT_EQ(shown->containsLine(), QStringLiteral("May contain: Milk/Dairy, Eggs"));
    EXPECT_EQ(shown->dismissButton()->toolTip(), QStringLiteral("Dismiss warning"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        saveScreenshot(&window, QStringLiteral("allergy_warning_card_%1").arg(mode == ThemeMode::light ? "light" : "dark"));
    }
}

TEST_F(AllergyWarning, AnAllergenMovedIntoTheNotesIsFound)
{
    // The editor moves "(peanut)" of "Sauce (peanut)" into the notes; only names were read.
    avoid({Allergen::peanuts});
    // The name "Dipping sauce" brings no allergen, so the match has to come from the notes, where
    // the singular "peanut" counts as "peanuts".
    quillmere::AllergyWarning* shown = show({{QStringLiteral("Dipping sauce"), QStringLiteral("peanut")}});
    EXPECT_EQ(shown->face(), Face::card);
    EXPECT_EQ(shown->found(), QStringList{QStringLiteral("peanuts")});
}

TEST_F(AllergyWarning, ClosingAsksAndNoHidesItOnlyUntilTheScreenOpensAgain)
{
    avoid({Allergen::milk});
    quillmere::AllergyWarning* shown = show(kCheesy);
    QTest::mouseClick(shown->dismissButton(), Qt::LeftButton);
    // The face changes with the click, while the cross-fade is still running; waiting for the face
    // alone would not wait for the picture.
    EXPECT_EQ(shown->face(), Face::prompt);
    EXPECT_TRUE(shown->isCrossFading());
    QTest::qWait(quillmere::AllergyWarning::kCrossFadeMs / 2);
    saveScreenshot(&window, QStringLiteral("allergy_warning_cross_fade_light"));
    // Without this wait the prompt screenshots would catch the card half faded.
    ASSERT_TRUE(waitUntil([&] { return !shown->isCrossFading(); }));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        saveScreenshot(&window, QStringLiteral("allergy_warning_prompt_%1").arg(mode == ThemeMode::light ? "light" : "dark"));
    }
    QTest::mouseClick(shown->noButton(), Qt::LeftButton);
    EXPECT_EQ(shown->face(), Face::nothing);
    EXPECT_FALSE(stored().isValid()) << "nothing is stored";
    // The same recipe id in a new widget: no was remembered only by the widget that show() deletes
    // here.
    EXPECT_EQ(show(kCheesy)->face(), Face::card) << "a new screen warns again";
}

TEST_F(AllergyWarning, YesSilencesTheRecipeInTheFileUntilAnotherAllergenIsFound)
{
    avoid({Allergen::milk});
    quillmere::AllergyWarning* shown = show(kCheesy);
    QTest::mouseClick(shown->dismissButton(), Qt::LeftButton);
    // Pressed without waiting for the cross-fade, so the prompt has to take clicks while it is
    // still fading in.
    QTest::mouseClick(shown->yesButton(), Qt::LeftButton);
    EXPECT_EQ(shown->face(), Face::nothing);
    // An entry is the recipe id, a bar and the allergen that was found, so a record silences one
    // recipe for one allergen.
    EXPECT_EQ(stored().toStringList(), QStringList{QStringLiteral("r1|milk")});
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Warning disabled for this recipe"));
    EXPECT_EQ(show(kCheesy)->face(), Face::nothing) << "silenced across screens";
    EXPECT_EQ(show(kCheesy, QStringLiteral("r2"))->face(), Face::card) << "other recipes still warn";

    // Choosing eggs later used to stay silenced too: silencing covered only milk.
    quillmere::AllergyWarning* again = show(kCheesy);
    // The open widget starts out silenced. The new choice finds milk and eggs, the record covers
    // only milk, and the card comes back listing both.
    avoid({Allergen::milk, Allergen::eggs});
    EXPECT_EQ(again->face(), Face::card);
    EXPECT_EQ(again->found(), (QStringList{QStringLiteral("milk"), QStringLiteral("eggs")}));
    EXPECT_EQ(stored().toStringList(), QStringList{QStringLiteral("r1|milk")}) << "the stored record keeps its form";
}

TEST_F(AllergyWarning, FollowsTheSettingsAtOnce)
{
    // One widget serves the whole test. show() is not called again, so the faces below can change
    // only because the widget follows the settings.
    quillmere::AllergyWarning* shown = show(kCheesy);
    EXPECT_EQ(shown->face(), Face::nothing);
    avoid({Allergen::eggs});
    EXPECT_EQ(shown->face(), Face::card);
    avoid({});
    EXPECT_EQ(shown->face(), Face::nothing);
}

TEST_F(AllergyWarning, ManageAllergySettingsOpensTheAllergySettings)
{
    avoid({Allergen::milk});
    quillmere::AllergyWarning* shown = show(kCheesy);
    QTest::mouseClick(shown->manageButton(), Qt::LeftButton);
    // The first check ties the button to the route, the second pins the path of that route.
    EXPECT_EQ(router.currentLocation(), routeLocation(Route::AllergySettings));
    EXPECT_EQ(router.currentLocation(), QStringLiteral("/settings/allergies"));
}

} // namespace allergy_warning_test
