#pragma once

#include "ui/widgets/adaptive_sheet.h"

#include <QVariant>

#include <qcoro/qcorotask.h>

namespace quillmere {

// Opens content as a centred in-window dialog at every window width (pickers whose controls
// need their own shape rather than a stretched bottom sheet). Returns the sheet, or null when
// context has no window.
AdaptiveSheet* showDialogSheet(QWidget* context, const SheetContentBuilder& builder, double maxWidth);

// Opens it so and waits for what finish() gave; an empty value when it closed without one or
// could not open.
QCoro::Task<QVariant> askDialogSheet(QWidget* context, SheetContentBuilder builder, double maxWidth);

} // namespace quillmere
