/*
 * Builds a one-field form and hands its result to the AdaptiveSheet around it. The confirm button
 * and the Return key share one lambda, which finishes the sheet with the field's text; the cancel
 * button finishes it without a value. The sheet is looked up at click time, so the constructor
 * does not need one, and without a sheet a click does nothing.
 */
#include "ui/screens/import/manual_entry_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

ManualEntryDialog::ManualEntryDialog(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("manualEntryDialog"));
    const auto l10n = contextCatalogue(parent);
    const AppColors colors = appColors(parent);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 12);
    column->setSpacing(8);
    auto* title = new QLabel(l10n->enterProductName(), this);
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);
    auto* label = new QLabel(l10n->productName(), this);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkSecondary.name()));
    column->addWidget(label);
    m_field = new QLineEdit(this);
    m_field->setPlaceholderText(l10n->hintProductExample());
    m_field->setAccessibleName(l10n->productName());
    m_field->setMinimumHeight(40);
    label->setBuddy(m_field);
    column->addWidget(m_field);
    column->addSpacing(8);
    auto* footer = new DialogFooter(l10n->actionCancel(), l10n->actionAdd(), this);
    m_cancel = footer->cancelButton();
    m_add = footer->confirmButton();
    column->addWidget(footer);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    const auto add = [this] {
        // An empty field is passed on as well, so the receiver has to deal with an empty name.
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish(QVariant(m_field->text()));
    };
    connect(m_add, &QPushButton::clicked, this, add);
    connect(m_field, &QLineEdit::returnPressed, this, add);
}

// The zero timer sets the focus once control is back in the event loop, after the show handling.
// With m_field as its context, the call is dropped if the field is destroyed first.
void ManualEntryDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focused at once, so typing starts without a click.
    QTimer::singleShot(0, m_field, [field = m_field] { field->setFocus(Qt::PopupFocusReason); });
}

} // namespace quillmere

#include "moc_manual_entry_dialog.cpp"
