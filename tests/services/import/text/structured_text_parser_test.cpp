/*
 * Exercises the parser that turns pasted recipe text into an ImportedRecipe, first its line-level
 * steps and then the whole. Header detection, metadata extraction, Markdown cleaning, list markers
 * and list filtering are tested alone, so a failing parse row can be traced to a step. The parse
 * table then shows how these steps interact, above all through their order. The last two tests
 * call the fallback, aggressiveParse, directly. The tables are constants, so the tests do not
 * depend on one another.
 */
#include <gtest/gtest.h>

#include "services/import/text/structured_text_parser.h"

#include <QString>
#include <QStringList>

#include <optional>

using quillmere::ImportedRecipe;
using quillmere::StructuredTextParser;
using quillmere::TextMetadata;
using quillmere::TextSection;

namespace structured_text_parser_test {

// Joins the parts with single line feeds and adds none at the end, so a part's position in the
// list is its line index in the parsed text. An empty part makes a blank line.
QString lines(std::initializer_list<const char16_t*> parts)
{
    QStringList out;
    for (const char16_t* part : parts)
        out.append(QString::fromUtf16(part));
    return out.join(u'\n');
}

struct HeaderCase {
    const char* name;
    const char16_t* line;
    TextSection section;
};

const HeaderCase kHeaders[] = {
    {"PlainIngredients", u"Ingredients", TextSection::Ingredients},
    {"TrimmedAnyCase", u"  INGREDIENTS:  ", TextSection::Ingredients},
    {"MarkdownWithEmoji", u"## \U0001F958 Ingredients", TextSection::Ingredients},
    {"Bold", u"**Ingredient**:", TextSection::Ingredients},
    {"IngredientsForSomething", u"Ingredients for the cake (serves 8):", TextSection::Ingredients},
    {"WhatYoullNeed", u"What you'll need", TextSection::Ingredients},
    {"YouLlNeed", u"You'll need:", TextSection::Ingredients},
    {"ShoppingList", u"Shopping list", TextSection::Ingredients},
    {"ForTheSauce", u"For the sauce:", TextSection::Ingredients},
    {"Method", u"Method", TextSection::Instructions},
    {"MarkdownDirections", u"### Directions:", TextSection::Instructions},
    {"HowToMake", u"How to make", TextSection::Instructions},
    {"ToMake", u"To make:", TextSection::Instructions},
    {"BoldSteps", u"**Steps**", TextSection::Instructions},
    {"Notes", u"Notes", TextSection::Notes},
    {"ChefsNotes", u"## Chef's notes", TextSection::Notes},
    {"Tips", u"Tips:", TextSection::Notes},
    {"Sentence", u"Stir the ingredients well.", TextSection::Unknown},
    {"MarkdownSubHeading", u"## Make ahead", TextSection::Unknown},
};

// A header is recognised by its words, not by its hash marks: "## Make ahead" is Unknown, while a
// bare "Method" opens a section. The words must stand at the start of the line, so "Stir the
// ingredients well." opens none. "For the sauce:" counts as Ingredients, which keeps the parts of
// a split ingredient list in that section.
TEST(StructuredTextParser, DetectsSectionHeaders)
{
    for (const HeaderCase& c : kHeaders) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StructuredTextParser::detectSectionHeader(c.line), c.section);
    }
}

TEST(StructuredTextParser, SectionsHaveTheirDiagnosticNames)
{
    EXPECT_EQ(quillmere::textSectionName(TextSection::Unknown), u"TextSection.unknown"_qs);
    EXPECT_EQ(quillmere::textSectionName(TextSection::Notes), u"TextSection.notes"_qs);
}

struct MetadataCase {
    const char* name;
    const char16_t* line;
    // std::nullopt stands for a line that holds no metadata; a value with some fields unset stands
    // for a line that held the others.
    std::optional<TextMetadata> metadata;
};

