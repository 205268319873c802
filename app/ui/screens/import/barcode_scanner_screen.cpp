/*
 * Takes captures from the camera view and sends each accepted code one of three ways: a link
 * closes the screen as an answer, an ISBN goes to the ISBN opener, and anything else is looked up
 * and ends in the product sheet or the not-found dialog. m_closed, m_isProcessing and
 * m_lastScannedCode decide in onDetect what is accepted. Answers leave through close(), which
 * reports once. The steps that wait are static coroutines that hold a QPointer and check isShown()
 * before touching the screen again.
 */
#include "ui/screens/import/barcode_scanner_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/camera_barcode_source.h"
#include "providers/app_context.h"
#include "services/import/lookup/barcode_scanner_service.h"
#include "services/import/lookup/catalogue_settings.h"
#include "services/import/lookup/isbn_lookup_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/import/barcode_camera_view.h"
#include "ui/screens/import/manual_entry_dialog.h"
#include "ui/screens/import/product_info_sheet.h"
#include "ui/screens/import/product_not_found_dialog.h"
#include "ui/screens/import/scan_overlay.h"
#include "ui/screens/import/struck_icon.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/sheet_answer.h"
#include "utils/unicode_trim.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr double kDialogWidth = 400;

// The dimming layer with the look-up's progress, over the whole body.
class ProcessingLayer final : public QWidget {
public:
    // The stretches above and below keep the ring and its text in the vertical middle of whatever
    // size layoutBody gives the layer.
    explicit ProcessingLayer(const QString& text, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("barcodeProcessingLayer"));
        auto* column = new QVBoxLayout(this);
        column->addStretch(1);
        column->addWidget(new ProgressRing(40, [](const AppColors&) { return QColor(Qt::white); }, this), 0,
            Qt::AlignHCenter);
        column->addSpacing(16);
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("barcodeProcessingText"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        label->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
        column->addWidget(label);
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Black at 138 of 255, about 54%, so the picture beneath stays visible but dimmed.
        p.fillRect(rect(), QColor(0, 0, 0, 138));
    }
};

bool startsLikeALink(const QString& text)
{
    // Case-sensitive on purpose: "HTTPS://" is looked up as a product.
    return text.startsWith(QLatin1String("http://")) || text.startsWith(QLatin1String("https://"));
}

} // namespace

// The lambdas and fields keep plain pointers into the context, so it must outlive the services and
// any screen made from them. The catalogue settings are copied into the look-up.
BarcodeScannerServices BarcodeScannerServices::from(AppContext& context)
{
    BarcodeScannerServices services;
    const PluginRegistry* plugins = context.plugins();
    // A factory rather than a source: a unique_ptr could not be copied, while the launcher copies
    // these services into the screen it builds.
    services.makeSource = [plugins] { return std::make_unique<CameraBarcodeSource>(plugins); };
    HttpClient* http = &context.http();
    const CatalogueSettings settings = CatalogueSettings::fromBuildSettings(context.buildSettings());
    services.lookupProduct = [http, settings](QString code) {
        return BarcodeScannerService::lookupProduct(*http, settings, std::move(code));
    };
    services.files = FilePickerClient(plugins);
    services.urlLauncher = &context.urlLauncher();
    services.images = &context.networkImages();
    services.openFoodFactsSite = settings.openFoodFacts;
    return services;
}

