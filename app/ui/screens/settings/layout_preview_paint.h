#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace quillmere {

// Drawing shared by the recipe layout previews: section chips, placeholder bars and the sample
// nutrition, all painted in the widget's theme. The sample's labels come from the catalogue.

struct NutritionSampleLabels {
    QString protein;
    QString carbs;
    QString fat;
};

// The labels for `widget`'s language.
NutritionSampleLabels nutritionSampleLabels(const QWidget* widget);

// A small chip: icon and bold label on a tint of `color`; returns the chip's box.
QRectF paintSectionChip(QPainter& painter, const QWidget* widget, const QPointF& topLeft, const QString& icon,
    const QString& label, const QColor& color);
// A rounded grey placeholder bar.
void paintPlaceholderBar(QPainter& painter, const QWidget* widget, const QRectF& box);
// "425 cal" with its flame over the three macro chips spread across `box`; returns the height used.
double paintNutritionSample(QPainter& painter, const QWidget* widget, const QRectF& box, const NutritionSampleLabels& labels);
// The colour the previews give to instructions: the theme's secondary, else its accent.
QColor previewSecondaryColor(const QWidget* widget);

} // namespace quillmere
