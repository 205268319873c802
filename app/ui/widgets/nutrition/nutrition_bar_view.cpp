/*
 * Lays out ready-made panel content as a column: an optional calories header closed by a divider,
 * then one item for each entry of the bars. It computes no amounts; which parts appear depends on
 * which optional values the content holds. The constructor does all the work and the child widgets
 * belong to this view through Qt's parent links.
 */
#include "ui/widgets/nutrition/nutrition_bar_view.h"

#include "theme/theme_context.h"
#include "ui/widgets/nutrition/nutrient_bar.h"
#include "ui/widgets/nutrition/nutrition_panel_content.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kSubItemIndent = 16;

// Builds one nutrient as a text row with a bar below it. The object name carries the identifier,
// so an item can be found from outside. Sub-items are indented by 16 and set one size smaller,
// with the label in the secondary ink.
QWidget* barItem(const NutritionPanelContent::NutrientLine& line, const AppColors& colors, QWidget* parent)
{
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("nutrientBar_") + line.identifier);
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(line.isSubItem ? kSubItemIndent : 0, 4, 0, 4);
    column->setSpacing(5);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    const double size = line.isSubItem ? 13 : 14;
    row->addWidget(nutritionLabel(line.label, size, 500, line.isSubItem ? colors.inkSecondary : colors.ink, item));
    row->addWidget(nutritionLabel(line.value, size, 400, colors.inkSecondary, item));
    // The stretch takes the spare width, so label and value stay together on the left and the
    // percentage goes to the right edge.
    row->addStretch(1);
    if (line.percent) {
        auto* percent = nutritionLabel(QString::number(*line.percent) + QLatin1Char('%'), 13, 600, colors.ink, item);
        percent->setObjectName(QStringLiteral("percent"));
        row->addWidget(percent);
    }
    column->addLayout(row);
    // Without a percentage there is neither figure nor bar, only the text row. The line's bar
    // colour is meaningful only with a percentage, so it is read only here.
    if (line.percent)
        column->addWidget(new NutrientBar(*line.percent, line.barColor, item));
    return item;
}

} // namespace

NutritionBarView::NutritionBarView(const NutritionPanelContent& content, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("nutritionBarView"));
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    // Unset calories drop the whole header, divider included, and the list starts at the top.
    // Calories of 0 are a set value and still show.
    if (content.barCalories) {
        auto* row = new QHBoxLayout;
        row->setSpacing(6);
        // The three labels differ in size (15, 24 and 13), so they are aligned on their baselines
        // rather than their centres.
        row->addWidget(nutritionLabel(content.caloriesLabel, 15, 600, colors.ink, this), 0, Qt::AlignBaseline);
        row->addStretch(1);
        auto* value = nutritionLabel(QString::number(*content.barCalories), 24, 700, content.colors.calories, this);
        value->setObjectName(QStringLiteral("barCalories"));
        row->addWidget(value, 0, Qt::AlignBaseline);
        row->addWidget(nutritionLabel(QStringLiteral("kcal"), 13, 400, colors.inkSecondary, this), 0, Qt::AlignBaseline);
        column->addLayout(row);
        if (content.servingsCalories) {
            auto* other = nutritionLabel(*content.servingsCalories, 12, 400, colors.inkSecondary, this);
            other->setObjectName(QStringLiteral("servingsCalories"));
            other->setAlignment(Qt::AlignRight);
            column->addWidget(other);
        }
        column->addSpacing(4);
        column->addWidget(nutritionDivider(colors.border, this));
        column->addSpacing(4);
    }
    for (const NutritionPanelContent::NutrientLine& line : content.bars)
        column->addWidget(barItem(line, colors, this));
}

} // namespace quillmere

#include "moc_nutrition_bar_view.cpp"
