/*
 * Shows one picked photo over a whole window and reports exactly one outcome through the finished
 * signal. The constructor builds the controls, follows the window's size and starts decoding, and
 * the picture reaches the frame later. Pan and zoom set a lasting moved flag, which decides
 * whether "use photo" returns the original path at once or waits for a crop. Closing, Retake,
 * Escape and a completed choice all meet in finish(), and the destructor covers the case where the
 * window dies first. showImagePreviewDialog wraps this in a coroutine and tidies up when its
 * caller has gone.
 */
#include "ui/widgets/photo_picker/image_crop_dialog.h"

#include "l10n/context_catalogue.h"
#include "services/images/image_decoder.h"
#include "services/images/photo_cropper.h"
#include "services/images/picks_folder.h"
#include "theme/app_icons.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/photo_picker/crop_action_button.h"
#include "ui/widgets/photo_picker/crop_frame_view.h"
#include "utils/clock.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

namespace quillmere {

namespace {

constexpr double kFrameAspect = 4.0 / 3.0;
constexpr int kFrameMargin = 16;

} // namespace

ImageCropDialog::ImageCropDialog(QWidget* window, QString path, QString picksFolder, const Clock& clock)
    : QWidget(window)
    , m_path(std::move(path))
    , m_picksFolder(std::move(picksFolder))
    , m_clock(clock)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto l10n = contextCatalogue(this);
    // Both hints are read once here, so onViewChanged only has to swap the label's text.
    m_hintStill = l10n->pinchToZoomOrUseAsIs();
    m_hintMoved = l10n->pinchToZoomCropped();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(56);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 16, 0);
    barRow->setSpacing(8);
    auto* close = new QToolButton(bar);
    close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), Qt::white, 24));
    close->setIconSize({24, 24});
    close->setAutoRaise(true);
    close->setFixedSize(40, 40);
    close->setCursor(Qt::PointingHandCursor);
    close->setToolTip(l10n->closeLabel());
    close->setAccessibleName(l10n->closeLabel());
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; }"
                                        "QToolButton:hover { background: rgba(255,255,255,0.12); }"));
    connect(close, &QToolButton::clicked, this, [this] { finish(std::nullopt); });
    m_close = close;
    auto* title = new QLabel(l10n->previewPhoto(), bar);
    title->setFont(controlFont(this, TextLook(18, 600)));
    title->setStyleSheet(QStringLiteral("color: white;"));
    barRow->addWidget(close);
    barRow->addWidget(title, 1);
    column->addWidget(bar);

    // The layout sizes this plain container, and placeFrame() then centres the 4:3 frame inside it
    // by hand. Its resize events arrive through the filter, because the room can change size after
    // the dialog's own resizeEvent has run.
    m_frameRoom = new QWidget(this);
    m_frameRoom->installEventFilter(this);
    m_frame = new CropFrameView(m_frameRoom);
    connect(m_frame, &CropFrameView::viewChanged, this, &ImageCropDialog::onViewChanged);
    column->addWidget(m_frameRoom, 1);

    m_hint = new QLabel(m_hintStill, this);
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setFont(controlFont(this, TextLook(12, 400)));
    m_hint->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.7); padding: 12px 16px;"));
    column->addWidget(m_hint);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 0, 16, 0);
    buttons->setSpacing(12);
    m_retake = new CropActionButton(CropActionButton::Look::outlined, QStringLiteral(":/icons/refresh.svg"),
        l10n->retake(), [this] { finish(std::nullopt); }, this);
    m_usePhoto = new CropActionButton(CropActionButton::Look::filled, QStringLiteral(":/icons/check.svg"),
        l10n->usePhoto(), [this] { usePhoto(); }, this);
    buttons->addWidget(m_retake, 1);
    buttons->addWidget(m_usePhoto, 1);
    column->addLayout(buttons);

    // The dialog is a child widget outside any layout of the window, so it must watch the window's
    // resizes itself to keep covering it. The window must not be null.
    window->installEventFilter(this);
    setGeometry(window->rect());
    // Comes last because the coroutine starts running at once and delivers into m_frame, which
    // must exist by then.
    loadPicture();
}

ImageCropDialog::~ImageCropDialog()
{
    // Whoever awaits the dialog hears of it even when the window takes it down.
    if (!m_finished) {
        // Set before the signal, so that a listener calling finish() during destruction gets
        // nothing done twice.
        m_finished = true;
        emit finished(QString());
    }
}

QCoro::Task<> ImageCropDialog::loadPicture()
{
    // The dialog may be deleted while the decoder works; after the await only this guarded pointer
    // may be used, not the members directly.
    QPointer<ImageCropDialog> self(this);
    auto decoding = ImageDecoder::decodeFile(m_path, 0);
    DecodedImage decoded = co_await std::move(decoding);
    if (self)
        self->m_frame->setImage(std::move(decoded.image));
}

