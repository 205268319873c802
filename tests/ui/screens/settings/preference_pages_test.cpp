// The quick access, notification and placeholder pages over a real preference file: what a fresh
// file shows, and which keys each control writes to disk.
#include "preference_pages_fixture.h"

#include "support/param_name.h"
#include "ui/screens/settings/notification_settings_screen.h"
#include "ui/screens/settings/placeholder_option_card.h"
#include "ui/screens/settings/placeholder_settings_screen.h"
#include "ui/screens/settings/quick_access_settings_screen.h"
#include "ui/screens/settings/settings_switch_row.h"
#include "ui/shell/theme_follower.h"
#include "theme/app_color_theme.h"
#include "theme/placeholder_art.h"
#include "ui/widgets/cookbook_placeholder_image.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toggle_switch.h"

#include <QSlider>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace preference_pages_test {

using Keys = std::vector<std::pair<const char*, QVariant>>;

// Values come back from the preference file as text, so a switch is compared with the word and not
// with a bool.
QVariant on()
{
    return QVariant(QStringLiteral("true"));
}

QVariant off()
{
    return QVariant(QStringLiteral("false"));
}

// Hits the body of the row, 40 pixels from its left edge, where clickSwitch() aims at the toggle.
// The cases mix the two helpers so that both ways of switching are covered. Each settles
// afterwards, so callers can check at once.
void clickRow(SettingsSwitchRow* row)
{
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(40, row->height() / 2));
    settle();
}

void clickSwitch(SettingsSwitchRow* row)
{
    QTest::mouseClick(row->toggle(), Qt::LeftButton);
    settle();
}

// ---- Quick access ----

using QuickAccessPage = PreferencePageTest;

TEST_F(QuickAccessPage, AFreshFileShowsEverySourceOnAndTwentyRecentRecipes)
{
    auto* page = openPage<QuickAccessSettingsScreen>(Route::QuickAccessSettings);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->mealPlanRow()->isOn());
    EXPECT_TRUE(page->pinnedRow()->isOn());
    EXPECT_TRUE(page->historyRow()->isOn());
    EXPECT_TRUE(page->countCard()->isVisible());
    EXPECT_EQ(page->countSlider()->value(), 20);
    EXPECT_EQ(page->countSlider()->value(), page->countSlider()->maximum());
    EXPECT_EQ(page->countSlider()->minimum(), 3);
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("20"));
    // Nothing is written by opening the page.
    EXPECT_FALSE(stored("quick_access_history_count").isValid());
    EXPECT_LE(page->countCard()->width(), 760);
}

struct QuickAccessCase {
    std::string name;
    std::function<void(QuickAccessSettingsScreen*)> act;
    // An empty value means that the key must be absent. Cases use it to show that a control writes
    // its own key and leaves a neighbour's alone.
    Keys keys;
    // The states expected after the action. The history state also decides whether the count card
    // is visible.
    bool mealPlan, pinned, history;
};

class QuickAccessControls : public PreferencePageTest, public ::testing::WithParamInterface<QuickAccessCase> {};

TEST_P(QuickAccessControls, StoreTheirKeyAndRedraw)
{
    const QuickAccessCase& c = GetParam();
    auto* page = openPage<QuickAccessSettingsScreen>(Route::QuickAccessSettings);
    ASSERT_NE(page, nullptr);
    // No settle() is needed after this, as each action in the table ends with one of its own.
    c.act(page);
    expectStored(c.keys);
    EXPECT_EQ(page->mealPlanRow()->isOn(), c.mealPlan);
    EXPECT_EQ(page->pinnedRow()->isOn(), c.pinned);
    EXPECT_EQ(page->historyRow()->isOn(), c.history);
    EXPECT_EQ(page->countCard()->isVisible(), c.history);
}

