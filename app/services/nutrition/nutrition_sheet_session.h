#pragma once

#include "database/recipe_dao.h"
#include "database/recipe_link_info.h"
#include "models/nutrition_data.h"
#include "services/nutrition/ingredient_edit_result.h"
#include "services/nutrition/linked_recipe_nutrition.h"
#include "services/nutrition/nutrition_calculation_result.h"
#include "utils/cancel_token.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <array>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class NutritionCalculator;
class UsdaService;

// What the nutrition sheet knows while it is open: the last good calculation, the user's
// corrections per ingredient name (names exactly as stored, so rows named alike share them), the
// linked recipe choices and the manual entry fields, and the record Save hands back. Runs are
// numbered: only the latest one started is applied, and a newer run or closing cancels the older
// one's token. A manual field filled from a result keeps the unrounded value until the user types,
// so an untouched field saves that value, not its rounding. Writes nothing but a picked food's
// mapping. Owned by the sheet; UI thread.
class NutritionSheetSession final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionSheetSession)

public:
    struct Inputs {
        std::optional<NutritionData> existingNutrition = std::nullopt;
        QList<Ingredient> ingredients;
        // None for a recipe never saved: then no links are read.
        std::optional<QString> recipeId = std::nullopt;
        QString servingsText;
        QString languageCode = QStringLiteral("en");
    };

    // The seven manual entry fields, in page order.
    enum class Field { calories, protein, carbohydrates, fat, fiber, sugar, sodium };
    static constexpr int kFieldCount = 7;

    // What the linked recipe picker opens with for one row.
    struct PickerChoice {
        QString ingredientName;
        QList<RecipeLinkInfo> links;
        std::optional<QString> selectedRecipeId;
        double scale = 1.0;
    };

    NutritionSheetSession(Inputs inputs, NutritionCalculator& calculator, UsdaService& usda, RecipeDao recipes,
        QObject* parent = nullptr);
    ~NutritionSheetSession() override;

    const Inputs& inputs() const { return m_inputs; }
    const std::optional<NutritionCalculationResult>& result() const { return m_result; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString>& error() const { return m_error; }
    const QMap<QString, NutritionData>& overrides() const { return m_overrides; }
    const QSet<QString>& manuallyEdited() const { return m_manuallyEdited; }
    const QMap<QString, QString>& chosenRecipeIds() const { return m_chosenRecipeIds; }
    const QMap<QString, double>& chosenScales() const { return m_chosenScales; }
    const QMap<QString, double>& linkScales() const { return m_linkScales; }
    const QMap<QString, QList<RecipeLinkInfo>>& linksByIngredient() const { return m_linksByIngredient; }
    // Ids of the runs started so far; the latest is the one applied.
    quint64 generation() const { return m_generation; }
    // How many runs have been applied: a view redraws the result when this moves.
    quint64 appliedResults() const { return m_appliedResults; }

    // Starts a run (a newer one supersedes it) and completes when it has been applied or dropped.
    QCoro::Task<> calculate();
    // Cancels the run in flight; nothing that finishes afterwards is applied.
    void close();
    bool isClosed() const { return m_closed; }

    // The dialog's outcome for a row. A picked food is saved as the name's mapping first; when
    // that fails nothing else happens and the error's text comes back. Either way a stored
    // correction is followed by a run.
    QCoro::Task<std::optional<QString>> applyIngredientEdit(IngredientNutritionResult row, IngredientEditResult edit);
    PickerChoice pickerChoiceFor(const IngredientNutritionResult& row) const;
    QCoro::Task<> applyLinkedChoice(QString ingredientName, std::optional<QString> recipeId, double scale);

    // Manual entry. Only a tab click changes the mode.
    bool isManualMode() const { return m_isManualMode; }
    void setManualMode(bool manual) { m_isManualMode = manual; }
    QString fieldText(Field field) const { return m_fields[int(field)].text; }
    // Typed or pasted text; keeps its longest "^\d*\.?\d*" prefix and returns what it kept.
    QString setFieldText(Field field, const QString& typed);
    // The manual tab came up: empty fields take the result's values.
    void manualTabShown();
    // Every field from the result, a missing value giving an empty field.
    void copyFromAutoCalculated();

    // Save: the record to hand back, or none when there is nothing to save yet (automatic mode
    // before a good run; manual mode without calories, protein, carbohydrates or fat).
    std::optional<NutritionData> automaticRecord() const;
    std::optional<NutritionData> manualRecord() const;
    std::optional<NutritionData> saveRecord() const { return m_isManualMode ? manualRecord() : automaticRecord(); }

    // The first run of digits as a whole number; none, unreadable or 0 gives 1.
    static qint64 servingsCount(QStringView servingsText);
    // The longest prefix of digits with at most one decimal point.
    static QString numericPrefix(const QString& text);
    // A field's number: none for an empty field or a lone decimal point.
    static std::optional<double> readNumber(const QString& text);
    // Rounded halves away from zero, no decimal point; empty when absent.
    static QString wholeNumberText(std::optional<double> value);

Q_SIGNALS:
    // State the sheet shows changed (loading, result, error, corrections, fields).
    void changed();

private:
    struct LinkedRead {
        QMap<QString, LinkedRecipeNutrition> map;
        QMap<QString, QList<RecipeLinkInfo>> links;
        QMap<QString, double> linkScales;
    };
    QCoro::Task<LinkedRead> readLinkedRecipes();
    void fillField(Field field, std::optional<double> value);
    std::optional<double> fieldValue(Field field) const;

    struct EntryField {
        QString text;
        // The unrounded value the text was filled from, until the user types.
        std::optional<double> filledFrom = std::nullopt;
    };

    Inputs m_inputs;
    NutritionCalculator& m_calculator;
    UsdaService& m_usda;
    RecipeDao m_recipes;
    std::optional<NutritionCalculationResult> m_result = std::nullopt;
    bool m_isLoading = true;
    std::optional<QString> m_error = std::nullopt;
    QMap<QString, NutritionData> m_overrides;
    QSet<QString> m_manuallyEdited;
    QMap<QString, QString> m_chosenRecipeIds;
    QMap<QString, double> m_chosenScales;
    QMap<QString, double> m_linkScales;
    QMap<QString, QList<RecipeLinkInfo>> m_linksByIngredient;
    std::array<EntryField, kFieldCount> m_fields;
    bool m_isManualMode = false;
    bool m_closed = false;
    quint64 m_generation = 0;
    quint64 m_appliedResults = 0;
    CancelToken m_running;
};

} // namespace quillmere
