// The uncategorized triage list over a real library file: its mode from "type", the listing
// rule in the stream's order, the selected cookbook whatever the link says, the tiles, the
// selection rules, the bar's four actions through their real pickers, the all-done messages
// and pictures of both modes.
#include "taxonomy_screens_fixture.h"

#include "l10n/app_localizations.h"
#include "l10n/app_localizations_delegate.h"
#include "support/screenshot.h"
#include "ui/screens/library/bulk_bar_cell.h"
#include "ui/screens/library/bulk_delete_dialog.h"
#include "ui/screens/library/bulk_taxonomy_picker.h"
#include "ui/screens/library/bulk_taxonomy_row.h"
#include "ui/screens/library/uncategorized_bulk_bar.h"
#include "ui/screens/library/uncategorized_recipe_tile.h"
#include "ui/screens/library/uncategorized_recipes_screen.h"
#include "ui/screens/recipe/recipe_screen.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/painted_button.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

namespace uncategorized_recipes_screen_test {

using namespace quillmere;
using namespace quillmere::test;

// The suite hides the screen class of the same name, so the tests write
// quillmere::UncategorizedRecipesScreen for the screen.
class UncategorizedRecipesScreen : public TaxonomyScreensTest {
protected:
    quillmere::UncategorizedRecipesScreen* triage(const QString& query = QStringLiteral("?type=course"), int width = 1280)
    {
        auto* screen = open<quillmere::UncategorizedRecipesScreen>(QStringLiteral("/recipes/uncategorized") + query, width);
        // Waits for the recipes and for the custom ids. Whether a recipe is listed depends on
        // both, and a check made too early could judge a custom course as unknown.
        if (screen)
            EXPECT_TRUE(waitUntil([&] { return !screen->isLoading() && screen->hasCustomIds(); }));
        settle();
        return screen;
    }

    // Reads the ids from the tiles themselves, so it checks what is displayed and in which order.
    // listedIds gives the screen's own list instead.
    static QStringList tileIds(const quillmere::UncategorizedRecipesScreen& screen)
    {
        QStringList ids;
        for (const UncategorizedRecipeTile* tile : screen.tiles())
            ids.append(tile->parts().recipe.id);
        return ids;
    }

    // The sheet that opened last, once it is there.
    template <typename Content>
    Content* openSheet()
    {
        Content* found = nullptr;
        waitUntil([&] {
            // A sheet opened earlier can still be a child of the window. The newest match
            // therefore counts only when it has not been handed out before.
            const auto all = m_window->findChildren<Content*>();
            found = all.isEmpty() ? nullptr : all.last();
            return found != nullptr && !m_seen.contains(found);
        });
        m_seen.insert(found);
        return found;
    }

    QString field(const QString& id, const char* column)
    {
        // Reads the file through a connection of its own, so a test sees what was really stored
        // and not what the screen believes.
        RawSqlite raw(db().database().filePath());
        // The app has the same file open and may be writing. SQLite then retries for up to 5
        // seconds instead of failing at once with a busy error.
        sqlite3_busy_timeout(raw.handle(), 5000);
        return raw.scalar(QStringLiteral("SELECT %1 FROM recipes WHERE id = '%2'").arg(QString::fromLatin1(column), id))
            .toString();
    }

    void tapCell(quillmere::UncategorizedRecipesScreen& screen, const QString& label)
    {
        // Finds the cell by its visible text, so a moved cell is still found and a renamed one is
        // not. It returns straight after the click and does not touch the cells again once the
        // click has taken effect.
        for (BulkBarCell* cell : screen.bulkBar()->cells()) {
            if (cell->text() == label) {
                cell->click();
                return;
            }
        }
        // Marks the test as failed but lets it run on, since a helper cannot end the test that
        // called it.
        ADD_FAILURE() << "no cell " << label.toStdString();
    }

