/*
 * Keeps one entry per picture key: a loader and, where the decode is larger than needed, a copy
 * scaled to the painted box. Painting calls picture(), which creates the entry or refits it and
 * returns the current state. When a loader reports a change the copy is remade before changed()
 * goes out, so a repaint finds it ready. Returned pointers lie in an entry or its loader and serve
 * only the paint at hand.
 */
#include "ui/screens/community/community_feed_pictures.h"

#include "ui/widgets/community/community_picture_loader.h"

#include <cmath>

namespace quillmere {

CommunityFeedPictures::CommunityFeedPictures(NetworkImageCache& cache, QUrl apiBaseUrl, QObject* parent)
    : QObject(parent), m_cache(cache), m_apiBaseUrl(std::move(apiBaseUrl))
{
}

QString CommunityFeedPictures::keyOf(const QString& publicationId, const std::optional<QString>& imagePath, int decodeWidth)
{
    return QStringLiteral("%1\n%2\n%3").arg(publicationId, imagePath.value_or(QString())).arg(decodeWidth);
}

void CommunityFeedPictures::fit(Entry& entry)
{
    entry.fitted.reset();
    const std::optional<DecodedPicture>& decoded = entry.loader->picture();
    if (entry.loader->state() != CommunityPicturePaint::State::shown || !decoded || decoded->image.isNull()
        || entry.pixels.isEmpty())
        return;
    const QSize size = decoded->image.size();
    // The larger ratio makes the copy cover the box: a decode of 800 x 400 for a box of 200 x 200
    // scales by 0.5 to 400 x 200.
    const double scale = std::max(double(entry.pixels.width()) / size.width(), double(entry.pixels.height()) / size.height());
    // Only ever smaller: a picture drawn larger than its decode gains nothing from a copy.
    if (scale >= 1.0)
        return;
    const QSize target(std::max(1, int(std::ceil(size.width() * scale))), std::max(1, int(std::ceil(size.height() * scale))));
    entry.fitted = DecodedPicture{decoded->image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), decoded->blurred};
}

CommunityFeedPictures::Shown CommunityFeedPictures::picture(const QString& publicationId,
    const std::optional<QString>& imagePath, int decodeWidth, QSize pixels)
{
    const QString key = keyOf(publicationId, imagePath, decodeWidth);
    auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        Entry entry;
        entry.loader = new CommunityPictureLoader(m_cache, m_apiBaseUrl, this);
        entry.pixels = pixels;
        entry.loader->load(publicationId, imagePath, QSize(decodeWidth, 0));
        fit(entry);
        // Connected after the first load: a picture found in the cache is painted right away.
        connect(entry.loader, &CommunityPictureLoader::changed, this, [this, key] {
            // Looked up by key because entries may move when the hash grows, and this one may be
            // gone.
            const auto it = m_entries.find(key);
            if (it != m_entries.end())
                fit(*it);
            emit changed();
        });
        found = m_entries.insert(key, std::move(entry));
    } else if (found->pixels != pixels) {
        // A new box size refits from the decode already held, without loading again.
        found->pixels = pixels;
        fit(*found);
    }
    const Entry& entry = *found;
    if (entry.fitted)
        return {entry.loader->state(), &*entry.fitted};
    const std::optional<DecodedPicture>& decoded = entry.loader->picture();
    return {entry.loader->state(), decoded ? &*decoded : nullptr};
}

int CommunityFeedPictures::loadingCount() const
{
    int loading = 0;
    for (const Entry& entry : m_entries)
        loading += entry.loader->state() == CommunityPicturePaint::State::loading ? 1 : 0;
    return loading;
}

void CommunityFeedPictures::retainOnly(const QSet<QString>& keys)
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        // Disconnected first so that a dropped loader can no longer emit through this object;
        // deleteLater lets the call come from within the loader's own signal.
        it->loader->disconnect(this);
        it->loader->deleteLater();
        it = m_entries.erase(it);
    }
}

} // namespace quillmere

#include "moc_community_feed_pictures.cpp"
