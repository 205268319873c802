/*
 * Turns mouse events into callbacks and a fading line, and leaves the geometry to its owner. Hover
 * and drag set two flags; setEmphasis() makes a target of them and animates m_emphasis, which
 * paintEvent() reads for colour and width. A left press starts a drag, moves report the distance
 * since the previous one, and the release ends it.
 */
#include "ui/layouts/pane_splitter.h"

#include "theme/theme_context.h"
#include "ui/widgets/chrome_tones.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace quillmere {

namespace {

constexpr int kFadeMs = 120;
constexpr double kAccentOpacity = 0.55;

QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
        float(a.blueF() + (b.blueF() - a.blueF()) * t), float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace

PaneSplitter::PaneSplitter(Actions actions, QWidget* parent) : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("pane-splitter"));
    setFixedWidth(kWidth);
    setCursor(Qt::SplitHCursor);
    setMouseTracking(true);
    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(kFadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_emphasis = value.toDouble();
        update();
    });
}

void PaneSplitter::setEmphasis()
{
    // Dragging counts too, so the line stays lit when the pointer runs off the handle. The fade
    // starts at the present value: turned back at 0.5, it goes on from there without a jump.
    const double target = m_hovered || m_dragging ? 1.0 : 0.0;
    m_fade->stop();
    m_fade->setStartValue(m_emphasis);
    m_fade->setEndValue(target);
    m_fade->start();
}

void PaneSplitter::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    setEmphasis();
}

void PaneSplitter::leaveEvent(QEvent*)
{
    m_hovered = false;
    setEmphasis();
}

void PaneSplitter::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_lastX = event->globalPosition().x();
    setEmphasis();
}

void PaneSplitter::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // Global, because the handle itself moves during a drag and local positions would shift with
    // it.
    const double x = event->globalPosition().x();
    const double dx = x - m_lastX;
    m_lastX = x;
    if (dx != 0 && m_actions.drag)
        m_actions.drag(dx);
}

void PaneSplitter::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragging)
        return;
    m_dragging = false;
    setEmphasis();
    if (m_actions.dragEnd)
        m_actions.dragEnd();
}

void PaneSplitter::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this in place of the second press, so m_dragging stays false and the release that
    // follows reports no dragEnd.
    if (event->button() == Qt::LeftButton && m_actions.reset)
        m_actions.reset();
}

void PaneSplitter::paintEvent(QPaintEvent*)
{
    const AppColors colors = appColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor line = mix(ChromeTones::of(colors).hairline, withOpacity(colors.accent, kAccentOpacity), m_emphasis);
    // From 1 px at rest to 2 px, centred in the 9 px handle: at 0.5 it is 1.5 px wide starting at
    // 3.75, hence the antialiasing.
    const double lineWidth = 1 + m_emphasis;
    painter.fillRect(QRectF((width() - lineWidth) / 2, 0, lineWidth, height()), line);
}

} // namespace quillmere

#include "moc_pane_splitter.cpp"
