/*
 * Lets the user choose among the lines it is given and returns the chosen ones. m_ticked runs
 * parallel to m_lines and is the one record of the choice: row clicks, toggleAll() and setTicked()
 * change it, and refresh() then copies it to the check boxes, the toggle's caption and the count
 * on the add button. The check boxes are never read back. ask() hosts the dialog in a sheet and
 * unpacks the value the buttons finish it with.
 */
#include "ui/screens/shopping/paste_review_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

// m_ticked starts with one true per line. No method adds or removes entries in either list
// afterwards, so an index valid for one is valid for the other.
PasteReviewDialog::PasteReviewDialog(const QStringList& lines, QWidget* parent)
    : QWidget(parent), m_lines(lines), m_ticked(lines.size(), true)
{
    setObjectName(QStringLiteral("pasteReviewDialog"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* titleRow = new QHBoxLayout;
    auto* title = new QLabel(l10n->importReviewItems(), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    titleRow->addWidget(title, 1);
    m_toggle = new QPushButton(this);
    m_toggle->setObjectName(QStringLiteral("pasteReviewToggle"));
    m_toggle->setFlat(true);
    m_toggle->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 6px 8px; }")
                                .arg(colors.accent.name(QColor::HexArgb)));
    titleRow->addWidget(m_toggle);
    column->addLayout(titleRow);

    // Without lines m_list stays null, which refresh() has to check; the label takes the list's
    // height in its place.
    if (lines.isEmpty()) {
        m_empty = new QLabel(l10n->importNoItemsDetected(), this);
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setFixedHeight(kListHeight);
        column->addWidget(m_empty);
    } else {
        m_list = new QListWidget(this);
        m_list->setObjectName(QStringLiteral("pasteReviewList"));
        m_list->setFixedHeight(kListHeight);
        m_list->setFrameShape(QFrame::NoFrame);
        // The box drawn in the theme's colours: the platform's is lost on the sheet's surface.
        m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; } QListWidget::item { padding: 6px 2px; }"
                                             "QListWidget::indicator { width: 16px; height: 16px; border: 1.5px solid %1; "
                                             "border-radius: 4px; background: transparent; }"
                                             "QListWidget::indicator:checked { background: %2; border-color: %2; }")
                                  .arg(colors.inkMuted.name(QColor::HexArgb), colors.accent.name(QColor::HexArgb)));
        for (const QString& line : lines) {
            // Creating the item with the list as parent appends it, so its row equals its index in
            // m_lines and m_ticked. Sorting or filtering the widget would break that match.
            auto* item = new QListWidgetItem(line, m_list);
            // The row is the target, its box only shows the tick.
            item->setFlags(Qt::ItemIsEnabled);
        }
        // The items lack the user-checkable flag, so the view does not flip a box by itself and
        // this handler is what changes the tick on a click.
        connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
            const int row = m_list->row(item);
            setTicked(row, !m_ticked.at(row));
        });
        column->addWidget(m_list);
    }
    // The confirm caption is left empty because refresh() writes it with the current count.
    auto* footer = new DialogFooter(l10n->actionCancel(), QString(), this);
    m_cancel = footer->cancelButton();
    m_add = footer->confirmButton();
    m_add->setObjectName(QStringLiteral("pasteReviewAdd"));
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.onAccent));
    column->addWidget(footer);
    connect(m_toggle, &QPushButton::clicked, this, &PasteReviewDialog::toggleAll);
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(tickedLines());
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Has to come after the buttons and rows exist: it sets the captions and gives the rows their
    // first check state.
    refresh();
}

// Picks by position and not by text, so equal lines stay separate: "milk", "eggs", "milk" ticked
// true, false, true gives "milk", "milk".
QStringList PasteReviewDialog::tickedLines() const
{
    QStringList out;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        if (m_ticked.at(i))
            out.append(m_lines.at(i));
    }
    return out;
}

void PasteReviewDialog::setTicked(int line, bool ticked)
{
    // A line outside the list is ignored, which also covers the row of -1 that QListWidget gives
    // for an unknown item.
    if (line < 0 || line >= m_ticked.size())
        return;
    m_ticked[line] = ticked;
    refresh();
}

void PasteReviewDialog::toggleAll()
{
    // Ticks of true, false, true are not all set, so the first call makes them all true and a
    // second call makes them all false.
    const bool all = std::all_of(m_ticked.cbegin(), m_ticked.cend(), [](bool t) { return t; });
    std::fill(m_ticked.begin(), m_ticked.end(), !all);
    refresh();
}

// Must follow every change to m_ticked. With two of three lines ticked the toggle offers to select
// all and the add button counts 2.
void PasteReviewDialog::refresh()
{
    const auto l10n = contextCatalogue(this);
    const bool all = std::all_of(m_ticked.cbegin(), m_ticked.cend(), [](bool t) { return t; });
    m_toggle->setText(all ? l10n->deselectAll() : l10n->selectAll());
    m_add->setText(l10n->shoppingAddCountItems(int(std::count(m_ticked.cbegin(), m_ticked.cend(), true))));
    if (m_list) {
        // The widget has one item per line, so its count keeps m_ticked.at(i) in range.
        for (int i = 0; i < m_list->count(); ++i)
            m_list->item(i)->setCheckState(m_ticked.at(i) ? Qt::Checked : Qt::Unchecked);
    }
}

QCoro::Task<std::optional<QStringList>> PasteReviewDialog::ask(QWidget* context, QStringList lines)
{
    // The factory captures its own copy of the lines and does not lean on the coroutine's
    // parameter.
    auto asking = askDialogSheet(context, [lines](QWidget* host) { return new PasteReviewDialog(lines, host); }, 440);
    const QVariant result = co_await std::move(asking);
    // Add with nothing ticked finishes with an empty list, a valid value, so the caller can tell
    // it from a cancel.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toStringList();
}

} // namespace quillmere

#include "moc_paste_review_dialog.cpp"