const MetadataCase kMetadata[] = {
    {"ServingsRange", u"Serves 4-6", TextMetadata{.servings = u"4-6"_qs}},
    {"SpacedRangeKept", u"Serves 4 - 6", TextMetadata{.servings = u"4 - 6"_qs}},
    {"Makes", u"Makes 12", TextMetadata{.servings = u"12"_qs}},
    {"NumberFirst", u"(4 servings)", TextMetadata{.servings = u"4"_qs}},
    {"TooManyServings", u"Serves 60", std::nullopt},
    {"NoServingsZero", u"Yield: 0", std::nullopt},
    {"NutritionPerServing", u"Nutrition per serving: 2 servings", std::nullopt},
    {"PrepInHours", u"Prep time: 1 hour", TextMetadata{.prepTimeMinutes = 60}},
    {"TotalAloneIsCooking", u"Total time: 45 mins", TextMetadata{.cookTimeMinutes = 45}},
    {"TotalIgnoredBesidePrep", u"Prep 10 min, total 40 min", TextMetadata{.prepTimeMinutes = 10}},
    {"CookMinutes", u"Cook 20 minutes", TextMetadata{.cookTimeMinutes = 20}},
    {"BakeIsNoMetadata", u"Bake for 20 minutes", std::nullopt},
    {"AllThree", u"Serves 2 | Prep 5 mins | Cooking time 2 hrs",
     TextMetadata{.servings = u"2"_qs, .prepTimeMinutes = 5, .cookTimeMinutes = 120}},
    {"LargestMinutes", u"Cook time: 2147483647 min", TextMetadata{.cookTimeMinutes = 2147483647}},
    // A number past an int, or hours past an int of minutes, is no time; the rest of the line counts.
    {"TimeTooLargeIsAbsent", u"Prep time: 99999999999999999999 minutes", std::nullopt},
    {"HoursOverflowAreAbsent", u"Cook time: 40000000 hours", std::nullopt},
    {"ServingsSurviveAnAbsurdTime", u"Serves 4, prep 99999999999 hours", TextMetadata{.servings = u"4"_qs}},
};

// Servings stay text, so "4 - 6" keeps its spaces, yet they have limits: 0 and 60 are refused.
// Times become minutes in an int; 40000000 hours would be 2400000000 minutes, above the largest
// int of 2147483647, so that time is absent. A total counts as cooking time when it stands alone
// (45) and is dropped when a preparation time is found beside it.
TEST(StructuredTextParser, ExtractsMetadataOfALine)
{
    for (const MetadataCase& c : kMetadata) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StructuredTextParser::extractMetadata(c.line), c.metadata);
    }
}

struct TextCase {
    const char* name;
    const char16_t* input;
    const char16_t* output;
};

const TextCase kMarkdown[] = {
    // The link step takes "[Photo](dish.png)" before the embed step looks for "![…](…)".
    {"ImageWithAltTextKeepsBang", u"![Photo](dish.png)", u"!Photo"},
    {"ImageWithoutAltTextRemoved", u"![](dish.png)", u""},
    {"WikiLinkKeepsTarget", u"[[Pasta Dough|my dough]]", u"Pasta Dough"},
    {"Bold", u"**1 cup** flour", u"1 cup flour"},
    {"ItalicUnderscoresAndCode", u"_softened_ __butter__ and `salt`", u"softened butter and salt"},
    {"LinkKeepsText", u"See [the dough](https://example.com/dough) first", u"See the dough first"},
    {"LeadingEmojiRun", u"\U0001F34B\U0001F34B Lemon tart \U0001F34B", u"Lemon tart \U0001F34B"},
    {"EmojiWithVariationSelector", u"\u2615\uFE0F Coffee", u"Coffee"},
    {"TrimsByteOrderMarkAndNoBreakSpace", u"\uFEFF text \u00A0", u"text"},
};

// The steps run in a fixed order, and later ones see what earlier ones left. "![](dish.png)" has
// no text for the link step to take, so it reaches the embed step and disappears. Emoji are
// dropped from the front alone, variation selector included. QString::trimmed by itself would
// leave U+FEFF in place, since Qt does not count it as white space.
TEST(StructuredTextParser, CleanMarkdownKeepsTheReadableText)
{
    for (const TextCase& c : kMarkdown) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StructuredTextParser::cleanMarkdown(c.input), QStringView(c.output).toString());
    }
}

struct ListCase {
    const char* name;
    const char16_t* line;
    // Kept apart from the cleaned text because the two can disagree: "[x] eggs" is no list item,
    // yet its box is stripped.
    bool isItem;
    const char16_t* cleaned;
};

