#include "ui/screens/planner/planner_card.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

PlannerCard::PlannerCard(QWidget* content, int padding, QWidget* parent)
    : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("plannerCard"));
    auto* layout = new QVBoxLayout(this);
    // The border stays visible around content that paints to its edges.
    const int inset = std::max(padding, 1);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(content);
    content->installEventFilter(this);
    clipContent();
}

bool PlannerCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        clipContent();
    return QWidget::eventFilter(watched, event);
}

void PlannerCard::clipContent()
{
    // The card's own shape inside its border, in the content's coordinates. A mask cuts the
    // content's children too, which a clip in its own painting would not.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), kRadius - 0.5, kRadius - 0.5);
    shape.translate(-QPointF(m_content->pos()));
    m_content->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void PlannerCard::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ChromeTones::of(colors).hairline, 1));
    painter.setBrush(colors.canvas);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace quillmere

#include "moc_planner_card.cpp"
