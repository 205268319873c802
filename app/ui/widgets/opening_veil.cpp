/*
 * Plays an overlay card's opening as painted frames on a widget laid over the overlay. The
 * constructor starts an animation whose eased value lands in m_progress and asks for a repaint;
 * paintEvent turns that value into an opacity and, through cardRect, into the card's scaled
 * rectangle. When the animation ends, finish hides the widget and schedules its deletion, so a
 * pointer kept to it does not stay valid.
 */
#include "ui/widgets/opening_veil.h"

#include "ui/widgets/scrim_overlay.h"

#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

OpeningVeil::OpeningVeil(ScrimOverlay& overlay, QWidget& card, QPixmap window, const OpeningMotion& motion)
    : QWidget(&overlay), m_overlay(overlay), m_card(&card), m_window(std::move(window)), m_motion(motion)
{
    setObjectName(QStringLiteral("opening-veil"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(overlay.rect());
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    // A duration of zero or less becomes 1 ms, so the animation still runs to its end.
    m_animation->setDuration(std::max(1, motion.durationMs));
    m_animation->setEasingCurve(motion.curve);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_progress = value.toDouble();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, &OpeningVeil::finish);
    raise();
    show();
    m_animation->start();
}

QRectF OpeningVeil::cardRect() const
{
    if (!m_card)
        return {};
    const QRectF full(m_card->geometry());
    // From 0.9 at progress 0.5 the scale is 0.95: a card 400 wide is drawn 380 wide, its left edge
    // 10 further in.
    const double scale = m_motion.fromScale + (1.0 - m_motion.fromScale) * m_progress;
    const QSizeF size = full.size() * scale;
    const double left = full.center().x() - size.width() / 2;
    const double top = m_motion.anchor == OpeningMotion::Anchor::TopCentre ? full.top()
                                                                           : full.center().y() - size.height() / 2;
    return {QPointF(left, top), size};
}

void OpeningVeil::finish()
{
    m_progress = 1.0;
    m_animation->stop();
    hide();
    // This can run inside a signal of m_animation, a child of the veil, so deletion waits for the
    // event loop.
    deleteLater();
}

void OpeningVeil::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_motion.fadeLayer) {
        // The old window goes in at full opacity, so the layer blends over it as the opacity
        // rises.
        painter.drawPixmap(0, 0, m_window);
        painter.setOpacity(m_progress);
    }
    m_overlay.paintLayer(painter, false);
    if (!m_card)
        return;
    painter.setOpacity(m_progress);
    const QRectF target = cardRect();
    m_overlay.paintCardShadow(painter, target);
    const QSize size = m_card->size();
    if (size.isEmpty())
        return;
    // The card is drawn into a picture first: rendering one widget through the painter of
    // another while it paints is not something Qt promises.
    const qreal ratio = devicePixelRatioF();
    // The picture is sized in device pixels: a 300 x 200 card at ratio 2 gets 600 x 400.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    m_card->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture, QRectF(picture.rect()));
}

} // namespace quillmere

#include "moc_opening_veil.cpp"
