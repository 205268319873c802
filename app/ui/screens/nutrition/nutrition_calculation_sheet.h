#pragma once

#include "database/recipe_dao.h"
#include "models/nutrition_data.h"
#include "services/nutrition/nutrition_sheet_session.h"
#include "ui/widgets/recipe_image.h"

#include <QList>
#include <QMetaType>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace quillmere {

class AdaptiveSheet;
class AppContext;
class NutritionCalculator;
class NutritionResultsView;
class UsdaService;

// What the sheet works with: the calculator and food service of the open database, its recipe
// links, and the picture services for the linked recipe picker (none draws plain tiles).
struct NutritionSheetServices {
    NutritionCalculator& calculator;
    UsdaService& usda;
    RecipeDao recipes;
    std::optional<RecipeImageServices> images = std::nullopt;

    static NutritionSheetServices of(AppContext& app);
};

// Where a recipe's nutrition is estimated, reviewed, corrected and handed back: the automatic
// tab (loading, error or results), the manual tab, Recalculate and Save. The logic is the
// session's; this draws it and opens the match dialog and the linked recipe picker. Storing
// the record is the caller's. The error page is built at the first failed run, since most sheets
// never show it. Owned by its adaptive sheet; GUI thread.
class NutritionCalculationSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionCalculationSheet)

public:
    // Opens the sheet over context's window and completes with the saved record, or none when
    // it was closed any other way. Rows come without headings; no recipe id reads no links.
    static QCoro::Task<std::optional<NutritionData>> show(QWidget* context, NutritionSheetServices services,
        std::optional<NutritionData> existing, QList<Ingredient> rows, std::optional<QString> recipeId,
        QString servingsText);
    // The same, handing back the sheet; its finished signal carries the NutritionData.
    static AdaptiveSheet* open(QWidget* context, NutritionSheetServices services, NutritionSheetSession::Inputs inputs);

    static constexpr int kDialogWidth = 560;
    static constexpr int kDialogHeight = 720;
    // The sheet's content inside an opened sheet.
    static NutritionCalculationSheet* in(AdaptiveSheet* sheet);

    NutritionCalculationSheet(NutritionSheetServices services, NutritionSheetSession::Inputs inputs,
        QWidget* parent = nullptr);
    ~NutritionCalculationSheet() override;

    NutritionSheetSession& session() { return *m_session; }
    QTabBar* tabs() const { return m_tabs; }
    // Which view the first tab shows.
    enum class AutoView { loading, error, results };
    AutoView autoView() const;
    NutritionResultsView* resultsView() const { return m_results; }
    QLabel* errorText() const { return m_errorText; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* recalculateButton() const { return m_recalculate; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* closeButton() const { return m_close; }
    // The manual page's widgets: null until its tab has come up once.
    QPushButton* copyButton() const { return m_copy; }
    QLineEdit* field(NutritionSheetSession::Field field) const { return m_fields[int(field)]; }

    // Opens what a tap on the row opens: the picker for a linked line, else the match dialog.
    void openRow(int index);
    // A row's picker asked to open a recipe: closes the picker and this sheet, then goes there.
    void openLinkedRecipe(const QString& recipeId);
    void save();

    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildAutoPage();
    QWidget* buildErrorPage();
    void showErrorPage();
    QWidget* buildManualPage();
    void refresh();
    void refreshFields();
    QCoro::Task<> editIngredient(IngredientNutritionResult row);
    void finishSheet(const QVariant& result = {});

    NutritionSheetServices m_services;
    NutritionSheetSession* m_session = nullptr;
    bool m_didStart = false;
    quint64 m_shownResults = 0;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    QStackedWidget* m_autoPages = nullptr;
    QVBoxLayout* m_resultsHolder = nullptr;
    NutritionResultsView* m_results = nullptr;
    QLabel* m_errorText = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_recalculate = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_copy = nullptr;
    std::array<QLineEdit*, NutritionSheetSession::kFieldCount> m_fields{};
    QPointer<AdaptiveSheet> m_picker;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::NutritionData)
