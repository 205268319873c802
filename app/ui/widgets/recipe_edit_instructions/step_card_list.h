#pragma once

#include "ui/widgets/panel_shadow.h"

#include <QList>
#include <QPointF>
#include <QVariantAnimation>
#include <QWidget>

namespace quillmere {

class StepCard;

// The step cards one below the other, each followed by the space it asks for, and the reorder
// drag: a press on a card's handle lifts the card at once (raised over 200 ms, a shadow in the
// accent colour) and it follows the pointer while the other cards make room; the release
// reports where it was dropped, counted in the list as it was before the drag. It never scrolls
// itself; the page around it does. Owned by the instructions editor; GUI thread.
class StepCardList final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StepCardList)

public:
    static constexpr int kLiftMs = 200;
    static constexpr double kLiftElevation = 6;

    explicit StepCardList(QWidget* parent = nullptr);

    // The cards in the rows' order; they become children of the list.
    void setCards(QList<StepCard*> cards);
    const QList<StepCard*>& cards() const { return m_cards; }
    void setDragEnabled(bool enabled);

    bool isDragging() const { return m_dragged >= 0; }
    // The dragged card's row, and where it would land now, counted before the drag.
    int draggedIndex() const { return m_dragged; }
    int dropIndex() const;
    // 0 at rest, 1 fully raised.
    double liftProgress() const { return m_lift; }
    double elevation() const { return kLiftElevation * m_lift; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

signals:
    void dropped(int oldIndex, int newIndex);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void beginDrag(StepCard* card, const QPointF& globalPos);
    void moveDrag(const QPointF& globalPos);
    void endDrag(const QPointF& globalPos);
    // The slot among the other cards that the dragged card's middle is over.
    int slotUnderDrag() const;
    void relayout();
    int cardHeight(StepCard* card) const;

    QList<StepCard*> m_cards;
    bool m_dragEnabled = true;
    int m_dragged = -1;
    double m_grabOffset = 0;
    double m_dragTop = 0;
    double m_lift = 0;
    int m_contentHeight = -1;
    QVariantAnimation m_liftAnimation;
    PanelShadow m_shadow{12, 12, QPointF(0, 3)};
};

} // namespace quillmere
