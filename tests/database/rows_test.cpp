// Rows and partial rows: their column maps, JSON and text forms, equality, and what the file
// gives back for them (defaults, stored date-times, joined reads).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDateTime>

#include <cmath>

#include "support/test_database.h"

using namespace quillmere;
using namespace quillmere::test;

namespace {

// The color is left unset on purpose: the tests below use it as the empty optional field. The sort
// order and built-in flag keep their member defaults.
Tag plainTag()
{
    Tag tag;
    tag.id = QStringLiteral("t1");
    tag.name = QStringLiteral("Soup");
    tag.icon = QStringLiteral("🍲");
    tag.createdAt = QDateTime::fromSecsSinceEpoch(1000);
    return tag;
}

// A skipped column is missing from the map, while the other form carries it as an explicit NULL.
// In an insert the first lets the table's default apply and the second writes NULL.
TEST(RowColumns, EmptyOptionalFieldIsLeftOutOnlyWhenSkippingNulls)
{
    const Tag tag = plainTag();
    EXPECT_EQ(tag.toColumns(true).find(QStringView(u"color")), nullptr);
    const ColumnMap withNulls = tag.toColumns(false);
    const ColumnEntry* color = withNulls.find(QStringView(u"color"));
    // find() returns a null pointer for a column that is not in the map, so this must hold before
    // the entry is read.
    ASSERT_NE(color, nullptr);
    EXPECT_TRUE(isNull(color->value));
    // Sort order and built-in flag appear although plainTag never set them: they are not optional,
    // so skipping nulls does not affect them.
    EXPECT_EQ(tag.toColumns(true).columns(),
        (QStringList{"id", "name", "icon", "sort_order", "is_built_in", "created_at"}));
}

TEST(RowColumns, InsertFormHoldsItsPlainFieldsInColumnOrder)
{
    const auto companion = RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("c1"), QStringLiteral("Soup"));
    EXPECT_EQ(companion.toColumns().columns(), (QStringList{"id", "cookbook_id", "title"}));
}

TEST(RowColumns, EmptyPartialRowsHaveNoColumnsAndAreEqual)
{
    EXPECT_TRUE(StepsCompanion().toColumns().isEmpty());
    EXPECT_EQ(StepsCompanion(), StepsCompanion());
    EXPECT_EQ(qHash(StepsCompanion()), qHash(StepsCompanion()));
    StepsCompanion withNotes;
    // Assigning nullopt makes the field present with NULL, which in an update would clear the
    // column instead of leaving it alone.
    withNotes.notes = std::nullopt;
    EXPECT_NE(withNotes, StepsCompanion()); // present NULL is a column, absent is none
}

TEST(RowColumns, MealPlanToCompanionCarriesEveryColumnIncludingNullsButNoRowid)
{
    MealPlan meal;
    meal.id = QStringLiteral("m1");
    meal.date = QDateTime::fromSecsSinceEpoch(86400);
    meal.mealType = QStringLiteral("Lunch");
    meal.createdAt = meal.updatedAt = QDateTime::fromSecsSinceEpoch(90000);
    // The whole row goes through the companion, so an empty field such as time must arrive as a
    // present NULL; if it were absent, writing the row back could not clear an old value. The
    // rowid stays absent.
    const ColumnMap map = meal.toCompanion().toColumns();
    EXPECT_EQ(map.size(), MealPlan::columnCount);
    ASSERT_NE(map.find(QStringView(u"time")), nullptr);
    EXPECT_TRUE(isNull(map.find(QStringView(u"time"))->value));
    EXPECT_EQ(map.find(QStringView(u"rowid")), nullptr);
}

TEST(RowJson, UsesFieldNamesNullForEmptyAndMillisecondsForTimes)
{
    Recipe recipe;
    recipe.id = QStringLiteral("r1");
    recipe.cookbookId = QStringLiteral("c1");
    recipe.title = QStringLiteral("Soup");
    recipe.isFavorite = true;
    recipe.createdAt = QDateTime::fromSecsSinceEpoch(1);
    recipe.updatedAt = QDateTime::fromSecsSinceEpoch(2);
    const auto json = recipe.toJson();
    // Every column has a key even when its value is empty, so a reader can tell null from a
    // missing field.
    EXPECT_EQ(json.size(), size_t(Recipe::columnCount));
    EXPECT_TRUE(json.at("deletedAt").is_null());
    // JSON times are in milliseconds, so 1 second becomes 1000, while the database file holds
    // whole seconds.
    EXPECT_EQ(json.at("createdAt"), 1000);
    EXPECT_EQ(json.at("isFavorite"), true);
    // Keys keep the order of the fields; sorted by name, cookbookId would come before id.
    EXPECT_EQ(json.begin().key(), "id");
    EXPECT_EQ(json.at("cookbookId"), "c1");
}

