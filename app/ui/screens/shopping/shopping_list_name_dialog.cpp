/*
 * Asks the user for a list name and hands the answer back through the sheet that hosts the widget.
 * ask() opens the sheet and suspends; Cancel finishes it without a value, confirm() finishes it
 * with the trimmed name, and the result resumes ask().
 */
#include "ui/screens/shopping/shopping_list_name_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"
#include "ui/widgets/plain_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

ShoppingListNameDialog::ShoppingListNameDialog(const Texts& texts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shoppingListNameDialog"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    column->addWidget(plainTextLabel(texts.title, 20, QFont::DemiBold, appColors(parent ? parent : this).ink, this));
    m_field = new QLineEdit(texts.initial, this);
    m_field->setObjectName(QStringLiteral("shoppingListNameField"));
    m_field->setPlaceholderText(texts.hint);
    m_field->setMaxLength(200);
    column->addWidget(m_field);
    auto* footer = new DialogFooter(l10n->actionCancel(), texts.confirm, this);
    m_cancel = footer->cancelButton();
    m_confirm = footer->confirmButton();
    column->addWidget(footer);
    connect(m_confirm, &QPushButton::clicked, this, &ShoppingListNameDialog::confirm);
    connect(m_field, &QLineEdit::returnPressed, this, &ShoppingListNameDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Focus and selection wait for the next event loop turn, after the constructor has returned
    // and the host can take the widget. The field is the timer's context object, so the call is
    // dropped if the field is destroyed first.
    QTimer::singleShot(0, m_field, [field = m_field] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void ShoppingListNameDialog::confirm()
{
    const QString name = m_field->text().trimmed();
    if (name.isEmpty())
        return;
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(name);
}

QCoro::Task<std::optional<QString>> ShoppingListNameDialog::ask(QWidget* context, Texts texts)
{
    auto asking = askDialogSheet(context, [texts](QWidget* host) { return new ShoppingListNameDialog(texts, host); }, 420);
    const QVariant result = co_await std::move(asking);
    // An invalid variant stands for an ending without a name. confirm() refuses an empty name, so
    // an empty string never has to double as "cancelled".
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_shopping_list_name_dialog.cpp"
