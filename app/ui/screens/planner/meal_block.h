#pragma once

#include "database/meal_plan_dao.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QTimer;

namespace quillmere {

class AppContext;
class RecipeImage;

// One planned meal of the day timeline as a large block in its card colour: the meal type, the
// title, the time and servings, and the recipe's picture (or the type's emoji) at the right. A
// tap edits the meal, a tap on the picture area or the open button opens the recipe, a long
// press adds it to the selection, and a leftward drag over the error-coloured panel deletes it.
// While meals are selected every tap toggles this one and dragging does nothing. Owned by its
// timeline; GUI thread.
class MealBlock final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MealBlock)

public:
    static constexpr int kLongPressMs = 500;
    static constexpr int kThumb = 58;
    static constexpr int kRecipeArea = 70;
    static constexpr int kOpenButton = 26;
    // How far (as a share of the width) a drag must go to delete.
    static constexpr double kSwipeShare = 0.4;

    MealBlock(AppContext& context, MealPlanWithRecipe meal, QDateTime day, std::function<void()> onEdit,
        QWidget* parent = nullptr);

    // The title before display normalisation: the recipe's, the meal's name, its custom text,
    // else "Meal".
    static QString rawTitle(const MealPlanWithRecipe& meal, const QString& fallback);
    // The clock text of the planned time and the servings label, joined; empty when neither.
    static QString metaLine(const MealPlanWithRecipe& meal, const QDateTime& day, const QString& servings);

    const MealPlanWithRecipe& meal() const { return m_meal; }
    const QString& shownTitle() const { return m_title; }
    const QString& typeText() const { return m_type; }
    const QString& metaText() const { return m_meta; }
    QColor background() const;
    int markerRoom() const;
    bool isSelected() const;
    bool isSelectionMode() const;
    // Where the open-in-new button sits; empty when it is not shown.
    QRect openButtonRect() const;
    double swipeOffset() const { return m_swipe; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tap(const QPoint& at);
    void openRecipe();
    void swipeAway();
    void placeThumbnail();

    AppContext& m_context;
    MealPlanWithRecipe m_meal;
    QDateTime m_day;
    std::function<void()> m_onEdit;
    QString m_title;
    QString m_type;
    QString m_meta;
    RecipeImage* m_thumbnail = nullptr;
    QTimer* m_longPress = nullptr;
    bool m_longPressFired = false;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressAt;
    double m_swipe = 0; // how far the block is dragged to the left
};

} // namespace quillmere
