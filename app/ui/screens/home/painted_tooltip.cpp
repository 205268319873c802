/*
 * Shows the tip at the pointer's global position, tied to the widget, or hides one still showing.
 */
#include "ui/screens/home/painted_tooltip.h"

#include <QHelpEvent>
#include <QString>
#include <QToolTip>

namespace quillmere {

void answerPaintedTooltip(QWidget* widget, const QHelpEvent& help, const QString& tip)
{
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help.globalPos(), tip, widget);
}

} // namespace quillmere
