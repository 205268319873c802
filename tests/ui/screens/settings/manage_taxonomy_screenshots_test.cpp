/*
 * Saves pictures of the category, course and tag management pages, one for each pairing of a case
 * and a theme. A case holds a window width and an action; the test applies the theme, sizes the
 * window, runs the action and saves what the window then shows. The actions come from small
 * helpers that either push a route or click through the settings screen, and both wait for the
 * page's data first. The only check is that a picture was saved, so its looks are not judged here.
 */
#include "settings_screen_fixture.h"

#include "database/app_database.h"
#include "database/tags_dao.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "ui/screens/settings/manage_tags_screen.h"
#include "ui/screens/settings/manage_taxonomy_screen.h"
#include "ui/screens/settings/tag_order_model.h"
#include "ui/shell/nav_row.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace manage_taxonomy_shots_test {

struct ManageShot {
    const char* name;
    int width;
    // Takes the window as an argument because the table is built before any fixture exists.
    std::function<void(QWidget* window)> act;
};

// The category, course and tag pages with a few entries of their own, in both themes.
class ManageShots : public ShellTest, public ::testing::WithParamInterface<std::tuple<ManageShot, ThemeMode>> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
        AppDatabase& db = m_context->database().database();
        await(db.customStatement(QStringLiteral(
            "INSERT INTO custom_categories (id, cookbook_id, name, emoji) VALUES ('c1', 'starter', 'Gluten-Free', '🌾'),"
            "('c2', 'starter', 'A very long name for a category that will not fit on one narrow row at all', '🥘')")));
        await(db.customStatement(QStringLiteral(
            "INSERT INTO custom_courses (id, cookbook_id, name, emoji) VALUES ('k1', 'starter', 'Midnight Snack', '🌙')")));
        await(m_context->database().tagsDao().seedDefaultTags());
        // Has to follow the seeding: an UPDATE on a table without that row changes nothing. It
        // leaves one tag without an icon for the pictures.
        await(db.customStatement(QStringLiteral("UPDATE tags SET icon = NULL WHERE id = 'tag_keto'"), {}, {QStringLiteral("tags")}));
    }
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }
};

// Returns only when the page has its content. The first settle gives the page time to appear so
// that findChild can see it, the waits hold until its data is in, and the last settle lets the
// result be laid out. A route that shows neither screen, such as Settings, skips both waits.
void push(QWidget* window, Route route)
{
    if (const std::optional<Navigator> navigator = Navigator::of(window); navigator && navigator->router)
        navigator->router->push(routeLocation(route));
    settle();
    if (auto* screen = window->findChild<ManageTaxonomyScreen*>())
        waitUntil([screen] { return !screen->isLoading(); });
    if (auto* screen = window->findChild<ManageTagsScreen*>())
        waitUntil([screen] { return screen->hasDelivered(); });
    settle();
}

// The route is captured by value, since the action sits in the case table long after this call has
// returned.
std::function<void(QWidget*)> page(Route route)
{
    return [route](QWidget* window) { push(window, route); };
}

// The Manage section is opened first, and only then is the entry's row looked up and clicked. The
// window must be wide enough for the two-pane layout, as twoPane() is used directly; the table
// pairs this helper with 1280 only.
std::function<void(QWidget*)> inThePane(SettingsEntryId entry)
{
    return [entry](QWidget* window) {
        push(window, Route::Settings);
        auto* settings = window->findChild<SettingsScreen*>();
        QTest::mouseClick(settings->twoPane()->sectionRow(SettingsSectionId::Manage), Qt::LeftButton);
        settle();
        QTest::mouseClick(settings->row(entry), Qt::LeftButton);
        settle();
        if (auto* screen = window->findChild<ManageTaxonomyScreen*>())
            waitUntil([screen] { return !screen->isLoading(); });
        if (auto* screen = window->findChild<ManageTagsScreen*>())
            waitUntil([screen] { return screen->hasDelivered(); });
        settle();
    };
}

const ManageShot kShots[] = {
    {"categories390", 390, page(Route::ManageCategories)},
    {"categories700", 700, page(Route::ManageCategories)},
    {"categoriesPane1280", 1280, inThePane(SettingsEntryId::ManageCategories)},
    {"courses700", 700, page(Route::ManageCourses)},
    {"coursesPane1280", 1280, inThePane(SettingsEntryId::ManageCourses)},
    {"addCategory700", 700, [](QWidget* window) {
         push(window, Route::ManageCategories);
         window->findChild<ManageTaxonomyScreen*>()->addEntry();
     }},
    {"restoreCourses700", 700, [](QWidget* window) {
         push(window, Route::ManageCourses);
         window->findChild<ManageTaxonomyScreen*>()->restoreDefaults();
     }},
    {"tags390", 390, page(Route::ManageTags)},
    {"tags700", 700, page(Route::ManageTags)},
    {"tagsPane1280", 1280, inThePane(SettingsEntryId::ManageTags)},
    {"editTag700", 700, [](QWidget* window) {
         push(window, Route::ManageTags);
         window->findChild<ManageTagsScreen*>()->editTag(1);
     }},
};

} // namespace manage_taxonomy_shots_test

using manage_taxonomy_shots_test::ManageShot;
using manage_taxonomy_shots_test::ManageShots;

TEST_P(ManageShots, EachPageInBothThemes)
{
    const auto& [c, mode] = GetParam();
    apply(AppColorTheme::quillmere, mode);
    m_window->resize(c.width, 860);
    settle();
    c.act(m_window.get());
    settle();
    const QString name = QStringLiteral("manage_%1_%2").arg(QString::fromLatin1(c.name),
        mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
    // A sheet that an action left open is finished after the picture is taken, so it does not
    // reach the teardown. Cases without a sheet have nothing to loop over.
    for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
        sheet->finish();
    settle();
}

INSTANTIATE_TEST_SUITE_P(Shots, ManageShots,
    ::testing::Combine(::testing::ValuesIn(manage_taxonomy_shots_test::kShots), ::testing::Values(ThemeMode::light, ThemeMode::dark)),
    [](const ::testing::TestParamInfo<std::tuple<ManageShot, ThemeMode>>& info) {
        // Test names may hold only letters, digits and underscores and must be unique, so the
        // theme is appended: tags390 gives tags390Light and tags390Dark.
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ThemeMode::dark ? "Dark" : "Light");
    });
