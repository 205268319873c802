/*
 * Lays out ready-made panel content with the donut and the macro figures side by side on top and
 * the detail rows below a divider. Shares, texts and colours come from the content as they are;
 * this code only decides their placing. Everything is built in the constructor, and the chart
 * pointer is kept for the getter while Qt's parent link owns the chart.
 */
#include "ui/widgets/nutrition/nutrition_donut_view.h"

#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/widgets/nutrition/donut_chart.h"
#include "ui/widgets/nutrition/macro_stat.h"
#include "ui/widgets/nutrition/nutrition_panel_content.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kDonutSubItemIndent = 16;

// Builds one line with the label on the left, then the value and an optional percentage badge
// pushed to the right by the stretch. The row and its badge have object names, so they can be
// found from outside. Sub-items are indented and smaller.
QWidget* detailRow(const NutritionPanelContent::NutrientLine& line, const AppColors& colors, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("nutrientRow_") + line.identifier);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(line.isSubItem ? kDonutSubItemIndent : 0, 3, 0, 3);
    layout->setSpacing(8);
    const double size = line.isSubItem ? 13 : 14;
    layout->addWidget(nutritionLabel(line.label, size, 400, line.isSubItem ? colors.inkSecondary : colors.ink, row));
    layout->addStretch(1);
    layout->addWidget(nutritionLabel(line.value, size, 600, colors.ink, row));
    if (line.percent) {
        auto* badge = nutritionLabel(QString::number(*line.percent) + QLatin1Char('%'), 11, 600, colors.inkSecondary, row);
        badge->setObjectName(QStringLiteral("percentBadge"));
        badge->setAlignment(Qt::AlignCenter);
        // The minimum width gives short figures such as "5%" and "12%" the same badge width, so
        // the values before them line up.
        badge->setMinimumWidth(40);
        // Setting a style sheet replaces the old one as a whole, so the badge's rules are added
        // after the text the label already has.
        badge->setStyleSheet(badge->styleSheet()
            + QStringLiteral("background: %1; border-radius: 8px; padding: 1px 6px;").arg(WidgetTheme::css(colors.surfaceHigh)));
        layout->addWidget(badge);
    }
    return row;
}

} // namespace

NutritionDonutView::NutritionDonutView(const NutritionPanelContent& content, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("nutritionDonutView"));
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* top = new QHBoxLayout;
    top->setSpacing(24);
    // The segments run protein, carbohydrates, fat, each share paired with its own colour. The
    // figures beside the chart follow the order of the content's list instead, so the two orders
    // are independent.
    m_chart = new DonutChart(
        {
            {content.shares.protein, content.colors.protein},
            {content.shares.carbohydrates, content.colors.carbohydrates},
            {content.shares.fat, content.colors.fat},
        },
        content.calories, this);
    top->addWidget(m_chart);
    auto* figures = new QHBoxLayout;
    figures->setSpacing(16);
    for (const NutritionPanelContent::MacroFigure& figure : content.macroFigures) {
        auto* stat = new MacroStat(figure.percent, figure.grams, figure.label, figure.color, this);
        stat->setObjectName(QStringLiteral("macroFigure_") + figure.identifier);
        // The equal stretch divides the width left by the chart evenly among the figures.
        figures->addWidget(stat, 1);
    }
    top->addLayout(figures, 1);
    column->addLayout(top);

    // Without detail rows the divider is left out too, so no rule hangs below the donut.
    if (!content.detailRows.empty()) {
        column->addSpacing(4);
        column->addWidget(nutritionDivider(colors.border, this));
        column->addSpacing(2);
        for (const NutritionPanelContent::NutrientLine& line : content.detailRows)
            column->addWidget(detailRow(line, colors, this));
    }
}

} // namespace quillmere

#include "moc_nutrition_donut_view.cpp"
