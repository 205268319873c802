/*
 * Loads a share by its code and shows it as one of four faces: loading, error, recipes or shopping
 * list. The constructor and retry start fetch, whose answer sets the loading flag, the error kind
 * and the envelope; face() derives the face from these, and rebuild() makes the title, body and
 * bottom bar anew. Saving, importing and joining are static coroutines that hold a QPointer,
 * because the page can close while they wait. They share m_saving, so that one of them writes at a
 * time.
 */
#include "ui/screens/share/share_viewer_screen.h"

#include "database/cookbook_dao.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/auth_notifier.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/family/join_follow_ups.h"
#include "services/share/share_join_flow.h"
#include "services/share/shared_content_saver.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/share/save_to_cookbook_sheet.h"
#include "ui/screens/share/share_action_button.h"
#include "ui/screens/share/share_error_face.h"
#include "ui/screens/share/shared_list_preview.h"
#include "ui/screens/share/shared_recipe_text.h"
#include "ui/screens/share/shared_recipe_tile.h"
#include "ui/screens/share/shared_recipe_view.h"
#include "ui/screens/share/sharer_banner.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/sign_in_prompt.h"
#include "utils/clock.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kContentWidth = 720;
constexpr int kBarHeight = 52;
constexpr int kBarSpinner = 18;
// The first tiles are built together with the page and the rest in batches, so 100 recipes come as
// 20, 40 and 40.
constexpr qsizetype kFirstTiles = 20;
constexpr qsizetype kTileBatch = 40;
const QString kJoinIcon = QStringLiteral(":/icons/group_add.svg");

QUrl apiBaseOf(const AppContext& context)
{
    return QUrl(context.buildSettings().apiBaseUrl);
}

} // namespace

ShareViewerScreen::ShareViewerScreen(AppContext& context, QString code, QWidget* parent, JoinFollowUps* followUps)
    : QWidget(parent)
    , m_context(context)
    , m_code(std::move(code))
    , m_client(context.http(), apiBaseOf(context))
{
    setObjectName(QStringLiteral("shareViewerScreen"));
    // Null takes the context's follow-ups. The bottom bar and both joins use this pointer later,
    // so an object passed in must outlive the page.
    m_followUps = followUps ? followUps : &context.joinFollowUps();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("shareViewerAppBar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 16, 0);
    row->setSpacing(8);
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("shareViewerClose"));
    close->setAutoRaise(true);
    close->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), appColors(this).ink, 24));
    close->setIconSize(QSize(24, 24));
    close->setFixedSize(40, 40);
    close->setCursor(Qt::PointingHandCursor);
    const auto l10n = contextCatalogue(this);
    close->setToolTip(l10n->closeLabel());
    close->setAccessibleName(l10n->closeLabel());
    connect(close, &QToolButton::clicked, this, [this] { navigate(routeLocation(Route::Home)); });
    m_close = close;
    row->addWidget(close);
    m_titleLabel = new QLabel(bar);
    m_titleLabel->setObjectName(QStringLiteral("shareViewerTitle"));
    m_titleLabel->setTextFormat(Qt::PlainText);
    QFont font = m_titleLabel->font();
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    m_titleLabel->setFont(font);
    row->addWidget(m_titleLabel, 1);
    page->addWidget(bar);

    // The face gets a layout of its own, so rebuild can replace it between the app bar above and
    // the bottom bar, which is appended to the outer layout.
    m_bodyLayout = new QVBoxLayout();
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(0);
    page->addLayout(m_bodyLayout, 1);

    // Needs the title label and the body layout, so it runs after both are made. The answer to the
    // fetch below calls it again.
    rebuild();
    fetch(QPointer<ShareViewerScreen>(this));
}

ShareViewerScreen::~ShareViewerScreen() = default;

// The order of the tests matters. Loading comes first because retry leaves the old envelope in
// place while the new request runs. The error kind comes before the envelope's type because a join
// that finds the link expired sets the kind and keeps the envelope.
ShareViewerScreen::Face ShareViewerScreen::face() const
{
    if (m_loading)
        return Face::loading;
    if (!m_errorKind.isEmpty() || !m_envelope)
        return Face::error;
    return m_envelope->type == ShareType::shoppingList ? Face::shoppingList : Face::recipes;
}

QList<Json> ShareViewerScreen::recipes() const
{
    return m_envelope ? m_envelope->recipes : QList<Json>();
}

