/*
 * Checks the chips that sum up what an enhanced answer changes in a stored recipe. Short shape
 * strings are turned into stored rows by stored() and into answer entries by list(), then
 * enhanceChangeSummary compares the two. Headings and items are counted apart, so a new heading
 * shows as a section and not as a new ingredient or step. The last test goes below the summary, to
 * the rule that decides what a heading is.
 */
#include "services/recipe_view/enhance_answer.h"
#include "services/recipe_view/enhance_change_summary.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace enhance_change_summary_test {

// A stored recipe as item counts: "HII" is a heading and two items.
struct Stored {
    Recipe recipe;
    QList<Ingredient> ingredients;
    QList<Step> steps;
};

// 'H' makes a heading row and every other character an item; an empty shape gives an empty list. A
// stored heading is an ordinary row whose notes are "__header__". The steps carry no text, because
// the summary tests look at counts and labels.
Stored stored(const char* ingredientShape, const char* stepShape, std::optional<QString> course = std::nullopt)
{
    Stored s;
    s.recipe.courseId = std::move(course);
    for (const char* c = ingredientShape; *c; ++c) {
        Ingredient row;
        row.name = QStringLiteral("x");
        if (*c == 'H')
            row.notes = QStringLiteral("__header__");
        s.ingredients.append(row);
    }
    for (const char* c = stepShape; *c; ++c) {
        Step row;
        if (*c == 'H')
            row.notes = QStringLiteral("__header__");
        s.steps.append(row);
    }
    return s;
}

// Builds the answer's side of the comparison from the same shapes. Starting from an array keeps an
// empty shape a list and not a null. The heading note can be changed because an answer may mark
// its headings with "header" as well.
Json list(const char* shape, const char* headingNote = "__header__")
{
    Json entries = Json::array();
    for (const char* c = shape; *c; ++c)
        entries.push_back(*c == 'H' ? Json {{"name", "h"}, {"notes", headingNote}} : Json {{"name", "x"}});
    return entries;
}

QStringList labels(const EnhanceChangeSummary& summary)
{
    QStringList result;
    for (const ChangeChip& chip : summary.chips)
        result.append(chip.label);
    return result;
}

// The ingredients go from no heading to 2 and the steps from none to 2, which makes one chip of 4.
// The items stay at 3 and 2, so no count chip appears and ingredientCountChanged stays false.
TEST(EnhanceChangeSummary, HeadingsAddedOnBothSidesCountAsSections)
{
    const Stored s = stored("III", "II");
    const Json answer = {{"ingredients", list("HIHII")}, {"steps", list("HIHI")}};
    const EnhanceChangeSummary summary = enhanceChangeSummary(s.recipe, s.ingredients, s.steps, answer);
    EXPECT_EQ(labels(summary), QStringList {QStringLiteral("+4 sections")});
    EXPECT_FALSE(summary.ingredientCountChanged);
}

TEST(EnhanceChangeSummary, OneSectionIsSingular)
{
    const Stored s = stored("I", "I");
    const Json answer = {{"ingredients", list("HI")}, {"steps", list("I")}};
    EXPECT_EQ(labels(enhanceChangeSummary(s.recipe, s.ingredients, s.steps, answer)),
        QStringList {QStringLiteral("+1 section")});
}

// Nine items become eight. A lost ingredient gets the error tone and a warning icon, and sets the
// flag beside the chips.
TEST(EnhanceChangeSummary, ADroppedIngredientIsCountedAndWarned)
{
    const Stored s = stored("IIIIIIIII", "II");
    const Json answer = {{"ingredients", list("IIIIIIII")}, {"steps", list("II")}};
    const EnhanceChangeSummary summary = enhanceChangeSummary(s.recipe, s.ingredients, s.steps, answer);
    ASSERT_EQ(summary.chips.size(), 1);
    EXPECT_EQ(summary.chips[0].label, QStringLiteral("Ingredients 9 \u2192 8"));
    EXPECT_EQ(summary.chips[0].tone, ChangeChipTone::error);
    EXPECT_TRUE(summary.chips[0].warningIcon);
    EXPECT_TRUE(summary.ingredientCountChanged);
}

