/*
 * Turns typed or pasted text into an InviteTarget and navigates to its route.
 * showJoinWithLinkDialog() builds the dialog in a sheet, waits for the answer and then pushes or
 * replaces the page. Inside, submit() parses the text: a link closes the sheet at once, as does a
 * bare code for a family, and another bare code goes through resolveBareCode(), which asks the
 * server while setBusy() locks the controls. The answer travels as a QVariant through close(),
 * where an invalid one stands for cancel. The parser and the family service are held by reference
 * and must outlive the dialog.
 */
#include "ui/widgets/join_link_dialog.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "services/family/family_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sheet_answer.h"
#include "utils/build_settings.h"
#include "utils/js_string.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kContentWidth = 420;

QString titleFor(JoinLinkPurpose purpose, const AppLocalizations& l10n)
{
    switch (purpose) {
    case JoinLinkPurpose::ShoppingList:
        return l10n.joinLinkTitleList();
    case JoinLinkPurpose::Cookbook:
        return l10n.joinLinkTitleCookbook();
    case JoinLinkPurpose::Family:
        return l10n.joinLinkTitleFamily();
    case JoinLinkPurpose::Any:
        break;
    }
    return l10n.joinLinkTitle();
}

// Packs the target as a two-element list, kind then code, because the sheet finishes with a
// QVariant; targetOf() relies on that order.
QVariant targetValue(const InviteTarget& target)
{
    return QVariantList{int(target.kind), target.code};
}

std::optional<InviteTarget> targetOf(const QVariant& value)
{
    const QVariantList parts = value.toList();
    // A cancelled sheet gives an empty QVariant, whose list has no elements, so it ends here as no
    // target.
    if (parts.size() != 2)
        return std::nullopt;
    return InviteTarget{InviteTargetKind(parts[0].toInt()), parts[1].toString()};
}

} // namespace

