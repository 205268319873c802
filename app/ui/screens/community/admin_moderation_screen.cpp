/*
 * Loads four moderation queues side by side, shows them as cards and sends the decisions made on
 * them. State changes run through load, which raises m_generation, shows a spinner, stores the
 * four results together and calls rebuild; rebuild replaces the body under the bar with the
 * spinner, the error or the queues. Cards are then made in batches from m_toBuild, and a batch
 * that belongs to an older generation stops. The coroutines are static and hold QPointers because
 * the screen or a card can be deleted while a request runs, so both have to be tested again after
 * each wait.
 */
#include "ui/screens/community/admin_moderation_screen.h"

#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/community/admin_service.h"
#include "ui/screens/community/community_label.h"
#include "theme/theme_context.h"
#include "ui/screens/community/moderation_stat_chip.h"
#include "ui/widgets/app_refresh_indicator.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "utils/clock.h"
#include "utils/debounce_timer.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kBackDelayMs = 1000;
// A backlog of 60 cards appears as 10 at once, then 25 and 25 in two later turns of the event
// loop.
constexpr int kFirstCards = 10;
constexpr int kCardsPerTurn = 25;


QLabel* wrappedLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent)
{
    QLabel* label = communityLabel(text, pixelSize, bold, color, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* retryButtonFor(const QString& label, const AppColors& colors, QWidget* parent)
{
    auto* button = new QPushButton(label, parent);
    button->setObjectName(QStringLiteral("moderationRetry"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; border-radius: 16px; "
                                         "min-height: 30px; padding: 0 14px; font-weight: 600; }")
                              .arg(colors.accent.name()));
    return button;
}

} // namespace

// Ends by starting the first load. That coroutine runs at once up to its first wait, so the
// spinner is already in place when the constructor returns; the changed signal of that first
// rebuild fires before a caller can connect to it.
AdminModerationScreen::AdminModerationScreen(const AdminService& admin, const Clock& clock, Parts parts, QWidget* parent)
    : QWidget(parent), m_admin(admin), m_clock(clock), m_backTimer(std::move(parts.backTimer)), m_close(std::move(parts.close))
{
    setObjectName(QStringLiteral("adminModerationScreen"));
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    const AppColors colors = appColors(parent ? parent : this);
    m_page = new QVBoxLayout(this);
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("adminModerationBar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 12, 0);
    row->setSpacing(8);
    // The leading slot keeps its width while the arrow is hidden, so the title does not move.
    auto* leading = new QWidget(bar);
    leading->setFixedSize(40, 40);
    m_back = new ToolbarIconButton(QStringLiteral(":/icons/arrow_back.svg"), l10n->backLabel(), [this] {
        if (m_close)
            m_close();
    }, {{}, false, 40, 22}, leading);
    m_back->setObjectName(QStringLiteral("adminModerationBack"));
    m_back->hide();
    row->addWidget(leading);
    row->addWidget(wrappedLabel(l10n->adminModerationPanel(), 20, true, colors.ink, bar), 1);
    m_refresh = new ToolbarIconButton(QStringLiteral(":/icons/refresh.svg"), l10n->adminRefresh(), [this] { reload(); },
        {{}, false, 40, 22}, bar);
    m_refresh->setObjectName(QStringLiteral("adminModerationRefresh"));
    row->addWidget(m_refresh);
    m_page->addWidget(bar);

    // A timer handed in by the caller keeps its own delay; kBackDelayMs applies just to the one
    // made here.
    if (!m_backTimer)
        m_backTimer = std::make_unique<QtDebounceTimer>(kBackDelayMs);
    m_backTimer->setCallback([self = QPointer<AdminModerationScreen>(this)] {
        if (!self)
            return;
        self->m_showBack = true;
        self->m_back->show();
        emit self->changed();
    });
    m_backTimer->start();
    // The returned task is dropped on purpose: nobody waits for it, and the result reaches the
    // page through rebuild.
    load(QPointer<AdminModerationScreen>(this));
}

AdminModerationScreen::~AdminModerationScreen() = default;

// Does not check for a load already running: the new one takes a higher generation, which makes
// the older one discard its results.
void AdminModerationScreen::reload()
{
    load(QPointer<AdminModerationScreen>(this));
}

// Takes the pointer by value so that it lives in the coroutine's own frame. The caller must pass a
// live screen, since self is used before the first wait without a test.
QCoro::Task<void> AdminModerationScreen::load(QPointer<AdminModerationScreen> self)
{
    // With load 1 still waiting, a refresh makes the counter 2; when load 1 resumes it compares 1
    // with 2 and leaves without touching the page, whichever of the two finishes first.
    const quint64 generation = ++self->m_generation;
    self->m_loading = true;
    self->rebuild();
    const AdminService& admin = self->m_admin;
    // All four start before the first is awaited, so they run side by side.
    auto publications = admin.getPendingPublications();
    auto flags = admin.getPendingFlags();
    auto reports = admin.getPendingReports();
    auto accounts = admin.getPendingAccountReports();
    // Results go into locals first, because the screen may be gone after each of these waits and
    // must not be touched before the check below. A result without a value stands for a queue that
    // could not be read.
    Queue gotPublications = co_await std::move(publications);
    Queue gotFlags = co_await std::move(flags);
    Queue gotReports = co_await std::move(reports);
    Queue gotAccounts = co_await std::move(accounts);
    // A later load (refresh, a decision) wins over this one.
    if (!self || generation != self->m_generation)
        co_return;
    // The four are stored in one go with no wait between them, so the panel never mixes queues of
    // two loads.
    self->m_queues[size_t(Kind::publication)] = std::move(gotPublications);
    self->m_queues[size_t(Kind::flag)] = std::move(gotFlags);
    self->m_queues[size_t(Kind::report)] = std::move(gotReports);
    self->m_queues[size_t(Kind::accountReport)] = std::move(gotAccounts);
    // Must be cleared before rebuild, which shows the spinner for as long as this is set.
    self->m_loading = false;
    self->rebuild();
}

// Sends the one request that belongs to the card's kind and the pressed button (0 is the first),
// then either frees the card again or reloads everything. The card is not removed by hand after a
// success; the reload replaces the whole body.
QCoro::Task<void> AdminModerationScreen::decide(QPointer<AdminModerationScreen> self, QPointer<ModerationQueueCard> card, int button)
{
    // A second click while the request is out ends here, so one card cannot send two decisions at
    // once.
    if (!card || card->isBusy())
        co_return;
    card->setBusy(true);
    // Copied out of the card before the wait: a refresh meanwhile replaces the body and deletes
    // the card, yet the toast still needs the kind and the title.
    const Kind kind = card->kind();
    const QString id = card->face().id;
    const QString title = card->face().title;
    const AdminService& admin = self->m_admin;
    // The lambda uses return and not co_return, so it is a plain function that runs to its end
    // right here, starts one request and passes on that request's task. Its captures by reference
    // are therefore read before it goes away, and id itself stays alive in this coroutine's frame.
    QCoro::Task<bool> asking = [&]() -> QCoro::Task<bool> {
        switch (kind) {
        case Kind::publication:
            return button == 0 ? admin.approvePublication(id) : admin.removePublication(id);
        case Kind::flag:
            return button == 0 ? admin.approveFlag(id) : admin.rejectFlag(id);
        case Kind::report:
            return admin.resolveReport(id, button == 0 ? QStringLiteral("remove") : QStringLiteral("dismiss"));
        case Kind::accountReport:
            break;
        }
        // Removing the content of an account report resolves it; the server removes what it must.
        return admin.resolveAccountReport(id, button == 0 ? QStringLiteral("resolve") : QStringLiteral("dismiss"));
    }();
    const bool done = co_await std::move(asking);
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    // A failure keeps the queues and the other cards as they are. Reports of publications and of
    // accounts share one message, while publications and flags have one for each button.
    if (!done) {
        const QString failure = kind == Kind::publication ? (button == 0 ? l10n->adminFailedToApprove() : l10n->adminFailedToRemove())
            : kind == Kind::flag                          ? (button == 0 ? l10n->adminFailedToApproveFlag() : l10n->adminFailedToRejectFlag())
                                                          : l10n->adminFailedToResolveReport();
        AppSnackbar::error(self, failure);
        // The card may have been replaced by a refresh during the request although the screen
        // still exists.
        if (card)
            card->setBusy(false);
        co_return;
    }
    // The first button removes or upholds (information), the second keeps (success); the two
    // publication toasts quote the title and read the same in every language.
    QString message;
    switch (kind) {
    case Kind::publication:
        message = u'"' + title + (button == 0 ? QStringLiteral("\" approved") : QStringLiteral("\" removed"));
        break;
    case Kind::report:
        message = button == 0 ? l10n->adminContentRemovedResolved() : l10n->adminReportDismissed();
        break;
    case Kind::flag:
        message = button == 0 ? l10n->adminFlagApproved() : l10n->adminFlagRejected();
        break;
    case Kind::accountReport:
        message = button == 0 ? l10n->accountReportsResolved() : l10n->accountReportDismissed();
        break;
    }
    // Publications have their buttons the other way round: button 0 approves and button 1 removes,
    // so there button 1 gives the information toast. For flags and both kinds of report it is
    // button 0.
    const bool informs = kind == Kind::publication ? button == 1 : button == 0;
    if (informs)
        AppSnackbar::info(self, message);
    else
        AppSnackbar::success(self, message);
    // No wait lies between the test of self above and this call, so load gets a live screen.
    auto reloading = load(self);
    co_await std::move(reloading);
}

// Searches under the current body only, so cards of a replaced body that still await deletion are
// left out. The list is empty under the spinner and holds just the cards made so far while batches
// are outstanding.
QList<ModerationQueueCard*> AdminModerationScreen::cards() const
{
    return m_body ? m_body->findChildren<ModerationQueueCard*>() : QList<ModerationQueueCard*>{};
}

QList<ModerationStatChip*> AdminModerationScreen::chips() const
{
    return m_body ? m_body->findChildren<ModerationStatChip*>() : QList<ModerationStatChip*>{};
}

// Picks the face from m_loading and m_queues, swaps it in and announces it. The pointers reset
// first refer to widgets of the old body; the builders set again those their face has, and the
// rest stay null for the accessors.
void AdminModerationScreen::rebuild()
{
    m_toBuild.clear();
    m_cardHost = nullptr;
    m_error = nullptr;
    m_allClear = nullptr;
    m_partial = nullptr;
    m_retry = nullptr;
    QWidget* body = nullptr;
    // A queue that was read and is empty counts as read. Four failures lead to the error face;
    // three failures and one empty queue lead to the queues face with its partial notice.
    const bool noneRead = std::none_of(m_queues.begin(), m_queues.end(), [](const Queue& queue) { return queue.has_value(); });
    // Tested before noneRead, because ahead of the first result all four queues are without a
    // value and would pass for a failed load.
    if (m_loading) {
        body = new QWidget(this);
        auto* centre = new QVBoxLayout(body);
        centre->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, body), 0, Qt::AlignCenter);
    } else if (noneRead) {
        body = buildError(this);
    } else {
        body = buildQueues(this);
    }
    // The rebuild may have been started by a click on Retry, a button inside the old body.
    // deleteLater lets that click finish before the button goes, and hide takes the old body off
    // the screen at once.
    if (m_body) {
        m_page->replaceWidget(m_body, body);
        m_body->hide();
        m_body->deleteLater();
    } else {
        m_page->addWidget(body, 1);
    }
    // Set before the signal, so that a listener calling cards() or chips() searches the new body.
    m_body = body;
    emit changed();
}

