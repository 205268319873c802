#pragma once

#include <QList>
#include <QWidget>

namespace quillmere {

class BrowseTile;

// The tiles of one browser section in as many columns as tiles of at most the largest width
// fit, every tile of one size, as tall as its rows: it never scrolls, the page does. Desktop:
// at most 240 wide, gaps of 12, 1.8 times as wide as high; touch: at most 250, gaps of 10,
// 60 high. Takes over the tiles. Owned by the browser's page; GUI thread.
class BrowseTileGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrowseTileGrid)

public:
    struct Shape {
        double largestWidth = 0;
        int gap = 0;
        double widthPerHeight = 0; // 0: the fixed height below
        int fixedHeight = 0;
    };
    static Shape desktopShape() { return {240, 12, 1.8, 0}; }
    static Shape touchShape() { return {250, 10, 0, 60}; }

    BrowseTileGrid(Shape shape, QList<BrowseTile*> tiles, QWidget* parent = nullptr);

    const QList<BrowseTile*>& tiles() const { return m_tiles; }
    int columnsFor(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF tileSize(int width) const;
    void place();

    Shape m_shape;
    QList<BrowseTile*> m_tiles;
};

} // namespace quillmere
