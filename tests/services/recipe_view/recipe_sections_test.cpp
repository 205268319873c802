/*
 * Checks how flat lists of ingredient and step rows are split at heading rows, and the rules built
 * on that split. Test rows come from short names, where a leading # marks a heading;
 * groupIntoSections turns them into sections, and describe flattens those into one string so that
 * a whole grouping is compared at once. The later tests cover the heading mark, folding and
 * ticking, display order with linked rows, names for scaling and step numbering.
 */
#include "services/recipe_view/recipe_sections.h"

#include "support/param_name.h"
#include "support/recipe_rows.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace recipe_sections_test {

QList<Ingredient> rows(const std::vector<const char*>& names)
{
    return test::ingredientRows(names);
}

// "(H1: B)" per section, "(-: A)" for one without a heading.
QString describe(const QList<RecipeSection<Ingredient>>& sections)
{
    QStringList parts;
    for (const auto& section : sections) {
        QStringList items;
        for (const Ingredient& row : section.items)
            items.append(row.name);
        // An empty section still prints its colon and blank, so a lone H2 reads "(H2: )" and stays
        // distinct from a section that was dropped.
        parts.append(u'(' + (section.heading ? section.heading->name : QStringLiteral("-")) + QStringLiteral(": ")
            + items.join(u',') + u')');
    }
    return parts.join(u' ');
}

struct GroupCase {
    const char* name;
    std::vector<const char*> rows;
    const char* expected;
};

class Grouping : public testing::TestWithParam<GroupCase> {};

TEST_P(Grouping, GroupsRowsUnderTheirHeadings)
{
    EXPECT_EQ(describe(groupIntoSections(rows(GetParam().rows))), QString::fromUtf8(GetParam().expected));
}

// A section without a heading appears only when rows come before the first heading, while each
// heading makes a section even with no rows under it. In the first case #H3 follows #H2 directly,
// so H2 comes out empty and C goes to H3.
INSTANTIATE_TEST_SUITE_P(RecipeSections, Grouping, testing::Values(
    GroupCase {"LeadingRowsThenHeadingsWithAnEmptyOne", {"A", "#H1", "B", "#H2", "#H3", "C"},
        "(-: A) (H1: B) (H2: ) (H3: C)"},
    GroupCase {"NoHeadingsIsOneSection", {"A", "B"}, "(-: A,B)"},
    GroupCase {"AHeadingFirstMakesNoEmptyLeadingSection", {"#H", "A"}, "(H: A)"},
    GroupCase {"TwoHeadingsInARowKeepTheFirstAsEmpty", {"#H1", "#H2", "S3"}, "(H1: ) (H2: S3)"},
    GroupCase {"AHeadingAtTheEndStays", {"A", "#H"}, "(-: A) (H: )"},
    GroupCase {"OnlyHeadings", {"#H1", "#H2"}, "(H1: ) (H2: )"},
    GroupCase {"NothingGivesNoSections", {}, ""}),
    test::ParamName());

TEST(RecipeSections, StepsGroupTheSameWayAsIngredients)
{
    const QList<Step> steps = test::stepRows({"S1", "S2", "#H", "S3", "S4"});
    const QList<RecipeSection<Step>> sections = groupIntoSections(steps);
    // Fatal on failure, because the lines below index both sections.
    ASSERT_EQ(sections.size(), 2);
    EXPECT_FALSE(sections[0].heading);
    // Ids count positions from zero with the heading included: the heading is s2, so the rows
    // after it are s3 and s4.
    EXPECT_EQ(sections[0].itemIds(), (QStringList {QStringLiteral("s0"), QStringLiteral("s1")}));
    EXPECT_EQ(sections[1].headingId(), QStringLiteral("s2"));
    EXPECT_EQ(sections[1].itemIds(), (QStringList {QStringLiteral("s3"), QStringLiteral("s4")}));
}

TEST(RecipeSections, OnlyTheExactMarkIsAHeading)
{
    EXPECT_TRUE(isSectionHeading(QStringLiteral("__header__")));
    EXPECT_FALSE(isSectionHeading(QStringLiteral(" __header__")));
    EXPECT_FALSE(isSectionHeading(QStringLiteral("header")));
    EXPECT_FALSE(isSectionHeading(std::nullopt));
}

TEST(RecipeSections, FoldedAndDoneNeedAHeading)
{
    const QSet<QString> folded {QStringLiteral("h")};
    EXPECT_TRUE(isSectionFolded(QStringLiteral("h"), folded));
    EXPECT_FALSE(isSectionFolded(std::nullopt, folded));
    EXPECT_FALSE(isSectionFolded(QStringLiteral("other"), folded));

    const QSet<QString> ticked {QStringLiteral("a"), QStringLiteral("b")};
    const QStringList items {QStringLiteral("a"), QStringLiteral("b")};
    EXPECT_TRUE(isSectionAllTicked(QStringLiteral("h"), items, ticked));
    EXPECT_FALSE(isSectionAllTicked(std::nullopt, items, ticked));
    // Having nothing left to tick is not enough: an empty section does not count as done, even
    // under a heading.
    EXPECT_FALSE(isSectionAllTicked(QStringLiteral("h"), {}, ticked));
    EXPECT_FALSE(isSectionAllTicked(QStringLiteral("h"), items + QStringList {QStringLiteral("c")}, ticked));
}

TEST(RecipeSections, LinkedRowsComeFirstAndHeadingsMoveWithTheRest)
{
    const QList<Ingredient> loaded = rows({"A", "#H", "B", "C"});
    EXPECT_EQ(ingredientsInDisplayOrder(loaded, {}), loaded);

    IngredientLinksMap links;
    // The links are added as i3 then i2, yet B (i2) comes before C (i3): linked rows keep their
    // loaded order. H is not tied to the rows that followed it and ends up last, after A.
    links.append(QStringLiteral("i3"), RecipeLinkInfo {});
    links.append(QStringLiteral("i2"), RecipeLinkInfo {});
    QStringList order;
    for (const Ingredient& row : ingredientsInDisplayOrder(loaded, links))
        order.append(row.name);
    EXPECT_EQ(order, (QStringList {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("H")}));
}

TEST(RecipeSections, NamesForScalingLeaveHeadingsOut)
{
    EXPECT_EQ(ingredientNamesForScaling(rows({"#Dough", "flour", "water"})),
        (QStringList {QStringLiteral("flour"), QStringLiteral("water")}));
}

TEST(RecipeSections, StepNumbersRestartAfterEveryHeading)
{
    // Sauce, Chop, Stir, Pasta, Boil.
    const QList<std::optional<int>> numbers = stepNumbersRestartingAfterHeadings({true, false, false, true, false});
    // A heading takes a slot without a number, so the result is as long as the input and can be
    // matched to it by index.
    EXPECT_EQ(numbers, (QList<std::optional<int>> {std::nullopt, 1, 2, std::nullopt, 1}));
    EXPECT_EQ(stepNumbersRestartingAfterHeadings({false, false}), (QList<std::optional<int>> {1, 2}));
}

} // namespace recipe_sections_test
} // namespace quillmere
