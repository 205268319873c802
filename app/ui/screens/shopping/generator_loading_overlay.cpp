/*
 * Builds a layer the size of its window, with a centred card holding a spinner, and shows itself
 * straight from the constructor. It then follows the window's resizes through an event filter.
 * Mouse, wheel and key handlers accept their events so that these go no further.
 */
#include "ui/screens/shopping/generator_loading_overlay.h"

#include "theme/theme_context.h"
#include "ui/widgets/progress_ring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

GeneratorLoadingOverlay::GeneratorLoadingOverlay(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("generatorLoadingOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    auto* outer = new QVBoxLayout(this);
    m_card = new QWidget(this);
    m_card->setObjectName(QStringLiteral("generatorLoadingCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    const AppColors colors = appColors(window);
    m_card->setStyleSheet(QStringLiteral("#generatorLoadingCard { background: %1; border: 1px solid %2; border-radius: 12px; }")
                              .arg(colors.surface.name(), colors.border.name()));
    auto* padding = new QVBoxLayout(m_card);
    padding->setContentsMargins(24, 24, 24, 24);
    padding->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, m_card));
    outer->addWidget(m_card, 0, Qt::AlignCenter);
    // Without a window there is no size to copy and nothing to follow, so both steps are skipped.
    if (window) {
        setGeometry(window->rect());
        window->installEventFilter(this);
    }
    show();
    raise();
    // Key events go to the focused widget, so the overlay has to hold the focus for keyPressEvent
    // to swallow them.
    setFocus(Qt::OtherFocusReason);
}

void GeneratorLoadingOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgba(kScrim));
}

void GeneratorLoadingOverlay::mousePressEvent(QMouseEvent* event)
{
    // An ignored mouse event would travel on to the parent window; accepting it ends it here.
    event->accept();
}

void GeneratorLoadingOverlay::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void GeneratorLoadingOverlay::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void GeneratorLoadingOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

bool GeneratorLoadingOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is only observed: the event is passed on, so the window still handles it itself.
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_generator_loading_overlay.cpp"
