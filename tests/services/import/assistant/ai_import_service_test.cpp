// Reading an assistant's JSON answer: the prompts that ask for it, the cleaning of what an
// assistant wraps around it, the split of several values, the decoding into recipes and linked
// sets, the validation messages and the value readers the import and the enhancement share.
#include <gtest/gtest.h>

#include "data/category_data.h"
#include "data/course_data.h"
#include "services/import/assistant/ai_import_service.h"
#include "services/import/assistant/assistant_json_text.h"
#include "services/import/assistant/assistant_prompts.h"
#include "services/import/assistant/assistant_values.h"
#include "services/ingredients/ingredient_names.h"
#include "support/param_name.h"
#include "support/qt_print.h"

using namespace quillmere;
using namespace quillmere::test;

namespace assistant_text_tests {

// The texts below hold dashes, accents and emoji as UTF-8 bytes, which have to be decoded before
// they are compared.
QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

// The JSON examples of a prompt: every run of lines from a line that is "{" or "[" alone to the
// next line that is "}" or "]" alone.
QStringList examplesIn(QStringView prompt)
{
    QStringList examples;
    QStringList current;
    bool inside = false;
    for (const QString& line : prompt.toString().split(u'\n')) {
        // The whole line is compared, so the indented brackets of nested values neither start nor
        // end an example.
        if (!inside && (line == u"{"_qs || line == u"["_qs)) {
            inside = true;
            current.clear();
        }
        if (inside)
            current.append(line);
        // This comes after the append so that the closing line belongs to the example. A run that
        // is never closed is dropped.
        if (inside && (line == u"}"_qs || line == u"]"_qs)) {
            examples.append(current.join(u'\n'));
            inside = false;
        }
    }
    return examples;
}

// Lines without a leading dash, such as a block's heading, are left out, so index 0 is the first
// rule.
QStringList linesStartingWithDash(const QString& block)
{
    QStringList rules;
    for (const QString& line : block.split(u'\n')) {
        if (line.startsWith(u"- "_qs))
            rules.append(line);
    }
    return rules;
}

// The names are joined in the order of the course data, so the prompt has to list them in that
// order too, not merely contain them all.
QString courseNames()
{
    QStringList names;
    for (const Course& course : CourseData::courses())
        names.append(course.name);
    return names.join(u", "_qs);
}

QString categoryNames()
{
    QStringList names;
    for (const auto& category : CategoryData::categories())
        names.append(category.name);
    return names.join(u", "_qs);
}

TEST(AiImportServicePrompt, ImportPromptHasItsSixBlocksInOrder)
{
    const QString prompt = assistantImportPrompt.toString();
    ASSERT_TRUE(prompt.endsWith(u"no commentary\n"_qs));
    // The final line break is cut off first so that the last block ends with its text. Splitting
    // at empty lines works only while the JSON examples hold no empty line themselves, and the
    // count of six would catch one.
    const QStringList blocks = prompt.chopped(1).split(QStringLiteral("\n\n"));
    ASSERT_EQ(blocks.size(), 6);
    EXPECT_EQ(blocks[0], u8("Convert the following recipe(s) into this exact JSON format. You may import one recipe or "
                           "many recipes at once. This works with any format — text, spreadsheets, screenshots, "
                           "emails, websites, or anything else."));
    EXPECT_TRUE(blocks[1].startsWith(u"{\n"_qs) && blocks[1].endsWith(u"\n}"_qs));
    EXPECT_TRUE(blocks[2].startsWith(u"For a SINGLE recipe, output the JSON object above.\n"
                                     u"For MULTIPLE recipes, wrap them in a JSON array:\n[\n"_qs));
    EXPECT_TRUE(blocks[3].startsWith(
        u"For LINKED recipes (a main recipe with sub-recipes as ingredients), use this format:\n{\n"_qs));
    EXPECT_TRUE(blocks[3].endsWith(u"\n}\nThe \"links\" object maps ingredient names in the main recipe to the "
                                   u"titles of sub-recipes they should link to."_qs));
    EXPECT_TRUE(blocks[4].startsWith(u8("For MIXED imports (multiple standalone recipes AND multiple linked sets in "
                                        "one paste), wrap everything into one top-level array. The importer accepts a "
                                        "single array where each element is either a plain recipe object OR a "
                                        "linked set:\n[\n")));
    EXPECT_TRUE(blocks[4].endsWith(u"\n]\nThis is the PREFERRED format for any multi-recipe import."_qs));
    EXPECT_TRUE(blocks[5].startsWith(u"Rules:\n"_qs));
}

TEST(AiImportServicePrompt, ImportRulesAreNineteenLinesWithTheQuotedTexts)
{
    const QString prompt = assistantImportPrompt.toString();
    // The search includes the empty line before the heading, and adding 2 steps over its two line
    // breaks, so the block starts at "Rules:".
    const QString rulesBlock = prompt.mid(prompt.indexOf(u"\n\nRules:\n"_qs) + 2);
    const QStringList rules = linesStartingWithDash(rulesBlock);
    ASSERT_EQ(rules.size(), 19);
    // A rule wrapped onto a second line would still give nineteen dashed lines but would raise
    // this count.
    EXPECT_EQ(rulesBlock.count(u'\n'), 20) << "Rules: and nineteen lines, each ending in a line break";
    EXPECT_EQ(rules[0], u8("- You can import any number of recipes at once (1, 5, 20, 100+) — just wrap them in a "
                           "JSON array"));
    EXPECT_EQ(rules[3], u8("- CRITICAL: Output ONE top-level JSON value. Do NOT output multiple separate JSON blobs "
                           "separated by blank lines — that is invalid JSON. Combine everything into one array or "
                           "object."));
    EXPECT_EQ(rules[4], u8("- \"amount\" is a string (supports fractions like \"1/2\", \"1 1/2\") or null"));
    EXPECT_TRUE(rules[7].startsWith(u8("- INGREDIENT HEADERS: If a recipe has ingredient sections (e.g. \"For the "
                                       "sauce\", \"For the dough\"), add a header ingredient with \"notes\": "
                                       "\"__header__\" and \"name\" set to the section title.")));
    EXPECT_TRUE(rules[7].endsWith(u"Set amount and unit to null for headers."_qs));
    EXPECT_TRUE(rules[8].startsWith(u8("- STEP HEADERS: If the method has distinct phases or sub-recipes (e.g. "
                                       "\"Make the sauce\", \"Cook the pasta\", \"Assemble\"), add a header step "
                                       "with \"notes\": \"__header__\" and \"instruction\" set to the section title "
                                       "(omit or null durationMinutes).")));
    EXPECT_TRUE(rules[8].contains(u"SAME section titles"_qs));
    EXPECT_TRUE(rules[8].endsWith(
        u"so the recipe reads as clean matching sections on the Ingredients and Instructions tabs."_qs));
    EXPECT_TRUE(rules[9].startsWith(u"- Only add headers when the recipe clearly has separate sections/phases. Do "
                                    u"NOT add headers when there is just one group."_qs));
    // The names come from the same data that resolveCourseId is tested against below, so a course
    // added there must show up in the prompt as well.
    EXPECT_EQ(rules[11], u"- \"course\" must be one of: "_qs + courseNames());
    EXPECT_EQ(rules[12], u"- \"category\" must be one of: "_qs + categoryNames());
    EXPECT_TRUE(rules[17].startsWith(u"- AMOUNTS IN STEPS: When a step uses an ingredient, include its quantity "
                                     u"from the ingredient list inline, so the cook never has to scroll back up."_qs));
    EXPECT_TRUE(rules[17].contains(u8("Write \"Combine 1/4 cup lime juice and 1/3 cup chopped cilantro\" — NOT "
                                      "\"Combine lime juice and cilantro\"")));
    EXPECT_TRUE(rules[17].endsWith(u"Keep the ingredient list itself unchanged with the full amounts."_qs));
    EXPECT_EQ(rules[18], u8("- Output valid JSON only — no markdown, no backticks, no commentary"));
}

// Only the first example is compared here, and as text, so its key order and indentation count as
// well as its values.
TEST(AiImportServicePrompt, ImportExampleHasTheKeysAndValuesInOrder)
{
    const QStringList examples = examplesIn(assistantImportPrompt);
    ASSERT_FALSE(examples.isEmpty());
    const Json expected = Json::parse(R"({
        "title": "Recipe Name", "description": "Brief description of the dish", "servings": "4",
        "prepTimeMinutes": 15, "cookTimeMinutes": 30, "course": "Main Dish", "category": "Pasta",
        "cuisine": "Italian", "tags": ["quick", "weeknight", "comfort food"], "sourceUrl": "", "notes": "",
        "ingredients": [
            {"amount": null, "unit": null, "name": "For the dough", "notes": "__header__"},
            {"amount": "2", "unit": "cups", "name": "all-purpose flour", "notes": "sifted"}],
        "steps": [
            {"instruction": "For the dough", "notes": "__header__"},
            {"instruction": "Combine the 2 cups all-purpose flour with the 1 tsp salt, then cut in the 1/2 cup cold butter.",
             "durationMinutes": 10},
            {"instruction": "Preheat the oven to 375°F (190°C).", "durationMinutes": 5}]})");
    // Written as the indented form of that value: same keys, values and order, one key a line.
    EXPECT_EQ(examples.front(), writeJsonText(expected, JsonStyle::Indented));
}

