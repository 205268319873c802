#pragma once

#include "ui/widgets/context_menu.h"
#include "ui/widgets/panel_shadow.h"
#include "ui/widgets/recipe_cards/card_picture_cache.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"
#include "ui/widgets/recipe_cards/recipe_grid_card.h"
#include "ui/widgets/recipe_cards/recipe_grid_layout.h"

#include <QAbstractItemView>
#include <QElapsedTimer>
#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace quillmere {

class RecipeListModel;
class RecipeThumbnailCache;
class ScrollOffsets;
struct AppSettings;
template <typename T>
class ValueSource;

// The responsive grid of recipe cards. Its own item view, so the geometry is arithmetic: the
// columns and the one tile height come from the width (RecipeGridLayout), visualRect and indexAt
// are computed from an index, and only the tiles in sight are painted and ask for pictures. Hover,
// lift, shadow and the selection dot animate here over 120 ms, kept per recipe id so they survive a
// change of the list; a motion tick looks up only the tiles in sight and repaints only the tiles or
// dots that moved. It reports taps, favourite toggles and long presses; a secondary click opens the
// entries of the owner's menu builder. Owned by its screen; UI thread.
class RecipeCardGrid final : public QAbstractItemView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeCardGrid)

public:
    using ContextMenuBuilder = std::function<std::vector<ContextMenuItem>(const RecipeSummary&)>;

    static constexpr int kMotionMs = 120;
    static constexpr int kTooltipDelayMs = 700;

    RecipeCardGrid(RecipeThumbnailCache& thumbnails, const ValueSource<AppSettings>& settings, QWidget* parent = nullptr);

    void setRecipeModel(RecipeListModel* model);
    RecipeListModel* recipeModel() const { return m_model; }

    void setMaxTileWidth(double width);
    void setSpacing(double spacing);
    void setGridPadding(EdgePadding padding);
    // Remembers the scroll position in offsets under key, and takes up the one kept there.
    void setStorageKey(ScrollOffsets* offsets, const QString& key);
    void setContextMenuBuilder(ContextMenuBuilder builder) { m_contextMenu = std::move(builder); }

    const RecipeGridLayout& gridLayout() const { return m_layout; }
    RecipeGridCard* card() const { return m_card; }
    // The motion of a recipe's card now (tests read it).
    RecipeCardMotion motionOf(const QString& id) const;
    QString hoveredId() const { return m_hoveredId; }
    // The ids of the tiles painted by the last paint.
    const QSet<QString>& paintedIds() const { return m_paintedIds; }

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;

signals:
    void tapped(const QString& recipeId);
    void favoriteToggled(const QString& recipeId);
    void longPressed(const QString& recipeId);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
        const QList<int>& roles = QList<int>()) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Motion {
        double hoverFrom = 0;
        double hoverTo = 0;
        double selectedFrom = 0;
        double selectedTo = 0;
        qint64 hoverStart = -1;
        qint64 selectedStart = -1;
    };

    void relayout();
    QRectF tileRect(int row) const; // viewport coordinates
    const RecipeSummary* recipeAtPoint(const QPoint& point, QRectF* tile = nullptr) const;
    void setHovered(const QString& id);
    void syncSelectionMotion();
    // Only the rows a change names: selecting all of a long list announces every row on its own.
    void syncSelectionMotion(int firstRow, int lastRow);
    // False when nothing animates: out of selection mode the dot is not drawn.
    bool startSelectionMotion(const QString& id, bool was, bool selected);
    // What a tile paints, its shadow and lift included, and where its dot is (viewport coordinates).
    QRect tileBounds(int row) const;
    QRect dotBounds(int row, const QString& id) const;
    // A resting card from its kept picture when it still shows the same, else painted (and kept
    // when the whole card is to be painted).
    void paintTile(QPainter& painter, int row, const QRectF& tile, const RecipeCardMotion& motion,
        const RecipeCardLook& look, const QRegion& dirty);
    void tick();
    double progress(qint64 start) const;
    void openContextMenu(const QPoint& viewportPos, const QPoint& globalPos);
    bool showTooltip(const QPoint& viewportPos, const QPoint& globalPos);
    void onPictureReady(const QString& id);
    void rememberOffset();

    RecipeThumbnailCache& m_thumbnails;
    const ValueSource<AppSettings>& m_settings;
    RecipeListModel* m_model = nullptr;
    RecipeGridCard* m_card = nullptr;
    RecipeGridLayout m_layout;
    double m_maxTileWidth = 250;
    double m_spacing = 16;
    EdgePadding m_padding;
    ScrollOffsets* m_offsets = nullptr;
    QString m_storageKey;
    bool m_restoring = false;
    ContextMenuBuilder m_contextMenu;
    PanelShadow m_shadow{RecipeGridCard::kRadius, 18, QPointF(0, 8)};

    QHash<QString, Motion> m_motion;
    QHash<QString, bool> m_selectedShown;
    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_lastTick = -1;
    QString m_hoveredId;
    QSet<QString> m_paintedIds;
    CardPictureCache m_pictures;

    QPersistentModelIndex m_pressed;
    QPoint m_pressPos;
    bool m_longPressFired = false;
    QTimer m_longPress;
};

} // namespace quillmere
