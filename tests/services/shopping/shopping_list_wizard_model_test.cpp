// The shopping-list wizard's state and rules: pages and progress, conflicts, selection by node,
// the two scalings, the pantry's answer at any moment, the destination chain, the review's merge
// and aisles, the meal rows, and the add as one transaction over a real library file.
#include <gtest/gtest.h>

#include "database/recipe_dao.h"
#include "database/shopping_dao.h"
#include "services/recipes/sub_recipe_resolver.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "services/shopping/shopping_wizard_writer.h"
#include "support/param_name.h"
#include "support/test_database.h"
#include "support/wizard_library.h"

using namespace quillmere;
using namespace quillmere::test;

namespace wizard_model_test {

// Tests the wizard model in two layers. The first builds resolver results by hand with node(),
// resultOf() and conflictIn(), and checks pages, scales, selection, destination and merging
// without a database. The second, from WizardOnLibrary on, stores recipes, lets the real resolver
// produce the nodes, passes the model's addRequest() to the writer and reads the tables back.
// Nodes are addressed by their index in the result, so the order in which they are built or
// resolved matters throughout. The model is given its date, so meal dates do not depend on the day
// of the run.
const QDate kToday(2026, 12, 16);

// A null amount or unit leaves the field at its default instead of setting an empty text, which is
// how a line such as plain "salt" is made.
Ingredient line(const QString& id, const char* amount, const char* unit, const char* name)
{
    Ingredient row;
    row.id = id;
    row.name = QString::fromUtf8(name);
    if (amount)
        row.amount = QString::fromUtf8(amount);
    if (unit)
        row.unit = QString::fromUtf8(unit);
    return row;
}

// A node of plain lines "<id>_0", "<id>_1", ... at the resolved scale.
ResolvedRecipeNode node(const QString& id, std::vector<WizardLine> lines, double scale = 1.0,
    std::optional<QString> parent = std::nullopt)
{
    // A parent gives depth 1 and a path of that single id, so this helper can build roots and
    // their direct children. Deeper trees come from the resolver in the library tests.
    ResolvedRecipeNode out;
    out.recipeId = id;
    out.title = QStringLiteral("Title ") + id;
    out.scale = scale;
    out.parentRecipeId = parent;
    out.depth = parent ? 1 : 0;
    if (parent)
        out.path = {*parent};
    // Selection goes by these line ids, so the tests rely on the pattern: the second line of node
    // "a" is "a_1".
    for (int i = 0; i < int(lines.size()); ++i)
        out.ingredients.append({line(id + QStringLiteral("_%1").arg(i), lines[i].amount, lines[i].unit, lines[i].name),
            out.title, scale});
    return out;
}

// Conflicts, cycles and limits keep their defaults, so a model built from this has no conflict
// page unless the test adds a conflict.
RecipeResolutionResult resultOf(QList<ResolvedRecipeNode> nodes)
{
    RecipeResolutionResult result;
    result.nodes = std::move(nodes);
    return result;
}

// The index must be the position of the recipe's node in the result that the conflict is added to.
// Both options have fixed ids, "red" and "green", which the tests use to choose them.
MultiLinkConflict conflictIn(const QString& recipeId, qsizetype nodeIndex)
{
    MultiLinkConflict conflict;
    conflict.recipeId = recipeId;
    conflict.recipeTitle = QStringLiteral("Title ") + recipeId;
    conflict.ingredient = line(QStringLiteral("sauce"), nullptr, nullptr, "sauce");
    conflict.options = {{QStringLiteral("red"), QStringLiteral("Red"), std::nullopt, 1.0},
        {QStringLiteral("green"), QStringLiteral("Green"), std::nullopt, 2.0}};
    conflict.nodeIndex = nodeIndex;
    return conflict;
}

// Trimming removes the joining blank when amount or unit is empty, so "4" without a unit reads "4"
// and a line without both reads as empty text.
QString amountText(const ScaledQuantity& q)
{
    return (q.amount + u' ' + q.unit).trimmed();
}

TEST(ShoppingListWizardModel, PagesAndProgressWithAndWithoutConflicts)
{
    // Without conflicts page 0 is left out: the wizard starts at step 1 and has two pages, so
    // progress is 1/2 and then 2/2.
    ShoppingListWizardModel plain(resultOf({node(QStringLiteral("a"), {{"1", "cup", "flour"}})}), kToday);
    EXPECT_EQ(plain.currentStep(), 1);
    EXPECT_DOUBLE_EQ(plain.progress(), 0.5);
    plain.goToStep(2);
    EXPECT_DOUBLE_EQ(plain.progress(), 1.0);
    EXPECT_EQ(plain.back(), ShoppingListWizardModel::BackAnswer::wentBack);
    EXPECT_EQ(plain.currentStep(), 1);
    // On the first page back() just reports that the user should be asked; the step stays where it
    // is, as the next check shows.
    EXPECT_EQ(plain.back(), ShoppingListWizardModel::BackAnswer::askToExit);
    EXPECT_EQ(plain.currentStep(), 1);

    RecipeResolutionResult withConflict = resultOf({node(QStringLiteral("a"), {{"1", "cup", "flour"}})});
    withConflict.conflicts.append(conflictIn(QStringLiteral("a"), 0));
    ShoppingListWizardModel conflicted(withConflict, kToday);
    EXPECT_EQ(conflicted.currentStep(), 0);
    // With a conflict there are three pages, steps 0 to 2, and progress is (step + 1) / 3.
    const double expected[] = {1.0 / 3, 2.0 / 3, 1.0};
    for (int step = 0; step < 3; ++step) {
        conflicted.goToStep(step);
        EXPECT_DOUBLE_EQ(conflicted.progress(), expected[step]) << step;
    }
    // Step 1 is no longer the first page here, so back() moves to step 0 and asks on the second
    // call.
    conflicted.goToStep(1);
    EXPECT_EQ(conflicted.back(), ShoppingListWizardModel::BackAnswer::wentBack);
    EXPECT_EQ(conflicted.back(), ShoppingListWizardModel::BackAnswer::askToExit);
}

TEST(ShoppingListWizardModel, ContinueNeedsAChoiceInEveryConflict)
{
    RecipeResolutionResult result = resultOf({node(QStringLiteral("a"), {}), node(QStringLiteral("b"), {})});
    result.conflicts = {conflictIn(QStringLiteral("a"), 0), conflictIn(QStringLiteral("b"), 1)};
    ShoppingListWizardModel model(result, kToday);
    EXPECT_FALSE(model.everyConflictChosen());
    // One chosen option is enough for a conflict, but each conflict needs its own, so the second
    // one still blocks after this.
    model.toggleConflictOption(0, QStringLiteral("green"));
    EXPECT_FALSE(model.everyConflictChosen());
    model.toggleConflictOption(1, QStringLiteral("red"));
    EXPECT_TRUE(model.everyConflictChosen());
    // A second toggle of the same option takes the choice back, and the finished state must be
    // withdrawn with it.
    model.toggleConflictOption(1, QStringLiteral("red"));
    EXPECT_FALSE(model.isConflictOptionChosen(1, QStringLiteral("red")));
    EXPECT_FALSE(model.everyConflictChosen());
}

struct ChipCase {
    const char* name;
    double chip;
    double scale;
    bool selected;
};

class WizardScaleChip : public ::testing::TestWithParam<ChipCase> {};

TEST_P(WizardScaleChip, IsSelectedWithinOneHundredth)
{
    EXPECT_EQ(ShoppingListWizardModel::isChipSelected(GetParam().chip, GetParam().scale), GetParam().selected);
}

// The tolerance lets a chip light up in spite of small rounding errors. A scale of 1.0099 is
// 0.0099 away from chip 1.0 and counts; 1.01 does not.
INSTANTIATE_TEST_SUITE_P(ShoppingListWizardModel, WizardScaleChip,
    ::testing::Values(ChipCase{"Exact", 2.0, 2.0, true}, ChipCase{"JustInside", 1.0, 1.0099, true},
        ChipCase{"AtTheBound", 1.0, 1.01, false}, ChipCase{"Half", 0.5, 0.5, true},
        ChipCase{"OtherChip", 3.0, 2.0, false}),
    ParamName());

TEST(ShoppingListWizardModel, ChipLabelsAndScaleTexts)
{
    QStringList labels;
    for (double chip : ShoppingListWizardModel::scaleChips)
        labels.append(ShoppingListWizardModel::chipLabel(chip));
    // The order is part of the check, since the labels are collected in the order of scaleChips.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("½×"), QStringLiteral("1×"), QStringLiteral("2×"), QStringLiteral("3×")}));
    // A whole scale keeps one decimal here, "2.0", while its chip reads "2×"; 0.25 keeps both of
    // its decimals.
    EXPECT_EQ(ShoppingListWizardModel::scaleText(2.0), u"2.0");
    EXPECT_EQ(ShoppingListWizardModel::scaleText(1.5), u"1.5");
    EXPECT_EQ(ShoppingListWizardModel::scaleText(0.25), u"0.25");
}

// The resolved factor is the one the node brings from the resolver; the wizard factor is the one
// the user sets afterwards. They are applied one after the other and not as a product.
struct ScalingCase {
    const char* name;
    WizardLine line;
    double resolved;
    double wizard;
    const char* expected;
};

class WizardScaling : public ::testing::TestWithParam<ScalingCase> {};

TEST_P(WizardScaling, ScalesTwiceRoundingEachTime)
{
    const ScalingCase& c = GetParam();
    ShoppingListWizardModel model(resultOf({node(QStringLiteral("a"), {c.line}, c.resolved)}), kToday);
    model.setWizardScale(0, c.wizard);
    EXPECT_EQ(amountText(model.scaledAmountWithUnit(0, model.node(0).ingredients.front())), QString::fromUtf8(c.expected));
}

// Three teaspoons become one tablespoon because the unit is chosen anew after scaling. Text that
// is no amount passes through unchanged. With a wizard scale of 1 the resolver's factor still
// counts: 1 cup at 2.0 gives "2 cup", with the unit left in the singular.
INSTANTIATE_TEST_SUITE_P(ShoppingListWizardModel, WizardScaling,
    ::testing::Values(ScalingCase{"HalfACup", {"1", "cup", "flour"}, 1.0, 0.5, "½ cup"},
        ScalingCase{"UnitMovesUp", {"1", "tsp", "salt"}, 1.0, 3.0, "1 tbsp"},
        // 1.3 is written "1 ⅓" first, then read back and tripled: 4, where one scaling by 3.9 gives 3 ⅞.
        ScalingCase{"RoundedTwice", {"1", nullptr, "egg"}, 1.3, 3.0, "4"},
        ScalingCase{"RangeScalesBothEnds", {"2-3", nullptr, "eggs"}, 1.0, 2.0, "4-6"},
        ScalingCase{"NoAmountStays", {nullptr, nullptr, "salt"}, 2.0, 3.0, ""},
        ScalingCase{"TextThatIsNoAmountStays", {"a handful", nullptr, "basil"}, 1.0, 2.0, "a handful"},
        ScalingCase{"WizardScaleOneLeavesTheResolvedAmount", {"1", "cup", "milk"}, 2.0, 1.0, "2 cup"}),
    ParamName());

TEST(ShoppingListWizardModel, WizardScaleNeverReachesTheLinkedRecipe)
{
    ShoppingListWizardModel model(resultOf({node(QStringLiteral("pie"), {{"1", "cup", "sugar"}}),
                                      node(QStringLiteral("crust"), {{"1", "cup", "flour"}}, 1.0, QStringLiteral("pie"))}),
        kToday);
    // The factor belongs to this node alone. The crust is the pie's child but keeps 1.0 and its
    // full cup, so a user who halves both has to set both.
    model.setWizardScale(0, 0.5);
    EXPECT_EQ(amountText(model.scaledAmountWithUnit(0, model.node(0).ingredients.front())), u"½ cup");
    EXPECT_EQ(model.wizardScale(1), 1.0);
    EXPECT_EQ(amountText(model.scaledAmountWithUnit(1, model.node(1).ingredients.front())), u"1 cup");
}

TEST(ShoppingListWizardModel, SelectionStartsFullAndFollowsAllNoneAndToggles)
{
    ShoppingListWizardModel model(
        resultOf({node(QStringLiteral("a"), {{"1", "cup", "flour"}, {"2", nullptr, "eggs"}}),
            node(QStringLiteral("b"), {{"1", "tsp", "salt"}})}),
        kToday);
    // Every line starts ticked, two in the first node and one in the second; of the two nodes just
    // the first is open.
    EXPECT_EQ(model.totalSelected(), 3);
    EXPECT_TRUE(model.isExpanded(0));
    EXPECT_FALSE(model.isExpanded(1));
    model.unselectAll(0);
    EXPECT_EQ(model.selectedCount(0), 0);
    // Clearing the first node leaves the other node's line selected, so the total falls from 3 to
    // 1 and not to 0.
    EXPECT_EQ(model.totalSelected(), 1);
    // The line was cleared just before, so this toggle ticks it again.
    model.toggleIngredient(0, QStringLiteral("a_1"));
    EXPECT_TRUE(model.isSelected(0, QStringLiteral("a_1")));
    model.selectAll(0);
    EXPECT_EQ(model.totalSelected(), 3);
    model.unselectAll(0);
    model.unselectAll(1);
    EXPECT_FALSE(model.canAdd());
}

TEST(ShoppingListWizardModel, PantryAnswerAppliesToTheSelectionOfItsMoment)
{
    RecipeResolutionResult result = resultOf({node(QStringLiteral("a"), {{"1", "tsp", "salt"}, {"1", "cup", "flour"}})});
    result.conflicts.append(conflictIn(QStringLiteral("a"), 0));
    ShoppingListWizardModel model(result, kToday);
    // The question pairs each line id with its name. The answer comes back as ids alone, so it can
    // be applied later without matching names again.
    EXPECT_EQ(model.pantryQueries(), (QList<QPair<QString, QString>>{{QStringLiteral("a_0"), QStringLiteral("salt")},
                                        {QStringLiteral("a_1"), QStringLiteral("flour")}}));
    // An answer without matches must leave the selection as it is.
    model.applyPantryMatches({});
    EXPECT_EQ(model.totalSelected(), 2);

    // The conflicts are resolved first; the late answer still unticks salt in the new selection.
    RecipeResolutionResult resolved = resultOf(
        {node(QStringLiteral("a"), {{"1", "tsp", "salt"}, {"1", "cup", "flour"}}),
            node(QStringLiteral("red"), {{"1", "tsp", "salt"}}, 1.0, QStringLiteral("a"))});
    // node() had named this line "red_0"; the pantry answer below refers to it by the new id.
    resolved.nodes[1].ingredients[0].ingredient.id = QStringLiteral("red_salt");
    // Takes over the new nodes, moves on to step 1 and starts again with everything ticked: two
    // lines of "a" and one of "red".
    model.applyResolvedConflicts(resolved);
    EXPECT_EQ(model.currentStep(), 1);
    EXPECT_EQ(model.totalSelected(), 3);
    // The matches lie in two nodes, and one of those nodes did not exist when the pantry was
    // asked. Two of the three lines lose their tick, leaving the flour.
    model.applyPantryMatches({QStringLiteral("a_0"), QStringLiteral("red_salt")});
    EXPECT_FALSE(model.isSelected(0, QStringLiteral("a_0")));
    EXPECT_FALSE(model.isSelected(1, QStringLiteral("red_salt")));
    EXPECT_TRUE(model.isPantryMatch(QStringLiteral("a_0")));
    EXPECT_EQ(model.totalSelected(), 1);
    // The pantry match is a suggestion: the user can tick such a line again, and selecting all
    // does so.
    model.selectAll(0);
    EXPECT_TRUE(model.isSelected(0, QStringLiteral("a_0")));

    // Resolving again ticks everything, pantry matches included, and keeps their marks.
    model.applyResolvedConflicts(resolved);
    EXPECT_EQ(model.totalSelected(), 3);
    EXPECT_TRUE(model.isPantryMatch(QStringLiteral("a_0")));
}

TEST(ShoppingListWizardModel, ScalesSetBeforeResolvingConflictsStay)
{
    RecipeResolutionResult result = resultOf({node(QStringLiteral("a"), {{"1", "cup", "flour"}})});
    result.conflicts.append(conflictIn(QStringLiteral("a"), 0));
    ShoppingListWizardModel model(result, kToday);
    // Set while the conflict is still open, so the new result must not reset it. The node added by
    // the choice has no earlier scale and starts at 1.0.
    model.setWizardScale(0, 2.0);
    RecipeResolutionResult resolved = resultOf(
        {node(QStringLiteral("a"), {{"1", "cup", "flour"}}), node(QStringLiteral("red"), {}, 1.0, QStringLiteral("a"))});
    model.applyResolvedConflicts(resolved);
    EXPECT_EQ(model.wizardScale(0), 2.0);
    EXPECT_EQ(model.wizardScale(1), 1.0);
}

ShoppingList listRow(const char* id, const char* name, bool isDefault = false)
{
    ShoppingList row;
    row.id = QString::fromLatin1(id);
    row.name = QString::fromLatin1(name);
    row.isDefault = isDefault;
    return row;
}

// An expected value of nullopt means that no list is chosen, which is different from choosing a
// new list.
struct DestinationCase {
    const char* name;
    QList<ShoppingList> lists;
    std::optional<QString> lastListId;
    std::optional<QString> expected;
};

class WizardDestination : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(WizardDestination, ChoosesTheDefaultDestinationInOrderOfPreference)
{
    ShoppingListWizardModel model(resultOf({}), kToday);
    model.applyLists(GetParam().lists, GetParam().lastListId);
    EXPECT_EQ(model.selectedListId(), GetParam().expected);
}

// Each row removes the reason that won before it. The last shown list beats the marked default; a
// last id that no longer exists is skipped; without a mark "list_default" wins even though "Aaa"
// stands before it; after that the first list is taken. An id remembered from earlier is of no use
// when there are no lists.
INSTANTIATE_TEST_SUITE_P(ShoppingListWizardModel, WizardDestination,
    ::testing::Values(
        DestinationCase{"LastShownList", {listRow("b", "B"), listRow("c", "C", true)}, QStringLiteral("b"), QStringLiteral("b")},
        DestinationCase{"MarkedDefaultWhenTheLastIsGone", {listRow("b", "B"), listRow("c", "C", true)},
            QStringLiteral("gone"), QStringLiteral("c")},
        DestinationCase{"SeededListWhenNoneIsMarked", {listRow("a", "Aaa"), listRow("list_default", "Shopping List")},
            QStringLiteral("gone"), QStringLiteral("list_default")},
        DestinationCase{"FirstByNameOtherwise", {listRow("x", "Alpha"), listRow("y", "Beta")}, std::nullopt,
            QStringLiteral("x")},
        DestinationCase{"NoListChoosesNothing", {}, QStringLiteral("b"), std::nullopt}),
    ParamName());

TEST(ShoppingListWizardModel, AddNeedsASelectionAndADestination)
{
    ShoppingListWizardModel model(resultOf({node(QStringLiteral("a"), {{"1", "cup", "flour"}})}), kToday);
    // The line is ticked from the start, so the missing destination alone prevents the add.
    EXPECT_FALSE(model.canAdd());
    // Nothing is marked or remembered, so the single list becomes the destination without a click.
    model.applyLists({listRow("l1", "Week")}, std::nullopt);
    EXPECT_TRUE(model.canAdd());
    // Choosing a new list drops the existing destination at once, and the add stays blocked until
    // a name is given.
    model.chooseNewList();
    EXPECT_FALSE(model.selectedListId().has_value());
    EXPECT_FALSE(model.canAdd());
    // The name is judged after trimming, so blanks count as no name; "  Party  " goes into the
    // request as "Party".
    model.setNewListName(QStringLiteral("   "));
    EXPECT_FALSE(model.canAdd());
    model.setNewListName(QStringLiteral("  Party  "));
    EXPECT_TRUE(model.canAdd());
    EXPECT_EQ(model.addRequest().newListName, u"Party");
    EXPECT_FALSE(model.addRequest().listId.has_value());
    // Blocks the button while an add is running, so that a second press cannot send the same
    // request again.
    model.setAdding(true);
    EXPECT_FALSE(model.canAdd());
    model.setAdding(false);
    // Picking an existing list also ends the choice of a new one, so a request does not ask for
    // both.
    model.chooseList(QStringLiteral("l1"));
    EXPECT_FALSE(model.usesNewList());
    EXPECT_EQ(model.addRequest().listId, QStringLiteral("l1"));
}

// Writes each merged line as "amount unit | name | titles", for example "2 cup | flour | Title a,
// Title b", so amounts, spelling and sources can be compared in one go.
QStringList previewLines(const ShoppingListWizardModel& model)
{
    QStringList out;
    for (const CombinedIngredient& l : model.combinedIngredients())
        out.append((l.amount + u' ' + l.unit).trimmed() + QStringLiteral(" | ") + l.name + QStringLiteral(" | ")
            + l.recipeTitles.join(QStringLiteral(", ")));
    return out;
}

TEST(ShoppingListWizardModel, PreviewMergesLikeIngredientsAcrossRecipes)
{
    ShoppingListWizardModel model(
        resultOf({node(QStringLiteral("a"), {{"1", "cup", "flour"}, {nullptr, nullptr, "salt"}}),
            node(QStringLiteral("b"), {{"1", "cup", "Flour"}, {"1", "tsp", "salt"}, {"2", nullptr, "eggs"}})}),
        kToday);
    // Names merge without regard to case and keep the first spelling: 1 cup flour and 1 cup Flour
    // give 2 cup flour. Salt without an amount joins the measured salt and adds nothing to it.
    // Lines keep the order in which their names first appeared.
    EXPECT_EQ(previewLines(model), (QStringList{QStringLiteral("2 cup | flour | Title a, Title b"),
                                       QStringLiteral("1 tsp | salt | Title a, Title b"),
                                       QStringLiteral("2 | eggs | Title b")}));
    EXPECT_EQ(model.distinctSelectedTitleCount(), 2);
    // The toast counts selected ingredients, the button the merged lines.
    EXPECT_EQ(model.totalSelected(), 5);
    EXPECT_EQ(model.combinedIngredients().size(), 3);
}

TEST(ShoppingListWizardModel, PreviewGroupsByTheUsersMappingsButWritesTheBuiltInAisle)
{
    ShoppingListWizardModel model(
        resultOf({node(QStringLiteral("a"), {{"1", "lb", "tofu"}, {"2", nullptr, "apples"}, {"1", nullptr, "zzq"}})}), kToday);
    // The user's mapping puts tofu under produce, where the built-in rules would not, so it shares
    // a group with the apples. The unknown word "zzq" falls to "other".
    const IngredientCategoryMappings mappings{{QStringLiteral("tofu"), QStringLiteral("produce")}};
    QStringList groups;
    for (const CombinedAisleGroup& group : model.combinedByAisle(mappings)) {
        QStringList names;
        for (const CombinedIngredient& l : group.lines)
            names.append(l.name);
        groups.append(group.categoryId + u':' + names.join(u','));
    }
    EXPECT_EQ(groups, (QStringList{QStringLiteral("produce:tofu,apples"), QStringLiteral("other:zzq")}));
    const ShoppingWizardAddRequest request = model.addRequest();
    // There is one recipe, so one step is expected; the checks below index into it.
    ASSERT_EQ(request.steps.size(), 1);
    EXPECT_EQ(request.steps[0].items[0].categoryId, getShoppingCategory(u"tofu"));
    // Makes sure that the two aisles really differ. If the built-in aisle were produce as well,
    // the check before this one would pass with either rule.
    EXPECT_NE(request.steps[0].items[0].categoryId, QStringLiteral("produce"));
}

TEST(ShoppingListWizardModel, MealRowsOnlyForRootsWithASelection)
{
    // Two roots and one linked recipe. The linked one has a ticked line too, but it is part of the
    // meal "a" and gets no row of its own.
    ShoppingListWizardModel model(resultOf({node(QStringLiteral("a"), {{"1", "cup", "flour"}}),
                                      node(QStringLiteral("b"), {{"1", "cup", "rice"}}),
                                      node(QStringLiteral("sub"), {{"1", "cup", "milk"}}, 1.0, QStringLiteral("a"))}),
        kToday);
    model.unselectAll(1);
    EXPECT_EQ(model.addRequest().mealRecipeIds, QStringList{QStringLiteral("a")});
    // Dinner and the date given to the constructor are the defaults when the user changes nothing.
    EXPECT_EQ(model.addRequest().mealType, u"Dinner");
    EXPECT_EQ(model.addRequest().mealDate, kToday);
    model.setAlsoAddToMealPlan(false);
    // Switching the meal plan off empties the recipe ids, while type and date are not looked at
    // here.
    EXPECT_TRUE(model.addRequest().mealRecipeIds.isEmpty());
}

TEST(ShoppingListWizardModel, MealDateRunsFromLastYearToTheYearAfterNext)
{
    // Both ends are the first of January: from 2026 the range starts one year back, in 2025, and
    // ends two years on, in 2028.
    const auto [first, last] = ShoppingListWizardModel::mealPlanDateRange(kToday);
    EXPECT_EQ(first, QDate(2025, 1, 1));
    EXPECT_EQ(last, QDate(2028, 1, 1));
}

// Over a real library file: what the resolver gives for hard shapes, as the wizard sees it.
class WizardOnLibrary : public ::testing::Test {
protected:
    void SetUp() override { m_t.open(); }
    RecipeResolutionResult resolve(const QString& id, double scale = 1.0)
    {
        // The DAO is a named local so that it stays alive until await() has the result.
        RecipeDao recipes = m_t.db().recipeDao();
        return await(IngredientResolverService::resolveRecipe(id, recipes, scale));
    }
    RecipeResolutionResult resolveMany(const QStringList& ids)
    {
        RecipeDao recipes = m_t.db().recipeDao();
        return await(IngredientResolverService::resolveMultipleRecipes(ids, recipes));
    }
    // Asks the model for a fresh request on each call, so a second call after a failure sends the
    // state the model has by then.
    ShoppingWizardAddOutcome add(const ShoppingListWizardModel& model)
    {
        ShoppingWizardWriter writer(m_t.db());
        return await(writer.add(model.addRequest()));
    }
    // name | recipe sources, of the items of one list.
    QStringList items(const QString& listId)
    {
        // Collects the item names alone. A written name includes its amount and unit, as in "2
        // cups flour", so the amounts are compared with it.
        QStringList out;
        ShoppingDao dao(m_t.db());
        for (const ShoppingListItem& item : await(dao.getItemsForList(listId)))
            out.append(item.name);
        return out;
    }
    // Every row of the written tables, to compare before and after.
    QList<QVariantList> writtenRows()
    {
        // Sorting by id gives a fixed order, so two snapshots are equal exactly when the rows are.
        QList<QVariantList> rows = m_t.raw().rows(QStringLiteral("SELECT * FROM shopping_lists ORDER BY id"));
        rows += m_t.raw().rows(QStringLiteral("SELECT * FROM shopping_list_items ORDER BY id"));
        rows += m_t.raw().rows(QStringLiteral("SELECT * FROM meal_plans ORDER BY id"));
        return rows;
    }

