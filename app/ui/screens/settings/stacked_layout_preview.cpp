/*
 * Paints a miniature recipe page from top to bottom in a single paintEvent. A running y coordinate
 * carries the layout: each section draws at y and then advances it, so changing one step moves
 * everything below. Colours and section titles are fetched on each paint, and the widget keeps no
 * state of its own.
 */
#include "ui/screens/settings/stacked_layout_preview.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/layout_preview_paint.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

StackedLayoutPreview::StackedLayoutPreview(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("stackedLayoutPreview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QSize StackedLayoutPreview::sizeHint() const
{
    // The height has to hold the fixed steps in paintEvent. At 290 the area runs from 10 to 280;
    // the sections start at y 10, 89 and 163, and the nutrition sample covers 193 to 273.
    return {300, 290};
}

void StackedLayoutPreview::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const auto l10n = contextCatalogue(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(12, 10, -12, -10);
    double y = area.top();

    paintSectionChip(painter, this, {area.left(), y}, QStringLiteral(":/icons/checklist.svg"), l10n->ingredientsTitle(), colors.accent);
    y += 28;
    for (int i = 0; i < 3; ++i) {
        painter.setPen(QPen(withOpacity(colors.inkMuted, 0.6), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(area.left() + 2, y + 1, 8, 8));
        // The 18 px taken off the width matches the shift to the right, so the bar ends at the
        // area's right edge.
        paintPlaceholderBar(painter, this, QRectF(area.left() + 18, y + 2, area.width() - 18, 6));
        y += 15;
    }
    y += 6;

    const QColor secondary = previewSecondaryColor(this);
    paintSectionChip(painter, this, {area.left(), y}, QStringLiteral(":/icons/format_list_numbered.svg"), l10n->instructionsTitle(),
        secondary);
    y += 28;
    painter.setFont(controlFont(this, TextLook(9, 700)));
    for (int step = 1; step <= 2; ++step) {
        const QRectF dot(area.left(), y, 14, 14);
        // The step number below leaves a white pen set, which would outline the next dot if it
        // were not cleared here.
        painter.setPen(Qt::NoPen);
        painter.setBrush(secondary);
        painter.drawEllipse(dot);
        painter.setPen(Qt::white);
        painter.drawText(dot, Qt::AlignCenter, QString::number(step));
        paintPlaceholderBar(painter, this, QRectF(area.left() + 20, y + 4, area.width() - 20, 6));
        y += 20;
    }
    y += 6;

    paintSectionChip(painter, this, {area.left(), y}, QStringLiteral(":/icons/local_fire_department.svg"), l10n->nutritionTitle(),
        QColor(0xFFFF9800));
    y += 30;
    paintNutritionSample(painter, this, QRectF(area.left(), y, area.width(), 80), nutritionSampleLabels(this));
}

} // namespace quillmere

#include "moc_stacked_layout_preview.cpp"
