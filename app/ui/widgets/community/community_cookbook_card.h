#pragma once

#include "ui/widgets/community/community_cookbook_card_painter.h"

#include <QWidget>

#include <functional>

namespace quillmere {

class CommunityPictureLoader;
class NetworkImageCache;

// A published cookbook as a card: the thin widget over CommunityCookbookCardPainter, one tap
// target calling `onTap`. Loads its picture through the shared caches. Owned by its parent;
// GUI thread.
class CommunityCookbookCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CommunityCookbookCard)

public:
    CommunityCookbookCard(NetworkImageCache& cache, const QString& apiBaseUrl, CommunityListItem item,
        std::function<void()> onTap, QWidget* parent = nullptr);

    const CommunityCookbookCardPainter::Content& content() const { return m_content; }
    CommunityCookbookCardPainter::Geometry geometry() const;
    const CommunityPictureLoader& loader() const { return *m_loader; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    CommunityListItem m_item;
    std::function<void()> m_onTap;
    CommunityCookbookCardPainter::Content m_content;
    CommunityPictureLoader* m_loader = nullptr;
};

} // namespace quillmere
