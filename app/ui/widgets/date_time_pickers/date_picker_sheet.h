#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QCalendarWidget;
class QPushButton;

namespace quillmere {

// A month calendar with Cancel and OK, limited to a range of days: the app's date picker.
// Double-clicking a day or OK answers it. Content of an in-window dialog (AdaptiveSheet), which
// owns it; GUI thread.
class DatePickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatePickerSheet)

public:
    struct Texts {
        QString cancel;
        QString ok;
    };

    DatePickerSheet(QDate initial, QDate first, QDate last, Texts texts, QWidget* parent = nullptr);

    QCalendarWidget* calendar() const { return m_calendar; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }

signals:
    void answered(const QVariant& result);

private:
    void answer(const QVariant& result);

    QCalendarWidget* m_calendar = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};

// Opens the date picker over context's window, on initial (kept within first..last); the
// chosen day, or none when cancelled or dismissed.
QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first, QDate last);

} // namespace quillmere
