#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <optional>

class QWidget;

namespace quillmere {

// Where and when a tooltip shows. The offset is measured from the widget's centre line to the
// near edge of the tip, so a small offset lets the tip overlap the widget.
struct TooltipPlacement {
    int waitMs = 500;
    bool preferAbove = false;
    int verticalOffset = 24;
};

// The top-left corner of a tip of tipSize for a target rectangle, inside bounds (all in the same
// coordinates): above or below as preferred, on the other side when only that side has room, and
// centred on the target horizontally, kept 10 px inside bounds where they allow.
QPoint tooltipPosition(const QRect& target, const QSize& tipSize, const QRect& bounds, const TooltipPlacement& placement);

// Takes over a widget's tooltip: the widget's toolTip() text shows as plain text after its own
// wait and at its own place, instead of after the style's fixed delay at the pointer. The pointer
// leaving, a press on the widget, the widget hiding or its window losing the focus cancel a
// pending tip and hide a shown one. Owned by the widget it watches; GUI thread.
class TooltipController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TooltipController)

public:
    TooltipController(QWidget* widget, const TooltipPlacement& placement);

    // The controller of widget, made with the placement when it has none yet; the placement is
    // replaced when it has one.
    static TooltipController* install(QWidget* widget, const TooltipPlacement& placement);
    static TooltipController* of(const QWidget* widget);

    void setPlacement(const TooltipPlacement& placement);
    const TooltipPlacement& placement() const { return m_placement; }

    // The pointer entered: the tip shows once the wait is over.
    void schedule();
    bool isPending() const { return m_timer.isActive(); }
    // The wait the pending tip was scheduled with; none while nothing is pending.
    std::optional<int> pendingWaitMs() const;
    // Shows the tip now, as when the wait ends; nothing shows while the text is empty.
    void showTip();
    // Forgets a pending tip and hides a shown one.
    void cancel();
    bool isShowing() const;
    // The tip's window, null until the tip first shows.
    QWidget* tipWindow() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_widget = nullptr;
    TooltipPlacement m_placement;
    QTimer m_timer;
    QPointer<QWidget> m_tip;
};

} // namespace quillmere
