#pragma once

#include "services/community/community_records.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

namespace quillmere {

class CommunityPictureLoader;
class NetworkImageCache;

// The grid of a creator's publications, every card painted by the grid itself: the cover
// filling a card with rounded corners (the publication's picture, or a book on the primary
// container without one), and over its lower 80 px a darkening band with the title and the
// recipe count. Cards are 0.78 times as high as wide, 6 px apart. A card's picture starts
// loading only when the card is first painted, so a long list asks for what is seen. Owned by
// its page; GUI thread.
class CreatorCookbookGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreatorCookbookGrid)

public:
    static constexpr int kSpacing = 6;
    static constexpr double kHeightShare = 0.78;
    static constexpr int kBandHeight = 80;

    CreatorCookbookGrid(NetworkImageCache& cache, QString apiBaseUrl, QList<CommunityListItem> items,
        std::function<void(const QString& publicationId)> onOpen, QWidget* parent = nullptr);
    ~CreatorCookbookGrid() override;

    void setColumns(int columns);
    int columns() const { return m_columns; }
    int count() const { return int(m_items.size()); }
    const CommunityListItem& item(int index) const { return m_items.at(index); }
    QRect cellRect(int index) const;
    // The loader of a card's picture; null before the card was painted or without a picture.
    const CommunityPictureLoader* loaderAt(int index) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int cellWidth(int width) const;
    int cellHeight(int width) const;
    int indexAt(const QPoint& point) const;
    CommunityPictureLoader* loaderFor(int index);
    void paintCard(QPainter& painter, int index, const QRect& box);

    NetworkImageCache& m_cache;
    QString m_apiBaseUrl;
    QList<CommunityListItem> m_items;
    std::function<void(const QString&)> m_onOpen;
    std::vector<CommunityPictureLoader*> m_loaders;
    int m_columns = 2;
};

} // namespace quillmere
