/*
 * Shows a small rename form and turns the way it closes into an awaited answer. ask() opens the
 * form in a dialog sheet and suspends; Save and Enter both end in save(), which finishes the
 * enclosing sheet with the field's text, while Cancel finishes it without a value. ask() then
 * reads the sheet's result, where an invalid variant means that nothing was saved.
 */
#include "ui/screens/shopping/recent_entry_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

RecentEntryDialog::RecentEntryDialog(const QString& entry, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("recentEntryDialog"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel(l10n->shoppingEditItem(), this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    m_field = new QLineEdit(entry, this);
    m_field->setObjectName(QStringLiteral("recentEntryField"));
    m_field->setMinimumHeight(44);
    column->addWidget(m_field);
    m_footer = new DialogFooter(l10n->actionCancel(), l10n->actionSave(), this);
    column->addWidget(m_footer);
    connect(m_field, &QLineEdit::returnPressed, this, &RecentEntryDialog::save);
    connect(m_footer->confirmButton(), &QPushButton::clicked, this, &RecentEntryDialog::save);
    connect(m_footer->cancelButton(), &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Focus and selection wait for the event loop, because the field is not on screen yet while
    // the constructor runs. With m_field as context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, m_field, [field = m_field] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void RecentEntryDialog::save()
{
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(m_field->text());
}

QCoro::Task<std::optional<QString>> RecentEntryDialog::ask(QWidget* context, QString entry)
{
    auto asking = askDialogSheet(context, [entry](QWidget* host) { return new RecentEntryDialog(entry, host); }, 400);
    const QVariant result = co_await std::move(asking);
    // Validity, not emptiness, decides: saving an emptied field gives a valid empty string, which
    // is returned as such.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_recent_entry_dialog.cpp"
