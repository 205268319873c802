/*
 * Saves pictures of the trash page and the reset dialogs at several widths, each in the light and
 * the dark theme. A table gives each picture its name, window width, whether the trash stays
 * empty, and a function that brings up the view. The test sets the theme, the data and the width
 * before it calls that function, so the view opens in its final conditions. It checks that a
 * picture was saved, not what the picture shows.
 */
#include "settings_screen_fixture.h"

#include "database/app_database.h"
#include "providers/database_providers.h"
#include "support/await_task.h"
#include "support/screenshot.h"
#include "ui/screens/settings/reset_dialogs.h"
#include "ui/screens/settings/trash_list_model.h"
#include "ui/screens/settings/trash_screen.h"
#include "ui/shell/nav_row.h"

#include <gtest/gtest.h>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace trash_reset_shots_test {

struct TrashShot {
    const char* name;
    int width;
    bool empty;
    // Opens what the picture shows, from the page of the given width.
    std::function<void(QWidget* window)> act;
};

// The trash and the reset dialogs over the app's own screens, in both themes.
class TrashResetShots : public ShellTest, public ::testing::WithParamInterface<std::tuple<TrashShot, ThemeMode>> {
protected:
    // The base set-up goes first, because registering the screens uses the page table and the
    // context.
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }
    // The snackbar is dismissed while the window still exists, before the base class takes it
    // down.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }
    // Inserts six trashed recipes with the ids t0 to t5. The selection picture relies on t1 and t3
    // being among them.
    void fill()
    {
        const qint64 now = kNowMs / 1000;
        // Ages in seconds before the fixed clock, from ten minutes (600) to 29 days and one hour.
        // The spread gives the rows different ages, and the fixed clock keeps them equal between
        // runs.
        const qint64 agos[] = {600, 26 * 3600, 3 * 86400, 9 * 86400, 23 * 86400, 29 * 86400 + 3600};
        int i = 0;
        for (const qint64 ago : agos) {
            auto recipe = RecipesCompanion::insert(QStringLiteral("t%1").arg(i), QStringLiteral("starter"),
                i == 2 ? QStringLiteral("A rather long title for a slow-braised winter stew with dumplings") : QStringLiteral("Trashed recipe %1").arg(i));
            recipe.deletedAt = std::optional(QDateTime::fromSecsSinceEpoch(now - ago));
            await(m_context->database().database().insert(recipe));
            ++i;
        }
    }
};

} // namespace trash_reset_shots_test

using trash_reset_shots_test::TrashResetShots;
using trash_reset_shots_test::TrashShot;

TEST_P(TrashResetShots, EachStateInBothThemes)
{
    const auto& [c, mode] = GetParam();
    apply(AppColorTheme::quillmere, mode);
    if (!c.empty)
        fill();
    m_window->resize(c.width, 860);
    settle();
    c.act(m_window.get());
    settle();
    const QString name = QStringLiteral("trash_reset_%1_%2").arg(QString::fromLatin1(c.name),
        mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
    // Closes the sheets that a dialog case left open, so that nothing modal remains when the
    // window is torn down.
    for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
        sheet->finish();
    // Only the progress case creates this card. In the others the lookup gives null, and deleting
    // null does nothing.
    delete m_window->findChild<ResetProgressCard*>();
    settle();
}

namespace trash_reset_shots_test {

// Goes to the trash page and waits for its list, so that no picture is taken halfway through
// loading. An empty trash never gets a row, so the plain title without a count ends the wait as
// well.
void openTrash(QWidget* window)
{
    if (const std::optional<Navigator> navigator = Navigator::of(window); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Trash));
    settle();
    if (auto* screen = window->findChild<TrashScreen*>())
        waitUntil([screen] { return screen->model()->rowCount() > 0 || screen->title() == QStringLiteral("Trash"); });
    settle();
}

// The long press starts select mode with t1 and the tap adds t3, so the trash must be filled.
void selecting(QWidget* window)
{
    openTrash(window);
    auto* screen = window->findChild<TrashScreen*>();
    screen->longPressRecipe(QStringLiteral("t1"));
    screen->tapRecipe(QStringLiteral("t3"));
}

// Reaches the trash through the settings rows and not by its own route, so that it opens inside
// the pane. It needs a window wide enough for two panes, and a filled trash, since it waits for
// rows alone.
void inThePane(QWidget* window)
{
    if (const std::optional<Navigator> navigator = Navigator::of(window); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Settings));
    settle();
    auto* settings = window->findChild<SettingsScreen*>();
    QTest::mouseClick(settings->twoPane()->sectionRow(SettingsSectionId::ShoppingPlanning), Qt::LeftButton);
    settle();
    QTest::mouseClick(settings->row(SettingsEntryId::Trash), Qt::LeftButton);
    settle();
    if (auto* screen = window->findChild<TrashScreen*>())
        waitUntil([screen] { return screen->model()->rowCount() > 0; });
    settle();
}

// Turns a function that opens one dialog into an action for the table. The trash page opens first,
// because the dialog needs a widget to start from, and the lambda keeps its own copy of the
// function.
template <typename Open>
std::function<void(QWidget*)> dialog(Open open)
{
    return [open](QWidget* window) {
        openTrash(window);
        open(window->findChild<TrashScreen*>());
        settle();
    };
}

// Eleven views in two themes make 22 pictures.
const TrashShot kTrashShots[] = {
    {"empty700", 700, true, openTrash},
    {"list390", 390, false, openTrash},
    {"list700", 700, false, openTrash},
    {"select390", 390, false, selecting},
    {"select700", 700, false, selecting},
    {"pane1280", 1280, false, inThePane},
    {"scope", 1280, true, dialog([](QWidget* from) { reset_dialogs::chooseScope(from); })},
    {"allData", 1280, true, dialog([](QWidget* from) { reset_dialogs::confirmAllData(from, QStringLiteral("ann@example.org")); })},
    {"typedAll390", 390, true, dialog([](QWidget* from) { reset_dialogs::confirmTyped(from, ResetScope::all); })},
    {"progress", 1280, true, dialog([](QWidget* from) { new ResetProgressCard(from->window()); })},
    {"unfinished", 1280, true, dialog([](QWidget* from) {
         reset_dialogs::showUnfinished(from, QStringLiteral("The data on this device was deleted, but the settings could not be reset. (disk full)"));
     })},
};

} // namespace trash_reset_shots_test

// The suffix keeps the two themes apart in the test name, for example list390Dark; GoogleTest
// requires these names to be unique.
INSTANTIATE_TEST_SUITE_P(States, TrashResetShots,
    ::testing::Combine(::testing::ValuesIn(trash_reset_shots_test::kTrashShots), ::testing::Values(ThemeMode::light, ThemeMode::dark)),
    [](const ::testing::TestParamInfo<std::tuple<TrashShot, ThemeMode>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) == ThemeMode::dark ? "Dark" : "Light");
    });
