#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace quillmere {

class ToggleSwitch;

// One nutrient of the nutrition settings: its label, indented for sub-items, and a switch. A
// locked row (calories) stays on, cannot be changed, and says so under its faint label. Owned
// by the nutrition settings screen; UI thread.
class NutrientSwitchRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutrientSwitchRow)

public:
    struct Parts {
        QString identifier;
        QString label;
        bool isSubItem = false;
        bool locked = false;
        QString lockedNote; // shown under a locked row's label
    };
    NutrientSwitchRow(Parts parts, std::function<void()> onToggled, QWidget* parent = nullptr);

    const QString& identifier() const { return m_identifier; }
    ToggleSwitch* toggle() const { return m_switch; }
    QLabel* label() const { return m_label; }
    // Shows the state without reporting a change; a locked row stays on.
    void setOn(bool on);

private:
    QString m_identifier;
    bool m_locked = false;
    QLabel* m_label = nullptr;
    ToggleSwitch* m_switch = nullptr;
};

} // namespace quillmere
