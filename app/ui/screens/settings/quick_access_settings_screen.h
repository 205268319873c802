#pragma once

#include "platform/preference_store.h"

#include <QWidget>

class QSlider;

namespace quillmere {

class AppContext;
class ElidedLabel;
class SettingsSwitchRow;

// The page of "/settings/quick-access": what the Quick Access list shows (today's meal plan,
// pinned and recent recipes) and how many recent recipes, with a legend of the list's badges. It
// keeps no state: each switch and every step of the slider goes straight to the settings
// notifier, and the page redraws from the settings record. Owned by the router view or the
// settings pane; UI thread.
class QuickAccessSettingsScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickAccessSettingsScreen)

public:
    static constexpr int kMinHistory = 3;
    static constexpr int kMaxHistory = 20;

    explicit QuickAccessSettingsScreen(AppContext& context, QWidget* parent = nullptr);

    SettingsSwitchRow* mealPlanRow() const { return m_mealPlan; }
    SettingsSwitchRow* pinnedRow() const { return m_pinned; }
    SettingsSwitchRow* historyRow() const { return m_history; }
    // The history count card, shown only while recent history is on.
    QWidget* countCard() const { return m_countCard; }
    QSlider* countSlider() const { return m_slider; }
    ElidedLabel* countLabel() const { return m_count; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showSettings();
    void stored(const PreferenceWriteResult& result);

    AppContext& m_context;
    SettingsSwitchRow* m_mealPlan = nullptr;
    SettingsSwitchRow* m_pinned = nullptr;
    SettingsSwitchRow* m_history = nullptr;
    QWidget* m_countCard = nullptr;
    QSlider* m_slider = nullptr;
    ElidedLabel* m_count = nullptr;
};

} // namespace quillmere
