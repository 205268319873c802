// The edit-meal sheet over a real library: the colour keys with their colour and swatch, what
// each swatch stores, the move that keeps the time of day, the date picker's range, the header's
// titles and subtitles, the writes that close the sheet, and a picker answered too late.
#include "planner_fixture.h"

#include "theme/color_math.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/color_swatch_button.h"
#include "ui/screens/planner/day_timeline.h"
#include "ui/screens/planner/edit_meal_sheet.h"
#include "ui/screens/planner/meal_block.h"
#include "ui/screens/planner/meal_color_row.h"
#include "ui/screens/planner/meal_type_picker_sheet.h"
#include "ui/screens/planner/recipe_picker_sheet.h"
#include "ui/screens/planner/recipe_search_list.h"
#include "ui/screens/planner/recipe_search_model.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"
#include "ui/widgets/date_time_pickers/time_picker_sheet.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace edit_meal_sheet_test {

// The opaque ARGB colour expected on a Lunch meal whenever its colour key is missing, automatic or
// cannot be read. The tests plan their coloured meals as Lunch so that this one value serves as
// the fallback.
constexpr QRgb kLunch = 0xFF12938C;

// Without a zone argument QDateTime means local time, so expected values built here follow
// whatever local zone the test runs in.
QDateTime at(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

// Adds to the planner fixture a way to get from a stored meal to its open sheet, plus direct
// database access. Tests write through the helpers or by clicking, then read the result back with
// row(), so an assertion concerns what was stored and not just what the sheet shows.
class EditMealSheetTest : public PlannerTest {
protected:
    // Opens the planner on the meal's day and the sheet for the meal.
    EditMealSheet* edit(const QString& id, const QDateTime& date, int width = 1280)
    {
        // The day and the view mode are set before openPlanner() so that the screen comes up on
        // the day timeline holding the meal.
        state().selectedDate().set(date);
        storeMode(QStringLiteral("day"));
        PlannerScreen* screen = openPlanner(width);
        if (!screen)
            return nullptr;
        // Waiting for a block equal to the whole stored row, not just one with the same id,
        // matters when a test reopens a meal it has just changed: a block still showing the old
        // time or type does not count, so the sheet starts from current data.
        const MealPlan stored = row(id);
        EXPECT_TRUE(waitUntil([&] {
            for (const MealBlock* block : screen->timeline()->blocks()) {
                if (block->meal().mealPlan == stored)
                    return true;
            }
            return false;
        }));
        // The meal is copied out of its block, so the sheet is opened with a value that does not
        // depend on the block still existing. If no block has the id, nothing is opened and the
        // caller gets null, which is why callers assert on the returned pointer.
        std::optional<MealPlanWithRecipe> meal;
        for (const MealBlock* block : screen->timeline()->blocks()) {
            if (block->meal().mealPlan.id == id)
                meal = block->meal();
        }
        if (meal)
            screen->showEditMeal(*meal);
        settle();
        return openSheet();
    }

    // The sheet now open; one that was closed may still be on its way out.
    EditMealSheet* openSheet() const
    {
        // A closed sheet can remain a child of the window until it is destroyed, so a plain
        // findChild() could return the previous one. Filtering on isOpen() makes this work in
        // tests that open several sheets in a row.
        for (EditMealSheet* sheet : m_window->findChildren<EditMealSheet*>()) {
            if (sheet->isOpen())
                return sheet;
        }
        return nullptr;
    }

    // Reads the meal afresh from the database on each call, which lets waitUntil() poll it for a
    // write to land. An unknown id gives a default MealPlan instead of a failure, so the removal
    // test counts meals rather than looking for the row.
    MealPlan row(const QString& id)
    {
        const QList<MealPlan> rows = await(m_context->database().database().select<MealPlan>(
            QStringLiteral("SELECT * FROM meal_plans WHERE id = ?"), {id}));
        return rows.isEmpty() ? MealPlan{} : rows.front();
    }

    // Stores the key as given, bypassing the swatches, so that keys no swatch would produce can be
    // tested too. A nullopt clears the colour.
    void setColor(const QString& id, const std::optional<QString>& key)
    {
        await(dao().updateMealPlanCardColor(id, key));
    }

    // The servings are free text in the recipe, hence the string parameter. Both values are placed
    // inside quoted SQL literals, so they must not contain a single quote themselves.
    void setServings(const QString& recipeId, const QString& servings)
    {
        await(m_context->database().database().customStatement(
            QStringLiteral("UPDATE recipes SET servings = '%1' WHERE id = '%2'").arg(servings, recipeId)));
    }

    bool sheetOpen() const { return openSheet() != nullptr; }
};

TEST_F(EditMealSheetTest, EveryColourKeyHasItsColourAndSelectsItsSwatch)
{
    plan(QStringLiteral("m"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"));
    const QColor accent = appColors(m_window.get()).accent;
    const QColor lunch = QColor::fromRgba(kLunch);
    // One stored key, the colour the sheet must show for it, and the index of the swatch that must
    // be selected. A nullopt swatch means that none of the seven may be selected.
    struct Case {
        std::optional<QString> key;
        QColor color;
        std::optional<int> swatch;
    };
    // Rotations wrap round the circle: 400 - 360 = 40 and -40 + 360 = 320, yet neither key selects
    // a swatch. The prefix is case-sensitive and a space before the number is refused, so both
    // fall back to the Lunch colour. Custom values are hex of which the last eight digits count:
    // 123456789 gives 0x23456789, and the twenty-digit key, too long for 64 bits, still gives
    // 0x3366CCDD. A custom key without usable hex shows the Lunch colour but keeps swatch 6
    // selected.
    const Case cases[] = {
        {std::nullopt, lunch, 0},
        {QString(""), lunch, 0},
        {QStringLiteral("auto"), lunch, 0},
        {QStringLiteral("rot:0"), color::rotateHue(accent, 0), 1},
        {QStringLiteral("rot:400"), color::rotateHue(accent, 40), std::nullopt},
        {QStringLiteral("rot:-40"), color::rotateHue(accent, 320), std::nullopt},
        {QStringLiteral("rot:abc"), lunch, std::nullopt},
        {QStringLiteral("ROT:40"), lunch, std::nullopt},
        {QStringLiteral("rot: 40"), lunch, std::nullopt},
        {QStringLiteral("custom:ff3366cc"), QColor::fromRgba(0xFF3366CC), 6},
        {QStringLiteral("custom:123456789"), QColor::fromRgba(0x23456789), 6},
        {QStringLiteral("custom:ABCDEF0123FF3366CCDD"), QColor::fromRgba(0x3366CCDD), 6},
        {QStringLiteral("custom:0x12"), lunch, 6},
        {QStringLiteral("custom:"), lunch, 6},
    };
    for (const Case& c : cases) {
        // NULL is spelled out in the trace so that a failure there can be told from one with the
        // empty key.
        SCOPED_TRACE(c.key.value_or(QStringLiteral("NULL")).toStdString());
        setColor(QStringLiteral("m"), c.key);
        EditMealSheet* sheet = edit(QStringLiteral("m"), day(2025, 12, 15));
        ASSERT_NE(sheet, nullptr);
        // Comparing rgba() values and not QColor objects ignores differences in colour model and
        // in precision beyond eight bits, which QColor's own equality would report.
        EXPECT_EQ(sheet->cardColor().rgba(), c.color.rgba());
        const QList<QAbstractButton*> swatches = sheet->colorRow()->swatches();
        ASSERT_EQ(swatches.size(), 7);
        // An empty optional never equals an index, so for a key without a swatch this loop
        // requires all seven to be unselected.
        for (int i = 0; i < swatches.size(); ++i)
            EXPECT_EQ(static_cast<ColorSwatchButton*>(swatches[i])->isSelected(), c.swatch == i) << i;
        // The custom swatch also has to be painted in the resolved colour, including the fallback
        // colour when the custom value cannot be read.
        if (c.swatch == 6)
            EXPECT_EQ(static_cast<ColorSwatchButton*>(swatches[6])->fill().value_or(QColor()).rgba(), c.color.rgba());
        // Each case closes its sheet before the next begins; otherwise openSheet() could find this
        // one still open and check the wrong key.
        AdaptiveSheet::of(sheet)->finish();
        settle();
    }
}

TEST_F(EditMealSheetTest, SwatchesStoreTheirKeyAndAutomaticStoresNull)
{
    plan(QStringLiteral("m"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"));
    // Starting from a stored rotation means that both clicks below have to replace an existing
    // value: rot:40 becomes rot:150, which then becomes NULL.
    setColor(QStringLiteral("m"), QStringLiteral("rot:40"));
    EditMealSheet* sheet = edit(QStringLiteral("m"), day(2025, 12, 15));
    ASSERT_NE(sheet, nullptr);
    const QList<QAbstractButton*> swatches = sheet->colorRow()->swatches();
    swatches[3]->click();
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("m")).cardColor == QStringLiteral("rot:150"); }));
    EXPECT_TRUE(sheetOpen()) << "a colour keeps the sheet open";
    EXPECT_TRUE(static_cast<ColorSwatchButton*>(swatches[3])->isSelected());
    // Automatic is written as NULL, not as the text "auto", although the sheet reads both the same
    // way. The sheet's own key and colour must follow while it stays open.
    swatches[0]->click();
    ASSERT_TRUE(waitUntil([&] { return !row(QStringLiteral("m")).cardColor.has_value(); }));
    EXPECT_EQ(sheet->colorKey(), std::nullopt);
    EXPECT_EQ(sheet->cardColor().rgba(), kLunch);
}

TEST_F(EditMealSheetTest, AMoveKeepsTheTimeOfDayAndAnUntimedMealUntimed)
{
    // The stored time is a full date and time, so a move has to rewrite it along with the date: 3
    // March 8:30 becomes 10 March 8:30. A meal without a time must not gain one by being moved.
    const std::pair<const char*, std::optional<QDateTime>> cases[] = {
        {"timed", at(2025, 3, 3, 8, 30)},
        {"untimed", std::nullopt},
    };
    for (const auto& [name, time] : cases) {
        SCOPED_TRACE(name);
        const QString id = QString::fromLatin1(name);
        plan(id, day(2025, 3, 3), std::nullopt, QStringLiteral("Breakfast"), time);
        EditMealSheet* sheet = edit(id, day(2025, 3, 3));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->dateText()->text(), u"Mar 3");
        sheet->moveRow()->click();
        settle();
        auto* picker = m_window->findChild<DatePickerSheet*>();
        ASSERT_NE(picker, nullptr);
        // The picker opens on the meal's own day, not on today. Its limits are fixed here as 1
        // January 2024 and 1 January 2028.
        EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2025, 3, 3));
        EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2024, 1, 1));
        EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2028, 1, 1));
        picker->calendar()->setSelectedDate(QDate(2025, 3, 10));
        picker->okButton()->click();
        ASSERT_TRUE(waitUntil([&] { return row(id).date == day(2025, 3, 10); }));
        EXPECT_EQ(row(id).time, time ? std::optional(at(2025, 3, 10, 8, 30)) : std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));
        EXPECT_EQ(toastText(), u"Moved to Mar 10");
        // Both cases end with the same toast text, so one left over from the first would satisfy
        // the check in the second even if that move showed none.
        AppSnackbar::dismiss();
    }
}