TEST(AiImportServicePrompt, EveryExampleOfBothPromptsPassesValidation)
{
    QStringList examples = examplesIn(assistantImportPrompt);
    // In order: a single recipe, a list, a linked set and a mixed list. The indexes 2 and 3 below
    // rely on this order.
    ASSERT_EQ(examples.size(), 4);
    examples += examplesIn(assistantEnhancePrompt);
    ASSERT_EQ(examples.size(), 5);
    for (const QString& example : examples) {
        SCOPED_TRACE(example.left(60).toStdString());
        // The prompts must not show a form that the importer would then refuse, so each example
        // goes through the same check as a real answer.
        EXPECT_EQ(AiImportService::validate(example), std::nullopt);
    }
    const AssistantDecodeResult linked = AiImportService::decodeAnswer(examplesIn(assistantImportPrompt)[2]);
    ASSERT_EQ(linked.answer.linkedSets.size(), 1);
    EXPECT_EQ(linked.answer.linkedSets[0].mainTitle, u"Main Recipe"_qs);
    // The recipes of a linked set are counted in the flat list as well, so one set gives three
    // recipes here: the main one and those it links to.
    EXPECT_EQ(linked.answer.recipes.size(), 3);
    const AssistantDecodeResult mixed = AiImportService::decodeAnswer(examplesIn(assistantImportPrompt)[3]);
    EXPECT_EQ(mixed.answer.recipes.size(), 6);
    EXPECT_EQ(mixed.answer.linkedSets.size(), 2);
}

