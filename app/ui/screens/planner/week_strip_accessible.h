#pragma once

#include <QAccessibleWidget>

#include <array>

namespace quillmere {

class WeekStrip;

// What assistive tools see of the week strip: seven buttons, one per painted day cell, each
// named by its whole date and carrying its selected state. The strip paints its cells, so
// without this they would see one blank widget. Installed once, by the first strip; UI thread.
class WeekStripAccessible final : public QAccessibleWidget {
public:
    explicit WeekStripAccessible(WeekStrip* strip);
    ~WeekStripAccessible() override;

    static void install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    WeekStrip* strip() const;

    // One interface per cell, kept so a tool's reference stays the same cell.
    mutable std::array<QAccessible::Id, 7> m_days {};
};

} // namespace quillmere
