// The facts card in its touch and desktop faces.
#include <gtest/gtest.h>

#include "../../theme_fixture.h"
#include "l10n/app_locale.h"
#include "l10n/app_localizations_delegate.h"
#include "support/screenshot.h"
#include "theme/theme_context.h"
#include "ui/screens/recipe/recipe_meta_info_card.h"
#include "utils/responsive.h"

#include <QTest>
#include <QVBoxLayout>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_meta_info_card_test {

// Checks the facts card in two ways. The parameterised suite asks the static factsOf() for the
// texts alone, with no widget. The fixture tests build a real card in a window of a given width,
// then read its face, colours and rectangles or click on it. recipeWith() supplies the recipe for
// both, and windowWith() leaves the newest card in the fixture's `card` member for the test to
// examine.
Recipe recipeWith(std::optional<qint64> prep, std::optional<qint64> cook, std::optional<QString> servings)
{
    Recipe recipe;
    recipe.id = QStringLiteral("r1");
    recipe.title = QStringLiteral("Soup");
    recipe.prepTimeMinutes = prep;
    recipe.cookTimeMinutes = cook;
    recipe.servings = std::move(servings);
    return recipe;
}

struct FactsCase {
    const char* name;
    std::optional<qint64> prep;
    std::optional<qint64> cook;
    std::optional<QString> servings;
    QStringList values;
};

// The parameters carry the three optional inputs and the texts expected from them, in display
// order.
class RecipeMetaInfoCardFacts : public ::testing::TestWithParam<FactsCase> {};

TEST_P(RecipeMetaInfoCardFacts, ShowsOnlyTheFactsThatHaveAValue)
{
    const FactsCase& c = GetParam();
    QStringList values;
    // Scale 1.0 leaves the servings text as it was stored, so the expected values show only the
    // formatting and the choice of facts.
    for (const quillmere::RecipeMetaInfoCard::Fact& fact :
        quillmere::RecipeMetaInfoCard::factsOf(*quillmere::lookupAppLocalizations(quillmere::AppLocale(QStringLiteral("en"))), recipeWith(c.prep, c.cook, c.servings), 1.0, "Prep", "Cook", "Servings"))
        values.append(fact.value);
    EXPECT_EQ(values, c.values);
}

// A time of zero or below counts as no value, and so does an empty servings text, while one made
// of blanks is kept as it is. Minutes below 60 read "45 min". From an hour on they are split, so
// 135 gives 2 hours and 15 minutes, and 60 gives "1h" with no minutes part.
INSTANTIATE_TEST_SUITE_P(RecipeMetaInfoCard, RecipeMetaInfoCardFacts,
    ::testing::Values(FactsCase{"ZeroTimesLeaveOnlyServings", 0, 0, QStringLiteral("4"), {"4"}},
        FactsCase{"FortyFiveMinutes", 45, std::nullopt, std::nullopt, {"45 min"}},
        FactsCase{"AnHour", 60, std::nullopt, std::nullopt, {"1h"}},
        FactsCase{"NinetyMinutes", std::nullopt, 90, std::nullopt, {"1h 30m"}},
        FactsCase{"HoursAndMinutes", 135, -5, QStringLiteral(""), {"2h 15m"}},
        FactsCase{"BlankServingsAreKeptUntrimmed", std::nullopt, std::nullopt, QStringLiteral("  "), {"  "}}),
    [](const ::testing::TestParamInfo<FactsCase>& info) { return std::string(info.param.name); });

class RecipeMetaInfoCard : public ThemedTest {
protected:
    void SetUp() override
    {
        ThemedTest::SetUp();
        apply(AppColorTheme::quillmere, ThemeMode::light);
    }

    std::unique_ptr<QWidget> windowWith(int width, const Recipe& recipe, double scale)
    {
        auto window = std::make_unique<QWidget>();
        window->resize(width, 200);
        auto* column = new QVBoxLayout(window.get());
        // The face is chosen here from the window's width and handed to the card, which does not
        // work it out itself.
        const bool desktop = Responsive::useExpandedSidebar({double(width), 200, {}});
        // The qualified name is needed because the fixture has the same name as the widget and
        // would be found first in this namespace.
        card = new quillmere::RecipeMetaInfoCard(recipe, scale, [this] { ++servingsTaps; }, desktop, window.get());
        // Left alignment lets the desktop card keep its hinted width; without an alignment the
        // layout stretches the touch card across the column.
        column->addWidget(card, 0, desktop ? Qt::AlignLeft : Qt::Alignment());
        column->addStretch(1);
        window->show();
        return window;
    }

