#pragma once

#include "ui/widgets/adaptive_sheet.h"

namespace quillmere {

// Opens content as a centred in-window dialog at every window width (pickers whose controls
// need their own shape rather than a stretched bottom sheet). Returns the sheet, or null when
// context has no window.
AdaptiveSheet* showDialogSheet(QWidget* context, const SheetContentBuilder& builder, double maxWidth);

} // namespace quillmere
