/*
 * Hands one icon to paintIcon() at each paint, with a colour computed afresh from the current
 * theme.
 */
#include "ui/widgets/icon_view.h"

#include "theme/theme_context.h"
#include "ui/widgets/control_paint.h"

#include <QPainter>

namespace quillmere {

IconView::IconView(const QString& icon, int size, Ink ink, QWidget* parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_size(size)
    , m_ink(std::move(ink))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(size, size);
}

QColor IconView::inkColor() const
{
    const AppColors colors = appColors(this);
    // An empty ink function is allowed and means the theme's plain ink colour; calling it untested
    // would throw.
    return m_ink ? m_ink(colors) : colors.ink;
}

void IconView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintIcon(painter, this, rect(), m_icon, m_size, inkColor());
}

} // namespace quillmere

#include "moc_icon_view.cpp"
