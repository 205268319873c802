/*
 * Interprets the course and category texts stored on recipes: it matches them as an SQL filter
 * would, tallies recipes per id, and finds recipes that no known course or category covers. A
 * course is a single id, while categories are a comma-separated list that has to be split or
 * wrapped in commas first. The count of unfiled recipes applies the same listing rule as the
 * triage, so the two agree when given the same custom ids.
 */
#include "services/recipes/taxonomy_matching.h"

#include "data/category_data.h"
#include "data/course_data.h"

#include <algorithm>

namespace quillmere {

namespace {

// SQLite's lower(): A-Z only, everything else as it is.
QString sqliteLower(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        // A full Unicode fold would also change letters such as "É", which this comparison has to
        // leave alone.
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return folded;
}

// The built-in ids and the English names, lower-cased, as one set per kind.
template <typename Entry>
QSet<QString> builtInKeys(const QList<Entry>& entries)
{
    QSet<QString> keys;
    for (const Entry& entry : entries) {
        keys.insert(entry.id.toLower());
        keys.insert(entry.name.toLower());
    }
    return keys;
}

const QSet<QString>& builtInCourseKeys()
{
    static const QSet<QString> keys = builtInKeys(CourseData::courses());
    return keys;
}

const QSet<QString>& builtInCategoryKeys()
{
    static const QSet<QString> keys = builtInKeys(CategoryData::categories());
    return keys;
}

bool isKnown(QStringView value, const QSet<QString>& builtIn, const QSet<QString>& custom)
{
    const QString text = value.toString();
    // A built-in entry matches by id or English name in any letter case; a custom id must match
    // exactly.
    return builtIn.contains(text.toLower()) || custom.contains(text);
}

} // namespace

bool narrowedListMatches(TaxonomyKind kind, const std::optional<QString>& value, const QString& wanted)
{
    // A NULL column makes the SQL comparison NULL, which is no match.
    if (!value)
        return false;
    if (kind == TaxonomyKind::Course)
        return sqliteLower(*value) == sqliteLower(wanted);
    // The added commas make only whole items match: ",soup," isn't found in ",soups,salad,", but
    // ",salad," is.
    const QString list = u',' + sqliteLower(*value) + u',';
    return list.contains(u',' + sqliteLower(wanted) + u',');
}

TaxonomyTally tallyTaxonomy(const QList<Recipe>& recipes)
{
    TaxonomyTally tally;
    for (const Recipe& recipe : recipes) {
        if (recipe.courseId && !recipe.courseId->isEmpty())
            ++tally.courses[*recipe.courseId];
        if (!recipe.categoryId || recipe.categoryId->isEmpty())
            continue;
        // A recipe stored with "a,,b" adds one to both "a" and "b". Letter case is kept, so "A" is
        // tallied apart from "a".
        for (QStringView part : QStringView(*recipe.categoryId).split(u',', Qt::SkipEmptyParts))
            ++tally.categories[part.toString()];
    }
    return tally;
}

bool matchesCourse(const std::optional<QString>& courseId, const QSet<QString>& customCourseIds)
{
    // An id found in neither set counts as no course, so a recipe that still holds one is listed
    // as unfiled.
    return courseId && !courseId->isEmpty() && isKnown(*courseId, builtInCourseKeys(), customCourseIds);
}

bool matchesCategory(const std::optional<QString>& categoryText, const QSet<QString>& customCategoryIds)
{
    if (!categoryText || categoryText->isEmpty())
        return false;
    const auto parts = QStringView(*categoryText).split(u',', Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(),
        [&](QStringView part) { return isKnown(part, builtInCategoryKeys(), customCategoryIds); });
}

bool isListedForTriage(const Recipe& recipe, TriageMode mode, const QSet<QString>& customCourseIds,
    const QSet<QString>& customCategoryIds)
{
    // A known course takes the recipe off the list in either mode. Without one, course mode lists
    // it whatever its categories, while the other mode also requires that none of them is known.
    if (matchesCourse(recipe.courseId, customCourseIds))
        return false;
    return mode == TriageMode::course || !matchesCategory(recipe.categoryId, customCategoryIds);
}

int countUnfiled(const QList<Recipe>& recipes, TriageMode mode, const QSet<QString>& customCourseIds,
    const QSet<QString>& customCategoryIds)
{
    return int(std::count_if(recipes.cbegin(), recipes.cend(), [&](const Recipe& recipe) {
        return isListedForTriage(recipe, mode, customCourseIds, customCategoryIds);
    }));
}

} // namespace quillmere
