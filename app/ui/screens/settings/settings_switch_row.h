#pragma once

#include "ui/widgets/painted_button.h"

#include <QColor>

#include <functional>

namespace quillmere {

class ElidedLabel;
class ToggleSwitch;

// A preference row with a switch at its end: an optional lead (a white icon on a coloured badge,
// or an icon in the accent colour), the title over a subtitle of up to two lines. A click anywhere
// on the row flips the switch; either way `onToggled` gets the new state. `setOn` shows a stored
// state without reporting it. Owned by its page; UI thread.
class SettingsSwitchRow final : public PaintedButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsSwitchRow)

public:
    struct Parts {
        QString icon;       // empty: no lead
        QColor badgeColor;  // valid: the icon is drawn white on a badge of this colour
        QString title;
        QString subtitle;
        int indent = 0;
    };
    SettingsSwitchRow(Parts parts, std::function<void(bool)> onToggled, QWidget* parent = nullptr);

    ToggleSwitch* toggle() const { return m_switch; }
    bool isOn() const;
    void setOn(bool on);
    QString title() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Parts m_parts;
    ElidedLabel* m_title = nullptr;
    ToggleSwitch* m_switch = nullptr;
};

} // namespace quillmere
