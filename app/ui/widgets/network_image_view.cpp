/*
 * Fetches or decodes a picture and paints it clipped to the view's box. setSource resets the view,
 * takes a new generation number and has load start a detached coroutine, whose result comes back
 * through finish. There a result of an older generation is dropped; a current one settles the
 * image, error text, state and fallback before the signal goes out. Painting depends on that state
 * and image alone, so a change to either must be followed by update().
 */
#include "ui/widgets/network_image_view.h"

#include "services/images/image_decoder.h"
#include "services/images/network_image_cache.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <algorithm>
#include <cmath>

#include <qcoro/qcorotask.h>

namespace quillmere {

namespace {

bool isWebLink(const QString& source)
{
    return source.startsWith(u"http://") || source.startsWith(u"https://");
}

// A framed picture with a crack through it, drawn in the muted ink.
void paintBrokenMark(QPainter& painter, const QRectF& box, const QColor& ink)
{
    // The mark is a centred square of at most 48, shrunk to the shorter side: a 100x30 box gives
    // an edge of 30. The stroke is a sixteenth of the edge, 3 at full size, but never thinner than
    // 1.
    const double edge = std::min({48.0, box.width(), box.height()});
    const QRectF mark(box.center().x() - edge / 2, box.center().y() - edge / 2, edge, edge);
    const QRectF frame = mark.adjusted(edge * 0.12, edge * 0.18, -edge * 0.12, -edge * 0.18);
    painter.setPen(QPen(ink, std::max(1.0, edge / 16), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, edge * 0.06, edge * 0.06);
    QPainterPath crack;
    crack.moveTo(frame.center().x() - edge * 0.05, frame.top());
    crack.lineTo(frame.center().x() + edge * 0.06, frame.center().y() - edge * 0.05);
    crack.lineTo(frame.center().x() - edge * 0.06, frame.center().y() + edge * 0.05);
    crack.lineTo(frame.center().x() + edge * 0.05, frame.bottom());
    painter.drawPath(crack);
}

// Fills what the picture at `target` leaves of `box` with its outermost rows and columns drawn
// out to the box's edges, and the corners with its corner pixels.
void paintCarriedEdges(QPainter& painter, const QRectF& box, const QRectF& target, const QImage& image)
{
    const double w = image.width();
    const double h = image.height();
    // Gaps between picture and box. Where the picture reaches past the box the difference is
    // negative and becomes 0, so that side is skipped: an 80x120 picture centred in a 200x100 box
    // leaves 60 at the left and right and nothing above or below.
    const double left = std::max(0.0, target.left() - box.left());
    const double right = std::max(0.0, box.right() - target.right());
    const double top = std::max(0.0, target.top() - box.top());
    const double bottom = std::max(0.0, box.bottom() - target.bottom());
    if (left > 0)
        painter.drawImage(QRectF(box.left(), target.top(), left, target.height()), image, QRectF(0, 0, 1, h));
    if (right > 0)
        painter.drawImage(QRectF(target.right(), target.top(), right, target.height()), image, QRectF(w - 1, 0, 1, h));
    if (top > 0)
        painter.drawImage(QRectF(target.left(), box.top(), target.width(), top), image, QRectF(0, 0, w, 1));
    if (bottom > 0)
        painter.drawImage(QRectF(target.left(), target.bottom(), target.width(), bottom), image, QRectF(0, h - 1, w, 1));
    const auto corner = [&](bool atLeft, bool atTop) {
        const double cw = atLeft ? left : right;
        const double ch = atTop ? top : bottom;
        // A corner is bare only where both a side gap and a top or bottom gap meet.
        if (cw <= 0 || ch <= 0)
            return;
        const QPointF origin(atLeft ? box.left() : target.right(), atTop ? box.top() : target.bottom());
        painter.fillRect(QRectF(origin, QSizeF(cw, ch)),
            image.pixelColor(atLeft ? 0 : image.width() - 1, atTop ? 0 : image.height() - 1));
    };
    corner(true, true);
    corner(false, true);
    corner(true, false);
    corner(false, false);
}

} // namespace

NetworkImageView::NetworkImageView(NetworkImageCache& cache, Options options, QWidget* parent)
    : QWidget(parent), m_cache(cache), m_options(options)
{
    // Clicks and hovering go to the widget beneath, so a picture laid over a button or a row does
    // not swallow them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NetworkImageView::setSource(const QString& pathOrUrl)
{
    // Setting the same source again does nothing, also after it has failed. The Empty test lets
    // the very first call through even with an empty path, which equals the initial m_source.
    if (pathOrUrl == m_source && m_state != State::Empty)
        return;
    m_source = pathOrUrl;
    m_image = QImage();
    m_errorText.clear();
    // Outdates a load still running without cancelling it: if A was started as 1 and B as 2, A's
    // late result carries 1 and finish ignores it.
    const quint64 generation = ++m_generation;
    if (m_fallback)
        m_fallback->hide();
    if (pathOrUrl.isEmpty()) {
        finish(generation, {}, QStringLiteral("There is no picture."));
        return;
    }
    m_state = State::Loading;
    emit stateChanged(m_state);
    update();
    // Comes last because the coroutine runs at once up to its first real suspension; a result that
    // is ready immediately reaches finish inside this call, and Loading must not overwrite it.
    load(pathOrUrl, generation);
}

void NetworkImageView::setFallback(QWidget* fallback)
{
    delete m_fallback;
    m_fallback = fallback;
    if (!fallback)
        return;
    // setParent hides the widget, so its visibility is set after it. A fallback given after the
    // failure shows straight away.
    fallback->setParent(this);
    fallback->setGeometry(rect());
    fallback->setVisible(m_state == State::Failed);
}

// The height asked for is in device pixels, rounded up: 45 at a ratio of 1.25 gives 57. A
// decodeHeight of 0 stays 0.
void NetworkImageView::load(QString source, quint64 generation)
{
    // Detached: the view may be gone by the time the picture arrives, so it is checked after
    // every await.
    [](QPointer<NetworkImageView> self, QString source, quint64 generation, int height) -> QCoro::Task<> {
        // The lambda takes parameters and captures nothing: parameters are copied into the
        // coroutine's frame, while the lambda object itself is gone once load returns.
        DecodedImage decoded;
        if (isWebLink(source)) {
            // Reading through self without a test is right only here, before the first await,
            // while load is still running on the view.
            QCoro::Task<DecodedImage> fetching = self->m_cache.fetchDecoded(QUrl(source), height);
            decoded = co_await std::move(fetching);
        } else {
            QCoro::Task<DecodedImage> decoding = ImageDecoder::decodeFile(source, height);
            decoded = co_await std::move(decoding);
        }
        if (self)
            self->finish(generation, std::move(decoded.image), std::move(decoded.errorText));
    }(QPointer<NetworkImageView>(this), std::move(source), generation,
      int(std::ceil(m_options.decodeHeight * devicePixelRatio())));
}

void NetworkImageView::finish(quint64 generation, QImage image, QString errorText)
{
    if (generation != m_generation)
        return;
    m_image = std::move(image);
    m_errorText = std::move(errorText);
    // The image alone decides: a null one is a failure, whatever the error text says.
    m_state = m_image.isNull() ? State::Failed : State::Loaded;
    if (m_fallback) {
        m_fallback->setGeometry(rect());
        m_fallback->setVisible(m_state == State::Failed);
    }
    // Emitted once all members are set, so a slot reading state() or errorText() gets the new
    // values.
    emit stateChanged(m_state);
    update();
}

void NetworkImageView::resizeEvent(QResizeEvent*)
{
    if (m_fallback)
        m_fallback->setGeometry(rect());
}

void NetworkImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_state == State::Failed) {
        // The fallback is a child widget that paints itself, so the mark is left out when there is
        // one.
        if (!m_fallback && m_options.brokenMarkOnFailure)
            paintBrokenMark(painter, QRectF(rect()), appColors(this).inkMuted);
        return;
    }
    if (m_image.isNull())
        return;
    QPainterPath clip;
    if (m_options.circle)
        clip.addEllipse(QRectF(rect()));
    else
        clip.addRoundedRect(QRectF(rect()), m_options.cornerRadius, m_options.cornerRadius);
    painter.setClipPath(clip);
    // Covers the box and lets the longer side hang over: 400x200 in a 100x100 view becomes
    // 200x100, placed at x = -50.
    QSize scaled = m_image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    // A scaled width above the image's own means enlarging. An 80x60 picture in a 200x100 view
    // would grow to 200x150; it stays 80x60 instead, at (60, 20).
    if (!m_options.enlarge && scaled.width() > m_image.width())
        scaled = m_image.size();
    // Whole pixels: a picture edge between pixels would show the page through a seam beside
    // the carried edges.
    const QRectF target(QRect((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height()));
    // Drawn under the picture and inside the same clip, so rounded corners cut the carried edges
    // too. A picture that covers the box leaves no gaps, and nothing is drawn here.
    if (!m_options.enlarge)
        paintCarriedEdges(painter, QRectF(rect()), target, m_image);
    painter.drawImage(target, m_image);
}

} // namespace quillmere

#include "moc_network_image_view.cpp"
