#pragma once

#include "services/backup/export_options.h"

#include <QList>
#include <QWidget>

#include <array>
#include <functional>

class QAbstractButton;
class QCheckBox;
class QPushButton;

namespace quillmere {

class AdaptiveSheet;
class SettingsTile;
class ToggleSwitch;

// The Export Data sheet: save or share the full ZIP backup, and under "Advanced options" the
// backup's shopping-list switch, the current cookbook's JSON file and a custom JSON export of
// the sections ticked. The ZIP actions always take every section but the shopping lists, which
// follow the switch; the six boxes shape the JSON export alone. Each action closes the sheet
// first, then runs. State starts afresh at every opening: collapsed, all boxes ticked, the
// switch on. Made inside its sheet; UI thread.
class ExportOptionsSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ExportOptionsSheet)

public:
    struct Actions {
        std::function<void()> exportCurrentCookbook;
        std::function<void(ExportOptions)> exportJson;
        std::function<void(ExportOptions)> shareZip;
        std::function<void(ExportOptions)> saveZip;
    };

    explicit ExportOptionsSheet(Actions actions, QWidget* parent = nullptr);

    static AdaptiveSheet* open(QWidget* context, Actions actions);

    ExportOptions zipOptions() const;
    ExportOptions jsonOptions() const;
    int checkedCount() const;

    SettingsTile* saveTile() const { return m_save; }
    SettingsTile* shareTile() const { return m_share; }
    QAbstractButton* advancedToggle() const { return m_advanced; }
    QWidget* advancedPart() const { return m_advancedPart; }
    ToggleSwitch* shoppingSwitch() const { return m_shopping; }
    SettingsTile* cookbookTile() const { return m_cookbook; }
    const std::array<QCheckBox*, 6>& boxes() const { return m_boxes; }
    QPushButton* jsonButton() const { return m_json; }

private:
    void setExpanded(bool expanded);
    void refreshJsonButton();
    // Closes the sheet, then runs the action.
    void closeThen(const std::function<void()>& action);

    Actions m_actions;
    bool m_expanded = false;
    SettingsTile* m_save = nullptr;
    SettingsTile* m_share = nullptr;
    QAbstractButton* m_advanced = nullptr;
    QWidget* m_advancedPart = nullptr;
    ToggleSwitch* m_shopping = nullptr;
    SettingsTile* m_cookbook = nullptr;
    std::array<QCheckBox*, 6> m_boxes{};
    QPushButton* m_json = nullptr;
};

} // namespace quillmere
