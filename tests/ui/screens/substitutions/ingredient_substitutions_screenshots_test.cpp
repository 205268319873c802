/*
 * Drives the substitutions screen into a set of states and saves a picture of each one in the
 * light and the dark theme. A table entry gives a window width, a route and an optional action on
 * the screen. The test applies theme and size, pushes the route, finds the screen inside the
 * window, runs the action and then saves. It calls settle() after each of these steps, so the
 * lookup and the picture come after the step before them has been settled.
 */
#include "../../shell_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/substitutions/ingredient_substitutions_screen.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace substitutions_shots_test {

struct SubstitutionShot {
    const char* name;
    int width;
    const char* location;
    std::function<void(IngredientSubstitutionsScreen* screen)> act;
};

// The whole table with the first card opened, a group with its long ratios opened, the route's
// query and the no-results view, each in both themes.
class SubstitutionShots : public ShellTest, public ::testing::WithParamInterface<std::tuple<SubstitutionShot, ThemeMode>> {
protected:
    // The base must run first: it creates m_context, which is dereferenced here. The pages are
    // then registered before the test pushes its route.
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }
};

// The names must differ, since each goes into both a test name and a picture name.
const SubstitutionShot kShots[] = {
    {"all390", 390, "/substitutions", [](IngredientSubstitutionsScreen* screen) { screen->toggleEntry(0); }},
    {"all700", 700, "/substitutions", [](IngredientSubstitutionsScreen* screen) { screen->toggleEntry(0); }},
    {"all1280", 1280, "/substitutions", [](IngredientSubstitutionsScreen* screen) { screen->toggleEntry(0); }},
    {"dairy390", 390, "/substitutions", [](IngredientSubstitutionsScreen* screen) {
         screen->selectCategory(QStringLiteral("Dairy & Eggs"));
         screen->toggleEntry(2); // Heavy cream, with the longest ratio
     }},
    {"sauces700", 700, "/substitutions", [](IngredientSubstitutionsScreen* screen) {
         screen->selectCategory(QStringLiteral("Sauces & Condiments"));
         screen->toggleEntry(0);
     }},
    {"butter1280", 1280, "/substitutions?q=butter", [](IngredientSubstitutionsScreen* screen) { screen->toggleEntry(1); }},
    {"butter390", 390, "/substitutions?q=butter", {}},
    {"noResults700", 700, "/substitutions?q=zzz", {}},
};

} // namespace substitutions_shots_test

using substitutions_shots_test::SubstitutionShot;
using substitutions_shots_test::SubstitutionShots;

TEST_P(SubstitutionShots, EachStateInBothThemes)
{
    const auto& [c, mode] = GetParam();
    apply(AppColorTheme::quillmere, mode);
    m_window->resize(c.width, 860);
    settle();
    m_router.push(QString::fromUtf8(c.location));
    settle();
    auto* screen = m_window->findChild<IngredientSubstitutionsScreen*>();
    ASSERT_TRUE(screen);
    // An empty std::function throws when called, and butter390 and noResults700 have no action.
    if (c.act)
        c.act(screen);
    settle();
    // For example, butter390 in the dark theme is saved as substitutions_butter390_dark.
    const QString name = QStringLiteral("substitutions_%1_%2").arg(QString::fromLatin1(c.name),
        mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shots, SubstitutionShots,
    ::testing::Combine(::testing::ValuesIn(substitutions_shots_test::kShots), ::testing::Values(ThemeMode::light, ThemeMode::dark)),
    [](const ::testing::TestParamInfo<std::tuple<SubstitutionShot, ThemeMode>>& info) {
        // GoogleTest wants unique names without spaces or punctuation, so all390 becomes
        // all390Light and all390Dark.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ThemeMode::dark ? "Dark" : "Light");
    });
