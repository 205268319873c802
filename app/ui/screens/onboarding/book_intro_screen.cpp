/*
 * Shows the first-start book, whose pages turn by timer, and records whether the user wants the
 * starter recipes or an empty start. Adding them runs as a coroutine that returns to
 * finishAdding(), while declining is settled at once in startEmpty(). Either way ends in m_close,
 * the callback that open() wires to the router. m_adding and m_closed guard the shared state: once
 * either is set, further choices are ignored and the page timer is not restarted.
 */
#include "ui/screens/onboarding/book_intro_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/navigator_scope.h"
#include "services/onboarding/onboarding_service.h"
#include "theme/bundled_assets.h"
#include "ui/screens/onboarding/book_pager.h"
#include "ui/screens/onboarding/book_style.h"
#include "ui/screens/onboarding/parchment_surface.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/progress_ring.h"
#include "utils/diagnostics.h"

#include <QEasingCurve>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <memory>

namespace quillmere {

namespace {

constexpr int kColumnWidth = 520;
constexpr int kButtonWidth = 260;
constexpr int kCompactBelowHeight = 700;

// Style sheets need this form for translucent colours, because QColor::name() leaves out the
// alpha. Red 10, green 20, blue 30 at 0.35 gives "rgba(10, 20, 30, 0.35)".
QString rgba(QColor color, double opacity)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(opacity);
}

// The radius of 22 is half the minimum height of 44, which rounds the ends fully. The disabled
// rule keeps the gold text on a fainter ground, so the label stays readable while recipes are
// being added.
QPushButton* primaryButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("bookAddButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setMaximumWidth(kButtonWidth);
    button->setMinimumHeight(44);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFont(book_style::serif(18, true));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: %1; color: %2; border: none; border-radius: 22px; padding: 8px 20px; }"
        "QPushButton:hover { background: %3; }"
        "QPushButton:disabled { background: %4; color: %2; }")
            .arg(book_style::kButtonInk.name(), book_style::kGold.name(), book_style::kButtonInk.lighter(125).name(),
                rgba(book_style::kButtonInk, 0.75)));
    return button;
}

QPushButton* textButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("bookBlankButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    QFont font = book_style::serif(16, false, true);
    font.setUnderline(true);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; padding: 4px; }"
                                         "QPushButton:disabled { color: %2; }")
                              .arg(book_style::kSubtitleInk.name(), rgba(book_style::kSubtitleInk, 0.45)));
    return button;
}

} // namespace

