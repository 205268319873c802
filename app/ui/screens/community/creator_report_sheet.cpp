/*
 * Lets a user pick one report reason and hands its fixed word to a coroutine. ask opens the
 * adaptive sheet with this widget as its content and waits for the sheet's result; a tapped row
 * finishes that sheet with its word. The labels come from the localized catalogue while the words
 * stay the same in each language, so the two lists are matched by position.
 */
#include "ui/screens/community/creator_report_sheet.h"

#include "l10n/context_catalogue.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace quillmere {

const QList<QString>& CreatorReportSheet::reasons()
{
    static const QList<QString> words{QStringLiteral("spam"), QStringLiteral("inappropriate"), QStringLiteral("stolen"),
        QStringLiteral("harassment"), QStringLiteral("other")};
    return words;
}

CreatorReportSheet::CreatorReportSheet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("creatorReportSheet"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(4);
    column->addWidget(new SheetHandle(8, 8, this));
    auto* title = new QLabel(l10n->reportAccountTitle(), this);
    title->setObjectName(QStringLiteral("creatorReportTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    QFont font = title->font();
    font.setBold(true);
    font.setPixelSize(18);
    title->setFont(font);
    title->setContentsMargins(4, 8, 4, 8);
    column->addWidget(title);
    // Paired with reasons() by index: 2 gives the reportStolen label and the word "stolen". The
    // loop runs to reasons().size(), so a word added there needs a label at the same place here,
    // or labels[i] reads past the end.
    const QString labels[] = {l10n->reportSpam(), l10n->reportInappropriate(), l10n->reportStolen(), l10n->reportHarassment(),
        l10n->reportOther()};
    for (qsizetype i = 0; i < reasons().size(); ++i) {
        auto* row = new TouchRow({{}, labels[i], {}, nullptr, false, false}, [this, reason = reasons()[i]] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                sheet->finish(reason);
        }, this);
        column->addWidget(row);
        m_rows.append(row);
    }
}

QCoro::Task<std::optional<QString>> CreatorReportSheet::ask(QWidget* context)
{
    AdaptiveSheet* sheet = showAdaptiveSheet(context, [](QWidget* host) { return new CreatorReportSheet(host); });
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant result = co_await std::move(answer);
    // An invalid or empty result counts as no choice, so a caller that gets a value has a
    // non-empty word.
    if (!result.isValid() || result.toString().isEmpty())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_creator_report_sheet.cpp"
