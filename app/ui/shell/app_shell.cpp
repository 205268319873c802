#include "ui/shell/app_shell.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/after_frame.h"
#include "providers/app_context.h"
#include "providers/database_providers.h"
#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "theme/theme_context.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/shell/navigation_rail.h"
#include "ui/shell/phone_tab_bar.h"
#include "ui/shell/shell_bar_motion.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/chrome_tones.h"
#include "ui/widgets/error_report.h"
#include "ui/widgets/notice_box.h"
#include "utils/responsive.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

namespace quillmere {

namespace {

constexpr int kPaneMargin = 8;
constexpr int kNoticeMargin = 8;
constexpr int kPaneRadius = AppShell::kPaneRadius;
constexpr int kSelectionBarGap = 16;
// The floating bar rises from this share of its height below its place as it fades in.
constexpr double kFloatingRise = 0.4;
constexpr char kFadeName[] = "shell-bar-fade";
constexpr char kContentWidthProperty[] = "quillmereShellContentWidth";

QString pathOf(const QString& location)
{
    return QUrl(location).path();
}

// The rounded panel the page sits in on the desktop; the page itself is its child.
class ContentPane final : public QWidget {
public:
    explicit ContentPane(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("content-pane"));
        // It fills itself, so a page repaint leaves the chrome and the shadow below alone.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), appColors(this).canvas);
    }
};

QColor paneShadowColor(const QWidget* widget)
{
    return withOpacity(shadowColor(widget), AppShell::kPaneShadowOpacity);
}

// Drawn over the page: the chrome tone, with the pane's shadow on it, outside the rounded
// corners (so the page looks clipped to them) and the hairline border. Lets every pointer
// event through.
class PaneFrame final : public QWidget {
public:
    PaneFrame(const PanelShadow& shadow, QWidget* parent) : QWidget(parent), m_shadow(shadow)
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
        const QPainterPath corners = outside.subtracted(panel);
        painter.fillPath(corners, chromeColor(this));
        painter.save();
        painter.setClipPath(corners);
        m_shadow.paint(painter, QRectF(rect()), paneShadowColor(this), devicePixelRatioF());
        painter.restore();
        painter.setPen(QPen(tones.hairline, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kPaneRadius, kPaneRadius);
    }

private:
    const PanelShadow& m_shadow;
};

// The pane's shadow where it falls outside the pane: over the chrome and the sidebar's edge,
// as the panel stands above both. Lets every pointer event through.
class PaneShadowView final : public QWidget {
public:
    PaneShadowView(const PanelShadow& shadow, QWidget* parent) : QWidget(parent), m_shadow(shadow)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    // Places it around the pane (parent coordinates).
    void surround(const QRect& pane)
    {
        const QMarginsF reach = m_shadow.reach();
        const QRect around = pane.marginsAdded(QMargins(int(std::ceil(reach.left())), int(std::ceil(reach.top())),
            int(std::ceil(reach.right())), int(std::ceil(reach.bottom()))));
        if (around == geometry() && pane.translated(-around.topLeft()) == m_panel)
            return;
        m_panel = pane.translated(-around.topLeft());
        setGeometry(around);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(m_panel)));
        m_shadow.paint(painter, QRectF(m_panel), paneShadowColor(this), devicePixelRatioF());
    }

private:
    const PanelShadow& m_shadow;
    QRect m_panel;
};

// The fade of a floating bar, put on it only while it is see-through so that a bar in place
// paints directly. A bar that brings an effect of its own keeps it and only slides.
void setBarOpacity(QWidget* bar, double opacity)
{
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(bar->graphicsEffect());
    const bool ours = fade && fade->objectName() == QLatin1String(kFadeName);
    if (opacity >= 1.0) {
        if (ours)
            bar->setGraphicsEffect(nullptr);
        return;
    }
    if (!ours) {
        if (bar->graphicsEffect())
            return;
        fade = new QGraphicsOpacityEffect(bar);
        fade->setObjectName(QString::fromLatin1(kFadeName));
        bar->setGraphicsEffect(fade);
    }
    fade->setOpacity(std::clamp(opacity, 0.0, 1.0));
}

// The width class the bars belong to; crossing from one to another places them at once.
ShellLayout barStageFor(double windowWidth, bool inShell)
{
    const ResponsiveContext c{windowWidth, 0, std::nullopt};
    if (!inShell)
        return ShellLayout::PageAlone;
    if (Responsive::useExpandedSidebar(c))
        return ShellLayout::Desktop;
    return Responsive::useNavRail(c) ? ShellLayout::Rail : ShellLayout::TabBar;
}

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

