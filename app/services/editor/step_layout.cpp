/*
 * Works out how the step list is drawn and moves its cards, both from the flat row order alone: a
 * section is a heading and the rows up to the next one. No section is stored anywhere, so layouts
 * have to be computed again after a move.
 */
#include "services/editor/step_layout.h"

#include <algorithm>

namespace quillmere {

QList<StepCardLayout> stepCardLayouts(const QList<EditableStep>& rows)
{
    QList<StepCardLayout> layouts;
    layouts.reserve(rows.size());
    bool inSection = false;
    int number = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        StepCardLayout layout;
        if (rows.at(i).isHeader) {
            inSection = true;
            number = 0;
            layout.grouped = layout.firstOfGroup = true;
        } else {
            layout.number = ++number;
            layout.grouped = inSection;
        }
        // A heading with no steps below it ends its own section, so it is first and last at once
        // and round on all corners.
        const bool sectionEnds = i + 1 == rows.size() || rows.at(i + 1).isHeader;
        layout.lastOfGroup = layout.grouped && sectionEnds;
        if (layout.grouped) {
            layout.roundTop = layout.firstOfGroup;
            layout.roundBottom = layout.lastOfGroup;
        }
        layouts.append(layout);
    }
    return layouts;
}

bool reorderStepBlock(QList<EditableStep>& rows, qsizetype oldIndex, qsizetype newIndex)
{
    if (oldIndex < 0 || oldIndex >= rows.size() || newIndex < 0 || newIndex > rows.size())
        return false;
    qsizetype length = 1;
    if (rows.at(oldIndex).isHeader) {
        while (oldIndex + length < rows.size() && !rows.at(oldIndex + length).isHeader)
            ++length;
    }
    // A drop inside the block or right below it would otherwise shift the block upwards.
    if (newIndex > oldIndex && newIndex <= oldIndex + length)
        return false;
    const bool downwards = oldIndex < newIndex;
    if (downwards)
        --newIndex;
    QList<EditableStep> block = rows.mid(oldIndex, length);
    rows.remove(oldIndex, length);
    // Example: moving H with x and y in [A, H, x, y, B] to 5 lowers newIndex to 4, and 4 - 3 + 1 =
    // 2 gives [A, B, H, x, y].
    qsizetype at = downwards ? newIndex - length + 1 : newIndex;
    at = std::clamp<qsizetype>(at, 0, rows.size());
    for (qsizetype k = 0; k < block.size(); ++k)
        rows.insert(at + k, std::move(block[k]));
    return true;
}

} // namespace quillmere