    // The sheets openSheet has handed out. The pointers are only compared, never followed, so a
    // sheet may be gone while its entry remains.
    QSet<QObject*> m_seen;
};

TEST_F(UncategorizedRecipesScreen, TheModeIsCourseOnlyForExactlyCourse)
{
    // The comparison is exact: a capital letter or a trailing space is enough to fall back to
    // category mode, and so are an empty and a missing value.
    const std::pair<std::optional<QString>, TriageMode> cases[] = {
        {QStringLiteral("course"), TriageMode::course},
        {QStringLiteral("Course"), TriageMode::category},
        {QStringLiteral("course "), TriageMode::category},
        {QStringLiteral("category"), TriageMode::category},
        {QString(), TriageMode::category},
        {std::nullopt, TriageMode::category},
    };
    for (const auto& [type, mode] : cases) {
        SCOPED_TRACE(type.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(quillmere::UncategorizedRecipesScreen::modeOf(type), mode);
    }
}

TEST_F(UncategorizedRecipesScreen, TimesUseTheListsOwnShortForm)
{
    // Whole hours have their own form, so 60 is "1 hr" and 120 is "2 hr". With minutes left over
    // both parts are shortened: 95 is 60 + 35, hence "1h 35m". Zero gives an empty text.
    const std::pair<qint64, const char*> cases[] = {
        {45, "45 min"}, {1, "1 min"}, {59, "59 min"}, {60, "1 hr"}, {120, "2 hr"}, {95, "1h 35m"}, {61, "1h 1m"}, {0, ""}};
    for (const auto& [minutes, text] : cases)
        EXPECT_EQ(UncategorizedRecipeTile::formatTime(minutes), QString::fromUtf8(text)) << minutes;
}

TEST_F(UncategorizedRecipesScreen, ListsInStreamOrderWhatHasNoKnownPlace)
{
    fillValues();
    quillmere::UncategorizedRecipesScreen* course = triage(QStringLiteral("?type=course"));
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->mode(), TriageMode::course);
    // Six of the kitchen's rows have no known course: null, empty, "lunch" and the custom id in
    // the wrong case. "Main Dish" and "main dish" are recognised by name and h_custom by its exact
    // id, so those are absent.
    EXPECT_EQ(tileIds(*course), (QStringList{"c_space", "f_commas", "g_empty", "i_case", "j_unknown", "l_catcase"}));
    EXPECT_EQ(course->titleText(), QStringLiteral("No Course Assigned"));

    quillmere::UncategorizedRecipesScreen* category = triage(QStringLiteral("?type=category"));
    ASSERT_NE(category, nullptr);
    // Category mode asks for more than a missing category. d_name has none, yet it is not listed
    // because its course is known. c_space stays, so " pasta" with its leading space does not
    // count as pasta.
    EXPECT_EQ(tileIds(*category), (QStringList{"c_space", "f_commas", "g_empty", "j_unknown", "l_catcase"}))
        << "i_case has a known category";
    EXPECT_EQ(category->titleText(), QStringLiteral("Uncategorized"));
    EXPECT_EQ(category->tile(QStringLiteral("c_space"))->hintLabel()->text(), QStringLiteral("Tap to assign a category"));
}

TEST_F(UncategorizedRecipesScreen, TheCookbookParameterHasNoEffect)
{
    fillValues();
    // k_bakery has no course and would be listed if the link's cookbook counted, so its absence
    // shows that the selected kitchen decides.
    quillmere::UncategorizedRecipesScreen* screen = triage(QStringLiteral("?cookbook=bakery&type=course"));
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->listedIds().contains(QStringLiteral("k_bakery")));
    EXPECT_TRUE(screen->listedIds().contains(QStringLiteral("c_space")));
    // Changing the selection refills the open screen without another navigation.
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("bakery"));
    ASSERT_TRUE(waitUntil([&] { return screen->listedIds() == QStringList{"k_bakery"}; }));
}

TEST_F(UncategorizedRecipesScreen, CustomIdsCountOnlyInTheirStoredCase)
{
    addCustomCourse(QStringLiteral("course_Brunch2"), QStringLiteral("Late Brunch"));
    add(QStringLiteral("exact"), QStringLiteral("course_Brunch2"), std::nullopt);
    add(QStringLiteral("lower"), QStringLiteral("course_brunch2"), std::nullopt);
    // Built-in courses are matched by name whatever the case, so this one is known. Custom ids
    // must match letter for letter, which leaves "lower" as the only recipe listed.
    add(QStringLiteral("named"), QStringLiteral("MAIN DISH"), std::nullopt);
    quillmere::UncategorizedRecipesScreen* screen = triage();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->listedIds(), QStringList{"lower"});
}