QList<AuthToast> authToasts(const AuthState& previous, const AuthState& next, const AppLocalizations& l10n)
{
    QList<AuthToast> toasts;
    if (next.isSignedIn() && !previous.isSignedIn())
        toasts.append({AuthToast::Kind::success, l10n.authSignedInAs(next.user->displayName())});
    else if (!next.isSignedIn() && previous.isSignedIn())
        toasts.append({AuthToast::Kind::info, l10n.authSignedOut()});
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
    m_motion = new ShellBarMotion(this);
    connect(m_motion, &ShellBarMotion::moved, this, &AppShell::relayout);
    connect(m_motion, &ShellBarMotion::left, this, &AppShell::returnSelectionBar);
    auto* pane = new ContentPane(this);
    m_pane = pane;
    m_page->setParent(m_pane);
    m_page->show();
    m_paneFrame = new PaneFrame(m_paneShadow, m_pane);
    m_paneShadowView = new PaneShadowView(m_paneShadow, this);
    m_sidebar = new DesktopSidebar(m_context, {}, this);
    m_sidebar->installEventFilter(this);
    m_rail = new NavigationRail([this](int index) { navigateTo(index); },
        [this] { m_router.push(routeLocation(Route::Search)); }, this);
    // In the pane with the selection bars, so that whichever bar comes in is drawn on top.
    m_tabBar = new PhoneTabBar([this](int index) { navigateTo(index); }, m_pane);
    m_tabBar->hide();
    m_readOnlyNotice = new NoticeBox(QStringLiteral(":/icons/info_outlined.svg"), QString(), m_pane);
    m_readOnlyNotice->hide();
    // The pane's shadow falls over the sidebar's edge.
    m_pane->raise();
    m_paneShadowView->stackUnder(m_pane);

    connect(&m_router, &AppRouter::stackChanged, this, &AppShell::onLocationChanged);
    watch(m_state.currentNavIndex, this, [this](int) { refreshChrome(); });
    watch(m_state.selectionBar, this, [this](const QPointer<QWidget>&) { refreshChrome(); });
    watch(m_context.database().shoppingListCounts(), this, [this](const auto&) { refreshChrome(); });
    onLocationChanged();
    // Sign-in changes are reported from the first frame of the shell on, so the state a start
    // restores before that raises no toast.
    QTimer::singleShot(0, this, &AppShell::startAuthToasts);
    showWriteAccess();
}

QCoro::Task<> AppShell::showWriteAccess()
{
    QPointer<AppShell> self(this);
    WriteAccess access = WriteAccess::Writable;
    try {
        auto asked = m_context.database().database().writeAccess();
        access = co_await asked;
    } catch (...) {
        // A library that could not be opened is said by every page that reads it.
        error_report::log(u"Shell", u"The library's write access is unknown", std::current_exception());
    }
    if (!self || access == WriteAccess::Writable)
        co_return;
    const auto l10n = contextCatalogue(this);
    m_readOnlyNotice->textLabel()->setText(access == WriteAccess::ReadOnlyFolder ? l10n->libraryFolderReadOnlyNotice()
                                                                                 : l10n->libraryReadOnlyNotice());
    m_readOnlyNotice->show();
    relayout();
}

