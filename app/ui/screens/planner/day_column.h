#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace quillmere {

class AppContext;
class DayMealList;

// One day of the week grid: a tappable header (weekday, day number, month) that opens the day,
// and the day's meal list below it. Today's column is tinted. Owned by the week grid; GUI thread.
class DayColumn final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayColumn)

public:
    static constexpr int kHeaderHeight = 64;

    DayColumn(AppContext& context, QDateTime day, bool isToday, std::function<void(const QDateTime&)> onOpen,
        QWidget* parent = nullptr);

    // Shows another day, keeping the column and its list.
    void setDay(const QDateTime& day, bool isToday);
    const QDateTime& day() const { return m_day; }
    bool isToday() const { return m_isToday; }
    DayMealList* meals() const { return m_meals; }
    // The header's two texts, as painted.
    QString weekdayText() const;
    QString monthText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QDateTime m_day;
    bool m_isToday = false;
    std::function<void(const QDateTime&)> m_onOpen;
    DayMealList* m_meals = nullptr;
};

} // namespace quillmere
