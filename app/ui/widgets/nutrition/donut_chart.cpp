/*
 * Paints the donut, then stacks the calorie number and its unit as a two-line block in the middle.
 * The segments and calories are set once by the constructor; fonts and colours are looked up
 * during each paint.
 */
#include "ui/widgets/nutrition/donut_chart.h"

#include "theme/theme_context.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QPainter>

namespace quillmere {

DonutChart::DonutChart(std::vector<DonutSegment> segments, qint64 calories, QWidget* parent)
    : QWidget(parent)
    , m_segments(std::move(segments))
    , m_calories(calories)
{
    setFixedSize(kSide, kSide);
}

void DonutChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    DonutPainter::paint(painter, box, m_segments, NutritionInks::of(this).outline);

    const AppColors colors = appColors(this);
    QFont number = font();
    number.setPixelSize(24);
    number.setWeight(QFont::Bold);
    QFont unit = font();
    unit.setPixelSize(12);
    const int numberHeight = QFontMetrics(number).height();
    const int unitHeight = QFontMetrics(unit).height();
    // Half the combined line height above the centre, so the pair is centred as one block. With
    // line heights of 30 and 16 in the 120 box, the number starts at 60 - 23 = 37 and the unit at
    // 67.
    const double top = box.center().y() - (numberHeight + unitHeight) / 2.0;
    painter.setFont(number);
    painter.setPen(colors.ink);
    painter.drawText(QRectF(0, top, box.width(), numberHeight), Qt::AlignCenter, QString::number(m_calories));
    painter.setFont(unit);
    painter.setPen(colors.inkSecondary);
    painter.drawText(QRectF(0, top + numberHeight, box.width(), unitHeight), Qt::AlignCenter, QStringLiteral("cal"));
}

} // namespace quillmere

#include "moc_donut_chart.cpp"
