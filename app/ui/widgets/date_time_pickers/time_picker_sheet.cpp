/*
 * Shows a time field above a cancel and confirm footer and turns a click on either button into one
 * answer: an empty QVariant for cancel, the field's QTime for confirm. The answer goes out as a
 * signal and then finishes the AdaptiveSheet around the widget, which is what pickTime waits for.
 * The field and formatTime both take their pattern from displayFormat, so a time reads the same in
 * the sheet and outside it.
 */
#include "ui/widgets/date_time_pickers/time_picker_sheet.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/sheet_answer.h"

#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace quillmere {

TimePickerSheet::TimePickerSheet(QTime initial, const QLocale& locale, Texts texts, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 12);
    column->setSpacing(16);
    m_edit = new QTimeEdit(initial, this);
    m_edit->setLocale(locale);
    m_edit->setDisplayFormat(displayFormat(locale));
    QFont big = m_edit->font();
    big.setPixelSize(28);
    m_edit->setFont(big);
    m_edit->setAlignment(Qt::AlignCenter);
    m_edit->setMinimumHeight(56);
    column->addWidget(m_edit);
    auto* footer = new DialogFooter(texts.cancel, texts.ok, this);
    m_cancel = footer->cancelButton();
    m_ok = footer->confirmButton();
    column->addWidget(footer);
    // The empty braces make an invalid QVariant, which pickTime reads as no choice.
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer({}); });
    connect(m_ok, &QPushButton::clicked, this, [this] { answer(m_edit->time()); });
}

QString TimePickerSheet::displayFormat(const QLocale& locale)
{
    const QString pattern = locale.timeFormat(QLocale::ShortFormat);
    // Qt writes the day period in a pattern as AP, ap, A or a, so one search that ignores case
    // finds each form: "h:mm AP" gives the 12-hour field, "HH:mm" the 24-hour one.
    return pattern.contains(u'a', Qt::CaseInsensitive) ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm");
}

QString TimePickerSheet::formatTime(QTime time, const QLocale& locale)
{
    return locale.toString(time, displayFormat(locale));
}

void TimePickerSheet::answer(const QVariant& result)
{
    emit answered(result);
    // Without a sheet around the widget, the signal alone carries the answer.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(result);
}

QCoro::Task<std::optional<QTime>> pickTime(QWidget* context, QTime initial, QLocale locale)
{
    const auto l10n = contextCatalogue(context);
    const TimePickerSheet::Texts texts{l10n->actionCancel(), l10n->actionDone()};
    AdaptiveSheet* sheet = showDialogSheet(context, [=](QWidget* host) {
        return new TimePickerSheet(initial, locale, texts, host);
    }, 320);
    const QVariant result = co_await sheetResult(sheet);
    // A valid QTime, midnight included, passes this test, since it asks whether there is a value
    // and not what it is.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toTime();
}

} // namespace quillmere

#include "moc_time_picker_sheet.cpp"