QString ShareViewerScreen::title() const
{
    const auto l10n = contextCatalogue(this);
    const Face shown = face();
    if (shown == Face::loading || shown == Face::error)
        return l10n->shareViewerTitleLink();
    if (m_envelope->type == ShareType::shoppingList)
        return l10n->shareViewerTitleList();
    // A share that is not marked as a cookbook still gets the cookbook title when it holds two or
    // more recipes. With one or none it is titled as a shared recipe.
    if (m_envelope->type != ShareType::cookbook && m_envelope->recipes.size() < 2)
        return l10n->shareViewerSharedRecipe();
    return l10n->shareViewerTitleCookbook();
}

void ShareViewerScreen::retry()
{
    // Set before rebuild, so the spinner replaces the error face at once, before the new request
    // has answered.
    m_loading = true;
    m_errorKind.clear();
    rebuild();
    fetch(QPointer<ShareViewerScreen>(this));
}

QCoro::Task<void> ShareViewerScreen::fetch(QPointer<ShareViewerScreen> self)
{
    // Every request takes the next number. If request 1 is still waiting when a retry raises the
    // counter to 2, its answer finds 2 instead of 1 and is dropped, and request 2 fills the page.
    const quint64 generation = ++self->m_fetchGeneration;
    auto loading = self->m_client.load(self->m_code);
    ShareLoadResult result = co_await std::move(loading);
    // A closed page drops the answer; so does a retry that started meanwhile.
    if (!self || generation != self->m_fetchGeneration)
        co_return;
    self->m_loading = false;
    // Read while the result is still whole, before its envelope is moved out on the next line.
    self->m_errorKind = result.errorKind();
    self->m_envelope = std::move(result.envelope);
    self->rebuild();
}

// Deletes the current face and bottom bar and resets every pointer into them, so none is left
// dangling. Raising the generation stops a tile batch that is still queued for the old face. On
// the first call the pointers are null, and deleting null does nothing.
void ShareViewerScreen::clearFace()
{
    ++m_faceGeneration;
    m_tileLayout = nullptr;
    m_loadingView = nullptr;
    m_errorFace = nullptr;
    m_listPreview = nullptr;
    m_banner = nullptr;
    m_recipeView = nullptr;
    m_countLabel = nullptr;
    m_tiles.clear();
    m_bottomButton = nullptr;
    delete m_face;
    m_face = nullptr;
    delete m_bottomBar;
    m_bottomBar = nullptr;
}

void ShareViewerScreen::rebuild()
{
    clearFace();
    m_titleLabel->setText(title());
    switch (face()) {
    case Face::loading: {
        m_face = new QWidget(this);
        auto* centre = new QVBoxLayout(m_face);
        m_loadingView = new ProgressRing(36, [](const AppColors& c) { return c.accent; }, m_face);
        centre->addWidget(m_loadingView, 0, Qt::AlignCenter);
        break;
    }
    case Face::error:
        // An empty kind here means that the load gave neither an error nor an envelope, and that
        // is shown as a failed load.
        m_errorFace = new ShareErrorFace(m_errorKind.isEmpty() ? QStringLiteral("failed") : m_errorKind,
            {[this] { retry(); }, [this] { navigate(routeLocation(Route::Home)); }}, this);
        m_face = m_errorFace;
        break;
    case Face::shoppingList: {
        auto* scroll = new CentredScrollColumn(kContentWidth, QMargins(20, 16, 20, 16), this);
        m_listPreview = new SharedListPreview(*m_envelope, m_context.networkImages(), scroll->columnWidget());
        scroll->column()->addWidget(m_listPreview);
        // The preview makes its own banner, while the recipes face makes one in buildRecipes.
        // m_banner points at whichever is shown.
        m_banner = m_listPreview->banner();
        m_face = scroll;
        break;
    }
    case Face::recipes: m_face = buildRecipes(); break;
    }
    m_bodyLayout->addWidget(m_face, 1);
    buildBottomBar();
    // Emitted last, when the title, the face and the bottom bar all match the new state.
    emit faceChanged();
}

// Resolves a picture path against this share's code. A path for which the client gives no address
// becomes an empty string.
QString ShareViewerScreen::pictureAddress(const QString& path) const
{
    const std::optional<QUrl> url = m_client.pictureUrl(m_code, path);
    return url ? url->toString(QUrl::FullyEncoded) : QString();
}

