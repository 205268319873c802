/*
 * Shows a grade through two means: child labels carry the caption and the word, while paintEvent
 * draws the box, the circle and the symbol. An empty fixed-size widget in the layout reserves the
 * circle's place, and the painting follows its geometry, so the layout alone decides where the
 * circle goes.
 */
#include "ui/screens/import/product_grade_badge.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kCircle = 40;

} // namespace

ProductGradeBadge::ProductGradeBadge(const QString& caption, GradeLook look, QWidget* parent)
    : QWidget(parent), m_look(std::move(look))
{
    setObjectName(QStringLiteral("productGradeBadge"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    auto* title = new QLabel(caption, this);
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter);
    title->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(m_look.color.name()));
    column->addWidget(title);
    // Must stay without a background, because children are painted over their parent and a filled
    // slot would cover the circle.
    m_circleSlot = new QWidget(this);
    m_circleSlot->setFixedSize(kCircle, kCircle);
    column->addWidget(m_circleSlot, 0, Qt::AlignHCenter);
    m_word = new QLabel(m_look.word, this);
    m_word->setTextFormat(Qt::PlainText);
    m_word->setAlignment(Qt::AlignHCenter);
    m_word->setWordWrap(true);
    m_word->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(m_look.color.name()));
    column->addWidget(m_word);
    // The symbol is painted and not held by a label, so it is named here. Symbol "4" with an empty
    // word gives "NOVA 4", without a trailing space.
    setAccessibleName(caption + u' ' + m_look.symbol + (m_look.word.isEmpty() ? QString() : u' ' + m_look.word));
}

QRect ProductGradeBadge::circleRect() const
{
    return m_circleSlot->geometry();
}

void ProductGradeBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor tint = m_look.color;
    tint.setAlphaF(0.1);
    QColor border = m_look.color;
    border.setAlphaF(0.4);
    p.setPen(QPen(border, 1));
    p.setBrush(tint);
    // The half-pixel inset keeps the 1 px border inside the widget: at width 100 the path runs
    // from 0.5 to 99.5.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QRectF circle = circleRect();
    p.setPen(Qt::NoPen);
    p.setBrush(m_look.color);
    p.drawEllipse(circle);
    QFont font = p.font();
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, m_look.symbol);
}

} // namespace quillmere

#include "moc_product_grade_badge.cpp"
