// The planner card cuts what it holds to its rounded corners: content that paints to its edges
// (a picture, a fill, a child of the content) leaves the corners to the page behind the card.
#include "../../theme_fixture.h"

#include "ui/screens/planner/planner_card.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace planner_card_test {

const QColor kPage(20, 160, 60);
const QColor kContent(230, 20, 20);

// Paints itself in one colour to its edges, whatever the style says.
class Fill final : public QWidget {
public:
    explicit Fill(QColor color) : m_color(color) {}

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), m_color); }

private:
    QColor m_color;
};

QWidget* filled(const QColor& color)
{
    return new Fill(color);
}

class PlannerCardTest : public ThemedTest {};

TEST_F(PlannerCardTest, FullBleedContentLeavesEachCornerToThePage)
{
    const struct {
        int padding;
        QSize size;
    } cases[] = {{0, {240, 160}}, {4, {240, 160}}, {0, {90, 300}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "padding " << c.padding << ", " << c.size.width() << "x" << c.size.height());
        std::unique_ptr<QWidget> page(filled(kPage));
        page->resize(c.size + QSize(40, 40));
        // The colour sits on a child of the content, as a picture in a list would.
        QWidget* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(filled(kContent));
        auto* card = new PlannerCard(content, c.padding, page.get());
        // Laid out at another size first: the cut follows the card's size.
        card->setGeometry(QRect(QPoint(20, 20), c.size / 2));
        page->show();
        card->setGeometry(QRect(QPoint(20, 20), c.size));
        const QImage shot = page->grab().toImage();
        const QRect box = card->geometry();
        ASSERT_EQ(shot.pixelColor(box.center()), kContent);

        const QPoint corners[] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const QPoint inwards((k % 2) ? -1 : 1, (k / 2) ? -1 : 1);
            // Along the diagonal from the card's corner: outside its rounding the page shows,
            // even where the content's box reaches into it...
            EXPECT_EQ(shot.pixelColor(corners[k] + inwards), kPage);
            EXPECT_EQ(shot.pixelColor(corners[k] + inwards * 2), kPage);
            // ...and a little further in, the content again.
            EXPECT_EQ(shot.pixelColor(corners[k] + inwards * 6), kContent);
        }
    }
}

} // namespace planner_card_test