TEST(EnhanceChangeSummary, StepNotesSayingHeaderAreHeadings)
{
    const Stored s = stored("I", "II");
    const Json answer = {{"ingredients", list("I")}, {"steps", list("HII", "header")}};
    EXPECT_EQ(labels(enhanceChangeSummary(s.recipe, s.ingredients, s.steps, answer)),
        QStringList {QStringLiteral("+1 section")});
}

// Ingredients go from 1 heading and 2 items to 2 and 1, steps from 0 and 1 to 1 and 2. The
// headings gained on both sides, 1 and 1, make "+2 sections"; the item counts give the next two
// chips.
TEST(EnhanceChangeSummary, ChipsComeInTheirFixedOrder)
{
    const Stored s = stored("HII", "I");
    const Json answer = {{"ingredients", list("HHI")}, {"steps", list("HII")}, {"course", "dinner"},
        {"category", "pasta"}};
    const EnhanceChangeSummary summary = enhanceChangeSummary(s.recipe, s.ingredients, s.steps, answer);
    EXPECT_EQ(labels(summary), (QStringList {QStringLiteral("+2 sections"), QStringLiteral("Ingredients 2 \u2192 1"),
                                   QStringLiteral("Steps 1 \u2192 2"), QStringLiteral("Course added"),
                                   QStringLiteral("Category added")}));
    // Index 2 is the steps chip: a changed step count is shown without the error tone that a
    // dropped ingredient gets.
    EXPECT_EQ(summary.chips[2].tone, ChangeChipTone::tertiary);
}

// The recipe has a course already, so the answer's other course makes no chip, and a category of
// blanks counts as none. With no chip left, the summary falls back to "Formatting refined", so the
// list is not empty.
TEST(EnhanceChangeSummary, TaxonomyCountsOnlyWhenTheRecipeHadNone)
{
    const Stored s = stored("I", "I", QStringLiteral("dessert"));
    const Json answer = {{"ingredients", list("I")}, {"steps", list("I")}, {"course", "dinner"}, {"category", "  "}};
    EXPECT_EQ(labels(enhanceChangeSummary(s.recipe, s.ingredients, s.steps, answer)),
        QStringList {QStringLiteral("Formatting refined")});
}

// Each list loses its one heading and keeps its one item. A negative section count is not
// reported, which leaves just the fallback label.
TEST(EnhanceChangeSummary, RemovedHeadingsAddNoSectionsAndMissingListsCountAsEmpty)
{
    const Stored s = stored("HI", "HI");
    EXPECT_EQ(labels(enhanceChangeSummary(s.recipe, s.ingredients, s.steps,
                  Json {{"ingredients", list("I")}, {"steps", list("I")}})),
        QStringList {QStringLiteral("Formatting refined")});
    // The ingredients are absent and the steps are a text instead of a list. Both count as no
    // items, so each goes from 1 to 0.
    EXPECT_EQ(labels(enhanceChangeSummary(s.recipe, s.ingredients, s.steps, Json {{"steps", "none"}})),
        (QStringList {QStringLiteral("Ingredients 1 \u2192 0"), QStringLiteral("Steps 1 \u2192 0")}));
}

// Surrounding white space is ignored, but the case and the underscores must match exactly. Values
// of other JSON types, null among them, are no heading and must not throw.
TEST(EnhanceChangeSummary, OnlyTrimmedHeaderTextsMarkAHeading)
{
    const struct {
        Json notes;
        bool heading;
    } cases[] = {
        {"header", true}, {"__header__", true}, {"  header\n", true}, {"Header", false},
        {"_header_", false}, {"", false}, {Json(), false}, {true, false}, {1, false},
        {Json::array({"header"}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes.dump());
        EXPECT_EQ(isEnhanceHeaderNote(c.notes), c.heading);
    }
    // Here the entry itself is the text, not an object with notes, so there is nothing to mark it
    // as a heading.
    EXPECT_FALSE(isEnhanceHeadingEntry(Json("header")));
}

} // namespace enhance_change_summary_test
} // namespace quillmere
