/*
 * Checks what is written when shared content is saved into the local library: recipes with their
 * sub-recipes, links and pictures, and copied shopping lists. The tests hand parsed JSON to the
 * saver and mostly read the rows back through SQL, so they judge the database and not just the
 * returned result. A save is all or nothing for rows: a field of the wrong kind or a refused
 * insert leaves none, whereas a picture that cannot be fetched is left out and counted. One test
 * runs the whole way round, from snapshot through server and client to the saved copy.
 */
#include "services/share/shared_content_saver.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "services/share/share_envelope_client.h"
#include "services/share/share_snapshot_builder.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/param_name.h"
#include "support/share_harness.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace quillmere {

using test::await;

namespace shared_content_saver_test {

Json parsed(const char* text)
{
    const JsonParseResult result = parseJson(QByteArrayView(text));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.value;
}

// A pie whose two included sub-recipes are linked from its lines by name.
const char* const kPie = R"({
  "id": "their_pie", "title": "Pie", "servings": "8", "prepTimeMinutes": 12.9, "cookTimeMinutes": null,
  "rating": 4.0, "nutritionJson": {"calories": 300},
  "ingredients": [
    {"sortOrder": 0, "amount": null, "unit": null, "name": "pie crust", "notes": null},
    {"sortOrder": 1, "amount": "2", "unit": "cups", "name": "Filling", "notes": null},
    {"amount": "1", "unit": null, "name": "filling", "notes": null}
  ],
  "steps": [{"sortOrder": 0, "instruction": "Bake", "durationMinutes": 40.7, "notes": "__header__", "imagePath": null}],
  "linkedRecipes": [
    {"id": "their_crust", "title": "Crust", "ingredients": [{"name": "flour"}], "steps": []},
    {"id": "their_filling", "title": "Apple filling", "ingredients": [], "steps": [{"instruction": "Stew"}]}
  ],
  "links": [
    {"ingredientName": "Pie Crust ", "title": "Crust", "subId": "their_crust"},
    {"ingredientName": "filling", "title": "Apple filling", "subId": "their_filling"},
    {"ingredientName": "sugar", "title": "Crust", "subId": "their_crust"},
    {"ingredientName": "filling", "title": "Gone", "subId": "nobody"}
  ]
})";

class SharedContentSaver : public ::testing::Test {
protected:
    SharedContentSaver() : saver(h.db.db(), h.images, h.account.fake.baseUrl(), QStringLiteral("Untitled Recipe")) {}

    // The default code belongs to no share on the fake server. That is enough for snapshots
    // without pictures; one that names pictures needs the code of a share added to the fake.
    SharedRecipeSave save(const Json& recipe, const QString& code = QStringLiteral("code1"))
    {
        return await(saver.saveRecipe(recipe, QStringLiteral("starter"), code));
    }
    QVariant scalar(const QString& sql) { return h.db.raw().scalar(sql); }
    qint64 count(const QString& table) { return h.db.raw().count(table); }

    test::ShareHarness h;
    // The fixture has the same name as the class it tests and hides it inside this namespace, so
    // the class has to be written with quillmere:: in front.
    quillmere::SharedContentSaver saver;
};

// cookbooks holds the ids the library has, and id is the expected choice, which stays empty when
// the user has to be asked.
struct ChoiceCase {
    const char* name;
    QStringList cookbooks;
    SharedCookbookChoice::Kind kind;
    QString id;
};

// Has no harness, because chooseCookbook is static and works on the list it is given, without a
// database.
class SharedContentSaverChoice : public ::testing::TestWithParam<ChoiceCase> {};


TEST_P(SharedContentSaverChoice, GoesByTheNumberOfCookbooks)
{
    QList<Cookbook> cookbooks;
    // Just the id is filled in, so the choice cannot lean on a name or any other field.
    for (const QString& id : GetParam().cookbooks) {
        Cookbook cookbook;
        cookbook.id = id;
        cookbooks.append(cookbook);
    }
    const SharedCookbookChoice choice = quillmere::SharedContentSaver::chooseCookbook(cookbooks);
    EXPECT_EQ(choice.kind, GetParam().kind);
    EXPECT_EQ(choice.cookbookId, GetParam().id);
}