// Unlike the import prompt, this one has no final line break, so its blocks are split without
// cutting a character off first.
TEST(AiImportServicePrompt, EnhancePromptHasSixteenLinesInFiveBlocksAndNoFinalBreak)
{
    const QString prompt = assistantEnhancePrompt.toString();
    EXPECT_FALSE(prompt.endsWith(u'\n'));
    EXPECT_TRUE(prompt.endsWith(u8("- Output valid JSON only — no markdown, no backticks, no commentary.")));
    const QStringList blocks = prompt.split(QStringLiteral("\n\n"));
    ASSERT_EQ(blocks.size(), 5);
    EXPECT_TRUE(blocks[1].startsWith(u"DO (formatting and structure only):\n"_qs));
    EXPECT_TRUE(blocks[2].startsWith(u"DO NOT (never change the actual recipe):\n"_qs));
    EXPECT_TRUE(blocks[3].startsWith(u"FORMAT:\n{\n"_qs));
    EXPECT_TRUE(blocks[4].startsWith(u"RULES:\n"_qs));

    const QString example = examplesIn(assistantEnhancePrompt).front();
    // The number of breaks plus one gives all lines. The 4 empty lines between the five blocks and
    // the lines of the example are then taken away, which leaves the lines of prose to count.
    const qsizetype textLines = prompt.count(u'\n') + 1 - 4 /* blank */ - (example.count(u'\n') + 1);
    EXPECT_EQ(textLines, 16);
    QStringList dashed = linesStartingWithDash(blocks[4]);
    ASSERT_EQ(dashed.size(), 5);
    EXPECT_EQ(dashed[1], u"- \"course\" must be one of: "_qs + courseNames());
    EXPECT_EQ(dashed[2], u"- \"category\" must be one of: "_qs + categoryNames());
    EXPECT_EQ(linesStartingWithDash(blocks[1]).size(), 3);
    EXPECT_EQ(linesStartingWithDash(blocks[2]).size(), 3);

    const Json expected = Json::parse(R"({
        "title": "Recipe Name", "description": "Brief description", "servings": "4",
        "prepTimeMinutes": 15, "cookTimeMinutes": 30, "course": "Main Dish", "category": "Pasta",
        "sourceUrl": "", "notes": "",
        "ingredients": [
            {"amount": null, "unit": null, "name": "For the sauce", "notes": "__header__"},
            {"amount": "2", "unit": "cups", "name": "crushed tomatoes", "notes": null}],
        "steps": [
            {"instruction": "For the sauce", "notes": "__header__"},
            {"instruction": "Simmer the 2 cups crushed tomatoes for 20 minutes.", "durationMinutes": 20}]})");
    const JsonParseResult parsed = parseJson(example);
    ASSERT_TRUE(parsed.ok()) << parsed.error.toStdString();
    // Both sides are written by the same function, so the layout drops out and only the content is
    // compared. The layout is checked separately below.
    EXPECT_EQ(writeJson(parsed.value), writeJson(expected));
    // Each list element on one line of its own.
    EXPECT_TRUE(example.contains(
        u"\n    {\"amount\": null, \"unit\": null, \"name\": \"For the sauce\", \"notes\": \"__header__\"},\n"_qs));
}

struct CleanCase {
    const char* name;
    const char* input;
    const char* expected;
};

class AiImportServiceCleaning : public testing::TestWithParam<CleanCase> {};

// Only the text of the result is compared, not whether it parses: several rows end in something
// that is not JSON at all.
TEST_P(AiImportServiceCleaning, GivesTheBareJson)
{
    EXPECT_EQ(AssistantJsonText::clean(u8(GetParam().input)), u8(GetParam().expected));
}

