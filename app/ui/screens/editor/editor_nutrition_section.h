#pragma once

#include <QWidget>

#include <optional>

#include "models/nutrition_data.h"

class QLabel;
class QPushButton;
class QStackedLayout;

namespace quillmere {

// The nutrition part of the editor's details page: the "Calculate Nutrition" card while the
// recipe has no record, else the calories with Recalculate and Clear over the protein, carbs
// and fat totals. Reports the user's wishes; the page owns the record. UI thread.
class EditorNutritionSection final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditorNutritionSection)

public:
    explicit EditorNutritionSection(QWidget* parent = nullptr);

    void setNutrition(const std::optional<NutritionData>& nutrition);
    void setCalculating(bool calculating);
    QPushButton* calculateCard() const { return m_card; }
    QPushButton* recalculateButton() const { return m_recalculate; }
    QPushButton* clearButton() const { return m_clear; }
    QLabel* caloriesLabel() const { return m_calories; }
    QString macroText(int index) const;

signals:
    void calculateRequested();
    void clearRequested();

protected:
    bool event(QEvent* event) override;

private:
    static constexpr int kIconSize = 20;

    QWidget* buildPanel();
    // The buttons' glyphs in the theme's ink, again when the theme changes.
    void paintIcons();

    QStackedLayout* m_faces = nullptr;
    QPushButton* m_card = nullptr;
    QLabel* m_calories = nullptr;
    QPushButton* m_recalculate = nullptr;
    QPushButton* m_clear = nullptr;
    QList<QLabel*> m_macros;
    bool m_calculating = false;
};

} // namespace quillmere
