#pragma once

#include <QByteArray>

namespace quillmere {

// An estimate of the parser's tree-building work for a page, read from the markup alone. The
// parser scans its stack of open elements and its list of formatting elements for many tags,
// compares attributes one by one, and clones formatting elements left open into each new block:
// crafted pages make any of these grow as the square of their size, and a 50 KB page could keep
// it busy for seconds and take hundreds of megabytes. Real pages stay far below the budget.
class HtmlBuildCost {
public:
    // About a third of a second of the parser's time; a cloned element is counted by its
    // measured cost in these steps.
    static constexpr qint64 kBudget = 100'000'000;

    // Length of the prefix of `html` that stays within the budget: the page is cut before the
    // tag that crosses it.
    static qsizetype affordablePrefix(const QByteArray& html);
};

} // namespace quillmere
