#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <QTime>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QPushButton;
class QTimeEdit;

namespace quillmere {

// An hour and minute field with Cancel and a confirm button: the app's time picker, in the
// 12- or 24-hour form of the language's locale. Content of an in-window dialog (AdaptiveSheet),
// which owns it; GUI thread.
class TimePickerSheet final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TimePickerSheet)

public:
    struct Texts {
        QString cancel;
        QString ok;
    };

    TimePickerSheet(QTime initial, const QLocale& locale, Texts texts, QWidget* parent = nullptr);

    // "h:mm AP" where the locale writes a day period, else "HH:mm".
    static QString displayFormat(const QLocale& locale);
    // A time of day the way the locale shows it in the sheet.
    static QString formatTime(QTime time, const QLocale& locale);

    QTimeEdit* timeEdit() const { return m_edit; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* okButton() const { return m_ok; }

signals:
    void answered(const QVariant& result);

private:
    void answer(const QVariant& result);

    QTimeEdit* m_edit = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_ok = nullptr;
};

// Opens the time picker over context's window; the chosen time, or none when cancelled or
// dismissed.
QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, QTime initial, QLocale locale);

} // namespace quillmere
