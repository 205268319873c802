/*
 * Runs the custom theme editor: it builds the header and two tabs, and turns their actions into
 * changes of one editor state. Each action changes m_state and then calls showState(), which
 * pushes the whole state back into the tabs, so the widgets never hold edits of their own. Tabs
 * are known by index, and the mode an index stands for is asked of the state at the moment of use,
 * because a desktop flip can change it. Settings are written only by save().
 */
#include "ui/screens/settings/custom_theme_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/custom_theme_color_tile.h"
#include "ui/screens/settings/custom_theme_preset_grid.h"
#include "ui/screens/settings/custom_theme_tab_view.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/color_picker_dialog/color_picker_dialog.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "utils/diagnostics.h"

#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kEditorTabIcon = 20;

} // namespace

// The colours are copied from the settings once, here; later edits work on the copy. The context
// is kept by reference for save(), so it must outlive the page.
CustomThemeScreen::CustomThemeScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_state(CustomThemeEditorState::fromSettings(context.settings().value(), context.desktopPrefersDark().value()))
{
    setObjectName(QStringLiteral("customThemeScreen"));
    // The page must be able to take the keyboard focus itself for Escape to reach keyPressEvent()
    // when no child has it.
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);

    m_save = new QPushButton(l10n->actionSave(), this);
    m_save->setObjectName(QStringLiteral("customThemeSave"));
    m_save->setCursor(Qt::PointingHandCursor);
    connect(m_save, &QPushButton::clicked, this, &CustomThemeScreen::save);
    PageHeader::Parts parts;
    parts.title = l10n->customThemeTitle();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    parts.actions = {m_save};
    auto* header = new PageHeader(std::move(parts), this);

    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("customThemeTabs"));
    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setIconSize(QSize(kEditorTabIcon, kEditorTabIcon));
    // Both tabs start without text or icon, since these depend on the mode; showState() fills them
    // in.
    m_tabBar->addTab(QString());
    m_tabBar->addTab(QString());

    m_pages = new QStackedWidget(this);
    // Decoded once and handed to both tabs, so the second tab costs no second decoding.
    const QList<QImage> presetPictures = CustomThemePresetGrid::presetPictures();
    for (int index = 0; index < 2; ++index) {
        CustomThemeTabView::Actions actions;
        // The lambda keeps the tab's index, not its mode, so it stays right after a flip. The
        // returned task is dropped: a QCoro coroutine starts at once and runs on without it.
        actions.pick = [this, index](Role role) { pickColor(index, role); };
        actions.preset = [this, index](AppColorTheme theme) { loadPreset(index, theme); };
        actions.link = [this] { link(); };
        actions.unlink = [this] { unlink(); };
        m_tabs[size_t(index)] = new CustomThemeTabView(index, std::move(actions), presetPictures, m_pages);
        m_pages->addWidget(m_tabs[size_t(index)]);
    }
    // Both start at index 0, so connecting after the tabs and pages were added leaves them in
    // step.
    connect(m_tabBar, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(m_tabBar);
    column->addWidget(m_pages, 1);

    // Which tab edits which mode is decided again on every flip of the desktop.
    watch(context.desktopPrefersDark(), this, [this](bool dark) {
        // The state must learn of the flip first, because showState() asks it which mode each tab
        // now edits.
        m_state.setSystemDark(dark);
        showState();
    });
    // Has to come after everything is built, as it uses the tab bar, both tabs and the save
    // button.
    showState();
}

// Brings every widget in line with m_state and the app's current theme. It works from the full
// state and not from a difference, so it can be called at any time and repeated without harm.
void CustomThemeScreen::showState()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    for (int index = 0; index < 2; ++index) {
        const bool dark = m_state.tabEditsDark(index);
        m_tabBar->setTabText(index, dark ? l10n->settingsThemeModeDark() : l10n->customThemeLightMode());
        m_tabBar->setTabIcon(index, AppIcons::icon(dark ? QStringLiteral(":/icons/dark_mode.svg") : QStringLiteral(":/icons/light_mode.svg"),
                                        colors.inkSecondary, kEditorTabIcon));
        m_tabs[size_t(index)]->showState(m_state);
    }
    m_save->setIcon(AppIcons::icon(QStringLiteral(":/icons/check.svg"), colors.onAccent));
}

QCoro::Task<> CustomThemeScreen::pickColor(int tab, Role role)
{
    // The mode is fixed when the picker opens: a desktop flip while it is open does not move the pick.
    const bool dark = m_state.tabEditsDark(tab);
    const CustomThemeColors& current = m_state.colors(dark);
    // Copied out before the wait below; the reference into m_state should not be used after it, as
    // the state can change while the dialog is open.
    const QRgb initial = role == Role::background ? current.background : role == Role::primary ? current.primary : current.accent;
    QPointer<CustomThemeScreen> alive(this);
    const QString title = m_tabs[size_t(tab)]->tile(role)->label();
    const std::optional<QColor> chosen = co_await showColorPickerDialog(this, QColor::fromRgba(initial), title);
    // The page may be destroyed while the picker is open. The pointer is tested first, and nothing
    // of the page is touched after the wait unless it is still there.
    if (!alive || !chosen)
        co_return;
    alive->setColor(dark, role, chosen->rgba());
}

// Takes the mode itself and not a tab index, so a pick begun before a flip still lands in the mode
// it was opened for.
void CustomThemeScreen::setColor(bool dark, Role role, QRgb color)
{
    m_state.pick(dark, role, color);
    showState();
}

void CustomThemeScreen::loadPreset(int tab, AppColorTheme theme)
{
    // The preset goes to the mode the tab edits at the time of the click.
    m_state.loadPreset(m_state.tabEditsDark(tab), theme);
    showState();
}

void CustomThemeScreen::link()
{
    m_state.link();
    showState();
}

void CustomThemeScreen::unlink()
{
    m_state.unlink();
    showState();
}

void CustomThemeScreen::save()
{
    const CustomThemeEditorState::SavePlan plan = m_state.savePlan();
    // Both modes and the link flag go in one call, so there is a single result to check.
    const PreferenceWriteResult stored = m_context.settings().setCustomTheme(plan.light, plan.linked, plan.dark);
    if (!stored.ok) {
        // Nothing of the theme was kept; the edits stay here so the user can try again.
        logLine(u"CustomTheme", QStringLiteral("custom theme not stored: ") + stored.error);
        // The user gets a general message; the cause is only in the log line.
        AppSnackbar::error(this, contextCatalogue(this)->errorGeneric());
        return;
    }
    // Reached only after a successful write, and kept last so that nothing here uses the page
    // after the router has gone back.
    pop();
}

void CustomThemeScreen::pop()
{
    // Without a navigator or router nothing happens, and the page stays open with its colours
    // already stored.
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (navigator && navigator->router)
        navigator->router->back();
}

bool CustomThemeScreen::event(QEvent* event)
{
    // The icons are tinted with the theme's colours when they are made, so a theme change means
    // making them again.
    if (event->type() == ThemeApplier::themeChangeEventType())
        showState();
    return QWidget::event(event);
}

void CustomThemeScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        // Returning without the base call leaves the event accepted, so Escape does not travel on
        // to a parent and act a second time.
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_custom_theme_screen.cpp"