const ListCase kListLines[] = {
    {"Hyphen", u"- flour", true, u"flour"},
    {"Bullet", u"\u2022 sugar", true, u"sugar"},
    {"NumberWithDot", u"1. Mix", true, u"Mix"},
    {"NumberWithParenthesis", u"2) Bake", true, u"Bake"},
    {"EmptyCheckbox", u"[ ] eggs", true, u"eggs"},
    {"TickedCheckboxIsNoItem", u"[x] eggs", false, u"eggs"},
    {"HyphenWithoutSpace", u"-flour", false, u"-flour"},
    {"Decimal", u"1.5 cups", false, u"1.5 cups"},
    {"AllThreeOnceEach", u"- 1. [X] salt", true, u"salt"},
};

TEST(StructuredTextParser, ListMarkersAreRecognisedAndStripped)
{
    for (const ListCase& c : kListLines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StructuredTextParser::isListItem(c.line), c.isItem);
        EXPECT_EQ(StructuredTextParser::cleanListMarkers(c.line), QStringView(c.cleaned).toString());
    }
}

TEST(StructuredTextParser, CleanListsTrimAndFilterInOrder)
{
    // "Egg" falls to the rule on short words without a space and "Sauce:" to its colon; the
    // survivors keep their order. The expected list is in parentheses because the macro would
    // otherwise split its braces at the comma.
    EXPECT_EQ(StructuredTextParser::cleanIngredients({u" Salt "_qs, u"Egg"_qs, u"2 eggs"_qs, u"Sauce:"_qs}),
              (QStringList{u"Salt"_qs, u"2 eggs"_qs}));
    EXPECT_EQ(StructuredTextParser::cleanInstructions({u"Stir well."_qs, u"Stir well, then rest. "_qs}),
              QStringList{u"Stir well, then rest."_qs});
}

struct ParseCase {
    const char* name;
    QString text;
    QString title;
    QStringList ingredients;
    QStringList instructions;
    // From here on a row may leave fields out, and an omitted field asserts absence rather than
    // going unchecked. Rows fill the fields by position, so a row that sets notes must also fill
    // the four before it, with std::nullopt where nothing is expected.
    std::optional<QString> description = std::nullopt;
    std::optional<QString> servings = std::nullopt;
    std::optional<int> prep = std::nullopt;
    std::optional<int> cook = std::nullopt;
    std::optional<QString> notes = std::nullopt;
};

const char16_t* const kLongPlainLine =
    u"A rich and silky custard that everyone in the family will ask for again and again, always";

