#pragma once

#include "ui/screens/planner/day_mark_motion.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>
#include <QWidget>

#include <functional>

namespace quillmere {

class Haptics;

// The week strip of narrow windows: seven day buttons (weekday, day number, up to three dots for
// the day's meals) of which one is the selected day. A tap selects a day; a fast sideways swipe
// asks for the next or previous week. Owned by the planner screen; GUI thread.
class WeekStrip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WeekStrip)

public:
    static constexpr int kHeight = 68;
    static constexpr double kFlingSpeed = 300; // logical pixels per second
    static constexpr int kMostDots = 3;
    static constexpr int kFillMs = 120;

    struct Actions {
        std::function<void(const QDateTime&)> select;
        // +1 for the next week (a leftward swipe), -1 for the previous one.
        std::function<void(int)> swipe;
    };

    WeekStrip(Haptics& haptics, Actions actions, QWidget* parent = nullptr);

    void setWeek(const QDateTime& weekStart, const QDateTime& selected, QDate today, QMap<QDateTime, int> counts);

    QDateTime dayAt(int index) const;
    QRectF cellRect(int index) const;
    // The weekday as drawn: the locale's abbreviation cut to three characters.
    QString weekdayText(int index) const;
    int dotCount(int index) const;
    bool isSelected(int index) const;
    // What assistive tools read for a cell: its whole date.
    QString dayLabel(int index) const;
    // Selects a cell as a tap does.
    void activate(int index);
    // The run that moves the selected fill from one day to another.
    QVariantAnimation* fillMotion() const { return m_fill.animation(); }
    // Ends a drag from `from` at `to` after `ms` milliseconds as the pointer would.
    void finishDrag(QPointF from, QPointF to, qint64 ms);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Haptics& m_haptics;
    Actions m_actions;
    QDateTime m_weekStart;
    QDateTime m_selected;
    QDate m_today;
    QMap<QDateTime, int> m_counts;
    QPointF m_pressAt;
    QElapsedTimer m_pressClock;
    DayMarkMotion m_fill;
};

} // namespace quillmere
