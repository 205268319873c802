#pragma once

#include "ui/widgets/community/community_feed_card_painter.h"

#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace quillmere {

class CommunityPictureLoader;
class NetworkImageCache;

// One recipe of the recipe feed as a card: the thin widget over CommunityFeedCardPainter. The
// whole card is one tap target (`onTap`); the save button calls `onSave` only, also when the
// recipe is saved already, with a 200 ms press effect; the byline calls `onBylineTap` when
// given, else counts as the card. Loads its picture through the shared caches. Owned by its
// parent; GUI thread.
class CommunityFeedCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityFeedCard)

public:
    struct Actions {
        std::function<void()> onTap;
        std::function<void()> onBylineTap; // may be empty
        std::function<void()> onSave;
    };

    CommunityFeedCard(NetworkImageCache& cache, const QString& apiBaseUrl, CommunityRecipeFeedItem item, bool isSaved,
        bool compact, Actions actions, QWidget* parent = nullptr);

    void setSaved(bool saved);
    const CommunityFeedCardPainter::Content& content() const { return m_content; }
    CommunityFeedCardPainter::Geometry geometry() const;
    const CommunityPictureLoader& loader() const { return *m_loader; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Target { none, card, byline, save };
    Target targetAt(const QPointF& point) const;

    CommunityRecipeFeedItem m_item;
    bool m_saved = false;
    bool m_compact = false;
    Actions m_actions;
    CommunityFeedCardPainter::Content m_content;
    CommunityPictureLoader* m_loader = nullptr;
    QVariantAnimation* m_press = nullptr;
    Target m_pressed = Target::none;
};

} // namespace quillmere
