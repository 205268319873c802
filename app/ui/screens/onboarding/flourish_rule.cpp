/*
 * Paints a small ornament in the middle of whatever width the layout gives: the widget stretches
 * sideways but keeps its hinted height of 18.
 */
#include "ui/screens/onboarding/flourish_rule.h"

#include "ui/screens/onboarding/book_style.h"

#include <QPainter>

namespace quillmere {

FlourishRule::FlourishRule(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FlourishRule::sizeHint() const
{
    return {160, 18};
}

void FlourishRule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont font = book_style::serif(18, true);
    const double tilde = QFontMetricsF(font).horizontalAdvance(QStringLiteral("~"));
    const double mid = height() / 2.0;
    const double cx = width() / 2.0;
    p.setPen(QPen(book_style::kGold, 1));
    // Each line is 48 long and stops 8 short of the glyph: in a 160 wide widget with a 10 wide
    // tilde they span 19 to 67 and 93 to 141.
    p.drawLine(QPointF(cx - tilde / 2 - 8 - 48, mid), QPointF(cx - tilde / 2 - 8, mid));
    p.drawLine(QPointF(cx + tilde / 2 + 8, mid), QPointF(cx + tilde / 2 + 8 + 48, mid));
    p.setFont(font);
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("~"));
}

} // namespace quillmere

#include "moc_flourish_rule.cpp"
