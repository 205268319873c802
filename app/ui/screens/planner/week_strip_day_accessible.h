#pragma once

#include <QAccessibleInterface>
#include <QPointer>

namespace quillmere {

class WeekStrip;

// One day cell of the week strip for assistive tools: a button named by the cell's date, with
// its selected state, whose press selects the day as a tap does. It asks the strip afresh on
// every question, so a change of week renames it. Owned by the accessibility registry; UI thread.
class WeekStripDayAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    WeekStripDayAccessible(WeekStrip* strip, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return m_index; }

private:
    QPointer<WeekStrip> m_strip;
    int m_index = 0;
};

} // namespace quillmere