TEST_F(EditMealSheetTest, ADayOutsideTheRangeOpensOnTheNearerEndAndMovesNothingUnasked)
{
    // June 2019 lies before the picker's first day, 1 January 2024, so the calendar can only
    // preselect that limit. The preselected day differs from the meal's, and merely looking at it
    // must not count as choosing it.
    plan(QStringLiteral("old"), day(2019, 6, 1), std::nullopt, QStringLiteral("Lunch"));
    EditMealSheet* sheet = edit(QStringLiteral("old"), day(2019, 6, 1));
    ASSERT_NE(sheet, nullptr);
    sheet->moveRow()->click();
    settle();
    auto* picker = m_window->findChild<DatePickerSheet*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2024, 1, 1));
    // Cancelling has to leave the 2019 date in the row and return to a sheet that is still open,
    // unlike a confirmed move, which closes it.
    picker->cancelButton()->click();
    settle();
    EXPECT_EQ(row(QStringLiteral("old")).date, day(2019, 6, 1));
    EXPECT_TRUE(sheetOpen());
}

TEST_F(EditMealSheetTest, TheHeaderFallsBackToMealAndReplaceGivesItARecipe)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Lasagne"));
    // The time 12:30 differs from the 12:00 a Lunch without a time shows, so the subtitle proves
    // that the stored time wins over the type's.
    plan(QStringLiteral("bare"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"), at(2025, 12, 15, 12, 30));
    EditMealSheet* sheet = edit(QStringLiteral("bare"), day(2025, 12, 15));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleLabel()->text(), u"Meal");
    EXPECT_EQ(sheet->subtitleLabel()->text(), u"Lunch \u00B7 12:30 PM");
    EXPECT_EQ(sheet->dateText()->text(), u"Today");
    sheet->header()->click();
    settle();
    EXPECT_TRUE(sheetOpen()) << "without a recipe the header does nothing";
    sheet->replaceRow()->click();
    settle();
    auto* picker = m_window->findChild<RecipePickerSheet*>();
    ASSERT_NE(picker, nullptr);
    // The recipes arrive asynchronously, and the list has no row to click until the model holds
    // the one recipe.
    ASSERT_TRUE(waitUntil([&] { return picker->recipes()->model()->rowCount() == 1; }));
    QListView* list = picker->recipes()->list();
    // Rows of a QListView are painted, not widgets, so the click goes to the viewport at the
    // centre of the row's rectangle.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("bare")).recipeId == QStringLiteral("r1"); }));
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));
}

