#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

#include <functional>

class QScrollArea;

namespace quillmere {

class AppContext;
class DayColumn;

// The week grid of wide windows: seven day columns with hairline dividers. From 840 logical
// pixels up the columns share the width; below it each is 120 wide and the row scrolls sideways.
// Owned by the planner screen; GUI thread.
class WeekGridView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WeekGridView)

public:
    static constexpr int kMinColumnWidth = 120;

    WeekGridView(AppContext& context, QList<QDateTime> days, QDate today,
        std::function<void(const QDateTime&)> onOpenDay, QWidget* parent = nullptr);

    // Shows another week in the same columns: a week switch builds no new column.
    void setWeek(const QList<QDateTime>& days, QDate today);
    // What each column's add row does with its day.
    void setOnAdd(const std::function<void(const QDateTime&)>& onAdd);
    const QList<DayColumn*>& columns() const { return m_columns; }
    QScrollArea* scroller() const { return m_scroller; }
    QWidget* row() const { return m_row; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitColumns();

    QScrollArea* m_scroller = nullptr;
    QWidget* m_row = nullptr;
    QList<DayColumn*> m_columns;
};

} // namespace quillmere
