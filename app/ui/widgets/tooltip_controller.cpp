/*
 * Shows a widget's tooltip text in a small window after a set wait. An event filter on the widget
 * turns the pointer entering into a single-shot timer, whose timeout fills one reused window and
 * moves it to where tooltipPosition puts it. The events that end a tip all lead to cancel, which
 * stops the timer and hides the window but keeps it for the next showing.
 */
#include "ui/widgets/tooltip_controller.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

constexpr int kMargin = 10;
constexpr int kPadX = 8;
constexpr int kPadY = 4;

// The small window that carries the text. Painted by hand so that the text is never read as
// markup (tips carry cookbook and user names).
class TooltipBubble final : public QWidget {
public:
    explicit TooltipBubble(QWidget* owner)
        : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        setObjectName(QStringLiteral("tooltip-bubble"));
        // If showing the tip activated it, the owner's window would lose activation, and the
        // controller cancels the tip on WindowDeactivate.
        setAttribute(Qt::WA_ShowWithoutActivating);
        // The tip may overlap its widget. If it took the mouse, the widget would get a Leave, and
        // the tip would hide as soon as it appeared.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        setFont(QToolTip::font());
    }

    void setContent(const QString& text, const QColor& fill, const QColor& ink)
    {
        m_text = text;
        m_fill = fill;
        m_ink = ink;
        // The large rectangle is just ample room: without a word-wrap flag only line breaks in the
        // text start a new line. paintEvent draws with the same flags, so the measured size fits.
        const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop, m_text);
        resize(bounds.width() + 2 * kPadX, bounds.height() + 2 * kPadY);
        update();
    }


protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_fill);
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        painter.setPen(m_ink);
        painter.drawText(rect().adjusted(kPadX, kPadY, -kPadX, -kPadY), Qt::AlignLeft | Qt::AlignTop, m_text);
    }

private:
    QString m_text;
    QColor m_fill;
    QColor m_ink;
};

} // namespace

QPoint tooltipPosition(const QRect& target, const QSize& tipSize, const QRect& bounds, const TooltipPlacement& placement)
{
    // For a target at top 100 with height 40, an offset of 24 and a tip 22 high, the centre is
    // 120, so the tip would start at 144 below or at 120 - 24 - 22 = 74 above.
    const double centreY = target.top() + target.height() / 2.0;
    const double belowTop = centreY + placement.verticalOffset;
    const double aboveTop = centreY - placement.verticalOffset - tipSize.height();
    // QRect::bottom() is the last row inside the rectangle, so the edge itself is one further.
    const bool fitsBelow = belowTop + tipSize.height() <= bounds.bottom() + 1 - kMargin;
    const bool fitsAbove = aboveTop >= bounds.top() + kMargin;
    // When both sides fit, or neither does, the preference decides.
    const bool below = fitsAbove == fitsBelow ? !placement.preferAbove : fitsBelow;
    const double y = below ? std::min(belowTop, double(bounds.bottom() + 1 - kMargin))
                           : std::max(aboveTop, double(bounds.top() + kMargin));

    // With bounds 400 wide, a tip of 100 leaves room 300 and x stays between 10 and 290 from the
    // left edge. A tip of 390 leaves 10, less than the two margins, so it is centred at 5;
    // std::clamp would get a lower limit above its upper one there.
    const int room = bounds.width() - tipSize.width();
    const double centred = target.left() + target.width() / 2.0 - tipSize.width() / 2.0;
    double x = 0;
    if (room <= 2 * kMargin)
        x = bounds.left() + room / 2.0;
    else
        x = std::clamp(centred, double(bounds.left() + kMargin), double(bounds.left() + room - kMargin));
    return {int(std::lround(x)), int(std::lround(y))};
}

TooltipController::TooltipController(QWidget* widget, const TooltipPlacement& placement)
    : QObject(widget), m_widget(widget), m_placement(placement)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TooltipController::showTip);
    widget->installEventFilter(this);
}

TooltipController* TooltipController::install(QWidget* widget, const TooltipPlacement& placement)
{
    if (TooltipController* existing = of(widget)) {
        existing->setPlacement(placement);
        return existing;
    }
    return new TooltipController(widget, placement);
}

TooltipController* TooltipController::of(const QWidget* widget)
{
    // The constructor makes the controller a child of its widget, which is how it is found again.
    // Direct children only, or the controller of a nested widget could be taken for this one.
    return widget ? widget->findChild<TooltipController*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void TooltipController::setPlacement(const TooltipPlacement& placement)
{
    // A wait already running keeps its length, but the tip it leads to is placed by the new
    // values.
    m_placement = placement;
}

void TooltipController::schedule()
{
    if (m_placement.waitMs <= 0) {
        showTip();
        return;
    }
    // Starting a running timer restarts it, so the wait counts from the latest call.
    m_timer.start(m_placement.waitMs);
}

void TooltipController::showTip()
{
    // A direct call may come while a wait is running, which would otherwise show the tip again
    // later.
    m_timer.stop();
    const QString text = m_widget->toolTip();
    if (text.isEmpty() || !m_widget->isVisible()) {
        cancel();
        return;
    }
    auto* bubble = static_cast<TooltipBubble*>(m_tip.data());
    // Null before the first showing, and again if the window was destroyed, as m_tip is a
    // QPointer. Only a TooltipBubble is ever stored in it, so the cast above holds.
    if (!bubble) {
        bubble = new TooltipBubble(m_widget);
        m_tip = bubble;
    }
    const QPalette palette = m_widget->palette();
    // Before the move below, because this sets the size that the position is worked out from.
    bubble->setContent(text, palette.color(QPalette::ToolTipBase), palette.color(QPalette::ToolTipText));
    const QWidget* window = m_widget->window();
    // The limits are the widget's window, not the screen, in global coordinates because the tip is
    // a window of its own.
    const QRect bounds(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect target(m_widget->mapToGlobal(QPoint(0, 0)), m_widget->size());
    bubble->move(tooltipPosition(target, bubble->size(), bounds, m_placement));
    bubble->show();
    bubble->raise();
}

void TooltipController::cancel()
{
    m_timer.stop();
    if (m_tip)
        m_tip->hide();
}

std::optional<int> TooltipController::pendingWaitMs() const
{
    if (!m_timer.isActive())
        return std::nullopt;
    // The full wait, not the time left of it.
    return m_timer.interval();
}

bool TooltipController::isShowing() const
{
    return m_tip && m_tip->isVisible();
}

QWidget* TooltipController::tipWindow() const
{
    return m_tip;
}

bool TooltipController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        schedule();
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        cancel();
        break;
    case QEvent::ToolTip:
        return true; // the style's own tip would show a second one at the pointer
    default:
        break;
    }
    // The event goes on to the widget, so a press that cancels the tip still does its work there.
    return false;
}

} // namespace quillmere

#include "moc_tooltip_controller.cpp"
