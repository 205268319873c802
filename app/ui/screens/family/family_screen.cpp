/*
 * Shows the user's family, or the ways to get one, and runs the changes made there. m_face chooses
 * what rebuild() puts under the header, and load() is what sets it, from a fresh read of the
 * service. Changes to an existing family go through begin() and end(), which let one run at a
 * time, and are followed by another load(), so the page shows what was read rather than what was
 * requested. The coroutines are static and take a QPointer, which has to be checked after each
 * wait before the page is used again.
 */
#include "ui/screens/family/family_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "platform/clipboard_text.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "services/account/auth_service.h"
#include "services/family/family_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/name_dialog.h"
#include "ui/screens/family/family_view.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/choice_dialog.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/family_invite_sheet.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sign_in_prompt.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kFamilyContentWidth = 640;
const QString kFamilyIcon = QStringLiteral(":/icons/family_restroom_outlined.svg");

// None when nobody is signed in, so no member row is then taken for the viewer's own.
std::optional<QString> viewerIdOf(AppContext& context)
{
    const std::optional<AuthUser>& user = context.authService().currentUser();
    return user ? std::optional<QString>(user->id) : std::nullopt;
}

} // namespace

FamilyScreen::FamilyScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("familyScreen"));
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    PageHeader::Parts parts;
    parts.title = contextCatalogue(this)->familySharing();
    parts.backButton = new HeaderBackButton(guardedBackFrom);
    m_page->addWidget(new PageHeader(std::move(parts), this));
    // Puts a first body under the header; load() then starts at once and runs up to its first
    // wait.
    rebuild();
    load(QPointer<FamilyScreen>(this));
}

QCoro::Task<void> FamilyScreen::reload()
{
    return load(QPointer<FamilyScreen>(this));
}

QCoro::Task<void> FamilyScreen::load(QPointer<FamilyScreen> self)
{
    // The newest load wins: if a refresh takes number 2 while load 1 waits, load 1 finds 1 against
    // 2 on waking and drops its answer. The number is kept in the coroutine, so it can be compared
    // once the page is known to exist.
    const quint64 generation = ++self->m_loadGeneration;
    self->m_face = Face::loading;
    self->rebuild();
    auto reading = self->m_context.family().getFamily();
    const FamilyRead read = co_await std::move(reading);
    // A closed page drops the answer; so does a later read that started meanwhile.
    if (!self || generation != self->m_loadGeneration)
        co_return;
    // Stored before the rebuild below, because buildFamily() reads the family from here.
    self->m_family = read.family;
    switch (read.outcome) {
    case FamilyReadOutcome::family:
        // The family face is chosen only together with a family; a read that reports one but
        // carries none falls back to noFamily. buildFamily() relies on this when it dereferences
        // m_family.
        self->m_face = read.family ? Face::family : Face::noFamily;
        break;
    case FamilyReadOutcome::noFamily:
        self->m_face = Face::noFamily;
        break;
    case FamilyReadOutcome::notRead:
        // Signed out the server refuses the read; creating or joining is what is left to offer.
        self->m_face = self->m_context.authService().isSignedIn() ? Face::notRead : Face::noFamily;
        break;
    }
    self->rebuild();
}

