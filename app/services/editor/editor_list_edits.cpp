/*
 * Adds, copies, converts and removes rows in the editor's ingredient and step lists, changing the
 * caller's lists in place. New rows go to the end with empty text and a fresh id.
 */
#include "services/editor/editor_list_edits.h"

#include "utils/id_stamps.h"

namespace quillmere {

qsizetype addIngredientLine(QList<EditorLine>& lines, IdStamps& ids)
{
    lines.append(EditorLine(QString::number(ids.next()), QString()));
    return lines.size() - 1;
}

qsizetype addIngredientHeading(QList<EditorLine>& lines, IdStamps& ids)
{
    lines.append(EditorLine(ids.nextId(QStringLiteral("hdr_")), QString(), true));
    return lines.size() - 1;
}

qsizetype addStep(QList<EditableStep>& steps, IdStamps& ids)
{
    steps.append(EditableStep(ids.nextId(QStringLiteral("step_")), QString()));
    return steps.size() - 1;
}

qsizetype addStepHeading(QList<EditableStep>& steps, IdStamps& ids)
{
    steps.append(EditableStep(ids.nextId(QStringLiteral("shdr_")), QString(), std::nullopt, true));
    return steps.size() - 1;
}

qsizetype duplicateStep(QList<EditableStep>& steps, qsizetype index, IdStamps& ids)
{
    // An index outside the list changes nothing and gives -1.
    if (index < 0 || index >= steps.size())
        return -1;
    const EditableStep& source = steps.at(index);
    // The new row is built from the reference before insert shifts the list; source must not be
    // read after that. The constructor sets no stored row, so the copy carries no hidden duration
    // or notes.
    steps.insert(index + 1, EditableStep(QStringLiteral("step_%1").arg(ids.nextMicros()), source.text,
        source.imagePath, source.isHeader));
    return index + 1;
}

void convertStepToHeading(EditableStep& step)
{
    step.isHeader = true;
    step.imagePath.reset();
}

void convertHeadingToStep(EditableStep& step)
{
    step.isHeader = false;
}

qsizetype removeSteps(QList<EditableStep>& steps, const QStringList& ids)
{
    return steps.removeIf([&](const EditableStep& step) { return ids.contains(step.id); });
}

} // namespace quillmere
