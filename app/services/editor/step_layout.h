#pragma once

#include <QList>

#include "services/editor/editable_step.h"

namespace quillmere {

// How one card of the step list is drawn: its number (0 for a heading), whether it belongs to
// a section (a heading and the steps below it), where its section ends and which corners are
// round. Numbering restarts at 1 below every heading.
struct StepCardLayout {
    int number = 0;
    bool grouped = false;
    bool firstOfGroup = false;
    bool lastOfGroup = false;
    bool roundTop = true;
    bool roundBottom = true;

    bool operator==(const StepCardLayout&) const = default;
};

QList<StepCardLayout> stepCardLayouts(const QList<EditableStep>& rows);

// A card dropped at `newIndex` (counted before the drag): a heading carries its section (up to
// the next heading) along. Dropping a block inside itself, or right below itself, changes
// nothing. Returns whether the list changed.
bool reorderStepBlock(QList<EditableStep>& rows, qsizetype oldIndex, qsizetype newIndex);

// An ingredient line dropped at `to` (counted before its removal, as the list reports it).
template <typename T>
bool moveLineForDrop(QList<T>& lines, qsizetype from, qsizetype to)
{
    if (from < 0 || from >= lines.size() || to < 0 || to > lines.size())
        return false;
    if (from < to)
        --to;
    if (to == from)
        return false;
    lines.move(from, to);
    return true;
}

} // namespace quillmere
