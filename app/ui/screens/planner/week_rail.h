#pragma once

#include "ui/screens/planner/day_mark_motion.h"

#include <QDateTime>
#include <QMap>
#include <QWidget>

#include <functional>

namespace quillmere {

// The week rail of medium windows: the seven days of the week as rows (weekday, day number and
// up to three dots for its meals) beside the day's meals. A click selects the day. Owned by the
// planner screen's rail card; GUI thread.
class WeekRail final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WeekRail)

public:
    static constexpr int kRowHeight = 58;
    static constexpr int kMostDots = 3;
    static constexpr int kWidth = 248;
    static constexpr int kMarkMs = 200;

    explicit WeekRail(std::function<void(const QDateTime&)> select, QWidget* parent = nullptr);

    void setWeek(const QDateTime& weekStart, const QDateTime& selected, QDate today, QMap<QDateTime, int> counts);

    QDateTime dayAt(int index) const;
    QRectF rowRect(int index) const;
    // The weekday as drawn: the locale's whole abbreviation.
    QString weekdayText(int index) const;
    int dotCount(int index) const;
    bool isSelected(int index) const;
    // Today framed by a hairline, which only an unselected today gets.
    bool isFramed(int index) const;
    // The run that moves the selected fill and today's frame when either changes day.
    QVariantAnimation* markMotion() const { return m_marks.animation(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(const QDateTime&)> m_select;
    QDateTime m_weekStart;
    QDateTime m_selected;
    QDate m_today;
    QMap<QDateTime, int> m_counts;
    // The seven rows' fills, then their frames.
    DayMarkMotion m_marks;
};

} // namespace quillmere
