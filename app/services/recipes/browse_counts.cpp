/*
 * Counts how many recipes carry each course and category and returns those in use, the most used
 * first. An index is filled with the built-in entries and the custom ids, takes in the values one
 * after another, and is then given up for its sorted result. Recipes and ready-made tallies go
 * through the same index, so both ways of counting follow one matching rule.
 */
#include "services/recipes/browse_counts.h"

#include "data/category_data.h"
#include "data/course_data.h"

#include <QHash>

#include <algorithm>
#include <iterator>

namespace quillmere {

namespace {

// Index of every entry by the keys that find it: a built-in entry by its lower-cased id and
// name (the first entry of the table keeps a shared key), a custom id as stored.
class BrowseIndex {
public:
    // Entry needs only an id and a name, which lets the course and the category tables share this
    // constructor.
    template <typename Entry>
    BrowseIndex(const QList<Entry>& builtIns, const QStringList& customIds)
    {
        for (const Entry& entry : builtIns) {
            m_entries.append({entry.id, true, 0});
            const int index = int(m_entries.size() - 1);
            // When id and name lower to the same key, the second finds it taken by the same entry
            // and changes nothing.
            for (const QString& key : {entry.id.toLower(), entry.name.toLower()}) {
                if (!m_builtIn.contains(key))
                    m_builtIn.insert(key, index);
            }
        }
        for (const QString& id : customIds) {
            // A repeated custom id would otherwise get a second entry and take the key away from
            // the first.
            if (m_custom.contains(id))
                continue;
            m_entries.append({id, false, 0});
            m_custom.insert(id, int(m_entries.size() - 1));
        }
    }

    // `times` recipes carry the value.
    void count(QStringView value, int times = 1)
    {
        if (value.isEmpty())
            return;
        const auto builtIn = m_builtIn.constFind(value.toString().toLower());
        if (builtIn != m_builtIn.cend()) {
            m_entries[*builtIn].count += times;
            return;
        }
        // Reached only when no built-in key matches, so a custom id that lowers to a built-in key
        // gets no count of its own.
        const auto custom = m_custom.constFind(value.toString());
        if (custom != m_custom.cend())
            m_entries[*custom].count += times;
    }

    // The && allows the call only on an index handed over with std::move, which marks the counting
    // as finished.
    QList<BrowseCount> entries() &&
    {
        QList<BrowseCount> shown;
        std::copy_if(m_entries.cbegin(), m_entries.cend(), std::back_inserter(shown),
            [](const BrowseCount& entry) { return entry.count > 0; });
        // The sort has to be stable: ties rely on the order in which the constructor appended the
        // entries.
        std::stable_sort(shown.begin(), shown.end(),
            [](const BrowseCount& a, const BrowseCount& b) { return a.count > b.count; });
        return shown;
    }

private:
    // Built-in entries in table order, then custom ids. Both maps hold positions in this list, so
    // nothing may be removed or reordered while counting goes on.
    QList<BrowseCount> m_entries;
    QHash<QString, int> m_builtIn;
    QHash<QString, int> m_custom;
};

} // namespace

BrowseCounts countBrowseEntries(const QList<Recipe>& recipes, const QStringList& customCourseIds,
    const QStringList& customCategoryIds)
{
    BrowseIndex courses(CourseData::courses(), customCourseIds);
    BrowseIndex categories(CategoryData::categories(), customCategoryIds);
    for (const Recipe& recipe : recipes) {
        if (recipe.courseId)
            courses.count(*recipe.courseId);
        if (recipe.categoryId) {
            // The pieces are views into the recipe's own string. They keep their spaces, so "a, b"
            // looks up " b" and not "b".
            for (QStringView piece : QStringView(*recipe.categoryId).split(u','))
                categories.count(piece);
        }
    }
    return {std::move(courses).entries(), std::move(categories).entries()};
}

QList<BrowseCount> countBrowseCourses(const QList<QPair<QString, qint64>>& tallies)
{
    // Without custom ids, a value that matches no built-in entry is dropped.
    BrowseIndex courses(CourseData::courses(), {});
    // Two stored spellings of one course, such as its id and its name, arrive as separate tallies
    // and add up in one entry.
    for (const auto& [value, recipes] : tallies)
        courses.count(value, int(recipes));
    return std::move(courses).entries();
}

BrowseCounts countBrowseEntries(const QList<QPair<QString, qint64>>& courseTallies,
    const QList<QPair<QString, qint64>>& categoryTallies, const QStringList& customCourseIds,
    const QStringList& customCategoryIds)
{
    BrowseIndex courses(CourseData::courses(), customCourseIds);
    BrowseIndex categories(CategoryData::categories(), customCategoryIds);
    for (const auto& [value, recipes] : courseTallies)
        courses.count(value, int(recipes));
    for (const auto& [value, recipes] : categoryTallies) {
        // The whole tally goes to each piece: 3 recipes with "a,b" add 3 to a and 3 to b.
        for (QStringView piece : QStringView(value).split(u','))
            categories.count(piece, int(recipes));
    }
    return {std::move(courses).entries(), std::move(categories).entries()};
}

} // namespace quillmere
