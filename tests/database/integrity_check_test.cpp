// The check that every typed write passes before it reaches SQLite: required columns, NULL in
// non-null columns and text bounds counted in UTF-16 code units, all failures in one error.
#include <gtest/gtest.h>

#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// Sends rows to the insert and update checks, as bare column maps or through companions, and
// compares the refusals with texts written out here, so a change of wording shows up as a failure.
// The TextBounds cases pair a table with a builder that fills the other required columns, which
// leaves the tested text as the only thing that can be refused. The single tests after them cover
// missing values, NULLs, SQL expressions and the difference between inserting and updating. After
// a refusal the stored rows are counted in several tests, to show that nothing was written.
const QString k_tooLong200 = QStringLiteral("Must at most be 200 characters long.");
const QString k_tooShort = QStringLiteral("Must at least be 1 characters long.");
const QString k_required = QStringLiteral("This value was required, but isn't present");
const QString k_notNullable = QStringLiteral(
    "This column is not nullable and doesn't have a default value. Null fields thus can't be inserted.");

QString ascii(int length)
{
    // Each of these letters is one UTF-16 code unit, so the length given is also the length that
    // the bounds count.
    return QString(length, QLatin1Char('a'));
}

// Characters outside the Basic Multilingual Plane: two UTF-16 code units each.
QString astral(int characters)
{
    QString text;
    // U+1F336 lies above U+FFFF and takes a surrogate pair, so astral(100) has a size of 200.
    for (int i = 0; i < characters; ++i)
        text += QString::fromUtf8("\U0001F336");
    return text;
}

struct LengthCase {
    const char* name;
    const TableInfo* table;
    // Builds a full row around the text under test, so that cases for different tables can share
    // one test body.
    ColumnMap (*row)(const QString& text);
    QString text;
    QString field;   // the field named in the refusal, empty when the write is accepted
    // What follows the field name in the refusal; left empty together with field when the row is
    // accepted.
    QString message;
};

ColumnMap ingredient(const QString& text)
{
    ColumnMap m;
    m.add(QStringLiteral("id"), QStringLiteral("i1"));
    m.add(QStringLiteral("recipe_id"), QStringLiteral("r1"));
    // A zero counts as a given value. Leaving the column out would add a second failure to the
    // message, as sort_order is required.
    m.add(QStringLiteral("sort_order"), qint64(0));
    m.add(QStringLiteral("name"), text);
    return m;
}

// Enough for the tables that require nothing beyond an id and a name: categories, shopping
// categories, shopping lists, cookbooks and tags.
ColumnMap idAndName(const QString& text)
{
    ColumnMap m;
    m.add(QStringLiteral("id"), QStringLiteral("x1"));
    m.add(QStringLiteral("name"), text);
    return m;
}

ColumnMap withCookbook(const QString& text)
{
    // Custom courses and categories also need the cookbook they belong to; the id need not exist
    // for the check of the text.
    ColumnMap m = idAndName(text);
    m.add(QStringLiteral("cookbook_id"), QStringLiteral("c1"));
    return m;
}

ColumnMap item(const QString& text)
{
    ColumnMap m = idAndName(text);
    m.add(QStringLiteral("list_id"), QStringLiteral("l1"));
    return m;
}

ColumnMap recipe(const QString& text)
{
    ColumnMap m;
    m.add(QStringLiteral("id"), QStringLiteral("r1"));
    m.add(QStringLiteral("cookbook_id"), QStringLiteral("c1"));
    // The text goes into title here, which has no lower bound: the empty title in the cases below
    // is accepted.
    m.add(QStringLiteral("title"), text);
    return m;
}

ColumnMap step(const QString& text)
{
    ColumnMap m;
    m.add(QStringLiteral("id"), QStringLiteral("s1"));
    m.add(QStringLiteral("recipe_id"), QStringLiteral("r1"));
    m.add(QStringLiteral("sort_order"), qint64(0));
    m.add(QStringLiteral("instruction"), text);
    return m;
}

ColumnMap mealPlan(const QString& text)
{
    ColumnMap m;
    m.add(QStringLiteral("id"), QStringLiteral("m1"));
    // Zero is the epoch, a real date to the check; a date left out is refused, as the last test
    // shows.
    m.add(QStringLiteral("date"), qint64(0));
    m.add(QStringLiteral("name"), text);
    return m;
}

const QString k_name = QStringLiteral("name");

