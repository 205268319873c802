/*
 * Waits for the share to end, then turns its outcome into a log line for failures and at most one
 * toast.
 */
#include "ui/widgets/share_text.h"

#include "l10n/app_localizations.h"
#include "platform/share_sheet_client.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/app_snackbar.h"
#include "utils/diagnostics.h"

namespace quillmere {

QCoro::Task<> shareText(QPointer<QWidget> view, const ShareSheetClient& shareSheet, QString text, QString subject)
{
    const ShareOutcome outcome = co_await shareSheet.shareText(std::move(text), std::move(subject));
    if (outcome == ShareOutcome::unavailable || outcome == ShareOutcome::failed)
        logLine(u"Share", outcome == ShareOutcome::unavailable ? u"no share sheet" : u"share failed");
    // The widget can be destroyed during the wait, which turns the QPointer null. A failure has
    // been logged by then either way.
    if (!view)
        co_return;
    const auto l10n = contextCatalogue(view);
    // Outcomes are listed without a default, so compilers can warn when a new one is not handled.
    switch (outcome) {
    case ShareOutcome::copied: AppSnackbar::success(view, l10n->successCopied()); break;
    case ShareOutcome::unavailable:
    case ShareOutcome::failed: AppSnackbar::error(view, l10n->errorGeneric()); break;
    case ShareOutcome::shared:
    case ShareOutcome::saved:
    case ShareOutcome::dismissed: break;
    }
}

} // namespace quillmere