TEST_F(UncategorizedRecipesScreen, TilesShowTheTimeTheStarAndTheCourseColour)
{
    auto rated = RecipesCompanion::insert(QStringLiteral("rated"), QStringLiteral("kitchen"), QStringLiteral("A rated"));
    // 35 minutes of preparation and 60 of cooking make 95, which the tile must show as "1h 35m".
    rated.prepTimeMinutes = std::optional<qint64>(35);
    rated.cookTimeMinutes = std::optional<qint64>(60);
    rated.rating = std::optional<qint64>(4);
    // In course mode a known category does not take a recipe off the list, so this one still gets
    // its tile.
    rated.categoryId = std::optional(QStringLiteral("dessert"));
    await(db().recipeDao().insertRecipe(rated));
    auto plain = RecipesCompanion::insert(QStringLiteral("plain"), QStringLiteral("kitchen"), QStringLiteral("B plain"));
    // A stored rating of 0 counts as unrated: the tile gets no rating label at all rather than a
    // "0".
    plain.rating = std::optional<qint64>(0);
    plain.courseId = std::optional(QStringLiteral("lunch"));
    await(db().recipeDao().insertRecipe(plain));
    quillmere::UncategorizedRecipesScreen* screen = triage();
    ASSERT_NE(screen, nullptr);
    UncategorizedRecipeTile* first = screen->tile(QStringLiteral("rated"));
    UncategorizedRecipeTile* second = screen->tile(QStringLiteral("plain"));
    // Both tiles are looked up by id and must exist before their labels are read.
    ASSERT_TRUE(first && second);
    ASSERT_NE(first->timeLabel(), nullptr);
    EXPECT_EQ(first->timeLabel()->text(), QStringLiteral("1h 35m"));
    ASSERT_NE(first->ratingLabel(), nullptr);
    EXPECT_EQ(first->ratingLabel()->text(), QStringLiteral("4"));
    EXPECT_EQ(second->timeLabel(), nullptr) << "no preparation and no cooking time";
    EXPECT_EQ(second->ratingLabel(), nullptr) << "a rating of 0";
    EXPECT_EQ(first->hintLabel()->text(), QStringLiteral("Tap to assign a course"));
    // Outside selection mode a tile has a chevron and no checkbox. In selection mode it is the
    // other way round.
    EXPECT_NE(first->chevron(), nullptr);
    EXPECT_EQ(first->checkBox(), nullptr);
    EXPECT_EQ(first->pictureBox()->size(), QSize(64, 64));
    // No built-in course: the primary container; "lunch" is none either.
    EXPECT_EQ(first->backdropColor(), second->backdropColor());
}

