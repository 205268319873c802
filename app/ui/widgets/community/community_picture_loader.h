#pragma once

#include "ui/widgets/community/community_picture_paint.h"

#include <QObject>
#include <QSize>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

namespace quillmere {

class NetworkImageCache;

// Loads one community picture for a view: the address from the publication id and path (none,
// and no request, for a path that is empty or cannot be sent), then the decoded picture from
// the shared memory cache at once when it is there, else fetched and decoded through the
// network picture cache. Reports each change of state. Owned by its view; GUI thread.
class CommunityPictureLoader final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityPictureLoader)

public:
    CommunityPictureLoader(NetworkImageCache& cache, QUrl apiBaseUrl, QObject* parent = nullptr);

    // Starts over with another picture; `decodeSize` is the card's decode width (and height).
    void load(const QString& publicationId, const std::optional<QString>& imagePath, QSize decodeSize);

    CommunityPicturePaint::State state() const { return m_state; }
    const std::optional<DecodedPicture>& picture() const { return m_picture; }
    const std::optional<QUrl>& address() const { return m_address; }

signals:
    void changed();

private:
    QCoro::Task<> fetch(QUrl url, QSize decodeSize, quint64 generation);

    NetworkImageCache& m_cache;
    QUrl m_apiBaseUrl;
    CommunityPicturePaint::State m_state = CommunityPicturePaint::State::placeholder;
    std::optional<DecodedPicture> m_picture;
    std::optional<QUrl> m_address;
    quint64 m_generation = 0;
};

} // namespace quillmere