void ImageCropDialog::finish(std::optional<QString> result)
{
    if (m_finished)
        return;
    // The flag goes up before the signal because listeners run inside the emit and could call back
    // in. Deletion is deferred, since finish() is often called from a click handler of one of the
    // dialog's own children.
    m_finished = true;
    hide();
    emit finished(result.value_or(QString()));
    deleteLater();
}

void ImageCropDialog::onViewChanged()
{
    // A latch: zooming back to the start still counts as moved.
    if (m_moved || m_frame->view().isIdentity())
        return;
    m_moved = true;
    m_hint->setText(m_hintMoved);
}

void ImageCropDialog::setBusy(bool busy)
{
    // Only Retake and Use Photo are disabled. The close button and Escape keep working during a
    // crop, which is why usePhoto() checks m_finished again after its await.
    m_busy = busy;
    m_retake->setEnabled(!busy);
    m_usePhoto->setEnabled(!busy);
    m_usePhoto->setBusy(busy, contextCatalogue(this)->savingLabel());
}

QCoro::Task<> ImageCropDialog::usePhoto()
{
    if (m_busy || m_finished)
        co_return;
    // An untouched photo needs no new file: the caller gets back the very path it passed in, and
    // can compare the two to tell whether a crop was made.
    if (!m_moved) {
        finish(m_path);
        co_return;
    }
    setBusy(true);
    QPointer<ImageCropDialog> self(this);
    // Copied to a local because the cleanup after the await may run when the dialog, and its
    // members with it, no longer exists.
    const QString folder = m_picksFolder;
    // The transform is in frame coordinates, so it has to travel with the frame size of the same
    // moment.
    CropJob job{m_path, m_moved, QSizeF(m_frame->size()), m_frame->view(), folder, m_clock.nowMs()};
    auto cropping = PhotoCropper::capture(std::move(job));
    const CropResult result = co_await std::move(cropping);
    // Both tests are needed: after finish() the dialog lives on until its deferred deletion, so
    // the pointer can still be set although the outcome was already reported.
    if (!self || self->m_finished) {
        // Nobody takes a crop that ends after the dialog closed.
        if (result.isNewFile)
            (void)PicksFolder(folder).remove(result.path);
        co_return;
    }
    setBusy(false);
    finish(result.path);
}

void ImageCropDialog::placeFrame()
{
    const QRect room = m_frameRoom->rect().adjusted(kFrameMargin, 0, -kFrameMargin, 0);
    if (room.width() <= 0 || room.height() <= 0) {
        m_frame->setGeometry({});
        return;
    }
    // Width is tried first, then height limits it. A container of 832 by 500 leaves a room of 800
    // by 500; 800 wide would need 600 of height, so the frame becomes 666 by 500 and sits 67 in
    // from the room's left edge.
    int w = room.width();
    int h = int(w / kFrameAspect);
    if (h > room.height()) {
        h = room.height();
        w = int(h * kFrameAspect);
    }
    m_frame->setGeometry(room.x() + (room.width() - w) / 2, room.y() + (room.height() - h) / 2, w, h);
}

void ImageCropDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent tells Qt not to clear the background, so every pixel has to be filled
    // here.
    painter.fillRect(rect(), Qt::black);
}

void ImageCropDialog::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFrame();
}

void ImageCropDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        finish(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ImageCropDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == parentWidget())
            setGeometry(parentWidget()->rect());
        else if (watched == m_frameRoom)
            placeFrame();
    }
    // Resizes are only observed; the event still goes on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<std::optional<QString>> showImagePreviewDialog(QPointer<QWidget> context, QString path,
    QString picksFolder, const Clock& clock)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    const PicksFolder picks(picksFolder);
    QPointer<ImageCropDialog> dialog = new ImageCropDialog(window, path, picksFolder, clock);
    dialog->show();
    dialog->raise();
    // Key presses go to the focused widget, so Escape reaches the dialog only once the focus has
    // moved off the window behind it.
    dialog->setFocus(Qt::PopupFocusReason);
    // Resumes also when the window is destroyed, as the destructor emits an empty path, so the
    // caller is not left waiting.
    const QString result = co_await qCoro(dialog.data(), &ImageCropDialog::finished);
    if (result.isEmpty())
        co_return std::nullopt;
    // With the caller gone nobody will take the result. A crop, recognisable by a path other than
    // the input, is deleted here; the input file itself is left to whoever supplied it.
    if (!context) {
        if (result != path)
            (void)picks.remove(result);
        co_return std::nullopt;
    }
    co_return result;
}

} // namespace quillmere

#include "moc_image_crop_dialog.cpp"
