#pragma once

#include <QWidget>

#include <vector>

namespace quillmere {

// The import guides' cards in a wrapping grid: 3 columns from 1040 pixels of its own width, else
// 2; every card (width − (columns − 1) × 10) ÷ columns wide, 10 pixels apart both ways, rows
// as tall as their tallest card. Takes over the cards. Owned by its page; GUI thread.
class GuideGrid final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuideGrid)

public:
    static constexpr int kSpacing = 10;
    static constexpr int kThreeColumnWidth = 1040;

    explicit GuideGrid(std::vector<QWidget*> cards, QWidget* parent = nullptr);

    static int columnsFor(int width) { return width >= kThreeColumnWidth ? 3 : 2; }
    int columns() const { return columnsFor(width()); }
    const std::vector<QWidget*>& cards() const { return m_cards; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight(std::size_t first, int columns, int cardWidth) const;
    void place();

    std::vector<QWidget*> m_cards;
};

} // namespace quillmere