TEST_F(UncategorizedRecipesScreen, SelectionStartsWithALongPressAndEndsWithTheLastDeselection)
{
    fillValues();
    quillmere::UncategorizedRecipesScreen* screen = triage();
    ASSERT_NE(screen, nullptr);
    // A tap outside selection mode opens the recipe instead: checked last.
    UncategorizedRecipeTile* tile = screen->tile(QStringLiteral("f_commas"));
    ASSERT_NE(tile, nullptr);
    // Only the press is sent. The button stays down while waitUntil lets time pass, and the long
    // press fires before any release.
    QTest::mousePress(tile, Qt::LeftButton, {}, QPoint(100, 20));
    ASSERT_TRUE(waitUntil([&] { return screen->selection().isSelecting(); }));
    // The tile is looked up again instead of using the pointer from before the mode change, since
    // its parts differ in selection mode.
    QTest::mouseRelease(screen->tile(QStringLiteral("f_commas")), Qt::LeftButton, {}, QPoint(100, 20));
    settle();
    EXPECT_EQ(screen->selection().ids(), QStringList{"f_commas"}) << "the release after a long press is no tap";
    EXPECT_EQ(screen->titleText(), QStringLiteral("1 selected"));
    ASSERT_NE(screen->closeButton(), nullptr);
    EXPECT_TRUE(screen->strip()->isVisible());
    // The total is the length of the list: fillValues leaves six kitchen recipes without a known
    // course.
    EXPECT_EQ(screen->stripLabel()->text(), QStringLiteral("1 of 6"));
    EXPECT_TRUE(screen->bulkBar()->isVisible());
    for (const UncategorizedRecipeTile* shown : screen->tiles()) {
        ASSERT_NE(shown->checkBox(), nullptr);
        EXPECT_EQ(shown->checkBox()->isChecked(), shown->parts().recipe.id == QStringLiteral("f_commas"));
        EXPECT_EQ(shown->chevron(), nullptr);
    }

    // A long press in selection mode changes nothing; taps and the checkbox toggle.
    screen->longPress(QStringLiteral("g_empty"));
    EXPECT_EQ(screen->selection().count(), 1);
    QTest::mouseClick(screen->tile(QStringLiteral("g_empty")), Qt::LeftButton, {}, QPoint(100, 20));
    settle();
    screen->tile(QStringLiteral("c_space"))->checkBox()->click();
    settle();
    // The ids keep the order of selection, not that of the list: c_space comes first in the list
    // but was chosen last.
    EXPECT_EQ(screen->selection().ids(), (QStringList{"f_commas", "g_empty", "c_space"}));
    EXPECT_EQ(screen->stripLabel()->text(), QStringLiteral("3 of 6"));
    // Takes two of the three away, so c_space alone still holds the mode open. Deselecting it
    // below has to end the mode without the close button.
    for (const QString id : {QStringLiteral("f_commas"), QStringLiteral("g_empty")}) {
        screen->tap(id);
        settle();
    }
    EXPECT_TRUE(screen->selection().isSelecting());
    screen->tile(QStringLiteral("c_space"))->checkBox()->click();
    settle();
    EXPECT_FALSE(screen->selection().isSelecting()) << "the last deselection leaves";
    EXPECT_FALSE(screen->strip()->isVisible());
    EXPECT_FALSE(screen->bulkBar()->isVisible());
    EXPECT_EQ(screen->tiles().first()->checkBox(), nullptr);
    EXPECT_EQ(screen->closeButton(), nullptr);

    // Outside selection mode a tap opens the recipe.
    QTest::mouseClick(screen->tile(QStringLiteral("g_empty")), Qt::LeftButton, {}, QPoint(100, 20));
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == QStringLiteral("/recipe/g_empty"); }));
    // Opening a recipe from here also stores when it was viewed, so the field must no longer be
    // empty.
    EXPECT_FALSE(field(QStringLiteral("g_empty"), "last_viewed_at").isEmpty());
}

TEST_F(UncategorizedRecipesScreen, BothSelectAllsSelectTheSameAndKeepWhatWasChosen)
{
    fillValues();
    // One round for the button in the strip and one for the button in the header, both against the
    // same expected ids.
    for (const bool fromStrip : {true, false}) {
        SCOPED_TRACE(fromStrip);
        quillmere::UncategorizedRecipesScreen* screen = triage();
        ASSERT_NE(screen, nullptr);
        // l_catcase is last in the list. After select all it still comes first, because the
        // earlier choice keeps its place and the five others are added behind it in list order.
        screen->longPress(QStringLiteral("l_catcase"));
        settle();
        (fromStrip ? screen->stripSelectAll() : screen->headerSelectAll())->click();
        settle();
        EXPECT_EQ(screen->selection().ids(),
            (QStringList{"l_catcase", "c_space", "f_commas", "g_empty", "i_case", "j_unknown"}));
        EXPECT_EQ(screen->titleText(), QStringLiteral("6 selected"));
        // The close button drops the chosen ids together with the mode, so the count goes from 6
        // to 0.
        screen->closeButton()->click();
        settle();
        EXPECT_FALSE(screen->selection().isSelecting());
        EXPECT_EQ(screen->selection().count(), 0);
    }
}

