#pragma once

#include "ui/widgets/resource_share_sheet/share_permission_options.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

namespace quillmere {

class AppContextMenu;
class LayoutButton;

// The bordered box that shows the permission an invite link will carry (an icon, the label in
// semi-bold, its description small and muted, a drop-down arrow) and opens the menu of every
// option. Choosing one calls back with its value. Owned by the share sheet; GUI thread.
class PermissionDropdown final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PermissionDropdown)

public:
    PermissionDropdown(QString value, QList<SharePermissionOption> options, std::function<void(QString)> onChanged,
        QWidget* parent = nullptr);

    // Shows another value without calling back.
    void setValue(const QString& value);
    QString value() const { return m_value; }
    QLabel* label() const { return m_label; }
    QLabel* description() const { return m_description; }
    LayoutButton* button() const { return m_button; }
    // Opens the menu under the box; gives it, or null without a window.
    AppContextMenu* openMenu();

private:
    QString m_value;
    QList<SharePermissionOption> m_options;
    std::function<void(QString)> m_onChanged;
    LayoutButton* m_button = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_description = nullptr;
};

} // namespace quillmere
