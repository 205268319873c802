/*
 * Resolves a picture's address and brings its decoded image to a view through one state and one
 * changed() signal. load() settles at once on a missing address or a cache hit; otherwise it
 * announces loading and leaves the end to the coroutine fetch(). A generation counter ties each
 * fetch to the load() that began it.
 */
#include "ui/widgets/community/community_picture_loader.h"

#include "services/community/community_service.h"
#include "services/images/network_image_cache.h"

#include <QPointer>

namespace quillmere {

CommunityPictureLoader::CommunityPictureLoader(NetworkImageCache& cache, QUrl apiBaseUrl, QObject* parent)
    : QObject(parent), m_cache(cache), m_apiBaseUrl(std::move(apiBaseUrl))
{
}

void CommunityPictureLoader::load(const QString& publicationId, const std::optional<QString>& imagePath, QSize decodeSize)
{
    // A newer load() raises the counter, so an older fetch that finishes late no longer matches
    // and is dropped.
    const quint64 generation = ++m_generation;
    m_picture.reset();
    m_address = imagePath && !imagePath->isEmpty()
        ? CommunityService::communityImageUrl(m_apiBaseUrl, publicationId, *imagePath)
        : std::nullopt;
    if (!m_address) {
        m_state = CommunityPicturePaint::State::placeholder;
        emit changed();
        return;
    }
    if (std::optional<DecodedPicture> hit = m_cache.cachedPicture(*m_address, decodeSize)) {
        m_picture = std::move(hit);
        m_state = CommunityPicturePaint::State::shown;
        emit changed();
        return;
    }
    m_state = CommunityPicturePaint::State::loading;
    // Announced before the fetch starts, so views see loading ahead of the result.
    emit changed();
    fetch(*m_address, decodeSize, generation);
}

QCoro::Task<> CommunityPictureLoader::fetch(QUrl url, QSize decodeSize, quint64 generation)
{
    const QPointer<CommunityPictureLoader> self(this);
    auto fetching = m_cache.fetchPicture(std::move(url), decodeSize);
    NetworkImageCache::PictureFetch fetched = co_await std::move(fetching);
    // The loader may be destroyed during the wait, so the guard is tested first; reading
    // m_generation is valid only while the object lives.
    if (!self || generation != m_generation)
        co_return;
    if (fetched.ok()) {
        m_picture = std::move(fetched.picture);
        m_state = CommunityPicturePaint::State::shown;
    } else {
        m_state = CommunityPicturePaint::State::placeholder;
    }
    emit changed();
}

} // namespace quillmere

#include "moc_community_picture_loader.cpp"
