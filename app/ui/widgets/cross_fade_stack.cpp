/*
 * Switches pages by grabbing a picture of the old one, making the new one current and fading the
 * picture out above it. The veil is a plain child of the stack and not one of its pages, so it
 * adds nothing to the page count. The animation drives its opacity from 1 to 0.
 */
#include "ui/widgets/cross_fade_stack.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

namespace {

// The old page's picture at the fade's opacity.
class FadeVeil final : public QWidget {
public:
    explicit FadeVeil(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

    QPixmap picture;
    double opacity = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (picture.isNull() || opacity <= 0)
            return;
        QPainter painter(this);
        painter.setOpacity(opacity);
        painter.drawPixmap(QPoint(0, 0), picture);
    }
};

} // namespace

CrossFadeStack::CrossFadeStack(QWidget* parent) : QStackedWidget(parent)
{
    auto* veil = new FadeVeil(this);
    m_veil = veil;
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kDurationMs);
    m_animation->setStartValue(1.0);
    m_animation->setEndValue(0.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [veil](const QVariant& value) {
        veil->opacity = value.toDouble();
        veil->update();
    });
    // Dropping the picture frees its pixels and marks the veil as unused for the next change.
    connect(m_animation, &QVariantAnimation::finished, this, [veil] {
        veil->picture = QPixmap();
        veil->hide();
    });
}

void CrossFadeStack::fadeTo(QWidget* page)
{
    QWidget* shown = currentWidget();
    if (!page || page == shown)
        return;
    auto* veil = static_cast<FadeVeil*>(m_veil);
    m_animation->stop();
    veil->hide();
    if (shown && isVisible()) {
        // The grab has to come before setCurrentWidget(), while the old page is still the one on
        // show.
        veil->picture = shown->grab();
        veil->opacity = 1.0;
    }
    setCurrentWidget(page);
    if (veil->picture.isNull())
        return;
    veil->setGeometry(rect());
    // The new page has just been made current, so the veil is lifted above it again.
    veil->raise();
    veil->show();
    m_animation->start();
}

bool CrossFadeStack::isFading() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

} // namespace quillmere

#include "moc_cross_fade_stack.cpp"