BookIntroScreen::BookIntroScreen(AppContext& context, std::function<void()> close, QWidget* parent)
    : QWidget(parent), m_context(context), m_close(std::move(close))
{
    setObjectName(QStringLiteral("bookIntroScreen"));
    // Tells Qt not to clear the background first, so paintEvent() has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto l10n = contextCatalogue(this);

    m_book = new ParchmentSurface(this);
    auto* outer = new QVBoxLayout(m_book);
    outer->setContentsMargins(28, 28, 28, 24);
    auto* column = new QWidget(m_book);
    column->setMaximumWidth(kColumnWidth);
    outer->addWidget(column, 1, Qt::AlignHCenter);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);

    m_header = new QLabel(l10n->onboardingQuillmereAwaits().toUpper(), column);
    m_header->setObjectName(QStringLiteral("bookHeader"));
    m_header->setAlignment(Qt::AlignCenter);
    m_header->setWordWrap(true);
    m_header->setFont(book_style::uncial(20, 4));
    m_header->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(book_style::kHeaderInk.name()));
    stack->addWidget(m_header);

    m_pager = new BookPager(column);
    // Leaves the pager at least 480 of the column's 520 pixels.
    m_pager->setMinimumWidth(kColumnWidth - 40);
    stack->addWidget(m_pager, 1);

    auto* panel = new QFrame(column);
    panel->setObjectName(QStringLiteral("bookChoicePanel"));
    panel->setStyleSheet(QStringLiteral("#bookChoicePanel { background: %1; border: 1px solid %2; border-radius: 14px; }")
                             .arg(rgba(book_style::kDarkGold, 0.08), rgba(book_style::kDarkGold, 0.35)));
    auto* choices = new QVBoxLayout(panel);
    choices->setContentsMargins(16, 14, 16, 10);
    choices->setSpacing(6);
    m_add = primaryButton(panel);
    m_add->setText(l10n->onboardingAddStarter());
    m_add->setIcon(QIcon(BundledAssets::tintedIcon(QStringLiteral(":/icons/auto_fix_high.svg"), 20, book_style::kGold,
        devicePixelRatioF())));
    m_add->setIconSize(QSize(20, 20));
    // A layout on the button itself lays the ring over its left end, so the ring takes no room
    // from the text, which the button paints on its own.
    auto* ringRow = new QHBoxLayout(m_add);
    ringRow->setContentsMargins(20, 0, 0, 0);
    m_ring = new ProgressRing(18, [](const AppColors&) { return book_style::kGold; }, m_add);
    m_ring->hide();
    ringRow->addWidget(m_ring, 0, Qt::AlignVCenter);
    ringRow->addStretch(1);
    choices->addWidget(m_add, 0, Qt::AlignHCenter);
    m_blank = textButton(panel);
    m_blank->setText(l10n->onboardingBlankQuillmere());
    choices->addWidget(m_blank, 0, Qt::AlignHCenter);
    stack->addWidget(panel);

    connect(m_add, &QPushButton::clicked, this, &BookIntroScreen::addStarterRecipes);
    connect(m_blank, &QPushButton::clicked, this, &BookIntroScreen::startEmpty);
    connect(m_pager, &BookPager::positionChanged, this, &BookIntroScreen::pageChanged);

    // The book fades in once; the effect goes when it is fully there.
    m_fade = new QGraphicsOpacityEffect(m_book);
    m_fade->setOpacity(0.0);
    // The book takes ownership of the effect here, so m_fade is only a borrowed pointer.
    m_book->setGraphicsEffect(m_fade);
    m_fadeIn = new QVariantAnimation(this);
    m_fadeIn->setStartValue(0.0);
    m_fadeIn->setEndValue(1.0);
    m_fadeIn->setDuration(kFadeInMs);
    m_fadeIn->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_fadeIn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_fade)
            m_fade->setOpacity(value.toDouble());
    });
    connect(m_fadeIn, &QVariantAnimation::finished, this, [this] {
        // Clearing the effect deletes it, so m_fade has to be reset as well; the valueChanged
        // handler tests it before use.
        m_book->setGraphicsEffect(nullptr);
        m_fade = nullptr;
    });
    m_fadeIn->start();

    m_timer = new QTimer(this);
    m_timer->setInterval(kAutoAdvanceMs);
    connect(m_timer, &QTimer::timeout, this, &BookIntroScreen::nextPage);
    m_timer->start();
}

void BookIntroScreen::open(QWidget* from, AppContext& context)
{
    const std::optional<Navigator> navigator = Navigator::of(from);
    // Without a router there is no place to put the page, so the call is logged and has no other
    // effect.
    if (!navigator || !navigator->router) {
        logLine(u"Onboarding", u"no router to open the book introduction in");
        return;
    }
    // Held weakly because the close callback may outlive the router. The router is also the
    // context object of the deferred call, so its destruction cancels a pending close.
    QPointer<AppRouter> router = navigator->router;
    // The page learns its own key once pushPage has answered.
    auto key = std::make_shared<quint64>(0);
    *key = router->pushPage([&context, router, key](QWidget* parent) -> QWidget* {
        return new BookIntroScreen(context, [router, key] {
            // After the click that chose has returned: the router deletes the page.
            if (router)
                QTimer::singleShot(0, router.data(), [router, key] { router->closePage(*key); });
        }, parent);
    });
}

// Wraps from the last entry to the first: with four entries, index 3 is followed by 0.
void BookIntroScreen::nextPage()
{
    m_index = (m_index + 1) % BookPager::kEntries;
    m_pager->animateTo(m_index, BookPager::kTurnMs);
}

