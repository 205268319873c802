#include "ui/shell/app_shell.h"

#include "providers/after_frame.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "theme/theme_context.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/navigation_rail.h"
#include "ui/shell/phone_tab_bar.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/chrome_tones.h"
#include "utils/responsive.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace quillmere {

namespace {

constexpr int kPaneMargin = 8;
constexpr int kPaneRadius = 12;
constexpr int kSelectionBarGap = 16;
constexpr char kContentWidthProperty[] = "quillmereShellContentWidth";

QString pathOf(const QString& location)
{
    return QUrl(location).path();
}

// The rounded panel the page sits in on the desktop; the page itself is its child.
class ContentPane final : public QWidget {
public:
    explicit ContentPane(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("content-pane")); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), appColors(this).canvas);
    }
};

// Drawn over the page: the chrome tone outside the rounded corners (so the page looks clipped
// to them) and the hairline border. Lets every pointer event through.
class PaneFrame final : public QWidget {
public:
    explicit PaneFrame(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    bool rounded = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const ChromeTones tones = ChromeTones::of(this);
        if (!rounded) {
            painter.fillRect(QRect(0, 0, 1, height()), tones.hairline);
            return;
        }
        QPainterPath outside;
        outside.addRect(QRectF(rect()));
        QPainterPath panel;
        panel.addRoundedRect(QRectF(rect()), kPaneRadius, kPaneRadius);
        painter.fillPath(outside.subtracted(panel), chromeColor(this));
        painter.setPen(QPen(tones.hairline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPaneRadius, kPaneRadius);
    }
};

QCoro::Task<> goToTab(QPointer<AppShell> shell, NavigationGuard& guard, AppRouter& router, int index)
{
    const bool mayLeave = co_await guard.confirmDiscardBeforeLeaving();
    if (!mayLeave || !shell)
        co_return;
    shell->state().currentNavIndex.set(index);
    router.go(mobileTabInfo(MobileTab(index)).path);
}

} // namespace

bool isImmersiveRoute(const QString& path)
{
    return path.endsWith(QLatin1String("/edit")) || path.contains(QLatin1String("/new-recipe"));
}

bool isRecipeReading(const QString& path)
{
    static const QRegularExpression reading(QStringLiteral("^/recipe/[^/]+$"));
    return reading.match(path).hasMatch();
}

ShellChrome shellChromeFor(double windowWidth, const QString& path, bool hasSelectionBar, bool inShell)
{
    if (!inShell)
        return {ShellLayout::PageAlone, false};
    const ResponsiveContext c{windowWidth, 0, std::nullopt};
    if (Responsive::useExpandedSidebar(c))
        return {ShellLayout::Desktop, hasSelectionBar && !isImmersiveRoute(path)};
    if (isImmersiveRoute(path))
        return {ShellLayout::PageAlone, false};
    if (Responsive::useNavRail(c))
        return {ShellLayout::Rail, hasSelectionBar};
    if (!hasSelectionBar && isRecipeReading(path))
        return {ShellLayout::PageAlone, false};
    return {ShellLayout::TabBar, hasSelectionBar};
}

QList<AuthToast> authToasts(const AuthState& previous, const AuthState& next)
{
    QList<AuthToast> toasts;
    if (next.isSignedIn() && !previous.isSignedIn())
        toasts.append({AuthToast::Kind::success, QStringLiteral("Signed in as ") + next.user->displayName()});
    else if (!next.isSignedIn() && previous.isSignedIn())
        toasts.append({AuthToast::Kind::info, QStringLiteral("Signed out")});
    if (next.error && !next.isLoading && previous.isLoading)
        toasts.append({AuthToast::Kind::error, *next.error});
    return toasts;
}

int shoppingBadgeCount(const QHash<QString, int>* countsByList)
{
    int sum = 0;
    if (countsByList) {
        for (int count : *countsByList)
            sum += count;
    }
    return sum;
}

std::optional<ShellMetrics> ShellMetrics::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant width = w->property(kContentWidthProperty);
        if (width.isValid())
            return ShellMetrics{width.toDouble()};
    }
    return std::nullopt;
}