// Switching the history off and on again leaves an explicit "true" in the file: going back to the
// default state does not remove the key. Hiding the history does not write a count either.
INSTANTIATE_TEST_SUITE_P(EachControl, QuickAccessControls,
    ::testing::Values(
        QuickAccessCase{"MealPlanRowOff", [](auto* p) { clickRow(p->mealPlanRow()); },
            {{"quick_access_show_meal_plan", off()}, {"quick_access_show_pinned", {}}}, false, true, true},
        QuickAccessCase{"PinnedSwitchOff", [](auto* p) { clickSwitch(p->pinnedRow()); },
            {{"quick_access_show_pinned", off()}, {"quick_access_show_meal_plan", {}}}, true, false, true},
        QuickAccessCase{"HistoryOffKeepsTheCount", [](auto* p) { clickSwitch(p->historyRow()); },
            {{"quick_access_show_history", off()}, {"quick_access_history_count", {}}}, true, true, false},
        QuickAccessCase{"HistoryOffAndOnAgain", [](auto* p) { clickRow(p->historyRow()); clickRow(p->historyRow()); },
            {{"quick_access_show_history", on()}}, true, true, true},
        QuickAccessCase{"SliderStep", [](auto* p) { p->countSlider()->setValue(7); settle(); },
            {{"quick_access_history_count", QVariant(QStringLiteral("7"))}}, true, true, true}),
    ParamName());

TEST_F(QuickAccessPage, DraggingTheSliderStoresEveryWholeNumberWithinThreeToTwenty)
{
    auto* page = openPage<QuickAccessSettingsScreen>(Route::QuickAccessSettings);
    ASSERT_NE(page, nullptr);
    QList<int> published;
    // Records the count at each published change, which shows the steps in between and not just
    // the final value.
    watch(m_context->settings().state(), page, [&published](const AppSettings& s) { published.append(s.quickAccessHistoryCount); });
    QSlider* slider = page->countSlider();
    // Marks the handle as held, so that the positions set below count as a drag and not as
    // separate changes.
    slider->setSliderDown(true);
    // Runs past both ends on purpose. Positions 1 and 2 are held at 3, and 21 and 22 at 20. The
    // first step therefore publishes 3, the next two change nothing, 4 follows, and the last two
    // add nothing after 20.
    for (int value = 1; value <= 22; ++value)
        slider->setSliderPosition(value);
    slider->setSliderDown(false);
    settle();
    QList<int> expected;
    for (int value = 3; value <= 20; ++value)
        expected.append(value);
    // From 20 down to 3 first (the handle's first move), then every step back up.
    ASSERT_FALSE(published.isEmpty());
    EXPECT_EQ(published.first(), 3);
    // The leading 3 was checked above, so both lists are compared from their second entry on: 4 to
    // 20, without gaps or repeats.
    EXPECT_EQ(published.mid(1), expected.mid(1));
    EXPECT_EQ(stored("quick_access_history_count"), QVariant(QStringLiteral("20")));
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("20"));
}

TEST_F(QuickAccessPage, AStoredCountOutsideTheRangeShowsClampedAndStaysUntilMoved)
{
    // The setter stores 50 as given, so the limit comes from the page. Opening the page shows 20
    // but must not write that back.
    ASSERT_TRUE(m_context->settings().setQuickAccessHistoryCount(50).ok);
    auto* page = openPage<QuickAccessSettingsScreen>(Route::QuickAccessSettings);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->countSlider()->value(), 20);
    EXPECT_EQ(page->countLabel()->text(), QStringLiteral("20"));
    EXPECT_EQ(stored("quick_access_history_count"), QVariant(QStringLiteral("50")));
    // Moves to 19 because the slider already stands at 20, and setting a slider to its current
    // value signals no change.
    page->countSlider()->setValue(19);
    settle();
    EXPECT_EQ(stored("quick_access_history_count"), QVariant(QStringLiteral("19")));
}

// ---- Notifications ----

using NotificationPage = PreferencePageTest;

