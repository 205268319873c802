// The restore's plan: which ids the rows get, what their references become, which rows are
// matched to the library instead of added, and what refuses the file before anything is written.
#include "services/backup/restore_planner.h"

#include "support/scoped_local_zone.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace {

// A fixed moment, 2025-03-06 02:30 UTC, handed to the planner as the present, so a value that
// falls back to "now" can be compared exactly.
const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1741228200);
// The length must be given: the bytes hold zeros, and the constructor without a length would stop
// at the first one. 8 bytes of signature, 4 of chunk length, 4 of IHDR and 8 of " picture" make
// 24. Change the text and the 24 has to follow.
const QByteArray kPng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR picture", 24);

// Feeds a JSON document and a made-up library index to the planner with clock, uuids and file
// checks replaced by predictable ones. A test fills library and keptPaths first, then calls plan()
// when the document should be accepted, or run() when the refusal itself is what it looks at.
class Planner : public ::testing::Test {
protected:
    // Both counters start over on each call, so expected ids can be written out: the first stamp
    // is 1000 and the next 1001, the first uuid is "u1". An expected id therefore also tells how
    // many stamps or uuids were drawn before it, and a planner that draws in another order changes
    // the ids in these tests. entries holds the names of the picture files that come with the
    // document.
    RestorePlanner::Outcome run(const Json& document, QSet<QString> entries = {})
    {
        m_stamp = 1000;
        m_uuid = 0;
        const RestorePlanner::Inputs inputs{library, std::move(entries),
            [this](const QString& path) { return keptPaths.contains(path); }, [this] { return m_stamp++; },
            [this] { return QStringLiteral("u%1").arg(++m_uuid); }, kNow};
        return RestorePlanner::plan(document, inputs);
    }
    // A refusal is reported as a failure with its text, but the test goes on with an empty plan.
    // Tests that index into the plan's lists should therefore assert the size first, or a refusal
    // would turn into an access out of range.
    RestorePlan plan(const Json& document, QSet<QString> entries = {})
    {
        RestorePlanner::Outcome outcome = run(document, std::move(entries));
        if (auto* shape = std::get_if<RestorePlanner::ShapeError>(&outcome))
            ADD_FAILURE() << "shape: " << shape->text.toStdString();
        if (auto* content = std::get_if<RestorePlanner::ContentError>(&outcome))
            ADD_FAILURE() << "content: " << content->text.toStdString();
        auto* planned = std::get_if<RestorePlan>(&outcome);
        return planned ? std::move(*planned) : RestorePlan();
    }

    static Json recipe(const char* id, const char* title = "Soup")
    {
        return Json{{"id", id}, {"title", title}};
    }
    // Builds a document of version 2. Each key of extra lands at the top level beside "cookbooks"
    // and replaces a key of the same name, so a test can add meal plans, tags or lists, or
    // override the version.
    static Json library2(Json cookbooks, Json extra = Json::object())
    {
        Json out{{"version", 2}, {"cookbooks", std::move(cookbooks)}};
        for (auto& [key, value] : extra.items())
            out[key] = value;
        return out;
    }
    static Json cookbook(const char* id, const char* name, Json recipes)
    {
        return Json{{"id", id}, {"name", name}, {"recipes", std::move(recipes)}};
    }

    // What the receiving library already holds. It is empty unless a test fills it, and it must be
    // filled before plan() or run() is called.
    RestoreLibraryIndex library;
    // The picture paths for which the planner's path check answers yes; any other path gets a no.
    // The check looks here at the time it is called.
    QSet<QString> keptPaths;

private:
    qint64 m_stamp = 1000;
    int m_uuid = 0;
};

