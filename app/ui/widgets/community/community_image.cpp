/*
 * Shows one publication picture as a plain widget, loaded through a CommunityPictureLoader and
 * drawn by CommunityPicturePaint. The constructor starts the load; each change the loader reports
 * starts or stops the spin timer and repaints. paintEvent reads the loader's current state and
 * picture, so the widget keeps no copy of either.
 */
#include "ui/widgets/community/community_image.h"

#include "ui/widgets/community/community_picture_loader.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace quillmere {

CommunityImage::CommunityImage(NetworkImageCache& cache, const QString& apiBaseUrl, const QString& publicationId,
    const std::optional<QString>& imagePath, Options options, QWidget* parent)
    : QWidget(parent), m_options(options), m_loader(new CommunityPictureLoader(cache, QUrl(apiBaseUrl), this)),
      m_spin(new QTimer(this))
{
    if (options.width)
        setFixedWidth(int(std::lround(*options.width)));
    if (options.height)
        setFixedHeight(int(std::lround(*options.height)));
    m_spin->setInterval(16);
    // Six degrees every 16 ms make a full turn in 60 ticks, about one second.
    connect(m_spin, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 6) % 360;
        update();
    });
    // Connected before load(), which emits changed() before it returns; connected later, the ring
    // would miss the loading state and stand still.
    connect(m_loader, &CommunityPictureLoader::changed, this, &CommunityImage::follow);
    m_loader->load(publicationId, imagePath, QSize(options.cacheWidth, options.cacheHeight));
}

CommunityPicturePaint::State CommunityImage::state() const
{
    return m_loader->state();
}

void CommunityImage::follow()
{
    if (m_loader->state() == CommunityPicturePaint::State::loading)
        m_spin->start();
    else
        m_spin->stop();
    update();
}

void CommunityImage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const std::optional<DecodedPicture>& picture = m_loader->picture();
    CommunityPicturePaint::paint(painter, this, QRectF(rect()), m_loader->state(), picture ? &*picture : nullptr,
        m_options.iconPlaceholder, m_options.height, CommunityPicturePaint::Tones::of(this), m_angle);
}

} // namespace quillmere

#include "moc_community_image.cpp"
