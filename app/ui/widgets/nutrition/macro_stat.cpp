/*
 * Stacks a percentage, grams and a name as three labels in one column. The labels are the only
 * store of the texts, so the text getters read them back from there, while the colour is kept in a
 * field of its own.
 */
#include "ui/widgets/nutrition/macro_stat.h"

#include "theme/theme_context.h"
#include "ui/widgets/nutrition/nutrition_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

MacroStat::MacroStat(qint64 percent, const QString& grams, const QString& label, const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    // The colours are looked up through the parent and read once, here in the constructor.
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_percent = nutritionLabel(QString::number(percent) + QLatin1Char('%'), 20, 700, color, this);
    m_grams = nutritionLabel(grams, 14, 600, colors.ink, this);
    m_label = nutritionLabel(label, 12, 400, colors.inkSecondary, this);
    column->addWidget(m_percent);
    column->addWidget(m_grams);
    column->addWidget(m_label);
}

QString MacroStat::percentText() const
{
    return m_percent->text();
}

QString MacroStat::gramsText() const
{
    return m_grams->text();
}

QString MacroStat::labelText() const
{
    return m_label->text();
}

} // namespace quillmere

#include "moc_macro_stat.cpp"
