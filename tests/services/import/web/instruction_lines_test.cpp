/*
 * Covers how step names, numbered texts and page titles are reduced to the words worth showing.
 * The step tests call isStepTitle and splitNumbered directly, then run whole JSON-LD steps through
 * extractJsonInstructions, where names kept as titles become heading lines among the steps. The
 * title test checks which end of a page title is taken for the site name.
 */
#include <gtest/gtest.h>

#include "services/import/web/instruction_lines.h"
#include "services/import/web/page_title.h"
#include "services/import/web/schema_org_extractor.h"

using quillmere::InstructionLines;
using quillmere::PageTitle;

// A name is refused when the text already opens with it, with or without a trailing ellipsis, or
// when it is just a number or a numbered step label. "Preheat" repeats the start of its text and
// is dropped; "Marinate" occurs only later in its text and is kept.
TEST(InstructionLines, AStepNameIsATitleOnlyWhenItSaysSomethingOfItsOwn)
{
    const struct {
        const char* name;
        const char* text;
        bool title;
    } cases[] = {
        {"Make the dough", "Stir the flour and water.", true},
        {"Marinate", "Mix all ingredients together and marinate 4 hours.", true},
        {"Preheat", "Preheat oven to 400 degrees.", false},
        {"Mix the flour...", "Mix the flour with the salt.", false},
        {"Mix the flour…", "Mix the flour with the salt.", false},
        {"Mix the flour with the salt.", "Mix the flour with the salt.", false},
        {"Step 1", "Stir.", false},
        {"1", "Stir.", false},
        {"2.", "Stir.", false},
        {"Étape 3 :", "Remuer.", false},
        {"Schritt 01", "Rühren.", false},
        {"第1步", "搅拌。", false},
        {"instruction 0", "Stir.", false},
        {"", "Stir.", false},
        {"Steps to a crisp crust", "Bake on the lowest rack.", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstructionLines::isStepTitle(QString::fromUtf8(c.name), QString::fromUtf8(c.text)), c.title);
    }
}

// A refused split hands back the whole input as one line with its numbers still in place, so
// nothing is lost. The numbers must count up without a gap, and at least two are needed: "1. Mix.
// 3. Bake." stays whole.
TEST(InstructionLines, ANumberedTextSplitsOnlyWhereItsNumbersRunFromOne)
{
    const struct {
        const char* name;
        const char* text;
        QStringList steps;
    } cases[] = {
        {"numbers with full stops", "1. Mix. 2. Rest 2 hours. 3. Bake.", {"Mix.", "Rest 2 hours.", "Bake."}},
        {"numbers with parentheses", "1) Mix well! 2) Bake.", {"Mix well!", "Bake."}},
        {"an amount inside a step is no number", "1. Add 2. 5 cups of flour.", {"1. Add 2. 5 cups of flour."}},
        {"a gap in the numbers ends the split", "1. Mix. 3. Bake.", {"1. Mix. 3. Bake."}},
        {"no number at the start", "Mix. 2. Bake.", {"Mix. 2. Bake."}},
        {"a lone first number", "1. Mix everything.", {"1. Mix everything."}},
        {"ten steps and more", "1. a. 2. b. 3. c. 4. d. 5. e. 6. f. 7. g. 8. h. 9. i. 10. j. 11. k.",
         {"a.", "b.", "c.", "d.", "e.", "f.", "g.", "h.", "i.", "j.", "k."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstructionLines::splitNumbered(QString::fromUtf8(c.text)), c.steps);
    }
}

// A known site name is removed from either end whatever its case; without one only the part after
// the last spaced separator goes, so "Best Ever" survives. A title that is nothing but the site
// name is kept, since removing it would leave no title.
TEST(PageTitle, TheSiteNameComesOffEitherEndAndASuffixOtherwise)
{
    const struct {
        const char* title;
        const char* site;
        QString result;
    } cases[] = {
        {"Apple Pie | Anna's Kitchen", "", "Apple Pie"},
        {"Apple Pie - Best Ever - Anna's Kitchen", "", "Apple Pie - Best Ever"},
        {"Anna's Kitchen » Apple Pie", "Anna's Kitchen", "Apple Pie"},
        {"Apple Pie – ANNA'S KITCHEN", "Anna's Kitchen", "Apple Pie"},
        {"Anna's Kitchen", "Anna's Kitchen", "Anna's Kitchen"},
        {"  Apple Pie  ", "", "Apple Pie"},
        {"Apple\n    Pie\u00A0| Anna's\u00A0Kitchen", "Anna's Kitchen", "Apple Pie"},
        {"Apple-Pie", "", "Apple-Pie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(PageTitle::withoutSiteName(QString::fromUtf8(c.title), QString::fromUtf8(c.site)), c.result);
    }
    // The guessed site name is the part after the separator, and is empty when the title has none.
    EXPECT_EQ(PageTitle::siteNameOf(u"Hefezopf – Backblog"), QStringLiteral("Backblog"));
    EXPECT_TRUE(PageTitle::siteNameOf(u"Hefezopf").isEmpty());
}

// Scenario: a recipe plug-in writes the recipe's name, or one label, as every step's name.
TEST(InstructionLines, StepNamesThatEveryStepSharesOrThatNameTheRecipeHeadNothing)
{
    using Json = quillmere::SchemaOrgExtractor::Json;
    const Json shared = Json::parse(R"([
        {"@type": "HowToStep", "name": "Instructions", "text": "Mix."},
        {"@type": "HowToStep", "name": "Instructions", "text": "Bake."},
        {"@type": "HowToStep", "name": "Glaze", "text": "Brush with jam."}])");
    const quillmere::JsonInstructions steps = quillmere::SchemaOrgExtractor::extractJsonInstructions(&shared);
    // "Instructions" heads two steps and is dropped, while "Glaze" occurs once and becomes a line
    // of its own. It comes after "Mix." and "Bake.", so its position in lines is 2.
    EXPECT_EQ(steps.lines, (QStringList{"Mix.", "Bake.", "Glaze", "Brush with jam."}));
    EXPECT_EQ(steps.headers, QList<qsizetype>{2});

    // The step name equals the recipe name apart from case, so only the step's text is left.
    const Json named = Json::parse(R"([{"@type": "HowToStep", "name": "Plum Cake", "text": "Mix."}])");
    EXPECT_EQ(quillmere::SchemaOrgExtractor::extractJsonInstructions(&named, u"plum cake").lines,
              QStringList{QStringLiteral("Mix.")});
}
