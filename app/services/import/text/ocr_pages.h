#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace quillmere {

// Page information of a recognised document, handed to the multi-recipe split as one value:
// the three lists are given together or not at all. Entry i of each list is page i.
struct OcrPages {
    // A picture of the page, absent for a page without one.
    QList<std::optional<QString>> imagePaths;
    // How good the page's picture is; a missing entry counts as 0.
    QList<double> imageScores;
    // The page's first line in the cleaned text, ascending.
    QList<qsizetype> startLines;
};

} // namespace quillmere
