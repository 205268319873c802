#pragma once

#include "ui/widgets/community/community_picture_paint.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>

namespace quillmere {

class CommunityPictureLoader;
class NetworkImageCache;

// The pictures of the painted feed cards: one loader per picture near the visible rows,
// created when a card is first painted and dropped once its card scrolls far away, so the
// decoded pictures held besides the shared byte-bounded cache stay a screenful. Each picture is
// also kept scaled to the size its card paints it at, made once when it arrives, so a frame
// draws it without scaling the large decode. Owned by the feed view; GUI thread.
class CommunityFeedPictures final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFeedPictures)

public:
    struct Shown {
        CommunityPicturePaint::State state = CommunityPicturePaint::State::placeholder;
        const DecodedPicture* picture = nullptr;
    };

    CommunityFeedPictures(NetworkImageCache& cache, QUrl apiBaseUrl, QObject* parent = nullptr);

    static QString keyOf(const QString& publicationId, const std::optional<QString>& imagePath, int decodeWidth);
    // The picture of a card as it stands, for a box of `pixels` device pixels; starts loading it
    // the first time.
    Shown picture(const QString& publicationId, const std::optional<QString>& imagePath, int decodeWidth, QSize pixels);
    // Drops the loaders of every other picture.
    void retainOnly(const QSet<QString>& keys);
    qsizetype loaderCount() const { return m_entries.size(); }
    // Pictures still on their way.
    int loadingCount() const;

signals:
    // A picture finished loading or failed.
    void changed();

private:
    struct Entry {
        CommunityPictureLoader* loader = nullptr;
        QSize pixels;
        std::optional<DecodedPicture> fitted;
    };

    static void fit(Entry& entry);

    NetworkImageCache& m_cache;
    QUrl m_apiBaseUrl;
    QHash<QString, Entry> m_entries;
};

} // namespace quillmere
