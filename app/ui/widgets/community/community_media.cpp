/*
 * Frames a publication picture with rounded corners and a shade, either as a widget or straight
 * onto a painter. The static paint() holds the drawing and takes state and picture as arguments,
 * so it needs no CommunityMedia instance; paintEvent feeds it from the loader. Loader changes
 * drive the spin timer and repaints, while overlays are child widgets kept at the full size of the
 * frame.
 */
#include "ui/widgets/community/community_media.h"

#include "ui/widgets/community/community_picture_loader.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

namespace quillmere {

CommunityMedia::CommunityMedia(NetworkImageCache& cache, const QString& apiBaseUrl, const QString& publicationId,
    const std::optional<QString>& imagePath, Look look, QWidget* parent)
    : QWidget(parent), m_look(look), m_loader(new CommunityPictureLoader(cache, QUrl(apiBaseUrl), this)), m_spin(new QTimer(this))
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_spin->setInterval(16);
    connect(m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
    // Must be in place before load() below, which reports its first state before it returns. The
    // timer runs only while loading, so a settled frame asks for no further repaints.
    connect(m_loader, &CommunityPictureLoader::changed, this, [this] {
        if (m_loader->state() == CommunityPicturePaint::State::loading)
            m_spin->start();
        else
            m_spin->stop();
        update();
    });
    m_loader->load(publicationId, imagePath, QSize(look.cacheWidth, 0));
}

QPainterPath CommunityMedia::clipPath(const QRectF& box, const Look& look)
{
    QPainterPath path;
    if (!look.bottomCornersSquare) {
        path.addRoundedRect(box, look.radius, look.radius);
        return path;
    }
    const double r = look.radius;
    path.moveTo(box.bottomLeft());
    path.lineTo(box.left(), box.top() + r);
    // Qt counts arc angles counter-clockwise from three o'clock: 180 with a sweep of -90 runs
    // clockwise from the left edge to the top, and the later 90 with -90 from the top to the right
    // edge.
    path.arcTo(QRectF(box.topLeft(), QSizeF(2 * r, 2 * r)), 180, -90);
    path.lineTo(box.right() - r, box.top());
    path.arcTo(QRectF(QPointF(box.right() - 2 * r, box.top()), QSizeF(2 * r, 2 * r)), 90, -90);
    path.lineTo(box.bottomRight());
    path.closeSubpath();
    return path;
}

void CommunityMedia::paint(QPainter& painter, const QWidget* styleSource, const QRectF& box, const Look& look,
    CommunityPicturePaint::State state, const DecodedPicture* picture, const CommunityPicturePaint::Tones& tones, int spinAngle)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(clipPath(box, look));
    // Passing true for the icon placeholder also keeps the call out of the branch that sets a clip
    // rectangle, which would replace the rounded clip set above.
    CommunityPicturePaint::paint(painter, styleSource, box, state, picture, true, box.height(), tones, spinAngle);
    // Drawn after the picture and inside the same clip, so the shade follows the corners and also
    // darkens the loading box and the placeholder.
    if (look.scrim) {
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(0.3, Qt::transparent);
        shade.setColorAt(1, QColor::fromRgba(0xE00B0B0C));
        painter.fillRect(box, shade);
    }
    painter.restore();
}

void CommunityMedia::addOverlay(QWidget* overlay)
{
    // Reparenting hands ownership to this widget and hides the overlay, hence the show() below.
    // The list holds plain pointers, so an overlay has to stay alive as long as the frame.
    overlay->setParent(this);
    overlay->setGeometry(rect());
    overlay->show();
    m_overlays.append(overlay);
}

CommunityPicturePaint::State CommunityMedia::state() const
{
    return m_loader->state();
}

int CommunityMedia::heightForWidth(int width) const
{
    // With an aspect ratio of 1.5, a width of 300 gives a height of 200.
    return int(std::lround(width / m_look.aspectRatio));
}

QSize CommunityMedia::sizeHint() const
{
    return {300, heightForWidth(300)};
}

void CommunityMedia::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const std::optional<DecodedPicture>& picture = m_loader->picture();
    paint(painter, this, QRectF(rect()), m_look, m_loader->state(), picture ? &*picture : nullptr,
        CommunityPicturePaint::Tones::of(this), m_angle);
}

void CommunityMedia::resizeEvent(QResizeEvent*)
{
    for (QWidget* overlay : m_overlays)
        overlay->setGeometry(rect());
}

} // namespace quillmere

#include "moc_community_media.cpp"
