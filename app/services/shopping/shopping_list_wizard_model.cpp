/*
 * Keeps the wizard's choices in memory and turns them into review lines and one add request.
 * Selections, scales and expanded cards are addressed by the node's position in m_result.nodes, so
 * replacing the result must be followed by initSelections() before any of them is read.
 * selectedIngredients() walks nodes and ingredients in result order; the review lines, the aisles
 * and the add request build on that walk and take their first-seen order from it. Amounts pass
 * through scaledAmountWithUnit() in both the review and the request, so the two scale alike.
 */
#include "services/shopping/shopping_list_wizard_model.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

#include <cmath>

#include "services/ingredients/amount_combiner.h"
#include "services/ingredients/amount_formatter.h"
#include "services/ingredients/ingredient_names.h"
#include "services/ingredients/ingredient_parser.h"
#include "services/shopping/localized_defaults.h"

namespace quillmere {

namespace {

// The amount combiner takes a missing unit as nullopt, while the rows here hold it as an empty
// string.
std::optional<QString> unitOrNone(const QString& unit)
{
    return unit.isEmpty() ? std::nullopt : std::optional(unit);
}

void appendOnce(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list.append(text);
}

} // namespace

ShoppingListWizardModel::ShoppingListWizardModel(RecipeResolutionResult result, QDate today)
    : m_result(std::move(result))
    , m_mealPlanDate(today)
{
    // Both calls read m_result, so they run in the body, after the initializer list has filled it.
    m_currentStep = firstStep();
    initSelections();
}

// Ticks every ingredient of every node and opens only the first card. Runs at construction and
// again after the conflicts are resolved, so it clears what depends on the old nodes but leaves
// m_pantryMatched alone.
void ShoppingListWizardModel::initSelections()
{
    m_selections.clear();
    for (const ResolvedRecipeNode& node : m_result.nodes) {
        QSet<QString> ids;
        for (const ResolvedIngredient& ingredient : node.ingredients)
            ids.insert(ingredient.ingredient.id);
        m_selections.append(std::move(ids));
    }
    // The scales only grow: with {2.0} held and three nodes in the new result, they become {2.0,
    // 1.0, 1.0}, so a scale already set survives the second pass.
    while (m_scales.size() < m_result.nodes.size())
        m_scales.append(1.0);
    m_expanded.clear();
    if (!m_result.nodes.isEmpty())
        m_expanded.insert(0);
}

ShoppingListWizardModel::BackAnswer ShoppingListWizardModel::back()
{
    // The lower bound is firstStep(), not 0: without a conflict page, going back from page 1 asks
    // to exit instead of showing an empty page 0.
    if (m_currentStep > firstStep()) {
        --m_currentStep;
        return BackAnswer::wentBack;
    }
    return BackAnswer::askToExit;
}

double ShoppingListWizardModel::progress() const
{
    // Pages 0, 1 and 2 give 1/3, 2/3 and 1. Without the conflict page the numbering still starts
    // at 1, so pages 1 and 2 give 1/2 and 1 with no added one.
    if (hasConflictStep())
        return (m_currentStep + 1) / 3.0;
    return m_currentStep / 2.0;
}

void ShoppingListWizardModel::toggleConflictOption(qsizetype conflictIndex, const QString& recipeId)
{
    // The choice is stored inside m_result itself, so whoever reads result() or conflicts() sees
    // it. conflictIndex must be a valid index.
    QStringList& chosen = m_result.conflicts[conflictIndex].selectedRecipeIds;
    if (!chosen.removeOne(recipeId))
        chosen.append(recipeId);
}

bool ShoppingListWizardModel::isConflictOptionChosen(qsizetype conflictIndex, const QString& recipeId) const
{
    return m_result.conflicts.at(conflictIndex).selectedRecipeIds.contains(recipeId);
}

bool ShoppingListWizardModel::everyConflictChosen() const
{
    // A result without conflicts passes; otherwise one conflict with nothing ticked is enough to
    // hold the user back.
    for (const MultiLinkConflict& conflict : m_result.conflicts) {
        if (conflict.selectedRecipeIds.isEmpty())
            return false;
    }
    return true;
}

void ShoppingListWizardModel::applyResolvedConflicts(RecipeResolutionResult resolved)
{
    // The new result must be in place first, because initSelections() builds its sets from
    // m_result.nodes. The step is set to 1 directly, not through firstStep(), so the selection
    // page follows whatever the new result holds.
    m_result = std::move(resolved);
    initSelections();
    m_currentStep = 1;
}

bool ShoppingListWizardModel::isSelected(qsizetype nodeIndex, const QString& ingredientId) const
{
    return m_selections.at(nodeIndex).contains(ingredientId);
}

void ShoppingListWizardModel::toggleIngredient(qsizetype nodeIndex, const QString& ingredientId)
{
    // Only this node's set changes; the same ingredient id under another node keeps its own tick.
    QSet<QString>& ids = m_selections[nodeIndex];
    if (!ids.remove(ingredientId))
        ids.insert(ingredientId);
}

void ShoppingListWizardModel::selectAll(qsizetype nodeIndex)
{
    // Adds every id of the node, pantry matches included, so this also ticks again what
    // applyPantryMatches() took out.
    QSet<QString>& ids = m_selections[nodeIndex];
    for (const ResolvedIngredient& ingredient : node(nodeIndex).ingredients)
        ids.insert(ingredient.ingredient.id);
}

void ShoppingListWizardModel::unselectAll(qsizetype nodeIndex)
{
    m_selections[nodeIndex].clear();
}

qsizetype ShoppingListWizardModel::selectedCount(qsizetype nodeIndex) const
{
    return m_selections.at(nodeIndex).size();
}

qsizetype ShoppingListWizardModel::totalSelected() const
{
    // Counts per node: an ingredient ticked under two parents counts twice.
    qsizetype total = 0;
    for (const QSet<QString>& ids : m_selections)
        total += ids.size();
    return total;
}

double ShoppingListWizardModel::wizardScale(qsizetype nodeIndex) const
{
    // An index outside the list means unscaled, so reading is tolerant; setWizardScale() needs an
    // index that exists.
    return nodeIndex >= 0 && nodeIndex < m_scales.size() ? m_scales.at(nodeIndex) : 1.0;
}

void ShoppingListWizardModel::setWizardScale(qsizetype nodeIndex, double scale)
{
    m_scales[nodeIndex] = scale;
}

bool ShoppingListWizardModel::isChipSelected(double chip, double scale)
{
    // A tolerance instead of equality: a scale of 0.505 still lights the 0.5 chip, 0.52 does not.
    return std::abs(chip - scale) < 0.01;
}

QString ShoppingListWizardModel::chipLabel(double chip)
{
    // Exact comparison works because 0.5 has an exact binary form. It needs its own case, since
    // rounding to a whole number would lose the half.
    if (chip == 0.5)
        return QStringLiteral("½×");
    return QString::number(std::llround(chip)) + QStringLiteral("×");
}

QString ShoppingListWizardModel::scaleText(double scale)
{
    QString text = QString::number(scale, 'g', QLocale::FloatingPointShortest);
    // A whole number such as 2 is written without a point and gets ".0". Exponent form is left
    // alone, as a suffix after the exponent would no longer be a number.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

ScaledQuantity ShoppingListWizardModel::scaledAmountWithUnit(qsizetype nodeIndex,
    const ResolvedIngredient& ingredient) const
{
    // Each scaling reads the text, multiplies and writes it back, so the rounding happens twice.
    const ScaledQuantity resolved = ingredient.scaledWithUnit();
    const double scale = wizardScale(nodeIndex);
    // A blank amount has nothing to multiply, and at 1.0 the resolved text is returned as it
    // stands, sparing it a second reading and rounding.
    if (resolved.amount.trimmed().isEmpty() || scale == 1.0)
        return resolved;
    return scaleQuantityString(resolved.amount, resolved.unit, scale);
}

void ShoppingListWizardModel::toggleExpand(qsizetype nodeIndex)
{
    if (!m_expanded.remove(nodeIndex))
        m_expanded.insert(nodeIndex);
}

std::optional<qsizetype> ShoppingListWizardModel::linkedNode(qsizetype nodeIndex, qsizetype linkedIndex) const
{
    const ResolvedRecipeNode& parent = node(nodeIndex);
    const LinkedIngredientRef& linked = parent.linkedIngredients.at(linkedIndex);
    if (linked.options.isEmpty())
        return std::nullopt;
    // A node is told apart by its recipe and the path that led to it. If recipe A has an empty
    // path and links to B, the match is the B whose path is {A}; a B under C has another path and
    // is passed over.
    QStringList path = parent.path;
    path.append(parent.recipeId);
    const QString& target = linked.options.front().recipeId;
    for (qsizetype i = 0; i < m_result.nodes.size(); ++i) {
        if (m_result.nodes.at(i).recipeId == target && m_result.nodes.at(i).path == path)
            return i;
    }
    return std::nullopt;
}

QList<QPair<QString, QString>> ShoppingListWizardModel::pantryQueries() const
{
    QList<QPair<QString, QString>> queries;
    // Each id is asked about once, however many nodes hold it, and whether or not it is ticked
    // now.
    QSet<QString> seen;
    for (const ResolvedRecipeNode& node : m_result.nodes) {
        for (const ResolvedIngredient& ingredient : node.ingredients) {
            if (seen.contains(ingredient.ingredient.id))
                continue;
            seen.insert(ingredient.ingredient.id);
            queries.append({ingredient.ingredient.id, ingredient.ingredient.name});
        }
    }
    return queries;
}

void ShoppingListWizardModel::applyPantryMatches(const QStringList& ingredientIds)
{
    // An empty answer changes nothing, so marks from an earlier answer stay.
    if (ingredientIds.isEmpty())
        return;
    m_pantryMatched = QSet<QString>(ingredientIds.begin(), ingredientIds.end());
    // Matches are unticked under every node. They remain in the result, so the user can still tick
    // them again.
    for (QSet<QString>& ids : m_selections)
        ids.subtract(m_pantryMatched);
}

void ShoppingListWizardModel::applyLists(QList<ShoppingList> lists, const std::optional<QString>& lastListId)
{
    // Stored before the search because hasId reads m_lists. An empty answer still gives m_lists a
    // value, which tells "loaded, none there" from "not loaded yet", and leaves the selection as
    // it was.
    m_lists = std::move(lists);
    if (m_lists->isEmpty())
        return;
    auto hasId = [&](const QString& id) {
        return std::any_of(m_lists->begin(), m_lists->end(), [&](const ShoppingList& list) { return list.id == id; });
    };
    // The remembered id counts only if that list is still among those loaded.
    if (lastListId && hasId(*lastListId)) {
        m_selectedListId = *lastListId;
        return;
    }
    for (const ShoppingList& list : *m_lists) {
        if (list.isDefault) {
            m_selectedListId = list.id;
            return;
        }
    }
    const QString seeded = QStringLiteral("list_default");
    m_selectedListId = hasId(seeded) ? seeded : m_lists->front().id;
}

void ShoppingListWizardModel::chooseList(const QString& listId)
{
    // An existing list and a new one exclude each other, so each of the two choosers undoes the
    // other. The typed name is kept for a return to the new list.
    m_selectedListId = listId;
    m_useNewList = false;
}

void ShoppingListWizardModel::chooseNewList()
{
    m_useNewList = true;
    m_selectedListId.reset();
}

bool ShoppingListWizardModel::canAdd() const
{
    // While an add is marked as running the answer is no, which keeps a second press from adding
    // again.
    if (totalSelected() < 1 || m_isAdding)
        return false;
    // A name of spaces alone is refused, matching the trim in addRequest().
    return m_useNewList ? !m_newListName.trimmed().isEmpty() : m_selectedListId.has_value();
}

QPair<QDate, QDate> ShoppingListWizardModel::mealPlanDateRange(QDate today)
{
    // Built from the year alone, so both ends exist even when today is 29 February.
    return {QDate(today.year() - 1, 1, 1), QDate(today.year() + 2, 1, 1)};
}

QList<SelectedIngredient> ShoppingListWizardModel::selectedIngredients() const
{
    QList<SelectedIngredient> selected;
    for (qsizetype i = 0; i < m_result.nodes.size(); ++i) {
        for (const ResolvedIngredient& ingredient : m_result.nodes.at(i).ingredients) {
            // The node index travels with the ingredient because the wizard scale, the title and
            // the owning recipe are looked up by it later.
            if (m_selections.at(i).contains(ingredient.ingredient.id))
                selected.append({i, ingredient});
        }
    }
    return selected;
}

// Merges the ticked ingredients into review lines by normalized name, each amount scaled by its
// own node first. The line keeps the spelling met first.
QList<CombinedIngredient> ShoppingListWizardModel::combinedIngredients() const
{
    QList<CombinedIngredient> lines;
    QHash<QString, qsizetype> lineOf;
    for (const SelectedIngredient& selected : selectedIngredients()) {
        const ScaledQuantity quantity = scaledAmountWithUnit(selected.nodeIndex, selected.ingredient);
        const QString key = normalizeIngredientName(selected.ingredient.ingredient.name);
        const QString& title = node(selected.nodeIndex).title;
        const auto found = lineOf.constFind(key);
        if (found == lineOf.cend()) {
            // The size before the append is the index of the new line. Indexes are stored, not
            // pointers, because the list may move its lines as it grows.
            lineOf.insert(key, lines.size());
            lines.append({selected.ingredient.ingredient.name, quantity.amount, quantity.unit, {title}});
            continue;
        }
        CombinedIngredient& line = lines[*found];
        const std::optional<double> earlier = parseAmount(line.amount);
        const std::optional<double> later = parseAmount(quantity.amount);
        if (earlier && later) {
            const CombinedAmount sum = combineAmounts(*earlier, unitOrNone(line.unit), *later, unitOrNone(quantity.unit));
            const QString unit = sum.total.unit.value_or(QString());
            if (!unit.isEmpty()) {
                const ScaledQuantity written = formatScaledWithUnit(sum.total.amount, unit);
                line.amount = written.amount;
                line.unit = written.unit;
            } else {
                // Without a unit there is nothing for the unit-aware formatter to adjust, so the
                // bare number is written and the unit stays empty.
                line.amount = formatAmount(sum.total.amount);
                line.unit.clear();
            }
        } else if (later) {
            // The line so far had no readable number, so the later amount replaces it together
            // with its unit. When the later one is unreadable, the line keeps what it has.
            line.amount = quantity.amount;
            line.unit = quantity.unit;
        }
        // The recipe is credited even when its amount left the line unchanged.
        appendOnce(line.recipeTitles, title);
    }
    return lines;
}

QList<CombinedAisleGroup> ShoppingListWizardModel::combinedByAisle(const IngredientCategoryMappings& userMappings) const
{
    // Groups are first collected in the order met, then copied out in the sorted aisle order.
    QList<CombinedAisleGroup> met;
    QHash<QString, qsizetype> groupOf;
    for (const CombinedIngredient& line : combinedIngredients()) {
        const QString category = getShoppingCategory(line.name, userMappings);
        const auto found = groupOf.constFind(category);
        if (found == groupOf.cend()) {
            groupOf.insert(category, met.size());
            met.append({category, {line}});
        } else {
            met[*found].lines.append(line);
        }
    }
    QList<CombinedAisleGroup> ordered;
    QSet<QString> placed;
    for (const ShoppingCategoryData& category : LocalizedDefaults::sortedShoppingCategories()) {
        const auto found = groupOf.constFind(category.id);
        if (found != groupOf.cend()) {
            ordered.append(met.at(*found));
            placed.insert(category.id);
        }
    }
    // Categories outside the sorted list would otherwise vanish from the review; they follow at
    // the end in the order met.
    for (const CombinedAisleGroup& group : met) {
        if (!placed.contains(group.categoryId))
            ordered.append(group);
    }
    return ordered;
}

qsizetype ShoppingListWizardModel::distinctSelectedTitleCount() const
{
    // Counts titles, not nodes: a recipe shared by two parents counts once.
    QSet<QString> titles;
    for (const SelectedIngredient& selected : selectedIngredients())
        titles.insert(selected.ingredient.recipeTitle);
    return titles.size();
}

ShoppingWizardAddRequest ShoppingListWizardModel::addRequest() const
{
    ShoppingWizardAddRequest request;
    if (m_useNewList)
        request.newListName = m_newListName.trimmed();
    else
        request.listId = m_selectedListId;
    // One step per recipe id: nodes of a shared sub-recipe feed the same step, each amount at its
    // own node's scale. Like names stay separate items here, unlike in the review.
    QHash<QString, qsizetype> stepOf;
    for (const SelectedIngredient& selected : selectedIngredients()) {
        const ResolvedRecipeNode& owner = node(selected.nodeIndex);
        auto found = stepOf.constFind(owner.recipeId);
        if (found == stepOf.cend()) {
            found = stepOf.insert(owner.recipeId, request.steps.size());
            request.steps.append({owner.recipeId, owner.title, {}});
        }
        const ScaledQuantity quantity = scaledAmountWithUnit(selected.nodeIndex, selected.ingredient);
        const QString& name = selected.ingredient.ingredient.name;
        // The preview groups with the user's mappings; the written aisle is the built-in one.
        request.steps[*found].items.append({name, quantity.amount, quantity.unit, getShoppingCategory(name)});
    }
    if (m_alsoAddToMealPlan) {
        for (qsizetype i = 0; i < m_result.nodes.size(); ++i) {
            // Only recipes without a parent go to the meal plan, and only if something of their
            // own is ticked; a ticked sub-recipe does not bring in its parent.
            if (!m_result.nodes.at(i).parentRecipeId && !m_selections.at(i).isEmpty())
                request.mealRecipeIds.append(m_result.nodes.at(i).recipeId);
        }
        request.mealDate = m_mealPlanDate;
        request.mealType = m_mealType;
    }
    return request;
}

} // namespace quillmere