TEST(RowCopy, TagCopyWithClearsOnAPresentEmptyValueAndKeepsOnAbsent)
{
    Tag tag = plainTag();
    tag.color = QStringLiteral("#4CAF50");
    // Without arguments nothing is replaced, so the copy equals its source.
    EXPECT_EQ(tag.copyWith(), tag);
    // The second argument is the color. It is present but holds an empty optional, which clears
    // the field, whereas the omitted icon argument keeps its value.
    const Tag cleared = tag.copyWith(QStringLiteral("Stew"), std::optional<QString>());
    EXPECT_FALSE(cleared.color.has_value());
    EXPECT_EQ(cleared.icon, tag.icon);
    EXPECT_EQ(cleared.name, QStringLiteral("Stew"));
    // Empty braces stand for absent arguments, so the 7 in fourth place changes only the sort
    // order.
    EXPECT_EQ(tag.copyWith({}, {}, {}, 7).sortOrder, 7);
}

TEST(RowEquality, ComparesEveryFieldIncludingTimesAndTreatsNaNAsUnequal)
{
    Recipe a;
    a.id = QStringLiteral("r1");
    a.updatedAt = QDateTime::fromSecsSinceEpoch(10);
    Recipe b = a;
    EXPECT_EQ(a, b);
    // Equal rows must hash equally, or hashed containers would treat them as different keys.
    EXPECT_EQ(qHash(a), qHash(b));
    b.updatedAt = QDateTime::fromSecsSinceEpoch(11);
    EXPECT_NE(a, b);

    RecipeLink link;
    link.scale = std::nan("");
    // NaN never compares equal to itself, so a link with such a scale differs even from its own
    // copy, and code that detects changes by equality would see one each time.
    EXPECT_NE(link, RecipeLink(link));
}

TEST(RowText, NamesTypeAndFieldsInOrder)
{
    RecipeTag tag;
    tag.recipeId = QStringLiteral("r1");
    tag.tagId = QStringLiteral("tag_vegan");
    EXPECT_EQ(tag.toString(), QStringLiteral("RecipeTag(recipeId: r1, tagId: tag_vegan)"));
    // Checking the end of the text fixes which field comes last and how an absent value is
    // printed; the USDA companion ends with cachedAt and not with a rowid.
    EXPECT_TRUE(RecipesCompanion().toString().endsWith(QStringLiteral("rowid: Value.absent())")));
    EXPECT_TRUE(UsdaFoodsCompanion().toString().endsWith(QStringLiteral("cachedAt: Value.absent())")));
}

TEST(StoredValues, MinimalInsertsReadBackTheirDefaults)
{
    TestDatabase t;
    // The default creation time follows the real clock, so the test brackets it between two
    // readings in whole seconds instead of expecting one exact value.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    await(t.db().insert(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("nowhere"), QStringLiteral("Soup"))));
    await(t.db().insert(CustomCoursesCompanion::insert(QStringLiteral("cc"), QStringLiteral("c"), QStringLiteral("Brunch"))));
    await(t.db().insert(CustomCategoriesCompanion::insert(QStringLiteral("cg"), QStringLiteral("c"), QStringLiteral("Cozy"))));
    // Neither line i1 nor recipe r2 exists, yet the link is stored: like the cookbook id above,
    // these references are not enforced on insert.
    await(t.db().insert(RecipeLinksCompanion::insert(QStringLiteral("r1"), QStringLiteral("i1"), QStringLiteral("r2"))));
    await(t.db().insert(ShoppingListItemsCompanion::insert(QStringLiteral("it"), QStringLiteral("l"), QStringLiteral("Milk"))));
    await(t.db().insert(MealPlansCompanion::insert(QStringLiteral("m1"), QDateTime::fromSecsSinceEpoch(86400))));
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const auto recipes = await(t.db().select<Recipe>(QStringLiteral("SELECT * FROM recipes")));
    ASSERT_EQ(recipes.size(), 1); // a cookbook id that names no cookbook is stored as it is
    EXPECT_FALSE(recipes[0].isFavorite);
    EXPECT_FALSE(recipes[0].isPinned);
    EXPECT_GE(recipes[0].createdAt.toSecsSinceEpoch(), before);
    EXPECT_LE(recipes[0].createdAt.toSecsSinceEpoch(), after);
    EXPECT_EQ(recipes[0].updatedAt, recipes[0].createdAt);
    EXPECT_FALSE(recipes[0].description.has_value());

    // The default emoji is a base character followed by the variation selector U+FE0F, so both
    // code points have to be stored for the comparison to hold.
    EXPECT_EQ(await(t.db().select<CustomCourse>(QStringLiteral("SELECT * FROM custom_courses"))).at(0).emoji,
        QString::fromUtf8("\U0001F37D\uFE0F"));
    EXPECT_EQ(await(t.db().select<CustomCategory>(QStringLiteral("SELECT * FROM custom_categories"))).at(0).emoji,
        QString::fromUtf8("\U0001F3F7\uFE0F"));
    const RecipeLink link = await(t.db().select<RecipeLink>(QStringLiteral("SELECT * FROM recipe_links"))).at(0);
    EXPECT_EQ(link.scale, 1.0);
    EXPECT_EQ(link.sortOrder, 0);

    const ShoppingListItem item =
        await(t.db().select<ShoppingListItem>(QStringLiteral("SELECT * FROM shopping_list_items"))).at(0);
    EXPECT_FALSE(item.isChecked);
    EXPECT_FALSE(item.isFavorite);
    EXPECT_EQ(item.useCount, 0);
    EXPECT_EQ(item.sortOrder, 0);
    // Each optional counts as true when it holds a value, even an empty or zero one, so a single
    // field with a non-NULL default would fail this line.
    EXPECT_FALSE(item.quantity || item.unit || item.shoppingCategoryId || item.note || item.recipeId || item.deletedAt);
    EXPECT_EQ(item.updatedAt, item.createdAt);

    const MealPlan meal = await(t.db().select<MealPlan>(QStringLiteral("SELECT * FROM meal_plans"))).at(0);
    // A meal inserted with only an id and a date is stored as Dinner.
    EXPECT_EQ(meal.mealType, QStringLiteral("Dinner"));
    EXPECT_FALSE(meal.alertEnabled);
    EXPECT_FALSE(meal.alertSent);
}

