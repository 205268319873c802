/*
 * Asks the user to pick one of several choices and answers with its id. ask() shows the sheet,
 * whose rows each finish it with their own id, and waits for the result; closing it any other way
 * gives an invalid variant and so no choice. The title sits above the scroll area and stays put
 * while a long list scrolls.
 */
#include "ui/screens/shopping/shopping_choice_sheet.h"

#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

ShoppingChoiceSheet::ShoppingChoiceSheet(const QString& title, const QList<ShoppingChoice>& choices, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("shoppingChoiceSheet"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(8, 8, this));
    m_title = new QLabel(title, this);
    m_title->setTextFormat(Qt::PlainText);
    QFont font = m_title->font();
    font.setBold(true);
    font.setPixelSize(18);
    m_title->setFont(font);
    m_title->setContentsMargins(4, 8, 4, 4);
    column->addWidget(m_title);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const ShoppingChoice& choice : choices) {
        // The id is captured by value, since the row outlives the loop and the caller's list of
        // choices.
        auto* row = new TouchRow({choice.icon, choice.label, choice.subtitle, nullptr, false, false}, [this, id = choice.id] {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                sheet->finish(id);
        }, list);
        rows->addWidget(row);
        m_rows.append(row);
    }
    // The stretch takes up spare height, so a few rows stay at the top instead of spreading out.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QCoro::Task<std::optional<QString>> ShoppingChoiceSheet::ask(QWidget* context, QString title,
    QList<ShoppingChoice> choices)
{
    const QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    AdaptiveSheetOptions options;
    // The limit is worked out once, when the sheet opens: a window 900 px high allows 720 px.
    options.desktopMaxHeight = window->height() * 0.8;
    AdaptiveSheet* sheet = showAdaptiveSheet(context,
        [title = std::move(title), choices = std::move(choices)](QWidget* host) {
            return new ShoppingChoiceSheet(title, choices, host);
        },
        options);
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant result = co_await answer;
    // A choice whose id is empty still comes back as a valid empty string, distinct from none.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_shopping_choice_sheet.cpp"
