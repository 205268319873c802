/*
 * Presents the account as signed in, guest or signing in, with refresh() bringing every part into
 * line whenever the authentication state changes. The row is a plain widget without handlers of
 * its own: eventFilter() turns a left click on it into openAccount() and paints the avatar's
 * circle. Below the row stand either the sign-in buttons or the community card, or neither while
 * signing in. refresh() also sets m_picture and m_initial, from which the avatar's painting
 * chooses what to draw.
 */
#include "ui/screens/more/more_profile_header.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/images/image_service.h"
#include "theme/theme_context.h"
#include "ui/screens/more/community_stats_card.h"
#include "ui/shell/account_row.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/control_paint.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/network_image_view.h"
#include "ui/widgets/sign_in_buttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kAvatar = 56;

} // namespace

MoreProfileHeader::MoreProfileHeader(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("moreProfile"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(16, 0, 16, 0);
    m_column->setSpacing(12);
    m_row = new QWidget(this);
    m_row->setObjectName(QStringLiteral("moreProfileRow"));
    m_row->setCursor(Qt::PointingHandCursor);
    m_row->installEventFilter(this);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(4, 8, 4, 8);
    row->setSpacing(14);
    m_avatar = new QWidget(m_row);
    m_avatar->setFixedSize(kAvatar, kAvatar);
    m_avatar->installEventFilter(this);
    // Clicks pass through to the row, whose filter handles them; the filter on the avatar itself
    // serves only its painting.
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_avatar);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new ElidedLabel(QString(), TextLook(24, 600), [](const AppColors& c) { return c.ink; }, 1, m_row);
    m_subtitle = new ElidedLabel(QString(), TextLook(13, 400), [](const AppColors& c) { return c.inkMuted; }, 1, m_row);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    auto* chevron = new IconView(QStringLiteral(":/icons/chevron_right.svg"), 20, [](const AppColors& c) { return c.inkMuted; }, m_row);
    row->addWidget(chevron);
    for (QWidget* part : {static_cast<QWidget*>(m_title), static_cast<QWidget*>(m_subtitle), static_cast<QWidget*>(chevron)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_column->addWidget(m_row);

    watch(m_context.auth().state(), this, [this](const AuthState&) { refresh(); });
    // Sets the first texts, and has to run after the labels, avatar and column exist, since it
    // uses them all.
    refresh();
}

QString MoreProfileHeader::title() const
{
    return m_title->text();
}

QString MoreProfileHeader::subtitle() const
{
    return m_subtitle->text();
}

void MoreProfileHeader::refresh()
{
    const auto l10n = contextCatalogue(this);
    const AuthState& auth = m_context.auth().value();
    const bool signedIn = auth.isSignedIn();
    m_loading = auth.isLoading;
    m_row->setCursor(m_loading ? Qt::ArrowCursor : Qt::PointingHandCursor);
    // Signing in takes precedence over a user already present, so the name appears only once
    // loading has ended.
    m_title->setText(m_loading ? l10n->menuSigningIn() : signedIn ? auth.user->displayName() : l10n->menuDrawerGuest());
    m_subtitle->setText(signedIn ? auth.user->email : l10n->menuSignInSync());

    const QString link = avatarLink(auth, m_context.images().apiBaseUrl().toString());
    if (link.isEmpty()) {
        // The pointer must be null afterwards, because the choice of the initial below and the
        // avatar's painting both test it.
        delete m_picture;
        m_picture = nullptr;
    } else {
        if (!m_picture) {
            NetworkImageView::Options options;
            options.circle = true;
            // Twice the shown size, 2 x 56 = 112, which leaves enough detail for screens of double
            // density.
            options.decodeHeight = kAvatar * 2;
            options.brokenMarkOnFailure = false;
            m_picture = new NetworkImageView(m_context.networkImages(), options, m_avatar);
            // The avatar has no layout, so the picture is placed by hand. Once is enough, as the
            // avatar's size is fixed.
            m_picture->setGeometry(m_avatar->rect());
            m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
            // A child added to a parent that is already visible stays hidden until it is shown
            // explicitly.
            m_picture->show();
        }
        m_picture->setSource(link);
    }
    // The initial is worked out only when no picture stands over the circle; a guest is passed an
    // empty name.
    m_initial = m_picture ? QString() : avatarInitial(auth, signedIn ? auth.user->displayName() : QString());
    m_avatar->update();

    const bool showButtons = !signedIn && !m_loading;
    const bool showStats = signedIn && !m_loading;
    // Buttons and card are made only when their condition turns true and removed when it turns
    // false. A state change that leaves the user signed in therefore keeps the same card, which
    // would otherwise start its load again.
    if (showButtons && !m_buttons) {
        m_buttons = new SignInButtons(SignInButtons::Look{},
            [this] { m_context.auth().signInWithGoogle(); }, [this] { m_context.auth().signInWithApple(); }, this);
        m_buttons->setAppleAvailable(m_context.auth().appleSignInAvailable());
        m_column->addWidget(m_buttons);
    } else if (!showButtons && m_buttons) {
        // The state change may have been set off by a click on one of these very buttons, so they
        // are hidden now and deleted after the event.
        m_buttons->hide();
        m_buttons->deleteLater();
        m_buttons = nullptr;
    }
    if (showStats && !m_stats) {
        m_stats = new CommunityStatsCard(m_context, [this] {
            // Without a navigator, router or guard the tap does nothing. Capturing the header is
            // sound because the card is its child and cannot outlive it.
            if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router && navigator->guard)
                guardedGo(*navigator->router, *navigator->guard, routeLocation(Route::Community));
        }, this);
        m_column->addWidget(m_stats);
    } else if (!showStats && m_stats) {
        m_stats->hide();
        m_stats->deleteLater();
        m_stats = nullptr;
    }
}

void MoreProfileHeader::openAccount()
{
    // Matches the arrow cursor that refresh() sets while signing in.
    if (m_loading)
        return;
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(routeLocation(Route::Account));
}

bool MoreProfileHeader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_row && event->type() == QEvent::MouseButtonPress)
        return true; // taken, so that the release comes here too
    if (watched == m_row && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the row, so a press that is dragged off the row and released
        // outside opens nothing. Other buttons are ignored.
        if (mouse->button() == Qt::LeftButton && m_row->rect().contains(mouse->position().toPoint()))
            openAccount();
        return false;
    }
    // Painting from the filter works because the avatar's own paint event is in progress.
    // Returning true at the end keeps the widget from handling the event again.
    if (watched == m_avatar && event->type() == QEvent::Paint) {
        const AppColors colors = appColors(this);
        QPainter painter(m_avatar);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(ChromeTones::of(this).selectedFill);
        const QRectF circle(m_avatar->rect());
        painter.drawEllipse(circle);
        if (m_picture) {
            // The picture lies over the circle; a failed one leaves it plain.
        } else if (!m_initial.isEmpty()) {
            painter.setFont(controlFont(this, TextLook(22, 700)));
            painter.setPen(colors.accent);
            painter.drawText(circle, Qt::AlignCenter, m_initial);
        } else {
            // With neither picture nor initial, the person icon fills the circle.
            paintIcon(painter, m_avatar, circle, QStringLiteral(":/icons/person_outlined.svg"), 28, colors.inkSecondary);
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_more_profile_header.cpp"
