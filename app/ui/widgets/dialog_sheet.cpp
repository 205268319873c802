#include "ui/widgets/dialog_sheet.h"

namespace quillmere {

AdaptiveSheet* showDialogSheet(QWidget* context, const SheetContentBuilder& builder, double maxWidth)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = maxWidth;
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog, builder, options);
    sheet->show();
    sheet->raise();
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

} // namespace quillmere
