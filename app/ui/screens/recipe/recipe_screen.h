#pragma once

#include "database/recipe_with_children.h"
#include "services/recipe_view/recipe_screen_content.h"
#include "services/recipe_view/unit_converter.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quillmere {

class AppContext;
class AppLocalizations;
class CookBar;
class NutritionWidget;
struct NutritionPanelInputs;
class RecipeHeader;
class RecipeInfoBlock;
class TouchSegmentedBase;

// One stored recipe: its page of the route "/recipe/:id", or the detail pane of a library screen
// (embedded, with the host's close action). It reads the recipe once when made and again after its
// own actions, never on a table change, each time in loadRecipeScreenContent's one job; the last
// load to finish wins and a reload keeps the data on screen. It owns the scale and the unit
// conversion, which start at 1 and at the measurement setting and are never stored. One scroll area
// carries everything, sized before it gets the body, whose holders hint their height at the width
// they have, so each list is laid out once per open. The header collapses to the toolbar and, in
// the tabbed layout, the tab bar pins under it while each tab keeps its own offset. Two columns
// when the screen's own width allows; the cook bar only on a narrow page. Owned by the router view
// or the hosting pane; UI thread.
class RecipeScreen final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecipeScreen)

public:
    struct Options {
        bool embedded = false;
        // What the close button of a pane does; none pops the page.
        std::function<void()> onClose = {};
    };

    enum class Shown { loading, error, recipe };
    enum class Layout { tabs, twoColumns };
    enum class Tab { ingredients = 0, instructions = 1 };

    RecipeScreen(AppContext& context, QString recipeId, Options options, QWidget* parent = nullptr);
    ~RecipeScreen() override;

    const QString& recipeId() const { return m_recipeId; }
    bool isEmbedded() const { return m_options.embedded; }
    Shown shown() const;
    Layout layout() const { return m_layout; }
    // Loads completed since the screen was made, failed ones included.
    int loadsFinished() const { return m_loadsFinished; }
    bool isLoadRunning() const { return m_loadsStarted > m_loadsFinished; }
    const std::optional<RecipeScreenContent>& content() const { return m_content; }
    bool isReadOnly() const;

    double scale() const { return m_scale; }
    void setScale(double scale);
    UnitConversion conversion() const { return m_conversion; }
    void setConversion(UnitConversion conversion);

    Tab currentTab() const { return m_tab; }
    void setCurrentTab(Tab tab);
    // The scroll offset and the offset at which the tab bar pins under the collapsed header.
    int scrollOffset() const;
    void setScrollOffset(int offset);
    int pinOffset() const;
    int maxScrollOffset() const;

    // Starts a reload; the screen's own actions call it after a change.
    void reload();
    // The texts the printout's labels take.
    static QHash<QString, QString> printLabels(const AppLocalizations& l10n);

    // The parts as built now; null when absent from the current layout.
    RecipeHeader* header() const { return m_header; }
    RecipeInfoBlock* infoBlock() const { return m_info; }
    CookBar* cookBar() const { return m_cookBar; }
    TouchSegmentedBase* tabBar() const { return m_tabBar; }
    QWidget* tabStrip() const { return m_tabStrip; }
    QWidget* ingredientsView() const { return m_ingredients; }
    QWidget* instructionsView() const { return m_instructions; }
    NutritionWidget* nutritionWidget() const { return m_nutrition; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QLabel* errorLabel() const { return m_errorText; }
    QPushButton* retryButton() const { return m_retry; }

    // The actions the screen wires to its parts.
    void toggleFavorite();
    void openScaleSheet();
    void showAddToMealPlanSheet();
    void openShoppingListWizard();
    void printRecipe();
    // The share sheet of the recipe on display.
    void openShareSheet();
    void navigateToEdit();
    void showNutritionCalculation();
    void cook();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LayoutKey {
        bool expandedSidebar = true;
        bool twoColumns = false;
        bool embedded = false;
        int touchHeight = 0;
        bool operator==(const LayoutKey&) const = default;
    };

    static QCoro::Task<void> load(QPointer<RecipeScreen> self);
    static QCoro::Task<void> markAsViewed(AppContext& context, QString recipeId);
    static QCoro::Task<void> runNutritionCalculation(QPointer<RecipeScreen> self);
    static QCoro::Task<void> runPrint(QPointer<RecipeScreen> self);
    static QCoro::Task<void> runToggleFavorite(QPointer<RecipeScreen> self);
    void applyLoad(RecipeScreenLoad result);
    void leave();
    void goBack();
    LayoutKey layoutKey() const;
    bool expandedSidebar() const;
    void rebuild();
    QWidget* buildBody(const LayoutKey& key);
    QWidget* buildIngredientsColumn(bool column);
    QWidget* buildInstructionsColumn(bool column);
    QWidget* buildNutritionSection();
    RecipeWithChildren viewRecipe() const;
    void updateNutritionInputs();
    NutritionPanelInputs nutritionInputs();
    void placeOverlays();
    void settleBody();
    void sizeTabPage();
    void fitTabPage();
    void openMenu(QWidget* anchor);

    AppContext& m_context;
    QString m_recipeId;
    Options m_options;
    std::optional<RecipeScreenContent> m_content;
    bool m_loading = true;
    bool m_failed = false;
    int m_loadsStarted = 0;
    int m_loadsFinished = 0;
    double m_scale = 1.0;
    UnitConversion m_conversion = UnitConversion::toImperial;
    Tab m_tab = Tab::ingredients;
    std::array<double, 2> m_innerOffsets{0, 0};
    Layout m_layout = Layout::tabs;
    std::optional<LayoutKey> m_builtFor;
    bool m_leaving = false;

    QStackedWidget* m_stack = nullptr;
    QWidget* m_loadingPage = nullptr;
    QWidget* m_errorPage = nullptr;
    QLabel* m_errorText = nullptr;
    QPushButton* m_retry = nullptr;
    QWidget* m_page = nullptr;
    QVBoxLayout* m_pageLayout = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_headerSpacer = nullptr;
    QWidget* m_tabSpacer = nullptr;
    QWidget* m_tabPages = nullptr;
    std::array<QWidget*, 2> m_tabWrappers{nullptr, nullptr};
    RecipeHeader* m_header = nullptr;
    RecipeInfoBlock* m_info = nullptr;
    CookBar* m_cookBar = nullptr;
    QWidget* m_tabStrip = nullptr;
    TouchSegmentedBase* m_tabBar = nullptr;
    QWidget* m_ingredients = nullptr;
    QWidget* m_instructions = nullptr;
    NutritionWidget* m_nutrition = nullptr;
};

} // namespace quillmere