TEST_F(NotificationPage, AFreshFileShowsCookingRemindersOnAndCommunityOffWithItsKindsHidden)
{
    auto* page = openPage<NotificationSettingsScreen>(Route::NotificationSettings);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->cookingRow()->isOn());
    EXPECT_FALSE(page->communityRow()->isOn());
    EXPECT_FALSE(page->communityKinds()->isVisible());
}

struct NotificationCase {
    std::string name;
    std::function<void(NotificationSettingsScreen*)> act;
    Keys keys;
    // Whether the group with downloads, ratings and comments is visible after the action; it
    // follows the community switch.
    bool kindsShown;
};

class NotificationControls : public PreferencePageTest, public ::testing::WithParamInterface<NotificationCase> {};

// The achievement and quest switches are never written by this page.
TEST_P(NotificationControls, StoreTheirKeyOnlyAndRedraw)
{
    const NotificationCase& c = GetParam();
    auto* page = openPage<NotificationSettingsScreen>(Route::NotificationSettings);
    ASSERT_NE(page, nullptr);
    c.act(page);
    expectStored(c.keys);
    EXPECT_FALSE(stored("notif_achievement_alerts").isValid());
    EXPECT_FALSE(stored("notif_quest_reminders").isValid());
    EXPECT_EQ(page->communityKinds()->isVisible(), c.kindsShown);
}

// The three kinds are hidden in a fresh file, so their cases turn the community row on before
// clicking a kind. The empty values show that turning on the group, or one kind, does not write
// another kind's key.
INSTANTIATE_TEST_SUITE_P(EachControl, NotificationControls,
    ::testing::Values(
        NotificationCase{"CookingOff", [](auto* p) { clickRow(p->cookingRow()); },
            {{"notif_cooking_reminders", off()}, {"notif_community_updates", {}}}, false},
        NotificationCase{"CommunityOnShowsTheKinds", [](auto* p) { clickSwitch(p->communityRow()); },
            {{"notif_community_updates", on()}, {"notif_community_downloads", {}}}, true},
        NotificationCase{"Downloads", [](auto* p) { clickRow(p->communityRow()); clickRow(p->downloadsRow()); },
            {{"notif_community_downloads", on()}, {"notif_community_ratings", {}}}, true},
        NotificationCase{"Ratings", [](auto* p) { clickRow(p->communityRow()); clickSwitch(p->ratingsRow()); },
            {{"notif_community_ratings", on()}, {"notif_community_comments", {}}}, true},
        NotificationCase{"Comments", [](auto* p) { clickRow(p->communityRow()); clickRow(p->commentsRow()); },
            {{"notif_community_comments", on()}, {"notif_community_downloads", {}}}, true},
        NotificationCase{"CommunityOffAgainKeepsTheKinds",
            [](auto* p) {
                // On, ratings on, off again. The last click writes only the community key, so the
                // choice for ratings stays in the file while its row is hidden.
                clickRow(p->communityRow());
                clickRow(p->ratingsRow());
                clickRow(p->communityRow());
            },
            {{"notif_community_updates", off()}, {"notif_community_ratings", on()}}, false}),
    ParamName());

TEST_F(NotificationPage, HiddenKindsComeBackAsTheyWere)
{
    auto* page = openPage<NotificationSettingsScreen>(Route::NotificationSettings);
    ASSERT_NE(page, nullptr);
    // Turns the group on, picks comments, then hides the group and shows it again. Only the kind
    // that was picked may be on afterwards, so showing the group neither resets the kinds nor
    // turns them all on.
    clickRow(page->communityRow());
    clickRow(page->commentsRow());
    clickRow(page->communityRow());
    clickRow(page->communityRow());
    EXPECT_TRUE(page->communityKinds()->isVisible());
    EXPECT_FALSE(page->downloadsRow()->isOn());
    EXPECT_FALSE(page->ratingsRow()->isOn());
    EXPECT_TRUE(page->commentsRow()->isOn());
}

// ---- Placeholders ----

