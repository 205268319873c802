#pragma once

#include "ui/widgets/community/community_picture_paint.h"

#include <QWidget>

#include <optional>

class QTimer;

namespace quillmere {

class CommunityPictureLoader;
class NetworkImageCache;

// A picture of a publication, addressed by publication id and server path: cover fit on the
// highest surface-container colour, decoded at `cacheWidth` × `cacheHeight`; the box with a
// ring while it loads; the placeholder without a path (no request at all) or when it fails.
// `width` and `height`, when given, fix its size; else its parent sizes it. Owned by its
// parent; GUI thread.
class CommunityImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityImage)

public:
    struct Options {
        std::optional<double> width;
        std::optional<double> height;
        int cacheWidth = 0;
        int cacheHeight = 0;
        bool iconPlaceholder = false;
    };

    CommunityImage(NetworkImageCache& cache, const QString& apiBaseUrl, const QString& publicationId,
        const std::optional<QString>& imagePath, Options options, QWidget* parent = nullptr);

    CommunityPicturePaint::State state() const;
    const CommunityPictureLoader& loader() const { return *m_loader; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    Options m_options;
    CommunityPictureLoader* m_loader = nullptr;
    QTimer* m_spin = nullptr;
    int m_angle = 0;
};

} // namespace quillmere
