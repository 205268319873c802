/*
 * Filters recipes by title words, keeping lower-cased titles in a second list so that a search
 * need not convert them again. Both lists share their indexes, so every change must touch both
 * alike.
 */
#include "ui/screens/editor/link_candidate_list.h"

#include <algorithm>

namespace quillmere {

LinkCandidateList::LinkCandidateList(QList<Recipe> recipes) : m_recipes(std::move(recipes))
{
    // Reads the member, as the parameter has been moved from.
    m_lowerTitles.reserve(m_recipes.size());
    for (const Recipe& recipe : std::as_const(m_recipes))
        m_lowerTitles.append(recipe.title.toLower());
}

void LinkCandidateList::append(const Recipe& recipe)
{
    m_recipes.append(recipe);
    m_lowerTitles.append(recipe.title.toLower());
}

void LinkCandidateList::removeId(const QString& id)
{
    // Runs backwards so that a removal shifts only rows already checked; duplicates of the id all
    // go.
    for (qsizetype i = m_recipes.size() - 1; i >= 0; --i) {
        if (m_recipes.at(i).id == id) {
            m_recipes.removeAt(i);
            m_lowerTitles.removeAt(i);
        }
    }
}

// Words must arrive in lower case: "len" and "soup" match "Red Lentil Soup" in either order, "Len"
// does not.
bool LinkCandidateList::matchesAt(qsizetype index, const QStringList& words) const
{
    const QString& title = m_lowerTitles.at(index);
    return std::all_of(words.cbegin(), words.cend(), [&](const QString& word) { return title.contains(word); });
}

QList<Recipe> LinkCandidateList::matching(const QStringList& words) const
{
    if (words.isEmpty())
        return m_recipes;
    QList<Recipe> out;
    for (qsizetype i = 0; i < m_recipes.size(); ++i) {
        if (matchesAt(i, words))
            out.append(m_recipes.at(i));
    }
    return out;
}

qsizetype LinkCandidateList::countMatching(const QStringList& words) const
{
    if (words.isEmpty())
        return m_recipes.size();
    qsizetype count = 0;
    for (qsizetype i = 0; i < m_recipes.size(); ++i)
        count += matchesAt(i, words) ? 1 : 0;
    return count;
}

} // namespace quillmere
