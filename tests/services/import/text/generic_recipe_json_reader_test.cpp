/*
 * Pins down how loosely formatted JSON text becomes an ImportedRecipe, from a first look at its
 * brackets, through repair and parsing, to the mapping of keys onto fields. Tables of UTF-16 text
 * drive looksLikeJson, cleanJsonText and tryParseJson one at a time, so a failure points at one
 * stage. The mapping tests parse their JSON themselves and hand it to buildRecipeFromJsonMap,
 * which keeps the repair steps out of those results. The tests share only constant tables, so they
 * can run in any order.
 */
#include <gtest/gtest.h>

#include "services/import/text/generic_recipe_json_reader.h"

#include <QString>
#include <QStringList>

#include <optional>

using quillmere::GenericRecipeJsonReader;
using quillmere::ImportedRecipe;
using quillmere::Json;

namespace generic_recipe_json_reader_test {

// Names each generated test after its table row, so a failure shows "MixedBrackets" instead of an
// index. GoogleTest accepts letters, digits and underscores here and needs the names to be unique
// within one table, so a new row must not reuse a name.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& info)
{
    return info.param.name;
}

// Goes straight to the parser without cleanJsonText, so the mapping tests depend on neither the
// bracket check nor the repairs. Nothing here checks that the result is an object; the literal at
// the call has to provide one.
Json object(const char* text)
{
    return Json::parse(text);
}

struct LooksCase {
    const char* name;
    const char16_t* text;
    bool looksLikeJson;
};

// The empty fixture ties the row type to the TEST_P below, where GetParam() returns one row for
// each run of the body.
class GenericRecipeJsonReaderLooks : public testing::TestWithParam<LooksCase> {};

TEST_P(GenericRecipeJsonReaderLooks, TellsBracedText)
{
    EXPECT_EQ(GenericRecipeJsonReader::looksLikeJson(QString::fromUtf16(GetParam().text)), GetParam().looksLikeJson);
}

// The check looks at the outermost characters after trimming, which must be a matching pair. "{1]"
// fails on the mismatch, and a lone "{" fails because one character cannot be both ends. Prose
// that ends in "}" fails on its first character, although cleanJsonText could still cut the object
// out of it.
const LooksCase kLooksCases[] = {
    {"Object", u"  {\"a\": 1}\n", true},
    {"Array", u"[1, 2]", true},
    {"MixedBrackets", u"{1]", false},
    {"Prose", u"Here: {\"a\": 1}", false},
    {"Empty", u"   ", false},
    {"LoneBrace", u"{", false},
};

INSTANTIATE_TEST_SUITE_P(GenericRecipeJsonReader, GenericRecipeJsonReaderLooks, testing::ValuesIn(kLooksCases),
                         caseName<LooksCase>);

struct CleanCase {
    const char* name;
    const char16_t* text;
    const char16_t* cleaned;
};

class GenericRecipeJsonReaderCleaning : public testing::TestWithParam<CleanCase> {};

TEST_P(GenericRecipeJsonReaderCleaning, RepairsNearJson)
{
    EXPECT_EQ(GenericRecipeJsonReader::cleanJsonText(QString::fromUtf16(GetParam().text)),
              QString::fromUtf16(GetParam().cleaned));
}

// Rows expect exact text, including the spaces a repair leaves behind: "[1, 2, ]" becomes "[1, 2
// ]", since the comma goes and the space stays. Markers inside strings are content, so "//" in a
// link survives while the comment after it is removed. When prose holds both kinds of bracket, the
// first one decides: "x [1] {...}" is cut to "[1]" and the object is lost. Single quotes are
// converted when the text has no double quotes; mixed quoting is left alone.
const CleanCase kCleanCases[] = {
    {"ValidJsonUnchanged", u"{\"a\": [1, 2]}", u"{\"a\": [1, 2]}"},
    {"Trimmed", u"\n  {\"a\": 1}  \n", u"{\"a\": 1}"},
    {"FenceWithLanguage", u"```json\n{\"a\": 1}\n```", u"{\"a\": 1}"},
    {"FenceWithoutLineBreakKeepsOpening", u"```{\"a\": 1}```", u"{\"a\": 1}"},
    {"LineComment", u"{\"a\": 1 // one\n}", u"{\"a\": 1 \n}"},
    {"BlockComment", u"{/* note */\"a\": 1}", u"{\"a\": 1}"},
    {"UnclosedBlockCommentRunsToTheEnd", u"{\"a\": 1} /* left open", u"{\"a\": 1} "},
    {"LinkInsideStringSurvives", u"{\"url\": \"https://example.com/a\", // x\n}", u"{\"url\": \"https://example.com/a\" \n}"},
    {"EscapedQuoteKeepsTheString", u"{\"a\": \"say \\\"//hi\\\"\"}", u"{\"a\": \"say \\\"//hi\\\"\"}"},
    {"TrailingCommas", u"{\"a\": [1, 2, ], \"b\": 3,\n}", u"{\"a\": [1, 2 ], \"b\": 3\n}"},
    {"ProseAroundTheObject", u"Here is the recipe: {\"a\": {\"b\": 1}} Enjoy!", u"{\"a\": {\"b\": 1}}"},
    {"ProseAroundAnArray", u"List: [1, [2]] done", u"[1, [2]]"},
    {"ArrayBeforeBraceCutAtLastBracket", u"x [1] {\"a\": 1}", u"[1]"},
    {"SingleQuotesOnly", u"{'title': 'Soup'}", u"{\"title\": \"Soup\"}"},
    {"MixedQuotesUnchanged", u"{\"title\": 'Soup'}", u"{\"title\": 'Soup'}"},
};

INSTANTIATE_TEST_SUITE_P(GenericRecipeJsonReader, GenericRecipeJsonReaderCleaning, testing::ValuesIn(kCleanCases),
                         caseName<CleanCase>);

struct ReadCase {
    const char* name;
    const char16_t* text;
    // Title of the recipe read; null when the text gives none.
    const char16_t* title;
};

// Runs the whole path from raw text to recipe, so a row here can fail through cleaning, parsing or
// mapping.
class GenericRecipeJsonReaderReading : public testing::TestWithParam<ReadCase> {};

TEST_P(GenericRecipeJsonReaderReading, ReadsObjectsRepairedOrNot)
{
    const std::optional<ImportedRecipe> recipe = GenericRecipeJsonReader::tryParseJson(QString::fromUtf16(GetParam().text));
    // This tests the pointer, not the text. A null title expects no recipe at all, while u"" is a
    // valid pointer and expects a recipe whose title is empty.
    if (!GetParam().title) {
        EXPECT_FALSE(recipe);
        return;
    }
    // Has to be an ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(recipe);
    EXPECT_EQ(recipe->title, QString::fromUtf16(GetParam().title));
}

// Only an object gives a recipe: arrays, strings and numbers are valid JSON yet come back absent.
// "Here: [{...}] ok" is repaired to an array, so it is absent too. A null title falls through to
// "name", but an empty title counts as given and stays empty. With neither key the placeholder
// "Imported Recipe" is used, even for "{}".
const ReadCase kReadCases[] = {
    {"PlainObject", u"{\"name\": \"Soup\"}", u"Soup"},
    {"TopLevelArrayIsAbsent", u"[{\"title\": \"Soup\"}, {\"title\": \"Stew\"}]", nullptr},
    {"StringIsAbsent", u"\"Soup\"", nullptr},
    {"NumberIsAbsent", u"4", nullptr},
    {"FencedWithTrailingComma", u"```json\n{\"title\": \"Stew\", \"servings\": 2,}\n```", u"Stew"},
    {"SingleQuoted", u"{'title': 'Pie', 'ingredients': ['1 apple']}", u"Pie"},
    {"MixedQuotesStayUnreadable", u"{\"title\": 'Pie'}", nullptr},
    {"LinkSurvivesCommentRemoval", u"{\"title\": \"Bread\", // from the site\n \"url\": \"http://x.example/b\",}", u"Bread"},
    {"ProseAroundTheObject", u"Here is the recipe: {\"title\": \"Cake\"} Enjoy!", u"Cake"},
    {"ProseAroundAnArrayIsAbsent", u"Here: [{\"title\": \"Cake\"}] ok", nullptr},
    {"GarbageIsAbsent", u"not json at all", nullptr},
    {"UnrepairableIsAbsent", u"{\"title\": }", nullptr},
    {"EmptyObjectIsImported", u"{}", u"Imported Recipe"},
    {"EmptyTitleStaysEmpty", u"{\"title\": \"\"}", u""},
    {"NullTitleFallsToName", u"{\"title\": null, \"name\": \"Dal\"}", u"Dal"},
    {"NumericTitleUsesTextForm", u"{\"title\": 4.0}", u"4.0"},
    {"EmptyTextIsAbsent", u"", nullptr},
};

INSTANTIATE_TEST_SUITE_P(GenericRecipeJsonReader, GenericRecipeJsonReaderReading, testing::ValuesIn(kReadCases),
                         caseName<ReadCase>);

TEST(GenericRecipeJsonReader, NestingBeyondTheDepthLimitIsAbsent)
{
    // The brackets are balanced and the whole text is well-formed JSON, 2001 levels deep with the
    // outer object. That leaves the depth, not the syntax, as the reason for the absent result.
    const QString deep = QString(2000, u'[') + QString(2000, u']');
    EXPECT_FALSE(GenericRecipeJsonReader::tryParseJson(QStringLiteral("{\"a\": ") + deep + QStringLiteral("}")));
}

TEST(GenericRecipeJsonReader, IngredientTextSplitsIntoLines)
{
    // In the raw string literal, \n is a backslash and an n, which the JSON parser turns into the
    // line feed that the ingredient text is split at.
    const ImportedRecipe recipe =
        GenericRecipeJsonReader::buildRecipeFromJsonMap(object(R"({"name": "Soup", "ingredients": "1 onion\n2 carrots"})"));
    EXPECT_EQ(recipe.title, u"Soup");
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ(recipe.ingredients, (QStringList{"1 onion", "2 carrots"}));
    EXPECT_TRUE(recipe.instructions.isEmpty());
}

// Uses a mix of alternative keys, such as "summary" for the description and "tips" for the notes,
// so a key dropped from the lookup shows up as one missing field.
TEST(GenericRecipeJsonReader, MapsEveryFieldFromItsFirstKey)
{
    const ImportedRecipe recipe = GenericRecipeJsonReader::buildRecipeFromJsonMap(object(R"({
        "title": "Pad Thai", "summary": "Quick noodles",
        "recipeIngredient": ["200 g noodles", "2 eggs"],
        "recipeInstructions": [{"text": "Soak the noodles."}, "Fry everything."],
        "yield": "2 plates", "prep_time": 15, "cookTime": "PT10M",
        "photo": "https://x.example/p.jpg", "sourceUrl": "https://x.example/pad-thai",
        "tips": "Use tamarind.", "keywords": ["thai", " quick ", ""], "cuisine": "Thai",
        "type": "Main course", "category": "Noodles"})"));
    EXPECT_EQ(recipe.title, u"Pad Thai");
    EXPECT_EQ(recipe.description, u"Quick noodles");
    EXPECT_EQ(recipe.ingredients, (QStringList{"200 g noodles", "2 eggs"}));
    EXPECT_EQ(recipe.instructions, (QStringList{"Soak the noodles.", "Fry everything."}));
    EXPECT_EQ(recipe.servings, u"2 plates");
    // A bare number is taken as minutes, so 15 stays 15, while the ISO 8601 duration "PT10M" on
    // the next line is converted to 10.
    EXPECT_EQ(recipe.prepTimeMinutes, 15);
    EXPECT_EQ(recipe.cookTimeMinutes, 10);
    EXPECT_EQ(recipe.imageUrl, u"https://x.example/p.jpg");
    EXPECT_EQ(recipe.sourceUrl, u"https://x.example/pad-thai");
    EXPECT_EQ(recipe.notes, u"Use tamarind.");
    // Entries are trimmed and blank ones dropped: "thai", " quick " and "" leave two tags.
    EXPECT_EQ(recipe.tags, (QStringList{"thai", "quick"}));
    EXPECT_EQ(recipe.cuisine, u"Thai");
    // The course is normalised, not just copied: "Main course" becomes "main". The category is put
    // in lower case.
    EXPECT_EQ(recipe.suggestedCourse, u"main");
    EXPECT_EQ(recipe.suggestedCategory, u"noodles");
    // The JSON has no source for these last four fields, so the mapping must leave them unset
    // instead of filling in defaults.
    EXPECT_FALSE(recipe.imageData);
    EXPECT_FALSE(recipe.sourceApp);
    EXPECT_FALSE(recipe.localImagePath);
    EXPECT_FALSE(recipe.confidence);
}

// A schema.org recipe saved as a .json file lost its "4 servings", and its cuisine chip read
// "[American]".
TEST(GenericRecipeJsonReader, ASchemaOrgRecipeKeepsItsYieldAndNamesItsCuisine)
{
    const ImportedRecipe recipe = GenericRecipeJsonReader::buildRecipeFromJsonMap(object(R"({
        "@context": "https://schema.org", "@type": "Recipe", "name": "Banana Bread",
        "recipeYield": "4 servings", "recipeCuisine": ["American"],
        "recipeIngredient": ["3 bananas"], "recipeInstructions": [{"@type": "HowToStep", "text": "Bake."}]})"));
    EXPECT_EQ(recipe.title, u"Banana Bread");
    EXPECT_EQ(recipe.servings, u"4 servings");
    // A list of one gives the bare name, with no brackets or separator around it.
    EXPECT_EQ(recipe.cuisine, u"American");
    EXPECT_EQ(recipe.ingredients, QStringList{"3 bananas"});
    EXPECT_EQ(recipe.instructions, QStringList{"Bake."});

    const ImportedRecipe plain =
        GenericRecipeJsonReader::buildRecipeFromJsonMap(object(R"({"title": "Tacos", "cuisine": ["Mexican", " Tex-Mex "]})"));
    // Several cuisines are trimmed first and then joined with a comma and a space, so the blanks
    // around " Tex-Mex " do not end up in the text.
    EXPECT_EQ(plain.cuisine, u"Mexican, Tex-Mex");
}

TEST(GenericRecipeJsonReader, MissingFieldsStayAbsentAndListsEmpty)
{
    const ImportedRecipe recipe = GenericRecipeJsonReader::buildRecipeFromJsonMap(object(R"({"notes": null})"));
    EXPECT_EQ(recipe.title, u"Imported Recipe");
    EXPECT_TRUE(recipe.ingredients.isEmpty());
    EXPECT_TRUE(recipe.instructions.isEmpty());
    // Comparing whole recipes covers the fields not listed above: a null "notes" must leave the
    // recipe equal to one built from the placeholder title and two empty lists.
    EXPECT_EQ(recipe, ImportedRecipe(QStringLiteral("Imported Recipe"), {}, {}));
}

struct FieldCase {
    const char* name;
    const char* json;
    // The defaults are expectations too. The test compares all three fields in every row, so a row
    // that names only its servings also asserts that tags and image are absent.
    std::optional<QString> servings = std::nullopt;
    std::optional<QStringList> tags = std::nullopt;
    std::optional<QString> imageUrl = std::nullopt;
};

class GenericRecipeJsonReaderFields : public testing::TestWithParam<FieldCase> {};

TEST_P(GenericRecipeJsonReaderFields, TakesTheTextFormOfEachValue)
{
    const FieldCase& c = GetParam();
    const ImportedRecipe recipe = GenericRecipeJsonReader::buildRecipeFromJsonMap(object(c.json));
    EXPECT_EQ(recipe.servings, c.servings);
    EXPECT_EQ(recipe.tags, c.tags);
    EXPECT_EQ(recipe.imageUrl, c.imageUrl);
}

const FieldCase kFieldCases[] = {
    {"WholeServings", R"({"servings": 4})", "4"},
    {"RealServings", R"({"servings": 4.5})", "4.5"},
    {"WholeRealServingsKeepThePoint", R"({"servings": 4.0})", "4.0"},
    {"BooleanServings", R"({"serves": true})", "true"},
    {"NullServingsFallToYield", R"({"servings": null, "yield": "6"})", "6"},
    {"TagTextSplitAtCommas", R"({"tags": "vegan, quick,,"})", std::nullopt, QStringList{"vegan", "quick"}},
    {"NullTagsFallToKeywords", R"({"tags": null, "keywords": "soup"})", std::nullopt, QStringList{"soup"}},
    {"EmptyTagTextIsAbsent", R"({"tags": ""})"},
    {"TagNumberIsAbsent", R"({"tags": 5})"},
    {"TagArrayOfValues", R"({"tags": [1, "x", null]})", std::nullopt, QStringList{"1", "x", "null"}},
    {"EmptyTagArrayIsEmpty", R"({"tags": []})", std::nullopt, QStringList{}},
    {"ImageObjectGivesItsTextForm", R"({"image": {"url": "a.jpg", "width": 4}})", std::nullopt, std::nullopt,
     "{url: a.jpg, width: 4}"},
    {"ImageListGivesItsTextForm", R"({"image": ["a.jpg", "b.jpg"]})", std::nullopt, std::nullopt, "[a.jpg, b.jpg]"},
};

INSTANTIATE_TEST_SUITE_P(GenericRecipeJsonReader, GenericRecipeJsonReaderFields, testing::ValuesIn(kFieldCases),
                         caseName<FieldCase>);

} // namespace generic_recipe_json_reader_test
