/*
 * Freezes a blurred picture of the parent window and paints it with a translucent scrim and the
 * card's shadow on top. The constructor takes and blurs the snapshot, setShadowedCard() names the
 * card, and only then can playOpening() start a veil with the unblurred picture. An event filter
 * on the parent and the card keeps size and shadow current. Painting goes through paintLayer(),
 * which draws the stored pixmap and does not blur again.
 */
#include "ui/widgets/scrim_overlay.h"

#include "theme/theme_context.h"
#include "ui/widgets/opening_veil.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillmere {

namespace {

constexpr double kScrimOpacity = 0.32;

// One horizontal box pass of the given radius over premultiplied ARGB rows, into `out`.
void boxBlurRows(const QImage& in, QImage& out, int radius)
{
    const int w = in.width();
    const int window = 2 * radius + 1;
    for (int y = 0; y < in.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(in.constScanLine(y));
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        int sum[4] = {0, 0, 0, 0};
        auto add = [&](QRgb c, int sign) {
            sum[0] += sign * qAlpha(c);
            sum[1] += sign * qRed(c);
            sum[2] += sign * qGreen(c);
            sum[3] += sign * qBlue(c);
        };
        // Fills the window for x = 0, repeating the edge pixel outside the row: with radius 2 that
        // is pixel 0 three times, then pixels 1 and 2. The loop below drops the leftmost and adds
        // the next on the right, so the cost per pixel does not grow with the radius.
        for (int i = -radius; i <= radius; ++i)
            add(src[std::clamp(i, 0, w - 1)], 1);
        for (int x = 0; x < w; ++x) {
            dst[x] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
            add(src[std::clamp(x - radius, 0, w - 1)], -1);
            add(src[std::clamp(x + radius + 1, 0, w - 1)], 1);
        }
    }
}

} // namespace

QImage ScrimOverlay::blurred(const QImage& image, double sigma)
{
    QImage work = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (sigma <= 0 || work.isNull())
        return work;
    // Three boxes of this radius have about the variance of the Gaussian.
    const int radius = std::max(1, int(std::lround((std::sqrt(4.0 * sigma * sigma + 1) - 1) / 2)));
    // For sigma 8 the radius above is (sqrt(257) - 1) / 2 = 7.52, rounded to 8, which makes each
    // box 17 pixels wide.
    QImage scratch(work.size(), work.format());
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(work, scratch, radius);
        std::swap(work, scratch);
    }
    // This matrix swaps x and y, so the row passes that follow blur the former columns, and the
    // last transform swaps back. Width and height trade places, hence the new scratch image.
    work = work.transformed(QTransform(0, 1, 1, 0, 0, 0));
    scratch = QImage(work.size(), work.format());
    for (int pass = 0; pass < 3; ++pass) {
        boxBlurRows(work, scratch, radius);
        std::swap(work, scratch);
    }
    return work.transformed(QTransform(0, 1, 1, 0, 0, 0));
}

ScrimOverlay::ScrimOverlay(QWidget* parent, double blurSigma) : QWidget(parent)
{
    setObjectName(QStringLiteral("scrim-overlay"));
    setAttribute(Qt::WA_NoSystemBackground);
    // The picture is taken before this layer exists, so it never shows itself.
    m_window = parent->grab();
    const QPixmap& snapshot = m_window;
    // The blur runs on device pixels, so sigma is scaled: 8 at ratio 2 becomes 16. The ratio then
    // goes on the result so that it draws at the window's logical size.
    QImage image = blurred(snapshot.toImage(), blurSigma * snapshot.devicePixelRatio());
    image.setDevicePixelRatio(snapshot.devicePixelRatio());
    m_backdrop = QPixmap::fromImage(image);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
}

void ScrimOverlay::setShadowedCard(QWidget* card, double cornerRadius)
{
    m_card = card;
    m_shadow.emplace(cornerRadius, 24, QPointF(0, 8));
    card->installEventFilter(this);
    update();
}

bool ScrimOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        // The window picture of an opening no longer fits: end it.
        finishOpening();
        setGeometry(parentWidget()->rect());
    }
    if (watched == m_card && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        update();
    return QWidget::eventFilter(watched, event);
}

void ScrimOverlay::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit backdropPressed();
}

void ScrimOverlay::playOpening(const OpeningMotion& motion)
{
    // Needs a card from setShadowedCard() and the picture still in m_window. The exchange below
    // empties m_window, so an opening plays at most once.
    if (!m_card || m_veil || m_window.isNull() || motion.durationMs <= 0)
        return;
    m_veil = new OpeningVeil(*this, *m_card, std::exchange(m_window, QPixmap()), motion);
}

OpeningVeil* ScrimOverlay::openingVeil() const
{
    return m_veil.data();
}

void ScrimOverlay::finishOpening()
{
    if (m_veil)
        m_veil->finish();
}

void ScrimOverlay::paintLayer(QPainter& painter, bool withShadow) const
{
    painter.drawPixmap(0, 0, m_backdrop);
    const std::optional<ThemeData> theme = themeOf(this);
    QColor scrim = theme && theme->colorScheme.scrim.isValid() ? theme->colorScheme.scrim : QColor(Qt::black);
    scrim.setAlphaF(kScrimOpacity);
    painter.fillRect(rect(), scrim);
    // geometry() is relative to the card's own parent, so the shadow lands right only if the card
    // is a direct child of this overlay.
    if (withShadow && m_card && m_card->isVisible())
        paintCardShadow(painter, QRectF(m_card->geometry()));
}

void ScrimOverlay::paintCardShadow(QPainter& painter, const QRectF& card) const
{
    if (m_shadow)
        m_shadow->paint(painter, card, shadowColor(this), devicePixelRatioF());
}

void ScrimOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintLayer(painter, true);
}

} // namespace quillmere

#include "moc_scrim_overlay.cpp"
