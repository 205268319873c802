/*
 * Builds the feedback form, checks the input and sends it through the feedback service without
 * blocking the window. showFeedbackDialog() puts the form in a sheet and focuses the title. A
 * click on Send goes to send(), which refuses incomplete input or a second send, and then to the
 * coroutine sendNow(), which waits for the result. Success closes the sheet and thanks the user on
 * the page; failure unlocks the form and shows the reason. The dialog or the page may disappear
 * during the wait, so both are held by guarded pointers there.
 */
#include "ui/screens/help/feedback_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr double kDialogWidth = 460;

// Plain text format makes characters such as "<" appear as they are. This matters for the error
// label, whose text can come from the service's result.
QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// A multi-line field showing between minLines and maxLines lines before it scrolls.
QPlainTextEdit* linesField(const QString& hint, int minLines, int maxLines, QWidget* parent)
{
    auto* field = new QPlainTextEdit(parent);
    field->setPlaceholderText(hint);
    // Tab moves on to the next field instead of typing a tab character, so the form can be filled
    // in from the keyboard.
    field->setTabChangesFocus(true);
    // The limits follow the font: with a line spacing of 17, a field of 2 to 3 lines is between 2
    // * 17 + 20 = 54 and 3 * 17 + 20 = 71 pixels high.
    const int line = field->fontMetrics().lineSpacing();
    field->setMinimumHeight(line * minLines + 20);
    field->setMaximumHeight(line * maxLines + 20);
    return field;
}

} // namespace

// The service is kept by reference and must outlive the dialog. The page is a guarded pointer and
// may go first.
FeedbackDialog::FeedbackDialog(Kind kind, const FeedbackService& service, QPointer<QWidget> page, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_service(service), m_page(std::move(page))
{
    setObjectName(QStringLiteral("feedbackDialog"));
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(parent ? parent : this);
    const bool bug = kind == Kind::BugReport;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 20, 24, 16);
    outer->setSpacing(12);

    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new IconView(bug ? QStringLiteral(":/icons/bug_report_outlined.svg") : QStringLiteral(":/icons/lightbulb_outlined.svg"),
        32, [bug](const AppColors& c) { return bug ? c.error : c.accent; }, this));
    auto* title = plainLabel(bug ? l10n->reportBug() : l10n->sendSuggestion(), this);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    head->addWidget(title, 1);
    outer->addLayout(head);

    auto* form = new QWidget(this);
    auto* fields = new QVBoxLayout(form);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(6);
    auto* description = plainLabel(bug ? l10n->bugDescription() : l10n->suggestionDescription(), form);
    description->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkMuted.name()));
    fields->addWidget(description);
    fields->addSpacing(10);
    // Adds a label with its field below it, so the order of the calls is the order on screen. The
    // contact field passes last = true, which leaves out the gap after it.
    const auto labelled = [fields, form](const QString& label, QWidget* field, bool last = false) {
        fields->addWidget(plainLabel(label, form));
        fields->addWidget(field);
        if (!last)
            fields->addSpacing(6);
    };
    m_title = new QLineEdit(form);
    m_title->setObjectName(QStringLiteral("feedbackTitle"));
    m_title->setPlaceholderText(bug ? l10n->bugTitleHint() : l10n->suggestionTitleHint());
    labelled(bug ? l10n->bugTitleLabel() : l10n->suggestionTitleLabel(), m_title);
    m_details = bug ? linesField(l10n->bugDetailsHint(), 2, 3, form) : linesField(l10n->suggestionDetailsHint(), 3, 4, form);
    m_details->setObjectName(QStringLiteral("feedbackDetails"));
    labelled(bug ? l10n->bugDetailsLabel() : l10n->suggestionDetails(), m_details);
    // The suggestion form has no steps field: m_steps stays null there, and sendNow() reads it
    // only for a bug report.
    if (bug) {
        m_steps = linesField(l10n->bugStepsHint(), 2, 3, form);
        m_steps->setObjectName(QStringLiteral("feedbackSteps"));
        labelled(l10n->bugStepsLabel(), m_steps);
    }
    m_contact = new QLineEdit(form);
    m_contact->setObjectName(QStringLiteral("feedbackContact"));
    m_contact->setPlaceholderText(l10n->contactOptionalHint());
    // This is a hint to input methods such as on-screen keyboards, not a check. The contact goes
    // out as typed, apart from trimming, and may be empty.
    m_contact->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    labelled(l10n->contactOptionalLabel(), m_contact, true);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The child selectors reach the viewport and the form inside it, the two layers that would
    // otherwise paint over the dialog's background. The fields lie deeper and keep their own look.
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area takes ownership of the form here.
    scroll->setWidget(form);
    // Short windows scroll the fields; the head, the reason and the buttons stay in view.
    scroll->setMinimumHeight(std::min(form->sizeHint().height(), 160));
    outer->addWidget(scroll, 1);
    // Under the fields, always in view: why the last send failed.
    m_error = plainLabel(QString(), this);
    m_error->setObjectName(QStringLiteral("feedbackError"));
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
    m_error->hide();
    outer->addWidget(m_error);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setObjectName(QStringLiteral("feedbackCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_send = new QPushButton(l10n->actionSend(), this);
    m_send->setObjectName(QStringLiteral("feedbackSend"));
    m_send->setCursor(Qt::PointingHandCursor);
    m_send->setIcon(QIcon(QStringLiteral(":/icons/send_outlined.svg")));
    actions->addWidget(m_cancel);
    actions->addWidget(m_send);
    outer->addLayout(actions);

    // Closing is the sheet's job; a dialog that is not inside a sheet ignores Cancel.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
    });
    connect(m_send, &QPushButton::clicked, this, &FeedbackDialog::send);
}

