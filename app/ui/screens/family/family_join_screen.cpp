/*
 * Shows one invitation as either a progress ring or a panel whose face is computed from m_state.
 * Work starts in the constructor: load() waits for the auth state, previews the code and stores
 * the answer, then rebuild() swaps the page body. Button presses come back from the panel through
 * act(), which starts join(), signIn() or another load(), or navigates. The coroutines are static
 * and hold the page by QPointer, so they can find out after a wait that it has gone. State has to
 * be changed before rebuild(), because the panel is made from it once and then replaced.
 */
#include "ui/screens/family/family_join_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/account/auth_service.h"
#include "services/family/family_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sign_in_prompt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kJoinContentWidth = 480;

} // namespace

FamilyJoinScreen::FamilyJoinScreen(AppContext& context, QString code, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("familyJoinScreen"));
    // The code has to be in the state before load() runs below, since the preview and the join
    // both read it from there.
    m_state.code = std::move(code);
    const auto l10n = contextCatalogue(this);
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("familyJoinAppBar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    m_close = new QToolButton(bar);
    m_close->setObjectName(QStringLiteral("familyJoinClose"));
    m_close->setAutoRaise(true);
    m_close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), appColors(this).ink, 24));
    m_close->setIconSize(QSize(24, 24));
    m_close->setFixedSize(40, 40);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setToolTip(l10n->closeLabel());
    m_close->setAccessibleName(l10n->closeLabel());
    connect(m_close, &QToolButton::clicked, this, &FamilyJoinScreen::close);
    row->addWidget(m_close);
    auto* title = new QLabel(l10n->familyJoinScreenTitle(), bar);
    title->setObjectName(QStringLiteral("familyJoinScreenTitle"));
    title->setTextFormat(Qt::PlainText);
    QFont font = title->font();
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    row->addWidget(title, 1);
    m_page->addWidget(bar);
    rebuild();
    // The task starts at once and runs up to its first real wait; dropping the returned task does
    // not stop it.
    load(QPointer<FamilyJoinScreen>(this));
}

QCoro::Task<void> FamilyJoinScreen::load(QPointer<FamilyJoinScreen> self)
{
    // Each load takes the next number. If load 1 is still waiting when Retry starts load 2, load 1
    // wakes with 1 against a counter of 2 and leaves without touching the state, so the ring stays
    // until load 2 ends.
    const quint64 generation = ++self->m_loadGeneration;
    self->m_loading = true;
    // The old error and sign-in request are cleared, but the preview stays in the state until the
    // new answer replaces it.
    self->m_state.error.reset();
    self->m_state.needsSignIn = false;
    self->rebuild();
    auto ready = waitForAuthReady(self->m_context.auth().state());
    co_await std::move(ready);
    if (!self || generation != self->m_loadGeneration)
        co_return;
    // Asked after the wait, when the auth state has settled; a signed-out user gets the sign-in
    // face and no preview request is sent.
    if (!self->m_context.authService().isSignedIn()) {
        self->m_loading = false;
        self->m_state.needsSignIn = true;
        self->rebuild();
        co_return;
    }
    auto previewing = self->m_context.family().previewFamilyInvite(self->m_state.code);
    const FamilyInvitePreviewResult result = co_await std::move(previewing);
    // A later load (Retry, a sign-in) wins over this one.
    if (!self || generation != self->m_loadGeneration)
        co_return;
    self->m_loading = false;
    self->m_state.preview = result.preview;
    self->m_state.unsupported = result.unsupported;
    self->m_state.error = result.error;
    // The service can still answer signedOut although the check above passed, and that leads to
    // the same sign-in request.
    self->m_state.needsSignIn = result.error == InviteErrorKind::signedOut;
    self->rebuild();
}