void FamilyScreen::rebuild()
{
    // These pointers lead into the body about to be replaced. They are cleared first, and the
    // builder of the new face sets the ones it has, so code such as end() can test m_view for
    // null.
    m_view = nullptr;
    m_refresher = nullptr;
    m_create = nullptr;
    m_join = nullptr;
    m_notRead = nullptr;
    QWidget* body = nullptr;
    switch (m_face) {
    case Face::loading: {
        body = new QWidget(this);
        auto* centre = new QVBoxLayout(body);
        centre->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, body), 0, Qt::AlignCenter);
        break;
    }
    case Face::noFamily:
        body = buildNoFamily();
        break;
    case Face::notRead: {
        const auto l10n = contextCatalogue(this);
        m_notRead = new EmptyState(QStringLiteral(":/icons/wifi_off.svg"), l10n->familyNotRead(), l10n->familyNotReadHint(),
            l10n->actionRetry(), [this] { reload(); }, this);
        m_notRead->setObjectName(QStringLiteral("familyNotRead"));
        body = m_notRead;
        break;
    }
    case Face::family:
        body = buildFamily();
        break;
    }
    // On later builds the new body takes the old one's slot and stretch factor; the first build
    // adds it with stretch 1.
    if (m_body) {
        m_page->replaceWidget(m_body, body);
        m_body->hide();
        // A button inside the old body may be what led here, as with Retry, so the body is hidden
        // now and deleted once control is back in the event loop.
        m_body->deleteLater();
    } else {
        m_page->addWidget(body, 1);
    }
    m_body = body;
    // Sent last, when the new body and its pointers are in place.
    emit faceChanged();
}

QWidget* FamilyScreen::buildNoFamily()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* scroll = new CentredScrollColumn(480, QMargins(24, 48, 24, 24), this);
    scroll->setObjectName(QStringLiteral("familyNoFamily"));
    QVBoxLayout* column = scroll->column();
    column->setSpacing(12);
    column->addWidget(new IconView(kFamilyIcon, 80, [](const AppColors& c) { return c.accent; }, scroll->columnWidget()), 0,
        Qt::AlignHCenter);
    auto* heading = new QLabel(l10n->familySharing(), scroll->columnWidget());
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignHCenter);
    heading->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    column->addWidget(heading);
    auto* text = new QLabel(l10n->familySharingDescription(), scroll->columnWidget());
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter);
    text->setStyleSheet(QStringLiteral("color: %1;").arg(colors.inkSecondary.name(QColor::HexArgb)));
    column->addWidget(text);
    column->addSpacing(16);
    m_create = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/add.svg"), colors.onAccent, 20), l10n->familyCreate(),
        scroll->columnWidget());
    m_create->setObjectName(QStringLiteral("familyCreate"));
    m_create->setMinimumHeight(48);
    m_create->setCursor(Qt::PointingHandCursor);
    m_create->setStyleSheet(QStringLiteral("QPushButton#familyCreate { background: %1; color: %2; border: none; border-radius: 24px;"
                                           " padding: 0 16px; min-height: 48px; font-weight: 600; }")
            .arg(colors.accent.name(QColor::HexArgb), colors.onAccent.name(QColor::HexArgb)));
    connect(m_create, &QPushButton::clicked, this, [this] { showCreateDialog(QPointer<FamilyScreen>(this)); });
    column->addWidget(m_create);
    m_join = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/group_add_outlined.svg"), colors.accent, 20),
        l10n->familyJoinWithCodeOrLink(), scroll->columnWidget());
    m_join->setObjectName(QStringLiteral("familyJoin"));
    m_join->setMinimumHeight(48);
    m_join->setCursor(Qt::PointingHandCursor);
    m_join->setStyleSheet(QStringLiteral("QPushButton#familyJoin { background: transparent; color: %1; border: 1px solid %2;"
                                         " border-radius: 24px; padding: 0 16px; min-height: 46px; font-weight: 600; }")
            .arg(colors.accent.name(QColor::HexArgb), colors.border.name(QColor::HexArgb)));
    connect(m_join, &QPushButton::clicked, this, [this] { showJoinDialog(QPointer<FamilyScreen>(this)); });
    column->addWidget(m_join);
    // Takes up the spare height, so the content stays at the top.
    column->addStretch(1);
    return scroll;
}

