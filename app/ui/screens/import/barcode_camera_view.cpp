/*
 * Brings two roads together in the detected signal: captures forwarded from the live source, and
 * the capture decoded from a picture file. showStatus runs at construction and on each
 * statusChanged, and puts the no-camera panel over the black background when there is no usable
 * source. The picture road goes from pickPicture through readPicture to decode. Both coroutines
 * hold a QPointer and test it after their wait, because the view may be destroyed meanwhile.
 */
#include "ui/screens/import/barcode_camera_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/barcode_image_decoder.h"
#include "theme/app_icons.h"
#include "ui/widgets/app_snackbar.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

const QColor kPanelInk(0xFF, 0xFF, 0xFF, 0xEE);

} // namespace

// Takes ownership of the source. A null source is allowed and is treated like an unavailable
// camera.
BarcodeCameraView::BarcodeCameraView(std::unique_ptr<BarcodeSource> source, FilePickerClient files, QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_files(files)
{
    setObjectName(QStringLiteral("barcodeCameraView"));
    m_noCamera = new QWidget(this);
    auto* column = new QVBoxLayout(m_noCamera);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(10);
    column->addStretch(1);
    m_noCameraLabel = new QLabel(m_noCamera);
    m_noCameraLabel->setTextFormat(Qt::PlainText);
    m_noCameraLabel->setAlignment(Qt::AlignHCenter);
    // HexArgb keeps the ink's alpha of 0xEE; plain name() would drop it.
    m_noCameraLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 600;").arg(kPanelInk.name(QColor::HexArgb)));
    column->addWidget(m_noCameraLabel);
    m_openImage = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/photo_library.svg"), Qt::black, 18),
        QStringLiteral("Open an image…"), m_noCamera);
    m_openImage->setCursor(Qt::PointingHandCursor);
    m_openImage->setMinimumHeight(40);
    m_openImage->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: black; border: none; border-radius: 20px; "
                                              "padding: 0 18px; font-size: 14px; font-weight: 600; }")
                                   .arg(QColor::fromRgba(0xFFE8A860).name()));
    column->addWidget(m_openImage, 0, Qt::AlignHCenter);
    // Centred, so the message and its button sit inside the scan window's clear frame.
    column->addStretch(1);
    m_noCamera->hide();

    connect(m_openImage, &QPushButton::clicked, this, [this] { pickPicture(QPointer<BarcodeCameraView>(this)); });
    if (m_source) {
        connect(m_source.get(), &BarcodeSource::detected, this, &BarcodeCameraView::detected);
        connect(m_source.get(), &BarcodeSource::statusChanged, this, &BarcodeCameraView::showStatus);
        // Started after the connections, so a detection or status change emitted during start() is
        // not missed.
        m_source->start();
    }
    showStatus();
}

BarcodeCameraView::~BarcodeCameraView()
{
    if (m_source)
        m_source->stop();
}

void BarcodeCameraView::showStatus()
{
    const bool unavailable = !m_source || m_source->status() == BarcodeSource::Status::unavailable;
    // The source's own reason wins; the fixed sentence stands in when there is no source or its
    // reason is empty.
    m_noCameraLabel->setText(m_source && !m_source->unavailableReason().isEmpty() ? m_source->unavailableReason()
                                                                                 : QStringLiteral("No camera on this computer"));
    m_noCamera->setVisible(unavailable);
    if (unavailable)
        m_noCamera->raise();
}

// A path that comes in while another picture is being decoded is dropped, not queued.
void BarcodeCameraView::readPicture(const QString& path)
{
    if (m_reading)
        return;
    decode(QPointer<BarcodeCameraView>(this), path);
}

// Static with the pointer taken by value: it is copied into the coroutine frame and stays readable
// after the view is gone, which a captured this would not.
QCoro::Task<> BarcodeCameraView::pickPicture(QPointer<BarcodeCameraView> self)
{
    FilePickRequest request;
    const auto l10n = contextCatalogue(self);
    request.extensions = kPictureExtensions;
    request.filterName = l10n->fileFilterPictures();
    request.dialogTitle = l10n->fileDialogOpenImage();
    const FilePickResult picked = co_await self->m_files.pickFiles(request);
    if (!self)
        co_return;
    // Cancelling, or a pick that returns no path, ends without a message.
    if (picked.status == FilePickStatus::cancelled || (picked.picked() && picked.paths.isEmpty()))
        co_return;
    if (!picked.picked()) {
        // A failure that carries no text of its own is told with the same message as an
        // unavailable dialog.
        const bool unavailable = picked.status == FilePickStatus::unavailable || picked.errorText.isEmpty();
        AppSnackbar::error(self, unavailable ? contextCatalogue(self)->fileDialogUnavailable() : picked.errorText);
        co_return;
    }
    self->readPicture(picked.paths.first());
}

QCoro::Task<> BarcodeCameraView::decode(QPointer<BarcodeCameraView> self, QString path)
{
    // Set before the first wait, so readPicture already turns away a second path while this one is
    // decoded.
    self->m_reading = true;
    auto job = BarcodeImageDecoder::decodeFile(std::move(path));
    const BarcodeImageResult result = co_await job;
    if (!self)
        co_return;
    // Cleared before the toast or the signal, so a slot reacting to detected can read another
    // picture at once.
    self->m_reading = false;
    if (!result.found()) {
        AppSnackbar::error(self, result.error);
        co_return;
    }
    emit self->detected(*result.capture);
}

void BarcodeCameraView::paintEvent(QPaintEvent*)
{
    // Where a picture would be: the camera's black.
    QPainter p(this);
    p.fillRect(rect(), QColor(0x12, 0x12, 0x12));
}

void BarcodeCameraView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel is in no layout of the view, so it is fitted to the full area here.
    m_noCamera->setGeometry(rect());
}

} // namespace quillmere

#include "moc_barcode_camera_view.cpp"
