/*
 * Shows a calendar with a cancel and confirm footer and delivers the choice to a waiting
 * coroutine. Every way of answering goes through answer(), which emits the signal and then
 * finishes the enclosing sheet, if there is one. An invalid QVariant means that no date was
 * chosen.
 */
#include "ui/widgets/date_time_pickers/date_picker_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/sheet_answer.h"

#include <QCalendarWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

DatePickerSheet::DatePickerSheet(QDate initial, QDate first, QDate last, Texts texts, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 12);
    m_calendar = new QCalendarWidget(this);
    m_calendar->setLocale(locale());
    m_calendar->setDateRange(first, last);
    // An initial date outside the range moves to the nearer end, which requires that first is not
    // after last.
    m_calendar->setSelectedDate(std::clamp(initial, first, last));
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setGridVisible(false);
    column->addWidget(m_calendar);
    auto* footer = new DialogFooter(texts.cancel, texts.ok, this);
    m_cancel = footer->cancelButton();
    m_ok = footer->confirmButton();
    column->addWidget(footer);
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer({}); });
    connect(m_ok, &QPushButton::clicked, this, [this] { answer(m_calendar->selectedDate()); });
    // QCalendarWidget emits activated on a double click or the Enter key, so either one answers
    // without the confirm button.
    connect(m_calendar, &QCalendarWidget::activated, this, [this](QDate day) { answer(day); });
}

void DatePickerSheet::answer(const QVariant& result)
{
    emit answered(result);
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(result);
}

QCoro::Task<std::optional<QDate>> pickDate(QWidget* context, QDate initial, QDate first, QDate last)
{
    const auto l10n = contextCatalogue(context);
    const DatePickerSheet::Texts texts{l10n->actionCancel(), l10n->actionDone()};
    // The dates and texts are captured by value, so the builder does not depend on this function's
    // locals.
    AdaptiveSheet* sheet = showDialogSheet(context, [=](QWidget* host) {
        return new DatePickerSheet(initial, first, last, texts, host);
    }, 380);
    // The coroutine is suspended here until the sheet has a result, and context is not used again
    // afterwards.
    const QVariant result = co_await sheetResult(sheet);
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toDate();
}

} // namespace quillmere

#include "moc_date_picker_sheet.cpp"