// A recipe's id is the receiving cookbook's id, an underscore and the file's id. Where that cannot
// be used, a uuid takes the place of the file's id while the prefix stays.
TEST_F(Planner, RecipeIdsAreTheReceivingIdAndTheOldOneOnlyWhenFreeAndPlain)
{
    // "cb_x_r1" is a trashed recipe's; "r2" comes twice; the others are not plain or missing.
    library.recipeIds = {QStringLiteral("imported_1000_taken")};
    const RestorePlan p = plan(library2(Json::array({cookbook("cb", "New", Json::array({recipe("r1"),
        recipe("taken"), recipe("rec:8 é"), recipe("r2"), recipe("r2"), Json{{"title", "No id"}}, recipe("a/b")}))})));
    QStringList ids;
    for (const PlannedRecipe& r : p.recipes)
        ids.append(r.recipe.id.value());
    // "taken" gives way because imported_1000_taken is in the library, "rec:8 é" and "a/b" because
    // of their characters, the second "r2" because the first has just used the id, and the
    // untitled-id recipe because it has none. The uuids run from u1 to u5 without a gap, so none
    // is drawn for a recipe that keeps its id.
    EXPECT_EQ(ids, (QStringList{"imported_1000_r1", "imported_1000_u1", "imported_1000_u2", "imported_1000_r2",
                       "imported_1000_u3", "imported_1000_u4", "imported_1000_u5"}));
}

// Both ingredients with an id share sortOrder 1 and both steps share 3, so ids built from the sort
// order would collide. The zero-based place in the array keeps them apart, and the sort order
// itself is carried over unchanged.
TEST_F(Planner, ChildrenAreNumberedByTheirPlaceInTheFileWhateverTheirSortOrder)
{
    Json r = recipe("r1");
    r["ingredients"] = Json::array({Json{{"id", "i_a"}, {"sortOrder", 1}, {"name", "salt"}},
        Json{{"id", "i_b"}, {"sortOrder", 1}, {"name", "pepper"}}, Json{{"name", "oil"}}});
    r["steps"] = Json::array({Json{{"sortOrder", 3}, {"instruction", "a"}}, Json{{"sortOrder", 3}, {"instruction", "b"}}});
    const RestorePlan p = plan(library2(Json::array({cookbook("cb", "New", Json::array({r}))})));
    ASSERT_EQ(p.recipes.size(), 1);
    const PlannedRecipe& planned = p.recipes[0];
    ASSERT_EQ(planned.ingredients.size(), 3);
    EXPECT_EQ(planned.ingredients[0].id.value(), "imported_1000_r1_ing_0");
    EXPECT_EQ(planned.ingredients[1].id.value(), "imported_1000_r1_ing_1");
    EXPECT_EQ(planned.ingredients[1].sortOrder.value(), 1);
    // The oil has no sortOrder and gets 0, not its place 2.
    EXPECT_EQ(planned.ingredients[2].sortOrder.value(), 0);
    EXPECT_EQ(planned.steps[1].id.value(), "imported_1000_r1_step_1");
    // The map leads from the file's ingredient id to the new one, so whatever named "i_b" in the
    // file can be pointed at the row that replaced it.
    EXPECT_EQ(p.ingredientMaps[0].value("i_b"), "imported_1000_r1_ing_1");
}

