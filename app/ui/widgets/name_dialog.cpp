/*
 * Asks for a name in a sheet and hands it back to a waiting coroutine. ask opens the sheet with a
 * NameDialog in it and suspends; the confirm button and Enter both lead to confirm, which finishes
 * the enclosing sheet with the trimmed text, while Cancel finishes it without a value. The sheet's
 * result then resumes ask, which turns it into an optional name.
 */
#include "ui/widgets/name_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/dialog_footer.h"
#include "ui/widgets/dialog_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kNameDialogWidth = 420;
constexpr int kNameMaxLength = 200;

} // namespace

NameDialog::NameDialog(const Texts& texts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("nameDialog"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(14);
    auto* title = new QLabel(texts.title, this);
    title->setObjectName(QStringLiteral("nameDialogTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    QLabel* label = nullptr;
    if (!texts.label.isEmpty()) {
        label = new QLabel(texts.label, this);
        label->setTextFormat(Qt::PlainText);
        column->addWidget(label);
    }
    m_field = new QLineEdit(texts.initial, this);
    m_field->setObjectName(QStringLiteral("nameDialogField"));
    m_field->setPlaceholderText(texts.hint);
    // Counts the text as typed, before trimming. It also cuts a longer initial text: one of 230
    // characters is shown with its first 200.
    m_field->setMaxLength(kNameMaxLength);
    m_field->setMinimumHeight(44);
    m_field->setStyleSheet(QStringLiteral("#nameDialogField { border: 1px solid %1; border-radius: 8px; padding: 0 10px; }"
                                          "#nameDialogField:focus { border: 2px solid %2; }")
            .arg(colors.border.name(), colors.accent.name()));
    // The label is made before the field so that it stands above it in the column; only now is
    // there a field to tie it to.
    if (label)
        label->setBuddy(m_field);
    column->addWidget(m_field);
    m_footer = new DialogFooter(l10n->actionCancel(), texts.confirm, this);
    column->addWidget(m_footer);
    connect(m_field, &QLineEdit::returnPressed, this, &NameDialog::confirm);
    connect(m_footer->confirmButton(), &QPushButton::clicked, this, &NameDialog::confirm);
    connect(m_footer->cancelButton(), &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Runs from the event loop, after the constructor has returned and the caller has had the
    // chance to show the dialog. The field is the timer's context, so nothing runs if it is
    // destroyed first. Selecting all lets typing replace the initial name.
    QTimer::singleShot(0, m_field, [field = m_field] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void NameDialog::confirm()
{
    const QString name = m_field->text().trimmed();
    if (name.isEmpty())
        return;
    // Outside a sheet there is nothing to finish, and the name goes nowhere.
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(name);
}

QCoro::Task<std::optional<QString>> NameDialog::ask(QWidget* context, Texts texts)
{
    auto asking = askDialogSheet(context, [texts](QWidget* host) { return new NameDialog(texts, host); }, kNameDialogWidth);
    const QVariant result = co_await std::move(asking);
    // An invalid result means no name was given. confirm lets no blank text through, so a returned
    // name has at least one character.
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_name_dialog.cpp"