// A limit itself is accepted and one unit more is refused, as with 200 and 201. Length is counted
// in code units, not in visible characters: 26 astral characters make 52 units and break a limit
// of 50, while 100 of them make exactly 200 and fit. The unbounded columns are tried with 1000,
// well above the largest limit in this list.
const LengthCase k_lengthCases[] = {
    {"IngredientNameEmpty", &Ingredient::table(), ingredient, QString(""), k_name, k_tooShort},
    {"IngredientName200", &Ingredient::table(), ingredient, ascii(200), {}, {}},
    {"IngredientName201", &Ingredient::table(), ingredient, ascii(201), k_name, k_tooLong200},
    {"IngredientName100Astral", &Ingredient::table(), ingredient, astral(100), {}, {}},
    {"IngredientName101Astral", &Ingredient::table(), ingredient, astral(101), k_name, k_tooLong200},
    {"CategoryName50", &Category::table(), idAndName, ascii(50), {}, {}},
    {"CategoryName51", &Category::table(), idAndName, ascii(51), k_name,
        QStringLiteral("Must at most be 50 characters long.")},
    {"ShoppingCategoryName50", &ShoppingCategory::table(), idAndName, ascii(50), {}, {}},
    {"ShoppingCategoryName51", &ShoppingCategory::table(), idAndName, ascii(51), k_name,
        QStringLiteral("Must at most be 50 characters long.")},
    {"ShoppingCategoryNameEmpty", &ShoppingCategory::table(), idAndName, QString(""), k_name, k_tooShort},
    {"ShoppingCategoryName26Astral", &ShoppingCategory::table(), idAndName, astral(26), k_name,
        QStringLiteral("Must at most be 50 characters long.")},
    {"ShoppingListName100", &ShoppingList::table(), idAndName, ascii(100), {}, {}},
    {"ShoppingListName101", &ShoppingList::table(), idAndName, ascii(101), k_name,
        QStringLiteral("Must at most be 100 characters long.")},
    {"ShoppingItemName200", &ShoppingListItem::table(), item, ascii(200), {}, {}},
    {"ShoppingItemName201", &ShoppingListItem::table(), item, ascii(201), k_name, k_tooLong200},
    {"CookbookNameUnbounded", &Cookbook::table(), idAndName, ascii(1000), {}, {}},
    {"TagNameUnbounded", &Tag::table(), idAndName, ascii(1000), {}, {}},
    {"CustomCourseNameUnbounded", &CustomCourse::table(), withCookbook, ascii(1000), {}, {}},
    {"CustomCategoryNameUnbounded", &CustomCategory::table(), withCookbook, ascii(1000), {}, {}},
    {"RecipeTitleEmpty", &Recipe::table(), recipe, QString(""), {}, {}},
    {"StepInstructionEmpty", &Step::table(), step, QString(""), {}, {}},
    {"MealPlanNameUnbounded", &MealPlan::table(), mealPlan, ascii(1000), {}, {}},
};

class TextBounds : public ::testing::TestWithParam<LengthCase> {};

TEST_P(TextBounds, InsertIsAcceptedOrRefusedWithTheFieldMessage)
{
    TestDatabase t;
    const LengthCase& c = GetParam();
    const ColumnMap row = c.row(c.text);
    const QString table = c.table->name();
    // Opens the database before counting. The count is taken as a starting point because a new
    // database is not empty everywhere; cookbooks, for one, already has a row.
    const qint64 before = [&] { t.open(); return t.raw().count(table); }();
    const QString error = errorOf(t.db().run([&](SqliteConnection& connection) {
        // The callback supplies the text that names the row in a refusal, here the word "row"
        // after "Sorry,". The captured references stay valid because errorOf waits for the task.
        return connection.insert(*c.table, row, InsertMode::Plain, [] { return QStringLiteral("row"); });
    }));
    if (c.field.isEmpty()) {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(t.raw().count(table), before + 1);
    } else {
        // Both placeholders are filled by a single arg() call, so a percent sign in the first text
        // could not be taken for the second placeholder.
        EXPECT_EQ(error, QStringLiteral("Sorry, row cannot be used for that because: \n• %1: %2\n").arg(c.field, c.message));
        EXPECT_EQ(t.raw().count(table), before);
    }
}

