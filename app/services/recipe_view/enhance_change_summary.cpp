/*
 * Builds the "what changed" chips by comparing counts, not contents. Stored rows and the answer's
 * entries are each split into headings and items, and the differences become chips in a fixed
 * order: sections, ingredients, steps, course, category. A fallback chip is added when none of
 * these applies, so the list is never empty.
 */
#include "services/recipe_view/enhance_change_summary.h"

#include "services/recipe_view/enhance_answer.h"
#include "services/recipe_view/recipe_sections.h"
#include "utils/js_number.h"
#include "utils/js_string.h"

#include <algorithm>

namespace quillmere {
namespace {

struct Counts {
    qint64 headings = 0;
    qint64 items = 0;
};

template <typename Row>
Counts storedCounts(const QList<Row>& rows)
{
    Counts counts;
    // The conditional yields the chosen member itself, so the increment lands in the struct.
    for (const Row& row : rows)
        ++(isSectionHeading(row.notes) ? counts.headings : counts.items);
    return counts;
}

Counts enhancedCounts(const Json& enhanced, std::string_view key)
{
    Counts counts;
    const Json* list = jsonMember(enhanced, key);
    if (!list || !list->is_array())
        return counts;
    // An entry that is no object cannot be a heading, so it counts as an item.
    for (const Json& entry : *list)
        ++(isEnhanceHeadingEntry(entry) ? counts.headings : counts.items);
    return counts;
}

QString count(qint64 value)
{
    return jsNumberToString(double(value));
}

bool isBlank(const std::optional<QString>& text)
{
    return !text || jsTrim(*text).isEmpty();
}

bool answerHasText(const Json& enhanced, std::string_view key)
{
    const Json* value = jsonMember(enhanced, key);
    return value && value->is_string() && !jsTrim(fromUtf8String(value->get_ref<const std::string&>())).isEmpty();
}

} // namespace

EnhanceChangeSummary enhanceChangeSummary(const Recipe& recipe, const QList<Ingredient>& ingredients,
    const QList<Step>& steps, const Json& enhanced)
{
    const Counts storedIngredients = storedCounts(ingredients);
    const Counts storedSteps = storedCounts(steps);
    const Counts newIngredients = enhancedCounts(enhanced, "ingredients");
    const Counts newSteps = enhancedCounts(enhanced, "steps");
    // Headings of both lists are summed before comparing, so one gained in the steps and one lost
    // in the ingredients cancel out. With 3 new and 1 stored the result is 2; a net loss is
    // clamped to 0 and shows no chip.
    const qint64 addedSections = std::clamp<qint64>(newIngredients.headings + newSteps.headings
            - storedIngredients.headings - storedSteps.headings, 0, 999);

    EnhanceChangeSummary summary;
    if (addedSections > 0) {
        summary.chips.append({u'+' + count(addedSections) + QStringLiteral(" section")
                + (addedSections == 1 ? QString() : QStringLiteral("s")),
            ChangeChipTone::primary});
    }
    // Only the number of items is compared: one ingredient swapped for another leaves the count
    // equal and raises no warning.
    if (storedIngredients.items != newIngredients.items) {
        summary.ingredientCountChanged = true;
        summary.chips.append({QStringLiteral("Ingredients ") + count(storedIngredients.items)
                + QStringLiteral(" \u2192 ") + count(newIngredients.items),
            ChangeChipTone::error, true});
    }
    if (storedSteps.items != newSteps.items) {
        summary.chips.append({QStringLiteral("Steps ") + count(storedSteps.items)
                + QStringLiteral(" \u2192 ") + count(newSteps.items),
            ChangeChipTone::tertiary});
    }
    // A course the recipe already has is never reported, even when the answer names a different
    // one; the category below follows the same rule.
    if (isBlank(recipe.courseId) && answerHasText(enhanced, "course"))
        summary.chips.append({QStringLiteral("Course added"), ChangeChipTone::primary});
    if (isBlank(recipe.categoryId) && answerHasText(enhanced, "category"))
        summary.chips.append({QStringLiteral("Category added"), ChangeChipTone::primary});
    // This has to stay after every other chip, since it tests whether any was added.
    if (summary.chips.isEmpty())
        summary.chips.append({QStringLiteral("Formatting refined"), ChangeChipTone::primary});
    return summary;
}

} // namespace quillmere
