#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

namespace quillmere {

class FileExistsCache;
class NetworkImageCache;

// The decoded pictures the cookbooks grid paints: covers at 440 px high (a local file that
// exists, or a web address through the picture cache) and member avatars (https only, through
// the same cache). A picture is asked for once; until it arrives, and after it failed, none is
// given and the tile paints its placeholder or the avatar's circle. Owned by the cookbooks
// screen; UI thread, decoding on workers.
class CookbookPictures final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookPictures)

public:
    static constexpr int kCoverDecodeHeight = 440;
    static constexpr int kAvatarDecodeHeight = 80;

    CookbookPictures(FileExistsCache& files, NetworkImageCache& network, QObject* parent = nullptr);

    // The cover when its path names something that exists; starts the decode the first time.
    QImage cover(const QString& path);
    bool hasCover(const QString& path);
    QImage avatar(const QString& url);

signals:
    void pictureReady();

private:
    void loadCover(const QString& path);
    void loadAvatar(const QString& url);

    FileExistsCache& m_files;
    NetworkImageCache& m_network;
    QHash<QString, QImage> m_images; // by path or address
    QSet<QString> m_asked;
};

} // namespace quillmere
