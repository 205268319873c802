#pragma once

#include "utils/json.h"

#include <QFrame>
#include <QStringList>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace quillmere {

class ElidedLabel;
class IconView;

// One recipe of an assistant answer in the preview sheet: its title and the counts, course and
// category as chips; expanded, the description, servings and times, the first ingredients and
// the first steps. Shows the recipe map as the answer gives it (nothing is normalised here).
// Owned by the sheet's list; GUI thread.
class AiRecipePreviewCard final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AiRecipePreviewCard)

public:
    static constexpr int kShownIngredients = 8;
    static constexpr int kShownSteps = 3;
    static constexpr int kExpandMs = 200;

    // Ingredient entries that are not section headers (an entry without notes is an item);
    // every step entry counts, headers too.
    static int itemIngredientCount(const Json& recipe);
    static int stepEntryCount(const Json& recipe);
    // "1 cup flour"; an entry without amount and unit is just its name.
    static QString ingredientLine(const Json& ingredient);

    AiRecipePreviewCard(Json recipe, int ingredientCount, int stepCount, QWidget* parent = nullptr);

    bool isExpanded() const { return m_isExpanded; }
    void toggleExpanded();

    QString title() const;
    // The texts of the chips under the title, in order.
    QStringList metaTexts() const;
    // The texts of the chips of the expanded part (servings and times), in order.
    QStringList detailChipTexts() const;
    // The lines of the expanded part, top to bottom, chips left out.
    QStringList expandedLines() const;
    QWidget* head() const { return m_head; }
    QWidget* expandedContent() const { return m_expanded; }
    // True while the chevron points up.
    bool chevronTurned() const;
    QVariantAnimation* expandAnimation() const { return m_animation; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildExpanded();
    void animateTo(int height);

    Json m_recipe;
    int m_ingredientCount = 0;
    int m_stepCount = 0;
    bool m_isExpanded = false;
    QWidget* m_head = nullptr;
    ElidedLabel* m_title = nullptr;
    QWidget* m_metaRow = nullptr;
    IconView* m_chevronDown = nullptr;
    IconView* m_chevronUp = nullptr;
    QWidget* m_expanded = nullptr;
    QWidget* m_detailChips = nullptr;
    QVariantAnimation* m_animation = nullptr;
};

} // namespace quillmere
