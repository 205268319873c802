// The add-meal sheet over a real library: the type an hour suggests, the time pill and picker,
// the search over the library, the row it writes and the toast, one meal per sheet, ids that do
// not collide, and a refused insert.
#include "planner_fixture.h"

#include "ui/screens/planner/add_meal_sheet.h"
#include "ui/screens/planner/meal_type_chip.h"
#include "ui/screens/planner/recipe_search_list.h"
#include "ui/screens/planner/recipe_search_model.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/date_time_pickers/time_picker_sheet.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace add_meal_sheet_test {

// The tester follows the model's signals and aborts at the first inconsistency, so it has to be
// attached before the first rows go in.
TEST(AddMealSheet, TheRecipeModelKeepsItsRowsConsistentAcrossLibrariesAndSearches)
{
    RecipeSearchModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<Recipe> recipes;
    for (const char* title : {"Banana pancakes", "Soup", "PAN bread"}) {
        Recipe recipe;
        recipe.id = QString::fromLatin1(title);
        recipe.title = QString::fromLatin1(title);
        recipes.append(recipe);
    }
    model.setRecipes(recipes);
    EXPECT_EQ(model.rowCount(), 3);
    model.setSearch(QStringLiteral("pan"));
    EXPECT_EQ(model.rowCount(), 2);
    // Row 1 is the second match, not the second recipe: "Soup" is filtered out and the rest keep
    // their order. The ids equal the titles here, which makes the row easy to name.
    EXPECT_EQ(model.data(model.index(1, 0), RecipeSearchModel::RecipeIdRole).toString(), u"PAN bread");
    // The search "pan" is still set at this point. A row count of 0 could also mean that nothing
    // matched, so hasRecipes() is asked as well to tell that the library itself is empty.
    model.setRecipes({});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.hasRecipes());
}

class AddMealSheetTest : public PlannerTest {
protected:
    // Opens the planner and then the sheet for Monday, 15 December 2025. Null means that the
    // planner or the sheet did not open, so callers assert on the result. Without a time the sheet
    // is opened as if from no particular hour.
    AddMealSheet* open(std::optional<QTime> time, int width = 1280)
    {
        PlannerScreen* screen = openPlanner(width);
        if (!screen)
            return nullptr;
        screen->showAddMeal(day(2025, 12, 15), time);
        settle();
        // A sheet closed before may still be on its way out.
        for (AddMealSheet* sheet : m_window->findChildren<AddMealSheet*>()) {
            // Picks by state and not by being found first, since a closed sheet can still be a
            // child of the window.
            if (sheet->isOpen())
                return sheet;
        }
        return nullptr;
    }

    // Goes through the model's rows, so it returns what the current search leaves over, in the
    // order of the list.
    QStringList shownTitles(AddMealSheet* sheet)
    {
        QStringList titles;
        RecipeSearchModel* model = sheet->recipes()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            titles.append(model->recipe(i)->title);
        return titles;
    }

    // visualRect() answers in the coordinates of the viewport, so the click has to go to the
    // viewport and not to the list around it. The row must already be loaded.
    void tapRecipe(AddMealSheet* sheet, int row)
    {
        QListView* list = sheet->recipes()->list();
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // Time and card colour are variants, so that a NULL column stays an invalid value and cannot
    // be mistaken for 0 or an empty text.
    struct Row {
        QString id;
        qint64 date;
        QVariant time;
        QString type;
        QString recipe;
        QVariant cardColor;
    };
    // Reads the table with plain SQL, so the tests see the stored values themselves. The rows come
    // sorted by id, not in the order they were added, and a date without a value becomes -1.
    QList<Row> rows()
    {
        QList<Row> out;
        const ResultSet set = await(m_context->database().database().customSelect(
            QStringLiteral("SELECT id, date, time, meal_type, recipe_id, card_color FROM meal_plans ORDER BY id")));
        for (const ResultRow& row : set) {
            out.append({sqlconv::readText(row.at(0)).value_or(QString()), sqlconv::readInteger(row.at(1)).value_or(-1),
                sqlconv::readInteger(row.at(2)) ? QVariant(*sqlconv::readInteger(row.at(2))) : QVariant(),
                sqlconv::readText(row.at(3)).value_or(QString()), sqlconv::readText(row.at(4)).value_or(QString()),
                sqlconv::readText(row.at(5)) ? QVariant(*sqlconv::readText(row.at(5))) : QVariant()});
        }
        return out;
    }
};

TEST_F(AddMealSheetTest, AnHourRowSuggestsTheTypeAndKeepsItsTime)
{
    // The hours stand on both sides of each change: 10 is still Breakfast and 11 is Lunch, 14 and
    // 15 part Lunch from Snack, 16 and 17 Snack from Dinner, 20 and 21 Dinner from Dessert.
    const std::pair<int, const char*> cases[] = {{7, "Breakfast"}, {10, "Breakfast"}, {11, "Lunch"}, {14, "Lunch"},
        {15, "Snack"}, {16, "Snack"}, {17, "Dinner"}, {20, "Dinner"}, {21, "Dessert"}, {23, "Dessert"}};
    for (const auto& [hour, type] : cases) {
        SCOPED_TRACE(hour);
        EXPECT_EQ(AddMealSheet::mealTypeForHour(hour), QString::fromLatin1(type));
    }
    AddMealSheet* sheet = open(QTime(7, 0));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selectedMealType(), u"Breakfast");
    EXPECT_TRUE(sheet->chip(QStringLiteral("Breakfast"))->isSelected());
    EXPECT_FALSE(sheet->chip(QStringLiteral("Dinner"))->isSelected());
    EXPECT_EQ(sheet->timeText(), u"7:00 AM");
    EXPECT_EQ(sheet->titleLabel()->text(), u"Add to Monday");
}

