#pragma once

#include "services/planner/week_glance.h"

#include <QDate>
#include <QList>
#include <QRectF>
#include <QWidget>

#include <memory>
#include <optional>

namespace quillmere {

class AppContext;
class HomePanel;
template <typename T>
class LiveQuery;

// The body of the home's "Next 7 days" panel: one column per day from today (as many as the
// width holds, three to seven), each with its first two planned meals as coloured chips and a
// "+n" line for the rest. The meals follow the planner's watch of the coming week, so a meal
// planned anywhere shows at once. A column opens the planner; a chip with a recipe opens the
// recipe. Painted in one widget: the columns are many small parts. Owned by its panel; GUI thread.
class WeekGlanceCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WeekGlanceCard)

public:
    static constexpr double kColumnGap = 6;
    static constexpr int kChipsShown = 2;

    explicit WeekGlanceCard(AppContext& context, QWidget* parent = nullptr);
    ~WeekGlanceCard() override;

    // The panel around the card, with its title and "Planner" button.
    static HomePanel* makePanel(AppContext& context, QWidget* parent);

    int columnCount() const;
    // The days as the card shows them now: today's date and the buckets of the latest value.
    const QList<WeekGlanceDay>& days() const { return m_days; }
    QRectF columnRect(int index) const;
    // The chip rectangles of a column, in order.
    QList<QRectF> chipRects(int index) const;
    // The "+n" line of a column, empty when it has none.
    QString moreText(int index) const;
    QString chipTooltip(int column, int chip) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Hit {
        int column = -1;
        int chip = -1;
    };

    void refresh();
    void watchWeek(QDate today);
    Hit hitAt(const QPointF& point) const;
    QRectF contentRect(int index) const;
    double headerHeight() const;

    AppContext& m_context;
    std::unique_ptr<LiveQuery<QList<MealPlanWithRecipe>>> m_meals;
    QDate m_today;
    QList<WeekGlanceDay> m_days;
    int m_hovered = -1;
};

} // namespace quillmere