// Centres the message and its Retry button between two stretches. A retry goes through reload,
// whose spinner replaces this body straight away.
QWidget* AdminModerationScreen::buildError(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(12);
    column->addStretch(1);
    m_error = new QWidget(body);
    m_error->setObjectName(QStringLiteral("moderationError"));
    auto* block = new QVBoxLayout(m_error);
    block->setSpacing(12);
    block->addWidget(new IconView(QStringLiteral(":/icons/error_outlined.svg"), 56, [](const AppColors& c) { return c.error; }, m_error),
        0, Qt::AlignHCenter);
    QLabel* text = wrappedLabel(l10n->adminQueuesLoadFailed(), 16, true, colors.ink, m_error);
    text->setAlignment(Qt::AlignCenter);
    block->addWidget(text);
    m_retry = retryButtonFor(l10n->actionRetry(), colors, m_error);
    connect(m_retry, &QPushButton::clicked, this, &AdminModerationScreen::reload);
    block->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addWidget(m_error, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return body;
}

QWidget* AdminModerationScreen::buildQueues(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const QWidget* win = window();
    // The window's width is read once for each build; a later resize does not change this limit
    // until the next rebuild. When no maximum applies, 100000 stands in as a width no page
    // reaches.
    const ResponsiveContext where{double(win ? win->width() : width()), 0, std::nullopt};
    const int maxWidth = int(Responsive::maxContentWidth(where).value_or(100000));
    auto* scroll = new CentredScrollColumn(maxWidth, QMargins(16, 16, 16, 16), parent);
    scroll->setObjectName(QStringLiteral("moderationScroll"));
    QVBoxLayout* column = scroll->column();
    column->setSpacing(8);
    QWidget* host = scroll->columnWidget();
    // Set on the host, so it also reaches the cards that later batches add as its children.
    host->setStyleSheet(ModerationQueueCard::styleSheet(colors));

    // Keeps failed and empty apart for the chips: a queue read with no entries gives 0, one that
    // could not be read gives no value.
    const auto length = [this](Kind kind) -> std::optional<qint64> {
        const Queue& queue = m_queues[size_t(kind)];
        return queue ? std::optional<qint64>(queue->size()) : std::nullopt;
    };
    auto* chipsCard = new QWidget(host);
    chipsCard->setObjectName(QStringLiteral("moderationChips"));
    chipsCard->setAttribute(Qt::WA_StyledBackground);
    chipsCard->setStyleSheet(QStringLiteral("#moderationChips { background: %1; border: 1px solid %2; border-radius: 12px; }")
                                 .arg(colors.surface.name(), colors.border.name()));
    auto* flow = new FlowLayout(12, 8, chipsCard);
    flow->setContentsMargins(12, 12, 12, 12);
    flow->addWidget(new ModerationStatChip(l10n->adminPendingReview(), length(Kind::publication), QColor(0xFF9800), chipsCard));
    flow->addWidget(new ModerationStatChip(l10n->adminPendingFlags(), length(Kind::flag), QColor(0xF44336), chipsCard));
    flow->addWidget(new ModerationStatChip(l10n->adminPendingReports(), length(Kind::report), QColor(0x673AB7), chipsCard));
    flow->addWidget(new ModerationStatChip(l10n->pendingAccountReports(), length(Kind::accountReport), QColor(0x009688), chipsCard));
    column->addWidget(chipsCard);

    // At least one queue was read when this runs, since rebuild sends four failures to buildError.
    const bool someFailed = std::any_of(m_queues.begin(), m_queues.end(), [](const Queue& queue) { return !queue; });
    if (someFailed) {
        m_partial = new QWidget(host);
        m_partial->setObjectName(QStringLiteral("moderationPartial"));
        auto* line = new QHBoxLayout(m_partial);
        line->setContentsMargins(4, 4, 4, 4);
        line->addWidget(wrappedLabel(l10n->adminSomeQueuesFailed(), 13, false, colors.error, m_partial), 1);
        m_retry = retryButtonFor(l10n->actionRetry(), colors, m_partial);
        connect(m_retry, &QPushButton::clicked, this, &AdminModerationScreen::reload);
        line->addWidget(m_retry);
        column->addWidget(m_partial);
    }

    // The cards are made a screenful first and the rest a batch per turn of the event loop, so
    // the panel shows at once however long the queues are.
    m_toBuild.clear();
    // Queues one item per entry and gives the heading to the first alone: three reports become
    // heading, empty, empty. A failed or empty queue adds nothing, so no heading stands without a
    // card.
    const auto section = [this](Kind kind, const QString& heading) {
        const Queue& queue = m_queues[size_t(kind)];
        if (!queue || queue->isEmpty())
            return;
        for (qsizetype i = 0; i < queue->size(); ++i)
            m_toBuild.append({kind, (*queue)[i], i == 0 ? heading : QString()});
    };
    // This order is the order on the page, with reports ahead of flags; the chips above list flags
    // first.
    section(Kind::publication, l10n->adminPendingReview());
    section(Kind::report, l10n->adminUserReports());
    section(Kind::flag, l10n->adminPendingFlags());
    section(Kind::accountReport, l10n->pendingAccountReports());
    // Both must be set before buildCards, which returns at once without a host and inserts through
    // the column.
    m_cardColumn = column;
    m_cardHost = host;

    // A failed queue makes this false, so "All clear!" needs four queues that were read and are
    // empty.
    const bool allEmpty = std::all_of(m_queues.begin(), m_queues.end(), [](const Queue& queue) { return queue && queue->isEmpty(); });
    if (allEmpty) {
        m_allClear = new QWidget(host);
        m_allClear->setObjectName(QStringLiteral("moderationAllClear"));
        auto* block = new QVBoxLayout(m_allClear);
        block->setContentsMargins(0, 48, 0, 24);
        block->setSpacing(8);
        block->addWidget(new IconView(QStringLiteral(":/icons/check_circle_outlined.svg"), 64, [](const AppColors& c) { return c.accent; },
                             m_allClear),
            0, Qt::AlignHCenter);
        QLabel* clear = wrappedLabel(l10n->adminAllClear(), 20, true, colors.ink, m_allClear);
        clear->setAlignment(Qt::AlignCenter);
        block->addWidget(clear);
        QLabel* none = wrappedLabel(l10n->adminNoPendingItems(), 14, false, colors.inkMuted, m_allClear);
        none->setAlignment(Qt::AlignCenter);
        block->addWidget(none);
        column->addWidget(m_allClear);
    }
    // Has to come before buildCards, which takes the last item of the column for this stretch and
    // inserts ahead of it.
    column->addStretch(1);
    buildCards(kFirstCards);
    if (!m_toBuild.isEmpty())
        scheduleCards();

    // Pulling down runs the same load as the refresh button. If the screen has gone, the indicator
    // gets a task that is already finished.
    auto* pull = new AppRefreshIndicator(scroll, [self = QPointer<AdminModerationScreen>(this)]() -> QCoro::Task<void> {
        if (self)
            return load(self);
        return []() -> QCoro::Task<void> { co_return; }();
    }, {}, parent);
    return pull;
}

// Makes up to count cards from the front of m_toBuild; headings come with their card and are not
// counted. rebuild clears the host, so nothing is added under a spinner or an error.
void AdminModerationScreen::buildCards(int count)
{
    if (!m_cardHost)
        return;
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    // One reading of the clock serves the whole batch.
    const qint64 nowMs = m_clock.nowMs();
    for (int made = 0; made < count && !m_toBuild.isEmpty(); ++made) {
        const PendingCard next = m_toBuild.takeFirst();
        // Before the stretch that closes the column.
        const int at = m_cardColumn->count() - 1;
        if (!next.heading.isEmpty()) {
            QLabel* title = wrappedLabel(next.heading, 17, true, colors.ink, m_cardHost);
            title->setContentsMargins(0, 12, 0, 4);
            m_cardColumn->insertWidget(at, title);
        }
        auto* card = new ModerationQueueCard(next.kind, ModerationQueueCard::faceOf(next.kind, next.entry, *l10n, nowMs),
            [self = QPointer<AdminModerationScreen>(this)](ModerationQueueCard* decided, int button) {
                // decide uses the screen without testing it first, so the test is made here.
                if (self)
                    decide(self, QPointer<ModerationQueueCard>(decided), button);
            },
            [this](const QString& id) { openPublication(id); }, m_cardHost);
        // The position is worked out again because a heading may have moved it: with the chips
        // card and the stretch there are 2 items, the heading goes in at 1, and the card then
        // belongs at 2.
        m_cardColumn->insertWidget(m_cardColumn->count() - 1, card);
    }
}

// Runs one batch in the next turn of the event loop and books the following one until the list is
// empty. The generation is captured now, so a load started in between ends the chain and its own
// rebuild starts a new one.
void AdminModerationScreen::scheduleCards()
{
    QTimer::singleShot(0, this, [self = QPointer<AdminModerationScreen>(this), generation = m_generation] {
        if (!self || generation != self->m_generation || self->m_loading)
            return;
        // The signal waits for the last batch, when isBuilding has turned false. Up to 10 cards
        // need no batch here, and the signal from rebuild is the only one.
        self->buildCards(kCardsPerTurn);
        if (self->m_toBuild.isEmpty())
            emit self->changed();
        else
            self->scheduleCards();
    });
}

// Does nothing when the panel sits in no navigator or the navigator has no router.
void AdminModerationScreen::openPublication(const QString& id)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::CommunityDetail, {id}));
}