// Builds the scrolling page for recipes: the sharer's banner, then the full recipe if there is
// exactly one, or else a count line with tiles. It fills members such as m_banner and m_tiles as
// it goes, so clearFace must have run before.
QWidget* ShareViewerScreen::buildRecipes()
{
    const auto l10n = contextCatalogue(this);
    auto* scroll = new CentredScrollColumn(kContentWidth, QMargins(20, 12, 20, 24), this);
    QWidget* column = scroll->columnWidget();
    QVBoxLayout* layout = scroll->column();
    layout->setSpacing(0);

    // The time left is read when the page is built; no timer refreshes it.
    std::optional<QString> expires;
    if (m_envelope->expiresAt)
        expires = shared_recipe_text::formatExpiry(*m_envelope->expiresAt, m_context.clock().nowUtc(), *l10n);
    m_banner = new SharerBanner(m_envelope->sharerName(), m_envelope->sharedBy.avatarUrl, expires, m_context.networkImages(), column);
    layout->addWidget(m_banner);
    layout->addSpacing(16);

    // The resolver is handed on to the recipe widgets and called when they need an address, so it
    // checks the page first and answers with an empty string once it is gone.
    const QPointer<ShareViewerScreen> self(this);
    const SharedPictures pictures{[self](const QString& path) { return self ? self->pictureAddress(path) : QString(); },
        &m_context.networkImages()};
    const QList<Json>& recipes = m_envelope->recipes;
    if (recipes.size() == 1) {
        m_recipeView = new SharedRecipeView(recipes.first(), pictures, column);
        layout->addWidget(m_recipeView);
    } else {
        m_countLabel = new QLabel(l10n->shareViewerRecipeCount(int(recipes.size())), column);
        m_countLabel->setObjectName(QStringLiteral("shareViewerCount"));
        QFont font = m_countLabel->font();
        font.setPixelSize(15);
        font.setWeight(QFont::DemiBold);
        m_countLabel->setFont(font);
        layout->addWidget(m_countLabel);
        layout->addSpacing(12);
        m_tileLayout = new QVBoxLayout();
        m_tileLayout->setContentsMargins(0, 0, 0, 0);
        m_tileLayout->setSpacing(12);
        layout->addLayout(m_tileLayout);
        // Kept as a member because the later batches build their tiles after this method has
        // returned.
        m_tilePictures = pictures;
        m_tiles.reserve(recipes.size());
        addTiles(kFirstTiles);
    }
    layout->addStretch(1);
    return scroll;
}

// Continues at m_tiles.size(), so tile i always belongs to recipe i and the list doubles as the
// progress mark. With 50 recipes the first call builds 0 to 19; the next asks for 40 more, gets
// min(50, 20 + 40) = 50 as its end and builds 20 to 49.
void ShareViewerScreen::addTiles(qsizetype count)
{
    const QList<Json>& recipes = m_envelope->recipes;
    const QPointer<ShareViewerScreen> self(this);
    // The tile layout is nested in the column's layout, so its parent widget is the column itself.
    QWidget* column = m_tileLayout->parentWidget();
    const qsizetype end = std::min(recipes.size(), m_tiles.size() + count);
    for (qsizetype i = m_tiles.size(); i < end; ++i) {
        auto* tile = new SharedRecipeTile(SharedRecipeTile::Kind::multi, recipes[i], m_tilePictures, column);
        // A batch can arrive while a save is running, so a new tile takes over the current state.
        tile->setSaving(m_saving);
        // Holds the index instead of a copy of the recipe, so the envelope and the range are
        // checked again when the tile is used.
        tile->setSaveAction([self, i] {
            if (self && !self->m_saving && self->m_envelope && i < self->m_envelope->recipes.size())
                promptSave(self, self->m_envelope->recipes[i]);
        });
        m_tileLayout->addWidget(tile);
        // A widget created under a visible parent starts hidden, so tiles of later batches are
        // shown here. The first batch is built before the column is visible and appears along with
        // it.
        if (column->isVisible())
            tile->show();
        m_tiles.append(tile);
    }
    if (m_tiles.size() == recipes.size())
        return;
    // The rest follow a batch at a time once the first screenful is shown, so a long cookbook
    // opens at once and fills in while the user reads.
    const quint64 face = m_faceGeneration;
    // The zero timer returns to the event loop between batches, so painting and input get their
    // turn. The generation is compared because a rebuild may have put another tile layout in
    // place, which has its own chain of batches.
    QTimer::singleShot(0, this, [self, face] {
        if (self && self->m_faceGeneration == face && self->m_tileLayout)
            self->addTiles(kTileBatch);
    });
}

