/*
 * Paints a checkable button as a pill with a round thumb, at the left when off and at the right
 * when on. QAbstractButton supplies the check state and the handling of clicks and keys, so only
 * size and painting are done here.
 */
#include "ui/widgets/toggle_switch.h"

#include "theme/app_theme.h"
#include "theme/theme_context.h"

#include <QPainter>

namespace quillmere {

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ToggleSwitch::sizeHint() const
{
    return {52, 32};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    // Without an applied theme the switch still draws, in the default theme's colours.
    const std::optional<ThemeData> theme = themeOf(this);
    const ControlStyles styles
        = theme ? theme->controls : AppTheme::lightTheme(AppColorTheme::quillmere).controls;
    const bool on = isChecked();

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setBrush(on ? styles.toggle.trackOn : styles.toggle.trackOff);
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal diameter = track.height() - 8;
    // At 52 by 32 px the track is 50 by 30 from (1, 1) and the thumb 22 wide, so its x is 5 when
    // off and 25 when on.
    const qreal x = on ? track.right() - 4 - diameter : track.left() + 4;
    painter.setBrush(on ? styles.toggle.thumbOn : styles.toggle.thumbOff);
    painter.drawEllipse(QRectF(x, track.top() + 4, diameter, diameter));
}

} // namespace quillmere

#include "moc_toggle_switch.cpp"