QWidget* FamilyScreen::buildFamily()
{
    auto* scroll = new CentredScrollColumn(kFamilyContentWidth, QMargins(20, 16, 20, 24), this);
    scroll->setObjectName(QStringLiteral("familyScroll"));
    // The viewer's id and the owner's id from the service's last read are passed separately from
    // the family, since the rules for removing a member need both.
    FamilyView::Viewer viewer{viewerIdOf(m_context), std::nullopt};
    if (const std::optional<FamilyInfo>& last = m_context.family().currentFamily())
        viewer.lastReadOwnerId = last->ownerId;
    FamilyView::Actions actions;
    actions.invite = [this] { invite(); };
    actions.copyCode = [this] { copyCode(); };
    actions.copyLink = [this] { copyLink(); };
    actions.regenerateCode = [this] { regenerateCode(QPointer<FamilyScreen>(this)); };
    // The member arrives as a copy, so it does not depend on the view's own list while the
    // question is put together.
    actions.remove = [this](FamilyMemberInfo member) { confirmKick(member); };
    actions.rename = [this] { showRenameDialog(QPointer<FamilyScreen>(this)); };
    actions.deleteFamily = [this] { confirmDelete(); };
    actions.leave = [this] { confirmLeave(); };
    m_view = new FamilyView(*m_family, viewer, std::move(actions), m_context.networkImages(),
        m_context.buildSettings().apiBaseUrl, scroll->columnWidget());
    // A view built while a change is running has to start out busy, because begin() could only
    // mark the view that existed then.
    m_view->setBusy(m_busy);
    scroll->column()->addWidget(m_view);
    // The indicator gets the task of reload() and can wait for the read to end. It wraps the
    // scroll area, so it is what gets returned as the body.
    m_refresher = new AppRefreshIndicator(scroll, [this]() -> QCoro::Task<void> { return reload(); }, {}, this);
    return m_refresher;
}

// Claims the page for one change. False means another is running and the caller must stop; after
// true, the caller has to call end() if the page still exists after its wait.
bool FamilyScreen::begin()
{
    if (m_busy)
        return false;
    m_busy = true;
    // While loading or without a family there is no view to mark, but the flag still holds.
    if (m_view)
        m_view->setBusy(true);
    return true;
}

void FamilyScreen::end()
{
    m_busy = false;
    if (m_view)
        m_view->setBusy(false);
}

// Answers true at once for a signed-in user, otherwise with the result of the prompt. The page may
// close while the prompt is open, so callers check both the answer and their pointer.
QCoro::Task<bool> FamilyScreen::ensureSignedIn(QPointer<FamilyScreen> self)
{
    if (self->m_context.authService().isSignedIn())
        co_return true;
    auto asking = promptSignIn(self, self->m_context, kFamilyIcon, contextCatalogue(self)->familySignInToUse());
    co_return co_await std::move(asking);
}

QCoro::Task<void> FamilyScreen::showCreateDialog(QPointer<FamilyScreen> self)
{
    auto signing = ensureSignedIn(self);
    const bool signedIn = co_await std::move(signing);
    if (!signedIn || !self)
        co_return;
    const auto l10n = contextCatalogue(self);
    auto asking = NameDialog::ask(self, {l10n->familyCreateTitle(), QString(), l10n->familyNameHint(), l10n->actionCreate(), {}});
    const std::optional<QString> name = co_await std::move(asking);
    // No name means the dialog was left without an answer, and nothing is sent.
    if (!name || !self)
        co_return;
    auto following = createFamily(self, *name, false);
    co_await std::move(following);
}