TEST_F(UncategorizedRecipesScreen, SelectedIdsThatLeaveTheListStayCounted)
{
    fillValues();
    quillmere::UncategorizedRecipesScreen* screen = triage();
    ASSERT_NE(screen, nullptr);
    screen->longPress(QStringLiteral("c_space"));
    // In selection mode a tap adds to the selection, so two recipes are chosen before one of them
    // leaves the list.
    screen->tap(QStringLiteral("j_unknown"));
    settle();
    // The edit sets nothing but the course. It goes through the DAO and not through the screen, as
    // a change from elsewhere would.
    RecipesCompanion edit;
    edit.courseId = std::optional(QStringLiteral("main"));
    await(db().recipeDao().updateRecipeFields(QStringLiteral("j_unknown"), edit));
    ASSERT_TRUE(waitUntil([&] { return !screen->listedIds().contains(QStringLiteral("j_unknown")); }));
    // The selection does not shrink with the list. j_unknown is still counted although it has no
    // tile any more, while the total falls from 6 to 5: "2 of 5".
    EXPECT_EQ(screen->titleText(), QStringLiteral("2 selected"));
    EXPECT_EQ(screen->stripLabel()->text(), QStringLiteral("2 of 5"));
    EXPECT_EQ(screen->tiles().size(), 5);
}

TEST_F(UncategorizedRecipesScreen, TheBarRunsItsFourActionsThroughTheirPickers)
{
    fillValues();
    quillmere::UncategorizedRecipesScreen* screen = triage(QStringLiteral("?type=category"));
    ASSERT_NE(screen, nullptr);
    QStringList labels;
    for (const BulkBarCell* cell : screen->bulkBar()->cells())
        labels << cell->text();
    // The order is fixed as well as the names, since the list is compared as a whole.
    EXPECT_EQ(labels, (QStringList{"Course", "Category", "Favorite", "Delete"}));

    // Course through the plain picker: the recipes leave the list.
    screen->longPress(QStringLiteral("c_space"));
    screen->tap(QStringLiteral("f_commas"));
    settle();
    tapCell(*screen, QStringLiteral("Course"));
    auto* picker = openSheet<BulkTaxonomyPicker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->titleLabel()->text(), QStringLiteral("Set Course"));
    EXPECT_EQ(picker->rows().size(), 9);
    // The rows carry the id of their course or category as object name, so the test can pick one
    // whatever its label or position.
    picker->findChild<BulkTaxonomyRow*>(QStringLiteral("side"))->click();
    // The mode ends when the action is done, so the stored value is read only after this wait.
    ASSERT_TRUE(waitUntil([&] { return !screen->selection().isSelecting(); }));
    EXPECT_EQ(field(QStringLiteral("c_space"), "course_id"), QStringLiteral("side"));
    ASSERT_TRUE(waitUntil([&] { return !screen->listedIds().contains(QStringLiteral("f_commas")); }));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Course set for 2 recipes"));

    // Category replaces the list of categories.
    AppSnackbar::dismiss();
    // A new long press is needed, because the course action has ended the selection.
    screen->longPress(QStringLiteral("g_empty"));
    settle();
    tapCell(*screen, QStringLiteral("Category"));
    // The first picker may still be in the window. openSheet skips it because it has been handed
    // out before.
    picker = openSheet<BulkTaxonomyPicker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->titleLabel()->text(), QStringLiteral("Set Category"));
    picker->findChild<BulkTaxonomyRow*>(QStringLiteral("soup"))->click();
    // Waits for the stored value itself, and then for the message and the end of the selection, so
    // nothing runs on into the next action.
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("g_empty"), "category_id") == QStringLiteral("soup"); }));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Category set for 1 recipe"));
    ASSERT_TRUE(waitUntil([&] { return !screen->selection().isSelecting(); }));

    // Favourite always sets.
    AppSnackbar::dismiss();
    screen->longPress(QStringLiteral("j_unknown"));
    screen->tap(QStringLiteral("l_catcase"));
    settle();
    tapCell(*screen, QStringLiteral("Favorite"));
    // Waits for the recipe chosen second and then reads the first directly. Being a favourite does
    // not change the listing, so j_unknown is still there for the delete below.
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("l_catcase"), "is_favorite") == QStringLiteral("1"); }));
    EXPECT_EQ(field(QStringLiteral("j_unknown"), "is_favorite"), QStringLiteral("1"));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("2 recipes favorited"));
    ASSERT_TRUE(waitUntil([&] { return !screen->selection().isSelecting(); }));

    // Delete: cancelled keeps everything, confirmed moves to the trash.
    AppSnackbar::dismiss();
    screen->longPress(QStringLiteral("j_unknown"));
    settle();
    tapCell(*screen, QStringLiteral("Delete"));
    auto* dialog = openSheet<BulkDeleteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete 1 recipe?"));
    // Cancelling must leave both sides as they were: the recipe stays stored without a deletion
    // time and the selection stays open.
    dialog->cancelButton()->click();
    settle();
    EXPECT_TRUE(screen->selection().isSelecting());
    EXPECT_TRUE(field(QStringLiteral("j_unknown"), "deleted_at").isEmpty());
    // The same selection is used again, which works only because cancelling has kept it.
    tapCell(*screen, QStringLiteral("Delete"));
    dialog = openSheet<BulkDeleteDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->deleteButton()->click();
    // A deleted recipe keeps its row and gets a deletion time. Then it must also leave the open
    // list and be announced.
    ASSERT_TRUE(waitUntil([&] { return !field(QStringLiteral("j_unknown"), "deleted_at").isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !screen->listedIds().contains(QStringLiteral("j_unknown")); }));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("1 recipe moved to trash"));
}