    TestDatabase m_t;
    // Declared after m_t because its initialiser uses it. That initialiser runs before SetUp()
    // opens the database, so recipes can be added from the test body on.
    WizardLibrary m_lib{m_t.db()};
};

TEST_F(WizardOnLibrary, SharedSubRecipeIsSelectedAndScaledPerNodeAndAddedInOneStep)
{
    // A diamond: both breads use the same dough, one at twice the amount.
    m_lib.addRecipe(QStringLiteral("dough"), QStringLiteral("Dough"), {{"1", "cup", "flour"}, {"1", "tsp", "yeast"}});
    m_lib.addRecipe(QStringLiteral("rolls"), QStringLiteral("Rolls"), {{"1", nullptr, "dough"}, {"1", "tbsp", "butter"}});
    m_lib.addRecipe(QStringLiteral("loaf"), QStringLiteral("Loaf"), {{"1", nullptr, "dough"}});
    m_lib.link(QStringLiteral("rolls"), 0, QStringLiteral("dough"));
    m_lib.link(QStringLiteral("loaf"), 0, QStringLiteral("dough"), 2.0);
    ShoppingListWizardModel model(resolveMany({QStringLiteral("rolls"), QStringLiteral("loaf")}), kToday);
    // Roots come first, then the linked recipes: rolls, loaf, the dough of the rolls, the dough of
    // the loaf. The indexes used below depend on this order.
    ASSERT_EQ(model.nodeCount(), 4);
    ASSERT_EQ(model.node(2).recipeId, u"dough");
    ASSERT_EQ(model.node(3).recipeId, u"dough");

    // Yeast dropped under the rolls only; the loaf's dough halved by its own chip.
    model.toggleIngredient(2, WizardLibrary::lineId(QStringLiteral("dough"), 1));
    // The link doubles this dough and the chip halves it again, so it counts as 1 cup flour and 1
    // tsp yeast, the same as the other one.
    model.setWizardScale(3, 0.5);
    EXPECT_TRUE(model.isSelected(3, WizardLibrary::lineId(QStringLiteral("dough"), 1)));
    // Both links lead to the same recipe id, so the node has to be found through its parent; a
    // search by id would give one of them twice.
    EXPECT_EQ(model.linkedNode(0, 0), 2);
    EXPECT_EQ(model.linkedNode(1, 0), 3);

    const ShoppingWizardAddRequest request = model.addRequest();
    QStringList steps;
    for (const WizardStackingStep& step : request.steps) {
        QStringList lines;
        // Amount, unit and name are dereferenced unchecked, which holds because every ingredient
        // used here has both amount and unit. simplified() closes up double blanks.
        for (const StackingIngredient& item : step.items)
            lines.append((*item.amount + u' ' + *item.unit + u' ' + *item.name).simplified());
        steps.append(step.recipeId + QStringLiteral(": ") + lines.join(QStringLiteral(", ")));
    }
    // The loaf has no step, since its single line is the link. Both dough nodes share one step:
    // flour from each, and yeast from the loaf's side alone.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("rolls: 1 tbsp butter"),
                         QStringLiteral("dough: 1 cup flour, 1 cup flour, 1 tsp yeast")}));

    // The list has to exist in the database, because the writer refuses an id it cannot find. The
    // model itself accepts the id without having seen it in applyLists().
    m_lib.addList(QStringLiteral("l1"), QStringLiteral("Week"));
    model.applyLists({}, std::nullopt);
    model.chooseList(QStringLiteral("l1"));
    const ShoppingWizardAddOutcome outcome = add(model);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    // Both nodes' flour reach the list; two separate steps would have kept only the second.
    EXPECT_EQ(items(QStringLiteral("l1")), (QStringList{QStringLiteral("1 tbsp butter"), QStringLiteral("2 cups flour"),
                                               QStringLiteral("1 tsp yeast")}));
}