const CleanCase kCleanCases[] = {
    {"FenceWithLanguageTag", "```json\n{\"a\": 1}\n```", "{\"a\": 1}"},
    {"FenceWithoutLineBreakIsOnlyDroppedAtTheEnd", "```", ""},
    {"SurroundingWhiteSpace", "\u00a0\n {\"a\": 1}\t\ufeff", "{\"a\": 1}"},
    {"MojibakeRepairedFirst", "{\"t\": \"Caf\u00c3\u00a9\"}", "{\"t\": \"Caf\u00e9\"}"},
    {"OuterDoubleQuotesNothingUnescaped", "\"{\\\"a\\\": 1}\"", "{\\\"a\\\": 1}"},
    {"OuterSingleQuotes", "'{\"a\": 1}'", "{\"a\": 1}"},
    {"OneQuoteCharacterStays", "\"", "\""},
    {"LineCommentAfterValue", "{\"u\": \"https://x.org/a\" // the link\n}", "{\"u\": \"https://x.org/a\" \n}"},
    {"BlockComment", "{/* one */\"a\": /**/1}", "{\"a\": 1}"},
    {"SlashStarSlashDoesNotCloseItself", "{\"a\": 1 /*/ still comment */}", "{\"a\": 1 }"},
    {"UnclosedBlockCommentDropsTheRest", "{\"a\": 1} /* and then", "{\"a\": 1}"},
    {"EscapedQuoteKeepsTheStringOpen", "{\"a\": \"x\\\" // y\"}", "{\"a\": \"x\\\" // y\"}"},
    {"TrailingCommasEverywhere", "{\"a\": [1, 2, ],\n }", "{\"a\": [1, 2]}"},
    {"TrailingCommaInsideAString", "{\"a\": \"x, }\"}", "{\"a\": \"x}\"}"},
    {"CommentGoesBeforeItsComma", "[1, // last\n]", "[1]"},
    {"ProseAroundAnObject", "Here you go: {\"a\": 1} Enjoy!", "{\"a\": 1}"},
    {"ProseBeforeAListCutAtItsLastBracket", "Sure: [1] and {2}", "[1]"},
    {"ValueFirstKeepsTrailingProse", "{\"a\": 1} Enjoy {it}", "{\"a\": 1} Enjoy {it}"},
    {"NoBracketStaysAsItIs", "just some prose", "just some prose"},
    {"FenceThenQuotes", "```\n'[1]'\n```", "[1]"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AiImportServiceCleaning, testing::ValuesIn(kCleanCases), ParamName{});

struct SplitCase {
    const char* name;
    const char* input;
    // The pieces in order. A text that cannot be split is expected back as one piece, so the list
    // is not empty even for an empty text.
    std::vector<const char*> expected;
};

class AiImportServiceSplitting : public testing::TestWithParam<SplitCase> {};

// The pieces are compared as a whole list, so a missing, extra or reordered piece fails as well as
// a wrong cut.
TEST_P(AiImportServiceSplitting, CutsTopLevelValues)
{
    QStringList expected;
    for (const char* part : GetParam().expected)
        expected.append(u8(part));
    EXPECT_EQ(AssistantJsonText::splitMultipleJson(u8(GetParam().input)), expected);
}

// Only the kind of bracket that opened a value is counted: in "[{] {}" the brace does not raise
// the depth, so "]" closes the first value and "{}" is the second. Brackets inside strings are
// skipped, and an escaped quote does not end a string. Prose after a value stops the split, so "{}
// tail {}" gives one piece. A value that is never closed makes the whole text one piece, which
// leaves the error to the JSON parser.
const SplitCase kSplitCases[] = {
    {"TwoObjectsAfterABlankLine", "{\"a\": 1}\n\n{\"b\": 2}", {"{\"a\": 1}", "{\"b\": 2}"}},
    {"ListThenObject", "[1]\r\n\t{\"b\": 2}", {"[1]", "{\"b\": 2}"}},
    {"OnlyTheOpeningKindIsCounted", "[{] {}", {"[{]", "{}"}},
    {"BracketsInsideStringsDoNotCount", "{\"a\": \"}\"} {}", {"{\"a\": \"}\"}", "{}"}},
    {"EscapedQuoteInsideAString", "{\"a\": \"\\\"}\"}", {"{\"a\": \"\\\"}\"}"}},
    {"TrailingProseEndsTheSplit", "{} tail {}", {"{}"}},
    {"UnclosedValueMakesTheWholeTextOne", "{} {\"a\": 1", {"{} {\"a\": 1"}},
    {"NoValueGivesTheWholeText", "prose", {"prose"}},
    {"EmptyText", "", {""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AiImportServiceSplitting, testing::ValuesIn(kSplitCases), ParamName{});

struct ValidateCase {
    const char* name;
    const char* answer;
    const char* message; // "" when the answer is usable; a trailing '*' matches any rest
};

class AiImportServiceValidation : public testing::TestWithParam<ValidateCase> {};

// An answer without problems gives no message at all rather than an empty one, which is why an
// empty expectation is compared with nullopt.
TEST_P(AiImportServiceValidation, NamesTheFirstProblem)
{
    const std::optional<QString> message = AiImportService::validate(u8(GetParam().answer));
    QString expected = u8(GetParam().message);
    if (expected.isEmpty()) {
        EXPECT_EQ(message, std::nullopt);
        return;
    }
    ASSERT_TRUE(message.has_value());
    // The star serves messages whose ending is the detail of a parse or kind error. chopped(1)
    // removes the star itself before the start is compared.
    if (expected.endsWith(u'*'))
        EXPECT_TRUE(message->startsWith(expected.chopped(1))) << message->toStdString();
    else
        EXPECT_EQ(*message, expected);
}

// The smallest lists that pass: one named ingredient and one step with an instruction. It is a
// macro because it has to join the string literals on either side of it, which a constant could
// not do.
#define VALID_LISTS "\"ingredients\": [{\"name\": \"salt\"}], \"steps\": [{\"instruction\": \"Mix.\"}]"

// The title is checked first, then the ingredients, then the steps, so a row with a bad ingredient
// may leave its steps empty and still get the ingredient's message. Entries are checked fully one
// at a time: for [{"amount": "1"}, 7] the missing name of #1 is reported, not the number at #2.
// Recipes, ingredients and steps are numbered from 1. A null or blank title counts as missing,
// while a number is an error of kind. Elements of a list that are not objects are skipped, and a
// list with nothing left is an error.
const ValidateCase kValidateCases[] = {
    {"UsableRecipe", "{\"title\": \"Soup\", " VALID_LISTS "}", ""},
    {"OtherKeysAreNotChecked",
        "{\"title\": \"Soup\", \"course\": 5, \"prepTimeMinutes\": \"soon\", " VALID_LISTS "}", ""},
    {"FencedAnswer", "```json\n{\"title\": \"Soup\", " VALID_LISTS "}\n```", ""},
    {"MissingTitleOfASingleRecipe", "{" VALID_LISTS "}", "Recipe #1: Missing required field: \"title\""},
    {"BlankTitle", "{\"title\": \" \\t\", " VALID_LISTS "}", "Recipe #1: Missing required field: \"title\""},
    {"NullTitle", "{\"title\": null, " VALID_LISTS "}", "Recipe #1: Missing required field: \"title\""},
    {"NumberTitleIsAKindError", "{\"title\": 5, " VALID_LISTS "}", "Error parsing recipe: *"},
    {"MissingIngredients", "{\"title\": \"a\", \"steps\": [{\"instruction\": \"x\"}]}",
        "Recipe #1: Missing required field: \"ingredients\" (must be an array)"},
    {"IngredientsNotAList", "{\"title\": \"a\", \"ingredients\": \"salt\", \"steps\": []}",
        "Recipe #1: Missing required field: \"ingredients\" (must be an array)"},
    {"EmptyIngredients", "{\"title\": \"a\", \"ingredients\": [], \"steps\": []}",
        "Recipe #1: \"ingredients\" array is empty — need at least one ingredient."},
    {"IngredientNotAnObject", "{\"title\": \"a\", \"ingredients\": [{\"name\": \"x\"}, \"salt\"], \"steps\": []}",
        "Recipe #1: Ingredient #2 is not a valid object."},
    {"IngredientNameOnlySpaces", "{\"title\": \"a\", \"ingredients\": [{\"name\": \"x\"}, {\"name\": \"  \"}], \"steps\": []}",
        "Recipe #1: Ingredient #2 is missing a \"name\" field."},
    {"IngredientsCheckedOneByOne", "{\"title\": \"a\", \"ingredients\": [{\"amount\": \"1\"}, 7], \"steps\": []}",
        "Recipe #1: Ingredient #1 is missing a \"name\" field."},
    {"MissingSteps", "{\"title\": \"a\", \"ingredients\": [{\"name\": \"x\"}]}",
        "Recipe #1: Missing required field: \"steps\" (must be an array)"},
    {"EmptySteps", "{\"title\": \"a\", \"ingredients\": [{\"name\": \"x\"}], \"steps\": []}",
        "Recipe #1: \"steps\" array is empty — need at least one step."},
    {"StepNotAnObject", "{\"title\": \"a\", \"ingredients\": [{\"name\": \"x\"}], \"steps\": [[]]}",
        "Recipe #1: Step #1 is not a valid object."},
    {"StepsCheckedOneByOne",
        "{\"title\": \"a\", \"ingredients\": [{\"name\": \"x\"}], \"steps\": [{\"instruction\": \"\"}, null]}",
        "Recipe #1: Step #1 is missing an \"instruction\" field."},
    {"SecondRecipeOfAList", "[{\"title\": \"a\", " VALID_LISTS "}, {\"title\": \"b\", \"ingredients\": [{\"name\": \"x\"}], "
                            "\"steps\": [{}]}]",
        "Recipe #2: Step #1 is missing an \"instruction\" field."},
    {"EmptyList", "[]", "No recipes found — need at least one recipe."},
    {"NonObjectsAreIgnored", "[1, \"soup\", [{\"title\": \"a\"}]]", "No recipes found — need at least one recipe."},
    {"LinkedSetWithNoRecipes", "{\"recipes\": [], \"links\": {\"a\": [\"b\"]}}",
        "No recipes found — need at least one recipe."},
    {"RecipesNotAListIsARecipe", "{\"recipes\": {}, \"title\": \"a\", " VALID_LISTS "}", ""},
    {"LinkedSetsFirstTitleNotAText", "{\"recipes\": [{\"title\": 1, " VALID_LISTS "}], \"links\": {}}",
        "Error parsing recipe: *"},
    {"LinksValueNotAList", "{\"recipes\": [{\"title\": \"a\", " VALID_LISTS "}], \"links\": {\"salt\": \"a\"}}",
        "Error parsing recipe: The links of \"salt\" must be a list, not a text"},
    {"UnclosedValue", "{\"title\": \"a\"", "Invalid JSON: *"},
    {"OneQuoteCharacter", "\"", "Invalid JSON: *"},
    {"SingleQuotedTextsAreNotJson", "{'title': 'a'}", "Invalid JSON: *"},
    {"SecondValueBroken", "{\"title\": \"a\", " VALID_LISTS "}\n{\"title\": tru}", "Invalid JSON: *"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AiImportServiceValidation, testing::ValuesIn(kValidateCases), ParamName{});

// A recipe without a title shows as "?", so it still takes its place in the compared list.
QStringList titlesOf(const QList<Json>& recipes)
{
    QStringList titles;
    for (const Json& recipe : recipes)
        titles.append(jsonString(recipe, "title", QStringLiteral("?")));
    return titles;
}

TEST(AiImportServiceDecoding, KeepsDocumentOrderAcrossValuesAndSets)
{
    // The 3 in the recipes list is no object and is passed over without failing the rest, so C
    // still follows B.
    const QString answer = u8(R"([{"title": "A"}, {"recipes": [{"title": "B"}, 3, {"title": "C"}], "links": {"x": ["C"]}}]
Some words? No: {"title": "D"}
{"recipes": [{"title": "E"}]}
{"recipes": [{"title": "F"}], "links": []})");
    // Prose between values ends the split: D, E and F never arrive.
    EXPECT_EQ(titlesOf(AiImportService::extractRecipes(answer)), (QStringList{u"A"_qs, u"B"_qs, u"C"_qs}));

    // Three values in a row: an object, a list of two sets and a last set. They have only white
    // space between them, so here the split reaches the end.
    const QString sets = u8(R"({"title": "A"}

[{"recipes": [{"title": "B"}]}, {"recipes": [{"title": " M "}, {"title": "S"}], "links": {"Salt": ["S"], "Pepper": []}}]
{"recipes": [{"title": "F"}], "links": "none"})");
    const AssistantDecodeResult decoded = AiImportService::decodeAnswer(sets);
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    // The titles come out as written, with the spaces around M kept, in the order of the text
    // whether or not a recipe stood in a set.
    EXPECT_EQ(titlesOf(decoded.answer.recipes), (QStringList{u"A"_qs, u"B"_qs, u" M "_qs, u"S"_qs, u"F"_qs}));
    // Only the set of M and S has an object under "links". The sets of B and F still give their
    // recipes.
    ASSERT_EQ(decoded.answer.linkedSets.size(), 1) << "a set without links, or with links of another kind, has none";
    EXPECT_EQ(decoded.answer.linkedSets[0].mainTitle, u" M "_qs);
    // "Pepper" links to nothing but is kept, and the links stay in the order of the text.
    ASSERT_EQ(decoded.answer.linkedSets[0].links.size(), 2);
    EXPECT_EQ(decoded.answer.linkedSets[0].links[0].first, u"Salt"_qs);
    EXPECT_EQ(decoded.answer.linkedSets[0].links[1].first, u"Pepper"_qs);
}

TEST(AiImportServiceDecoding, NestingBeyondTheDecodersLimitIsInvalidJson)
{
    // The brackets are balanced, one level deeper than allowed, so nothing but the depth can make
    // this fail.
    const QString deep = QString(kMaxJsonDepth + 1, u'[') + QString(kMaxJsonDepth + 1, u']');
    const std::optional<QString> message = AiImportService::validate(deep);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->startsWith(u"Invalid JSON: "_qs)) << message->toStdString();
}

// The four texts are a value cut short, a set whose first title is a number, plain prose and an
// empty text. The caller gets an empty list for each of them, not an exception or a part of the
// recipes.
TEST(AiImportServiceDecoding, AnyFailureExtractsNothing)
{
    for (const char* answer : {"{\"title\": ", "{\"recipes\": [{\"title\": 2}], \"links\": {}}", "nothing here", ""}) {
        SCOPED_TRACE(answer);
        EXPECT_TRUE(AiImportService::extractRecipes(u8(answer)).isEmpty());
    }
}

TEST(AiImportServiceValues, OptStringAndOptIntReadEveryKind)
{
    // Each JSON value is read twice, as text and as a whole number, and nullopt means that the
    // reader found nothing usable.
    struct Case {
        const char* json;
        std::optional<QString> text;
        std::optional<int> number;
    };
    // Texts are trimmed, and one with nothing left counts as absent. A text gives a number only
    // when all of it is a whole number, so "20 min" and "2e1" do not. Real numbers are rounded
    // with halves going away from zero: 12.5 gives 13 and -2.5 gives -3. 2147483647 is the largest
    // int, and one more gives nothing instead of wrapping round. As text, a number keeps its
    // decimals, so 4.0 reads "4.0".
    const QList<Case> cases = {
        {"null", std::nullopt, std::nullopt},
        {"\"  \"", std::nullopt, std::nullopt},
        {"\" 4 \"", u"4"_qs, 4},
        {"\"20\"", u"20"_qs, 20},
        {"\"-7\"", u"-7"_qs, -7},
        {"\"20 min\"", u"20 min"_qs, std::nullopt},
        {"\"about 20\"", u"about 20"_qs, std::nullopt},
        {"\"2e1\"", u"2e1"_qs, std::nullopt},
        {"4", u"4"_qs, 4},
        {"4.0", u"4.0"_qs, 4},
        {"12.5", u"12.5"_qs, 13},
        {"-2.5", u"-2.5"_qs, -3},
        {"0.49", u"0.49"_qs, 0},
        {"2147483647", u"2147483647"_qs, 2147483647},
        {"2147483648", u"2147483648"_qs, std::nullopt},
        {"18446744073709551615", u"18446744073709551615"_qs, std::nullopt},
        {"\"99999999999\"", u"99999999999"_qs, std::nullopt},
        {"true", u"true"_qs, std::nullopt},
        {"[1, \"a\"]", u"[1, a]"_qs, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const Json value = Json::parse(c.json);
        EXPECT_EQ(AssistantValues::optString(&value), c.text);
        EXPECT_EQ(AssistantValues::optInt(&value), c.number);
    }
    // Far beyond the range of an int, where a plain conversion from double would be undefined. It
    // stands apart from the table because only its number reading is checked.
    const Json huge = Json::parse("1e300");
    EXPECT_EQ(AssistantValues::optInt(&huge), std::nullopt);
    // The readers take a pointer, and a null one reads as absent, just like a JSON null.
    EXPECT_EQ(AssistantValues::optString(nullptr), std::nullopt);
    EXPECT_EQ(AssistantValues::optInt(nullptr), std::nullopt);
}

// Values out of range are dropped, not moved to the nearest limit: a rating of 6 gives none rather
// than 5. Zero is a real value for both readers.
TEST(AiImportServiceValues, StoredTimesAreNeverNegativeAndRatingsStayWithinFive)
{
    const Json recipe = Json::parse(R"({"a": -1, "b": 0, "c": 90, "d": -0.4, "r0": 0, "r5": 5, "r6": 6, "rn": -1})");
    EXPECT_EQ(AssistantValues::optMinutes(recipe, "a"), std::nullopt);
    EXPECT_EQ(AssistantValues::optMinutes(recipe, "b"), 0);
    EXPECT_EQ(AssistantValues::optMinutes(recipe, "c"), 90);
    // Rounding comes before the sign check: -0.4 becomes 0 and is kept, while -1 stays negative
    // and is dropped.
    EXPECT_EQ(AssistantValues::optMinutes(recipe, "d"), 0);
    EXPECT_EQ(AssistantValues::optRating(recipe, "r0"), 0);
    EXPECT_EQ(AssistantValues::optRating(recipe, "r5"), 5);
    EXPECT_EQ(AssistantValues::optRating(recipe, "r6"), std::nullopt);
    EXPECT_EQ(AssistantValues::optRating(recipe, "rn"), std::nullopt);
}

// The prompts offer these names to the assistant, so each of them must lead back to its own id. A
// new course or category is covered as soon as it is in the data.
TEST(AiImportServiceValues, EveryPromptNameAndSynonymResolvesToItsBuiltInId)
{
    for (const Course& course : CourseData::courses()) {
        SCOPED_TRACE(course.name.toStdString());
        EXPECT_EQ(AssistantValues::resolveCourseId(course.name), course.id);
    }
    for (const auto& category : CategoryData::categories()) {
        SCOPED_TRACE(category.name.toStdString());
        EXPECT_EQ(AssistantValues::resolveCategoryId(category.name), category.id);
    }
    EXPECT_EQ(AssistantValues::resolveCourseId(u"Lunch"_qs), u"main"_qs);
    EXPECT_EQ(AssistantValues::resolveCourseId(u8("Entrée")), u"main"_qs);
    // Spaces around the name and its letter case do not matter for a synonym.
    EXPECT_EQ(AssistantValues::resolveCourseId(u" STARTER "_qs), u"appetizer"_qs);
    EXPECT_EQ(AssistantValues::resolveCourseId(u"Soup"_qs), u"Soup"_qs) << "an unknown name is kept as given";
    EXPECT_EQ(AssistantValues::resolveCourseId(std::nullopt), std::nullopt);
    EXPECT_EQ(AssistantValues::resolveCategoryId(u"Mexican"_qs), u"burrito-taco"_qs);
    EXPECT_EQ(AssistantValues::resolveCategoryId(u"chili"_qs), u"soup"_qs);
    // As with courses, a category that nobody knows passes through as its own name instead of
    // being lost.
    EXPECT_EQ(AssistantValues::resolveCategoryId(u"Tapas"_qs), u"Tapas"_qs);
}

TEST(AiImportServiceValues, HeaderMarkerAndNotesMerge)
{
    EXPECT_EQ(AssistantValues::normalizeHeaderMarker(u"  header "_qs), u"__header__"_qs);
    EXPECT_EQ(AssistantValues::normalizeHeaderMarker(u"__header__\n"_qs), u"__header__"_qs);
    // After trimming, only the lower case word counts as the marker. A capitalised one may be an
    // ordinary note and stays as it is.
    EXPECT_EQ(AssistantValues::normalizeHeaderMarker(u"Header"_qs), u"Header"_qs);
    EXPECT_EQ(AssistantValues::normalizeHeaderMarker(u" diced "_qs), u"diced"_qs);

    // The stored notes, those of the answer and the text that should remain.
    struct Case {
        const char* name;
        std::optional<QString> existing;
        std::optional<QString> incoming;
        std::optional<QString> merged;
    };
    // When one text contains the other, the longer one is kept, since joining them would repeat
    // the shared sentence: "Serve hot." gives way to "Serve hot. Keeps 3 days." Texts that differ
    // only in spacing count as equal, and the stored one stays with its own spacing. Unrelated
    // texts are joined with an empty line between them, stored notes first. An empty side adds
    // nothing, and two empty sides give no notes rather than an empty text.
    const QList<Case> cases = {
        {"AnswerExtendsStored", u"Serve hot."_qs, u"Serve hot. Keeps 3 days."_qs, u"Serve hot. Keeps 3 days."_qs},
        {"SameApartFromSpacing", u"Serve  hot.\nEnjoy"_qs, u"Serve hot. Enjoy"_qs, u"Serve  hot.\nEnjoy"_qs},
        {"UnrelatedNotesAreJoined", u"Grandma's."_qs, u"Freezes well."_qs, u"Grandma's.\n\nFreezes well."_qs},
        {"StoredHoldsTheAnswer", u"Freezes well. Grandma's."_qs, u" Grandma's. "_qs, u"Freezes well. Grandma's."_qs},
        {"EmptyAnswerKeepsStored", u" Mine "_qs, u"  "_qs, u"Mine"_qs},
        {"NoStoredNotes", std::nullopt, u"New"_qs, u"New"_qs},
        {"BothEmpty", u""_qs, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssistantValues::mergeNotes(c.existing, c.incoming), c.merged);
    }
}

TEST(AiImportServiceValues, LongIngredientNamesAreCutOnACodePoint)
{
    // Exactly 200 units is still allowed and comes back unchanged, which pins the limit from
    // below.
    const QString fits(200, u'a');
    EXPECT_EQ(boundedIngredientName(fits), fits);
    // A name that is too long keeps 197 units and gets the one-character ellipsis, 198 in all, so
    // the result stays under the limit.
    const QString cut = boundedIngredientName(QString(250, u'b'));
    EXPECT_EQ(cut, QString(197, u'b') + u8("…"));
    // A pair straddling the 197th unit is left out whole.
    const QString emoji = QString(196, u'c') + u8("🍅") + QString(10, u'd');
    // The emoji takes two units, so the name has 196 + 2 + 10 = 208 and must be cut. A cut after
    // 197 would keep half of the emoji, so it moves back to 196, and the result is 197 units long
    // with its ellipsis.
    EXPECT_EQ(boundedIngredientName(emoji), QString(196, u'c') + u8("…"));
}

} // namespace assistant_text_tests

#undef VALID_LISTS
