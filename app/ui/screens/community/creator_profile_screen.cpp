/*
 * Shows a creator's public page, first as a progress ring, then as the loaded profile or a
 * not-found text. The constructor builds the waiting face and starts the fetch; its answer sets
 * the state and rebuilds both the body and the bar that floats over it. Follow taps change the
 * state at once and refresh only the button and the follower figure, while the coroutine settles
 * both when the service answers. Scrolling fades the bar in over the header. The coroutines are
 * static and hold a QPointer to the screen, which they test after each wait because the page may
 * have closed meanwhile.
 */
#include "ui/screens/community/creator_profile_screen.h"

#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/account/auth_service.h"
#include "services/community/community_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/community/community_label.h"
#include "ui/screens/community/creator_cookbook_grid.h"
#include "ui/screens/community/creator_report_sheet.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/person_avatar.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/wheel_forwarder.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmere {

namespace {

constexpr int kStatsMaxWidth = 520;
constexpr int kAvatarDiameter = 80;


// Writes a colour for a style sheet with its alpha kept, which QColor::name() would drop by
// default. The header gradient and the fading bar both depend on that alpha.
QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF());
}

} // namespace

CreatorProfileScreen::CreatorProfileScreen(AppContext& context, QString userId, QWidget* parent)
    : QWidget(parent), m_context(context), m_userId(std::move(userId))
{
    setObjectName(QStringLiteral("creatorProfileScreen"));
    m_page = new QVBoxLayout(this);
    // No margins, so the body reaches the top edge and lies under the floating bar. The faces
    // leave kBarHeight free at their own top instead.
    m_page->setContentsMargins(0, 0, 0, 0);
    m_page->setSpacing(0);
    // m_loading is still true here, so this builds the progress ring and gives the page a body
    // before the fetch starts.
    rebuild();
    load(QPointer<CreatorProfileScreen>(this));
}

// The month names are fixed English ones, whatever the locale. An invalid date gives an empty
// string; the check also keeps the index in range, since a valid month is 1 to 12 and March, 3,
// reads kMonths[2].
QString CreatorProfileScreen::formatDate(const QDateTime& date)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (!date.isValid())
        return {};
    const QDate day = date.date();
    return QLatin1String(kMonths[day.month() - 1]) + u' ' + QString::number(day.year());
}

// Worked out anew on each call. headerHeight(), buildHeader() and buildBar() all rely on it, so
// the taller header goes together with the follow button and the menu. The user is tested for
// presence before its id is read.
bool CreatorProfileScreen::offersActions() const
{
    const AuthService& auth = m_context.authService();
    return auth.isSignedIn() && auth.currentUser() && auth.currentUser()->id != m_userId;
}

// Used both to fix the header's height and by followScroll() to find where the header has scrolled
// away, so the two must keep sharing it.
int CreatorProfileScreen::headerHeight() const
{
    if (!m_profile)
        return 0;
    return offersActions() ? kHeaderWithFollow : kHeaderPlain;
}

// The responsive choices go by the whole window's width, not by the width this page is given
// inside it.
int CreatorProfileScreen::windowWidth() const
{
    const QWidget* win = window();
    return win ? win->width() : width();
}

// Static, with a QPointer in place of this, because the screen can be destroyed while the request
// runs. Nothing of the screen may be touched after the wait until self has been tested.
QCoro::Task<void> CreatorProfileScreen::load(QPointer<CreatorProfileScreen> self)
{
    auto asking = self->m_context.community().getCreatorProfile(self->m_userId);
    std::optional<CreatorProfile> profile = co_await std::move(asking);
    if (!self)
        co_return;
    self->m_loading = false;
    // The follow state is copied out of the record before the move below, and lives in its own
    // members from then on. Follow taps change those members, while m_profile keeps the figures as
    // fetched. An absent profile leads rebuild() to the not-found text.
    self->m_following = profile ? profile->isFollowing : false;
    self->m_followerCount = profile ? profile->followerCount : 0;
    self->m_profile = std::move(profile);
    self->rebuild();
}