TEST_F(WizardOnLibrary, LoopIsCutAndTheWizardShowsEachRecipeOnce)
{
    // Each recipe's first line links to the other, so following the links would not end by itself.
    m_lib.addRecipe(QStringLiteral("a"), QStringLiteral("A"), {{"1", nullptr, "b"}, {"1", "cup", "rice"}});
    m_lib.addRecipe(QStringLiteral("b"), QStringLiteral("B"), {{"1", nullptr, "a"}, {"2", "cup", "beans"}});
    m_lib.link(QStringLiteral("a"), 0, QStringLiteral("b"));
    m_lib.link(QStringLiteral("b"), 0, QStringLiteral("a"));
    ShoppingListWizardModel model(resolve(QStringLiteral("a")), kToday);
    ASSERT_EQ(model.nodeCount(), 2);
    // Rice and beans are counted; the two linked lines are not ingredients to buy.
    EXPECT_EQ(model.totalSelected(), 2);
    // The recipe reported is the one that would have come up a second time. The link back to it
    // leads to no node, as the next check shows.
    EXPECT_EQ(model.result().cycleRecipeIds, QStringList{QStringLiteral("a")});
    EXPECT_EQ(model.linkedNode(1, 0), std::nullopt);
}

TEST_F(WizardOnLibrary, ChainOfTwelveStopsAtDepthNineAndFortyRootsAtThirty)
{
    for (int i = 0; i < 12; ++i) {
        const QString id = QStringLiteral("c%1").arg(i);
        m_lib.addRecipe(id, id, {{"1", nullptr, "next"}, {"1", "cup", "water"}});
        // Links the previous recipe to this one, so both ends are stored by the time the link is
        // made.
        if (i > 0)
            m_lib.link(QStringLiteral("c%1").arg(i - 1), 0, id);
    }
    ShoppingListWizardModel chain(resolve(QStringLiteral("c0")), kToday);
    // Depth counts from 0 at the root, so a limit at depth 9 leaves ten nodes, c0 to c9, and drops
    // c10 and c11. The recipe limit is a separate flag and must stay clear.
    EXPECT_EQ(chain.nodeCount(), 10);
    EXPECT_EQ(chain.node(9).depth, 9);
    EXPECT_TRUE(chain.result().hitDepthLimit);
    EXPECT_FALSE(chain.result().hitRecipeLimit);

    QStringList roots;
    for (int i = 0; i < 40; ++i) {
        roots.append(QStringLiteral("r%1").arg(i));
        m_lib.addRecipe(roots.last(), roots.last(), {{"1", "cup", "oats"}});
    }
    ShoppingListWizardModel many(resolveMany(roots), kToday);
    // The limit counts the roots as well, so ten of the forty are dropped, and the meal rows
    // follow the nodes that remain.
    EXPECT_EQ(many.nodeCount(), 30);
    EXPECT_TRUE(many.result().hitRecipeLimit);
    EXPECT_EQ(many.addRequest().mealRecipeIds.size(), 30);
}

