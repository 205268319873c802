#include "ui/screens/planner/planner_card.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

PlannerCard::PlannerCard(QWidget* content, int padding, QWidget* parent) : QWidget(parent), m_content(content)
{
    setObjectName(QStringLiteral("plannerCard"));
    auto* layout = new QVBoxLayout(this);
    // The border stays visible around content that paints to its edges.
    const int inset = std::max(padding, 1);
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->addWidget(content);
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
