#pragma once

#include "ui/screens/settings/settings_section_view.h"

#include <QWidget>

#include <functional>

namespace quillmere {

class CentredScrollColumn;
class ElidedLabel;
class NavRow;
class SettingsAccountView;
class SettingsPane;
class ToolbarSearchField;

// The settings page from the expanded-sidebar width on: a 264 px left pane with the title, the
// search field, the account row and one row per section, and on the right the pane navigator,
// whose root shows the chosen section as a page, the search results, the account page or "No
// matching settings". The rows are the screen's, built once; the screen decides the selection.
// Owned by the settings screen; UI thread.
class SettingsTwoPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsTwoPane)

public:
    static constexpr int kLeftPaneWidth = 264;

    SettingsTwoPane(std::function<void(const QString&)> onSearch, SettingsAccountView* accountRow,
        std::map<SettingsSectionId, NavRow*> sectionRows, SettingsRowViews views, SettingsPane* pane, QWidget* parent = nullptr);

    ToolbarSearchField* searchField() const { return m_search; }
    SettingsAccountView* accountRow() const { return m_accountRow; }
    NavRow* sectionRow(SettingsSectionId id) const { return m_sectionRows.at(id); }
    const std::map<SettingsSectionId, NavRow*>& sectionRows() const { return m_sectionRows; }
    const SettingsRowViews& views() const { return m_views; }
    SettingsPane* pane() const { return m_pane; }
    QWidget* sectionsPage() const;
    ElidedLabel* sectionHeading() const { return m_heading; }
    QWidget* noMatchView() const { return m_noMatch; }

    // What the root of the pane shows and which row is highlighted, for the query, the sections it
    // leaves and the effective key; accountPage makes the account page when it is first needed.
    void showState(const QString& query, const QList<VisibleSettingsSection>& visible, const QString& effectiveKey,
        const std::function<QWidget*()>& accountPage);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ToolbarSearchField* m_search = nullptr;
    SettingsAccountView* m_accountRow = nullptr;
    std::map<SettingsSectionId, NavRow*> m_sectionRows;
    SettingsRowViews m_views;
    SettingsPane* m_pane = nullptr;
    CentredScrollColumn* m_sections = nullptr;
    ElidedLabel* m_heading = nullptr;
    QWidget* m_noMatch = nullptr;
    QWidget* m_accountPage = nullptr;
};

} // namespace quillmere