// With no cookbook at all the choice is still "starter", an id the list does not contain. That
// works because the save makes this cookbook again, as a later test checks.
INSTANTIATE_TEST_SUITE_P(SharedContentSaver, SharedContentSaverChoice,
    ::testing::Values(ChoiceCase{"NoneSavesIntoStarter", {}, SharedCookbookChoice::Kind::cookbook, QStringLiteral("starter")},
        ChoiceCase{"OneSavesIntoIt", {QStringLiteral("cb_1")}, SharedCookbookChoice::Kind::cookbook, QStringLiteral("cb_1")},
        ChoiceCase{"TwoAsk", {QStringLiteral("a"), QStringLiteral("b")}, SharedCookbookChoice::Kind::ask, QString()}),
    test::ParamName());

TEST_F(SharedContentSaver, SavesTheRecipeAndItsSubRecipesAndRemakesTheLinksByName)
{
    const SharedRecipeSave saved = save(parsed(kPie));
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.title, "Pie");
    // The sender's ids, such as their_pie, are not taken over. Each saved recipe gets a new one,
    // and the number in it rises by one: ...000 for the main recipe, ...001 and ...002 for its two
    // sub-recipes.
    const QString main = QStringLiteral("shr_1709294400000_main");
    EXPECT_EQ(saved.recipeId, main);
    EXPECT_EQ(saved.savedIds, (QStringList{main, QStringLiteral("shr_1709294400001_s0"), QStringLiteral("shr_1709294400002_s1")}));
    EXPECT_EQ(count(QStringLiteral("recipes")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT cookbook_id FROM recipes WHERE id = 'shr_1709294400002_s1'")).toString(), "starter");

    // Four links in the payload give two rows. "Pie Crust " matches its line once blanks and case
    // are ignored, and so does "filling". "sugar" names no line, and the last link leads to
    // "nobody", which is not among the included recipes.
    const auto links = h.db.raw().rows(QStringLiteral(
        "SELECT ingredient_id, linked_recipe_id, scale FROM recipe_links ORDER BY linked_recipe_id"));
    ASSERT_EQ(links.size(), 2);
    // The suffix is the line's position in the payload, so the crust is _ing_0. The payload gives
    // no scale, and the link is stored with 1.0.
    EXPECT_EQ(links.at(0), (QVariantList{main + QStringLiteral("_ing_0"), QStringLiteral("shr_1709294400001_s0"), 1.0}));
    // Two lines are called filling: the link goes to the first the database gives.
    EXPECT_EQ(links.at(1), (QVariantList{main + QStringLiteral("_ing_1"), QStringLiteral("shr_1709294400002_s1"), 1.0}));
}

TEST_F(SharedContentSaver, NumbersAreCutToWholeOnesAndANutritionObjectIsKeptAsItsText)
{
    // Regression: a nutrition object, which the payload allows, failed the whole save.
    ASSERT_TRUE(save(parsed(kPie)).ok());
    const auto row = h.db.raw().rows(QStringLiteral(
        "SELECT prep_time_minutes, cook_time_minutes, rating, nutrition_json, servings FROM recipes WHERE id LIKE '%_main'"));
    // Cut, not rounded: 12.9 minutes become 12, and the step's 40.7 below become 40. A null cook
    // time stays null, and servings remains text even when it looks like a number.
    EXPECT_EQ(row.at(0), (QVariantList{12, QVariant(), 4, QStringLiteral(R"({"calories":300})"), QStringLiteral("8")}));
    // The third line has no sortOrder, so it takes its position in the array, 2, and stays behind
    // the other two.
    EXPECT_EQ(scalar(QStringLiteral("SELECT sort_order FROM ingredients WHERE id LIKE '%_main_ing_2'")).toInt(), 2);
    EXPECT_EQ(h.db.raw().rows(QStringLiteral("SELECT duration_minutes, notes FROM steps WHERE id LIKE '%_main_step_0'")).at(0),
        (QVariantList{40, QStringLiteral("__header__")}));
    // In LIKE an underscore matches any single character, so this pattern is wider than it looks.
    // Among the three ids saved here it still finds just one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT title FROM recipes WHERE id LIKE '%_s0'")).toString(), "Crust");
}

TEST_F(SharedContentSaver, AFieldOfTheWrongKindSavesNothingAndSaysWhich)
{
    // The faults sit at different depths. The one inside a sub-recipe's step must stop the main
    // recipe too, though that one is valid by itself.
    const QList<std::pair<const char*, const char*>> cases = {
        {"title a number", R"({"title": 5})"},
        {"servings a number", R"({"title": "A", "servings": 4})"},
        {"sub-recipe step text an object", R"({"title": "A", "linkedRecipes": [{"steps": [{"instruction": {}}]}]})"},
        {"ingredients an object", R"({"title": "A", "ingredients": {"name": "x"}})"},
        {"rating text", R"({"title": "A", "rating": "5"})"},
        {"not an object", R"(["A"])"},
    };
    for (const auto& [name, snapshot] : cases) {
        SCOPED_TRACE(name);
        const SharedRecipeSave saved = save(parsed(snapshot));
        EXPECT_FALSE(saved.ok());
        EXPECT_FALSE(saved.recipeId);
    }
    // Counted once after all six attempts, so a row left by any of them would show here.
    EXPECT_EQ(count(QStringLiteral("recipes")), 0);
    // There is no title here either, yet the complaint is about servings: an absent title is no
    // error, while a value of the wrong kind is. The message uses the member's name as it stands
    // in the payload.
    EXPECT_EQ(save(parsed(R"({"servings": 4})")).error, R"(the shared "servings" is not text)");
}

TEST_F(SharedContentSaver, AFailingThirdRecipeLeavesNoRowAndNoPictureBehind)
{
    // Regression: each recipe had its own transaction, so a retry after a failing sub-recipe
    // saved the main recipe a second time.
    const QString code = h.account.fake.shares().add({});
    // A real JPEG that the share can deliver, so there is a picture that could be left behind and
    // the check of the empty folder means something.
    h.account.fake.shares().putPicture(QStringLiteral("u1/p.jpg"), test::encodedImage(QImage(8, 8, QImage::Format_RGB32), "JPEG"));
    Json pie = parsed(kPie);
    pie["imagePath"] = "u1/p.jpg";
    // The second sub-recipe's id ends in _s1, so the third recipe is the one refused. In SQLite,
    // ABORT undoes the failing statement alone and keeps the transaction open; the earlier rows
    // vanish only if the saver rolls it back.
    h.db.raw().exec(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON recipes WHEN NEW.id LIKE '%_s1' "
                                   "BEGIN SELECT RAISE(ABORT, 'disk says no'); END"));

    const SharedRecipeSave saved = save(pie, code);
    EXPECT_TRUE(saved.error.contains(u"disk says no")) << saved.error.toStdString();
    for (const char* table : {"recipes", "ingredients", "steps", "recipe_links"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(count(QString::fromUtf8(table)), 0);
    }
    // A database rollback does not touch files, so a cover already stored has to be removed by the
    // saver itself.
    EXPECT_TRUE(QDir(h.images.communityFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(SharedContentSaver, WithNoCookbookLeftTheStarterCookbookIsMadeAgainInTheSameSave)
{
    // Regression: saving into a "starter" the user had deleted left recipes without a cookbook.
    h.db.raw().exec(QStringLiteral("DELETE FROM cookbooks"));
    ASSERT_TRUE(save(parsed(R"({"title": "Toast"})")).ok());
    // The whole table is compared, so a second cookbook or another name would fail as well.
    EXPECT_EQ(h.db.raw().rows(QStringLiteral("SELECT id, name FROM cookbooks")),
        (QList<QVariantList>{{QStringLiteral("starter"), QStringLiteral("My Recipes")}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT cookbook_id FROM recipes")).toString(), "starter");
}

TEST_F(SharedContentSaver, PicturesComeFromTheShareAndOneThatCannotBeFetchedIsLeftOut)
{
    const QString code = h.account.fake.shares().add({});
    h.account.fake.shares().putPicture(QStringLiteral("u1/p.jpg"), test::encodedImage(QImage(8, 8, QImage::Format_RGB32), "JPEG"));
    // The first step names a picture the share does not have and the second a path that climbs out
    // of it; together they make the 2 in missingPictures. The cover and the third step use the
    // same picture, which does exist.
    const SharedRecipeSave saved = save(parsed(R"({"title": "Soup", "imagePath": "u1/p.jpg", "steps": [
        {"instruction": "a", "imagePath": "u1/missing.jpg"}, {"instruction": "b", "imagePath": "../../etc/passwd"},
        {"instruction": "c", "imagePath": "u1/p.jpg"}]})"), code);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.missingPictures, 2);
    const QString cover = scalar(QStringLiteral("SELECT image_path FROM recipes")).toString();
    // File names come from the new recipe id and the picture's place, so one shared picture ends
    // up as two files, _cover and _step_2. The 2 is the step's index, not a count of stored
    // pictures.
    EXPECT_EQ(QFileInfo(cover).fileName(), *saved.recipeId + QStringLiteral("_cover.jpg"));
    EXPECT_TRUE(QFileInfo::exists(cover));
    const auto steps = h.db.raw().rows(QStringLiteral("SELECT image_path FROM steps ORDER BY sort_order"));
    // SQL NULL is read as an invalid QVariant, so this asks for a column without a value and would
    // not accept an empty text.
    EXPECT_FALSE(steps.at(0).at(0).isValid());
    EXPECT_FALSE(steps.at(1).at(0).isValid());
    EXPECT_EQ(QFileInfo(steps.at(2).at(0).toString()).fileName(), *saved.recipeId + QStringLiteral("_step_2.jpg"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT title FROM recipes")).toString(), "Soup");
    // The sharer's key must not be stored as the server path of the new recipe.
    EXPECT_FALSE(scalar(QStringLiteral("SELECT image_server_path FROM recipes")).isValid());
}

TEST_F(SharedContentSaver, ARecipeSharedFromOneLibraryArrivesWholeInAnother)
{
    // Needed for the sending half: both the photo upload and the making of the link happen as a
    // signed-in user.
    h.signIn();
    const QString photo = h.photo(QStringLiteral("cover.jpg"), 30, 20);
    h.addRecipe(QStringLiteral("cake"), QStringLiteral("Cake"), [&](RecipesCompanion& r) { r.imagePath = std::optional<QString>(photo); });
    h.addIngredient(QStringLiteral("cake"), QStringLiteral("c0"), 0, QStringLiteral("Icing"));
    h.addRecipe(QStringLiteral("icing"), QStringLiteral("Icing"));
    h.link(QStringLiteral("cake"), QStringLiteral("c0"), QStringLiteral("icing"));
    const ShareSnapshotBuilder builder(h.db.db(), h.images, h.db.clock());
    const Json snapshot = await(builder.build(*await(h.db.db().recipeDao().getRecipeById(QStringLiteral("cake")))));
    const std::optional<ShareLinkInfo> link = await(h.family.createShareLink(QStringLiteral("recipe"), QStringLiteral("cake"), snapshot));
    ASSERT_TRUE(link);
    // The code is the last segment of the link's address, and both the client and the saver need
    // it.
    const QString code = link->url.section(u'/', -1);

    const ShareEnvelopeClient client(h.account.http, h.account.fake.baseUrl());
    const ShareLoadResult loaded = await(client.load(code));
    ASSERT_EQ(loaded.status, ShareLoadStatus::loaded);
    const SharedRecipeSave saved = save(loaded.envelope->recipes.constFirst(), code);
    ASSERT_TRUE(saved.ok()) << saved.error.toStdString();
    EXPECT_EQ(saved.missingPictures, 0);
    // The size of 30 by 20 shows that the picture survived the upload, the download and the
    // storing as a file.
    EXPECT_EQ(QImage(scalar(QStringLiteral("SELECT image_path FROM recipes WHERE id = '%1'").arg(*saved.recipeId)).toString()).size(),
        QSize(30, 20));
    // Both libraries are the same database here. One link is the original from cake to icing, the
    // other is the one remade between the two copies.
    EXPECT_EQ(count(QStringLiteral("recipe_links")), 2);
}

TEST_F(SharedContentSaver, AListCopyFillsTheGapsAndKeepsCheckedItemsChecked)
{
    // The list has no name and takes "Shared list", while its colour is kept. The second item has
    // nothing but a name, so its other columns show what is filled in.
    const std::optional<ShareEnvelope> envelope = ShareEnvelope::read(parsed(R"({"type":"shopping_list","shoppingList":{"color":"#ff0000"},
        "items":[{"name":"milk","quantity":"2","unit":"l","isChecked":true,"note":"cold","sortOrder":3.7},{"name":"eggs"}]})"));
    const SharedListCopy copy = await(saver.copyList(*envelope));
    ASSERT_TRUE(copy.ok()) << copy.error.toStdString();
    EXPECT_TRUE(copy.listId->startsWith(u"list_shr_")) << copy.listId->toStdString();
    EXPECT_EQ(h.db.raw().rows(QStringLiteral("SELECT name, color FROM shopping_lists WHERE id = '%1'").arg(*copy.listId)),
        (QList<QVariantList>{{QStringLiteral("Shared list"), QStringLiteral("#ff0000")}}));
    const auto items = h.db.raw().rows(QStringLiteral(
        "SELECT id, name, quantity, unit, is_checked, note, sort_order FROM shopping_list_items WHERE list_id = '%1' ORDER BY id").arg(*copy.listId));
    // "list_shr_" is nine characters long, so this leaves the part after it. The items carry the
    // same part, followed by their position: _0 for milk and _1 for eggs.
    const QString stamp = copy.listId->mid(9);
    ASSERT_EQ(items.size(), 2);
    // A checked item is stored as 1, and a sort order of 3.7 is cut to 3.
    EXPECT_EQ(items.at(0), (QVariantList{QStringLiteral("item_shr_") + stamp + QStringLiteral("_0"), QStringLiteral("milk"),
        QStringLiteral("2"), QStringLiteral("l"), 1, QStringLiteral("cold"), 3}));
    // An item without a sort order gets 0, not its position 1, which differs from the lines of a
    // saved recipe.
    EXPECT_EQ(items.at(1), (QVariantList{QStringLiteral("item_shr_") + stamp + QStringLiteral("_1"), QStringLiteral("eggs"), QVariant(),
        QVariant(), 0, QVariant(), 0}));
}

TEST_F(SharedContentSaver, AListCopyThatFailsHalfWayLeavesNoList)
{
    // Regression: the rows were written one by one, so a failing item left half a list.
    h.db.raw().exec(QStringLiteral("CREATE TRIGGER refuse_item BEFORE INSERT ON shopping_list_items WHEN NEW.name = 'bad' "
                                   "BEGIN SELECT RAISE(ABORT, 'no room'); END"));
    // Without a type this reads as a recipe share, but copyList goes by the items and tries to
    // copy them anyway.
    const std::optional<ShareEnvelope> envelope = ShareEnvelope::read(parsed(R"({"items":[{"name":"milk"},{"name":"bad"}]})"));
    // Compared with the count from before, not with 0, so the test does not depend on which lists
    // the library starts with.
    const qint64 before = count(QStringLiteral("shopping_lists"));
    const SharedListCopy copy = await(saver.copyList(*envelope));
    EXPECT_TRUE(copy.error.contains(u"no room"));
    EXPECT_EQ(count(QStringLiteral("shopping_lists")), before);
    EXPECT_EQ(count(QStringLiteral("shopping_list_items")), 0);
}

} // namespace shared_content_saver_test

} // namespace quillmere
