#pragma once

#include "platform/preference_store.h"

#include <QWidget>

namespace quillmere {

class AppContext;
class SettingsSwitchRow;

// The page of "/settings/notifications": the cooking reminder and community switches, the three
// community kinds shown only while community updates are on. The switches are kept as
// preferences only; nothing on this desktop sends notifications yet. It keeps no state: each
// switch goes to the notification preferences notifier and the page redraws from its record.
// Owned by the router view or the settings pane; UI thread.
class NotificationSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationSettingsScreen)

public:
    explicit NotificationSettingsScreen(AppContext& context, QWidget* parent = nullptr);

    SettingsSwitchRow* cookingRow() const { return m_cooking; }
    SettingsSwitchRow* communityRow() const { return m_community; }
    SettingsSwitchRow* downloadsRow() const { return m_downloads; }
    SettingsSwitchRow* ratingsRow() const { return m_ratings; }
    SettingsSwitchRow* commentsRow() const { return m_comments; }
    // The three community kinds, hidden while community updates are off.
    QWidget* communityKinds() const { return m_kinds; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showPreferences();
    void stored(const PreferenceWriteResult& result);

    AppContext& m_context;
    SettingsSwitchRow* m_cooking = nullptr;
    SettingsSwitchRow* m_community = nullptr;
    SettingsSwitchRow* m_downloads = nullptr;
    SettingsSwitchRow* m_ratings = nullptr;
    SettingsSwitchRow* m_comments = nullptr;
    QWidget* m_kinds = nullptr;
};

} // namespace quillmere
