/*
 * Draws one framed sample page, with its contents chosen by the kind fixed at construction. The
 * frame comes first, then a clip just inside it, then the rows at fixed pixel steps from the top
 * of the inner area. Nothing adapts to the height: rows that do not fit are cut off by the clip.
 */
#include "ui/screens/settings/tabbed_preview_page.h"

#include "theme/theme_context.h"
#include "ui/screens/settings/layout_preview_paint.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

TabbedPreviewPage::TabbedPreviewPage(Kind kind, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
{
    setObjectName(QStringLiteral("tabbedPreviewPage"));
    setAttribute(Qt::WA_TransparentForMouseEvents); // the page view takes the drags
}

void TabbedPreviewPage::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixels put the 1 px border on whole pixels: its left edge covers 6 to 7 instead of
    // straddling two columns.
    const QRectF frame = QRectF(rect()).adjusted(6.5, 2.5, -6.5, -2.5);
    painter.setPen(QPen(withOpacity(colors.border, 0.7), 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(frame, 8, 8);
    const QRectF area = frame.adjusted(10, 10, -10, -10);
    // Set after the frame is drawn, so the border itself is not clipped.
    painter.setClipRect(frame.adjusted(1, 1, -1, -1));
    switch (m_kind) {
    case Kind::nutrition:
        paintNutritionSample(painter, this, area, nutritionSampleLabels(this));
        break;
    case Kind::ingredients:
        for (int i = 0; i < 4; ++i) {
            const double y = area.top() + i * 16;
            painter.setPen(QPen(colors.accent, 1.4));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(QRectF(area.left() + 1, y + 1, 9, 9));
            paintPlaceholderBar(painter, this, QRectF(area.left() + 18, y + 3, area.width() - 18, 6));
        }
        break;
    case Kind::instructions:
        painter.setFont(controlFont(this, TextLook(9, 700)));
        for (int step = 1; step <= 3; ++step) {
            // Steps count from 1 for the printed number, but offsets from 0, giving rows at 0, 24
            // and 48.
            const double y = area.top() + (step - 1) * 24;
            const QRectF dot(area.left(), y, 14, 14);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.accent);
            painter.drawEllipse(dot);
            painter.setPen(colors.onAccent);
            painter.drawText(dot, Qt::AlignCenter, QString::number(step));
            paintPlaceholderBar(painter, this, QRectF(area.left() + 20, y + 1, area.width() - 20, 6));
            // The second line keeps a fixed 80 px whatever the page width, while the first
            // stretches to the right edge.
            paintPlaceholderBar(painter, this, QRectF(area.left() + 20, y + 10, 80, 5));
        }
        break;
    }
}

} // namespace quillmere

#include "moc_tabbed_preview_page.cpp"
