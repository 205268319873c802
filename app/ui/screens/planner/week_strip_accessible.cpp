/*
 * Gives the self-painted week strip an accessibility tree of seven child interfaces. The factory
 * wraps a WeekStrip when Qt asks for its interface; child then creates each day on first request
 * and registers it, and childAt finds a day through the strip's own cell geometry. The ids in
 * m_days are the only record of the children, and the destructor gives them back to the registry.
 */
#include "ui/screens/planner/week_strip_accessible.h"

#include "ui/screens/planner/week_strip.h"
#include "ui/screens/planner/week_strip_day_accessible.h"

namespace quillmere {

namespace {

QAccessibleInterface* weekStripFactory(const QString&, QObject* object)
{
    // Qt offers the factory objects of other classes too; a null answer leaves those to other
    // factories.
    if (auto* strip = qobject_cast<WeekStrip*>(object))
        return new WeekStripAccessible(strip);
    return nullptr;
}

} // namespace

WeekStripAccessible::WeekStripAccessible(WeekStrip* strip) : QAccessibleWidget(strip, QAccessible::Grouping) {}

WeekStripAccessible::~WeekStripAccessible()
{
    // An id of 0 marks a day that was never asked for, so there is nothing to delete.
    for (const QAccessible::Id id : m_days) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

void WeekStripAccessible::install()
{
    // The local static runs its initializer once, so further strips don't register the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(weekStripFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

WeekStrip* WeekStripAccessible::strip() const
{
    return static_cast<WeekStrip*>(widget());
}

int WeekStripAccessible::childCount() const
{
    return int(m_days.size());
}

QAccessibleInterface* WeekStripAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    QAccessible::Id& id = m_days[size_t(index)];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new WeekStripDayAccessible(strip(), index));
    return QAccessible::accessibleInterface(id);
}

int WeekStripAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* day = dynamic_cast<const WeekStripDayAccessible*>(child);
    return day && day->parent() == this ? day->index() : -1;
}

QAccessibleInterface* WeekStripAccessible::childAt(int x, int y) const
{
    const QPointF local = strip()->mapFromGlobal(QPointF(x, y));
    for (int i = 0; i < childCount(); ++i) {
        // Neighbouring cells share an edge that QRectF counts as inside both; the lower index wins
        // there.
        if (strip()->cellRect(i).contains(local))
            return child(i);
    }
    return nullptr;
}

} // namespace quillmere
