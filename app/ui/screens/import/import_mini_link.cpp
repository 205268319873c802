/*
 * Draws a centred icon and label on a rounded surface and runs a callback when activated. Mouse
 * release and the activation keys both end in tap(), which can also be called directly. Colours
 * and font are read at paint time, and the label is shortened when the width cannot hold it.
 */
#include "ui/screens/import/import_mini_link.h"

#include "theme/app_colors.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kMiniLinkIcon = 16;

QColor primaryOf(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    // Without a theme around the widget, the app's accent colour stands in for the primary.
    return theme ? theme->colorScheme.primary : appColors(widget).accent;
}

} // namespace

ImportMiniLink::ImportMiniLink(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_icon(std::move(icon)), m_label(std::move(label)), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_label);
    setMinimumHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ImportMiniLink::sizeHint() const
{
    // The width ignores the label; the expanding policy lets the layout give more, and paintEvent
    // elides what does not fit.
    return {140, 40};
}

void ImportMiniLink::tap()
{
    if (m_onTap)
        m_onTap();
}

void ImportMiniLink::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    const QColor primary = primaryOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = colors.surfaceHigh;
    fill.setAlphaF(0.5);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(pill, fill);
    // The painter has no brush at this point, so drawPath adds only the outline that marks
    // keyboard focus.
    if (hasFocus()) {
        p.setPen(QPen(primary, 1.5));
        p.drawPath(pill);
    }
    QFont font = this->font();
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    p.setFont(font);
    // The 28 is the 6 px gap plus 11 px at each side. At width 140 the text may take 96 px, so a
    // 60 px label gets 64 and a longer one is cut at 96.
    const int textWidth = std::min(p.fontMetrics().horizontalAdvance(m_label) + 4, width() - kMiniLinkIcon - 28);
    // Icon, gap and text are centred as one group: with 64 px of text in 140, the icon starts at
    // 27 and the text at 49.
    const int left = (width() - kMiniLinkIcon - 6 - textWidth) / 2;
    p.drawPixmap(QPointF(left, (height() - kMiniLinkIcon) / 2.0), AppIcons::pixmap(m_icon, kMiniLinkIcon, primary, devicePixelRatioF()));
    p.setPen(primary);
    p.drawText(QRect(left + kMiniLinkIcon + 6, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
        p.fontMetrics().elidedText(m_label, Qt::ElideRight, textWidth));
}

void ImportMiniLink::mouseReleaseEvent(QMouseEvent* event)
{
    // Letting go outside the widget cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void ImportMiniLink::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        tap();
    else
        QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_import_mini_link.cpp"