BarcodeScannerScreen::BarcodeScannerScreen(BarcodeScannerServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services))
{
    setObjectName(QStringLiteral("barcodeScannerScreen"));
    // Lets the screen take keyboard focus, which keyPressEvent needs to see Escape.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("barcodeAppBar"));
    bar->setFixedHeight(56);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#barcodeAppBar { background: %1; }").arg(colors.surface.name()));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    // A radius of 20 on the 40 px buttons makes the hover background a circle.
    const QString toolStyle = QStringLiteral("QToolButton { border: none; border-radius: 20px; background: transparent; }"
                                             "QToolButton:hover { background: %1; }")
                                  .arg(colors.surfaceHigh.name());
    m_back = new QToolButton(bar);
    m_back->setFixedSize(40, 40);
    m_back->setIcon(AppIcons::icon(QStringLiteral(":/icons/arrow_back.svg"), colors.ink, 24));
    m_back->setIconSize(QSize(24, 24));
    m_back->setAccessibleName(l10n->backLabel());
    m_back->setToolTip(l10n->backLabel());
    m_back->setStyleSheet(toolStyle);
    row->addWidget(m_back);
    m_title = new QLabel(l10n->scanBarcode(), bar);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setStyleSheet(QStringLiteral("color: %1; font-size: 20px; font-weight: 600;").arg(colors.ink.name()));
    row->addWidget(m_title, 1);
    m_torch = new QToolButton(bar);
    m_torch->setFixedSize(40, 40);
    m_torch->setIconSize(QSize(24, 24));
    m_torch->setStyleSheet(toolStyle);
    row->addWidget(m_torch);
    column->addWidget(bar);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("barcodeBody"));
    column->addWidget(m_body, 1);
    // Without a factory the source is null, and the camera view shows its no-camera panel instead.
    std::unique_ptr<BarcodeSource> source = m_services.makeSource ? m_services.makeSource() : nullptr;
    m_camera = new BarcodeCameraView(std::move(source), m_services.files, m_body);
    m_overlay = new ScanOverlay(m_body);
    m_processing = new ProcessingLayer(l10n->lookingUpProduct(), m_body);
    m_processing->hide();
    m_hint = new QLabel(l10n->pointCameraBarcode(), m_body);
    m_hint->setObjectName(QStringLiteral("barcodeHint"));
    m_hint->setTextFormat(Qt::PlainText);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setWordWrap(true);
    // The hint lies on top of the other layers, so clicks must pass through it to what is beneath.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setStyleSheet(QStringLiteral("color: white; font-size: 15px;"));
    // The layers in the body are in no layout; its resize events drive layoutBody through
    // eventFilter.
    m_body->installEventFilter(this);
    connect(m_camera, &BarcodeCameraView::detected, this, &BarcodeScannerScreen::onDetect);
    connect(m_back, &QToolButton::clicked, this, &BarcodeScannerScreen::goBack);
    connect(m_torch, &QToolButton::clicked, this, &BarcodeScannerScreen::toggleTorch);
    // Gives the torch button its first icon and name, which were left unset above.
    showTorch();
    layoutBody();
}

// m_closed is set before the sheet is finished: a QPointer to this screen is still non-null in the
// destructor's body, so isShown() is what stops a coroutine that resumes from here.
BarcodeScannerScreen::~BarcodeScannerScreen()
{
    m_closed = true;
    if (m_openSheet)
        m_openSheet->finish();
}

// Tells whether the screen has ended, not whether the widget is visible; the coroutines ask it
// after each wait.
bool BarcodeScannerScreen::isShown() const
{
    return !m_closed;
}

void BarcodeScannerScreen::showTorch()
{
    const AppColors colors = appColors(this);
    const QString glyph = QStringLiteral(":/icons/flash_on.svg");
    // The off state draws the same glyph struck through, at the screen's pixel ratio because it is
    // made as a pixmap-like image rather than by AppIcons.
    m_torch->setIcon(m_torchOn ? AppIcons::icon(glyph, colors.accent, 24)
                               : QIcon(struckIcon(glyph, 24, colors.ink, devicePixelRatioF())));
    const QString name = m_torchOn ? QStringLiteral("Torch on") : QStringLiteral("Torch off");
    m_torch->setAccessibleName(name);
    m_torch->setToolTip(name);
}

void BarcodeScannerScreen::toggleTorch()
{
    // The source is null when no factory was given.
    if (BarcodeSource* camera = m_camera->source())
        camera->toggleTorch();
    m_torchOn = !m_torchOn;
    showTorch();
}

void BarcodeScannerScreen::goBack()
{
    close(std::nullopt);
}

