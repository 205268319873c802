#pragma once

#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>

namespace quillmere {

class CookbookGridModel;
class CookbookPictures;
struct CookbookTile;

// Where the parts of one tile sit in its cell, from the cell's width: the 3:4 cover card, its
// menu button, check badge and member avatars, the name and the count below. Pure; any thread.
struct CookbookTileGeometry {
    static constexpr double kRadius = 12;
    static constexpr double kInset = 8;
    static constexpr double kLift = 3;
    static constexpr double kBadge = 24;

    QRectF card;
    QRectF menuButton;
    QRectF badge;
    QRectF avatars; // empty without more than one member
    QRectF name;
    QRectF count;

    // `lift` 0..1 raises the card by up to 3 px while hovered.
    static CookbookTileGeometry of(const QRectF& tile, bool touch, qsizetype members, double lift = 0);
};

// Paints one cookbook tile of the grid: the cover (decoded picture, else the placeholder art of
// the settings), the border (2 px accent when selected, else a hairline), the check badge, the
// menu button (always on touch layouts, fading in with hover otherwise), the avatar stack,
// the name and the recipe count. Owned by the grid view; GUI thread.
class CookbookTileDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookTileDelegate)

public:
    struct Look {
        bool touch = false;
        int placeholderMode = 0; // PlaceholderImageMode
        int colorTheme = 0;      // AppColorTheme
    };

    CookbookTileDelegate(const CookbookGridModel& model, CookbookPictures& pictures, Look look, QObject* parent = nullptr);

    // How far each row's card is raised (0..1); the view animates it.
    void setHoverOf(std::function<double(int row)> hoverOf) { m_hoverOf = std::move(hoverOf); }
    // The grid's columns: the view's cells share the width evenly, each tile sits in its cell
    // so that columns are exactly `columnGap` apart, with `rowGap` below each row.
    void setColumns(int columns, double tileWidth, double cellWidth, double columnGap, double rowGap);
    QRectF tileRect(const QRect& cell) const;
    bool isTouch() const { return m_look.touch; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The size the view gives every cell.
    void setCellSize(const QSize& size) { m_cellSize = size; }

private:
    void paintCover(QPainter& painter, const QWidget* widget, const QRectF& card, const CookbookTile& tile) const;

    const CookbookGridModel& m_model;
    CookbookPictures& m_pictures;
    Look m_look;
    std::function<double(int)> m_hoverOf;
    int m_columns = 1;
    double m_tileWidth = 0;
    double m_cellWidth = 1;
    double m_columnGap = 0;
    double m_rowGap = 0;
    QSize m_cellSize;
};

} // namespace quillmere
