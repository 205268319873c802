#pragma once

#include <QHash>
#include <QListView>
#include <QPoint>
#include <QString>

class QTimer;
class QVariantAnimation;

namespace quillmere {

class CookbookGridModel;
class CookbookTileDelegate;

// How the grid lays its tiles out for the layout it is in: the widest a tile may be, the gaps
// and the tile's width : height.
struct CookbookGridMetrics {
    double maxTileWidth = 220;
    double rowGap = 24;
    double columnGap = 20;
    double aspect = 0.62;
    double bottomSpace = 0; // empty space under the last row, for a floating button

    static CookbookGridMetrics expanded() { return {220, 24, 20, 0.62, 0}; }
    static CookbookGridMetrics narrow(bool floatingButton) { return {200, 20, 16, 0.6, floatingButton ? 104.0 : 0.0}; }

    // As many columns as tiles no wider than the maximum need, at least one.
    int columnsFor(double width) const;
    double tileWidthFor(double width) const;
    double tileHeightFor(double width) const;
};

// The grid of cookbook tiles: a list view in icon mode over the model, painted by the tile
// delegate, as tall as its rows so the page's scroll area scrolls it. It reports what the
// pointer did on a tile: a tap selects, the menu button and (on the expanded layout) a
// secondary click open the menu, a long press (narrow layouts) opens the short menu, the
// avatars open the members. Hover raises the card and fades the menu button in over 120 ms.
// Owned by the cookbooks screen's page; GUI thread.
class CookbookGridView final : public QListView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookbookGridView)

public:
    static constexpr int kHoverMs = 120;
    static constexpr int kLongPressMs = 500;

    CookbookGridView(CookbookGridModel& model, CookbookTileDelegate* delegate, CookbookGridMetrics metrics,
        QWidget* parent = nullptr);

    CookbookTileDelegate* tileDelegate() const { return m_delegate; }
    const CookbookGridMetrics& metrics() const { return m_metrics; }
    // The tile's rectangle in the view, or an empty one.
    QRectF tileRectOf(int row) const;
    // Where the row's menu button is, in global coordinates.
    QRect menuButtonGlobalRect(int row) const;
    double hoverOf(int row) const;
    int columns() const { return m_columns; }
    void relayout();

    QSize sizeHint() const override;

signals:
    void selectRequested(const QString& cookbookId);
    void menuRequested(const QString& cookbookId, const QPoint& globalPos);
    void contextMenuRequested(const QString& cookbookId, const QPoint& globalPos);
    void longPressed(const QString& cookbookId, const QPoint& globalPos);
    void membersRequested(const QString& cookbookId);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString idAt(const QPoint& pos, int* row = nullptr) const;
    void setHovered(int row);
    void animateHover(const QString& id, double to);

    CookbookGridModel& m_model;
    CookbookTileDelegate* m_delegate = nullptr;
    CookbookGridMetrics m_metrics;
    int m_columns = 1;
    int m_rowHeight = 0;
    int m_hoveredRow = -1;
    QHash<QString, double> m_hover;
    QHash<QString, QVariantAnimation*> m_hoverMotion;
    QTimer* m_longPress = nullptr;
    QPoint m_pressPos;
    QString m_pressId;
    bool m_longPressFired = false;
};

} // namespace quillmere
