#pragma once

#include "providers/planner_state.h"
#include "utils/calendar_range.h"

#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>

namespace quillmere {

class AppContext;

// The planner's month: six weeks from the Monday on or before the 1st, each day a cell with its
// number and as many meal chips as its height holds at the current text size, "+k" for the rest.
// One range stream covers the whole grid and is bucketed by day once per delivery; cells are
// painted, so a month switch builds no widgets. A click on a cell opens that day. Owned by the
// planner screen; GUI thread.
class MonthView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MonthView)

public:
    static constexpr int kCells = 42;
    static constexpr double kDayFontSize = 12;
    static constexpr double kChipFontSize = 10.5;
    static constexpr int kMostSlots = 4;
    static constexpr double kCellPadding = 5;
    static constexpr double kWeekdayRowHeight = 26;

    // What a cell shows below its day number.
    struct CellContent {
        QList<MealPlanWithRecipe> chips;
        // "+k", or empty.
        QString overflow;
    };

    MonthView(AppContext& context, std::function<void(const QDateTime&)> openDay, QWidget* parent = nullptr);
    ~MonthView() override;

    // From the Monday on or before the 1st of the anchor's month, 42 calendar days.
    static LocalRange gridRange(const QDateTime& monthAnchor);
    // Lines under the day number that a cell of inner height `height` holds, 0 to 4.
    static int chipSlots(double height, double textScale);
    // n lines over `meals`: all of them when they fit, else n - 1 and "+rest"; nothing at n = 0.
    static CellContent cellContent(int lines, const QList<MealPlanWithRecipe>& meals);
    // The recipe's display title, else the custom meal, else the type's emoji.
    static QString chipLabel(const MealPlanWithRecipe& meal);

    void setMonth(const QDateTime& monthAnchor, const QDateTime& selected, QDate today);
    const QDateTime& monthAnchor() const { return m_anchor; }
    const LocalRange& range() const { return m_range; }
    // Whether the range's meals have arrived.
    bool hasMeals() const;

    QDateTime cellDate(int index) const;
    QRectF cellRect(int index) const;
    // What the cell shows at its current size and text scale.
    CellContent contentOf(int index) const;
    QString weekdayLabel(int column) const;
    // Paints that drew the range's meals; the benchmarks wait for the first.
    int mealPaints() const { return m_mealPaints; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void bucket();
    double textScale() const;

    AppContext& m_context;
    std::function<void(const QDateTime&)> m_openDay;
    QDateTime m_anchor;
    QDateTime m_selected;
    QDate m_today;
    LocalRange m_range;
    std::shared_ptr<PlannerState::Meals> m_meals;
    QHash<QDate, QList<MealPlanWithRecipe>> m_buckets;
    int m_mealPaints = 0;
};

} // namespace quillmere
