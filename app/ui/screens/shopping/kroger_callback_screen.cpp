/*
 * Shows the outcome of a Kroger sign-in on one of three stacked faces: waiting, connected or
 * failed. The constructor builds the faces and then runs processCallback, which checks the
 * callback parameters, awaits the code exchange and picks a face through showView. Success also
 * starts a timer that leads to the shopping page, where two of the buttons lead as well, while the
 * third starts a new sign-in. Both coroutines can outlive the widget, so they hold a QPointer to
 * it and check that after each wait.
 */
#include "ui/screens/shopping/kroger_callback_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "router/app_router.h"
#include "router/navigator_scope.h"
#include "router/route_table.h"
#include "services/cooking/timer_tick_source.h"
#include "services/shopping/grocery_service.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/progress_ring.h"
#include "utils/diagnostics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

void callbackLog(const QString& text)
{
    logLine(u"KrogerCallback", text);
}

QLabel* iconLabel(const QString& icon, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    // The pixmap is requested with the parent's device pixel ratio so that the 80 px icon stays
    // sharp on scaled displays.
    label->setPixmap(AppIcons::pixmap(icon, 80, color, parent->devicePixelRatioF()));
    return label;
}

// Starts empty; showView fills in the text whenever the face changes.
QLabel* messageLabel(QWidget* parent)
{
    auto* label = plainTextLabel({}, 15, QFont::Normal, appColors(parent).inkSecondary, parent);
    label->setObjectName(QStringLiteral("krogerMessage"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

// A centred column of at most 420 px.
QVBoxLayout* face(QStackedWidget* faces, const char* name)
{
    // Pages are appended to the stack, so the order of the calls to this function sets each page's
    // index. The stretches above and below the returned column keep it vertically centred.
    auto* page = new QWidget(faces);
    page->setObjectName(QString::fromLatin1(name));
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(32, 32, 32, 32);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    outer->addLayout(column);
    outer->addStretch(1);
    faces->addWidget(page);
    return column;
}

} // namespace

// A null leaveTimer is replaced by a TimerTickSource; passing another source lets the caller
// control when the page leaves by itself.
KrogerCallbackScreen::KrogerCallbackScreen(GroceryService& grocery, Params params, std::unique_ptr<TickSource> leaveTimer,
    QWidget* parent)
    : QWidget(parent), m_grocery(grocery), m_params(std::move(params)),
      m_leaveTimer(leaveTimer ? std::move(leaveTimer) : std::make_unique<TimerTickSource>())
{
    setObjectName(QStringLiteral("krogerCallbackScreen"));
    const auto l10n = contextCatalogue(parent ? parent : this);
    const AppColors colors = appColors(parent ? parent : this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_faces = new QStackedWidget(this);
    // The 32 px margins on both sides of a face leave 480 - 64 = 416 px for its content. In a
    // wider window the two outer stretches share the remaining space and keep the stack centred.
    m_faces->setMaximumWidth(480);
    m_faces->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addStretch(1);
    outer->addWidget(m_faces, 100);
    outer->addStretch(1);

    // The faces are built in the order processing, connected, failed, because showView uses the
    // View value as the stack index. Reordering one means reordering the other.
    QVBoxLayout* waiting = face(m_faces, "krogerProcessing");
    waiting->addWidget(new ProgressRing(40, [](const AppColors& c) { return c.accent; }, m_faces), 0, Qt::AlignHCenter);
    QLabel* connecting = plainTextLabel(l10n->krogerConnecting(), 18, QFont::DemiBold, colors.ink, m_faces);
    connecting->setAlignment(Qt::AlignCenter);
    waiting->addWidget(connecting);
    QLabel* exchanging = plainTextLabel(l10n->krogerExchanging(), 14, QFont::Normal, colors.inkMuted, m_faces);
    exchanging->setAlignment(Qt::AlignCenter);
    waiting->addWidget(exchanging);

    QVBoxLayout* done = face(m_faces, "krogerConnected");
    done->addWidget(iconLabel(QStringLiteral(":/icons/check_circle.svg"), QColor(0x2e, 0x7d, 0x32), m_faces));
    QLabel* doneTitle = plainTextLabel(l10n->krogerConnectedTitle(), 24, QFont::Bold, colors.ink, m_faces);
    doneTitle->setAlignment(Qt::AlignCenter);
    done->addWidget(doneTitle);
    m_connectedMessage = messageLabel(m_faces);
    done->addWidget(m_connectedMessage);
    m_toShopping = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/shopping_cart_outlined.svg"), colors.onAccent),
        l10n->goToShoppingList(), m_faces);
    m_toShopping->setCursor(Qt::PointingHandCursor);
    done->addWidget(m_toShopping, 0, Qt::AlignHCenter);

    QVBoxLayout* failed = face(m_faces, "krogerFailed");
    failed->addWidget(iconLabel(QStringLiteral(":/icons/error_outlined.svg"), colors.danger, m_faces));
    QLabel* failedTitle = plainTextLabel(l10n->krogerConnectionFailed(), 24, QFont::Bold, colors.ink, m_faces);
    failedTitle->setAlignment(Qt::AlignCenter);
    failed->addWidget(failedTitle);
    m_failedMessage = messageLabel(m_faces);
    failed->addWidget(m_failedMessage);
    m_tryAgain = new QPushButton(l10n->tryAgain(), m_faces);
    m_tryAgain->setCursor(Qt::PointingHandCursor);
    failed->addWidget(m_tryAgain, 0, Qt::AlignHCenter);
    m_skip = new QPushButton(l10n->skipForNow(), m_faces);
    m_skip->setProperty("variant", QStringLiteral("text"));
    m_skip->setCursor(Qt::PointingHandCursor);
    failed->addWidget(m_skip, 0, Qt::AlignHCenter);

    connect(m_toShopping, &QPushButton::clicked, this, &KrogerCallbackScreen::goToShopping);
    connect(m_skip, &QPushButton::clicked, this, &KrogerCallbackScreen::goToShopping);
    connect(m_tryAgain, &QPushButton::clicked, this, [this] { tryAgain(); });
    // Comes last because the coroutine runs at once up to its first wait and may switch faces
    // before the constructor returns, which needs all the labels in place. The returned task is
    // dropped; the coroutine still runs to its end.
    processCallback();
}

KrogerCallbackScreen::~KrogerCallbackScreen() = default;

// Turns the error into one line by collapsing whitespace, then shortens it if needed. The ellipsis
// comes on top of the limit: with a limit of 10, a text of 12 units becomes 10 units plus the
// ellipsis, or 9 plus the ellipsis if the cut would split a pair.
QString KrogerCallbackScreen::shownError(const QString& error)
{
    QString line = error.simplified();
    if (line.size() > kErrorMaxChars) {
        qsizetype cut = kErrorMaxChars;
        // Never between the halves of a surrogate pair.
        if (line.at(cut - 1).isHighSurrogate())
            --cut;
        line = line.left(cut) + QChar(0x2026);
    }
    return line;
}

QString KrogerCallbackScreen::messageText() const
{
    const auto l10n = contextCatalogue(this);
    if (m_messageKey == u"krogerLoginDenied")
        return l10n->krogerLoginDenied(shownError(m_params.error.value_or(QString())));
    if (m_messageKey == u"krogerNoAuthCode")
        return l10n->krogerNoAuthCode();
    if (m_messageKey == u"krogerConnected")
        return l10n->krogerConnected();
    if (m_messageKey == u"krogerConnectFailed")
        return l10n->krogerConnectFailed();
    if (m_messageKey == u"shellNotAvailableYet")
        return l10n->shellNotAvailableYet();
    // A key without a branch above is shown as it stands, and an empty key gives an empty message.
    return m_messageKey;
}

// The key is stored before messageText runs, since that reads m_messageKey. Both message labels
// get the text, though at most one of them is on the visible face.
void KrogerCallbackScreen::showView(View view, QString messageKey)
{
    m_view = view;
    m_messageKey = std::move(messageKey);
    m_faces->setCurrentIndex(int(view));
    const QString text = messageText();
    m_connectedMessage->setText(text);
    m_failedMessage->setText(text);
}

QCoro::Task<void> KrogerCallbackScreen::processCallback()
{
    // An error takes precedence over a code, so nothing is exchanged when both are present.
    if (m_params.error) {
        showView(View::failed, QStringLiteral("krogerLoginDenied"));
        co_return;
    }
    if (!m_params.code || m_params.code->isEmpty()) {
        showView(View::failed, QStringLiteral("krogerNoAuthCode"));
        co_return;
    }
    callbackLog(QStringLiteral("Exchanging auth code..."));
    QPointer<KrogerCallbackScreen> self(this);
    auto exchanging = m_grocery.krogerExchangeAuthCode(*m_params.code, m_params.state.value_or(QString()));
    const GroceryExchange result = co_await std::move(exchanging);
    // The page may have been closed during the exchange; no member may be touched before this
    // check.
    if (!self)
        co_return;
    // A refused state is only logged separately; the user sees the same message as for other
    // failed exchanges.
    if (result == GroceryExchange::refusedState)
        callbackLog(QStringLiteral("Refused: the link does not answer a sign-in this app started"));
    if (result != GroceryExchange::connected) {
        showView(View::failed, QStringLiteral("krogerConnectFailed"));
        co_return;
    }
    showView(View::connected, QStringLiteral("krogerConnected"));
    m_leaveTimer->start(std::chrono::milliseconds(kLeaveAfterMs), [self] {
        if (!self)
            return;
        // Stopped on the first tick, so the page is replaced only once even if the source keeps
        // ticking.
        self->m_leaveTimer->stop();
        self->goToShopping();
    });
}

// Goes to the processing face, which has no buttons, so a second click cannot start another
// sign-in during the wait. A successful start brings back the failed face with its earlier
// message, as the result of that sign-in is not awaited here.
QCoro::Task<void> KrogerCallbackScreen::tryAgain()
{
    const QString before = m_messageKey;
    showView(View::processing, before);
    QPointer<KrogerCallbackScreen> self(this);
    auto starting = m_grocery.krogerStartOAuthLogin();
    const bool started = co_await std::move(starting);
    if (!self)
        co_return;
    // Without a grocery client in this build the sign-in cannot start: say so rather than
    // showing the old message again.
    showView(View::failed, started ? before : QStringLiteral("shellNotAvailableYet"));
}

void KrogerCallbackScreen::goToShopping()
{
    // Stopping the timer first keeps it from navigating a second time after a button click. The
    // route is replaced rather than pushed, so going back does not return to this page; without a
    // router nothing further happens.
    m_leaveTimer->stop();
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->replace(routeLocation(Route::Shopping));
}

} // namespace quillmere

#include "moc_kroger_callback_screen.cpp"
