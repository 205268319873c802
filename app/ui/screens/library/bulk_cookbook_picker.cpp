/*
 * Lets the user choose one cookbook from a sheet and returns its id. BulkCookbookPicker::ask opens
 * the sheet, whose builder creates the picker, and then waits; a tapped row finds the sheet around
 * the picker and finishes it with the row's id, which ends the wait. No window, no sheet or no
 * choice all come back as none.
 */
#include "ui/screens/library/bulk_cookbook_picker.h"

#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/touch_row.h"

#include <QFont>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

BulkCookbookPicker::BulkCookbookPicker(const BulkCookbookQuestion& question, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bulkCookbookPicker"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(8);
    column->addWidget(new SheetHandle(8, 8, this));

    m_title = new QLabel(question.title, this);
    // Shows the title as written; by default a QLabel would render text that looks like markup.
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
    for (const BulkCookbookChoice& cookbook : question.cookbooks) {
        auto* row = new TouchRow({QStringLiteral(":/icons/book.svg"), cookbook.name, cookbook.disabledReason, nullptr,
                                     false, false},
            [this, id = cookbook.id] {
                // The sheet is looked up at the tap, and the id was copied into the closure
                // because the question need not outlive the constructor.
                if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                    sheet->finish(id);
            },
            list);
        // A disabled widget receives no mouse or key input, so such a row cannot finish the sheet.
        row->setEnabled(cookbook.enabled);
        if (!cookbook.enabled) {
            // Rows paint no disabled look of their own; the reason under the name says why.
            auto* faded = new QGraphicsOpacityEffect(row);
            faded->setOpacity(0.45);
            row->setGraphicsEffect(faded);
        }
        rows->addWidget(row);
        m_rows.append(row);
    }
    // The resizable scroll area stretches the list to its own height; this takes up the spare room
    // so that a few rows stay together at the top.
    rows->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}

QCoro::Task<std::optional<QString>> BulkCookbookPicker::ask(QWidget* context, BulkCookbookQuestion question)
{
    const QWidget* window = context ? context->window() : nullptr;
    if (!window)
        co_return std::nullopt;
    AdaptiveSheetOptions options;
    // Limits the desktop sheet to 60% of the window as it is on opening: 600 in a window 1000
    // high.
    options.desktopMaxHeight = window->height() * 0.6;
    AdaptiveSheet* sheet = showAdaptiveSheet(context,
        [question = std::move(question)](QWidget* host) { return new BulkCookbookPicker(question, host); }, options);
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant result = co_await answer;
    // A tapped row delivers a valid string, so an invalid value means that no row was chosen.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_bulk_cookbook_picker.cpp"
