#pragma once

#include <QHash>
#include <QStringList>
#include <QStringView>

#include <span>
#include <vector>

namespace quillmere {

// Finds table names inside a text, or containing a word, without comparing every name: names
// are listed under their two-letter pairs. Answers exactly as a scan in table order would: the
// longest name, the earliest among equals. Built once over a fixed table; any thread after that.
class NutritionNameIndex {
public:
    explicit NutritionNameIndex(std::span<const char16_t* const> names);

    // The position of the longest name inside `text`, or -1.
    qsizetype longestInside(QStringView text) const;
    // The position of the longest name containing one of `words` (each of 2 or more letters), or -1.
    qsizetype longestContainingAny(const QStringList& words) const;

private:
    static quint32 pairAt(QStringView text, qsizetype i);
    bool beats(qsizetype candidate, qsizetype best) const;

    std::vector<QStringView> m_names;
    // Names by the pair they start with, and by every pair they hold, in table order.
    QHash<quint32, std::vector<qsizetype>> m_byFirstPair;
    QHash<quint32, std::vector<qsizetype>> m_byAnyPair;
    std::vector<qsizetype> m_short; // names under two letters
};

} // namespace quillmere