void FeedbackDialog::send()
{
    // The disabled button already stops clicks during a send. This check also covers direct calls,
    // since send() is public.
    if (m_sending)
        return;
    const QString title = m_title->text().trimmed();
    const QString details = m_details->toPlainText().trimmed();
    // Trimming comes first, so a title of spaces alone counts as empty. Contact and steps are
    // optional and are not checked.
    if (title.isEmpty() || details.isEmpty()) {
        AppSnackbar::warning(this, contextCatalogue(this)->feedbackFieldsRequired());
        return;
    }
    // The returned task is not kept: a QCoro task starts at once and runs on to its end without
    // its handle.
    sendNow();
}

QCoro::Task<> FeedbackDialog::sendNow()
{
    // The dialog can be closed and destroyed while the send is under way. After each co_await, no
    // member may be touched before this pointer has been checked.
    const QPointer<FeedbackDialog> self(this);
    m_sending = true;
    m_send->setEnabled(false);
    m_send->setText(QStringLiteral("…"));
    m_error->hide();
    // These copies live in the coroutine's frame, so they last through the wait even if the fields
    // are destroyed.
    const QString title = m_title->text().trimmed();
    const QString details = m_details->toPlainText().trimmed();
    const QString contact = m_contact->text().trimmed();
    FeedbackResult result;
    if (m_kind == Kind::BugReport) {
        auto sending = m_service.sendBugReport(contact, details, m_steps->toPlainText().trimmed(), title);
        result = co_await sending;
    } else {
        auto sending = m_service.sendSuggestion(contact, details, title);
        result = co_await sending;
    }
    // With the dialog gone there is nothing left to update, and neither thanks nor an error is
    // shown.
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(this);
    if (result.sent) {
        // Page and text are copied to locals before the sheet is finished, so the thanks below
        // needs nothing from this dialog any more.
        const QPointer<QWidget> page = m_page;
        const QString thanks = m_kind == Kind::BugReport ? l10n->bugReportSent() : l10n->suggestionSent();
        if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
            sheet->finish();
        // The page may have been closed during the send; then the thanks is dropped.
        if (page)
            AppSnackbar::success(page, thanks);
        // m_sending stays true after a success, so the same form cannot be sent again while its
        // sheet closes.
        co_return;
    }
    // Everything typed stays; the user may send again once the reason is gone.
    m_sending = false;
    m_send->setEnabled(true);
    m_send->setText(l10n->actionSend());
    // A failure without a reason of its own gets the general message. The label stays until the
    // next attempt hides it.
    m_error->setText(result.error.value_or(l10n->feedbackSendError()));
    m_error->show();
}

AdaptiveSheet* showFeedbackDialog(QWidget* page, FeedbackDialog::Kind kind, const FeedbackService& service)
{
    // A null page is accepted and leads to a null result, with no sheet opened.
    QWidget* window = page ? page->window() : nullptr;
    if (!window)
        return nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxWidth = kDialogWidth;
    options.desktopMaxHeight = 640;
    const QPointer<QWidget> owner(page);
    // The service is captured by reference and has to outlive the sheet. The page travels as a
    // guarded pointer, so the sheet does not depend on it staying alive.
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog,
        [kind, &service, owner](QWidget* host) { return new FeedbackDialog(kind, service, owner, host); }, options);
    sheet->show();
    sheet->raise();
    // The form is created by the sheet through the function above, so it has to be searched for
    // here. If it is not found, the sheet is still returned, just without focus on the title.
    if (auto* dialog = sheet->findChild<FeedbackDialog*>())
        dialog->titleField()->setFocus();
    return sheet;
}

} // namespace quillmere

#include "moc_feedback_dialog.cpp"
