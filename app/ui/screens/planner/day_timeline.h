#pragma once

#include "providers/planner_state.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QScrollArea;

namespace quillmere {

class AppContext;
class HourRow;
class MealBlock;

// One day's planned meals along the hours: a row per hour from 06:00 to 22:00, widened to every
// meal, each followed by the blocks of the meals that start in it; above them, where asked, the
// button that hands the day's recipes to the shopping-list generator. With the reveal flag the
// list belongs to its day (a new day starts at the top) and the earliest meal is scrolled a
// quarter of the way down once per day and meal; without it the scroll position stays across
// days. Watches the day's stream while it lives; shows a ring while it loads and the error when
// it fails. Owned by its planner card; GUI thread.
class DayTimeline final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayTimeline)

public:
    struct Actions {
        std::function<void(QTime)> addAt;
        std::function<void(const MealPlanWithRecipe&)> edit;
    };
    struct Flags {
        bool shopping = true;
        bool reveal = false;
    };
    struct HourRange {
        int first = 6;
        int last = 22;
        bool operator==(const HourRange&) const = default;
    };

    static constexpr int kBlockIndent = 80;
    static constexpr int kTrailingSpace = 100;
    static constexpr double kRevealAlignment = 0.25;

    DayTimeline(AppContext& context, QDateTime day, Actions actions, Flags flags, QWidget* parent = nullptr);
    ~DayTimeline() override;

    // Minutes after midnight at which a meal starts: its time, else its type's default time.
    static int startMinutes(const MealPlan& meal);
    // The hour rows shown: 06 to 22, widened to the hours of every meal (0 to 23 at most).
    static HourRange hourRange(const QList<MealPlanWithRecipe>& meals);
    // By start minute; equal starts keep the order given.
    static QList<MealPlanWithRecipe> sortedByStart(const QList<MealPlanWithRecipe>& meals);

    // The distinct ids of the meals' recipes, meals without one skipped, by first appearance.
    static QStringList recipeIdsOf(const QList<MealPlanWithRecipe>& meals);

    const QDateTime& day() const { return m_day; }
    void setDay(const QDateTime& day);
    bool isLoading() const;
    QString errorText() const;
    QList<HourRow*> hourRows() const;
    QList<MealBlock*> blocks() const;
    QPushButton* shoppingButton() const { return m_shopping; }
    QScrollArea* scroller() const { return m_scroller; }
    // The plan id of the block revealed last, if any.
    const std::optional<QString>& revealedId() const { return m_revealedId; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void watchDay();
    void rebuild();
    void revealLater(QWidget* block);

    AppContext& m_context;
    QDateTime m_day;
    Actions m_actions;
    Flags m_flags;
    std::shared_ptr<PlannerState::Meals> m_meals;
    QScrollArea* m_scroller = nullptr;
    QWidget* m_body = nullptr;
    QPushButton* m_shopping = nullptr;
    QLabel* m_error = nullptr;
    QList<MealPlanWithRecipe> m_shown;
    bool m_hasShown = false;
    bool m_desktop = false; // the hour rows' look as built
    QString m_revealKey;
    std::optional<QString> m_revealedId;
};

} // namespace quillmere