// The flag is set before the closer runs, because the closer may take the page off and lead back
// here; a second call then returns at once and the first result stands.
void BarcodeScannerScreen::close(std::optional<BarcodeScanResult> result)
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_closer)
        m_closer(std::move(result));
}

void BarcodeScannerScreen::setProcessing(bool processing)
{
    m_isProcessing = processing;
    m_processing->setVisible(processing);
    if (processing)
        m_processing->raise();
    // Raised last in both cases, so the hint stays readable above the dimming layer.
    m_hint->raise();
}

void BarcodeScannerScreen::onDetect(const BarcodeCapture& capture)
{
    if (m_closed || m_isProcessing)
        return;
    // Only the first code of a capture counts; if it has no raw value the capture is ignored, even
    // when later codes have one.
    if (capture.codes.isEmpty() || !capture.codes.first().rawValue)
        return;
    const QString code = *capture.codes.first().rawValue;
    // Holding the camera on one product would otherwise repeat the look-up. The same code is
    // ignored until m_lastScannedCode is reset, while a different one passes.
    if (code == m_lastScannedCode)
        return;
    m_lastScannedCode = code;
    setProcessing(true);

    if (startsLikeALink(code)) {
        // A link needs no look-up, so the busy state set above is taken back before closing.
        setProcessing(false);
        close(BarcodeScanResult{BarcodeScanResult::kImportFromUrl, code, std::nullopt, std::nullopt});
        return;
    }
    // Tested after the link and before the product look-up, so a code that passes as an ISBN never
    // reaches lookupProduct.
    if (IsbnLookupService::looksLikeIsbn(code)) {
        AppSnackbar::info(this, contextCatalogue(this)->isbnScanBookDetected());
        // The screen ends without an answer; it stays busy until the ISBN screen has replaced it.
        m_closed = true;
        // m_closer is not called on this road; the opener is what takes the page off.
        if (m_isbnOpener)
            m_isbnOpener(code);
        return;
    }
    lookUp(QPointer<BarcodeScannerScreen>(this), code);
}

// Shows the product sheet or the not-found dialog when the look-up completes. Without a
// lookupProduct service the product stays empty, which leads to the not-found dialog as well.
QCoro::Task<> BarcodeScannerScreen::lookUp(QPointer<BarcodeScannerScreen> self, QString code)
{
    std::optional<ProductInfo> product;
    if (self->m_services.lookupProduct) {
        auto job = self->m_services.lookupProduct(code);
        product = co_await job;
    }
    // The pointer is tested first, as a destroyed screen cannot be asked isShown(). A screen
    // closed during the look-up opens no sheet.
    if (!self || !self->isShown())
        co_return;
    self->setProcessing(false);
    if (product)
        self->showProductSheet(*product);
    else
        showNotFoundDialog(self, code);
}

// Scanning again forgets the code, so the same product can be read once more. Dismissing the
// dialog changes nothing, and the code stays remembered and ignored.
QCoro::Task<> BarcodeScannerScreen::showNotFoundDialog(QPointer<BarcodeScannerScreen> self, QString code)
{
    // The code lives in the coroutine's frame, so the reference stays valid across the wait below.
    AdaptiveSheet* sheet = showDialogSheet(self, [&code](QWidget* host) { return new ProductNotFoundDialog(code, host); },
        kDialogWidth);
    // Remembered so that the destructor can finish a dialog that is still open.
    self->m_openSheet = sheet;
    const QVariant answer = co_await sheetResult(sheet);
    if (!self || !self->isShown())
        co_return;
    if (answer.toString() == ProductNotFoundDialog::kScanAgain) {
        self->m_lastScannedCode.reset();
    } else if (answer.toString() == ProductNotFoundDialog::kEnterManually) {
        showManualEntryDialog(self);
    }
}

QCoro::Task<> BarcodeScannerScreen::showManualEntryDialog(QPointer<BarcodeScannerScreen> self)
{
    AdaptiveSheet* sheet = showDialogSheet(self, [](QWidget* host) { return new ManualEntryDialog(host); }, kDialogWidth);
    self->m_openSheet = sheet;
    const QVariant answer = co_await sheetResult(sheet);
    // An invalid answer means the dialog ended without a name; an entered one goes on to be
    // trimmed.
    if (!self || !self->isShown() || !answer.isValid())
        co_return;
    self->addManualProductToShopping(answer.toString());
}

