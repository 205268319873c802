/*
 * Answers accessibility questions about one day cell by forwarding them to the strip with the
 * stored index. The strip is held through a QPointer, so an interface that outlives it turns
 * invalid and gives empty answers instead of reaching a deleted widget.
 */
#include "ui/screens/planner/week_strip_day_accessible.h"

#include "ui/screens/planner/week_strip.h"

#include <QWindow>

namespace quillmere {

WeekStripDayAccessible::WeekStripDayAccessible(WeekStrip* strip, int index) : m_strip(strip), m_index(index) {}

bool WeekStripDayAccessible::isValid() const
{
    return !m_strip.isNull();
}

QWindow* WeekStripDayAccessible::window() const
{
    return m_strip ? m_strip->window()->windowHandle() : nullptr;
}

QAccessibleInterface* WeekStripDayAccessible::parent() const
{
    return m_strip ? QAccessible::queryAccessibleInterface(m_strip.data()) : nullptr;
}

QString WeekStripDayAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !m_strip)
        return {};
    return m_strip->dayLabel(m_index);
}

QRect WeekStripDayAccessible::rect() const
{
    if (!m_strip)
        return {};
    // Cell edges are fractional, so the rectangle grows outwards to whole pixels: on a strip 320
    // wide, cell 1 runs from 45.7 to 91.4 and is reported as 45 to 92, slightly overlapping its
    // neighbours.
    const QRect cell = m_strip->cellRect(m_index).toAlignedRect();
    return {m_strip->mapToGlobal(cell.topLeft()), cell.size()};
}

QAccessible::State WeekStripDayAccessible::state() const
{
    QAccessible::State state;
    if (!m_strip) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = m_strip->isSelected(m_index);
    state.invisible = !m_strip->isVisible();
    return state;
}

void* WeekStripDayAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters: with two base classes the action part lies at another address than the
    // object, and the caller reads the void pointer as that part.
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList WeekStripDayAccessible::actionNames() const
{
    return {pressAction()};
}

void WeekStripDayAccessible::doAction(const QString& actionName)
{
    if (actionName == pressAction() && m_strip)
        m_strip->activate(m_index);
}

} // namespace quillmere