// Chooses the page's single main action: join for a collaborative list or cookbook, add for a
// plain list, save for a lone recipe. Other recipe shares get no bar, since each tile carries its
// own save action.
void ShareViewerScreen::buildBottomBar()
{
    const Face shown = face();
    if (shown != Face::recipes && shown != Face::shoppingList)
        return;
    const auto l10n = contextCatalogue(this);
    const QPointer<ShareViewerScreen> self(this);
    ShareActionButton* button = nullptr;
    std::optional<QString> unavailable;
    if (shown == Face::shoppingList) {
        if (m_envelope->collab) {
            button = new ShareActionButton(kJoinIcon, l10n->shareViewerJoinList(), kBarHeight, kBarSpinner, this);
            connect(button, &QPushButton::clicked, this, [self] {
                if (self && !self->m_saving)
                    joinList(self);
            });
            unavailable = m_followUps->listJoinUnavailable();
        } else {
            button = new ShareActionButton(QStringLiteral(":/icons/playlist_add.svg"), l10n->shareViewerAddToLists(),
                kBarHeight, kBarSpinner, this);
            connect(button, &QPushButton::clicked, this, [self] {
                if (self && !self->m_saving)
                    importList(self);
            });
        }
    } else if (m_envelope->isCollabCookbook()) {
        const QString name = m_envelope->cookbookName.value_or(l10n->shareViewerTitleCookbook());
        button = new ShareActionButton(kJoinIcon, l10n->shareViewerJoinCookbook(name), kBarHeight, kBarSpinner, this);
        connect(button, &QPushButton::clicked, this, [self] {
            if (self && !self->m_saving)
                joinCookbook(self);
        });
        unavailable = m_followUps->cookbookJoinUnavailable();
    } else if (m_envelope->recipes.size() == 1) {
        button = new ShareActionButton(QStringLiteral(":/icons/bookmark_add.svg"), l10n->communitySaveRecipe(), kBarHeight,
            kBarSpinner, this);
        // The handler keeps its own copy of the recipe and does not depend on the envelope when
        // clicked.
        const Json recipe = m_envelope->recipes.first();
        connect(button, &QPushButton::clicked, this, [self, recipe] {
            if (self && !self->m_saving)
                promptSave(self, recipe);
        });
    } else {
        return;
    }
    button->setObjectName(QStringLiteral("shareViewerBottomButton"));
    // A rebuild during a running save makes a new button, which has to start out busy.
    button->setBusy(m_saving);
    if (unavailable) {
        // The joined content could not be brought in; the reason says so.
        button->setEnabled(false);
        // The tooltip is also a mark for setSaving, which leaves a button with a tooltip alone.
        // Otherwise setBusy(false) at the end of a save would enable this button again.
        button->setToolTip(*unavailable);
    }
    m_bottomButton = button;
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("shareViewerBottomBar"));
    auto* row = new QHBoxLayout(m_bottomBar);
    row->setContentsMargins(20, 10, 20, 16);
    auto* capped = new QWidget(m_bottomBar);
    // 720 - 40 = 680, the content width less the margin of 20 that the faces keep on the left and
    // right.
    capped->setMaximumWidth(kContentWidth - 40);
    auto* inside = new QHBoxLayout(capped);
    inside->setContentsMargins(0, 0, 0, 0);
    button->setParent(capped);
    inside->addWidget(button);
    row->addWidget(capped);
    // layout() is the page's outer layout, so the bar lands below the body.
    layout()->addWidget(m_bottomBar);
}

void ShareViewerScreen::setSaving(bool saving)
{
    m_saving = saving;
    if (m_bottomButton && m_bottomButton->toolTip().isEmpty())
        m_bottomButton->setBusy(saving);
    // Reaches the tiles built so far; those of later batches read m_saving when addTiles makes
    // them.
    for (SharedRecipeTile* tile : m_tiles)
        tile->setSaving(saving);
}

// Does nothing when the page is in no navigator or the navigator has no router. The coroutines
// call it as their last step, after the toast.
void ShareViewerScreen::navigate(const QString& location)
{
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (navigator && navigator->router)
        navigator->router->go(location);
}

