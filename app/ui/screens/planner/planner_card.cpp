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
    : QWidget(parent), m_content(content), m_inset(std::max(padding, 1))
{
    setObjectName(QStringLiteral("plannerCard"));
    auto* layout = new QVBoxLayout(this);
    // The border stays visible around content that paints to its edges.
    layout->setContentsMargins(m_inset, m_inset, m_inset, m_inset);
    layout->addWidget(content);
    content->installEventFilter(this);
    clipContent();
}

bool PlannerCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Resize)
        clipContent();
    return QWidget::eventFilter(watched, event);
}

void PlannerCard::clipContent()
{
    // A mask cuts the content's children too, which a clip in its own painting would not. Its
    // corners follow the inner edge of the border.
    const double radius = std::max(0.0, kRadius - m_inset);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(m_content->size())), radius, radius);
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
