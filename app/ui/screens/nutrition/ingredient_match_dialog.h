#pragma once

#include "models/nutrition_data.h"
#include "services/nutrition/ingredient_edit_result.h"
#include "services/nutrition/usda_food_result.h"
#include "utils/debounce_timer.h"

#include <QList>
#include <QMetaType>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace quillmere {

class AdaptiveSheet;
class UsdaService;

// Corrects one ingredient of the nutrition sheet: pick a food from a debounced food search, or
// type the nutrition of the line's amount. Hands the choice back; the sheet applies it. Only the
// latest typed search is shown. Owned by its dialog; GUI thread.
class IngredientMatchDialog final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientMatchDialog)

public:
    struct Inputs {
        QString ingredientName;
        QString ingredientText;
        std::optional<NutritionData> currentNutrition = std::nullopt;
    };
    static constexpr int kSearchLimit = 20;
    static constexpr int kDebounceMs = 300;

    IngredientMatchDialog(Inputs inputs, UsdaService& usda, std::unique_ptr<DebounceTimer> debounce,
        QWidget* parent = nullptr);
    ~IngredientMatchDialog() override;

    // Opens over context's window as a dialog; its finished signal carries an
    // IngredientEditResult, or nothing when closed. A null timer means the real 300 ms one.
    static AdaptiveSheet* open(QWidget* context, Inputs inputs, UsdaService& usda,
        std::unique_ptr<DebounceTimer> debounce = nullptr);
    static QCoro::Task<std::optional<IngredientEditResult>> ask(QWidget* context, Inputs inputs, UsdaService& usda);

    QLineEdit* searchField() const { return m_search; }
    QPushButton* clearButton() const { return m_clear; }
    QLabel* countLabel() const { return m_count; }
    QLabel* emptyLabel() const { return m_empty; }
    QTabBar* tabs() const { return m_tabs; }
    QLineEdit* manualField(int index) const { return m_fields[index]; }
    QPushButton* applyManualButton() const { return m_applyManual; }
    QPushButton* closeButton() const { return m_close; }
    const QList<UsdaFoodResult>& results() const { return m_results; }
    bool isSearching() const { return m_isSearching; }
    // The result cards, in order: each a button whose texts are its description and details.
    const QList<QPushButton*>& resultCards() const { return m_cards; }

    // The line under a food's description: category and/or " cal per 100 g".
    static QString foodDetails(const UsdaFoodResult& food);

private:
    QWidget* buildSearchPage();
    QWidget* buildManualPage();
    void textEdited(const QString& text);
    QCoro::Task<> search(QString text);
    void showResults();
    void saveManual();
    void finish(const IngredientEditResult& result);

    UsdaService& m_usda;
    std::unique_ptr<DebounceTimer> m_debounce;
    Inputs m_inputs;
    QString m_pendingText;
    QList<UsdaFoodResult> m_results;
    bool m_isSearching = false;
    quint64 m_searchGeneration = 0;
    QLineEdit* m_search = nullptr;
    QPushButton* m_clear = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_empty = nullptr;
    QScrollArea* m_scroller = nullptr;
    QVBoxLayout* m_list = nullptr;
    QList<QPushButton*> m_cards;
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    std::array<QLineEdit*, 6> m_fields{};
    QPushButton* m_applyManual = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace quillmere

Q_DECLARE_METATYPE(quillmere::IngredientEditResult)
