#pragma once

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QWidget;

namespace quillmere {

// The theme roles the nutrition views draw with beside the app's semantic colours.
struct NutritionInks {
    QColor primary;
    QColor outline;
    QColor outlineVariant;

    // The roles of the widget's theme; the semantic accent and border when it carries none.
    static NutritionInks of(const QWidget* widget);
};

// A plain-text label of the nutrition views in a fixed pixel size, weight and colour.
QLabel* nutritionLabel(const QString& text, double pixelSize, int weight, const QColor& color, QWidget* parent);

// A one-pixel rule in the given colour.
QFrame* nutritionDivider(const QColor& color, QWidget* parent);

} // namespace quillmere
