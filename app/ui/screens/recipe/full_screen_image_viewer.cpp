/*
 * Covers a window with a dimmed layer and paints on it one picture that can be panned and zoomed.
 * show() builds the widget as a child of the window and then starts a coroutine that fetches and
 * decodes the picture while the fade in is already running. The view is held in m_zoom and m_pan:
 * the pointer, wheel and pinch handlers change them, and pictureRect() turns them into the
 * rectangle that paintEvent() fills. Esc, a click and the close button all go through close(),
 * which fades out; the end of that fade emits closed() and deletes the widget.
 */
#include "ui/screens/recipe/full_screen_image_viewer.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/images/image_decoder.h"
#include "services/images/network_image_cache.h"
#include "theme/app_icons.h"
#include "theme/color_math.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include <qcoro/qcorotask.h>

namespace quillmere {

namespace {

constexpr double kBarrierOpacity = 0.87;
constexpr int kCloseBox = 40;
constexpr int kCloseRight = 16;
constexpr int kCloseTop = 8;
// A press that moves less than this is a click, which closes the viewer.
constexpr double kClickSlop = 4;

// The white close mark on a black circle at 50%.
class ViewerCloseButton final : public QAbstractButton {
public:
    explicit ViewerCloseButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(kCloseBox, kCloseBox);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color::withOpacity(Qt::black, underMouse() ? 0.65 : 0.5));
        painter.drawEllipse(QRectF(rect()));
        const int side = 24;
        painter.drawPixmap(QPointF((width() - side) / 2.0, (height() - side) / 2.0),
            AppIcons::pixmap(QStringLiteral(":/icons/close.svg"), side, Qt::white, devicePixelRatioF()));
    }
};

} // namespace

// The viewer hangs on the top-level window, not on context, so it covers the whole window and
// outlives a rebuilt page. It deletes itself after the fade out, so a caller that keeps the
// pointer has to let go of it on closed().
FullScreenImageViewer* FullScreenImageViewer::show(
    QWidget* context, const QString& tag, const QString& source, NetworkImageCache& pictures)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    auto* viewer = new FullScreenImageViewer(window, tag, pictures);
    // Runs after the constructor because load() derives the decode height from the viewer's own
    // height, which setGeometry() has set by then.
    viewer->load(source);
    return viewer;
}

FullScreenImageViewer::FullScreenImageViewer(QWidget* window, QString tag, NetworkImageCache& pictures)
    : QWidget(window), m_pictures(pictures), m_tag(std::move(tag))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // The widget is still hidden here, and Qt holds the resize event back until it is shown, so
    // resizeEvent() does not run while m_close is null.
    setGeometry(window->rect());
    // A child does not follow its parent's size by itself; eventFilter() copies each new window
    // size.
    window->installEventFilter(this);

    m_close = new ViewerCloseButton(this);
    m_close->setToolTip(contextCatalogue(window)->closeLabel());
    m_close->setAccessibleName(m_close->toolTip());
    connect(m_close, &QAbstractButton::clicked, this, &FullScreenImageViewer::close);
    placeCloseButton();

    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toDouble();
        update();
    });
    // Both fades end here and m_closing tells them apart. closed() goes out while the viewer still
    // exists, and deleteLater() puts the deletion off because this runs inside a signal of the
    // viewer's own child.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        if (m_closing) {
            emit closed();
            deleteLater();
        }
    });
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->start();

    raise();
    // Qualified because the static show() of this class hides the one of QWidget.
    QWidget::show();
    // Without the focus, Esc would go to the page below.
    setFocus(Qt::OtherFocusReason);
}

QAbstractButton* FullScreenImageViewer::closeButton() const
{
    return m_close;
}

