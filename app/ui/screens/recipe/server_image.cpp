/*
 * Fetches a picture's address asynchronously and then hands the display to a child picture view.
 * Construction starts both the spinner timer and the request; showAddress ends the loading state,
 * which in turn stops the timer and the arc painting. The child exists only after the answer, so
 * code that touches it before then must expect null.
 */
#include "ui/screens/recipe/server_image.h"

#include "theme/theme_context.h"
#include "ui/screens/recipe/full_screen_image_viewer.h"
#include "ui/widgets/network_image_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>

#include <qcoro/qcorotask.h>

namespace quillmere {

ServerImage::ServerImage(ServerImageAddresses::Resolver resolver, NetworkImageCache& pictures, QString key,
    QString tag, QWidget* parent)
    : QWidget(parent), m_resolver(std::move(resolver)), m_pictures(pictures), m_key(std::move(key)), m_tag(std::move(tag))
{
    auto* spinner = new QTimer(this);
    spinner->setInterval(50);
    connect(spinner, &QTimer::timeout, this, [this, spinner] {
        // The timer ends itself on its first tick after loading is over. Until then 30 degrees
        // each 50 ms makes a full turn in 600 ms.
        if (m_state != State::Loading) {
            spinner->stop();
            return;
        }
        m_spin = (m_spin + 30) % 360;
        update();
    });
    spinner->start();
    loadUrl();
}

NetworkImageView* ServerImage::pictureView() const
{
    return m_picture;
}

void ServerImage::loadUrl()
{
    // The lambda captures nothing on purpose: a coroutine's parameters are copied into its frame,
    // while captures would die with the temporary lambda at the first suspension.
    [](QPointer<ServerImage> self, QString key) -> QCoro::Task<> {
        QCoro::Task<ImageFetchResult> asking = self->m_resolver(key);
        const ImageFetchResult answer = co_await std::move(asking);
        // The widget may have been destroyed during the wait; the guarded pointer is then null and
        // the answer is dropped.
        if (self)
            self->showAddress(answer.ok() ? answer.value : QString());
    }(QPointer<ServerImage>(this), m_key);
}

void ServerImage::showAddress(const QString& address)
{
    m_address = address;
    m_state = address.isEmpty() ? State::Broken : State::Shown;
    // Without an address the picture view draws its broken-picture mark at once.
    m_picture = new NetworkImageView(m_pictures, {.brokenMarkOnFailure = true}, this);
    // No layout manages the child, so it gets its size here and again in resizeEvent.
    m_picture->setGeometry(rect());
    m_picture->show();
    // Connected before the source is set, so a failure reported straight away is not missed.
    connect(m_picture, &NetworkImageView::stateChanged, this, [this](NetworkImageView::State state) {
        if (state == NetworkImageView::State::Failed)
            m_state = State::Broken;
    });
    m_picture->setSource(address);
    update();
}

void ServerImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the widget cancels the click, and without an address there is nothing to
    // enlarge.
    if (event->button() == Qt::LeftButton && !m_address.isEmpty() && rect().contains(event->position().toPoint()))
        FullScreenImageViewer::show(this, m_tag, m_address, m_pictures);
}

void ServerImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    if (m_state == State::Loading) {
        const double side = std::min({36.0, double(width()), double(height())});
        const QRectF ring(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side);
        painter.setPen(QPen(colors.accent, 3, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign
        // turns the ring clockwise; the 270-degree span leaves a quarter open.
        painter.drawArc(ring.adjusted(2, 2, -2, -2), -m_spin * 16, 270 * 16);
    }
}

void ServerImage::resizeEvent(QResizeEvent*)
{
    if (m_picture)
        m_picture->setGeometry(rect());
}

} // namespace quillmere

#include "moc_server_image.cpp"
