/*
 * Builds the form for an entry's emoji and name and runs the save it was given. The caller
 * supplies the texts, so one class serves adding and editing, and open() places the form in a
 * sheet. The confirm button and Return in the name field both lead to submit(), which checks the
 * name and starts the coroutine saveAndClose(). m_busy spans the save, so one dialog has at most
 * one save running, and the sheet finishes with true once the save succeeds.
 */
#include "ui/screens/settings/taxonomy_entry_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kTaxonomyDialogWidth = 440;

QLineEdit* taxonomyDialogField(const QString& name, const AppColors& colors, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMinimumHeight(48);
    // The ID selector ties this style to the one field carrying the name, so the object name and
    // the first argument must agree.
    field->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 10px; padding: 0 8px; }"
                                        "#%1:focus { border: 2px solid %3; }")
            .arg(name, colors.border.name(), colors.accent.name()));
    return field;
}

} // namespace

TaxonomyEntryDialog::TaxonomyEntryDialog(const Texts& texts, const QString& emoji, const QString& name, Save save, QWidget* parent)
    : QWidget(parent)
    , m_save(std::move(save))
{
    setObjectName(QStringLiteral("taxonomyEntryDialog"));
    // Catalogue and colours are looked up from the host when there is one, as it is already part
    // of the window's widget tree.
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 14);
    column->setSpacing(12);

    auto* title = new QLabel(texts.title, this);
    title->setObjectName(QStringLiteral("taxonomyEntryTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);

    auto* fields = new QHBoxLayout;
    fields->setSpacing(12);
    m_emoji = taxonomyDialogField(QStringLiteral("taxonomyEmojiField"), colors, this);
    m_emoji->setText(emoji);
    m_emoji->setFixedWidth(kEmojiFieldWidth);
    m_emoji->setAlignment(Qt::AlignCenter);
    QFont large = m_emoji->font();
    large.setPixelSize(24);
    m_emoji->setFont(large);
    // The name field has a label above it and the emoji field has none; aligning to the bottom
    // puts the two inputs on one line.
    fields->addWidget(m_emoji, 0, Qt::AlignBottom);

    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(4);
    auto* label = new QLabel(texts.nameLabel, this);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    nameColumn->addWidget(label);
    m_name = taxonomyDialogField(QStringLiteral("taxonomyNameField"), colors, this);
    m_name->setText(name);
    m_name->setPlaceholderText(texts.nameHint);
    nameColumn->addWidget(m_name);
    // The stretch gives the name all the width the fixed emoji field leaves.
    fields->addLayout(nameColumn, 1);
    column->addLayout(fields);

    // An empty hint adds no label, so it takes no row or spacing in the column.
    if (!texts.emojiHint.isEmpty()) {
        auto* hint = new QLabel(texts.emojiHint, this);
        hint->setObjectName(QStringLiteral("taxonomyEmojiHint"));
        hint->setTextFormat(Qt::PlainText);
        hint->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(colors.inkMuted.name()));
        column->addWidget(hint);
    }

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setObjectName(QStringLiteral("taxonomyEntryCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_confirm = new QPushButton(texts.confirm, this);
    m_confirm->setObjectName(QStringLiteral("taxonomyEntryConfirm"));
    m_confirm->setCursor(Qt::PointingHandCursor);
    m_confirm->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);

    connect(m_cancel, &QPushButton::clicked, this, [this] {
        // Cancel finishes the sheet without the true that a stored entry passes. Outside a sheet
        // the lookup gives null and nothing happens.
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_confirm, &QPushButton::clicked, this, &TaxonomyEntryDialog::submit);
    // Return bypasses the confirm button, so disabling that button does not block it; the m_busy
    // check in submit() does.
    connect(m_name, &QLineEdit::returnPressed, this, &TaxonomyEntryDialog::submit);
    // Runs from the event loop after construction, and not at all if the name field is gone by
    // then.
    QTimer::singleShot(0, m_name, qOverload<>(&QWidget::setFocus));
}

AdaptiveSheet* TaxonomyEntryDialog::open(QWidget* context, const Texts& texts, const QString& emoji, const QString& name, Save save)
{
    // The builder owns copies of the texts and the save, since the references passed in may not
    // outlive this call. Its captures are const, so each dialog built gets its own copy of save.
    return showDialogSheet(context, [texts, emoji, name, save = std::move(save)](QWidget* host) {
        return new TaxonomyEntryDialog(texts, emoji, name, save, host);
    }, kTaxonomyDialogWidth);
}

void TaxonomyEntryDialog::submit()
{
    // "  Lab " is saved as "Lab", and a name of spaces alone becomes empty and stops here with the
    // dialog still open.
    const QString name = m_name->text().trimmed();
    if (name.isEmpty() || m_busy)
        return;
    saveAndClose(QPointer(this), name, m_emoji->text());
}

// Static and by value: the frame keeps its own strings and a pointer that turns null with the
// dialog, so resuming after the dialog's end touches no dead object.
QCoro::Task<void> TaxonomyEntryDialog::saveAndClose(QPointer<TaxonomyEntryDialog> self, QString name, QString emoji)
{
    // Set before the await, so a second submit during the save returns early.
    self->m_busy = true;
    self->m_confirm->setEnabled(false);
    const bool stored = co_await self->m_save(name, emoji);
    // The dialog may have been destroyed while the save was pending; this check has to come before
    // any further member access.
    if (!self)
        co_return;
    self->m_busy = false;
    // Done whatever the result, so a failed save leaves a usable form with its text in place.
    self->m_confirm->setEnabled(true);
    if (stored) {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(self))
            sheet->finish(true);
    }
}

} // namespace quillmere

#include "moc_taxonomy_entry_dialog.cpp"