TEST_F(WizardOnLibrary, TwoWayConflictResolvesBothChoicesUnderItsNode)
{
    m_lib.addRecipe(QStringLiteral("pasta"), QStringLiteral("Pasta"), {{"1", nullptr, "sauce"}, {"1", "lb", "spaghetti"}});
    m_lib.addRecipe(QStringLiteral("red"), QStringLiteral("Red Sauce"), {{"2", "cup", "tomatoes"}});
    m_lib.addRecipe(QStringLiteral("green"), QStringLiteral("Pesto"), {{"1", "cup", "basil"}});
    // Two links on the same line make the conflict; a single one would be followed without asking.
    m_lib.link(QStringLiteral("pasta"), 0, QStringLiteral("red"));
    m_lib.link(QStringLiteral("pasta"), 0, QStringLiteral("green"), 1.5);
    ShoppingListWizardModel model(resolve(QStringLiteral("pasta"), 2.0), kToday);
    ASSERT_TRUE(model.hasConflictStep());
    EXPECT_EQ(model.currentStep(), 0);
    model.toggleConflictOption(0, QStringLiteral("red"));
    model.toggleConflictOption(0, QStringLiteral("green"));
    RecipeDao recipes = m_t.db().recipeDao();
    // The toggles are recorded in the model's own result, so its conflicts already carry the
    // choices. Arguments are evaluated before the call, so the resolver is done with the old
    // result when the model replaces it.
    model.applyResolvedConflicts(
        await(IngredientResolverService::resolveWithConflictChoices(model.result(), model.result().conflicts, recipes)));
    ASSERT_EQ(model.nodeCount(), 3);
    EXPECT_EQ(model.currentStep(), 1);
    EXPECT_FALSE(model.hasConflictStep());
    // The conflict page has gone, so step 1 is now the first of two pages and no longer the second
    // of three.
    EXPECT_DOUBLE_EQ(model.progress(), 0.5);
    EXPECT_EQ(model.node(2).recipeId, u"green");
    // The root's scale does reach a linked recipe: 1 cup at 2.0 for the pasta times 1.5 for the
    // link gives 3 cup.
    EXPECT_EQ(amountText(model.scaledAmountWithUnit(2, model.node(2).ingredients.front())), u"3 cup");
    EXPECT_EQ(model.totalSelected(), 3);
}

