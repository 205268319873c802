#pragma once

#include "platform/platform_channel.h"
#include "platform/plugin_registry.h"

#include <functional>

class QPrinter;
class QWidget;

namespace quillmere {

// PDF pages as pictures, over "quillmere/pdf_render": "pageCount" {bytes} answers the number of
// pages; "renderPage" {bytes, page (from 0), width (pixels, 1 to 4096)} answers {png, width,
// height}. A document that does not open answers the error "invalid_pdf"; a page outside it
// "page_out_of_range". Stateless; UI thread.
ChannelReply handlePdfRender(const QString& method, const QVariant& arguments);

// The desktop's print dialog, over "quillmere/print_dialog": "printPdf" {bytes, jobName} asks
// the user for a printer and prints every page of the document; it answers true when printed
// and false when the user cancelled. The question to the user is a hook so tests can answer it
// with a file printer. UI thread.
class PrintDialogPlugin final : public PlatformPlugin {
public:
    static constexpr auto kChannel = "quillmere/print_dialog";
    // Sets the printer up and answers whether to print (false when cancelled).
    using AskPrinter = std::function<bool(QPrinter& printer, QWidget* parent)>;

    explicit PrintDialogPlugin(AskPrinter ask = {});
    // The desktop's print dialog, the hook's default.
    static bool askWithDialog(QPrinter& printer, QWidget* parent);

    QString registrationName() const override { return QStringLiteral("PrintDialogPlugin"); }
    void registerWith(PluginRegistrar& registrar) override;

    ChannelReply printPdf(const QVariant& arguments) const;

private:
    AskPrinter m_ask;
};

} // namespace quillmere
