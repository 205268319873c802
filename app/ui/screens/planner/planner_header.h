#pragma once

#include "providers/planner_state.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

namespace quillmere {

class Clickable;
class HeaderBackButton;
class PlannerViewSwitcher;
class ToolbarIconButton;

// The planner's top row: the period on screen (a tap opens the calendar), previous / today /
// next, more options and, on wide windows, the view switcher; narrow windows get the compact
// form with the selected day's month and a back arrow. It keeps no state: the screen hands it
// its inputs after every change. Owned by the planner screen; GUI thread.
class PlannerHeader final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlannerHeader)

public:
    static constexpr double kSubtitleMinWidth = 380;

    struct Input {
        QDateTime selected;
        QDateTime weekStart;
        QDateTime monthAnchor;
        PlannerViewMode mode = PlannerViewMode::month;
        // At least 600 wide: the wide form with the switcher.
        bool wide = true;
        bool showBack = false;
        QDate today;
    };

    struct Actions {
        std::function<void()> back;
        std::function<void()> titleTap;
        std::function<void()> previous;
        std::function<void()> next;
        std::function<void()> today;
        std::function<void()> more;
        std::function<void(PlannerViewMode)> viewMode;
    };

    // The wide form's title: the month and year the mode shows.
    static QString title(const Input& input, const QString& locale);
    // Day: the day in full; week: its first and seventh day; month: none.
    static QString subtitle(const Input& input, const QString& locale);
    // The compact form's month: that of the selected day, not of the week.
    static QString compactMonth(const Input& input, const QString& locale);
    static bool showsSubtitle(double titleAreaWidth, const QString& subtitle);
    // Always on the wide form; on the compact one only while today is outside the week shown.
    static bool showsToday(const Input& input);

    PlannerHeader(Input input, Actions actions, QWidget* parent = nullptr);

    void setInput(const Input& input);
    const Input& input() const { return m_input; }

    QRectF titleArea() const;
    // The texts as shown now: the subtitle is empty when the title area is too narrow for it.
    QString shownTitle() const;
    QString shownSubtitle() const;

    PlannerViewSwitcher* switcher() const { return m_switcher; }
    ToolbarIconButton* previousButton() const { return m_previous; }
    ToolbarIconButton* nextButton() const { return m_next; }
    ToolbarIconButton* moreButton() const { return m_more; }
    Clickable* todayButton() const { return m_today; }
    HeaderBackButton* backButton() const { return m_back; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void apply();
    QString locale() const;

    Input m_input;
    Actions m_actions;
    HeaderBackButton* m_back = nullptr;
    PlannerViewSwitcher* m_switcher = nullptr;
    ToolbarIconButton* m_previous = nullptr;
    Clickable* m_today = nullptr;
    ToolbarIconButton* m_next = nullptr;
    ToolbarIconButton* m_more = nullptr;
    QWidget* m_firstControl = nullptr;
};

} // namespace quillmere