// Names are compared trimmed and without regard to case: "  weekly " here matches "Weekly" in the
// file. A match with live recipes forces a new cookbook with a suffix, an empty match is used as
// it is, and a deleted one counts neither for reuse nor for the suffix.
TEST_F(Planner, ACookbookOfTheSameNameIsReusedOnlyWhenItHoldsNoLiveRecipe)
{
    struct Case {
        const char* name;
        const char* fileName;
        // The two flags of the row are, in order, whether the cookbook is deleted and whether it
        // holds a live recipe.
        RestoreLibraryIndex::CookbookRow here;
        const char* receiving; // "new": a new cookbook
        const char* storedName; // of the new cookbook
    };
    const Case cases[] = {
        {"same name with recipes", "Weekly", {"cb_w", "  weekly ", false, true}, "new", "Weekly (imported)"},
        {"same name, empty", "WEEKLY", {"cb_w", "Weekly", false, false}, "cb_w", ""},
        {"deleted same name", "Weekly", {"cb_w", "Weekly", true, false}, "new", "Weekly"},
        {"blank name", "   ", {"cb_w", "Weekly", false, false}, "new", "Imported Cookbook"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the row of the case before. The stamps start over as well, which is why each
        // new cookbook is imported_1000.
        library.cookbooks = {c.here};
        const RestorePlan p = plan(library2(Json::array({cookbook("cb_f", c.fileName, Json::array({recipe("r1")}))})));
        ASSERT_EQ(p.recipes.size(), 1);
        // Wrapped in QLatin1String to compare the characters; == on two plain char pointers would
        // compare addresses.
        if (QLatin1String(c.receiving) == QLatin1String("new")) {
            ASSERT_EQ(p.newCookbooks.size(), 1);
            EXPECT_EQ(p.newCookbooks[0].id.value(), "imported_1000");
            EXPECT_EQ(p.newCookbooks[0].name.value(), QString::fromUtf8(c.storedName));
        } else {
            EXPECT_TRUE(p.newCookbooks.isEmpty());
        }
        EXPECT_EQ(p.recipes[0].recipe.cookbookId.value(), c.receiving == QLatin1String("new") ? "imported_1000" : c.receiving);
        // lastCookbookId names the receiving cookbook in both outcomes, reused or new.
        EXPECT_EQ(p.lastCookbookId, p.recipes[0].recipe.cookbookId.value());
    }
}

// The cookbook counts as empty because it has no live recipe, yet recipeIds still lists cb_w_r1.
// The free-id check has to look at recipeIds and not at the cookbook's flag, or the plan would
// hand out an id that is already in use.
TEST_F(Planner, AReusedEmptyCookbookWhoseTrashHoldsTheDerivedIdGetsAUuidRecipeId)
{
    library.cookbooks = {{"cb_w", "Weekly", false, false}};
    library.recipeIds = {QStringLiteral("cb_w_r1")};
    const RestorePlan p = plan(library2(Json::array({cookbook("cb_f", "Weekly", Json::array({recipe("r1")}))})));
    ASSERT_EQ(p.recipes.size(), 1);
    EXPECT_EQ(p.recipes[0].recipe.id.value(), "cb_w_u1");
}

// One document with each kind of reference: to a row that gets a new id, to a row matched to the
// library, to a row already here, and to nothing at all.
TEST_F(Planner, ReferencesFollowTheRowsTheyNamed)
{
    library.recipeIds = {QStringLiteral("default_pancakes"), QStringLiteral("r_here")};
    // Keys are lower-cased names, so the file's "Sauces" finds cc_local.
    library.categoryIdByLowerName = {{QStringLiteral("sauces"), QStringLiteral("cc_local")}};
    Json r = recipe("r1");
    r["categoryId"] = "cat_file,breakfast,cat_sauce";
    r["courseId"] = "co_file";
    const Json doc = library2(Json::array({cookbook("cb_f", "New", Json::array({r, recipe("default_pancakes")}))}),
        Json{{"mealPlans", Json::array({Json{{"date", "2025-03-01T00:00:00.000"}, {"recipeId", "r1"}},
             Json{{"date", "2025-03-01T00:00:00.000"}, {"recipeId", "default_pancakes"}},
             Json{{"date", "2025-03-01T00:00:00.000"}, {"recipeId", "r_here"}},
             Json{{"date", "2025-03-01T00:00:00.000"}, {"recipeId", "r_nowhere"}}})},
            {"shoppingLists", Json::array({Json{{"name", "L"}, {"items", Json::array({Json{{"name", "x"}, {"recipeId", "r1"}},
                Json{{"name", "y"}, {"recipeId", "r_nowhere"}}})}}})},
            {"customCategories", Json::array({Json{{"id", "cat_file"}, {"cookbookId", "cb_f"}, {"name", "Pickles"}},
                Json{{"id", "cat_sauce"}, {"cookbookId", "cb_elsewhere"}, {"name", "Sauces"}}})},
            {"customCourses", Json::array({Json{{"id", "co_file"}, {"cookbookId", "cb_gone"}, {"name", "Late"}}})}});
    const RestorePlan p = plan(doc);
    ASSERT_EQ(p.recipes.size(), 1);
    // default_pancakes is already in the library, so it is counted as a duplicate and gets no
    // planned row.
    EXPECT_EQ(p.duplicates, 1);
    const QString newId = p.recipes[0].recipe.id.value();
    QStringList meals;
    for (const MealPlansCompanion& m : p.mealPlans)
        meals.append(m.recipeId.value().value_or(QStringLiteral("null")));
    // r1 follows its new id; default_pancakes and r_here exist in the library and stay as they
    // are; r_nowhere is neither in the file nor here, so the meal is kept with a null recipe.
    EXPECT_EQ(meals, (QStringList{newId, "default_pancakes", "r_here", "null"}));
    ASSERT_EQ(p.items.size(), 2);
    EXPECT_EQ(p.items[0].recipeId.value(), newId);
    EXPECT_EQ(p.items[1].recipeId.value(), std::nullopt);
    ASSERT_EQ(p.customCategories.size(), 1);
    // The cookbook drew stamp 1000, this category 1001 and the course 1002. The matched "Sauces"
    // adds no row and draws no stamp.
    EXPECT_EQ(p.customCategories[0].id.value(), "imported_cat_1001_cat_file");
    EXPECT_EQ(p.customCategories[0].cookbookId.value(), "imported_1000");
    // The course names cb_gone, a cookbook the file does not contain, so it is put under
    // "starter".
    EXPECT_EQ(p.customCourses[0].cookbookId.value(), "starter");
    // The comma-separated ids are replaced one by one and keep their order: cat_file becomes the
    // new id, "breakfast" has no entry in the file and passes through, cat_sauce becomes the local
    // cc_local.
    EXPECT_EQ(p.recipes[0].recipe.categoryId.value(), "imported_cat_1001_cat_file,breakfast,cc_local");
    EXPECT_EQ(p.recipes[0].recipe.courseId.value(), "imported_course_1002_co_file");
}

// t_same has the same id and name on both sides and is linked as it is. t_other is "Old" here but
// "Vegan" in the file, so the link goes to the local vegan tag. t_clash is "Spicy" here and no
// local tag is called "Sweet", so it needs a fresh id. t_new is free and keeps its own.
TEST_F(Planner, TagsComeBackUnderTheirIdUnlessItNamesAnotherTagHere)
{
    library.tagNameById = {{"t_same", "Quick"}, {"t_other", "Old"}, {"t_clash", "Spicy"}, {"t_local", "vegan"}};
    library.tagIdByLowerName = {{"quick", "t_same"}, {"old", "t_other"}, {"spicy", "t_clash"}, {"vegan", "t_local"}};
    Json r = recipe("r1");
    r["tagIds"] = Json::array({"t_same", "t_other", "t_clash", "t_new", "t_unknown", "t_same"});
    const Json doc = library2(Json::array({cookbook("cb", "New", Json::array({r}))}),
        Json{{"tags", Json::array({Json{{"id", "t_same"}, {"name", "Quick"}}, Json{{"id", "t_other"}, {"name", "Vegan"}},
                          Json{{"id", "t_clash"}, {"name", "Sweet"}}, Json{{"id", "t_new"}, {"name", "Fresh"}}})}});
    const RestorePlan p = plan(doc);
    QStringList inserted;
    for (const TagsCompanion& t : p.tags)
        inserted.append(t.id.value() + QLatin1Char('=') + t.name.value());
    EXPECT_EQ(inserted, (QStringList{"tag_1001=Sweet", "t_new=Fresh"}));
    // Counts the inserted tags only, not the two that were matched to tags already here.
    EXPECT_EQ(p.tagsImported, 2);
    QStringList linked;
    for (const RecipeTagsCompanion& t : p.recipes[0].tags)
        linked.append(t.tagId.value());
    // t_unknown is dropped, since neither the file nor the library describes it, and the second
    // t_same adds no second link.
    EXPECT_EQ(linked, (QStringList{"t_same", "t_local", "tag_1001", "t_new"}));
}

// No list comes in as the default one, even where the file says so, and no list is merged into a
// local one of the same name.
TEST_F(Planner, ListsAndMealPlansFollowTheirNamingAndDefaultRules)
{
    library.liveListNames = {QStringLiteral("Weekly"), QStringLiteral("Party")};
    const Json doc{{"version", 2},
        {"shoppingLists", Json::array({Json{{"name", "  weekly "}, {"isDefault", true}}, Json{{"name", ""}},
                              Json{{"name", nullptr}}, Json{{"name", "Party (imported)"}}, Json{{"name", "Party"}}})},
        {"mealPlans", Json::array({Json{{"date", "2025-03-01T00:00:00.000"}, {"time", "2025-03-01T18:30:00.000"},
            {"cardColor", "rot:120"}}})}};
    const RestorePlan p = plan(doc);
    QStringList names;
    for (const ShoppingListsCompanion& l : p.lists) {
        names.append(l.name.value());
        EXPECT_FALSE(l.isDefault.value());
    }
    // "  weekly " is trimmed and then matches the local "Weekly" whatever the case, so it gets the
    // suffix. The suffix is added once and the result is not compared again, which is why "Party"
    // becomes a second "Party (imported)".
    EXPECT_EQ(names, (QStringList{"weekly (imported)", "Imported List", "Imported List (imported)", "Party (imported)",
                         "Party (imported)"}));
    // Stamp and place in the file together: the list at place 1 draws the second stamp.
    EXPECT_EQ(p.lists[1].id.value(), "imported_list_1001_1");
    ASSERT_EQ(p.mealPlans.size(), 1);
    EXPECT_EQ(p.mealPlans[0].mealType.value(), "Dinner");
    // "rot:120" is stored as no colour, and the meal plan itself is kept.
    EXPECT_EQ(p.mealPlans[0].cardColor.value(), std::nullopt);
    // The five lists drew 1000 to 1004, so lists are planned before meal plans.
    EXPECT_EQ(p.mealPlans[0].id.value(), "imported_mp_1005_0");
    EXPECT_EQ(p.summary(), "Imported 5 shopping list(s), 1 meal plan(s)");
}

// "SAUCES" is lower-cased and found, so it is left out. "Dips" becomes "dips", which is not the
// key " dips", so it goes in as new.
TEST_F(Planner, CustomNamesAreMatchedLowerCasedUntrimmedAndDeletedRowsCount)
{
    // The index holds deleted rows too; two new entries of one name both go in.
    library.categoryIdByLowerName = {{"sauces", "cc_deleted"}, {" dips", "cc_spaced"}};
    const Json doc{{"version", 2}, {"customCategories", Json::array({Json{{"id", "a"}, {"name", "SAUCES"}},
        Json{{"id", "b"}, {"name", "Dips"}}, Json{{"id", "c"}, {"name", "Jam"}}, Json{{"id", "d"}, {"name", "jam"}}})}};
    const RestorePlan p = plan(doc);
    QStringList names;
    for (const CustomCategoriesCompanion& c : p.customCategories) {
        names.append(c.name.value());
        // None of the entries brings an emoji, so each planned row gets this label.
        EXPECT_EQ(c.emoji.value(), QStringLiteral("🏷️"));
    }
    EXPECT_EQ(names, (QStringList{"Dips", "Jam", "jam"}));
    // Custom entries never count: the file has nothing to import, decided before a write.
    EXPECT_EQ(p.summary(), QString());
}

TEST_F(Planner, TheSummaryCountsCookbooksRecipesAndSkippedBuiltIns)
{
    library.recipeIds = {QStringLiteral("default_a"), QStringLiteral("default_b")};
    Json first = Json::array();
    for (int i = 0; i < 6; ++i)
        first.push_back(recipe(QStringLiteral("r%1").arg(i).toUtf8().constData()));
    first.push_back(recipe("default_a"));
    Json second = Json::array({recipe("s1"), recipe("s2"), recipe("s3"), recipe("s4"), recipe("default_b")});
    const Json meal{{"date", "2025-03-01T00:00:00.000"}};
    const RestorePlan p = plan(library2(Json::array({cookbook("a", "A", first), cookbook("b", "B", second)}),
        Json{{"mealPlans", Json::array({meal, meal, meal})}}));
    // Seven recipes in the first cookbook and five in the second. The two built-in ones are
    // counted here, but appear in the summary as duplicates, which leaves 10.
    EXPECT_EQ(p.recipesInFile, 12);
    EXPECT_EQ(p.summary(), "Imported 2 cookbook(s), 10 recipe(s), 3 meal plan(s) (2 duplicates skipped)");
}

// ShapeError stands for a value of the wrong JSON type where the document's structure is read,
// ContentError for a row that lacks a needed text or has an unreadable date. Either way the
// outcome holds no plan.
TEST_F(Planner, RowsTheRestoreCannotWriteRefuseTheWholeFile)
{
    Json many = Json::array();
    for (int i = 1; i <= 120; ++i) {
        Json r = recipe(QStringLiteral("r%1").arg(i).toUtf8().constData());
        // One bad row in the middle of 120 is enough to refuse the file, and the message has to
        // count from 1: index 59 is "recipe 60".
        if (i == 60)
            r.erase("title");
        many.push_back(r);
    }
    struct Case {
        const char* name;
        Json document;
        bool shape;
        const char* says;
    };
    const Case cases[] = {
        {"recipe 60 without a title", library2(Json::array({cookbook("a", "A", many)})), false, "recipe 60 has no text \"title\""},
        {"an ingredient without a name",
            library2(Json::array({cookbook("a", "A", Json::array({Json{{"title", "T"}, {"ingredients", Json::array({Json::object()})}}}))})),
            false, "ingredient 1 of recipe 1 has no text \"name\""},
        {"a meal plan date that does not read", Json{{"mealPlans", Json::array({Json{{"date", "soon"}}})}}, false,
            "meal plan 1 has a date that does not read: soon"},
        {"a version as text", Json{{"version", "2"}}, true, "\"version\" is not a whole number"},
        {"cookbooks not a list", Json{{"version", 2}, {"cookbooks", "all"}}, true, "\"cookbooks\" of the file is not a list"},
        {"recipes not a list", library2(Json::array({Json{{"name", "A"}, {"recipes", 3}}})), true,
            "\"recipes\" of cookbook 1 is not a list"},
        {"a list that is no object", Json{{"shoppingLists", Json::array({1})}}, true,
            "\"shoppingLists\" of the file holds an entry that is not an object"},
        {"not an object", Json::array(), true, "the file is not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls run() because plan() would report the expected refusal as a test failure.
        const RestorePlanner::Outcome outcome = run(c.document);
        if (c.shape) {
            const auto* error = std::get_if<RestorePlanner::ShapeError>(&outcome);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->text, QString::fromUtf8(c.says));
        } else {
            const auto* error = std::get_if<RestorePlanner::ContentError>(&outcome);
            ASSERT_NE(error, nullptr);
            EXPECT_EQ(error->text, QString::fromUtf8(c.says));
        }
    }
}

// A picture that is refused costs the recipe only its picture: all five recipes are still planned.
TEST_F(Planner, PicturesAreCheckedAndNamedSafely)
{
    keptPaths = {QStringLiteral("/docs/images/kept.jpg")};
    Json kept = recipe("r_kept");
    kept["imagePath"] = "/docs/images/kept.jpg";
    Json refused = recipe("r_refused");
    // Not in keptPaths, so the path must not reach the stored recipe.
    refused["imagePath"] = "/home/user/.ssh/id_rsa";
    Json embedded = recipe("r_embedded");
    embedded["imageBase64"] = kPng.toBase64().toStdString();
    Json text = recipe("r_text");
    // Valid base64, but the decoded bytes are not a picture, so nothing is planned for it.
    text["imageBase64"] = QByteArray("not a picture at all").toBase64().toStdString();
    Json steps = recipe("r_steps");
    steps["steps"] = Json::array({Json{{"instruction", "a"}, {"imagePath", "images/recipes/r_steps_step_1.jpg"}},
        Json{{"instruction", "b"}, {"imagePath", "images/recipes/r_steps_step_1.jpg"}},
        Json{{"instruction", "c"}, {"imagePath", "images/odd/a b?.jpg"}}});
    // Reused, so the cover's name would come from an id that is no safe file name.
    library.cookbooks = {{"a/b", "Covers", false, false}};
    Json cover = cookbook("cb_file", "Covers", Json::array({kept, refused, embedded, text, steps}));
    cover["imageBase64"] = kPng.toBase64().toStdString();
    const RestorePlan p = plan(library2(Json::array({cover})),
        {QStringLiteral("images/recipes/r_steps_step_1.jpg"), QStringLiteral("images/odd/a b?.jpg")});
    ASSERT_EQ(p.recipes.size(), 5);
    EXPECT_EQ(p.recipes[0].recipe.imagePath.value(), QStringLiteral("/docs/images/kept.jpg"));
    EXPECT_FALSE(p.recipes[1].recipe.imagePath.isPresent());
    QStringList pictures;
    for (const PlannedPicture& picture : p.pictures) {
        // The three-argument arg() fills its places in one pass, so a percent sign in an entry or
        // file name is not taken for a placeholder; the count then fills the last one.
        pictures.append(QStringLiteral("%1|%2|%3|%4").arg(picture.entry, picture.folder, picture.fileName).arg(picture.targets.size()));
    }
    // One entry shown by two steps is written once.
    EXPECT_EQ(pictures, (QStringList{"||u1.jpg|1", "||u5.jpg|1",
                            "images/recipes/r_steps_step_1.jpg|recipes|r_steps_step_1.jpg|2",
                            "images/odd/a b?.jpg||a b?.jpg|1"}));
}

TEST_F(Planner, TheFilesCreationTimeComesBackWhenItReads)
{
    // The file's time has no zone and is read as local time, so the zone has to be fixed before
    // plan() runs and stay so to the end of the test.
    const test::ScopedLocalZone zone("America/New_York");
    Json dated = recipe("r1");
    dated["createdAt"] = "2024-05-01T18:30:00.000";
    Json broken = recipe("r2");
    broken["createdAt"] = "yesterday";
    const RestorePlan p = plan(library2(Json::array({cookbook("cb", "New", Json::array({dated, broken}))})));
    ASSERT_EQ(p.recipes.size(), 2);
    // 18:30 in New York on 1 May is four hours behind UTC, so this is 22:30 UTC.
    EXPECT_EQ(p.recipes[0].recipe.createdAt.value().toSecsSinceEpoch(), 1714602600);
    // An unreadable createdAt falls back to the present and does not refuse the file, unlike an
    // unreadable meal plan date.
    EXPECT_EQ(p.recipes[1].recipe.createdAt.value(), kNow);
    EXPECT_EQ(p.recipes[0].recipe.rating.value(), 0);
    EXPECT_EQ(p.recipes[0].recipe.lastViewedAt.value(), kNow);
}

} // namespace
} // namespace quillmere