// Sections guide the filing but do not settle it: in the first row "2 cups flour" and "1 egg"
// stand under Method and still become ingredients. The place of a title matters too: after seven
// blank lines, at index 7, a Markdown heading is still accepted but a plain line is not, and the
// placeholder is used. With two preparation times, 10 minutes and then 1 hour, the later value of
// 60 stays.
const ParseCase kParses[] = {
    {"Pancakes",
     lines({u"Pancakes", u"Method", u"2 cups flour", u"1 egg", u"Whisk everything together until smooth.",
            u"Fry in a hot pan for 2 minutes each side."}),
     u"Pancakes"_qs, {u"2 cups flour"_qs, u"1 egg"_qs},
     {u"Whisk everything together until smooth."_qs, u"Fry in a hot pan for 2 minutes each side."_qs}},
    // The title is chosen before metadata is read.
    {"ServesLineBecomesTitle", lines({u"Serves 4", u"Ingredients", u"2 cups flour"}), u"Serves 4"_qs,
     {u"2 cups flour"_qs}, {}},
    {"TitleSoughtInEverySection", lines({u"Method", u"2 cups flour", u"Stir it all together well."}),
     u"2 cups flour"_qs, {}, {u"Stir it all together well."_qs}},
    {"MarkdownTitleOnLineSeven",
     lines({u"", u"", u"", u"", u"", u"", u"", u"# **Lemon** Tart", u"Ingredients", u"3 lemons"}),
     u"Lemon Tart"_qs, {u"3 lemons"_qs}, {}},
    {"PlainTitleOnLineSevenIsNone",
     lines({u"", u"", u"", u"", u"", u"", u"", u"Lemon Tart", u"Ingredients", u"3 lemons"}),
     u"Untitled Recipe"_qs, {u"3 lemons"_qs}, {}},
    {"ListItemIsNoTitle", lines({u"- 2 eggs", u"Tart", u"Ingredients", u"1 lemon"}), u"Tart"_qs,
     {u"2 eggs"_qs, u"1 lemon"_qs}, {}},
    {"CaptionTitle", lines({u"@chefanna: Crispy potatoes. Ingredients below", u"Ingredients", u"1 kg potatoes"}),
     u"Crispy potatoes"_qs, {u"1 kg potatoes"_qs}, {}},
    {"MetadataConsumedInEverySection",
     lines({u"Tart", u"Method", u"Cook 20 minutes", u"Bake for 20 minutes until golden.", u"Ingredients",
            u"Serves 4-6", u"1 lemon"}),
     u"Tart"_qs, {u"1 lemon"_qs}, {u"Bake for 20 minutes until golden."_qs}, std::nullopt, u"4-6"_qs,
     std::nullopt, 20},
    {"LaterMetadataWins", lines({u"Tart", u"Prep 10 min", u"Prep time: 1 hour", u"Ingredients", u"1 lemon"}),
     u"Tart"_qs, {u"1 lemon"_qs}, {}, std::nullopt, std::nullopt, 60},
    // Sub-headings are skipped inside a section; before any header the line is scored, hashes and all.
    {"SubHeadingSkippedInsideInstructions",
     lines({u"Tart", u"Method", u"## Make ahead and freeze for up to a month", u"Bake it until golden brown."}),
     u"Tart"_qs, {}, {u"Bake it until golden brown."_qs}},
    {"SubHeadingScoredBeforeAnyHeader", lines({u"Tart", u"## Make ahead and freeze for up to a month"}),
     u"Tart"_qs, {}, {u"## Make ahead and freeze for up to a month"_qs}},
    // Without headers the ingredient score is tried first, so the unit "c" of "180°c" files this.
    {"TemperatureLineFiledAsIngredient",
     lines({u"Quick bake", u"Preheat the oven to 180°C and bake for 25 minutes."}), u"Quick bake"_qs,
     {u"Preheat the oven to 180°C and bake for 25 minutes."_qs}, {}},
    // Nothing scores above 0.4; the fallback's 0.3 takes the title line too, and 0.2 + 0.1 is above 0.3.
    {"FallbackAtThreeTenths", lines({u"Weekend Custard", kLongPlainLine}), u"Weekend Custard"_qs,
     {u"Weekend Custard"_qs}, {QString::fromUtf16(kLongPlainLine)}, QString::fromUtf16(kLongPlainLine)},
    // List markers come off before Markdown in the parse, so this hyphen stays.
    {"MarkersBeforeMarkdown", lines({u"Tart", u"Ingredients", u"**- 2 cups** flour", u"- **1** lemon"}),
     u"Tart"_qs, {u"- 2 cups flour"_qs, u"1 lemon"_qs}, {}},
    {"NotesJoined",
     lines({u"Tart", u"Ingredients", u"1 lemon", u"Notes", u"Keeps for two days.", u"", u"Freezes well."}),
     u"Tart"_qs, {u"1 lemon"_qs}, {}, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
     u"Keeps for two days.\nFreezes well."_qs},
    {"RulesAndWikiImagesSkipped",
     lines({u"Tart", u"---", u"![[tart.png]]", u"Ingredients", u"===", u"1 lemon"}), u"Tart"_qs,
     {u"1 lemon"_qs}, {}},
    {"DescriptionFromFirstUnscoredLine",
     lines({u"Tart", u"A bright and sunny dessert", u"Ingredients", u"1 lemon"}), u"Tart"_qs, {u"1 lemon"_qs},
     {}, u"A bright and sunny dessert"_qs},
    // A pasted banana bread had its introduction as step 1.
    {"IntroductionAboveTheSectionsIsTheDescription",
     lines({u"Banana Bread", u"This moist banana bread is the best way to use up overripe bananas.",
            u"Ingredients", u"3 ripe bananas", u"2 cups flour", u"Instructions", u"Mash the bananas in a bowl.",
            u"Bake for 60 minutes at 350°F."}),
     u"Banana Bread"_qs, {u"3 ripe bananas"_qs, u"2 cups flour"_qs},
     {u"Mash the bananas in a bowl."_qs, u"Bake for 60 minutes at 350°F."_qs},
     u"This moist banana bread is the best way to use up overripe bananas."_qs},
    {"AnOrderAboveTheSectionsStaysAStep",
     lines({u"Tart", u"Preheat the oven to 200 degrees and grease a tin.", u"Ingredients", u"1 lemon"}),
     u"Tart"_qs, {u"1 lemon"_qs}, {u"Preheat the oven to 200 degrees and grease a tin."_qs}},
    {"Empty", QString(), u"Untitled Recipe"_qs, {}, {}},
    {"OnlyByteOrderMarksAndSpaces", u"\uFEFF\n\u00A0 \n\t"_qs, u"Untitled Recipe"_qs, {}, {}},
    // An absurd time is absent; the recipe is kept.
    {"TimeTooLargeKeepsTheRecipe",
     lines({u"Soup", u"Prep time: 99999999999999999999 minutes", u"Ingredients", u"1 cup stock"}), u"Soup"_qs,
     {u"1 cup stock"_qs}, {}, u"Prep time: 99999999999999999999 minutes"_qs},
};

