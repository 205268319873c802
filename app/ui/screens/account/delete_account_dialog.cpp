/*
 * Asks the user to type a fixed word before the delete callback may run, and shows that question
 * in a dialog sheet. Each edit of the field passes through confirms(), which enables or disables
 * the delete button. A click checks the field again, closes the sheet and then calls back, while
 * cancel only closes. The show function builds the sheet and puts the focus in the field.
 */
#include "ui/screens/account/delete_account_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Both the word compared against and the field's placeholder. It does not come from the
// translations, so it is the same in every language.
const QString kWord = QStringLiteral("DELETE");

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Stops QLabel from guessing the format, so markup characters in a translation show as they
    // are.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// Spaces around the word are forgiven, case and extra text are not: " DELETE " passes, "delete"
// and "DELETE ME" do not.
bool DeleteAccountDialog::confirms(const QString& typed)
{
    return typed.trimmed() == kWord;
}

DeleteAccountDialog::DeleteAccountDialog(std::function<void()> onConfirm, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("deleteAccountDialog"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    column->addWidget(new IconView(QStringLiteral(":/icons/warning.svg"), 40, [](const AppColors& c) { return c.danger; }, this), 0,
        Qt::AlignHCenter);
    auto* title = plainLabel(l10n->deleteAccountTitle(), this);
    title->setAlignment(Qt::AlignHCenter);
    QFont titleFont = title->font();
    titleFont.setPixelSize(19);
    titleFont.setWeight(QFont::Bold);
    title->setFont(titleFont);
    column->addWidget(title);
    auto* warning = plainLabel(l10n->deleteAccountWarning(), this);
    warning->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    column->addWidget(warning);
    auto* ask = plainLabel(l10n->typeDeleteToConfirmAccount(), this);
    QFont askFont = ask->font();
    askFont.setWeight(QFont::DemiBold);
    ask->setFont(askFont);
    column->addWidget(ask);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("deleteConfirmField"));
    m_field->setPlaceholderText(kWord);
    column->addWidget(m_field);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_delete = new QPushButton(l10n->deleteForever(), this);
    // The style sheet below selects the button by this name, so the two have to change together.
    m_delete->setObjectName(QStringLiteral("deleteForeverButton"));
    m_delete->setCursor(Qt::PointingHandCursor);
    // Limited to the enabled state, so the danger colour appears only once the word is right.
    m_delete->setStyleSheet(QStringLiteral("#deleteForeverButton:enabled { background: %1; color: white; }").arg(colors.danger.name()));
    // The field starts empty and textChanged fires only on a change, so the first state has to be
    // set by hand.
    m_delete->setEnabled(false);
    actions->addWidget(m_cancel);
    actions->addWidget(m_delete);
    column->addLayout(actions);

    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) { m_delete->setEnabled(confirms(text)); });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_delete, &QPushButton::clicked, this, [this, onConfirm = std::move(onConfirm)] {
        // Checks the text itself at the click instead of relying on the button's enabled state.
        if (!confirms(m_field->text()))
            return;
        // Copied to the stack because finishing the sheet may destroy this dialog and the closure
        // that holds the callback.
        const std::function<void()> confirm = onConfirm;
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
        if (confirm)
            confirm();
    });
}

// Returns null when there is no context widget, as there is then no window to put the sheet over;
// the callback is dropped.
AdaptiveSheet* showDeleteAccountDialog(QWidget* context, std::function<void()> onConfirm)
{
    QWidget* window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = 440;
    // The builder moves the callback out of this function's parameter by reference, so it must run
    // before the function returns, and only once.
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog,
        [&onConfirm](QWidget* host) { return new DeleteAccountDialog(std::move(onConfirm), host); }, options);
    sheet->show();
    sheet->raise();
    // The dialog lies somewhere below the sheet, so it is searched for by type. Focus is set after
    // the sheet is shown, and the user can type straight away.
    if (auto* dialog = sheet->findChild<DeleteAccountDialog*>())
        dialog->field()->setFocus();
    return sheet;
}

} // namespace quillmere

#include "moc_delete_account_dialog.cpp"
