#pragma once

#include "ui/screens/settings/settings_section_view.h"

#include <QWidget>

#include <functional>

class QScrollArea;

namespace quillmere {

class SettingsAccountView;
class TouchSearchField;

// The settings list below the expanded-sidebar width: the title and the search field over one
// scrolling column (the account card while the query is empty, then the sections), or the
// "No matching settings" view when the query leaves nothing. The rows are the screen's, built
// once; a query only shows or hides them. Owned by the settings screen; UI thread.
class SettingsTouchLayout final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SettingsTouchLayout)

public:
    SettingsTouchLayout(std::function<void(const QString&)> onSearch, SettingsAccountView* accountCard,
        SettingsRowViews views, QWidget* parent = nullptr);

    TouchSearchField* searchField() const { return m_search; }
    SettingsAccountView* accountCard() const { return m_accountCard; }
    const SettingsRowViews& views() const { return m_views; }
    QScrollArea* list() const { return m_list; }
    QWidget* noMatchView() const { return m_noMatch; }

    void showQuery(const QString& query, const QList<VisibleSettingsSection>& visible);

private:
    TouchSearchField* m_search = nullptr;
    SettingsAccountView* m_accountCard = nullptr;
    SettingsRowViews m_views;
    QScrollArea* m_list = nullptr;
    QWidget* m_noMatch = nullptr;
};

} // namespace quillmere