TEST_F(EditMealSheetTest, TheSubtitleAddsTheServingsAndTheHeaderOpensTheRecipe)
{
    addRecipe(QStringLiteral("r4"), QStringLiteral("Stew"));
    addRecipe(QStringLiteral("rl"), QStringLiteral("Bread"));
    addRecipe(QStringLiteral("r0"), QStringLiteral("Salad"));
    // A bare number gets the word "servings" added, text that already names a unit is shown as it
    // is, and r0, whose servings are not set here, leaves the part out together with its
    // separator.
    setServings(QStringLiteral("r4"), QStringLiteral("4"));
    setServings(QStringLiteral("rl"), QStringLiteral("2 loaves"));
    plan(QStringLiteral("a"), day(2025, 12, 16), QStringLiteral("r4"), QStringLiteral("Dinner"));
    plan(QStringLiteral("b"), day(2025, 12, 16), QStringLiteral("rl"), QStringLiteral("Snack"));
    plan(QStringLiteral("c"), day(2025, 12, 16), QStringLiteral("r0"), QStringLiteral("Lunch"));
    // These meals are planned without a time, so the times shown come from the type: 6 PM for
    // Dinner, 3 PM for Snack and noon for Lunch.
    const std::pair<const char*, const char*> cases[] = {
        {"a", "Dinner \u00B7 6:00 PM \u00B7 4 servings"},
        {"b", "Snack \u00B7 3:00 PM \u00B7 2 loaves"},
        {"c", "Lunch \u00B7 12:00 PM"},
    };
    for (const auto& [id, subtitle] : cases) {
        SCOPED_TRACE(id);
        EditMealSheet* sheet = edit(QString::fromLatin1(id), day(2025, 12, 16));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->subtitleLabel()->text(), QString::fromUtf8(subtitle));
        EXPECT_EQ(sheet->dateText()->text(), u"Dec 16");
        AdaptiveSheet::of(sheet)->finish();
        settle();
    }
    EditMealSheet* sheet = edit(QStringLiteral("a"), day(2025, 12, 16));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleLabel()->text(), u"Stew");
    // With a recipe the header is a link: it goes to the recipe's page and the sheet must be gone
    // by then, so it does not cover the new page.
    sheet->header()->click();
    ASSERT_TRUE(waitUntil([&] { return m_router.currentLocation() == u"/recipe/r4"; }));
    EXPECT_FALSE(sheetOpen());
}