// Shows the expected result before the service has answered. From 10 followers, a follow shows 11
// at once; the old state and the 10 go along to follow() so that a failure can bring them back.
// The method is public, so it checks for itself that the actions are offered, and a tap during a
// running request is ignored.
void CreatorProfileScreen::toggleFollow()
{
    if (m_followBusy || !m_profile || !offersActions())
        return;
    const bool was = m_following;
    const qint64 before = m_followerCount;
    m_followBusy = true;
    m_following = !was;
    m_followerCount = was ? before - 1 : before + 1;
    showFollowState();
    follow(QPointer<CreatorProfileScreen>(this), was, before);
}

// The old state picks the request: unfollow if the creator was followed, follow otherwise. The
// answer's figure replaces the guess, so a shown 11 becomes 12 if the service says 12.
QCoro::Task<void> CreatorProfileScreen::follow(QPointer<CreatorProfileScreen> self, bool was, qint64 before)
{
    const CommunityService& community = self->m_context.community();
    auto asking = was ? community.unfollowCreator(self->m_userId) : community.followCreator(self->m_userId);
    const std::optional<CreatorFollow> answer = co_await std::move(asking);
    if (!self)
        co_return;
    // Cleared on success and failure alike, or the button would ignore taps from then on.
    self->m_followBusy = false;
    // No answer is no change on the server: what was shown before the tap comes back.
    self->m_following = answer ? answer->following : was;
    self->m_followerCount = answer ? answer->followerCount : before;
    self->showFollowState();
}

void CreatorProfileScreen::showReportSheet()
{
    if (!m_profile || !offersActions())
        return;
    report(QPointer<CreatorProfileScreen>(this));
}

// Waits twice, first for the reason from the sheet and then for the service, and tests self after
// each. No reason means nothing is sent.
QCoro::Task<void> CreatorProfileScreen::report(QPointer<CreatorProfileScreen> self)
{
    auto asking = CreatorReportSheet::ask(self);
    const std::optional<QString> reason = co_await std::move(asking);
    if (!self || !reason)
        co_return;
    auto sending = self->m_context.community().reportAccount(self->m_userId, *reason);
    const AccountReportResult result = co_await std::move(sending);
    if (!self)
        co_return;
    const auto l10n = contextCatalogue(self);
    if (result.success)
        AppSnackbar::success(self, l10n->reportSubmitted());
    else if (result.error == u"Already reported recently")
        AppSnackbar::info(self, l10n->alreadyReportedRecently());
    else if (result.error == u"Cannot report yourself")
        AppSnackbar::info(self, l10n->cannotReportSelf());
    else
        AppSnackbar::error(self, result.error && !result.error->isEmpty() ? *result.error : l10n->errorGeneric());
}

// Handed to the grid as its callback. Without a navigator or a router around this page, the tap
// does nothing.
void CreatorProfileScreen::openPublication(const QString& id)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::CommunityDetail, {id}));
}

// Builds the whole face anew from the current state. It is called by the constructor and again
// when load() has its answer; follow taps go through showFollowState() instead and so keep the
// scroll position.
void CreatorProfileScreen::rebuild()
{
    // These point into the old body, which is about to be deleted. They are cleared first because
    // the build sets only those the new face has, and the getters promise null for the rest.
    m_followButton = nullptr;
    m_avatar = nullptr;
    m_name = nullptr;
    m_memberSince = nullptr;
    m_notFound = nullptr;
    m_empty = nullptr;
    m_grid = nullptr;
    m_scroll = nullptr;
    m_statValues.clear();
    const AppColors colors = appColors(this);

    QWidget* body = nullptr;
    if (m_loading || !m_profile) {
        body = new QWidget(this);
        auto* centre = new QVBoxLayout(body);
        centre->setContentsMargins(16, kBarHeight, 16, 16);
        if (m_loading) {
            centre->addWidget(new ProgressRing(36, [](const AppColors& c) { return c.accent; }, body), 0, Qt::AlignCenter);
        } else {
            m_notFound = communityLabel(contextCatalogue(this)->creatorNotFound(), 15, false, colors.inkMuted, body);
            m_notFound->setObjectName(QStringLiteral("creatorNotFound"));
            centre->addWidget(m_notFound, 0, Qt::AlignCenter);
        }
    } else {
        body = buildLoaded(this);
    }
    if (m_body) {
        m_page->replaceWidget(m_body, body);
        // deleteLater() waits for the event loop, so the old body is hidden now to keep it from
        // showing together with the new one.
        m_body->hide();
        m_body->deleteLater();
    } else {
        m_page->addWidget(body, 1);
    }
    m_body = body;
    // The order matters: the bar is made after the body so that it can be raised above it,
    // followScroll() then styles that new bar, and changed() goes out once everything is in place.
    buildBar();
    followScroll();
    emit changed();
}