AppShell::AppShell(AppContext& context, AppRouter& router, NavigationGuard& guard, QWidget* page, QWidget* parent)
    : QWidget(parent), m_context(context), m_router(router), m_guard(guard), m_page(page)
{
    setObjectName(QStringLiteral("app-shell"));
    auto* pane = new ContentPane(this);
    m_pane = pane;
    m_page->setParent(m_pane);
    m_page->show();
    m_paneFrame = new PaneFrame(m_pane);
    m_sidebar = new DesktopSidebar(m_context, {}, this);
    m_sidebar->installEventFilter(this);
    m_rail = new NavigationRail([this](int index) { navigateTo(index); },
        [this] { m_router.push(QStringLiteral("/search")); }, this);
    m_tabBar = new PhoneTabBar([this](int index) { navigateTo(index); }, this);

    connect(&m_router, &AppRouter::stackChanged, this, &AppShell::onLocationChanged);
    watch(m_state.currentNavIndex, this, [this](int) { refreshChrome(); });
    watch(m_state.selectionBar, this, [this](const QPointer<QWidget>&) { refreshChrome(); });
    watch(m_context.database().shoppingListCounts(), this, [this](const auto&) { refreshChrome(); });
    onLocationChanged();
    // Sign-in changes are reported from the first frame of the shell on, so the state a start
    // restores before that raises no toast.
    QTimer::singleShot(0, this, &AppShell::startAuthToasts);
}

AppShell::~AppShell() = default;

AppShell* AppShell::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* shell = qobject_cast<AppShell*>(const_cast<QWidget*>(w)))
            return shell;
    }
    return nullptr;
}

void AppShell::setWindowWidthOverride(std::optional<double> width)
{
    m_widthOverride = width;
    refreshChrome();
}

void AppShell::startAuthToasts()
{
    if (m_toastsStarted)
        return;
    m_toastsStarted = true;
    m_lastAuth = m_context.auth().value();
    watch(m_context.auth().state(), this, [this](const AuthState& next) {
        const AuthState previous = std::exchange(m_lastAuth, next);
        for (const AuthToast& toast : authToasts(previous, next)) {
            switch (toast.kind) {
            case AuthToast::Kind::success: AppSnackbar::success(this, toast.text); break;
            case AuthToast::Kind::info: AppSnackbar::info(this, toast.text); break;
            case AuthToast::Kind::error:
                AppSnackbar::error(this, toast.text);
                // Cleared after this change has reached every watcher.
                afterFrame(this, [this] { m_context.auth().clearError(); });
                break;
            }
        }
    });
}

void AppShell::onLocationChanged()
{
    const QString path = pathOf(m_router.currentLocation());
    if (const std::optional<MobileTab> tab = mobileTabForLocation(path); tab && int(*tab) != m_state.currentNavIndex.value())
        afterFrame(this, [this, index = int(*tab)] { m_state.currentNavIndex.set(index); });
    if (m_previousPath && *m_previousPath != path && m_state.selectionBar.value())
        afterFrame(this, [this] { m_state.selectionBar.set(nullptr); });
    m_previousPath = path;
    if (const std::optional<ShellDestination> destination = destinationForLocation(path);
        destination && *destination != m_state.lastShellDestination.value())
        afterFrame(this, [this, d = *destination] {
            m_state.lastShellDestination.set(d);
            refreshChrome();
        });
    refreshChrome();
}

