#pragma once

#include "ui/widgets/community/community_picture_paint.h"

#include <QList>
#include <QWidget>

#include <optional>

class QTimer;

namespace quillmere {

class CommunityPictureLoader;
class NetworkImageCache;

// The picture frame of the community cards: a picture of a fixed aspect ratio clipped to its
// corners, with the icon placeholder, a bottom shade (clear down to 30 % of the height, then
// reaching 0xE00B0B0C at the bottom edge) and overlays laid over it in order. The paint routine
// serves the painted cards; the widget is its thin shell, whose overlays are child widgets
// that fill it. Owned by its parent; GUI thread.
class CommunityMedia final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityMedia)

public:
    struct Look {
        double aspectRatio = 1.5;
        double radius = 16;
        bool bottomCornersSquare = false;
        bool scrim = true;
        int cacheWidth = 1200;
    };

    CommunityMedia(NetworkImageCache& cache, const QString& apiBaseUrl, const QString& publicationId,
        const std::optional<QString>& imagePath, Look look, QWidget* parent = nullptr);

    static QPainterPath clipPath(const QRectF& box, const Look& look);
    static void paint(QPainter& painter, const QWidget* styleSource, const QRectF& box, const Look& look,
        CommunityPicturePaint::State state, const DecodedPicture* picture, const CommunityPicturePaint::Tones& tones,
        int spinAngle = 0);

    void addOverlay(QWidget* overlay);
    CommunityPicturePaint::State state() const;
    const CommunityPictureLoader& loader() const { return *m_loader; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Look m_look;
    CommunityPictureLoader* m_loader = nullptr;
    QTimer* m_spin = nullptr;
    int m_angle = 0;
    QList<QWidget*> m_overlays;
};

} // namespace quillmere
