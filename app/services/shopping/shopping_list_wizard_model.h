#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

#include "database/schema_rows.h"
#include "services/ingredients/ingredient_scaler.h"
#include "services/recipes/sub_recipe_resolver.h"
#include "services/shopping/shopping_categories.h"
#include "services/shopping/shopping_wizard_writer.h"

namespace quillmere {

// One line of the review page: like ingredients merged by name.
struct CombinedIngredient {
    QString name;
    QString amount;
    QString unit;
    QStringList recipeTitles; // first-seen order, no repeats
};

// One aisle of the review page, in aisle order.
struct CombinedAisleGroup {
    QString categoryId;
    QList<CombinedIngredient> lines;
};

// A plain ingredient that is selected, with the node it belongs to.
struct SelectedIngredient {
    qsizetype nodeIndex = 0;
    ResolvedIngredient ingredient;
};

// The state and rules of the shopping-list wizard, from the resolution result to the request
// that writes the list. A sub-recipe shared by two parents has a node under each, so
// selections, wizard scales and expansion are kept per node index, never per recipe id. Made
// by the wizard screen when it opens and dropped with it; nothing is written before the add.
// Plain value; UI thread.
class ShoppingListWizardModel {
public:
    enum class BackAnswer { wentBack, askToExit };

    // The only wizard scales.
    static constexpr double scaleChips[] = {0.5, 1.0, 2.0, 3.0};

    ShoppingListWizardModel(RecipeResolutionResult result, QDate today);

    const RecipeResolutionResult& result() const { return m_result; }
    qsizetype nodeCount() const { return m_result.nodes.size(); }
    const ResolvedRecipeNode& node(qsizetype index) const { return m_result.nodes.at(index); }

    // Pages: 0 conflicts (only while the result has some), 1 selection, 2 review.
    bool hasConflictStep() const { return m_result.hasConflicts(); }
    int firstStep() const { return hasConflictStep() ? 0 : 1; }
    int currentStep() const { return m_currentStep; }
    void goToStep(int step) { m_currentStep = step; }
    // One page back, or on the first page the exit question.
    BackAnswer back();
    // (shown step + 1) / total, total 3 with the conflict page and 2 without.
    double progress() const;

    // Conflicts: the choices the user ticks on page 0.
    QList<MultiLinkConflict>& conflicts() { return m_result.conflicts; }
    void toggleConflictOption(qsizetype conflictIndex, const QString& recipeId);
    bool isConflictOptionChosen(qsizetype conflictIndex, const QString& recipeId) const;
    bool everyConflictChosen() const;
    // Takes the result of the second pass: every ingredient selected again (pantry marks stay),
    // wizard scales already set stay, and the selection page follows.
    void applyResolvedConflicts(RecipeResolutionResult resolved);

    // Selection.
    bool isSelected(qsizetype nodeIndex, const QString& ingredientId) const;
    void toggleIngredient(qsizetype nodeIndex, const QString& ingredientId);
    void selectAll(qsizetype nodeIndex);
    void unselectAll(qsizetype nodeIndex);
    qsizetype selectedCount(qsizetype nodeIndex) const;
    qsizetype totalSelected() const;

    // Wizard scales, applied after the resolved scale and never passed on to linked recipes.
    double wizardScale(qsizetype nodeIndex) const;
    void setWizardScale(qsizetype nodeIndex, double scale);
    static bool isChipSelected(double chip, double scale);
    // "½×" for 0.5, else the whole number and "×".
    static QString chipLabel(double chip);
    // The amount after the resolved scale, then after the wizard scale: two roundings.
    ScaledQuantity scaledAmountWithUnit(qsizetype nodeIndex, const ResolvedIngredient& ingredient) const;
    // Shortest decimal that reads back, with at least one digit after the point ("2.0", "1.5").
    static QString scaleText(double scale);

    // Expanded cards.
    bool isExpanded(qsizetype nodeIndex) const { return m_expanded.contains(nodeIndex); }
    void toggleExpand(qsizetype nodeIndex);
    void expand(qsizetype nodeIndex) { m_expanded.insert(nodeIndex); }
    // The node that a linked ingredient's first recipe was resolved into under this node.
    std::optional<qsizetype> linkedNode(qsizetype nodeIndex, qsizetype linkedIndex) const;

    // Pantry: the ingredient ids and names to ask about, and the answer, applied to the
    // selection of the moment it arrives.
    QList<QPair<QString, QString>> pantryQueries() const;
    void applyPantryMatches(const QStringList& ingredientIds);
    bool isPantryMatch(const QString& ingredientId) const { return m_pantryMatched.contains(ingredientId); }

    // Destination.
    const std::optional<QList<ShoppingList>>& lists() const { return m_lists; }
    // The default: the last list shown, else a default list, else "list_default", else the first.
    void applyLists(QList<ShoppingList> lists, const std::optional<QString>& lastListId);
    void chooseList(const QString& listId);
    void chooseNewList();
    void setNewListName(const QString& name) { m_newListName = name; }
    const std::optional<QString>& selectedListId() const { return m_selectedListId; }
    bool usesNewList() const { return m_useNewList; }
    const QString& newListName() const { return m_newListName; }
    bool isAdding() const { return m_isAdding; }
    void setAdding(bool adding) { m_isAdding = adding; }
    bool canAdd() const;

    // Meal plan.
    bool alsoAddToMealPlan() const { return m_alsoAddToMealPlan; }
    void setAlsoAddToMealPlan(bool on) { m_alsoAddToMealPlan = on; }
    QDate mealPlanDate() const { return m_mealPlanDate; }
    void setMealPlanDate(QDate date) { m_mealPlanDate = date; }
    const QString& mealType() const { return m_mealType; }
    void setMealType(const QString& type) { m_mealType = type; }
    // 1 January of last year to 1 January of the year after next.
    static QPair<QDate, QDate> mealPlanDateRange(QDate today);

    // Review.
    QList<SelectedIngredient> selectedIngredients() const;
    QList<CombinedIngredient> combinedIngredients() const;
    QList<CombinedAisleGroup> combinedByAisle(const IngredientCategoryMappings& userMappings) const;
    qsizetype distinctSelectedTitleCount() const;
    // What the add button writes, with categories by the built-in rules.
    ShoppingWizardAddRequest addRequest() const;

private:
    void initSelections();

    RecipeResolutionResult m_result;
    int m_currentStep = 1;
    QList<QSet<QString>> m_selections;
    QList<double> m_scales;
    QSet<qsizetype> m_expanded;
    QSet<QString> m_pantryMatched;
    std::optional<QList<ShoppingList>> m_lists;
    std::optional<QString> m_selectedListId;
    bool m_useNewList = false;
    QString m_newListName;
    bool m_isAdding = false;
    bool m_alsoAddToMealPlan = true;
    QDate m_mealPlanDate;
    QString m_mealType = QStringLiteral("Dinner");
};

} // namespace quillmere