// Replaces the numbered suffixes with the case names. gtest accepts letters, digits and
// underscores there, so a name in the list must have no blanks.
INSTANTIATE_TEST_SUITE_P(Columns, TextBounds, ::testing::ValuesIn(k_lengthCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IntegrityCheck, InsertWithoutRequiredTitleIsRefusedButUpdateWithoutItKeepsTheTitle)
{
    TestDatabase t;
    RecipesCompanion missingTitle;
    missingTitle.id = QStringLiteral("r1");
    missingTitle.cookbookId = QStringLiteral("starter");
    const QString error = errorOf(t.db().insert(missingTitle));
    // Only the end is compared, since the message begins with the text of the row.
    EXPECT_TRUE(error.endsWith(QStringLiteral("• title: ") + k_required + QLatin1Char('\n'))) << error.toStdString();
    EXPECT_EQ(t.raw().count(QStringLiteral("recipes")), 0);

    await(t.db().insert(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Soup"))));
    RecipesCompanion rename;
    // Sets the rating and nothing else. The missing title that stopped the insert is fine here,
    // because an update leaves out what it does not change.
    rename.rating = std::optional<qint64>(4);
    EXPECT_EQ(await(t.db().update(rename, QStringLiteral("id = ?"), {QStringLiteral("r1")})), 1);
    const auto rows = t.raw().rows(QStringLiteral("SELECT title, rating FROM recipes"));
    EXPECT_EQ(rows.front().at(0).toString(), QStringLiteral("Soup"));
    EXPECT_EQ(rows.front().at(1).toInt(), 4);
}

TEST(IntegrityCheck, SettingANonNullColumnWithADefaultToNullIsRefusedOnUpdate)
{
    TestDatabase t;
    await(t.db().insert(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Soup"))));
    ColumnMap clear;
    // An empty SqlValue is an explicit NULL, which differs from not naming the column. The default
    // does not help: it fills in a column that is absent, not one set to NULL.
    clear.add(QStringLiteral("is_favorite"), SqlValue{});
    const QString error = errorOf(t.db().run([&](SqliteConnection& c) {
        return c.update(Recipe::table(), clear, QStringLiteral("id = 'r1'"), {}, [] { return QStringLiteral("p"); });
    }));
    // The refusal names the field as isFavorite although the column was given as is_favorite.
    EXPECT_EQ(error, QStringLiteral("Sorry, p cannot be used for that because: \n• isFavorite: ") + k_notNullable + "\n");
}

TEST(IntegrityCheck, ListsEveryFailingFieldInColumnOrderWithTheRowText)
{
    TestDatabase t;
    IngredientsCompanion bad;
    bad.id = QStringLiteral("i1");
    // Empty but present, so it breaks the lower bound instead of counting as missing. With
    // recipeId and sortOrder left out, the row fails in two different ways at once.
    bad.name = QString("");
    const QString error = errorOf(t.db().insert(bad));
    // The id is valid and not listed. The other three appear in the table's column order,
    // whichever rule they broke.
    EXPECT_EQ(error,
        QStringLiteral("Sorry, ") + bad.toString() + QStringLiteral(" cannot be used for that because: \n")
            + QStringLiteral("• recipeId: ") + k_required + "\n" + QStringLiteral("• sortOrder: ") + k_required + "\n"
            + QStringLiteral("• name: ") + k_tooShort + "\n");
}

TEST(IntegrityCheck, AnSqlExpressionIsAcceptedUnchecked)
{
    TestDatabase t;
    ColumnMap row = idAndName(QString());
    row.addExpression(QStringLiteral("name"), QStringLiteral("'x' || 'y'"));
    ColumnMap onlyExpression;
    onlyExpression.add(QStringLiteral("id"), QStringLiteral("c1"));
    // SQLite works out the value while it runs the insert, so there is no text yet whose length
    // could be checked beforehand.
    onlyExpression.addExpression(QStringLiteral("name"), QStringLiteral("upper('abc')"));
    await(t.db().run([&](SqliteConnection& c) {
        return c.insert(Category::table(), onlyExpression, InsertMode::Plain, [] { return QString(); });
    }));
    // "ABC" shows that the expression was evaluated and not stored as the text upper('abc').
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT name FROM categories WHERE id = 'c1'")).toString(), QStringLiteral("ABC"));
}

TEST(IntegrityCheck, AFoodWithoutIdGetsTheNextRowIdButNotWithoutItsRequiredTexts)
{
    TestDatabase t;
    UsdaFoodsCompanion food;
    food.fdcId = qint64(41);
    food.description = QStringLiteral("Apple");
    food.nutrientsJson = QStringLiteral("{}");
    await(t.db().insert(food));
    UsdaFoodsCompanion withoutId;
    withoutId.description = QStringLiteral("Pear");
    withoutId.nutrientsJson = QStringLiteral("{}");
    await(t.db().insert(withoutId));
    // With the id left out, SQLite gives the new row the largest id in the table plus one: 41 + 1
    // = 42.
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT fdc_id FROM usda_foods WHERE description = 'Pear'")).toLongLong(), 42);

    UsdaFoodsCompanion missing;
    // The id is the one column given, so both missing texts must be named in the same error.
    missing.fdcId = qint64(50);
    const QString error = errorOf(t.db().insert(missing));
    EXPECT_TRUE(error.contains(QStringLiteral("• description: ") + k_required)) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("• nutrientsJson: ") + k_required)) << error.toStdString();
}

TEST(IntegrityCheck, RequiredAppliesToInsertsOnly)
{
    TestDatabase t;
    UserIngredientMappingsCompanion mapping;
    mapping.ingredient = QStringLiteral("salt");
    EXPECT_TRUE(errorOf(t.db().insert(mapping)).contains(QStringLiteral("• shoppingCategoryId: ") + k_required));
    await(t.db().insert(UserIngredientMappingsCompanion::insert(QStringLiteral("salt"), QStringLiteral("spices"))));
    // Writes back the ingredient it already has and leaves out shoppingCategoryId, the column
    // whose absence stopped the first insert.
    UserIngredientMappingsCompanion touch;
    touch.ingredient = QStringLiteral("salt");
    // SQLite counts the rows an update matches, even when their values stay the same, so this is 1
    // and not 0.
    EXPECT_EQ(await(t.db().update(touch, QStringLiteral("ingredient = 'salt'"))), 1);

    MealPlansCompanion noDate;
    noDate.id = QStringLiteral("m1");
    EXPECT_TRUE(errorOf(t.db().insert(noDate)).contains(QStringLiteral("• date: ") + k_required));
}

} // namespace
