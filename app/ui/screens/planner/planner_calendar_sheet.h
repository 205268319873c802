#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class QCalendarWidget;

namespace quillmere {

class Clickable;

// The planner's jump-to-a-date sheet: "Calendar" with a Today button over a month calendar from
// 1 January 2020 to 1 January 2030. A day outside that range opens on the nearer end. Content of
// an adaptive sheet, which owns it; GUI thread.
class PlannerCalendarSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlannerCalendarSheet)

public:
    static QDate firstDay() { return {2020, 1, 1}; }
    static QDate lastDay() { return {2030, 1, 1}; }

    PlannerCalendarSheet(QDate selected, std::function<void(QDate)> onPick, std::function<void()> onToday,
        QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    Clickable* todayButton() const { return m_today; }

private:
    QCalendarWidget* m_calendar = nullptr;
    Clickable* m_today = nullptr;
};

} // namespace quillmere