// The pager's position can run past the last entry, and the remainder brings it back: with four
// entries, position 5 is entry 1. Restarting the timer gives the new page its full interval, also
// after a turn by hand.
void BookIntroScreen::pageChanged(int position)
{
    m_index = position % BookPager::kEntries;
    restartTimer();
}

// Starting a running QTimer begins its interval anew. The guard keeps a page turned during seeding
// or after closing from setting the timer going again.
void BookIntroScreen::restartTimer()
{
    if (m_adding || m_closed)
        return;
    m_timer->start();
}

// m_adding is set before anything else, so a second click cannot start a second run. It is not
// reset, because finishAdding() closes the page on success and on failure alike.
void BookIntroScreen::addStarterRecipes()
{
    if (m_adding || m_closed)
        return;
    m_adding = true;
    m_timer->stop();
    m_add->setEnabled(false);
    m_blank->setEnabled(false);
    m_add->setIcon(QIcon());
    m_add->setText(contextCatalogue(this)->onboardingSummoning());
    m_ring->show();
    seed(QPointer<BookIntroScreen>(this), m_context);
}

// Works from its parameters instead of this, since the page may be deleted during the wait. The
// result is then dropped and completeOnboarding() is not reached, even if the recipes were
// written.
QCoro::Task<> BookIntroScreen::seed(QPointer<BookIntroScreen> self, AppContext& context)
{
    auto job = OnboardingService::seedDefaultRecipes(context.database().database());
    const StarterSeedResult result = co_await job;
    if (self)
        self->finishAdding(result);
}

void BookIntroScreen::finishAdding(const StarterSeedResult& result)
{
    const auto l10n = contextCatalogue(this);
    // Recipes that could not be written keep the offer open, so the next start offers them
    // again and the seeding completes what is missing.
    if (!result.ok()) {
        closeWithToast(false, l10n->somethingWentWrong(result.failure
                ? error_report::logged(this, u"Onboarding", u"Adding the starter recipes failed", result.failure)
                : result.error));
        return;
    }
    // Recorded only after the seeding succeeded, so a failed run is not marked as completed.
    const PreferenceWriteResult recorded = OnboardingService::completeOnboarding(m_context.preferences());
    if (!recorded.ok) {
        closeWithToast(false, l10n->somethingWentWrong(recorded.error));
        return;
    }
    closeWithToast(true, l10n->starterRecipesAdded(result.written));
}

// A successful choice closes without a toast. If it cannot be recorded, the page still closes, but
// with the error shown.
void BookIntroScreen::startEmpty()
{
    if (m_adding || m_closed)
        return;
    m_timer->stop();
    const PreferenceWriteResult recorded = OnboardingService::declineDefaultRecipes(m_context.preferences());
    if (!recorded.ok) {
        logLine(u"Onboarding", QStringLiteral("the declined offer was not recorded: ") + recorded.error);
        closeWithToast(false, contextCatalogue(this)->somethingWentWrong(recorded.error));
        return;
    }
    m_closed = true;
    m_close();
}

// m_closed is set first, so nothing that happens during the close can start another choice.
void BookIntroScreen::closeWithToast(bool success, const QString& message)
{
    m_closed = true;
    m_timer->stop();
    // Read before m_close(), which may remove this page; the toast belongs to the window that
    // remains.
    QWidget* host = window();
    m_close();
    if (success)
        AppSnackbar::success(host, message);
    else
        AppSnackbar::error(host, message);
}

void BookIntroScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The book is not in a layout of this widget, so it has to be sized by hand.
    m_book->setGeometry(rect());
    const QWidget* win = window();
    // The window's height decides, not the page's own: 699 is compact, 700 is not.
    m_pager->setCompact((win ? win->height() : height()) < kCompactBelowHeight);
}

void BookIntroScreen::paintEvent(QPaintEvent*)
{
    // Covers every pixel, as WA_OpaquePaintEvent demands, including while the book above is still
    // transparent.
    QPainter(this).fillRect(rect(), book_style::kBackground);
}

void BookIntroScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Gives the pager the keyboard focus each time the page is shown, so keys go there rather than
    // to a button.
    m_pager->setFocus(Qt::OtherFocusReason);
}

} // namespace quillmere

#include "moc_book_intro_screen.cpp"