JoinLinkDialog::JoinLinkDialog(JoinLinkPurpose purpose, const std::optional<QString>& initialText, FamilyService& family,
    const InviteLinkParser& parser, QWidget* parent)
    : QWidget(parent), m_purpose(purpose), m_family(family), m_parser(parser), m_fromClipboard(initialText.has_value())
{
    setObjectName(QStringLiteral("joinLinkDialog"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 14);
    column->setSpacing(12);

    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/group_add.svg"), 28, colors.accent, devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);

    auto* title = new QLabel(titleFor(purpose, *l10n), this);
    title->setObjectName(QStringLiteral("joinLinkTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignHCenter);
    title->setProperty("textStyle", QStringLiteral("titleLarge"));
    column->addWidget(title);

    auto* body = new QLabel(l10n->joinLinkBody(), this);
    body->setObjectName(QStringLiteral("joinLinkBody"));
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setFixedWidth(kContentWidth);
    body->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    column->addWidget(body);

    m_field = new QLineEdit(initialText.value_or(QString()), this);
    m_field->setObjectName(QStringLiteral("joinLinkField"));
    m_field->setPlaceholderText(l10n->joinLinkHint());
    m_field->setMinimumHeight(44);
    m_field->setInputMethodHints(Qt::ImhUrlCharactersOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_field->setStyleSheet(QStringLiteral("#joinLinkField { border: 1px solid %1; border-radius: 10px; padding: 0 6px; }"
                                          "#joinLinkField:focus { border: 2px solid %2; }")
            .arg(colors.border.name(), colors.accent.name()));
    m_field->addAction(AppIcons::icon(QStringLiteral(":/icons/link.svg"), colors.inkSecondary), QLineEdit::LeadingPosition);
    m_paste = m_field->addAction(AppIcons::icon(QStringLiteral(":/icons/content_paste.svg"), colors.inkSecondary),
        QLineEdit::TrailingPosition);
    m_paste->setObjectName(QStringLiteral("joinLinkPaste"));
    m_paste->setToolTip(l10n->paste());
    column->addWidget(m_field);

    m_note = new QLabel(l10n->joinLinkFromClipboard(), this);
    m_note->setObjectName(QStringLiteral("joinLinkNote"));
    m_note->setTextFormat(Qt::PlainText);
    m_note->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name()));
    m_note->setVisible(m_fromClipboard);
    column->addWidget(m_note);

    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("joinLinkError"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setFixedWidth(kContentWidth);
    // Three lines of text and 2 pixels: at a line spacing of 20 a long error stops at 62 and
    // cannot push the buttons further down.
    m_error->setMaximumHeight(m_error->fontMetrics().lineSpacing() * 3 + 2);
    m_error->setStyleSheet(QStringLiteral("color: %1;").arg(colors.error.name()));
    m_error->hide();
    column->addWidget(m_error);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_cancel->setObjectName(QStringLiteral("joinLinkCancel"));
    m_cancel->setProperty("variant", QStringLiteral("text"));
    m_cancel->setCursor(Qt::PointingHandCursor);
    m_continue = new QPushButton(l10n->actionContinue(), this);
    m_continue->setObjectName(QStringLiteral("joinLinkContinue"));
    m_continue->setCursor(Qt::PointingHandCursor);
    m_continue->setDefault(true);
    // Pins the width the label needs, because setBusy() empties the text and the button could
    // otherwise shrink around the spinner.
    m_continue->setMinimumWidth(m_continue->sizeHint().width());
    auto* spinnerRow = new QHBoxLayout(m_continue);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ProgressRing(18, [](const AppColors& c) { return c.onAccent; }, m_continue);
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_spinner->hide();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_continue);
    column->addLayout(buttons);

    // Connected after the field got its initial text, so the prefill does not count as an edit and
    // the clipboard note stays.
    connect(m_field, &QLineEdit::textChanged, this, &JoinLinkDialog::textEdited);
    connect(m_field, &QLineEdit::returnPressed, this, &JoinLinkDialog::submit);
    connect(m_paste, &QAction::triggered, this, &JoinLinkDialog::paste);
    connect(m_continue, &QPushButton::clicked, this, &JoinLinkDialog::submit);
    connect(m_cancel, &QPushButton::clicked, this, [this] { close(std::nullopt); });
    // Deferred to the event loop, since the sheet is not shown yet while the constructor runs.
    QTimer::singleShot(0, m_field, qOverload<>(&QWidget::setFocus));
}

std::optional<QString> JoinLinkDialog::prefillFrom(const std::optional<QString>& clipboard, const InviteLinkParser& parser)
{
    // The length is taken before trimming, and before parsing so that a huge clipboard is not
    // scanned: 2048 characters pass, 2049 do not.
    if (!clipboard || clipboard->size() > kClipboardScanLimit)
        return std::nullopt;
    const std::optional<InviteTarget> target = parser.parseText(*clipboard);
    if (!target || target->kind == InviteTargetKind::BareCode)
        return std::nullopt;
    return jsTrim(*clipboard);
}

void JoinLinkDialog::textEdited()
{
    if (m_error->isVisible() || m_fromClipboard) {
        m_error->hide();
        m_fromClipboard = false;
        m_note->hide();
    }
}

void JoinLinkDialog::showError(const QString& text)
{
    m_error->setText(text);
    m_error->show();
    m_note->hide();
}

void JoinLinkDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_field->setEnabled(!busy);
    m_paste->setEnabled(!busy);
    m_cancel->setEnabled(!busy);
    m_continue->setEnabled(!busy);
    m_continue->setText(busy ? QString() : contextCatalogue(this)->actionContinue());
    m_spinner->setVisible(busy);
}

void JoinLinkDialog::paste()
{
    const std::optional<QString> text = ClipboardText::read();
    if (!text || m_busy)
        return;
    // setText() emits textChanged only when the text differs, so the note and the error are
    // cleared below as well, for a paste of what the field already holds.
    m_field->setText(jsTrim(*text));
    m_fromClipboard = false;
    m_note->hide();
    m_error->hide();
}

void JoinLinkDialog::submit()
{
    if (m_busy)
        return;
    const std::optional<InviteTarget> target = m_parser.parseText(m_field->text());
    if (!target) {
        showError(contextCatalogue(this)->joinLinkInvalid());
        return;
    }
    if (target->kind != InviteTargetKind::BareCode) {
        close(target);
        return;
    }
    // With a family purpose a bare code can mean one thing only, so it is relabelled without
    // asking the server.
    if (m_purpose == JoinLinkPurpose::Family) {
        close(InviteTarget{InviteTargetKind::FamilyInviteCode, target->code});
        return;
    }
    setBusy(true);
    m_error->hide();
    // The code goes by value and the dialog as a QPointer because the coroutine can outlast this
    // call; the returned task is dropped and runs on by itself.
    resolveBareCode(QPointer<JoinLinkDialog>(this), m_family, target->code);
}

QCoro::Task<void> JoinLinkDialog::resolveBareCode(QPointer<JoinLinkDialog> self, FamilyService& family, QString code)
{
    const std::optional<int> status = co_await family.probeShareCode(code);
    // The dialog may have been destroyed during the wait, so nothing of self may be touched before
    // this test.
    if (!self)
        co_return;
    if (!status) {
        // No status means that no answer came; the controls are released so the same code can be
        // sent again.
        self->setBusy(false);
        self->showError(contextCatalogue(self)->joinLinkOffline());
        co_return;
    }
    // Any answer at all decides: a server error still opens something, by the shape of the code.
    InviteTargetKind kind = InviteTargetKind::ShareCode;
    // 404 makes it a family code; 200 and 410 keep it a share code. With another status, such as
    // 500, a code shaped like a family's becomes one and the rest stay share codes.
    if (*status == 404 || (*status != 200 && *status != 410 && InviteLinkParser::looksLikeFamilyCode(code)))
        kind = InviteTargetKind::FamilyInviteCode;
    self->close(InviteTarget{kind, code});
}

void JoinLinkDialog::close(const std::optional<InviteTarget>& target)
{
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish(target ? targetValue(*target) : QVariant());
}

QCoro::Task<std::optional<InviteTarget>> showJoinWithLinkDialog(QWidget* context, JoinLinkPurpose purpose, bool replace)
{
    AppContext* app = AppContextScope::of(context);
    QWidget* window = context ? context->window() : nullptr;
    if (!app || !window)
        co_return std::nullopt;
    // Read before the wait, since context may be gone by the time the sheet closes and is not
    // touched after it.
    const std::optional<Navigator> navigator = Navigator::of(context);
    // Lives in the coroutine frame, so the reference the dialog keeps stays valid while the sheet
    // is awaited.
    const InviteLinkParser parser(QUrl(app->buildSettings().webSiteUrl).host());
    const std::optional<QString> initial = JoinLinkDialog::prefillFrom(ClipboardText::read(), parser);

    AdaptiveSheetOptions options;
    // Adds the dialog's side margins of 24 each: 420 + 48 = 468.
    options.desktopMaxWidth = kContentWidth + 48;
    // Always the centred form: it asks one thing, like any other alert.
    auto* sheet = new AdaptiveSheet(window, SheetForm::Dialog,
        [&](QWidget* host) { return new JoinLinkDialog(purpose, initial, app->family(), parser, host); }, options);
    // Asked for before show(), so the wait is prepared before the user can answer.
    auto result = sheetResult(sheet);
    sheet->show();
    sheet->raise();
    const std::optional<InviteTarget> target = targetOf(co_await std::move(result));
    if (!target)
        co_return std::nullopt;
    const std::optional<QString> route = target->route();
    // A target without a route, or a navigator whose router has gone, opens nothing and is
    // reported like a cancel.
    if (!route || !navigator || !navigator->router)
        co_return std::nullopt;
    if (replace)
        navigator->router->replace(*route);
    else
        navigator->router->push(*route);
    co_return target;
}

} // namespace quillmere

#include "moc_join_link_dialog.cpp"
