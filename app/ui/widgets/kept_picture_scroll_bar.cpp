#include "ui/widgets/kept_picture_scroll_bar.h"

#include "ui/widgets/cached_stamp.h"

#include <QApplication>
#include <QHashFunctions>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace quillmere {

KeptPictureScrollBar::KeptPictureScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{
}

void KeptPictureScrollBar::paintEvent(QPaintEvent* event)
{
    // Which part is hovered or pressed is the bar's own state, not in its style option.
    if (underMouse() || isSliderDown()) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    const QPalette& colors = option.palette;
    // Style sheets, the application's and those over the bar, set colours the palette lacks.
    size_t sheets = qHash(qApp->styleSheet());
    for (const QWidget* w = this; w; w = w->parentWidget())
        sheets = qHashMulti(sheets, w->styleSheet());
    // Everything the style reads from the option, the widget's style and font, and the pixels.
    const QString key = stampKey(u"kept-scroll-bar|",
                            {qint64(quintptr(style())), colors.cacheKey(), qint64(colors.currentColorGroup()),
                                qint64(option.state), option.rect.width(), option.rect.height(), option.minimum,
                                option.maximum, option.sliderPosition, option.sliderValue, option.pageStep,
                                option.singleStep, qint64(option.orientation), qint64(option.upsideDown),
                                qint64(option.direction), qint64(std::lround(ratio * 1024)), qint64(foregroundRole()),
                                qint64(backgroundRole()), qint64(sheets)})
        + font().key();
    const QPixmap picture = cachedStamp(key, size() * ratio, ratio, [&](QPainter& stamp) {
        // What a painter on the widget starts with.
        stamp.setPen(QPen(colors.brush(foregroundRole()), 1));
        stamp.setBackground(colors.brush(backgroundRole()));
        stamp.setFont(font());
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &stamp, this);
    });
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture);
}

} // namespace quillmere

#include "moc_kept_picture_scroll_bar.cpp"
