/*
 * Opens an AdaptiveSheet in its dialog form over the window that holds a given widget, and can
 * also wait for the sheet's result as a coroutine.
 */
#include "ui/widgets/dialog_sheet.h"

#include "ui/widgets/sheet_answer.h"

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
    // Keyboard focus moves from the widget behind to the sheet.
    sheet->setFocus(Qt::PopupFocusReason);
    return sheet;
}

QCoro::Task<QVariant> askDialogSheet(QWidget* context, SheetContentBuilder builder, double maxWidth)
{
    AdaptiveSheet* sheet = showDialogSheet(context, builder, maxWidth);
    // Without a window there is nothing to wait for, so the caller gets the same empty value as
    // from a dismissed sheet.
    if (!sheet)
        co_return QVariant();
    auto answer = sheetResult(sheet);
    co_return co_await std::move(answer);
}

} // namespace quillmere