    // Owned by the window that windowWith() returns, so it is valid only while that window lives,
    // and the next call replaces it.
    quillmere::RecipeMetaInfoCard* card = nullptr;
    int servingsTaps = 0;
};

TEST_F(RecipeMetaInfoCard, TheFaceSwitchesAtNineHundred)
{
    for (const auto& [width, desktop] : {std::pair{899, false}, std::pair{900, true}}) {
        SCOPED_TRACE(width);
        auto window = windowWith(width, recipeWith(10, 20, QStringLiteral("4")), 1.0);
        EXPECT_EQ(card->isDesktopFace(), desktop);
    }
}

TEST_F(RecipeMetaInfoCard, ScaledServingsAreAccentedOnlyOnTheTouchFace)
{
    for (const auto& [width, scale, accent] :
        {std::tuple{600, 1.5, true}, std::tuple{600, 1.0, false}, std::tuple{1000, 1.5, false}}) {
        SCOPED_TRACE(testing::Message() << width << " at " << scale);
        auto window = windowWith(width, recipeWith(0, 0, QStringLiteral("4")), scale);
        // Both times are zero, so servings is the only fact and sits at index 0. At scale 1.5 its
        // 4 becomes 6.
        ASSERT_EQ(card->facts().size(), 1);
        EXPECT_EQ(card->facts()[0].value, scale == 1.0 ? QStringLiteral("4") : QStringLiteral("6"));
        EXPECT_EQ(card->valueColor(card->facts()[0]), accent ? appColors(card).accent : appColors(card).ink);
    }
}

TEST_F(RecipeMetaInfoCard, TouchFactsShareTheWidthAndTheDesktopFrameHugsItsFacts)
{
    auto touch = windowWith(600, recipeWith(30, std::nullopt, QStringLiteral("4")), 1.0);
    // Taken before the desktop window is built, since that call points `card` at another widget.
    const QList<QRectF> halves = card->factRects();
    ASSERT_EQ(halves.size(), 2);
    EXPECT_DOUBLE_EQ(halves[0].width(), halves[1].width());
    // The two halves must fill the card, with half a pixel left for rounding.
    EXPECT_NEAR(halves[0].width() * 2, card->width(), 0.5);
    saveScreenshot(touch.get(), QStringLiteral("facts_card_touch_light"));

    auto desktop = windowWith(1000, recipeWith(30, 45, QStringLiteral("4")), 1.0);
    EXPECT_EQ(card->width(), card->sizeHint().width());
    EXPECT_LT(card->width(), 500);
    saveScreenshot(desktop.get(), QStringLiteral("facts_card_desktop_light"));
}

TEST_F(RecipeMetaInfoCard, TappingServingsOpensTheSheetAndTappingATimeDoesNothing)
{
    for (const int width : {600, 1000}) {
        SCOPED_TRACE(width);
        // The counter belongs to the fixture and would otherwise carry the tap from the first
        // width into the second.
        servingsTaps = 0;
        auto window = windowWith(width, recipeWith(30, 45, QStringLiteral("4")), 1.0);
        const QList<QRectF> rects = card->factRects();
        ASSERT_EQ(rects.size(), 3);
        // The rectangles follow the order prep, cook, servings, so the first two clicks land on
        // times.
        QTest::mouseClick(card, Qt::LeftButton, {}, rects[0].center().toPoint());
        QTest::mouseClick(card, Qt::LeftButton, {}, rects[1].center().toPoint());
        EXPECT_EQ(servingsTaps, 0);
        QTest::mouseClick(card, Qt::LeftButton, {}, rects[2].center().toPoint());
        EXPECT_EQ(servingsTaps, 1);
    }
}

TEST_F(RecipeMetaInfoCard, ScreenshotsInLightAndDark)
{
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString suffix = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const int width : {600, 1000}) {
            auto window = windowWith(width, recipeWith(20, 135, QStringLiteral("4-6 servings")), 1.5);
            saveScreenshot(window.get(), QStringLiteral("facts_card_%1_scaled_%2").arg(width < 900 ? "touch" : "desktop", suffix));
        }
    }
}

} // namespace recipe_meta_info_card_test
