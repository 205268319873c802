/*
 * Turns the fields of a community recipe into the numbers and strings that its views show, without
 * touching widgets or keeping state. Optional fields decide which facts appear, and the heading
 * mark in the notes separates section titles from real ingredients and steps. The page, sheet and
 * dialog each have their own amount or line function because they treat blanks, units and notes
 * differently. Labels and counted phrases come from the catalogue that is passed in.
 */
#include "ui/screens/community/community_recipe_text.h"

#include "l10n/app_localizations.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"
#include "utils/duration_format.h"

#include <QStringList>

namespace quillmere::community_recipe_text {

namespace {

QString given(const std::optional<QString>& text)
{
    return text.value_or(QString());
}

std::optional<int> minutesOf(const std::optional<qint64>& minutes)
{
    return minutes ? std::optional<int>(int(*minutes)) : std::nullopt;
}

} // namespace

// An absent optional never equals the mark, so missing notes mean an ordinary row. The match is
// exact: extra spaces or other text around the mark make it a plain note.
bool isHeading(const std::optional<QString>& notes)
{
    return notes == kHeadingMark;
}

int ingredientItems(const QList<CommunityIngredient>& ingredients)
{
    int count = 0;
    for (const CommunityIngredient& ingredient : ingredients)
        count += isHeading(ingredient.notes) ? 0 : 1;
    return count;
}

int stepItems(const QList<CommunityStep>& steps)
{
    int count = 0;
    for (const CommunityStep& step : steps)
        count += isHeading(step.notes) ? 0 : 1;
    return count;
}

QList<int> stepNumbers(const QList<CommunityStep>& steps)
{
    QList<int> numbers;
    int counter = 0;
    // One entry is added per step, so the result can be read by the index of the step. A heading,
    // two steps, a heading and one more step give 0, 1, 2, 0, 3.
    for (const CommunityStep& step : steps)
        numbers.append(isHeading(step.notes) ? 0 : ++counter);
    return numbers;
}

std::optional<int> wholeServings(const std::optional<QString>& servings)
{
    if (!servings)
        return std::nullopt;
    const QString text = servings->trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt accepts a leading plus, so "+4" is turned away by hand. Empty text, "4-6" and numbers
    // too large for an int already fail in toInt; a negative such as "-2" does pass.
    if (!ok || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

// Presence decides, not the value, so a time of 0 is listed as "0m".
QList<StatItem> statItems(const CommunityRecipe& recipe, const AppLocalizations& l10n)
{
    const auto minutes = [](qint64 value) { return QString::number(value) + u'm'; };
    QList<StatItem> items;
    if (recipe.prepTimeMinutes)
        items.append({QStringLiteral(":/icons/timer.svg"), minutes(*recipe.prepTimeMinutes), l10n.communityStatPrep()});
    if (recipe.cookTimeMinutes)
        items.append({QStringLiteral(":/icons/local_fire_department_outlined.svg"), minutes(*recipe.cookTimeMinutes),
            l10n.communityStatCook()});
    // A total needs both times: 15 and 30 give "45m", while a single time is not repeated as its
    // own total.
    if (recipe.prepTimeMinutes && recipe.cookTimeMinutes)
        items.append({QStringLiteral(":/icons/schedule_outlined.svg"), minutes(*recipe.prepTimeMinutes + *recipe.cookTimeMinutes),
            l10n.communityStatTotal()});
    // The text is shown as given, so "4-6" appears here although quickStats leaves it out.
    if (recipe.servings && !recipe.servings->isEmpty())
        items.append({QStringLiteral(":/icons/people.svg"), *recipe.servings, l10n.communityStatServings()});
    return items;
}

QList<QuickStat> quickStats(const CommunityRecipe& recipe, const AppLocalizations& l10n)
{
    QList<QuickStat> stats;
    if (recipe.prepTimeMinutes)
        stats.append({QStringLiteral(":/icons/timer.svg"), l10n.communityPrepTime(*recipe.prepTimeMinutes)});
    if (recipe.cookTimeMinutes)
        stats.append({QStringLiteral(":/icons/local_fire_department_outlined.svg"), l10n.communityCookTime(*recipe.cookTimeMinutes)});
    if (const std::optional<int> servings = wholeServings(recipe.servings))
        stats.append({QStringLiteral(":/icons/people.svg"), l10n.communityServingsCount(*servings)});
    return stats;
}

// A unit without an amount is still shown, unlike in sheetAmount.
QString pageAmount(const CommunityIngredient& ingredient)
{
    QStringList parts;
    for (const std::optional<QString>& part : {ingredient.amount, ingredient.unit}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    return parts.join(u' ');
}

QString sheetAmount(const CommunityIngredient& ingredient)
{
    const QString amount = given(ingredient.amount).trimmed();
    const QString unit = given(ingredient.unit).trimmed();
    // Without an amount the unit is dropped too, so a lone "g" never stands before a name.
    // Trimming comes first, so an amount of only spaces counts as none.
    if (amount.isEmpty())
        return {};
    return unit.isEmpty() ? amount : amount + u' ' + unit;
}

// Amount "200", unit "g", name "flour" and notes "sifted" become "200 g flour (sifted)". The name
// is added even when it is empty.
QString dialogLine(const CommunityIngredient& ingredient)
{
    QStringList parts;
    if (!given(ingredient.amount).isEmpty())
        parts.append(*ingredient.amount);
    if (!given(ingredient.unit).isEmpty())
        parts.append(*ingredient.unit);
    parts.append(ingredient.name);
    if (!given(ingredient.notes).isEmpty() && !isHeading(ingredient.notes))
        parts.append(u'(' + *ingredient.notes + u')');
    return parts.join(u' ');
}

QList<std::optional<MetaSeg>> sheetMeta(const CommunityRecipeFeedItem& item, const AppLocalizations& l10n)
{
    const DurationTexts texts = durationTextsOf(l10n);
    const std::optional<QString> prep = formatDurationMinutes(texts, minutesOf(item.prepTimeMinutes));
    const std::optional<QString> cook = formatDurationMinutes(texts, minutesOf(item.cookTimeMinutes));
    const std::optional<int> servings = wholeServings(item.servings);
    // The list has four places in a fixed order, whatever is missing.
    return {
        MetaSeg::maybe(prep ? std::optional<QString>(l10n.durationPrep(*prep)) : std::nullopt),
        MetaSeg::maybe(cook ? std::optional<QString>(l10n.durationCook(*cook)) : std::nullopt),
        MetaSeg::maybe(countOrNull(servings.value_or(0), [&l10n](int n) { return l10n.countServings(n); })),
        MetaSeg::maybe(countOrNull(int(item.ingredients.size()), [&l10n](int n) { return l10n.countIngredients(n); })),
    };
}

} // namespace quillmere::community_recipe_text