AppShell::~AppShell()
{
    // Bars destroyed with the pane must not reach a shell that is half gone.
    m_motion->disconnect(this);
    for (auto it = m_barHomes.cbegin(); it != m_barHomes.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
}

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
        for (const AuthToast& toast : authToasts(previous, next, *contextCatalogue(this))) {
            switch (toast.kind) {
            case AuthToast::Kind::success: AppSnackbar::success(this, toast.text); break;
            case AuthToast::Kind::info: AppSnackbar::info(this, toast.text); break;
            case AuthToast::Kind::error:
                AppSnackbar::error(this, toast.text);
                // Cleared after this change has reached every watcher; the account page keeps
                // a failed sign-in in its error box until the user closes that.
                if (next.isSignedIn() || pathOf(m_router.currentLocation()) != routeLocation(Route::Account))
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

    QWidget* shownBar = nullptr;
    if (m_chrome.showsSelectionBar)
        shownBar = bar;
    else if (m_chrome.layout == ShellLayout::TabBar)
        shownBar = m_tabBar;
    if (bar && bar != shownBar && !m_motion->tracks(bar))
        bar->hide();
    if (bar && bar == shownBar)
        adoptSelectionBar(bar);
    const ShellLayout stage = barStageFor(windowWidth, inShell);
    const bool animate = m_barStage == stage;
    m_barStage = stage;
    m_motion->showOnly(shownBar, animate);
    relayout();
}

void AppShell::adoptSelectionBar(QWidget* bar)
{
    if (bar->objectName().isEmpty())
        bar->setObjectName(QStringLiteral("selection-bar"));
    if (bar->parentWidget() == m_pane)
        return;
    if (!m_barHomes.contains(bar)) {
        connect(bar, &QObject::destroyed, this, [this](QObject* gone) {
            m_barHomes.remove(static_cast<QWidget*>(gone));
            // A screen that deletes its bar without taking it back gets the tab bar again.
            QMetaObject::invokeMethod(this, [this] { refreshChrome(); }, Qt::QueuedConnection);
        });
    }
    m_barHomes.insert(bar, BarHome{bar->parentWidget(), bar->parentWidget() != nullptr});
    bar->setParent(m_pane);
}

void AppShell::returnSelectionBar(QWidget* bar)
{
    if (bar == m_tabBar)
        return;
    setBarOpacity(bar, 1.0);
    const auto home = m_barHomes.constFind(bar);
    if (home == m_barHomes.constEnd())
        return;
    if (home->hadParent && !home->parent) {
        // The screen that made it is gone and nothing else holds it.
        bar->deleteLater();
        return;
    }
    bar->setParent(home->parent);
    bar->hide();
}

void AppShell::relayout()
{
    const int w = width();
    const int h = height();
    const ShellLayout layout = m_chrome.layout;
    m_sidebar->setVisible(layout == ShellLayout::Desktop);
    m_rail->setVisible(layout == ShellLayout::Rail);
    if (!m_motion->tracks(m_tabBar))
        m_tabBar->hide();

    QRect pane(0, 0, w, h);
    if (layout == ShellLayout::Desktop) {
        m_sidebar->setGeometry(0, 0, m_sidebar->width(), h);
        pane = QRect(m_sidebar->width(), 0, w - m_sidebar->width() - kPaneMargin, h - kPaneMargin);
    } else if (layout == ShellLayout::Rail) {
        m_rail->setGeometry(0, 0, NavigationRail::kWidth, h);
        pane = QRect(NavigationRail::kWidth, 0, w - NavigationRail::kWidth, h);
    }
    m_pane->setGeometry(pane);
    auto* shadow = static_cast<PaneShadowView*>(m_paneShadowView);
    shadow->setVisible(layout == ShellLayout::Desktop);
    if (layout == ShellLayout::Desktop)
        shadow->surround(pane);
    m_pane->setProperty(kContentWidthProperty, layout == ShellLayout::Desktop ? QVariant(double(pane.width())) : QVariant());

    QRect page(QPoint(0, 0), pane.size());
    placeBars(pane, page);
    if (!m_readOnlyNotice->isHidden()) {
        // Above the page rather than over it, so it never covers what the page shows.
        const int noticeWidth = std::max(0, page.width() - 2 * kNoticeMargin);
        const int noticeHeight = m_readOnlyNotice->heightForWidth(noticeWidth);
        m_readOnlyNotice->setGeometry(kNoticeMargin, kNoticeMargin, noticeWidth, noticeHeight);
        page.setTop(noticeHeight + 2 * kNoticeMargin);
    }
    m_page->setGeometry(page);
    auto* frame = static_cast<PaneFrame*>(m_paneFrame);
    frame->rounded = layout == ShellLayout::Desktop;
    frame->setVisible(layout == ShellLayout::Desktop || layout == ShellLayout::Rail);
    frame->setGeometry(QRect(QPoint(0, 0), pane.size()));
    frame->raise();
    for (QWidget* bar : m_motion->bars())
        bar->raise();
}

void AppShell::placeBars(const QRect& pane, QRect& page)
{
    // On the desktop the selection bar floats over the page; below that the bars sit at the
    // bottom of the page, which ends where the highest of them begins.
    const bool floating = m_chrome.layout == ShellLayout::Desktop;
    int covered = 0;
    for (QWidget* bar : m_motion->bars()) {
        const double presence = m_motion->presence(bar);
        const QSize hint = bar->sizeHint().expandedTo(bar->minimumSize()).boundedTo(bar->maximumSize());
        const int barHeight = hint.height();
        if (floating) {
            const int barWidth = std::min(hint.width(), pane.width() - 2 * kSelectionBarGap);
            const int drop = int(std::lround(kFloatingRise * barHeight * (1.0 - presence)));
            bar->setGeometry((pane.width() - barWidth) / 2, pane.height() - kSelectionBarGap - barHeight + drop,
                barWidth, barHeight);
            setBarOpacity(bar, presence);
        } else {
            const int shown = int(std::lround(barHeight * presence));
            bar->setGeometry(0, pane.height() - shown, pane.width(), barHeight);
            setBarOpacity(bar, 1.0);
            covered = std::max(covered, shown);
        }
        bar->show();
    }
    page.setHeight(pane.height() - covered);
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

#include "moc_app_shell.cpp"