// Fills the scroll area from top to bottom: header, figures, heading, then the grid or the empty
// text. It needs m_profile to be set, which rebuild() has checked.
QWidget* CreatorProfileScreen::buildLoaded(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    m_scroll = new QScrollArea(parent);
    m_scroll->setObjectName(QStringLiteral("creatorProfileScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(m_scroll);
    content->setObjectName(QStringLiteral("creatorProfileContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    // The header must come before the figures: buildStats() ends with showFollowState(), which
    // gives the follow button made here its text, icon and style.
    column->addWidget(buildHeader(content));
    column->addSpacing(8);
    column->addWidget(buildStats(content));
    column->addSpacing(20);

    auto* heading = communityLabel(l10n->creatorPublishedCookbooks(), 16, true, colors.ink, content);
    heading->setObjectName(QStringLiteral("creatorPublishedHeading"));
    heading->setContentsMargins(16, 0, 16, 12);
    column->addWidget(heading);
    if (m_profile->publications.isEmpty()) {
        m_empty = communityLabel(l10n->creatorNoCookbooksYet(), 14, false, colors.inkMuted, content);
        m_empty->setObjectName(QStringLiteral("creatorNoCookbooks"));
        m_empty->setContentsMargins(16, 24, 16, 24);
        column->addWidget(m_empty, 0, Qt::AlignHCenter);
    } else {
        auto* holder = new QWidget(content);
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(16, 0, 16, 0);
        // The callback holds this, which is sound because the grid sits inside the screen's own
        // widget tree and goes with it.
        m_grid = new CreatorCookbookGrid(m_context.networkImages(), m_context.buildSettings().apiBaseUrl, m_profile->publications,
            [this](const QString& id) { openPublication(id); }, holder);
        row->addWidget(m_grid);
        column->addWidget(holder);
    }
    // Takes up the spare height, so a short page stays at the top instead of spreading out.
    column->addStretch(1);
    m_scroll->setWidget(content);
    // Moves the bar's fade along with the scrolling. The connection ends with the scroll bar when
    // a later rebuild drops this scroll area.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &CreatorProfileScreen::followScroll);
    const ResponsiveContext where{double(windowWidth()), 0, std::nullopt};
    if (m_grid)
        m_grid->setColumns(Responsive::cookbookColumns(where));
    return constrainWidth(where, m_scroll, kMaxWidth);
}

QWidget* CreatorProfileScreen::buildHeader(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* header = new QWidget(parent);
    header->setObjectName(QStringLiteral("creatorProfileHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    QColor top = colors.accent;
    top.setAlphaF(0.22);
    // The rule names the header by its object name, so the gradient is not applied to the labels
    // and button inside it. It runs from a faint accent at the top into the page's own canvas
    // colour.
    header->setStyleSheet(QStringLiteral("#creatorProfileHeader { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                         "stop:0 %1, stop:1 %2); }")
                              .arg(rgba(top), rgba(colors.canvas)));
    header->setFixedHeight(headerHeight());
    auto* column = new QVBoxLayout(header);
    // The top margin keeps the avatar clear of the bar that lies over the header.
    column->setContentsMargins(16, kBarHeight, 16, 8);
    column->setSpacing(0);

    m_avatar = new PersonAvatar(m_context.networkImages(), m_context.buildSettings().apiBaseUrl, kAvatarDiameter, header);
    m_avatar->setObjectName(QStringLiteral("creatorAvatar"));
    const QString& name = m_profile->name;
    // Takes the first character in upper case, so "ana" gives "A"; an empty name gives "?".
    m_avatar->setLetter(name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper());
    if (m_profile->avatarUrl && !m_profile->avatarUrl->isEmpty())
        m_avatar->setPicture(*m_profile->avatarUrl);
    column->addWidget(m_avatar, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    m_name = communityLabel(name, 24, true, colors.ink, header);
    m_name->setObjectName(QStringLiteral("creatorName"));
    m_name->setAlignment(Qt::AlignCenter);
    column->addWidget(m_name, 0, Qt::AlignHCenter);
    column->addSpacing(4);
    m_memberSince = communityLabel(l10n->creatorMemberSince(formatDate(m_profile->memberSince)), 13, false, colors.inkMuted, header);
    m_memberSince->setObjectName(QStringLiteral("creatorMemberSince"));
    column->addWidget(m_memberSince, 0, Qt::AlignHCenter);
    if (offersActions()) {
        column->addSpacing(16);
        // Left without text or style here; showFollowState() supplies both once the figures are
        // built.
        m_followButton = new QPushButton(header);
        m_followButton->setObjectName(QStringLiteral("creatorFollowButton"));
        m_followButton->setMinimumSize(120, 36);
        m_followButton->setCursor(Qt::PointingHandCursor);
        connect(m_followButton, &QPushButton::clicked, this, &CreatorProfileScreen::toggleFollow);
        column->addWidget(m_followButton, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return header;
}

QWidget* CreatorProfileScreen::buildStats(QWidget* parent)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    auto* outer = new QWidget(parent);
    auto* centre = new QHBoxLayout(outer);
    centre->setContentsMargins(16, 0, 16, 0);
    auto* stats = new QWidget(outer);
    stats->setObjectName(QStringLiteral("creatorStats"));
    stats->setMaximumWidth(kStatsMaxWidth);
    auto* row = new QHBoxLayout(stats);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // With the rail the three gaps share the free width alone. Without it the stretches are 1, 2,
    // 2, 2, 1, so 80 free pixels become 10 at each edge and 20 between the items.
    const bool between = Responsive::useNavRail({double(windowWidth()), 0, std::nullopt});
    // Followers must stay first, because showFollowState() writes to the first value label. That
    // figure comes from m_followerCount, the one that follow taps change, and the others from the
    // fetched profile.
    const std::pair<qint64, QString> items[] = {{m_followerCount, l10n->followers()},
        {m_profile->followingCount, l10n->followingLabel()}, {m_profile->totalRecipes, l10n->recipesTitle()},
        {m_profile->totalDownloads, l10n->creatorStatDownloads()}};
    // Between: the outer items at the edges; around: half a gap at each edge.
    if (!between)
        row->addStretch(1);
    for (size_t i = 0; i < std::size(items); ++i) {
        if (i > 0)
            row->addStretch(between ? 1 : 2);
        auto* item = new QWidget(stats);
        auto* stack = new QVBoxLayout(item);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(2);
        QLabel* value = communityLabel(QString::number(items[i].first), 22, true, colors.ink, item);
        value->setAlignment(Qt::AlignCenter);
        stack->addWidget(value, 0, Qt::AlignHCenter);
        QLabel* label = communityLabel(items[i].second, 11, false, colors.inkMuted, item);
        label->setAlignment(Qt::AlignCenter);
        stack->addWidget(label, 0, Qt::AlignHCenter);
        row->addWidget(item);
        m_statValues.append(value);
    }
    if (!between)
        row->addStretch(1);
    centre->addWidget(stats);
    showFollowState();
    return outer;
}

// Brings the follower figure and the button in line with m_following and m_followerCount. It runs
// at the end of the build, after a tap and after the service's answer. The button is missing when
// no actions are offered, and then only the figure is updated.
void CreatorProfileScreen::showFollowState()
{
    if (!m_statValues.isEmpty())
        m_statValues.first()->setText(QString::number(m_followerCount));
    if (!m_followButton)
        return;
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    if (m_following) {
        m_followButton->setText(l10n->following());
        m_followButton->setIcon(AppIcons::icon(QStringLiteral(":/icons/check.svg"), colors.onAccent, 18));
        // The filled look marks a followed creator and the outlined one below an offer to follow.
        // One argument serves each repeated %1, so background and border share the accent.
        m_followButton->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %1; border-radius: 18px; "
                                                     "min-height: 36px; min-width: 84px; padding: 0 18px; font-weight: 600; }")
                                          .arg(colors.accent.name(), colors.onAccent.name()));
    } else {
        m_followButton->setText(l10n->follow());
        m_followButton->setIcon(AppIcons::icon(QStringLiteral(":/icons/person_add_outlined.svg"), colors.accent, 18));
        m_followButton->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1; "
                                                     "border-radius: 18px; min-height: 34px; min-width: 84px; padding: 0 18px; font-weight: 600; }")
                                          .arg(colors.accent.name()));
    }
    m_followButton->setAccessibleName(m_followButton->text());
}

// Makes the bar anew, since the menu button depends on the profile having loaded. The bar is a
// direct child outside the page layout, so that it can lie over the scrolling content.
void CreatorProfileScreen::buildBar()
{
    if (m_bar) {
        m_bar->hide();
        m_bar->deleteLater();
    }
    m_menuButton = nullptr;
    const auto l10n = contextCatalogue(this);
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("creatorProfileBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    row->addWidget(new HeaderBackButton(guardedBackFrom, m_bar));
    m_barTitle = communityLabel(QString(), 18, true, appColors(this).ink, m_bar);
    m_barTitle->setObjectName(QStringLiteral("creatorBarTitle"));
    row->addWidget(m_barTitle, 1);
    if (m_profile && offersActions()) {
        m_menuButton = new ToolbarIconButton(QStringLiteral(":/icons/more_vert.svg"), l10n->moreLabel(), [this] {
            const auto catalogue = contextCatalogue(this);
            // The menu button is read when it is clicked, by which time the assignment around this
            // lambda has been done.
            showAnchoredMenu(m_menuButton,
                {ContextMenuItem{QStringLiteral(":/icons/flag.svg"), catalogue->reportAccount(), [this] { showReportSheet(); }, true}});
        }, {{}, false, 40, 22}, m_bar);
        m_menuButton->setObjectName(QStringLiteral("creatorMenuButton"));
        row->addWidget(m_menuButton);
    }
    placeBar();
    // A child added to a parent that is already visible stays hidden until shown, and raise() puts
    // the bar above the body just placed.
    m_bar->show();
    m_bar->raise();
}

void CreatorProfileScreen::placeBar()
{
    if (m_bar)
        m_bar->setGeometry(0, 0, width(), kBarHeight);
}

void CreatorProfileScreen::followScroll()
{
    if (!m_bar)
        return;
    // Without a profile the bar is an ordinary title bar; over the header it appears as the
    // header scrolls away under it.
    double shown = 1.0;
    if (m_scroll && m_profile) {
        const int value = m_scroll->verticalScrollBar()->value();
        const int collapsedAt = headerHeight() - kBarHeight;
        // The fade takes the last 48 px before the header has gone. With the follow button,
        // collapsedAt is 290 - 56 = 234, so the bar is clear up to 186, half opaque at 210 and
        // solid from 234; without it the fade runs from 136 to 184. The clamp yields exactly 1.0
        // at the end, which the title test below relies on.
        shown = std::clamp(double(value - (collapsedAt - 48)) / 48.0, 0.0, 1.0);
    }
    QColor surface = appColors(this).canvas;
    surface.setAlphaF(shown);
    m_bar->setStyleSheet(QStringLiteral("#creatorProfileBar { background: %1; }").arg(rgba(surface)));
    // The name takes its place only once the header has gone; the row keeps its layout.
    if (m_barTitle)
        m_barTitle->setText(m_profile && shown >= 1.0 ? m_profile->name : QString());
}

void CreatorProfileScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // No layout manages the bar, so its width has to be renewed here.
    placeBar();
    // The column count depends on the window's width and may change with it. An unchanged count
    // returns early in setColumns(), so calling it on each resize costs little.
    if (m_grid)
        m_grid->setColumns(Responsive::cookbookColumns({double(windowWidth()), 0, std::nullopt}));
}

} // namespace quillmere

#include "moc_creator_profile_screen.cpp"
