/*
 * Builds the name form and turns its outcome into an awaitable optional string. ask() hosts the
 * widget in a dialog sheet and suspends; confirm() or the Cancel button then ends that sheet
 * through AdaptiveSheet::of(this), with or without a value. The sheet's QVariant result is the one
 * channel back to ask().
 */
#include "ui/screens/settings/shopping_category_name_dialog.h"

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

ShoppingCategoryNameDialog::ShoppingCategoryNameDialog(const Texts& texts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shoppingCategoryNameDialog"));
    const auto l10n = contextCatalogue(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* title = new QLabel(texts.title, this);
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    auto* label = new QLabel(l10n->shoppingCategoryName(), this);
    label->setTextFormat(Qt::PlainText);
    column->addWidget(label);
    m_field = new QLineEdit(texts.name, this);
    m_field->setObjectName(QStringLiteral("shoppingCategoryNameField"));
    m_field->setMinimumHeight(44);
    label->setBuddy(m_field);
    column->addWidget(m_field);
    m_footer = new DialogFooter(l10n->actionCancel(), texts.confirm, this);
    column->addWidget(m_footer);
    connect(m_field, &QLineEdit::returnPressed, this, &ShoppingCategoryNameDialog::confirm);
    connect(m_footer->confirmButton(), &QPushButton::clicked, this, &ShoppingCategoryNameDialog::confirm);
    connect(m_footer->cancelButton(), &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // The zero timer runs once control is back in the event loop, after the constructor has
    // returned. With m_field as its context object, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, m_field, [field = m_field] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void ShoppingCategoryNameDialog::confirm()
{
    // "  Fruit " goes out as "Fruit", while "   " trims to nothing and leaves the sheet open.
    const QString name = m_field->text().trimmed();
    if (name.isEmpty())
        return;
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(name);
}

QCoro::Task<std::optional<QString>> ShoppingCategoryNameDialog::ask(QWidget* context, Texts texts)
{
    auto asking = askDialogSheet(context, [texts](QWidget* host) { return new ShoppingCategoryNameDialog(texts, host); }, 400);
    const QVariant result = co_await std::move(asking);
    // Validity, not emptiness, tells a cancel from an answer; confirm() lets no empty name
    // through.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_shopping_category_name_dialog.cpp"
