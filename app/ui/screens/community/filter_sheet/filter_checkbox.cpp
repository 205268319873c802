/*
 * Draws a check box from one number, the fill, which runs from 0 for unchecked to 1 for checked.
 * setChecked changes the state at once and starts the fade; each animation step stores the new
 * fill and asks for a repaint, and paintEvent works out the outline, background and mark from it.
 */
#include "ui/screens/community/filter_sheet/filter_checkbox.h"

#include "theme/app_icons.h"
#include "theme/theme_context.h"

#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

FilterCheckbox::FilterCheckbox(bool checked, QWidget* parent) : QWidget(parent), m_checked(checked), m_fill(checked ? 1 : 0)
{
    setFixedSize(kSize, kSize);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fill = value.toDouble();
        update();
    });
}

void FilterCheckbox::setChecked(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    m_fade->stop();
    // Starting from the present fill lets a change in mid-fade turn round without a jump:
    // unchecked at 0.4, it runs from 0.4 down to 0.
    m_fade->setStartValue(m_fill);
    m_fade->setEndValue(checked ? 1.0 : 0.0);
    m_fade->start();
}

void FilterCheckbox::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 px pen is centred on the path, so the 1 px inset keeps the outer half of the outline
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor border = colors.border;
    QColor accent = colors.accent;
    QColor mixed;
    mixed.setRgbF(border.redF() + (accent.redF() - border.redF()) * m_fill, border.greenF() + (accent.greenF() - border.greenF()) * m_fill,
        border.blueF() + (accent.blueF() - border.blueF()) * m_fill);
    QColor fill = accent;
    fill.setAlphaF(m_fill);
    painter.setPen(QPen(mixed, 2));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 7, 7);
    if (m_fill > 0) {
        painter.setOpacity(m_fill);
        AppIcons::icon(QStringLiteral(":/icons/check.svg"), colors.onAccent, 18).paint(&painter, QRect(4, 4, 18, 18));
    }
}

} // namespace quillmere

#include "moc_filter_checkbox.cpp"
