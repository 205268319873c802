/*
 * Places a set of cards in rows by hand, with no QLayout behind it. Column count and card width
 * are derived afresh from a width each time, both when a parent layout asks for a height and when
 * a resize places the cards. The two paths share the same helpers and must go on doing so, or the
 * cards would not fit the height they were granted.
 */
#include "ui/screens/help/guide_grid.h"

#include <algorithm>

namespace quillmere {

namespace {

int cardWidthFor(int width, int columns)
{
    // The gaps come off before the division: 1040 pixels in 3 columns give (1040 − 20) ÷ 3 = 340
    // each. A remainder stays free at the right edge, and the clamp keeps a very narrow grid from
    // a negative width.
    return std::max(0, (width - (columns - 1) * GuideGrid::kSpacing) / columns);
}

int cardHeight(const QWidget* card, int width)
{
    // A card whose height depends on its width has to be asked for this very width; its size hint
    // knows nothing of it.
    const int wanted = card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
    return std::max(wanted, card->minimumHeight());
}

} // namespace

GuideGrid::GuideGrid(std::vector<QWidget*> cards, QWidget* parent) : QWidget(parent), m_cards(std::move(cards))
{
    setObjectName(QStringLiteral("guideGrid"));
    for (QWidget* card : m_cards)
        card->setParent(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int GuideGrid::rowHeight(std::size_t first, int columns, int cardWidth) const
{
    int tallest = 0;
    for (std::size_t i = first; i < std::min(m_cards.size(), first + std::size_t(columns)); ++i)
        tallest = std::max(tallest, cardHeight(m_cards[i], cardWidth));
    return tallest;
}

int GuideGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    const int cardWidth = cardWidthFor(width, columns);
    int height = 0;
    // The gap is counted before each row but the first, so 5 cards in 3 columns make two rows and
    // one gap of 10.
    for (std::size_t first = 0; first < m_cards.size(); first += std::size_t(columns))
        height += (first ? kSpacing : 0) + rowHeight(first, columns, cardWidth);
    return height;
}

QSize GuideGrid::sizeHint() const
{
    return {600, heightForWidth(600)};
}

QSize GuideGrid::minimumSizeHint() const
{
    return {0, 0};
}

void GuideGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

void GuideGrid::place()
{
    const int columns = this->columns();
    const int cardWidth = cardWidthFor(width(), columns);
    int top = 0;
    for (std::size_t first = 0; first < m_cards.size(); first += std::size_t(columns)) {
        const int height = rowHeight(first, columns, cardWidth);
        for (std::size_t i = first; i < std::min(m_cards.size(), first + std::size_t(columns)); ++i) {
            const int column = int(i - first);
            m_cards[i]->setGeometry(column * (cardWidth + kSpacing), top, cardWidth, height);
        }
        top += height + kSpacing;
    }
}

} // namespace quillmere

#include "moc_guide_grid.cpp"