// Starts a coroutine and returns at its first real wait. The lambda captures nothing: captures
// would die with the lambda at the end of the statement, while by-value parameters live in the
// coroutine frame. The height is in device pixels at the deepest zoom, so a viewer 800 high at
// ratio 2 asks for 800 * 2 * 2.5 = 4000. It is taken once; a later resize does not decode again.
void FullScreenImageViewer::load(const QString& source)
{
    [](QPointer<FullScreenImageViewer> self, QString source, int height) -> QCoro::Task<> {
        DecodedImage decoded;
        if (source.startsWith(u"http://") || source.startsWith(u"https://")) {
            const QUrl link(source);
            QCoro::Task<NetworkImageCache::Fetched> fetching = self->m_pictures.fetch(link);
            const NetworkImageCache::Fetched fetched = co_await std::move(fetching);
            // The viewer may have been closed and deleted during the wait, so self is checked
            // again after waiting and before it is used.
            if (!self)
                co_return;
            if (fetched.ok()) {
                QCoro::Task<DecodedImage> decoding = ImageDecoder::decode(fetched.bytes, height);
                decoded = co_await std::move(decoding);
            }
        } else if (!source.isEmpty()) {
            QCoro::Task<DecodedImage> decoding = ImageDecoder::decodeFile(source, height);
            decoded = co_await std::move(decoding);
        }
        if (!self)
            co_return;
        self->m_image = std::move(decoded.image);
        self->m_state = self->m_image.isNull() ? State::Failed : State::Shown;
        self->update();
    }(QPointer<FullScreenImageViewer>(this), source, int(std::ceil(height() * devicePixelRatioF() * kMaxZoom)));
}

// The zoom multiplies the fitted size, not the picture's own. A 4000 × 2000 picture in a 1000 ×
// 800 viewer fits as 1000 × 500; at zoom 2 without a pan it is 2000 × 1000 at (-500, -100).
QRectF FullScreenImageViewer::pictureRect() const
{
    if (m_image.isNull())
        return {};
    const QSizeF fitted = QSizeF(m_image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio) * m_zoom;
    const QPointF centre = QRectF(rect()).center() + m_pan;
    return {centre.x() - fitted.width() / 2, centre.y() - fitted.height() / 2, fitted.width(), fitted.height()};
}

void FullScreenImageViewer::zoomBy(double factor, const QPointF& around)
{
    const double next = std::clamp(m_zoom * factor, kMinZoom, kMaxZoom);
    if (next == m_zoom)
        return;
    // Keep the point under the pointer where it is.
    const QPointF centre = QRectF(rect()).center() + m_pan;
    // Uses the clamped zoom, so going from 2 by a factor of 2 applies only 1.25. With the centre
    // at x 500 and the pointer at 700, an applied 2 pans by -200: the centre moves to 300 and the
    // pointer is 400 from it instead of 200.
    const double applied = next / m_zoom;
    m_pan += (around - centre) * (1 - applied);
    m_zoom = next;
    update();
}

void FullScreenImageViewer::close()
{
    if (m_closing)
        return;
    m_closing = true;
    m_fade->stop();
    // Starts from the opacity reached so far, so closing halfway through the fade in does not
    // flash to full strength first.
    m_fade->setStartValue(m_opacity);
    m_fade->setEndValue(0.0);
    m_fade->start();
}

bool FullScreenImageViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool FullScreenImageViewer::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture reports a relative change: 0.05 means 5% larger, a factor of 1.05.
            zoomBy(1 + gesture->value(), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}

void FullScreenImageViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FullScreenImageViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_dragged = false;
    m_pressAt = event->position();
    m_panAtPress = m_pan;
}

void FullScreenImageViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed)
        return;
    const QPointF moved = event->position() - m_pressAt;
    // A move of (3, 2) is 3.6 long and still a click; (3, 3) is 4.2 and a drag. Once it is a drag
    // it stays one, even when the pointer returns to where it was pressed.
    if (!m_dragged && std::hypot(moved.x(), moved.y()) < kClickSlop)
        return;
    m_dragged = true;
    m_pan = m_panAtPress + moved;
    update();
}

void FullScreenImageViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (!m_dragged)
        close();
}

void FullScreenImageViewer::wheelEvent(QWheelEvent* event)
{
    // A wheel notch is 120 units, so one notch zooms by 1.1, two by 1.21, and a fine touchpad step
    // by a fraction of that.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        zoomBy(std::pow(1.1, steps), event->position());
    event->accept();
}

void FullScreenImageViewer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Scales the dimming and the picture together: halfway through the fade the black is at 0.87 *
    // 0.5 = 0.435.
    painter.setOpacity(m_opacity);
    painter.fillRect(rect(), color::withOpacity(Qt::black, kBarrierOpacity));
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_image);
}

void FullScreenImageViewer::resizeEvent(QResizeEvent*)
{
    placeCloseButton();
}

void FullScreenImageViewer::placeCloseButton()
{
    m_close->move(width() - kCloseRight - kCloseBox, kCloseTop);
    m_close->raise();
}

} // namespace quillmere

#include "moc_full_screen_image_viewer.cpp"
