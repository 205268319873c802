#pragma once

#include "database/recipe_dao.h"
#include "models/nutrition_data.h"
#include "services/cooking/step_ingredient_matcher.h"
#include "services/recipe_view/unit_converter.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QAbstractButton;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace quillmere {

class AppContext;
class Clock;
class CookingBottomBar;
class CookingImmersion;
class CookingIngredientsView;
class CookingStepPager;
class CookingStepView;
class CookingTimer;
class CookingTimerBar;
class CookingTopBar;
class CookingVoiceControl;
class Haptics;
class NutritionBanner;
class PluginRegistry;
class RecipeFontScaleNotifier;
class TickSource;
class TimerAlertNotifier;

// What cooking mode works with.
struct CookingModeServices {
    RecipeDao recipes;
    Haptics& haptics;
    const Clock& clock;
    RecipeFontScaleNotifier& fontScale;
    // The host's plugins (keep-awake, window, speech); none runs without them.
    const PluginRegistry* plugins = nullptr;
    // The countdown's ticks: a one-second QTimer unless a test drives them.
    std::function<std::unique_ptr<TickSource>()> makeTicks = {};
    // The desktop notification service the timer alert goes to.
    QString notificationsService = QStringLiteral("org.freedesktop.Notifications");

    static CookingModeServices of(AppContext& app);
};

// Cooking one recipe, full screen and hands-free: a page per step in large type with the step's
// ingredients as chips, a countdown with an alert that also reaches a cook who is not looking,
// the nutrition strip, a check-off list of all ingredients, the text size and voice commands.
// It reads the recipe once. While it exists the display is kept awake and the window is full
// screen; its countdown, recogniser and ticks end with it. Owned by the page the router pushed
// (or a test); GUI thread.
class CookingModeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CookingModeScreen)

public:
    enum class Body { loading, failed, steps, ingredients, empty };

    // The scale and the unit conversion are the recipe screen's, so amounts read as they did there.
    CookingModeScreen(CookingModeServices services, QString recipeId, double scale, UnitConversion conversion,
        QWidget* parent = nullptr);
    ~CookingModeScreen() override;

    // How the screen leaves; without one it deletes itself.
    void setCloseAction(std::function<void()> close) { m_closeAction = std::move(close); }

    Body body() const;
    int currentStep() const { return m_currentStep; }
    int stepCount() const { return int(m_steps.size()); }
    bool showsIngredients() const { return m_showIngredients; }
    bool showsNutrition() const { return m_showNutrition; }
    // The strip has something to show: calories, protein, carbohydrates or fat.
    bool hasNutrition() const;
    const QSet<QString>& checkedIngredientIds() const { return m_checkedIngredientIds; }
    bool voiceInTopBar() const;

    CookingTimer& timer() const { return *m_timer; }
    CookingVoiceControl& voice() const { return *m_voice; }
    TimerAlertNotifier& alert() const { return *m_alert; }
    CookingTopBar* topBar() const { return m_topBar; }
    CookingBottomBar* bottomBar() const { return m_bottomBar; }
    CookingTimerBar* timerBar() const { return m_timerBar; }
    NutritionBanner* nutritionBanner() const { return m_nutritionBanner; }
    CookingStepPager* pager() const { return m_pager; }
    CookingStepView* stepView(int index) const;
    CookingIngredientsView* ingredientsView() const { return m_ingredientsView; }
    QWidget* voiceStrip() const { return m_voiceStrip; }
    QString voiceStripText() const;
    QAbstractButton* voiceFab() const { return m_voiceFab; }
    QLabel* emptyText() const { return m_emptyText; }
    QLabel* errorDetail() const { return m_errorDetail; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* errorCloseButton() const { return m_errorClose; }
    // The plain message at the bottom (voice unavailable), or null.
    QLabel* bottomMessage() const { return m_message; }
    QDialog* timerDoneDialog() const { return m_doneDialog; }

    void nextStep();
    void previousStep();
    void startTimer(int seconds);
    void stopTimer();
    void toggleIngredients();
    void toggleNutrition();
    void toggleIngredient(const QString& id);
    void openTimerPicker();
    void openTextSize();
    // Leaves cooking mode (close button, Finish, Escape, a missing recipe).
    void closeCooking();

signals:
    // The rows were read (or reading failed); the body shows what came of it.
    void loadFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> load();
    void showLoaded();
    void showFailure(const QString& error);
    void buildPages();
    void onPageChanged(int index);
    void onTimerFinished();
    void refresh();
    void refreshTimer();
    void refreshVoice();
    void applyFontScale();
    void showBottomMessage(const QString& text);
    void placeOverlays();

    CookingModeServices m_services;
    QString m_recipeId;
    double m_scale = 1.0;
    UnitConversion m_conversion = UnitConversion::none;
    std::function<void()> m_closeAction;
    bool m_closing = false;

    std::optional<Recipe> m_recipe;
    QList<Ingredient> m_ingredients;
    QList<Step> m_steps;
    std::optional<NutritionData> m_nutrition;
    std::optional<StepIngredientMatcher> m_matcher;
    bool m_loading = true;
    bool m_failed = false;
    int m_currentStep = 0;
    bool m_showIngredients = false;
    bool m_showNutrition = false;
    QSet<QString> m_checkedIngredientIds;

    std::unique_ptr<TickSource> m_ticks;
    CookingTimer* m_timer = nullptr;
    TimerAlertNotifier* m_alert = nullptr;
    CookingVoiceControl* m_voice = nullptr;
    std::unique_ptr<CookingImmersion> m_immersion;

    CookingTopBar* m_topBar = nullptr;
    QWidget* m_voiceStrip = nullptr;
    QLabel* m_voiceStripLabel = nullptr;
    NutritionBanner* m_nutritionBanner = nullptr;
    CookingTimerBar* m_timerBar = nullptr;
    QStackedWidget* m_bodyStack = nullptr;
    QWidget* m_loadingView = nullptr;
    QWidget* m_errorView = nullptr;
    QLabel* m_errorDetail = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_errorClose = nullptr;
    CookingStepPager* m_pager = nullptr;
    CookingIngredientsView* m_ingredientsView = nullptr;
    QLabel* m_emptyText = nullptr;
    CookingBottomBar* m_bottomBar = nullptr;
    QAbstractButton* m_voiceFab = nullptr;
    QPointer<QLabel> m_message;
    QTimer* m_messageTimer = nullptr;
    QPointer<QDialog> m_doneDialog;
};

} // namespace quillmere
