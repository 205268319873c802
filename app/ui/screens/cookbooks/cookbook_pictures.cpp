/*
 * Turns a path or address into an image without making paint code wait. The getters return what
 * the map holds and start a load for a key not asked before; a free coroutine later stores the
 * result and signals. Covers and avatars share the map and the set of asked keys.
 */
#include "ui/screens/cookbooks/cookbook_pictures.h"

#include "services/images/file_exists_cache.h"
#include "services/images/image_decoder.h"
#include "services/images/network_image_cache.h"

#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace quillmere {

namespace {

bool isWebAddress(const QString& path)
{
    return path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive);
}

// A free coroutine: the owner may be gone when the decode ends.
QCoro::Task<void> decodeInto(QPointer<CookbookPictures> owner, QHash<QString, QImage>* images, QString key,
    QCoro::Task<DecodedImage> decoding)
{
    const DecodedImage decoded = co_await std::move(decoding);
    // images points into the owner, so this test must come before any use of it.
    if (!owner || !decoded.ok())
        co_return;
    images->insert(key, decoded.image);
    // Sent after the insert, so a slot that asks again at once finds the picture.
    emit owner->pictureReady();
}

} // namespace

CookbookPictures::CookbookPictures(FileExistsCache& files, NetworkImageCache& network, QObject* parent)
    : QObject(parent), m_files(files), m_network(network)
{
}

bool CookbookPictures::hasCover(const QString& path)
{
    return !path.isEmpty() && m_files.exists(path);
}

QImage CookbookPictures::cover(const QString& path)
{
    // Checked on each call, so a decoded cover is no longer given once the cache reports its file
    // gone.
    if (!hasCover(path))
        return {};
    if (!m_asked.contains(path))
        loadCover(path);
    return m_images.value(path);
}

QImage CookbookPictures::avatar(const QString& url)
{
    // Only a secure address leaves the device for a member's picture.
    if (!url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return {};
    if (!m_asked.contains(url))
        loadAvatar(url);
    return m_images.value(url);
}

void CookbookPictures::loadCover(const QString& path)
{
    // Marked before the decode starts, so repaints during the wait do not start another.
    m_asked.insert(path);
    QCoro::Task<DecodedImage> decoding = isWebAddress(path)
        ? m_network.fetchDecoded(QUrl(path), kCoverDecodeHeight)
        : ImageDecoder::decodeFile(path, kCoverDecodeHeight);
    decodeInto(QPointer(this), &m_images, path, std::move(decoding));
}

void CookbookPictures::loadAvatar(const QString& url)
{
    m_asked.insert(url);
    decodeInto(QPointer(this), &m_images, url, m_network.fetchDecoded(QUrl(url), kAvatarDecodeHeight));
}

} // namespace quillmere

#include "moc_cookbook_pictures.cpp"
