/*
 * Combines a ring chart with three figures and switches between side by side and stacked by width.
 * The constructor derives the shares from the grams and feeds chart and legend in the same order,
 * so that they correspond. arrange() runs once there and again on each resize. heightForWidth()
 * tests the same threshold, so the height asked of a parent layout fits the arrangement used at
 * that width.
 */
#include "ui/widgets/nutrition/macro_ring.h"

#include "ui/widgets/nutrition/macro_ring_chart.h"
#include "ui/widgets/nutrition/macro_stat.h"
#include "ui/widgets/nutrition/nutrition_figures.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace quillmere {

MacroRing::MacroRing(double calories, double protein, double carbohydrates, double fat, std::optional<QString> caption,
    QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("macroRing"));
    // Protein goes in first here, while the chart and legend put carbohydrates first, so the
    // results are picked by field name. The calories play no part in the shares; they are only
    // shown.
    const NutritionFigures::MacroShares shares = NutritionFigures::macroShares(protein, carbohydrates, fat);
    m_chart = new MacroRingChart({shares.carbohydrates, shares.fat, shares.protein},
        NutritionFigures::wholeNumber(calories), std::move(caption), this);

    struct Figure {
        double share;
        double grams;
        const char* label;
        QRgb color;
    };
    // Fixed English labels: the ring's legend does not follow the catalogue.
    const Figure figures[] = {
        {shares.carbohydrates, carbohydrates, "Carbs", RingPainter::kCarbohydrates},
        {shares.fat, fat, "Fat", RingPainter::kFat},
        {shares.protein, protein, "Protein", RingPainter::kProtein},
    };
    m_legend = new QBoxLayout(QBoxLayout::LeftToRight);
    m_legend->setSpacing(16);
    for (int i = 0; i < 3; ++i) {
        const Figure& figure = figures[i];
        // The share is scaled to a percentage before it becomes a whole number, so 0.25 is passed
        // on as 25.
        m_stats[i] = new MacroStat(NutritionFigures::wholeNumber(figure.share * 100),
            QString::number(NutritionFigures::wholeNumber(figure.grams)) + QStringLiteral(" g"),
            QString::fromLatin1(figure.label), QColor::fromRgba(figure.color), this);
        m_legend->addWidget(m_stats[i]);
    }
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_chart, 0, Qt::AlignCenter);
    m_layout->addLayout(m_legend, 1);
    // Needs the chart and both layouts in place, and sets the direction before any resize event
    // has arrived.
    arrange(width());
}

int MacroRing::heightForWidth(int width) const
{
    // The three entries sit in one row, and the first one's height stands for the whole legend.
    const int legend = m_stats[0]->sizeHint().height();
    if (width >= kBesideFromWidth)
        return std::max(MacroRingChart::kSide, legend);
    return MacroRingChart::kSide + kGapBelow + legend;
}

void MacroRing::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void MacroRing::arrange(int width)
{
    const bool beside = width >= kBesideFromWidth;
    const bool changed = beside != m_beside;
    m_beside = beside;
    m_layout->setDirection(beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_layout->setSpacing(beside ? kGapBeside : kGapBelow);
    m_layout->setAlignment(m_chart, beside ? Qt::AlignVCenter : Qt::AlignHCenter);
    // Requested only when the width crosses the threshold, since this also runs inside resize
    // events and would otherwise ask for a new layout at each step. m_beside starts true, so a
    // first pass below 420 counts as a change.
    if (changed)
        updateGeometry();
}

} // namespace quillmere

#include "moc_macro_ring.cpp"