// On a narrow window the bottom sheet is shorter than its rows and scrolls; the header keeps its
// height instead of being squeezed to the app's button height.
TEST_F(EditMealSheetTest, TheHeaderKeepsItsHeightInAShortSheet)
{
    addRecipe(QStringLiteral("r4"), QStringLiteral("[Weeknight] Green Curry"));
    plan(QStringLiteral("a"), day(2025, 12, 16), QStringLiteral("r4"), QStringLiteral("Dinner"));
    EditMealSheet* sheet = edit(QStringLiteral("a"), day(2025, 12, 16), 390);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->header()->height(), 68);
    // The header could have its full height while the title inside is still cut off, so the label
    // is measured against its own size hint as well.
    EXPECT_GE(sheet->titleLabel()->height(), sheet->titleLabel()->sizeHint().height());
}

TEST_F(EditMealSheetTest, TimeTypeAndRemovalWriteAndClose)
{
    // One meal passes through all three writes in turn, and each step relies on what the one
    // before stored. Since every write closes the sheet, it is reopened between them.
    plan(QStringLiteral("m"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"));
    EditMealSheet* sheet = edit(QStringLiteral("m"), day(2025, 12, 15));
    ASSERT_NE(sheet, nullptr);
    sheet->changeTimeRow()->click();
    settle();
    auto* time = m_window->findChild<TimePickerSheet*>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->timeEdit()->time(), QTime(12, 0)) << "the type's time for an untimed meal";
    time->timeEdit()->setTime(QTime(19, 15));
    time->okButton()->click();
    // The picker yields only a time of day; it must be stored joined to the meal's own date, 15
    // December.
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("m")).time == at(2025, 12, 15, 19, 15); }));
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));

    sheet = edit(QStringLiteral("m"), day(2025, 12, 15));
    ASSERT_NE(sheet, nullptr);
    sheet->changeTypeRow()->click();
    settle();
    auto* types = m_window->findChild<MealTypePickerSheet*>();
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->rows().size(), 6);
    // Index 5 is the last of the six types, Snack. Its usual time is 3 PM, so the check that 19:15
    // remains shows that changing the type does not reset a time already set.
    types->rows()[5]->click();
    ASSERT_TRUE(waitUntil([&] { return row(QStringLiteral("m")).mealType == u"Snack"; }));
    EXPECT_EQ(row(QStringLiteral("m")).time, at(2025, 12, 15, 19, 15)) << "the time stays";
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));

    sheet = edit(QStringLiteral("m"), day(2025, 12, 15));
    ASSERT_NE(sheet, nullptr);
    sheet->removeRow()->click();
    ASSERT_TRUE(waitUntil([&] { return mealCount() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return !sheetOpen(); }));
    EXPECT_EQ(toastText(), u"Meal removed");
}

