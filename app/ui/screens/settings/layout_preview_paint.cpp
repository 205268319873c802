/*
 * Holds drawing helpers for sample content in layout previews: a section chip, a placeholder bar
 * and a nutrition block with fixed figures. They draw with the caller's painter and take fonts and
 * theme colours from the widget passed along. None of them saves the painter, so its pen, brush
 * and, where text is drawn, font are changed afterwards. The chip returns its box and the
 * nutrition block its height, so that a caller can place what follows.
 */
#include "ui/screens/settings/layout_preview_paint.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QFontMetricsF>
#include <QPainter>

namespace quillmere {

namespace {

const QColor kSampleProteinBlue(0xFF2196F3);
const QColor kSampleCarbsGreen(0xFF4CAF50);
const QColor kSampleFatOrange(0xFFFF9800);

} // namespace

NutritionSampleLabels nutritionSampleLabels(const QWidget* widget)
{
    const auto l10n = contextCatalogue(widget);
    return {l10n->nutritionProtein(), l10n->nutritionCarbsShort(), l10n->fat()};
}

// Falls back to the accent colour when no theme is found for the widget.
QColor previewSecondaryColor(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme ? theme->colorScheme.secondary : appColors(widget).accent;
}

QRectF paintSectionChip(QPainter& painter, const QWidget* widget, const QPointF& topLeft, const QString& icon,
    const QString& label, const QColor& color)
{
    const QFont font = controlFont(widget, TextLook(11, 700));
    const QFontMetricsF metrics(font);
    const double height = 22;
    // The label starts 8 + 14 + 4 = 26 px in, the offset used again for its text box below, and
    // has 10 px after it. A label 50 px wide makes a chip of 86.
    const QRectF box(topLeft, QSizeF(8 + 14 + 4 + metrics.horizontalAdvance(label) + 10, height));
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, 0.14));
    painter.drawRoundedRect(box, 6, 6);
    paintIcon(painter, widget, QRectF(box.left() + 8, box.top() + 4, 14, 14), icon, 14, color);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(QRectF(box.left() + 26, box.top(), box.width() - 26, height), Qt::AlignVCenter | Qt::AlignLeft, label);
    return box;
}

void paintPlaceholderBar(QPainter& painter, const QWidget* widget, const QRectF& box)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(appColors(widget).inkMuted, 0.22));
    // A radius of half the height rounds the ends fully.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

// Draws a calorie line and, 30 px lower, three chips of 40 px, so the height returned is 70
// whatever the box's own height; only its left, top and width are used.
double paintNutritionSample(QPainter& painter, const QWidget* widget, const QRectF& box, const NutritionSampleLabels& labels)
{
    const AppColors colors = appColors(widget);
    const QFont big = controlFont(widget, TextLook(18, 700));
    const QFont small = controlFont(widget, TextLook(11, 400));
    const QFont amount = controlFont(widget, TextLook(13, 700));
    double y = box.top();
    paintIcon(painter, widget, QRectF(box.left(), y + 2, 20, 20), QStringLiteral(":/icons/local_fire_department.svg"), 20, kSampleFatOrange);
    painter.setFont(big);
    painter.setPen(colors.accent);
    const QString calories = QStringLiteral("425");
    // The number is measured so that the unit can follow it: the digits start at 24 and the unit
    // at 28 plus their width, a gap of 4 px.
    const double caloriesWidth = QFontMetricsF(big).horizontalAdvance(calories);
    painter.drawText(QRectF(box.left() + 24, y, caloriesWidth + 2, 24), Qt::AlignVCenter | Qt::AlignLeft, calories);
    painter.setFont(small);
    painter.setPen(colors.inkMuted);
    painter.drawText(QRectF(box.left() + 28 + caloriesWidth, y + 4, 40, 20), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("cal"));
    y += 30;

    const struct {
        QString amount;
        QString label;
        QColor color;
    } chips[] = {{QStringLiteral("32g"), labels.protein, kSampleProteinBlue}, {QStringLiteral("45g"), labels.carbs, kSampleCarbsGreen},
        {QStringLiteral("18g"), labels.fat, kSampleFatOrange}};
    const double gap = 8;
    // Three chips and two gaps fill the width exactly: 316 px gives chips of 100, starting at 0,
    // 108 and 216.
    const double chipWidth = (box.width() - 2 * gap) / 3;
    const double chipHeight = 40;
    for (int i = 0; i < 3; ++i) {
        const QRectF chip(box.left() + i * (chipWidth + gap), y, chipWidth, chipHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(chips[i].color, 0.10));
        painter.drawRoundedRect(chip, 8, 8);
        painter.setFont(amount);
        painter.setPen(chips[i].color);
        painter.drawText(QRectF(chip.left(), chip.top() + 3, chip.width(), 18), Qt::AlignCenter, chips[i].amount);
        painter.setFont(small);
        painter.setPen(colors.inkMuted);
        // Translated labels can be longer than a chip; eliding to 6 px less than its width leaves
        // about 3 px free on each side.
        const QString label = QFontMetricsF(small).elidedText(chips[i].label, Qt::ElideRight, chip.width() - 6);
        painter.drawText(QRectF(chip.left(), chip.top() + 20, chip.width(), 16), Qt::AlignCenter, label);
    }
    return y + chipHeight - box.top();
}

} // namespace quillmere
