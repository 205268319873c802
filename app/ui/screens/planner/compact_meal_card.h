#pragma once

#include "database/meal_plan_dao.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

class QTimer;

namespace quillmere {

class AppContext;
class RecipeImage;

// One planned meal in a day list of the planner: a colour bar, the recipe's thumbnail, the meal
// type's emoji and the title. A click opens the recipe; a long press asks whether to remove the
// meal and removes it at once on yes. Owned by its day list; GUI thread.
class CompactMealCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompactMealCard)

public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kThumb = 24;

    CompactMealCard(AppContext& context, MealPlanWithRecipe meal, QWidget* parent = nullptr);

    const MealPlanWithRecipe& meal() const { return m_meal; }
    // The title before display normalisation: the recipe's, else the meal's name, else "Meal".
    QString rawTitle() const;
    // What the card shows.
    QString shownTitle() const { return m_shownTitle; }
    QColor barColor() const;
    RecipeImage* thumbnail() const { return m_thumbnail; }
    // Asks, then removes; what a long press starts.
    void askToRemove();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    AppContext& m_context;
    MealPlanWithRecipe m_meal;
    QString m_shownTitle;
    RecipeImage* m_thumbnail = nullptr;
    QTimer* m_longPress = nullptr;
    bool m_longPressFired = false;
};

} // namespace quillmere