TEST_F(EditMealSheetTest, APickerAnsweredAfterTheSheetWasDismissedWritesNothing)
{
    plan(QStringLiteral("m"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"));
    EditMealSheet* sheet = edit(QStringLiteral("m"), day(2025, 12, 15));
    ASSERT_NE(sheet, nullptr);
    sheet->changeTypeRow()->click();
    settle();
    auto* types = m_window->findChild<MealTypePickerSheet*>();
    ASSERT_NE(types, nullptr);
    // The sheet goes away underneath the type picker, which was opened from it and would normally
    // hand its answer back to it.
    AdaptiveSheet::of(sheet)->finish();
    settle();
    ASSERT_FALSE(sheetOpen());
    // The picker is looked up again because closing the sheet may have destroyed it, leaving the
    // earlier pointer dangling. If it is gone there is nothing to click; if it survives, its
    // answer must have no effect.
    types = m_window->findChild<MealTypePickerSheet*>();
    if (types)
        types->rows()[5]->click();
    // A write would land asynchronously, so it is given time to arrive before the row is checked.
    settle();
    EXPECT_EQ(row(QStringLiteral("m")).mealType, u"Lunch");
}

// Runs the planner with German as its language while reusing the same helpers.
class EditMealSheetGermanTest : public EditMealSheetTest {
protected:
    QString language() const override { return QStringLiteral("de"); }
};

TEST_F(EditMealSheetGermanTest, TheMoveToastReadsTheSameInGerman)
{
    plan(QStringLiteral("m"), day(2025, 12, 15), std::nullopt, QStringLiteral("Lunch"));
    EditMealSheet* sheet = edit(QStringLiteral("m"), day(2025, 12, 15));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->dateText()->text(), u"Heute");
    sheet->moveRow()->click();
    settle();
    auto* picker = m_window->findChild<DatePickerSheet*>();
    ASSERT_NE(picker, nullptr);
    // The sheet's date text is translated, but the toast is expected in English with an English
    // month name. The move also crosses into 2026, and the toast still shows no year.
    picker->calendar()->setSelectedDate(QDate(2026, 3, 5));
    picker->okButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Moved to Mar 5"; }));
}

} // namespace edit_meal_sheet_test