// Finds the cookbook to save into, asking only if the choice calls for it, and passes the recipe
// to saveRecipe. While it reads or asks, the page can close or another save can begin, so self and
// m_saving are checked after both waits.
QCoro::Task<void> ShareViewerScreen::promptSave(QPointer<ShareViewerScreen> self, Json recipe)
{
    // The library's cookbooks as they are now, not a list that may still be loading.
    auto reading = self->m_context.database().cookbookDao().getAllCookbooks();
    QList<Cookbook> cookbooks;
    try {
        cookbooks = co_await std::move(reading);
    } catch (...) {
        // A failed read does not end the save: the list stays empty and chooseCookbook decides on
        // that.
        error_report::log(u"ShareViewer", u"cookbooks unreadable", std::current_exception());
    }
    if (!self || self->m_saving)
        co_return;
    const SharedCookbookChoice choice = SharedContentSaver::chooseCookbook(cookbooks);
    QString cookbookId = choice.cookbookId;
    if (choice.kind == SharedCookbookChoice::Kind::ask) {
        auto asking = askCookbookForSharedRecipe(self, shared_recipe_text::text(recipe, "title").value_or(QString()), cookbooks);
        const std::optional<QString> chosen = co_await std::move(asking);
        // Closing the sheet saves nothing and says nothing.
        if (!self || !chosen || self->m_saving)
            co_return;
        cookbookId = *chosen;
    }
    // A QCoro task starts running when it is called, so saveRecipe sets m_saving with no wait
    // after the check above, and no second save can slip in between.
    auto saving = saveRecipe(self, std::move(recipe), std::move(cookbookId));
    co_await std::move(saving);
}

// Expects a live page and no running save, which promptSave has checked. It keeps the page busy
// for the length of the save and reports the outcome in a toast.
QCoro::Task<void> ShareViewerScreen::saveRecipe(QPointer<ShareViewerScreen> self, Json recipe, QString cookbookId)
{
    self->setSaving(true);
    const auto l10n = contextCatalogue(self);
    // The saver lives in the coroutine frame, so it lasts until the save has ended, even if the
    // page closes meanwhile.
    const SharedContentSaver saver(self->m_context.database().database(), self->m_context.images(),
        apiBaseOf(self->m_context), l10n->shareViewerUntitled());
    auto saving = saver.saveRecipe(std::move(recipe), std::move(cookbookId), self->m_code);
    const SharedRecipeSave saved = co_await std::move(saving);
    if (!self)
        co_return;
    // Released on failure as well as success, so the user can try again.
    self->setSaving(false);
    // A failure that carries an exception is worded from it; one without is reported as unreadable
    // data.
    if (saved.ok())
        AppSnackbar::success(self, l10n->communityRecipeSaved(saved.title));
    else
        AppSnackbar::error(self, l10n->communityFailedToSave(
            saved.failure ? error_report::userText(*l10n, saved.failure) : l10n->errorDataUnreadable()));
}

// Copies the shared list into the user's own lists. A failure leaves the page open for another
// try, and success moves on to the shopping page.
QCoro::Task<void> ShareViewerScreen::importList(QPointer<ShareViewerScreen> self)
{
    self->setSaving(true);
    const auto l10n = contextCatalogue(self);
    const SharedContentSaver saver(self->m_context.database().database(), self->m_context.images(),
        apiBaseOf(self->m_context), l10n->shareViewerUntitled());
    auto copying = saver.copyList(*self->m_envelope);
    const SharedListCopy copied = co_await std::move(copying);
    if (!self)
        co_return;
    self->setSaving(false);
    if (!copied.ok()) {
        AppSnackbar::error(self, l10n->importFailed(
            copied.failure ? error_report::userText(*l10n, copied.failure) : l10n->errorDataUnreadable()));
        co_return;
    }
    AppSnackbar::success(self, l10n->shareViewerListAdded());
    self->navigate(routeLocation(Route::Shopping));
}

namespace {

// How the join asks for a sign-in and forgets an expired session, over the page while it is shown.
ShareJoinFlow::Session joinSession(QPointer<ShareViewerScreen> self, AppContext& context, QString message)
{
    // A coroutine lambda keeps its captures in the lambda object, not in its frame, so the Session
    // must stay alive while either callback is suspended. The context is captured by reference
    // because the page may be gone by then. The answer is true only if the sign-in succeeded and
    // the page still exists.
    return {[self, &context, message]() -> QCoro::Task<bool> {
                if (!self)
                    co_return false;
                auto asking = promptSignIn(self, context, kJoinIcon, message);
                const bool signedIn = co_await std::move(asking);
                co_return signedIn && self;
            },
        [self, &context]() -> QCoro::Task<void> {
            // The sign-out does not depend on the page; only the toast after it does.
            auto signingOut = context.auth().signOut();
            co_await std::move(signingOut);
            if (self)
                AppSnackbar::info(self, contextCatalogue(self)->inviteErrorSessionExpired());
        }};
}

} // namespace

