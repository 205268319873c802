/*
 * Covers a window with a picture of its old look and fades that picture out over the new one. The
 * applier's signals drive it in order: the one before the change grabs the window and shows the
 * overlay at full opacity, the one after it starts the animation, whose end hides the overlay
 * again.
 */
#include "ui/widgets/theme_cross_fade.h"

#include "theme/theme_applier.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

ThemeCrossFade::ThemeCrossFade(ThemeApplier& applier, QWidget* window)
    : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kDurationMs);
    m_animation->setStartValue(1.0);
    m_animation->setEndValue(0.0);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_opacity = value.toDouble();
        update();
    });
    connect(m_animation, &QVariantAnimation::finished, this, [this] {
        m_opacity = 0;
        // Frees the pixmap and makes fade() do nothing until the next capture.
        m_picture = QPixmap();
        hide();
    });
    connect(&applier, &ThemeApplier::themeAboutToChange, this, &ThemeCrossFade::capture);
    connect(&applier, &ThemeApplier::themeChanged, this, &ThemeCrossFade::fade);
    // No layout manages the overlay, so it watches the window's resizes to keep covering it.
    if (window)
        window->installEventFilter(this);
}

bool ThemeCrossFade::isFading() const
{
    return isVisible() && !m_picture.isNull();
}

void ThemeCrossFade::capture()
{
    QWidget* window = parentWidget();
    if (!window || !window->isVisible())
        return;
    // A change during a running fade must not let the old animation lower the new picture's
    // opacity.
    m_animation->stop();
    hide(); // the picture shows the window, not an earlier picture
    m_picture = window->grab();
    m_opacity = 1.0;
    setGeometry(window->rect());
    raise();
    show();
}

void ThemeCrossFade::fade()
{
    if (m_picture.isNull())
        return;
    m_animation->stop();
    m_animation->start();
}

bool ThemeCrossFade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void ThemeCrossFade::paintEvent(QPaintEvent*)
{
    if (m_picture.isNull() || m_opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    // Drawing into rect() stretches the picture if the window was resized during the fade.
    painter.drawPixmap(rect(), m_picture);
}

} // namespace quillmere

#include "moc_theme_cross_fade.cpp"