TEST_F(AddMealSheetTest, WithoutATimeItIsAnUntimedDinnerAndThePickerStartsAtTheTypesTime)
{
    AddMealSheet* sheet = open(std::nullopt);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selectedMealType(), u"Dinner");
    EXPECT_EQ(sheet->timeText(), u"Set time");
    EXPECT_TRUE(sheet->clearTimeButton()->isHidden());
    QTest::mouseClick(sheet->chip(QStringLiteral("Dessert")), Qt::LeftButton);
    EXPECT_EQ(sheet->selectedMealType(), u"Dessert");
    EXPECT_FALSE(sheet->chosenTime().has_value()) << "a type sets no time";
    sheet->timePill()->click();
    settle();
    auto* picker = m_window->findChild<TimePickerSheet*>();
    ASSERT_NE(picker, nullptr);
    // Half past seven in the evening is where an untimed dessert belongs. The picker merely starts
    // there; the sheet has no time of its own until OK is pressed.
    EXPECT_EQ(picker->timeEdit()->time(), QTime(19, 30));
    picker->timeEdit()->setTime(QTime(18, 45));
    picker->okButton()->click();
    settle();
    EXPECT_EQ(sheet->chosenTime(), QTime(18, 45));
    EXPECT_EQ(sheet->selectedMealType(), u"Dessert") << "a time keeps the type";
    QTest::mouseClick(sheet->chip(QStringLiteral("Lunch")), Qt::LeftButton);
    EXPECT_EQ(sheet->chosenTime(), QTime(18, 45)) << "a type keeps the time";
    sheet->clearTimeButton()->click();
    EXPECT_FALSE(sheet->chosenTime().has_value());
    EXPECT_EQ(sheet->timeText(), u"Set time");
}

TEST_F(AddMealSheetTest, TheSearchKeepsTitlesThatContainItInAnyCase)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Banana pancakes"));
    addRecipe(QStringLiteral("r2"), QStringLiteral("Soup"));
    addRecipe(QStringLiteral("r3"), QStringLiteral("Pan Bagnat"));
    AddMealSheet* sheet = open(std::nullopt);
    ASSERT_NE(sheet, nullptr);
    // The sheet fills from the library after it opens, so the search has to wait for all three
    // titles.
    ASSERT_TRUE(waitUntil([&] { return sheet->recipes()->model()->rowCount() == 3; }));
    struct Case {
        const char* search;
        QStringList titles;
        const char* empty;
    };
    // The search text is not trimmed. A single space therefore matches the two titles with a space
    // inside them and drops "Soup", while "soup " with its trailing space matches nothing.
    const Case cases[] = {
        {"PAN", {QStringLiteral("Banana pancakes"), QStringLiteral("Pan Bagnat")}, ""},
        {" ", {QStringLiteral("Banana pancakes"), QStringLiteral("Pan Bagnat")}, ""},
        {"soup ", {}, "No recipes found"},
        {"", {QStringLiteral("Banana pancakes"), QStringLiteral("Soup"), QStringLiteral("Pan Bagnat")}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.search);
        sheet->recipes()->searchField()->setText(QString::fromLatin1(c.search));
        QStringList got = shownTitles(sheet);
        QStringList want = c.titles;
        // Both sides are sorted because this test is about which titles remain, not about their
        // order.
        got.sort();
        want.sort();
        EXPECT_EQ(got, want);
        EXPECT_EQ(sheet->recipes()->emptyText(), QString::fromLatin1(c.empty));
    }
}

TEST_F(AddMealSheetTest, AnEmptyLibrarySaysSo)
{
    AddMealSheet* sheet = open(std::nullopt);
    ASSERT_NE(sheet, nullptr);
    settle();
    // A different text from the one for a search without matches, which is "No recipes found".
    EXPECT_EQ(sheet->recipes()->emptyText(), u"No recipes yet");
}

