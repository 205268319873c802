/*
 * Narrows a substring search to the names that share a letter pair with the text, then confirms
 * each candidate by a real comparison. The constructor files the names by position, and both
 * searches walk those lists and keep the best position so far through beats. Names are held as
 * views, so the characters passed to the constructor must outlive the index.
 */
#include "services/nutrition/nutrition_name_index.h"

namespace quillmere {

NutritionNameIndex::NutritionNameIndex(std::span<const char16_t* const> names)
{
    m_names.reserve(names.size());
    for (const char16_t* name : names)
        m_names.emplace_back(name);
    for (qsizetype i = 0; i < qsizetype(m_names.size()); ++i) {
        const QStringView name = m_names[size_t(i)];
        if (name.size() < 2) {
            m_short.push_back(i);
            continue;
        }
        m_byFirstPair[pairAt(name, 0)].push_back(i);
        for (qsizetype at = 0; at + 1 < name.size(); ++at) {
            std::vector<qsizetype>& list = m_byAnyPair[pairAt(name, at)];
            // Positions arrive in rising order, so looking at the last one is enough to list a
            // name once per pair: "banana" holds "an" twice.
            if (list.empty() || list.back() != i)
                list.push_back(i);
        }
    }
}

quint32 NutritionNameIndex::pairAt(QStringView text, qsizetype i)
{
    // Packs two UTF-16 units into one key, the first in the upper 16 bits, so different pairs
    // can't collide. The caller must make sure that i + 1 is inside the text.
    return (quint32(text[i].unicode()) << 16) | text[i + 1].unicode();
}

bool NutritionNameIndex::beats(qsizetype candidate, qsizetype best) const
{
    if (best < 0)
        return true;
    const qsizetype length = m_names[size_t(candidate)].size();
    const qsizetype bestLength = m_names[size_t(best)].size();
    return length > bestLength || (length == bestLength && candidate < best);
}

qsizetype NutritionNameIndex::longestInside(QStringView text) const
{
    qsizetype best = -1;
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        const auto it = m_byFirstPair.constFind(pairAt(text, at));
        if (it == m_byFirstPair.cend())
            continue;
        const QStringView rest = text.mid(at);
        for (const qsizetype i : *it) {
            // The cheap length test comes first, so text is compared only for a name that would
            // win.
            if (beats(i, best) && rest.startsWith(m_names[size_t(i)]))
                best = i;
        }
    }
    for (const qsizetype i : m_short) {
        if (beats(i, best) && text.contains(m_names[size_t(i)]))
            best = i;
    }
    return best;
}

qsizetype NutritionNameIndex::longestContainingAny(const QStringList& words) const
{
    qsizetype best = -1;
    for (const QString& word : words) {
        if (word.size() < 2)
            continue;
        // A name that contains the word also contains the word's first pair, so this one list
        // holds every candidate.
        const auto it = m_byAnyPair.constFind(pairAt(word, 0));
        if (it == m_byAnyPair.cend())
            continue;
        for (const qsizetype i : *it) {
            if (beats(i, best) && m_names[size_t(i)].contains(word))
                best = i;
        }
    }
    return best;
}

} // namespace quillmere