TEST_F(WizardOnLibrary, LinkToATrashedRecipeLeavesAPlainIngredient)
{
    m_lib.addRecipe(QStringLiteral("cake"), QStringLiteral("Cake"), {{"1", "cup", "frosting"}});
    m_lib.addRecipe(QStringLiteral("frosting"), QStringLiteral("Frosting"), {{"2", "cup", "sugar"}});
    m_lib.link(QStringLiteral("cake"), 0, QStringLiteral("frosting"));
    // Trashed after linking, so the link is still stored and the resolver has to notice that its
    // target is gone. The frosting line then stays an ordinary ingredient to buy.
    m_lib.trash(QStringLiteral("frosting"));
    ShoppingListWizardModel model(resolve(QStringLiteral("cake")), kToday);
    ASSERT_EQ(model.nodeCount(), 1);
    EXPECT_EQ(model.node(0).ingredients.size(), 1);
    EXPECT_TRUE(model.node(0).linkedIngredients.isEmpty());
}

TEST_F(WizardOnLibrary, NewListItemsAndMealRowsAreWrittenTogether)
{
    m_lib.addRecipe(QStringLiteral("a"), QStringLiteral("A"), {{"1", "cup", "flour"}});
    m_lib.addRecipe(QStringLiteral("b"), QStringLiteral("B"), {{"1", "cup", "flour"}, {"1", "tsp", "salt"}});
    ShoppingListWizardModel model(resolveMany({QStringLiteral("a"), QStringLiteral("b")}), kToday);
    model.chooseNewList();
    model.setNewListName(QStringLiteral(" Party "));
    model.setMealType(QStringLiteral("Lunch"));
    // Read before the add, so the time inside the new list's id cannot be smaller.
    const qint64 stampFloor = m_t.clock().nowMs();
    const ShoppingWizardAddOutcome outcome = add(model);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.listId.startsWith(u"list_"));
    // Skips the five characters of "list_"; the rest of the id has to be a number of milliseconds.
    EXPECT_GE(outcome.listId.mid(5).toLongLong(), stampFloor);
    EXPECT_EQ(outcome.mealRows, 2);
    EXPECT_EQ(m_t.raw().scalar(QStringLiteral("SELECT name FROM shopping_lists WHERE id = '%1'").arg(outcome.listId)).toString(), u"Party");
    EXPECT_EQ(items(outcome.listId), (QStringList{QStringLiteral("2 cups flour"), QStringLiteral("1 tsp salt")}));
    const QList<QVariantList> meals =
        m_t.raw().rows(QStringLiteral("SELECT id, recipe_id, meal_type, date FROM meal_plans ORDER BY id"));
    ASSERT_EQ(meals.size(), 2);
    EXPECT_TRUE(meals[0][0].toString().startsWith(u"meal_"));
    EXPECT_TRUE(meals[0][0].toString().endsWith(u"_0"));
    // Ids of one add share a stamp and differ in their final index; cutting the two characters
    // "_0" and "_1" must leave the same text.
    EXPECT_EQ(meals[0][0].toString().chopped(2), meals[1][0].toString().chopped(2));
    EXPECT_EQ(meals[1][1].toString(), u"b");
    EXPECT_EQ(meals[0][2].toString(), u"Lunch");
    // The date is stored in seconds at local midnight, unlike the milliseconds in the ids.
    EXPECT_EQ(meals[0][3].toLongLong(), kToday.startOfDay().toSecsSinceEpoch());
}