using PlaceholderPage = PreferencePageTest;

TEST_F(PlaceholderPage, AFreshFileSelectsTheDefaultImagesAndEachCardPreviewsItsMode)
{
    auto* page = openPage<PlaceholderSettingsScreen>(Route::Placeholders);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->card(PlaceholderImageMode::custom)->isSelected());
    EXPECT_FALSE(page->card(PlaceholderImageMode::theme)->isSelected());
    EXPECT_FALSE(page->card(PlaceholderImageMode::gradient)->isSelected());
    // A card draws its own mode whether or not it is selected: the gradient card is not selected
    // here but still previews a gradient.
    EXPECT_EQ(page->preview(PlaceholderImageMode::gradient)->art().kind, PlaceholderArt::Kind::gradient);
    EXPECT_EQ(page->preview(PlaceholderImageMode::custom)->art().kind, PlaceholderArt::Kind::picture);
    EXPECT_EQ(page->preview(PlaceholderImageMode::custom)->size(), QSize(80, 60));
}

class PlaceholderCards : public PreferencePageTest, public ::testing::WithParamInterface<PlaceholderImageMode> {};

TEST_P(PlaceholderCards, ACardWritesItsModeForRecipesAndCookbooks)
{
    auto* page = openPage<PlaceholderSettingsScreen>(Route::Placeholders);
    ASSERT_NE(page, nullptr);
    // The custom card is already selected in a fresh file, and a click on it must still write both
    // keys.
    QTest::mouseClick(page->card(GetParam()), Qt::LeftButton);
    settle();
    // One card sets both kinds of placeholder, so the same name is expected under the recipe key
    // and the cookbook key.
    const QVariant name(placeholderImageModeName(GetParam()));
    expectStored({{"recipe_placeholder_mode", name}, {"cookbook_placeholder_mode", name}});
    // Goes through all modes, so a card that stays selected next to the new one fails too.
    for (PlaceholderImageMode mode : PlaceholderSettingsScreen::modes())
        EXPECT_EQ(page->card(mode)->isSelected(), mode == GetParam());
}

// The stored mode names double as test names, so they have to be made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(EachCard, PlaceholderCards,
    ::testing::Values(PlaceholderImageMode::custom, PlaceholderImageMode::theme, PlaceholderImageMode::gradient),
    [](const auto& info) { return placeholderImageModeName(info.param).toStdString(); });

TEST_F(PlaceholderPage, TheGradientPreviewUsesTheThemesDarkPaletteWhenTheAppIsDark)
{
    // Set up before the theme is chosen, so that the changes below reach the app through the
    // settings and not through a direct apply() call.
    applyThemeFromContext(*m_context, *m_applier);
    // Mode and theme are both set explicitly, so the starting point does not depend on the
    // defaults or on the system's own appearance.
    ASSERT_TRUE(m_context->settings().setThemeMode(ThemeMode::light).ok);
    ASSERT_TRUE(m_context->settings().setAppTheme(AppColorTheme::forest).ok);
    auto* page = openPage<PlaceholderSettingsScreen>(Route::Placeholders);
    ASSERT_NE(page, nullptr);
    const ThemePalette dark = appColorThemeDarkPalette(AppColorTheme::forest);
    const ThemePalette light = appColorThemeLightPalette(AppColorTheme::forest);
    EXPECT_EQ(page->preview(PlaceholderImageMode::gradient)->art().gradient[0], light.primary);
    // The mode changes while the page is open. The preview has to pick up the dark colors without
    // being opened again, the primary one first and the secondary one after it.
    ASSERT_TRUE(m_context->settings().setThemeMode(ThemeMode::dark).ok);
    settle();
    EXPECT_EQ(page->preview(PlaceholderImageMode::gradient)->art().gradient[0], dark.primary);
    EXPECT_EQ(page->preview(PlaceholderImageMode::gradient)->art().gradient[1], dark.secondary);
}

} // namespace preference_pages_test
