#pragma once

#include <QWidget>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace quillmere {

class CravingResultCard;

// The place of one suggestion in the result list: as tall as a collapsed card until the card
// is made, then as tall as the card, growing and shrinking with it over 200 ms. It draws the card's entry: transparent and 5 % of its
// height lower before, in place after. Owned by the result list; GUI thread.
class CravingCardSlot final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CravingCardSlot)

public:
    static constexpr int kPlaceholderHeight = 124;

    explicit CravingCardSlot(QWidget* parent = nullptr);

    CravingResultCard* card() const { return m_card; }
    void setCard(CravingResultCard* card);
    // 0 not yet in, 1 in place.
    void setEntry(double progress);
    double entry() const { return m_entry; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    // The card's own height at the width.
    int cardHeight(int width) const;

    CravingResultCard* m_card = nullptr;
    QGraphicsOpacityEffect* m_fade = nullptr;
    double m_entry = 0;
    QVariantAnimation* m_grow = nullptr;
};

} // namespace quillmere