// Shared by both joins: the toasts of every outcome but a join, and the expired face.
static bool reportJoinFailure(ShareViewerScreen* screen, const ShareJoinFlowResult& result, const AppLocalizations& l10n,
    const std::function<void()>& expire)
{
    // False lets the caller go on with the steps of a successful join, and true ends it there. A
    // declined sign-in ends without a toast. For failed and unavailable, a message in the result
    // is preferred to the general text.
    switch (result.outcome) {
    case ShareJoinOutcome::joined:
    case ShareJoinOutcome::ownItem: return false;
    case ShareJoinOutcome::signInDeclined: break;
    case ShareJoinOutcome::expired: expire(); break;
    case ShareJoinOutcome::notCollab: AppSnackbar::error(screen, l10n.shareViewerNotCollab()); break;
    case ShareJoinOutcome::noConnection: AppSnackbar::error(screen, l10n.inviteErrorNetwork()); break;
    case ShareJoinOutcome::failed:
    case ShareJoinOutcome::unavailable:
        AppSnackbar::error(screen, result.message.isEmpty() ? l10n.shareViewerJoinFailed() : result.message);
        break;
    }
    return true;
}

QCoro::Task<void> ShareViewerScreen::joinList(QPointer<ShareViewerScreen> self)
{
    // Taken before the first wait, since self may be null after it.
    AppContext& context = self->m_context;
    const auto l10n = contextCatalogue(self);
    // m_saving is set only after this wait, so a second click can get this far too. Whichever
    // resumes first sets the flag, and the other stops at the check below.
    auto ready = waitForAuthReady(context.auth().state());
    co_await std::move(ready);
    if (!self || self->m_saving)
        co_return;
    self->setSaving(true);
    const ShareJoinFlow flow(context.authService(), context.family(), context.collab(), *self->m_followUps);
    auto joining = flow.joinList(self->m_code, joinSession(self, context, l10n->shareViewerSignInToJoinList()));
    const ShareJoinFlowResult result = co_await std::move(joining);
    if (!self)
        co_return;
    self->setSaving(false);
    if (reportJoinFailure(self, result, *l10n, [self] {
            // With the kind set, face() answers error although the envelope is still there, so the
            // rebuild swaps the list for the expired page.
            self->m_errorKind = QStringLiteral("expired");
            self->rebuild();
        }))
        co_return;
    // Opening one's own share counts as success: it gets a different toast but ends on the same
    // page.
    if (result.outcome == ShareJoinOutcome::ownItem)
        AppSnackbar::info(self, l10n->shareViewerOwnItem());
    else
        AppSnackbar::success(self, l10n->shareViewerJoinedList());
    self->navigate(routeLocation(Route::Shopping));
}

// Runs the same steps as joinList, but also gives the flow the sharer's details and selects the
// cookbook before leaving for the home page.
QCoro::Task<void> ShareViewerScreen::joinCookbook(QPointer<ShareViewerScreen> self)
{
    AppContext& context = self->m_context;
    const auto l10n = contextCatalogue(self);
    auto ready = waitForAuthReady(context.auth().state());
    co_await std::move(ready);
    if (!self || self->m_saving)
        co_return;
    self->setSaving(true);
    const ShareJoinFlow flow(context.authService(), context.family(), context.collab(), *self->m_followUps);
    auto joining = flow.joinCookbook(self->m_code, self->m_envelope->sharedBy,
        joinSession(self, context, l10n->shareViewerSignInToJoinCookbook()));
    const ShareJoinFlowResult result = co_await std::move(joining);
    if (!self)
        co_return;
    self->setSaving(false);
    if (reportJoinFailure(self, result, *l10n, [self] {
            self->m_errorKind = QStringLiteral("expired");
            self->rebuild();
        }))
        co_return;
    // Only joined and ownItem get here, and result.info must be set for both because it is read
    // without a check. The cookbook is selected before the navigation below, and the cast drops
    // the result of set explicitly.
    static_cast<void>(context.cookbooks().selectedCookbookId().set(result.info->resourceId));
    if (result.outcome == ShareJoinOutcome::ownItem)
        AppSnackbar::info(self, l10n->shareViewerOwnItem());
    else
        AppSnackbar::success(self, l10n->shareViewerJoinedCookbook());
    self->navigate(routeLocation(Route::Home));
}

} // namespace quillmere

#include "moc_share_viewer_screen.cpp"
