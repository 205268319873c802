#pragma once

#include "services/account/auth_state.h"
#include "ui/shell/shell_state.h"
#include "ui/widgets/panel_shadow.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AppContext;
class AppLocalizations;
class AppRouter;
class DesktopSidebar;
class NavigationGuard;
class NavigationRail;
class NoticeBox;
class PhoneTabBar;
class ShellBarMotion;

// What surrounds the routed page at a given width and location.
enum class ShellLayout { PageAlone, Desktop, Rail, TabBar };

struct ShellChrome {
    ShellLayout layout = ShellLayout::PageAlone;
    bool showsSelectionBar = false; // in the tab-bar layout it takes the tab bar's place
    bool operator==(const ShellChrome&) const = default;
};

// Editors take the whole window below the desktop width: "/edit" at the end or "/new-recipe".
bool isImmersiveRoute(const QString& path);
// One recipe's reading page.
bool isRecipeReading(const QString& path);
ShellChrome shellChromeFor(double windowWidth, const QString& path, bool hasSelectionBar, bool inShell);

// The toasts a change of the sign-in state raises, in order; clearsError when the error shown
// must then be cleared from the state.
struct AuthToast {
    enum class Kind { success, info, error };
    Kind kind = Kind::info;
    QString text;
    bool operator==(const AuthToast&) const = default;
};
QList<AuthToast> authToasts(const AuthState& previous, const AuthState& next, const AppLocalizations& l10n);

// The sum of the unchecked items over all shopping lists; 0 while loading or failed.
int shoppingBadgeCount(const QHash<QString, int>* countsByList);

// The width of the desktop content pane for the views inside it, published by the shell.
struct ShellMetrics {
    double contentWidth = 0;
    // The metrics of the desktop pane around the widget, or none outside it.
    static std::optional<ShellMetrics> of(const QWidget* widget);
};

// The frame around every page of the shell routes: the sidebar and a rounded content pane on a
// wide window, the navigation rail on a medium one, the tab bar on a narrow one, and the page
// alone on editors and root-level pages. The page widget is never re-created or re-parented
// when the layout changes, so it keeps its state. Shows the selection bar a screen publishes in
// `state().selectionBar` (withdrawn when the location changes) and reports sign-ins and
// sign-outs as toasts. Bottom bars slide and the page's height follows them; the desktop
// selection bar fades and rises. The shell borrows a bar into its pane and, once it has left,
// hands it back hidden to the widget that made it (deletes it when that widget is gone). The
// desktop pane casts a soft shadow on the chrome. A library that may not be written is said in
// a notice at the top of the pane, above the page. Owned by the root view; UI thread.
class AppShell final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppShell)

public:
    AppShell(AppContext& context, AppRouter& router, NavigationGuard& guard, QWidget* page, QWidget* parent = nullptr);
    ~AppShell() override;

    // The shell around a widget, or null.
    static AppShell* of(const QWidget* widget);

    ShellState& state() { return m_state; }
    // Lays out as if the window were this wide (tests of the narrow layouts, which the
    // desktop window's minimum size never shows); none follows the real width.
    void setWindowWidthOverride(std::optional<double> width);

    ShellChrome chrome() const { return m_chrome; }
    DesktopSidebar* sidebar() const { return m_sidebar; }
    NavigationRail* rail() const { return m_rail; }
    PhoneTabBar* tabBar() const { return m_tabBar; }
    QWidget* contentPane() const { return m_pane; }
    QWidget* page() const { return m_page; }
    int shoppingCount() const { return m_shoppingCount; }
    // Moves the bottom bars and the desktop's floating selection bar.
    ShellBarMotion* barMotion() const { return m_motion; }
    // Shown once the library is found read-only; hidden otherwise.
    NoticeBox* readOnlyNotice() const { return m_readOnlyNotice; }

    static constexpr int kPaneRadius = 12;
    static constexpr double kPaneShadowOpacity = 0.06;

    // The tab action of the bar and the rail: asks the editor guard, then goes to the tab.
    void navigateTo(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onLocationChanged();
    void refreshChrome();
    void relayout();
    void startAuthToasts();
    void adoptSelectionBar(QWidget* bar);
    void returnSelectionBar(QWidget* bar);
    void placeBars(const QRect& pane, QRect& page);
    QCoro::Task<> showWriteAccess();

    AppContext& m_context;
    AppRouter& m_router;
    NavigationGuard& m_guard;
    ShellState m_state;
    QWidget* m_page = nullptr;
    QWidget* m_pane = nullptr;
    QWidget* m_paneFrame = nullptr;
    QWidget* m_paneShadowView = nullptr;
    DesktopSidebar* m_sidebar = nullptr;
    NavigationRail* m_rail = nullptr;
    PhoneTabBar* m_tabBar = nullptr;
    ShellBarMotion* m_motion = nullptr;
    NoticeBox* m_readOnlyNotice = nullptr;
    // Where each selection bar lived before the shell took it in; it goes back there once it
    // has left, so that it dies with the screen that made it.
    struct BarHome {
        QPointer<QWidget> parent;
        bool hadParent = false;
    };
    QHash<const QWidget*, BarHome> m_barHomes;
    // The width class the bars were last placed in; a bar moves only within one.
    std::optional<ShellLayout> m_barStage;
    PanelShadow m_paneShadow{kPaneRadius, 12, QPointF(0, 2)};
    std::optional<double> m_widthOverride;
    std::optional<QString> m_previousPath;
    ShellChrome m_chrome;
    int m_shoppingCount = 0;
    bool m_toastsStarted = false;
    AuthState m_lastAuth;
};

} // namespace quillmere
