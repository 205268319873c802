#pragma once

#include "database/recipe_summary.h"

#include <QList>

#include <memory>
#include <optional>
#include <vector>

namespace quillmere {

struct SearchCorpus;

// A search's matches, sorted only as far as they are read: the count is known at once, and
// the head of the list is ranked when asked for, so a keystroke that finds most of a cookbook
// sorts and copies what the page shows, not every match. Reading on gives the order one whole
// sort gives; matches that rank equal keep the corpus's order. Made by SearchRanking; copies
// share one ranking (guarded, so any thread may read).
class SearchResults {
public:
    // What the ranking compares of one match, copied out of its entry so that sorting stays
    // within one array.
    struct Candidate {
        int entry = 0;
        int score = 0;
        bool favorite = false;
        std::optional<qint64> viewed;
        int title = 0;
    };

    SearchResults() = default;
    // Holds the corpus for the rows it hands out later; `head` of them ranked at once.
    SearchResults(std::shared_ptr<const SearchCorpus> corpus, std::vector<Candidate> candidates, qsizetype head);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // The first `count` matches (all when fewer), best first.
    QList<RecipeSummary> first(qsizetype count) const;
    QList<RecipeSummary> all() const { return first(size()); }

    // The same ranking, not the same rows.
    bool operator==(const SearchResults& other) const { return m_ranking == other.m_ranking; }

private:
    struct Ranking;
    std::shared_ptr<Ranking> m_ranking;
};

} // namespace quillmere