TEST(StoredValues, DateTimesKeepWholeSecondsAndReadBackInLocalTime)
{
    TestDatabase t;
    // The 900 milliseconds are there to be lost: 12:00:00.900 is stored as the second of 12:00:00.
    const QDateTime written = QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0, 900), Qt::UTC);
    MealPlansCompanion meal = MealPlansCompanion::insert(QStringLiteral("m1"), written);
    await(t.db().insert(meal));
    EXPECT_EQ(t.raw().scalar(QStringLiteral("SELECT date FROM meal_plans")).toLongLong(), written.toSecsSinceEpoch());
    const MealPlan read = await(t.db().select<MealPlan>(QStringLiteral("SELECT * FROM meal_plans"))).at(0);
    // QDateTime equality compares instants, so the UTC value matches a local one; the time spec
    // therefore needs its own check below.
    EXPECT_EQ(read.date, QDateTime(QDate(2024, 3, 1), QTime(12, 0, 0), Qt::UTC));
    EXPECT_EQ(read.date.timeSpec(), Qt::LocalTime);
}

TEST(StoredValues, JoinedRowsAreReadUnderTheirTablePrefix)
{
    TestDatabase t;
    await(t.db().insert(RecipesCompanion::insert(QStringLiteral("r1"), QStringLiteral("starter"), QStringLiteral("Soup"))));
    auto meal = MealPlansCompanion::insert(QStringLiteral("m1"), QDateTime::fromSecsSinceEpoch(86400));
    // The recipe reference is nullable and not part of the minimal insert, so it is set
    // separately; without it the join would find no recipe.
    meal.recipeId = std::optional(QStringLiteral("r1"));
    await(t.db().insert(meal));
    // Both tables have columns such as id and created_at. Each table's columns are selected under
    // its prefix, and fromRow must be given the same prefix to pick the right one.
    const QString sql = QStringLiteral("SELECT ") + MealPlan::table().selectColumns(u"meal_plans") + QStringLiteral(", ")
        + Recipe::table().selectColumns(u"recipes")
        + QStringLiteral(" FROM meal_plans LEFT JOIN recipes ON recipes.id = meal_plans.recipe_id");
    const ResultSet rows = await(t.db().customSelect(sql));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(Recipe::fromRow(rows[0], u"recipes").title, QStringLiteral("Soup"));
    EXPECT_EQ(MealPlan::fromRow(rows[0], u"meal_plans").id, QStringLiteral("m1"));
    // The column index resolves a name together with its table prefix; a negative result would
    // mean it was not found.
    EXPECT_GE(rows[0].columns()->indexOf(u"title", u"recipes"), 0);
}

TEST(StoredValues, ARepeatedRecipeTagPairIsRefusedBySqlite)
{
    TestDatabase t;
    await(t.db().insert(RecipeTagsCompanion::insert(QStringLiteral("r1"), QStringLiteral("tag_vegan"))));
    try {
        await(t.db().insert(RecipeTagsCompanion::insert(QStringLiteral("r1"), QStringLiteral("tag_vegan"))));
        // Reached only if the second insert did not throw, so a silently accepted duplicate cannot
        // pass.
        FAIL() << "second pair was stored";
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.kind(), DatabaseError::Kind::Sqlite);
        // SQLite may report an extended code whose low byte is the primary one. For example, 2067
        // for a unique constraint and 1555 for a primary key both reduce to 19, SQLITE_CONSTRAINT.
        EXPECT_EQ(error.sqliteCode() & 0xff, SQLITE_CONSTRAINT);
    }
}

TEST(StoredValues, ANullInANonNullFieldIsABrokenRead)
{
    TestDatabase t;
    // The row is made from literals, so no table constraint gets in the way of a NULL name.
    // Reading it must throw instead of returning a tag with an empty name.
    const ResultSet rows = await(t.db().customSelect(QStringLiteral("SELECT 'x' AS id, NULL AS name")));
    EXPECT_THROW(Tag::fromRow(rows[0]), DatabaseError);
}

} // namespace