TEST_F(UncategorizedRecipesScreen, AnEmptyOrTidyCookbookShowsTheAllDoneMessageOfTheMode)
{
    // The empty round has to run first: the recipe added for the tidy round stays in the file for
    // the rest of the test.
    for (const bool tidy : {false, true}) {
        if (tidy)
            add(QStringLiteral("placed"), QStringLiteral("main"), QStringLiteral("soup"));
        // "other" is no known type and so gives category mode. The recipe of the tidy round has a
        // known course and a known category, so both modes end up with nothing to list.
        for (const auto& [query, line] : {std::pair{"?type=course", "All recipes have a course!"},
                 std::pair{"?type=other", "All recipes are categorized!"}}) {
            SCOPED_TRACE(std::string(query) + (tidy ? " tidy" : " empty"));
            quillmere::UncategorizedRecipesScreen* screen = triage(QString::fromLatin1(query));
            ASSERT_NE(screen, nullptr);
            // An empty list must show the message and not the loading view, which would otherwise
            // look like a load that never ends.
            EXPECT_TRUE(screen->doneView()->isVisible());
            EXPECT_FALSE(screen->loadingView()->isVisible());
            EXPECT_EQ(screen->doneLine()->text(), QString::fromLatin1(line));
            EXPECT_TRUE(screen->tiles().isEmpty());
        }
    }
}

TEST_F(UncategorizedRecipesScreen, ScreenshotsOfBothModesInBothLayouts)
{
    fillValues();
    // The title is long enough to be cut in a tile. The times add up to 95 minutes, so the picture
    // also has "1h 35m", and with neither course nor category the recipe is listed in both modes.
    auto timed = RecipesCompanion::insert(QStringLiteral("m_timed"), QStringLiteral("kitchen"), QStringLiteral("Slow-cooked beans with a long title that is cut"));
    timed.prepTimeMinutes = std::optional<qint64>(20);
    timed.cookTimeMinutes = std::optional<qint64>(75);
    timed.rating = std::optional<qint64>(5);
    await(db().recipeDao().insertRecipe(timed));
    for (ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const char* type : {"course", "category"}) {
            // Five widths, each with and without a selection, in two modes and two themes: 2 x 2 x
            // 5 x 2 gives 40 pictures.
            for (int width : {940, 1280, 1920, 390, 700}) {
                for (const bool selecting : {false, true}) {
                    quillmere::UncategorizedRecipesScreen* screen = triage(QStringLiteral("?type=") + type, width);
                    ASSERT_NE(screen, nullptr);
                    if (selecting) {
                        // c_space and m_timed are listed in both modes, so the same two ids can be
                        // selected in each round.
                        screen->longPress(QStringLiteral("c_space"));
                        screen->tap(QStringLiteral("m_timed"));
                        settle();
                    }
                    // Every loop variable is part of the name, so no picture overwrites another.
                    // An example is "triage_course_940_light_selecting"; without a selection the
                    // last part is empty.
                    const QString name = QStringLiteral("triage_%1_%2_%3%4")
                                             .arg(QString::fromLatin1(type))
                                             .arg(width)
                                             .arg(theme, selecting ? QStringLiteral("_selecting") : QString());
                    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
                }
            }
        }
    }
}

} // namespace uncategorized_recipes_screen_test
