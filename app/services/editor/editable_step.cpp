/*
 * Builds an editor row from a stored step, which is a heading when its notes are exactly
 * "__header__".
 */
#include "services/editor/editable_step.h"

namespace quillmere {

EditableStep EditableStep::fromStored(const Step& row)
{
    EditableStep step(row.id, row.instruction, row.imagePath, row.notes == QStringLiteral("__header__"));
    step.m_stored = row;
    return step;
}

} // namespace quillmere
