/*
 * Sets a text around a drop capital and fades it out. layoutFor() is the single source of
 * geometry: the height reported to the parent layout and the painting both come from it, so they
 * agree for the same width. Nothing is cached; the setters store their value and ask for a new
 * layout and a repaint.
 */
#include "ui/screens/onboarding/preparation_opening.h"

#include "ui/screens/onboarding/book_style.h"

#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <memory>

namespace quillmere {

// A null body marks an empty text or a width of zero or less; the height is then 0 and
// paintEvent() draws nothing.
struct PreparationOpening::Layout {
    QString capital;
    QRectF capitalBox;
    std::shared_ptr<QTextLayout> body;
    double height = 0;
};

PreparationOpening::PreparationOpening(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void PreparationOpening::setText(const QString& text)
{
    m_text = text;
    // The needed height may change with the text, and the repaint is requested separately because
    // the size may stay the same.
    updateGeometry();
    update();
}

void PreparationOpening::setTextSize(double pixels)
{
    m_pixels = pixels;
    updateGeometry();
    update();
}

PreparationOpening::Layout PreparationOpening::layoutFor(double width) const
{
    Layout layout;
    if (m_text.isEmpty() || width <= 0)
        return layout;
    layout.capital = m_text.left(1);
    const QFont capitalFont = book_style::uncial(m_pixels * 3.1);
    const QFontMetricsF capitalMetrics(capitalFont);
    // The extra 6 is the gap between the capital and the lines beside it.
    layout.capitalBox = QRectF(0, 0, capitalMetrics.horizontalAdvance(layout.capital) + 6, capitalMetrics.ascent() * 0.92);

    const QFont bodyFont = book_style::serif(m_pixels);
    const double lineHeight = QFontMetricsF(bodyFont).height() * 1.1;
    layout.body = std::make_shared<QTextLayout>(m_text.mid(1), bodyFont);
    layout.body->beginLayout();
    double y = 0;
    for (;;) {
        QTextLine line = layout.body->createLine();
        if (!line.isValid())
            break;
        // A line is indented when its top lies above the capital's lower edge: with a box 40 high
        // and lines of 17, those at 0, 17 and 34 are indented and the one at 51 gets the full
        // width.
        const bool besideCapital = y < layout.capitalBox.height();
        const double indent = besideCapital ? layout.capitalBox.width() : 0;
        line.setLineWidth(width - indent);
        line.setPosition(QPointF(indent, y));
        y += lineHeight;
    }
    layout.body->endLayout();
    // A text of one or two lines may end above the capital's foot, so the taller of the two
    // counts.
    layout.height = std::max(y, layout.capitalBox.height());
    return layout;
}

int PreparationOpening::heightForWidth(int width) const
{
    return qCeil(layoutFor(width).height);
}

QSize PreparationOpening::sizeHint() const
{
    return {360, heightForWidth(360)};
}

void PreparationOpening::paintEvent(QPaintEvent*)
{
    const Layout layout = layoutFor(width());
    if (!layout.body)
        return;
    // The text goes into its own transparent image first, because the fade below scales the alpha
    // of everything already drawn; straight on the widget it would also hit what lies behind.
    QImage ink(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    ink.setDevicePixelRatio(devicePixelRatioF());
    ink.fill(Qt::transparent);
    {
        QPainter p(&ink);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(book_style::uncial(m_pixels * 3.1));
        p.setPen(book_style::kHeaderInk);
        p.drawText(layout.capitalBox, Qt::AlignLeft | Qt::AlignBottom, layout.capital);
        p.setPen(book_style::kBodyInk);
        layout.body->draw(&p, QPointF(0, 0));
        // Fully there down to 35 % of the height, gone at the bottom edge.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // With DestinationIn only the gradient's alpha matters: black keeps the ink and
        // transparent removes it. The colour black never shows.
        QLinearGradient fade(QPointF(0, 0), QPointF(0, height()));
        fade.setColorAt(0.0, Qt::black);
        fade.setColorAt(0.35, Qt::black);
        fade.setColorAt(1.0, Qt::transparent);
        p.fillRect(rect(), fade);
    }
    QPainter(this).drawImage(0, 0, ink);
}

} // namespace quillmere

#include "moc_preparation_opening.cpp"
