/*
 * Lays a see-through shade over a cover picture: it tracks the cover's size through an event
 * filter on its parent and paints a vertical gradient across itself.
 */
#include "ui/screens/community/community_cover_shade.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace quillmere {

CommunityCoverShade::CommunityCoverShade(QWidget* cover)
    : QWidget(cover)
{
    setObjectName(QStringLiteral("communityCoverShade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->installEventFilter(this);
    // Takes the current size at once, since the filter only reacts to later resizes.
    setGeometry(cover->rect());
}

bool CommunityCoverShade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CommunityCoverShade::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient shade(0, 0, 0, height());
    // On a 240-pixel cover the top shade fades out by 84, and the lower one grows from 144 to the
    // bottom edge.
    shade.setColorAt(0.0, QColor(0, 0, 0, 70));
    shade.setColorAt(0.35, QColor(0, 0, 0, 0));
    shade.setColorAt(0.6, QColor(0, 0, 0, 0));
    shade.setColorAt(1.0, QColor(0, 0, 0, 140));
    painter.fillRect(rect(), shade);
}

} // namespace quillmere

#include "moc_community_cover_shade.cpp"
