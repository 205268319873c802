/*
 * Lets the user pick one taxonomy entry and hands its id back to a waiting coroutine. The static
 * ask() wraps the picker in a draggable or a plain scrolling host, and a tapped row ends the
 * enclosing sheet with its id. That id travels as a QVariant and is unpacked in ask().
 */
#include "ui/screens/library/bulk_taxonomy_picker.h"

#include "ui/screens/library/bulk_taxonomy_row.h"

#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sheet_answer.h"
#include "ui/widgets/sheet_chrome.h"

#include <QFont>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

BulkTaxonomyPicker::BulkTaxonomyPicker(const BulkTaxonomyQuestion& question, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("bulkTaxonomyPicker"));
    auto* column = new QVBoxLayout(this);
    // With a handle on top the column gives up its own top margin.
    column->setContentsMargins(16, question.draggable ? 0 : 16, 16, 16);
    column->setSpacing(4);
    if (question.draggable)
        column->addWidget(new SheetHandle(8, 8, this));

    m_title = new QLabel(question.title, this);
    m_title->setTextFormat(Qt::PlainText);
    QFont font = m_title->font();
    font.setBold(true);
    font.setPixelSize(18);
    m_title->setFont(font);
    m_title->setContentsMargins(4, 4, 4, 8);
    column->addWidget(m_title);

    for (const BulkTaxonomyChoice& entry : question.entries) {
        // The id is copied into the callback because entry belongs to the question, which the
        // constructor only borrows and a tap comes later.
        auto* row = new BulkTaxonomyRow(entry.emoji, entry.label,
            [this, id = entry.id] {
                if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
                    sheet->finish(id);
            },
            this);
        row->setObjectName(entry.id);
        column->addWidget(row);
        m_rows.append(row);
    }
    // Takes up spare height, so a short list keeps its rows together at the top.
    column->addStretch(1);
}

QCoro::Task<std::optional<QString>> BulkTaxonomyPicker::ask(QWidget* context, BulkTaxonomyQuestion question)
{
    AdaptiveSheet* sheet = nullptr;
    if (question.draggable) {
        sheet = showAdaptiveSheet(context, [question](QWidget* host) {
            return new AdaptiveDraggableSheet({0.5, 0.3, 0.8, true},
                [question](QScrollArea* scroller) { return new BulkTaxonomyPicker(question, scroller); }, host);
        });
    } else {
        sheet = showAdaptiveSheet(context, [question](QWidget* host) {
            return new DialogScrollHost([question](QScrollArea* scroller) {
                return new BulkTaxonomyPicker(question, scroller);
            }, host);
        });
    }
    if (!sheet)
        co_return std::nullopt;
    auto answer = sheetResult(sheet);
    const QVariant result = co_await answer;
    // Checked before the conversion: an invalid variant would turn into an empty string and pass
    // for a chosen id.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_bulk_taxonomy_picker.cpp"
