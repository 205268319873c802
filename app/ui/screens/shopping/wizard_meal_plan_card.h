#pragma once

#include <QDate>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;

namespace quillmere {

class ShoppingListWizardModel;
class ToggleSwitch;

// The review page's "Also add to meal plan" card: the switch and, while on, the day and the
// meal type of the planned meals. Owned by the review page; GUI thread.
class WizardMealPlanCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WizardMealPlanCard)

public:
    WizardMealPlanCard(ShoppingListWizardModel& model, QDate today, QWidget* parent = nullptr);

    void refresh();
    ToggleSwitch* toggle() const { return m_switch; }
    QPushButton* dateButton() const { return m_date; }
    QPushButton* mealTypeButton() const { return m_mealType; }
    // "Today", else the day in the language's short weekday, month and day.
    QString dateText() const;
    // The stored meal type in the user's language; an unknown one as it is.
    QString mealTypeText(const QString& type) const;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<> pickDay(QPointer<WizardMealPlanCard> self);
    static QCoro::Task<> pickMealType(QPointer<WizardMealPlanCard> self);

    ShoppingListWizardModel& m_model;
    QDate m_today;
    QLabel* m_icon = nullptr;
    ToggleSwitch* m_switch = nullptr;
    QWidget* m_buttons = nullptr;
    QPushButton* m_date = nullptr;
    QPushButton* m_mealType = nullptr;
    // Off, and the switch disabled, while the window's navigation has no planner to show it.
    bool m_plannerBuilt = true;
};

} // namespace quillmere
