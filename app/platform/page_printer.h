#pragma once

#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace quillmere {

// What became of one print. `failed` carries the reason in `error`.
struct PrintOutcome {
    enum class Status { printed, cancelled, failed };
    Status status = Status::failed;
    QString error = {};

    bool printed() const { return status == Status::printed; }
};

// What a document asks of the printer: the job's name, the paper the dialog opens on and the
// margins in points the pages keep on whatever paper the user picks.
struct PrintRequest {
    QString jobName = {};
    QPageSize paper = QPageSize(QPageSize::A4);
    QMarginsF margins = {};
};

// The desktop's printing: asks the user for a printer, then hands the chosen device to `paint`,
// which draws the pages on it. The device measures in points (72 dots per inch) with its page
// layout set: the chosen paper, the request's margins or the printer's larger ones. UI thread.
class PagePrinter {
public:
    // Paints every page; answers the empty text on success, else what went wrong.
    using Paint = std::function<QString(QPagedPaintDevice& device)>;

    PagePrinter() = default;
    virtual ~PagePrinter() = default;
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    [[nodiscard]] virtual PrintOutcome print(const PrintRequest& request, const Paint& paint) = 0;
};

} // namespace quillmere
