#pragma once

#include "services/nutrition/nutrition_calculation_result.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quillmere {

class IngredientBreakdownRow;
class MatchRateRing;

// The first tab of the nutrition sheet after a good run: match summary, plausibility warnings,
// the whole recipe's nutrient card with daily values and one row per ingredient line. Read-only:
// a tapped row goes back to the sheet. Rebuilt by the sheet for each result. Owned by the sheet;
// GUI thread.
class NutritionResultsView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NutritionResultsView)

public:
    struct Inputs {
        NutritionCalculationResult result;
        QSet<QString> manuallyEdited;
        QMap<QString, double> chosenScales;
        QMap<QString, double> linkScales;
        QString servingsText;
    };

    // One row of the nutrient card as shown: "Iron", "0.3 mg", "1%".
    struct NutrientRowTexts {
        QString label;
        QString amount;
        QString percent;
        bool isSubItem = false;
        bool operator==(const NutrientRowTexts&) const = default;
    };

    explicit NutritionResultsView(Inputs inputs, QWidget* parent = nullptr);

    // The match colour for a rounded percentage under a brightness.
    static QColor matchColor(qint64 roundedPercent, const QWidget* themed);
    // The nutrient card's rows for a total, in card order.
    static QList<NutrientRowTexts> nutrientRows(const NutritionData& total, const QWidget* catalogueContext);

    MatchRateRing* ring() const { return m_ring; }
    const QStringList& warnings() const { return m_warnings; }
    const QList<IngredientBreakdownRow*>& rows() const { return m_rows; }
    QLabel* editedCountLabel() const { return m_editedCount; }
    QPushButton* howToFixButton() const { return m_howToFix; }

Q_SIGNALS:
    // The index into the result's ingredient results.
    void ingredientTapped(int index);
    void howToFixRequested();

private:
    QWidget* buildSummary(const Inputs& inputs);
    QWidget* buildWarnings();
    QWidget* buildCard(const Inputs& inputs);
    QWidget* buildBreakdown(const Inputs& inputs);

    MatchRateRing* m_ring = nullptr;
    QStringList m_warnings;
    QList<IngredientBreakdownRow*> m_rows;
    QLabel* m_editedCount = nullptr;
    QPushButton* m_howToFix = nullptr;
};

} // namespace quillmere
