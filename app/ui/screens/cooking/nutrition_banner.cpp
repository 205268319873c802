/*
 * Turns a recipe's nutrition values into short value and label pairs and shows them as equal
 * columns on a tinted band. pills() is a separate step that needs no widget: the caller can look
 * at the list first and then hand it to the constructor, which builds the labels once. The values
 * are fixed from then on, so another scale needs a new banner.
 */
#include "ui/screens/cooking/nutrition_banner.h"

#include "l10n/app_localizations.h"
#include "theme/color_math.h"
#include "theme/theme_context.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

namespace {

QString rounded(double value, double scale, const char* suffix)
{
    // std::round takes halves away from zero.
    return QString::number(qint64(std::round(value * scale))) + QLatin1String(suffix);
}

} // namespace

QList<NutritionBanner::Pill> NutritionBanner::pills(const NutritionData& nutrition, double scale,
    const AppLocalizations& l10n)
{
    QList<Pill> pills;
    // The test is for presence, not size: a missing value gets no pill, while a stored zero shows
    // as 0. With none present the list is empty.
    if (nutrition.calories)
        pills.append({rounded(*nutrition.calories, scale, ""), l10n.nutrientCal()});
    if (nutrition.protein)
        pills.append({rounded(*nutrition.protein, scale, "g"), l10n.nutrientProtein()});
    if (nutrition.carbohydrates)
        pills.append({rounded(*nutrition.carbohydrates, scale, "g"), l10n.nutrientCarbs()});
    if (nutrition.fat)
        pills.append({rounded(*nutrition.fat, scale, "g"), l10n.nutrientFat()});
    return pills;
}

NutritionBanner::NutritionBanner(const QList<Pill>& pills, QWidget* parent) : QWidget(parent), m_pills(pills)
{
    const AppColors colors = appColors(parent ? parent : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(0);
    for (const Pill& pill : m_pills) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* value = new QLabel(pill.value, this);
        QFont valueFont = value->font();
        valueFont.setPixelSize(16);
        valueFont.setBold(true);
        value->setFont(valueFont);
        value->setAlignment(Qt::AlignHCenter);
        value->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name(QColor::HexArgb)));
        auto* label = new QLabel(pill.label, this);
        QFont labelFont = label->font();
        labelFont.setPixelSize(10);
        label->setFont(labelFont);
        label->setAlignment(Qt::AlignHCenter);
        label->setStyleSheet(
            QStringLiteral("color: %1;").arg(color::withOpacity(colors.ink, 0.7).name(QColor::HexArgb)));
        column->addWidget(value);
        column->addWidget(label);
        // The equal stretch shares the width evenly among however many pills there are.
        row->addLayout(column, 1);
    }
}

void NutritionBanner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The strip is the page's ink at 10%, so it reads as a band in light and dark alike.
    painter.fillRect(rect(), color::withOpacity(appColors(this).ink, 0.10));
}

} // namespace quillmere

#include "moc_nutrition_banner.cpp"
