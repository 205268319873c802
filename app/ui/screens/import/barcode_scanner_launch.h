#pragma once

#include "ui/screens/import/barcode_scan_result.h"
#include "ui/screens/import/barcode_scanner_screen.h"

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppRouter;

// Pushes the scan screen as a full page on the router and completes with its answer: none when
// it was left by the back control, when an ISBN replaced it by the cookbook ISBN screen
// ("/cookbooks/add-book?isbn=<code>"), or when its page left the stack any other way. The
// answer arrives after the page has been taken off. GUI thread.
QCoro::Task<std::optional<BarcodeScanResult>> openBarcodeScanner(AppRouter& router, BarcodeScannerServices services);

} // namespace quillmere