QCoro::Task<void> FamilyJoinScreen::join(QPointer<FamilyJoinScreen> self)
{
    // A second press while a join is running does nothing, so one page never has two join requests
    // open.
    if (self->m_state.joining)
        co_return;
    self->m_state.joining = true;
    self->rebuild();
    auto joining = self->m_context.family().joinFamily(self->m_state.code);
    const JoinFamilyResult result = co_await std::move(joining);
    if (!self)
        co_return;
    // Cleared before the result is looked at, so whichever branch rebuilds the panel gets one that
    // is no longer joining.
    self->m_state.joining = false;
    const auto l10n = contextCatalogue(self);
    if (result.success) {
        // The name in the answer comes first; when it is missing or empty, the previewed name is
        // used, and without a preview the message gets an empty name.
        QString name = result.familyName.value_or(QString());
        if (name.isEmpty() && self->m_state.preview)
            name = self->m_state.preview->familyName;
        // The message is shown before navigating, while the page it is attached to is still in
        // place.
        AppSnackbar::success(self, l10n->familyJoined(name));
        self->go(routeLocation(Route::Family));
        co_return;
    }
    // A failure without a stated kind counts as other and ends in the default branch.
    const InviteErrorKind kind = result.error.value_or(InviteErrorKind::other);
    switch (kind) {
    case InviteErrorKind::signedOut:
        // The preview is kept here; after a successful sign-in, load() reads it again.
        self->m_state.needsSignIn = true;
        self->rebuild();
        co_return;
    case InviteErrorKind::sessionExpired:
    case InviteErrorKind::notFound:
    case InviteErrorKind::network:
        self->m_state.error = kind;
        // These failures take over the page: the preview is dropped so the state holds the error
        // alone.
        self->m_state.preview.reset();
        self->rebuild();
        co_return;
    case InviteErrorKind::familyFull:
    case InviteErrorKind::alreadyInFamily: {
        AppSnackbar::error(self, kind == InviteErrorKind::familyFull ? l10n->familyErrorFull() : l10n->familyErrorAlreadyInFamily());
        // The invitation now stands differently from what the page shows, so it is read again
        // after the message.
        auto reloading = load(self);
        co_await std::move(reloading);
        co_return;
    }
    default:
        // The service's own message is preferred when it has text; the preview stays, so the user
        // can press join again.
        AppSnackbar::error(self, result.message && !result.message->isEmpty() ? *result.message : l10n->familyJoinFailed());
        self->rebuild();
        co_return;
    }
}

QCoro::Task<void> FamilyJoinScreen::signIn(QPointer<FamilyJoinScreen> self, bool sessionExpired)
{
    if (sessionExpired) {
        // An expired session is ended first, so that the prompt starts from a signed-out state.
        auto signingOut = self->m_context.auth().signOut();
        co_await std::move(signingOut);
    }
    // Covers the sign-out wait above; without it the prompt could be opened on a page that has
    // gone.
    if (!self)
        co_return;
    auto asking = promptSignIn(self, self->m_context, QStringLiteral(":/icons/family_restroom_outlined.svg"),
        contextCatalogue(self)->familyJoinSignIn());
    const bool signedIn = co_await std::move(asking);
    // A cancelled prompt leaves the page on the face it had.
    if (!signedIn || !self)
        co_return;
    auto reloading = load(self);
    co_await std::move(reloading);
}

void FamilyJoinScreen::act(FamilyJoinAction action)
{
    const QPointer<FamilyJoinScreen> self(this);
    switch (action) {
    case FamilyJoinAction::join:
        join(self);
        break;
    case FamilyJoinAction::signIn:
        signIn(self, false);
        break;
    case FamilyJoinAction::signInAgain:
        signIn(self, true);
        break;
    case FamilyJoinAction::close:
        close();
        break;
    case FamilyJoinAction::openFamily:
        go(routeLocation(Route::Family));
        break;
    case FamilyJoinAction::tryAnother:
        showJoinWithLinkDialog(this, JoinLinkPurpose::Family, true);
        break;
    case FamilyJoinAction::goHome:
        go(routeLocation(Route::Home));
        break;
    case FamilyJoinAction::retry:
        load(self);
        break;
    case FamilyJoinAction::none:
        break;
    }
}

void FamilyJoinScreen::close()
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    // With no earlier page to return to, for example when the invitation link opened the app,
    // closing leads home.
    if (navigator->router->canGoBack())
        navigator->router->back();
    else
        navigator->router->go(routeLocation(Route::Home));
}

void FamilyJoinScreen::go(const QString& location)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->go(location);
}

void FamilyJoinScreen::rebuild()
{
    // The old panel goes away with the old body, so panel() must not keep pointing at it; it stays
    // null while the ring is shown.
    m_panel = nullptr;
    QWidget* body = nullptr;
    if (m_loading) {
        body = new QWidget(this);
        auto* centre = new QVBoxLayout(body);
        centre->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, body), 0, Qt::AlignCenter);
    } else {
        auto* scroll = new CentredScrollColumn(kJoinContentWidth, QMargins(16, 16, 16, 16), this);
        scroll->column()->addStretch(1);
        // The callback may capture this because the panel is a descendant of the page and is
        // destroyed with it.
        m_panel = new FamilyJoinPanel(familyJoinFace(m_state, *contextCatalogue(this)),
            [this](FamilyJoinAction action) { act(action); }, m_context.networkImages(), m_context.buildSettings().apiBaseUrl,
            scroll->columnWidget());
        scroll->column()->addWidget(m_panel);
        scroll->column()->addStretch(1);
        body = scroll;
    }
    if (m_body) {
        // The new body takes over the old one's place in the layout together with its stretch
        // factor, so the stretch is set only on the first build.
        m_page->replaceWidget(m_body, body);
        m_body->hide();
        // Deletion is deferred because the press that led here may still be running inside a
        // button of the old body; hiding keeps that body off the screen until then.
        m_body->deleteLater();
    } else {
        m_page->addWidget(body, 1);
    }
    m_body = body;
    emit changed();
}

} // namespace quillmere

#include "moc_family_join_screen.cpp"