void AppShell::refreshChrome()
{
    const QString path = pathOf(m_router.currentLocation());
    const RouterEntry& entry = m_router.current();
    const bool inShell = entry.match && entry.match->route && entry.match->route->inShell;
    const double windowWidth = m_widthOverride.value_or(width());
    QWidget* bar = m_state.selectionBar.value();
    m_chrome = shellChromeFor(windowWidth, path, bar != nullptr, inShell);

    m_shoppingCount = shoppingBadgeCount(m_context.database().shoppingListCounts().value().valueOrNull());
    // The location's tab when it has one, else the stored one.
    const std::optional<MobileTab> tab = mobileTabForLocation(path);
    const int selectedTab = tab ? int(*tab) : m_state.currentNavIndex.value();
    m_rail->setState(selectedTab, m_shoppingCount);
    m_tabBar->setState(selectedTab, m_shoppingCount);
    m_sidebar->setCurrent(destinationForLocation(path).value_or(m_state.lastShellDestination.value()));
    m_sidebar->setShoppingCount(m_shoppingCount);

    if (m_shownBar && m_shownBar != bar)
        m_shownBar->hide();
    m_shownBar = m_chrome.showsSelectionBar ? bar : nullptr;
    if (bar && !m_shownBar)
        bar->hide();
    if (m_shownBar && m_shownBar->parentWidget() != m_pane)
        m_shownBar->setParent(m_pane);
    relayout();
}

void AppShell::relayout()
{
    const int w = width();
    const int h = height();
    const ShellLayout layout = m_chrome.layout;
    m_sidebar->setVisible(layout == ShellLayout::Desktop);
    m_rail->setVisible(layout == ShellLayout::Rail);
    m_tabBar->setVisible(layout == ShellLayout::TabBar && !m_chrome.showsSelectionBar);

    QRect pane(0, 0, w, h);
    if (layout == ShellLayout::Desktop) {
        m_sidebar->setGeometry(0, 0, m_sidebar->width(), h);
        pane = QRect(m_sidebar->width(), 0, w - m_sidebar->width() - kPaneMargin, h - kPaneMargin);
    } else if (layout == ShellLayout::Rail) {
        m_rail->setGeometry(0, 0, NavigationRail::kWidth, h);
        pane = QRect(NavigationRail::kWidth, 0, w - NavigationRail::kWidth, h);
    } else if (layout == ShellLayout::TabBar && !m_chrome.showsSelectionBar) {
        m_tabBar->setGeometry(0, h - PhoneTabBar::kHeight, w, PhoneTabBar::kHeight);
        pane = QRect(0, 0, w, h - PhoneTabBar::kHeight);
    }
    m_pane->setGeometry(pane);
    m_pane->setProperty(kContentWidthProperty, layout == ShellLayout::Desktop ? QVariant(double(pane.width())) : QVariant());

    QRect page(QPoint(0, 0), pane.size());
    if (m_shownBar) {
        const QSize hint = m_shownBar->sizeHint().expandedTo(m_shownBar->minimumSize());
        if (layout == ShellLayout::Desktop) {
            const int barWidth = std::min(hint.width(), pane.width() - 2 * kSelectionBarGap);
            m_shownBar->setGeometry((pane.width() - barWidth) / 2, pane.height() - kSelectionBarGap - hint.height(),
                barWidth, hint.height());
        } else {
            m_shownBar->setGeometry(0, pane.height() - hint.height(), pane.width(), hint.height());
            page.setHeight(pane.height() - hint.height());
        }
        m_shownBar->show();
        m_shownBar->raise();
    }
    m_page->setGeometry(page);
    auto* frame = static_cast<PaneFrame*>(m_paneFrame);
    frame->rounded = layout == ShellLayout::Desktop;
    frame->setVisible(layout == ShellLayout::Desktop || layout == ShellLayout::Rail);
    frame->setGeometry(QRect(QPoint(0, 0), pane.size()));
    frame->raise();
    if (m_shownBar)
        m_shownBar->raise();
}

void AppShell::navigateTo(int index)
{
    goToTab(QPointer<AppShell>(this), m_guard, m_router, index);
}

void AppShell::resizeEvent(QResizeEvent*)
{
    refreshChrome();
}

bool AppShell::eventFilter(QObject* watched, QEvent* event)
{
    // The sidebar's width animates; the pane follows every step.
    if (watched == m_sidebar && event->type() == QEvent::Resize && m_chrome.layout == ShellLayout::Desktop)
        relayout();
    return QWidget::eventFilter(watched, event);
}

void AppShell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), chromeColor(this));
}

} // namespace quillmere