// The name is taken by value because it has to outlast the waits and may be needed for a second
// attempt. The retried flag limits this to two attempts: the first may call itself once with true,
// and that call cannot do so again.
QCoro::Task<void> FamilyScreen::createFamily(QPointer<FamilyScreen> self, QString name, bool retried)
{
    auto creating = self->m_context.family().createFamily(name);
    const CreateFamilyResult result = co_await std::move(creating);
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    if (result.success) {
        // The new family is loaded before the message appears. That is one more wait, so the page
        // is checked again afterwards.
        auto following = load(self);
        co_await std::move(following);
        if (self)
            AppSnackbar::success(self, l10n->familyCreated());
        co_return;
    }
    const std::optional<InviteErrorKind> kind = result.error;
    // A failure for want of a valid session is worth one more try after signing in. An error
    // without a kind equals none of these values and ends at the general message below.
    if (!retried && (kind == InviteErrorKind::signedOut || kind == InviteErrorKind::sessionExpired)) {
        if (kind == InviteErrorKind::sessionExpired) {
            // ensureSignedIn() prompts only when the service reports nobody signed in, so the
            // expired session has to be ended first.
            auto signingOut = self->m_context.auth().signOut();
            co_await std::move(signingOut);
            if (!self)
                co_return;
            AppSnackbar::info(self, l10n->inviteErrorSessionExpired());
        }
        auto signing = ensureSignedIn(self);
        const bool signedIn = co_await std::move(signing);
        // If the user declines to sign in, the attempt ends here without a further message.
        if (signedIn && self) {
            auto following = createFamily(self, name, true);
            co_await std::move(following);
        }
        co_return;
    }
    if (kind == InviteErrorKind::alreadyInFamily) {
        AppSnackbar::error(self, l10n->familyErrorAlreadyInFamily());
        // The page was offering to create a family although the user has one, so it is read again.
        auto following = load(self);
        co_await std::move(following);
        co_return;
    }
    if (kind == InviteErrorKind::network) {
        // The page is left as it is, so the user can press create again.
        AppSnackbar::error(self, l10n->inviteErrorNetwork());
        co_return;
    }
    AppSnackbar::error(self, result.message && !result.message->isEmpty() ? *result.message : l10n->familyCreateFailed());
}

QCoro::Task<void> FamilyScreen::showJoinDialog(QPointer<FamilyScreen> self)
{
    auto signing = ensureSignedIn(self);
    const bool signedIn = co_await std::move(signing);
    if (!signedIn || !self)
        co_return;
    auto joining = showJoinWithLinkDialog(self, JoinLinkPurpose::Family);
    // The dialog's answer is not needed: the read that follows decides the face whether or not a
    // family was joined.
    static_cast<void>(co_await std::move(joining));
    if (self) {
        auto following = load(self);
        co_await std::move(following);
    }
}

void FamilyScreen::invite()
{
    // The sheet is not opened during a change, such as one that is replacing the invite code it
    // would show.
    if (m_family && !m_busy)
        showFamilyInviteSheet(this, *m_family);
}

void FamilyScreen::copyCode()
{
    if (!m_family)
        return;
    ClipboardText::write(m_family->inviteCode);
    AppSnackbar::success(this, contextCatalogue(this)->familyCodeCopied());
}

void FamilyScreen::copyLink()
{
    if (!m_family)
        return;
    const std::optional<QString> link = m_family->shareLink(m_context.buildSettings().webSiteUrl);
    // Without a link the clipboard keeps its content and no success is reported.
    if (!link)
        return;
    ClipboardText::write(*link);
    AppSnackbar::success(this, contextCatalogue(this)->familyLinkCopied());
}

// The common end of a failed change: a general message, then a new read, so the page does not rest
// on what it showed before the attempt. Callers run end() first.
QCoro::Task<void> FamilyScreen::failed(QPointer<FamilyScreen> self)
{
    AppSnackbar::error(self, contextCatalogue(self)->errorGeneric());
    auto following = load(self);
    co_await std::move(following);
}

QCoro::Task<void> FamilyScreen::regenerateCode(QPointer<FamilyScreen> self)
{
    if (!self->begin())
        co_return;
    auto regenerating = self->m_context.family().regenerateInviteCode();
    const std::optional<QString> code = co_await std::move(regenerating);
    if (!self)
        co_return;
    // Released before the reload, so the view built from the new read is not busy.
    self->end();
    if (!code) {
        auto following = failed(self);
        co_await std::move(following);
        co_return;
    }
    // The returned code only tells that the change worked; the one shown comes from this read.
    auto following = load(self);
    co_await std::move(following);
    if (self)
        AppSnackbar::success(self, contextCatalogue(self)->familyNewCodeGenerated());
}

