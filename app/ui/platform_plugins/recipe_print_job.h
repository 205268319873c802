#pragma once

#include "platform/page_printer.h"
#include "ui/platform_plugins/print_plugins.h"

namespace quillmere {

// Prints laid-out pages on the printer the user picks: vector text and shapes painted straight
// on the QPrinter, not pictures of pages. The dialog opens on the request's paper; the pages then
// flow on the paper chosen there with the request's margins, or the printer's where they are
// larger. Asks through the same hook as PrintDialogPlugin, so tests answer with a file printer.
// UI thread.
class RecipePrintJob final : public PagePrinter {
public:
    explicit RecipePrintJob(PrintDialogPlugin::AskPrinter ask = {});

    [[nodiscard]] PrintOutcome print(const PrintRequest& request, const Paint& paint) override;

private:
    PrintDialogPlugin::AskPrinter m_ask;
};

} // namespace quillmere