// The eight expected fields are compared together, so a line that moves from one field to another
// shows up in both. Blank input is no failure: it yields the placeholder title and empty lists.
TEST(StructuredTextParser, ParsesRecipeTexts)
{
    for (const ParseCase& c : kParses) {
        SCOPED_TRACE(c.name);
        const ImportedRecipe r = StructuredTextParser::parseStructuredText(c.text);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.ingredients, c.ingredients);
        EXPECT_EQ(r.instructions, c.instructions);
        EXPECT_EQ(r.description, c.description);
        EXPECT_EQ(r.servings, c.servings);
        EXPECT_EQ(r.prepTimeMinutes, c.prep);
        EXPECT_EQ(r.cookTimeMinutes, c.cook);
        EXPECT_EQ(r.notes, c.notes);
        // The course is always suggested; nothing else is set by the parser.
        EXPECT_TRUE(r.suggestedCourse.has_value());
        // One assertion covers four fields, so a failure does not tell which of them was set.
        EXPECT_FALSE(r.sourceUrl || r.imageUrl || r.tags || r.confidence);
    }
}

// The bold marks come off first, which uncovers the hyphen of "- 2 cups flour" for the marker
// step; parseStructuredText works the other way round and keeps such a hyphen. "ab" ends up in
// neither list.
TEST(StructuredTextParser, FallbackCleansMarkdownBeforeListMarkers)
{
    const ImportedRecipe r = StructuredTextParser::aggressiveParse(
        lines({u"**- 2 cups flour**", u"ab", u"", u"Whisk the eggs with the sugar until pale.", u"Salt"}));
    // The fallback has a placeholder of its own, distinct from the "Untitled Recipe" of a full
    // parse that finds no title.
    EXPECT_EQ(r.title, u"Imported Recipe"_qs);
    EXPECT_EQ(r.ingredients, (QStringList{u"2 cups flour"_qs, u"Salt"_qs}));
    EXPECT_EQ(r.instructions, QStringList{u"Whisk the eggs with the sugar until pale."_qs});
    // The fallback leaves the course unset, whereas a full parse suggests one in each row of
    // kParses, even for empty text.
    EXPECT_FALSE(r.suggestedCourse || r.description || r.notes || r.servings);
}

TEST(StructuredTextParser, FallbackDropsAnIngredientLineItsFilterRefuses)
{
    // "Egg" scores as an ingredient, fails the filter, and is not tried as an instruction.
    const ImportedRecipe r = StructuredTextParser::aggressiveParse(u"Egg");
    // A fallback result can have two empty lists for text that was not empty, which a caller has
    // to expect.
    EXPECT_TRUE(r.ingredients.isEmpty());
    EXPECT_TRUE(r.instructions.isEmpty());
}

} // namespace structured_text_parser_test
