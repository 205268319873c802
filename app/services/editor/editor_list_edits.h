#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "services/editor/editable_step.h"
#include "services/editor/editor_line.h"

namespace quillmere {

class IdStamps;

// The editor's additions and conversions of lines and steps, with the ids each kind gets: an
// ingredient line bare milliseconds, an ingredient heading "hdr_<ms>", a step "step_<ms>", a
// step heading "shdr_<ms>", a duplicate "step_<µs>". Each returns the new row's index where it
// adds one.
qsizetype addIngredientLine(QList<EditorLine>& lines, IdStamps& ids);
qsizetype addIngredientHeading(QList<EditorLine>& lines, IdStamps& ids);
qsizetype addStep(QList<EditableStep>& steps, IdStamps& ids);
qsizetype addStepHeading(QList<EditableStep>& steps, IdStamps& ids);
// A copy of the row (text, photo, kind) right below it.
qsizetype duplicateStep(QList<EditableStep>& steps, qsizetype index, IdStamps& ids);
// A heading has no photo: converting drops it, and converting back does not bring it again.
void convertStepToHeading(EditableStep& step);
void convertHeadingToStep(EditableStep& step);
// Removes every row whose id is listed; returns how many went.
qsizetype removeSteps(QList<EditableStep>& steps, const QStringList& ids);

} // namespace quillmere