// A name that is empty after trimming does not close the screen; it only forgets the last code, so
// scanning goes on. Any other name ends the screen with the trimmed text.
void BarcodeScannerScreen::addManualProductToShopping(const QString& name)
{
    const QString trimmed = unicodeTrim(name);
    m_lastScannedCode.reset();
    if (!trimmed.isEmpty())
        close(BarcodeScanResult{BarcodeScanResult::kAddToShopping, std::nullopt, std::nullopt, trimmed});
}

// Each action that closes holds its own copy of the product, since the reference passed in ends
// with the look-up while the sheet stays open. The actions also test the screen's pointer before
// using it.
void BarcodeScannerScreen::showProductSheet(const ProductInfo& product)
{
    QPointer<BarcodeScannerScreen> self(this);
    ProductSheetActions actions;
    actions.onAddToShopping = [self, product] {
        if (self)
            self->closeWithProduct(BarcodeScanResult::kAddToShopping, product);
    };
    actions.onSearchRecipes = [self, product] {
        if (self)
            self->closeWithProduct(BarcodeScanResult::kSearchRecipes, product);
    };
    actions.onSaveAsRecipe = [self, product] {
        if (self)
            self->closeWithProduct(BarcodeScanResult::kSaveAsRecipe, product);
    };
    actions.onScanAnother = [self] {
        if (!self)
            return;
        if (self->m_openSheet)
            self->m_openSheet->finish();
        // Without this reset, pointing at the same product again would be ignored as a repeat.
        self->m_lastScannedCode.reset();
    };
    ProductSheetServices services{m_services.images, m_services.urlLauncher, m_services.openFoodFactsSite};
    // Opens at 60% of the room and is dragged between 40% and 90%; a dialog on wide windows.
    m_openSheet = showAdaptiveSheet(this, [&](QWidget* host) -> QWidget* {
        // Both builders capture this function's locals by reference, so they have to run before it
        // returns.
        return new AdaptiveDraggableSheet({0.6, 0.4, 0.9, true},
            [&](QScrollArea* scroller) {
                // The sheet's own surface shows through, in the theme's colour.
                scroller->viewport()->setAutoFillBackground(false);
                return new ProductInfoSheet(product, actions, services, scroller);
            },
            host);
    });
}

void BarcodeScannerScreen::closeWithProduct(const QString& action, const ProductInfo& product)
{
    // The sheet is finished before close(), whose closer may take the page away beneath it.
    if (m_openSheet)
        m_openSheet->finish();
    close(BarcodeScanResult{action, std::nullopt, product, std::nullopt});
}

// Gives the three layers the full body and restores their stacking: camera, overlay, dimming layer
// while busy, then hint.
void BarcodeScannerScreen::layoutBody()
{
    const QRect body = m_body->rect();
    m_camera->setGeometry(body);
    m_overlay->setGeometry(body);
    m_processing->setGeometry(body);
    // In a 400 by 700 body the hint sits at 24, 600 and is 352 wide and 48 high, ending 52 px
    // above the bottom. The max keeps the width from going negative in a body narrower than 48.
    m_hint->setGeometry(24, body.height() - 100, std::max(0, body.width() - 48), 48);
    m_overlay->raise();
    if (m_isProcessing)
        m_processing->raise();
    m_hint->raise();
}

bool BarcodeScannerScreen::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed: the event goes on to the base filter and is not swallowed.
    if (watched == m_body && event->type() == QEvent::Resize)
        layoutBody();
    return QWidget::eventFilter(watched, event);
}

void BarcodeScannerScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape acts like the back button and is not passed on, so no parent handles it a second
    // time.
    if (event->key() == Qt::Key_Escape) {
        goBack();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_barcode_scanner_screen.cpp"
