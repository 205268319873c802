#pragma once

#include "platform/barcode_capture.h"
#include "platform/barcode_source.h"
#include "platform/file_picker_client.h"
#include "services/import/lookup/product_info.h"
#include "ui/screens/import/barcode_scan_result.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QToolButton;

namespace quillmere {

class AppContext;
class BarcodeCameraView;
class NetworkImageCache;
class ScanOverlay;
class UrlLauncherClient;

// What the scan screen reaches outside itself. `from` builds it over the app's own camera,
// catalogues and file picker; tests give a source they feed and a look-up of their own.
struct BarcodeScannerServices {
    std::function<std::unique_ptr<BarcodeSource>()> makeSource;
    // None for a code no database knows, and for every failure.
    std::function<QCoro::Task<std::optional<ProductInfo>>(QString code)> lookupProduct;
    FilePickerClient files{nullptr};
    const UrlLauncherClient* urlLauncher = nullptr;
    NetworkImageCache* images = nullptr;
    QUrl openFoodFactsSite;

    static BarcodeScannerServices from(AppContext& context);
};

// A full page that reads one barcode or QR code and turns it into an import action: a web link
// closes it with "importFromUrl"; a book's ISBN opens the cookbook ISBN screen in its place,
// with no answer; anything else is looked up as a product and shown in the product sheet, or
// offered for typing in when nothing was found. One code at a time: detections that arrive
// while one is handled are dropped, and the code last handled stays ignored until "Scan Again",
// the manual entry's "Add" or the sheet's "Scan Another". After every wait nothing happens if
// the screen has closed. A page without a route, owned by the router's stack; GUI thread.
class BarcodeScannerScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarcodeScannerScreen)

public:
    // How the screen leaves, with its answer or none (the back control).
    using Closer = std::function<void(std::optional<BarcodeScanResult>)>;
    // How an ISBN replaces the screen by the cookbook ISBN screen.
    using IsbnOpener = std::function<void(QString isbn)>;

    explicit BarcodeScannerScreen(BarcodeScannerServices services, QWidget* parent = nullptr);
    ~BarcodeScannerScreen() override;

    void setCloser(Closer closer) { m_closer = std::move(closer); }
    void setIsbnOpener(IsbnOpener opener) { m_isbnOpener = std::move(opener); }

    // What the camera and the controls do; public so tests take the same road.
    void onDetect(const BarcodeCapture& capture);
    void toggleTorch();
    void goBack();

    bool isProcessing() const { return m_isProcessing; }
    const std::optional<QString>& lastScannedCode() const { return m_lastScannedCode; }
    bool isTorchOn() const { return m_torchOn; }
    // Closed by an answer, the back control or an ISBN: nothing it started acts any more.
    bool hasClosed() const { return m_closed; }

    QLabel* titleLabel() const { return m_title; }
    QToolButton* backButton() const { return m_back; }
    QToolButton* torchButton() const { return m_torch; }
    BarcodeCameraView* cameraView() const { return m_camera; }
    ScanOverlay* overlay() const { return m_overlay; }
    QWidget* processingLayer() const { return m_processing; }
    QLabel* hintLabel() const { return m_hint; }
    // The not-found dialog, the manual entry or the product sheet while one is open.
    AdaptiveSheet* openSheet() const { return m_openSheet; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isShown() const;
    void setProcessing(bool processing);
    void close(std::optional<BarcodeScanResult> result);
    void layoutBody();
    void showTorch();
    static QCoro::Task<> lookUp(QPointer<BarcodeScannerScreen> self, QString code);
    static QCoro::Task<> showNotFoundDialog(QPointer<BarcodeScannerScreen> self, QString code);
    static QCoro::Task<> showManualEntryDialog(QPointer<BarcodeScannerScreen> self);
    void addManualProductToShopping(const QString& name);
    void showProductSheet(const ProductInfo& product);
    void closeWithProduct(const QString& action, const ProductInfo& product);

    BarcodeScannerServices m_services;
    Closer m_closer;
    IsbnOpener m_isbnOpener;
    bool m_isProcessing = false;
    std::optional<QString> m_lastScannedCode;
    bool m_torchOn = false;
    bool m_closed = false;

    QLabel* m_title = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_torch = nullptr;
    QWidget* m_body = nullptr;
    BarcodeCameraView* m_camera = nullptr;
    ScanOverlay* m_overlay = nullptr;
    QWidget* m_processing = nullptr;
    QLabel* m_hint = nullptr;
    QPointer<AdaptiveSheet> m_openSheet;
};

} // namespace quillmere