// The screen keeps references to the admin service and the clock of the context, so the context
// must outlive the page.
AdminModerationScreen* openAdminModeration(QWidget* caller, AppContext& context, std::function<void()> onClosed)
{
    const std::optional<Navigator> navigator = Navigator::of(caller);
    if (!navigator || !navigator->router)
        return nullptr;
    QPointer<AppRouter> router = navigator->router;
    // Shared, because the close callback is built inside pushPage, before the key it needs has
    // been returned; it reads the value only when the page is closed.
    auto key = std::make_shared<quint64>(0);
    // Carries the screen out of the page builder. It is a QPointer, so the function returns null
    // if no page was built or it is already gone.
    auto made = std::make_shared<QPointer<AdminModerationScreen>>();
    *key = router->pushPage([&context, router, key, made, onClosed = std::move(onClosed)](QWidget* parent) -> QWidget* {
        AdminModerationScreen::Parts parts;
        // After the click that closed it has returned: the router deletes the page.
        parts.close = [router, key] {
            if (router)
                QTimer::singleShot(0, router.data(), [router, key] { router->closePage(*key); });
        };
        auto* page = new AdminModerationScreen(context.admin(), context.clock(), std::move(parts), parent);
        // Tied to the destruction of the page, so it runs however the page was closed. With the
        // router as context object, it no longer runs once the router itself is gone.
        if (onClosed)
            QObject::connect(page, &QObject::destroyed, router.data(), [onClosed] { onClosed(); });
        *made = page;
        return page;
    });
    return made->data();
}

} // namespace quillmere

#include "moc_admin_moderation_screen.cpp"
