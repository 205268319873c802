#include "ui/screens/community/community_feed_pictures.h"

#include "ui/widgets/community/community_picture_loader.h"

namespace quillmere {

CommunityFeedPictures::CommunityFeedPictures(NetworkImageCache& cache, QUrl apiBaseUrl, QObject* parent)
    : QObject(parent), m_cache(cache), m_apiBaseUrl(std::move(apiBaseUrl))
{
}

QString CommunityFeedPictures::keyOf(const QString& publicationId, const std::optional<QString>& imagePath, int decodeWidth)
{
    return QStringLiteral("%1\n%2\n%3").arg(publicationId, imagePath.value_or(QString())).arg(decodeWidth);
}

CommunityFeedPictures::Shown CommunityFeedPictures::picture(const QString& publicationId,
    const std::optional<QString>& imagePath, int decodeWidth)
{
    const QString key = keyOf(publicationId, imagePath, decodeWidth);
    CommunityPictureLoader* loader = m_loaders.value(key);
    if (!loader) {
        loader = new CommunityPictureLoader(m_cache, m_apiBaseUrl, this);
        m_loaders.insert(key, loader);
        loader->load(publicationId, imagePath, QSize(decodeWidth, 0));
        // Connected after the first load: a picture found in the cache is painted right away.
        connect(loader, &CommunityPictureLoader::changed, this, &CommunityFeedPictures::changed);
    }
    const std::optional<DecodedPicture>& decoded = loader->picture();
    return {loader->state(), decoded ? &*decoded : nullptr};
}

int CommunityFeedPictures::loadingCount() const
{
    int loading = 0;
    for (const CommunityPictureLoader* loader : m_loaders)
        loading += loader->state() == CommunityPicturePaint::State::loading ? 1 : 0;
    return loading;
}

void CommunityFeedPictures::retainOnly(const QSet<QString>& keys)
{
    for (auto it = m_loaders.begin(); it != m_loaders.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        (*it)->disconnect(this);
        (*it)->deleteLater();
        it = m_loaders.erase(it);
    }
}

} // namespace quillmere

#include "moc_community_feed_pictures.cpp"
