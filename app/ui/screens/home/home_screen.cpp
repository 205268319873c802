/*
 * Shows one of four stacked pages, picked from the state of the selected cookbook. The constructor
 * builds all four, watches the selection and calls refresh(), which sorts the state into error, no
 * value yet, or value. A value goes to both homes at once, so a resize has only to swap the
 * visible page through chooseLayout(). The first value also queues the onboarding check, guarded
 * by a flag that all instances share.
 */
#include "ui/screens/home/home_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/after_frame.h"
#include "providers/app_context.h"
#include "providers/cookbook_providers.h"
#include "services/onboarding/onboarding_service.h"
#include "ui/screens/home/desktop_home.h"
#include "ui/screens/home/mobile/mobile_home.h"
#include "ui/screens/onboarding/book_intro_screen.h"
#include "ui/widgets/error_report.h"
#include "utils/responsive.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

// Set when the first home of the run had a value; never reset, so leaving home and coming
// back never asks again.
bool g_onboardingScheduled = false;

QLabel* centredLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText); // error texts come from the database layer
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

HomeScreen::HomeScreen(AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("homeScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new QStackedWidget(this);
    m_loading = centredLabel(m_body);
    m_error = centredLabel(m_body);
    m_error->setObjectName(QStringLiteral("homeError"));
    m_desktop = new DesktopHome(context, m_body);
    m_mobile = new MobileHome(context, m_body);
    // The casts give the braced list a single element type; without them the four pointer types
    // differ and the loop would not compile.
    for (QWidget* page : {static_cast<QWidget*>(m_loading), static_cast<QWidget*>(m_error),
             static_cast<QWidget*>(m_desktop), static_cast<QWidget*>(m_mobile)})
        m_body->addWidget(page);
    column->addWidget(m_body);
    watch(m_context.cookbooks().selectedCookbook(), this, [this](const auto&) { refresh(); });
    // Brings the page into line with the value present now, without relying on the watch to report
    // it.
    refresh();
}

bool HomeScreen::onboardingCheckScheduled()
{
    return g_onboardingScheduled;
}

void HomeScreen::resetOnboardingCheckForTests()
{
    g_onboardingScheduled = false;
}

bool HomeScreen::isDesktop() const
{
    const QWidget* win = window();
    // The width of the whole window decides, not that of this page, which can be narrower.
    return Responsive::useExpandedSidebar(ResponsiveContext{double(win ? win->width() : width()), 0, std::nullopt});
}

HomeScreen::Shown HomeScreen::shown() const
{
    if (m_body->currentWidget() == m_error)
        return Shown::Error;
    if (m_body->currentWidget() == m_desktop) {
        switch (m_desktop->shown()) {
        case DesktopHome::Shown::Loading:
            return Shown::Loading;
        case DesktopHome::Shown::Empty:
            return Shown::Empty;
        case DesktopHome::Shown::Content:
            return Shown::Recipes;
        }
    }
    if (m_body->currentWidget() == m_mobile) {
        switch (m_mobile->shown()) {
        case MobileHome::Shown::Loading:
            return Shown::Loading;
        case MobileHome::Shown::Empty:
            return Shown::Empty;
        case MobileHome::Shown::Content:
            return Shown::Recipes;
        }
    }
    // Reached when the loading page is current, as every other page has answered above.
    return Shown::Loading;
}

EmptyCookbookState* HomeScreen::emptyState() const
{
    // While the loading or error page is up, the answer comes from the desktop home.
    return m_body->currentWidget() == m_mobile ? m_mobile->emptyState() : m_desktop->emptyState();
}

void HomeScreen::refresh()
{
    const auto& cookbook = m_context.cookbooks().selectedCookbook().value();
    if (cookbook.hasError()) {
        // Clearing the flag stops resizeEvent() from replacing the error page with a home.
        m_hasValue = false;
        error_report::logOnce(u"Home", u"Reading the cookbook failed", cookbook.errorCause(), m_loggedError);
        m_error->setText(error_report::userText(*contextCatalogue(this), cookbook.errorCause()));
        m_body->setCurrentWidget(m_error);
        return;
    }
    // Two levels of absence: a null pointer means nothing has been read yet, while a pointer to an
    // empty optional is a finished read without a cookbook, which still shows a home.
    const std::optional<Cookbook>* selected = cookbook.valueOrNull();
    if (!selected) {
        m_hasValue = false;
        m_body->setCurrentWidget(m_loading);
        return;
    }
    // Without a cookbook both homes get the fixed id "starter" beside the empty optional.
    const QString id = *selected ? (*selected)->id : QStringLiteral("starter");
    m_hasValue = true;
    m_desktop->setCookbook(*selected, id);
    m_mobile->setCookbook(*selected, id);
    // Comes after both homes have the cookbook, so the page brought to the front already has its
    // data.
    chooseLayout();
    scheduleOnboardingCheck();
}

void HomeScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Before the first value, and after an error, the loading or error page has to stay in front
    // whatever the width.
    if (m_hasValue)
        chooseLayout();
}

void HomeScreen::chooseLayout()
{
    m_body->setCurrentWidget(isDesktop() ? static_cast<QWidget*>(m_desktop) : static_cast<QWidget*>(m_mobile));
}

void HomeScreen::scheduleOnboardingCheck()
{
    if (g_onboardingScheduled)
        return;
    // Set before the callback is queued, so a second refresh() in the same frame cannot queue
    // another check.
    g_onboardingScheduled = true;
    // A home that is gone or hidden by the end of the frame skips the check for this run.
    afterFrame(this, [this] {
        // The preference is read when the callback runs, not when it is queued. The signal goes
        // out before the introduction opens.
        if (OnboardingService::hasOfferedDefaultRecipes(m_context.preferences()))
            return;
        emit starterOfferOpen();
        BookIntroScreen::open(this, m_context);
    });
}

} // namespace quillmere

#include "moc_home_screen.cpp"
