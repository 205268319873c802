/*
 * Asks for one line of text in a sheet and hands it back as an optional string. ask() opens the
 * sheet with a new dialog as its content and waits; the dialog ends that wait by calling finish()
 * on the sheet around it, with the name from confirm() or with nothing from Cancel. An invalid
 * QVariant therefore means no answer.
 */
#include "ui/screens/family/family_name_dialog.h"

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

} // namespace

FamilyNameDialog::FamilyNameDialog(const Texts& texts, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("familyNameDialog"));
    // The parent is asked for texts and colours when there is one, otherwise the dialog itself.
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* title = new QLabel(texts.title, this);
    title->setObjectName(QStringLiteral("familyNameTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    column->addWidget(title);
    m_field = new QLineEdit(texts.initialName, this);
    m_field->setObjectName(QStringLiteral("familyNameField"));
    m_field->setPlaceholderText(texts.hint);
    m_field->setMinimumHeight(44);
    m_field->setStyleSheet(QStringLiteral("#familyNameField { border: 1px solid %1; border-radius: 8px; padding: 0 10px; }"
                                          "#familyNameField:focus { border: 2px solid %2; }")
            .arg(colors.border.name(), colors.accent.name()));
    column->addWidget(m_field);
    m_footer = new DialogFooter(l10n->actionCancel(), texts.confirm, this);
    column->addWidget(m_footer);
    // Enter and the button share confirm(), so both follow the same rule for blank names.
    connect(m_field, &QLineEdit::returnPressed, this, &FamilyNameDialog::confirm);
    connect(m_footer->confirmButton(), &QPushButton::clicked, this, &FamilyNameDialog::confirm);
    connect(m_footer->cancelButton(), &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    // Runs on the next turn of the event loop, after construction is over. The field is the
    // timer's context, so the call is dropped if the field is destroyed first. Selecting all lets
    // typing replace an existing name at once.
    QTimer::singleShot(0, m_field, [field = m_field] {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
}

void FamilyNameDialog::confirm()
{
    // "  Our home " becomes "Our home", while three spaces become an empty string and the dialog
    // stays open.
    const QString name = m_field->text().trimmed();
    if (name.isEmpty())
        return;
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(name);
}

QCoro::Task<std::optional<QString>> FamilyNameDialog::ask(QWidget* context, Texts texts)
{
    // The texts are copied into the factory, so it does not depend on the caller's strings.
    auto asking = askDialogSheet(context, [texts](QWidget* host) { return new FamilyNameDialog(texts, host); },
        kNameDialogWidth);
    const QVariant result = co_await std::move(asking);
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toString();
}

} // namespace quillmere

#include "moc_family_name_dialog.cpp"
