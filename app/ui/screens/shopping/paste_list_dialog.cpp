/*
 * Builds a form with a multi-line field and hands its raw text back through the sheet that hosts
 * it. ask() opens the sheet with a new dialog as content and waits; the buttons end it through
 * AdaptiveSheet::finish(), with the text for Add and without a value for Cancel, and ask() turns
 * that into an optional. The text is neither split nor trimmed here, so blank lines reach the
 * caller.
 */
#include "ui/screens/shopping/paste_list_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

PasteListDialog::PasteListDialog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pasteListDialog"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* title = new QLabel(l10n->importFromText(), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* line = new QLabel(l10n->shoppingOneItemPerLine(), this);
    line->setTextFormat(Qt::PlainText);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(appColors(parent).inkMuted.name(QColor::HexArgb)));
    column->addWidget(line);
    m_field = new QPlainTextEdit(this);
    m_field->setObjectName(QStringLiteral("pasteListField"));
    m_field->setPlaceholderText(l10n->shoppingImportTextHint());
    // Tab moves on to the buttons instead of typing a tab character into the list.
    m_field->setTabChangesFocus(true);
    const int lineHeight = m_field->fontMetrics().lineSpacing();
    m_field->setMinimumHeight(lineHeight * 3 + 16);
    m_field->setMaximumHeight(lineHeight * 6 + 16);
    m_field->setFixedHeight(lineHeight * 6 + 16);
    column->addWidget(m_field);
    auto* footer = new DialogFooter(l10n->actionCancel(), l10n->shoppingAddItems(), this);
    m_cancel = footer->cancelButton();
    m_add = footer->confirmButton();
    m_add->setIcon(AppIcons::icon(QStringLiteral(":/icons/add.svg"), appColors(parent).onAccent));
    m_add->setDefault(false);
    column->addWidget(footer);
    // The sheet is looked up at the click; a dialog shown outside a sheet ignores it.
    connect(m_add, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(m_field->toPlainText());
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Focus waits for the event loop, after construction is over. The field is the timer's
    // context, so nothing runs if it is deleted first.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(Qt::OtherFocusReason); });
}

QCoro::Task<std::optional<QString>> PasteListDialog::ask(QWidget* context)
{
    auto asking = askDialogSheet(context, [](QWidget* host) { return new PasteListDialog(host); }, 440);
    const QVariant result = co_await std::move(asking);
    // A QVariant holding an empty string is still valid, so Add on an empty field gives an empty
    // string and not nullopt.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_paste_list_dialog.cpp"
