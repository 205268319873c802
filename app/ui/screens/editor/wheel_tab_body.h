#pragma once

#include <QScrollArea>

#include "ui/screens/editor/wheel_tab_switch.h"

class QTabBar;

namespace quillmere {

class Clock;

// One tab body of the recipe editor: its own vertical scroll with a 16 px margin and a 100 px
// gap at the end, and the wheel past either end moving to the next or previous tab. The body
// scrolls as usual; only the wheel beyond an edge counts. Owned by the editor page; UI thread.
class WheelTabBody final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WheelTabBody)

public:
    WheelTabBody(QWidget* content, QTabBar& tabs, const Clock& clock, QWidget* parent = nullptr);

    // The wheel's movement in logical pixels, positive downwards: the pixel delta when the
    // device gives one, else what this area scrolls for that many notches (Qt's angle delta is
    // positive upwards, 120 a notch).
    double wheelPixels(const QPoint& pixelDelta, const QPoint& angleDelta) const;
    const WheelTabSwitch& wheelSwitch() const { return m_switch; }

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    QTabBar& m_tabs;
    const Clock& m_clock;
    WheelTabSwitch m_switch;
};

} // namespace quillmere
