/*
 * Builds the course and category lists for browsing, built-in entries first and custom rows after
 * them, and then orders each list by use. Entries that no recipe carries stay in the lists and
 * move to the end. browseSections runs the whole sequence and adds the total and the counts it
 * gets from countUnfiled.
 */
#include "services/recipes/browse_entries.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "services/recipes/taxonomy_translator.h"

#include <QSet>

#include <algorithm>

namespace quillmere {

namespace {

template <typename Row>
QSet<QString> idsOf(const QList<Row>& rows)
{
    QSet<QString> ids;
    for (const Row& row : rows)
        ids.insert(row.id);
    return ids;
}

// Row needs an id, a name and an emoji, so both kinds of custom row fit. The name is taken as
// stored, without the translator, and false marks the entry as not built in.
template <typename Row>
void appendCustom(QList<BrowseEntry>& entries, const QList<Row>& custom)
{
    for (const Row& row : custom)
        entries.append({row.id, row.name, row.emoji, false});
}

} // namespace

QList<BrowseEntry> courseEntries(const TaxonomyTranslator& translator, const QList<CustomCourse>& custom)
{
    QList<BrowseEntry> entries;
    // The id stays as it is, since the counts are looked up by it, while the name is already
    // translated, so sorting by name follows the language shown.
    for (const Course& course : CourseData::courses())
        entries.append({course.id, translator.translateCourse(course.name), course.emoji, true});
    appendCustom(entries, custom);
    return entries;
}

QList<BrowseEntry> categoryEntries(const TaxonomyTranslator& translator, const QList<CustomCategory>& custom)
{
    QList<BrowseEntry> entries;
    for (const CategoryData::Category& category : CategoryData::categories())
        entries.append({category.id, translator.translateCategory(category.name), category.emoji, true});
    appendCustom(entries, custom);
    return entries;
}

void sortBrowseEntries(QList<BrowseEntry>& entries, const QHash<QString, int>& counts)
{
    // Entries in use come first, then higher counts, then names: Apple with 0, Soup with 3 and
    // Bread with 3 end as Bread, Soup, Apple. If the names are equal too, the stable sort keeps
    // built-in entries ahead of custom ones.
    std::stable_sort(entries.begin(), entries.end(), [&counts](const BrowseEntry& a, const BrowseEntry& b) {
        // value() gives 0 for an id the tally does not hold, so an unused entry needs no key.
        const int countA = counts.value(a.id);
        const int countB = counts.value(b.id);
        if ((countA > 0) != (countB > 0))
            return countA > 0;
        if (countA != countB)
            return countA > countB;
        // QString's operator< compares UTF-16 code units, with no locale.
        return a.name < b.name;
    });
}

BrowseSections browseSections(const QList<Recipe>& recipes, const QList<CustomCourse>& customCourses,
    const QList<CustomCategory>& customCategories, const TaxonomyTranslator& translator)
{
    BrowseSections sections;
    // Has to be filled before the two sorts: with an empty tally they would order by name alone.
    sections.tally = tallyTaxonomy(recipes);
    sections.courses = courseEntries(translator, customCourses);
    sortBrowseEntries(sections.courses, sections.tally.courses);
    sections.categories = categoryEntries(translator, customCategories);
    sortBrowseEntries(sections.categories, sections.tally.categories);
    // countUnfiled takes both id sets in either mode, so they are built once and used for both
    // calls.
    const QSet<QString> courseIds = idsOf(customCourses);
    const QSet<QString> categoryIds = idsOf(customCategories);
    sections.withoutCourse = countUnfiled(recipes, TriageMode::course, courseIds, categoryIds);
    sections.uncategorized = countUnfiled(recipes, TriageMode::category, courseIds, categoryIds);
    // The size of the whole list, whether or not a recipe has a course or category.
    sections.total = int(recipes.size());
    return sections;
}

} // namespace quillmere