TEST_F(WizardOnLibrary, FailureInTheSeventhRecipeLeavesTheFileAsItWasAndARetryWritesOnce)
{
    m_lib.addList(QStringLiteral("l1"), QStringLiteral("Week"));
    QStringList ids;
    for (int i = 0; i < 10; ++i) {
        ids.append(QStringLiteral("r%1").arg(i));
        // Index 6 is the seventh recipe, so six recipes come before the failing line.
        m_lib.addRecipe(ids.last(), ids.last(), {{"1", "cup", "flour"}, {"1", nullptr, i == 6 ? "poison" : "apple"}});
    }
    ShoppingListWizardModel model(resolveMany(ids), kToday);
    model.chooseNewList();
    model.setNewListName(QStringLiteral("Party"));
    // Makes the database itself refuse the insert, so the error comes up in the middle of the
    // transaction and not from a check made beforehand.
    m_t.raw().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON shopping_list_items "
                                  "WHEN NEW.name LIKE '%poison%' BEGIN SELECT RAISE(ABORT, 'disk refused'); END"));
    const QList<QVariantList> before = writtenRows();
    const qint64 listsBefore = m_t.raw().count(QStringLiteral("shopping_lists"));
    const ShoppingWizardAddOutcome failed = add(model);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.contains(u"disk refused")) << failed.error.toStdString();
    // Compares all rows of the three tables, so a leftover new list, item or meal would show.
    EXPECT_EQ(writtenRows(), before);

    m_t.raw().exec(QStringLiteral("DROP TRIGGER refuse"));
    // The same model is used again without any reset, so a failed add must not have changed its
    // selection or destination.
    const ShoppingWizardAddOutcome retried = add(model);
    ASSERT_TRUE(retried.ok) << retried.error.toStdString();
    EXPECT_EQ(m_t.raw().count(QStringLiteral("shopping_lists")), listsBefore + 1);
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), 10);
    QStringList written = items(retried.listId);
    written.sort();
    // Ten recipes with 1 cup flour each give 10 cups; apple comes from nine of them because the
    // seventh has the other line. Sorted as text, "1 poison" comes before "10 cups flour", as a
    // blank sorts before a digit.
    EXPECT_EQ(written, (QStringList{QStringLiteral("1 poison"), QStringLiteral("10 cups flour"), QStringLiteral("9 apple")}));
}

TEST_F(WizardOnLibrary, ListDeletedMeanwhileIsAnErrorAndWritesNothing)
{
    m_lib.addRecipe(QStringLiteral("a"), QStringLiteral("A"), {{"1", "cup", "flour"}});
    m_lib.addList(QStringLiteral("l1"), QStringLiteral("Week"));
    ShoppingListWizardModel model(resolve(QStringLiteral("a")), kToday);
    // Chooses the list while it still exists; the model is not told of the deletion that follows.
    model.applyLists({listRow("l1", "Week")}, std::nullopt);
    ShoppingDao dao(m_t.db());
    await(dao.deleteList(QStringLiteral("l1")));
    const qint64 meals = m_t.raw().count(QStringLiteral("meal_plans"));
    const ShoppingWizardAddOutcome outcome = add(model);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, u"The shopping list no longer exists");
    EXPECT_EQ(m_t.raw().count(QStringLiteral("shopping_list_items")), 0);
    // The meal rows belong to the same transaction, so they must not be written for a list that is
    // gone.
    EXPECT_EQ(m_t.raw().count(QStringLiteral("meal_plans")), meals);
}

} // namespace wizard_model_test