TEST_F(AddMealSheetTest, ATapWritesOneMealClosesTheSheetAndSaysSo)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"));
    AddMealSheet* sheet = open(QTime(7, 30));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->recipes()->model()->rowCount() == 1; }));
    tapRecipe(sheet, 0);
    // The sheet is destroyed once the meal is written, so its pointer must not be used below this
    // line.
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<AddMealSheet*>() == nullptr; }));
    EXPECT_EQ(toastText(), u"Pancakes added to Breakfast");
    const QList<Row> written = rows();
    ASSERT_EQ(written.size(), 1);
    EXPECT_TRUE(written[0].id.startsWith(u"meal_"));
    // Date and time are both stored as seconds since the epoch. The time column holds the full
    // moment, 7:30 on the planned day, and not just the minutes into that day.
    EXPECT_EQ(written[0].date, day(2025, 12, 15).toSecsSinceEpoch());
    EXPECT_EQ(written[0].time, QVariant(QDateTime(QDate(2025, 12, 15), QTime(7, 30)).toSecsSinceEpoch()));
    EXPECT_EQ(written[0].type, u"Breakfast");
    EXPECT_EQ(written[0].recipe, u"r1");
    // No colour was picked, so the column must stay NULL.
    EXPECT_FALSE(written[0].cardColor.isValid());
}

TEST_F(AddMealSheetTest, ASecondTapWhileTheInsertRunsIsIgnoredAndTwoSheetsNeverShareAnId)
{
    // Mended: a second tap planned the meal twice, and two adds in one millisecond shared an id.
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"));
    AddMealSheet* sheet = open(std::nullopt);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->recipes()->model()->rowCount() == 1; }));
    // A copy, so the recipe does not depend on the sheet and its model, which may go away while
    // the adds are running.
    const Recipe recipe = *sheet->recipes()->model()->recipe(0);
    QPointer<AddMealSheet> self(sheet);
    // Both adds are started before either is awaited, so the second one meets the first still at
    // work. The guarded pointer lets the call notice that its sheet is gone.
    auto first = AddMealSheet::addRecipeToMealPlan(self, recipe);
    auto second = AddMealSheet::addRecipeToMealPlan(self, recipe);
    await(std::move(first));
    await(std::move(second));
    settle();
    EXPECT_EQ(mealCount(), 1);
    // The test clock stands still: both sheets add in the same millisecond.
    sheet = open(std::nullopt);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->recipes()->model()->rowCount() == 1; }));
    tapRecipe(sheet, 0);
    ASSERT_TRUE(waitUntil([&] { return mealCount() == 2; }));
    const QList<Row> written = rows();
    // The ids must differ although the clock gives the same millisecond for both, so the time
    // alone cannot be what makes them unique. The comparison holds whichever row sorts first.
    EXPECT_NE(written[0].id, written[1].id);
}

TEST_F(AddMealSheetTest, ARefusedInsertKeepsTheSheetOpenWithoutAToast)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pancakes"));
    // The trigger makes SQLite refuse each insert into the meal table, which stands in for a write
    // that fails.
    await(m_context->database().database().customStatement(QStringLiteral(
        "CREATE TRIGGER refuse_meal BEFORE INSERT ON meal_plans BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    AddMealSheet* sheet = open(std::nullopt);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->recipes()->model()->rowCount() == 1; }));
    tapRecipe(sheet, 0);
    // The end of adding is the one sign to wait for here, since a refused insert brings no new
    // row, no toast and no closing sheet.
    ASSERT_TRUE(waitUntil([&] { return !sheet->isAdding(); }));
    settle();
    EXPECT_NE(m_window->findChild<AddMealSheet*>(), nullptr);
    EXPECT_EQ(toastText(), QString());
    EXPECT_EQ(mealCount(), 0);
}

// Runs the inherited helpers with the app in German.
class AddMealSheetGermanTest : public AddMealSheetTest {
protected:
    QString language() const override { return QStringLiteral("de"); }
};

TEST_F(AddMealSheetGermanTest, TheStoredTypeIsTheEnglishWordAndTheToastNamesIt)
{
    addRecipe(QStringLiteral("r1"), QStringLiteral("Pfannkuchen"));
    AddMealSheet* sheet = open(QTime(8, 0));
    ASSERT_NE(sheet, nullptr);
    // The chip is looked up by the English word and shows the translated one. The same English
    // word goes into the table, so stored meals do not depend on the language.
    EXPECT_EQ(sheet->chip(QStringLiteral("Breakfast"))->label(), u"Frühstück");
    ASSERT_TRUE(waitUntil([&] { return sheet->recipes()->model()->rowCount() == 1; }));
    tapRecipe(sheet, 0);
    ASSERT_TRUE(waitUntil([&] { return mealCount() == 1; }));
    settle();
    EXPECT_EQ(rows()[0].type, u"Breakfast");
    EXPECT_TRUE(toastText().contains(u"Breakfast")) << toastText().toStdString();
}

} // namespace add_meal_sheet_test