QCoro::Task<void> FamilyScreen::showRenameDialog(QPointer<FamilyScreen> self)
{
    // The dialog opens only when no change is running, but the page is not claimed yet, so an open
    // dialog does not block other actions.
    if (self->m_busy || !self->m_family)
        co_return;
    const auto l10n = contextCatalogue(self);
    auto asking = NameDialog::ask(self, {l10n->familyRename(), self->m_family->name, l10n->familyNameHint(), l10n->actionSave(), {}});
    const std::optional<QString> name = co_await std::move(asking);
    // The order matters: the pointer is tested before begin() uses it, and begin() comes last so
    // that a cancelled dialog never leaves the page busy. It can still refuse if another change
    // started while the dialog was open.
    if (!name || !self || !self->begin())
        co_return;
    auto renaming = self->m_context.family().updateName(*name);
    const bool renamed = co_await std::move(renaming);
    if (!self)
        co_return;
    self->end();
    // One of the two coroutines is started, and both end in a fresh read.
    auto following = renamed ? load(self) : failed(self);
    co_await std::move(following);
}

// The shared path for removing a member, deleting and leaving: ask, claim the page, run the
// change, release, read again, report. The question, the change and the closing text are taken by
// value, since the callers return while the dialog is still open.
QCoro::Task<void> FamilyScreen::confirmChange(QPointer<FamilyScreen> self, ChoiceDialogParts question, Change change,
    QString done)
{
    if (self->m_busy)
        co_return;
    auto asking = askChoice(self, std::move(question));
    const std::optional<bool> answer = co_await std::move(asking);
    // The answer has three states: yes, no, and none when no choice was made. Comparing with true
    // lets only a clear yes through.
    if (answer != true || !self || !self->begin())
        co_return;
    auto changing = change(self->m_context.family());
    const bool changed = co_await std::move(changing);
    if (!self)
        co_return;
    self->end();
    auto following = changed ? load(self) : failed(self);
    co_await std::move(following);
    // Shown after the reload, and only for a change that worked; failed() has already shown its
    // own message otherwise.
    if (changed && self)
        AppSnackbar::success(self, done);
}

void FamilyScreen::confirmKick(const FamilyMemberInfo& member)
{
    const auto l10n = contextCatalogue(this);
    const QString name = member.displayName();
    // The id and the finished text are copied now, because the member reference need not be valid
    // by the time the user answers.
    confirmChange(QPointer<FamilyScreen>(this),
        {l10n->familyRemoveMember(), l10n->familyRemoveMemberConfirm(name), l10n->actionCancel(), l10n->actionRemove(), true},
        [id = member.userId](FamilyService& family) { return family.removeMember(id); }, l10n->familyMemberRemoved(name));
}

void FamilyScreen::confirmDelete()
{
    const auto l10n = contextCatalogue(this);
    confirmChange(QPointer<FamilyScreen>(this),
        {l10n->familyDelete(), l10n->familyDeleteConfirm(), l10n->actionCancel(), l10n->actionDelete(), true},
        [](FamilyService& family) { return family.deleteFamily(); }, l10n->familyDeleted());
}

void FamilyScreen::confirmLeave()
{
    const auto l10n = contextCatalogue(this);
    // Works like deletion: the read that follows, not this call, moves the page away from the
    // family.
    confirmChange(QPointer<FamilyScreen>(this),
        {l10n->familyLeave(), l10n->familyLeaveConfirm(), l10n->actionCancel(), l10n->familyLeaveAction(), true},
        [](FamilyService& family) { return family.leaveFamily(); }, l10n->familyLeft());
}

} // namespace quillmere

#include "moc_family_screen.cpp"
