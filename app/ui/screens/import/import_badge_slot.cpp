/*
 * Cross-fades between platform badges by painting pictures of them instead of showing the widgets.
 * setPlatform keeps a picture of the old badge, builds the new one hidden and restarts the
 * animation. Each animation step asks for a repaint, and paintEvent draws both pictures with
 * opposite progress. When the run ends, the old picture is dropped.
 */
#include "ui/screens/import/import_badge_slot.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/platform_brand/platform_badge.h"

#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

namespace {

constexpr int kBadgeHeight = 30;

void paintScaled(QPainter& p, const QPixmap& pixmap, double t)
{
    if (pixmap.isNull() || t <= 0)
        return;
    const QSizeF size = pixmap.deviceIndependentSize();
    // Size runs from 80% to 100% while opacity runs from 0 to 1: at t = 0.5 the badge is drawn at
    // 90% size and half opacity.
    const double scale = 0.8 + 0.2 * t;
    p.save();
    p.setOpacity(t);
    // With the origin at the left edge's middle, scaling keeps the badge flush left and vertically
    // centred.
    p.translate(0, kBadgeHeight / 2.0);
    p.scale(scale, scale);
    p.drawPixmap(QPointF(0, -size.height() / 2.0), pixmap);
    p.restore();
}

// The badge alone on a clear ground: a plain grab would bring the window's background along.
QPixmap snapshot(QWidget* badge)
{
    const qreal ratio = badge->devicePixelRatioF();
    // The pixmap is sized in device pixels to stay sharp: a 100 x 30 badge at ratio 2 needs 200 x
    // 60.
    QPixmap pixmap(badge->size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    badge->render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
    return pixmap;
}

} // namespace

ImportBadgeSlot::ImportBadgeSlot(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(kBadgeHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kSwitchMs);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_leaving = {};
        update();
    });
}

QSize ImportBadgeSlot::sizeHint() const
{
    return {m_badge ? m_badge->sizeHint().width() : 0, kBadgeHeight};
}

void ImportBadgeSlot::setPlatform(const std::optional<RecipePlatform>& platform)
{
    // The same platform again must not restart the fade.
    if (platform == m_platform)
        return;
    m_platform = platform;
    // The picture has to be taken before the badge is deleted. With no badge, a null pixmap makes
    // paintScaled skip the outgoing half.
    m_leaving = m_badge ? snapshot(m_badge) : QPixmap();
    delete m_badge;
    m_badge = nullptr;
    if (platform) {
        m_badge = new PlatformBadge(*platform, contextCatalogue(this)->platformLink(platformInfo(*platform).name), true, this);
        m_badge->resize(m_badge->sizeHint());
        // Painted by the slot, scaled and faded; the widget stays for its text and colours.
        m_badge->hide();
    }
    // start() does nothing on a running animation, so a switch in mid-fade has to stop it first to
    // begin again at 0.
    m_animation->stop();
    m_animation->start();
    updateGeometry();
    update();
}

void ImportBadgeSlot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // At rest t is 1, which gives the outgoing picture 0 and draws the badge in full.
    const double t = m_animation->state() == QAbstractAnimation::Running ? m_animation->currentValue().toDouble() : 1.0;
    paintScaled(p, m_leaving, 1.0 - t);
    if (m_badge)
        paintScaled(p, snapshot(m_badge), t);
}

} // namespace quillmere

#include "moc_import_badge_slot.cpp"
