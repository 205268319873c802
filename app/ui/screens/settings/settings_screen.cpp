/*
 * Runs the settings hub in two layouts, a touch list and a two-pane view, each built from the
 * settings table when first needed and kept in one stack. The window's size picks the layout; the
 * search query and the chosen key are shared by both, and applyQuery redraws the current layout
 * from them. Activating a row leads to a picker, a flow hook, the pane, a dialog or the app's
 * router. Settings are written through the notifier, and the rows are filled from its state, also
 * after a write that failed.
 */
#include "ui/screens/settings/settings_screen.h"

#include "data/default_recipes.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "l10n/localization_scope.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "router/page_factory.h"
#include "router/route_table.h"
#include "ui/screens/settings/settings_account_view.h"
#include "ui/screens/settings/settings_choice_picker.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/screens/settings/settings_section_view.h"
#include "ui/screens/settings/settings_tile.h"
#include "ui/screens/settings/settings_touch_layout.h"
#include "ui/screens/settings/settings_two_pane.h"
#include "ui/screens/settings/settings_values.h"
#include "ui/screens/settings/text_scale_sheet.h"
#include "ui/screens/settings/theme_picker_sheet.h"
#include "ui/shell/nav_row.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toggle_switch.h"
#include "ui/widgets/toolbar_search_field.h"
#include "ui/widgets/touch_row.h"
#include "ui/widgets/touch_search_field.h"
#include "utils/app_version.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace quillmere {

namespace {

QString ingredientLayoutSubtitle(const AppLocalizations& l10n, IngredientLayout layout)
{
    return layout == IngredientLayout::columnar ? l10n.ingredientLayoutColumnar() : l10n.ingredientLayoutInline();
}

// Rows come in two widget types, depending on entry kind and layout, so the type is found at run
// time. A touch row without a subtitle label is left as it is.
void setRowSubtitle(QWidget* row, const QString& subtitle)
{
    if (auto* tile = qobject_cast<SettingsTile*>(row))
        tile->setSubtitle(subtitle);
    else if (auto* touch = qobject_cast<TouchRow*>(row); touch && touch->subtitleLabel())
        touch->subtitleLabel()->setText(subtitle);
}

} // namespace

// The context and the page factory are kept by reference and must outlive the screen; the flows
// are the screen's own copy.
SettingsScreen::SettingsScreen(AppContext& context, const PageFactory& pages, SettingsFlows flows, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_pages(pages)
    , m_flows(std::move(flows))
{
    setObjectName(QStringLiteral("settingsScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    watch(m_context.settings().state(), this, [this](const AppSettings& settings) { showSettings(settings); });
    watch(m_context.auth().state(), this, [this](const AuthState&) { showAuth(); });
    m_scope = LocalizationScope::nearest(parent ? static_cast<QObject*>(parent) : this);
    if (m_scope)
        connect(m_scope, &LocalizationScope::localizationsChanged, this, &SettingsScreen::rebuildForLanguage);
    chooseLayout();
}

SettingsScreen::~SettingsScreen() = default;

// Tells which layout is showing, not which are built: the two-pane layout stays in the stack after
// the window has shrunk to the touch one.
bool SettingsScreen::isWide() const
{
    return m_twoPane && m_stack->currentWidget() == m_twoPane;
}

void SettingsScreen::setSearchText(const QString& text)
{
    if (text == m_searchText)
        return;
    // Stored before the fields are touched, so a field that reports its new text back meets the
    // equality test above and the call ends there. The raw text is kept apart from the trimmed
    // query: typing a space after "theme" changes the text while the query stays "theme".
    m_searchText = text;
    m_query = text.trimmed();
    // The two fields play one text controller.
    if (m_touch && m_touch->searchField()->text() != text)
        m_touch->searchField()->setText(text);
    if (m_twoPane && m_twoPane->searchField()->text() != text)
        m_twoPane->searchField()->setText(text);
    applyQuery();
}

// An explicit choice wins, even when the query hides its section. Without one, the first section
// the query leaves is used, and the account when it leaves none. Section keys are the translated
// titles, the same strings the navigation rows pass on.
QString SettingsScreen::effectiveKey() const
{
    if (m_selectedKey)
        return *m_selectedKey;
    const QList<VisibleSettingsSection> visible = visibleSettings(*contextCatalogue(this), m_query);
    return visible.isEmpty() ? QString::fromLatin1(kAccountKey) : visible.first().title;
}

QWidget* SettingsScreen::row(SettingsEntryId id) const
{
    const auto& rows = isWide() ? m_wideRows : m_touchRows;
    const auto found = rows.find(id);
    return found == rows.end() ? nullptr : found->second;
}

bool SettingsScreen::entryAvailable(SettingsEntryId id) const
{
    return settingsEntryAvailable(settingsEntry(id), m_pages, m_flows);
}

void SettingsScreen::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    chooseLayout();
}

// The window may differ from the one measured in the constructor or at the last resize, so the
// layout is chosen again on showing.
void SettingsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    chooseLayout();
}

// Measures the whole window, falling back on the screen's own size, so the choice does not hang on
// how much room the screen gets inside it. When the wanted layout is already showing and was not
// just built, nothing is redrawn, which keeps repeated resize events cheap.
void SettingsScreen::chooseLayout()
{
    const QWidget* win = window();
    const ResponsiveContext where{double(win ? win->width() : width()), double(win ? win->height() : height()), std::nullopt};
    QWidget* wanted = nullptr;
    // A stack shows the first widget it is given: a layout just built has not been filled yet.
    bool built = false;
    if (Responsive::useExpandedSidebar(where)) {
        if (!m_twoPane) {
            buildWide();
            built = true;
        }
        wanted = m_twoPane;
    } else {
        // Must run while the two-pane layout is still current, since an open page has to be moved
        // or closed before the stack turns to the touch layout.
        if (isWide())
            leaveWide();
        if (!m_touch) {
            buildTouch();
            built = true;
        }
        wanted = m_touch;
    }
    if (m_stack->currentWidget() == wanted && !built)
        return;
    m_stack->setCurrentWidget(wanted);
    applyQuery();
}

// Makes one widget per entry, without a parent; the section views are given them afterwards. Ids
// must be unique in the table: emplace keeps the first row for an id, and a second would end up in
// no map.
std::map<SettingsEntryId, QWidget*> SettingsScreen::makeRows(bool wide)
{
    std::map<SettingsEntryId, QWidget*> rows;
    for (const SettingsSection& section : settingsSections()) {
        for (const SettingsEntry& entry : section.entries)
            rows.emplace(entry.id, makeRow(entry, wide));
    }
    return rows;
}

QWidget* SettingsScreen::makeRow(const SettingsEntry& entry, bool wide)
{
    const auto l10n = contextCatalogue(this);
    const SettingsEntryId id = entry.id;
    const QString title = settingsEntryTitle(entry, *l10n);
    // A member pointer is called through a plain pointer, hence get(). Entries whose subtitle
    // follows a setting start empty here and are filled by showSettings once the layout stands.
    QString subtitle = entry.subtitle ? (l10n.get()->*entry.subtitle)() : QString();
    if (id == SettingsEntryId::About)
        subtitle = l10n->settingsVersion(appVersion());
    if (id == SettingsEntryId::RestoreDefaults)
        subtitle = l10n->settingsRestoreDefaultsSubtitle(qint64(defaultRecipes().size()));
    QWidget* row = nullptr;
    if (entry.kind == SettingsEntryKind::Switch) {
        auto* toggle = new ToggleSwitch;
        toggle->setObjectName(QStringLiteral("settingsSurpriseSwitch"));
        // Listens to clicked, which setChecked does not emit, so showSettings can set the switch
        // without starting another write. A tap elsewhere on the row goes through click(), which
        // flips the switch and emits the same signal.
        connect(toggle, &QAbstractButton::clicked, this, [this](bool on) { report(m_context.settings().setShowSurpriseMe(on)); });
        row = new SettingsTile({entry.icon, title, subtitle, toggle}, [toggle] { toggle->click(); });
    } else if (entry.kind == SettingsEntryKind::Picker || wide) {
        // Pickers get a tile in both layouts, and showSettings relies on that when it sets the
        // theme mode's icon. Other entries get a tile in the wide layout and a touch row in the
        // narrow one.
        row = new SettingsTile({entry.icon, title, subtitle, nullptr, entry.destructive}, [this, id] { activate(id); });
    } else {
        row = new TouchRow({entry.icon, title, subtitle, nullptr, true, entry.destructive}, [this, id] { activate(id); });
    }
    row->setObjectName(QStringLiteral("settingsEntry%1").arg(int(id)));
    if (!settingsEntryAvailable(entry, m_pages, m_flows)) {
        row->setEnabled(false);
        row->setToolTip(l10n->shellNotAvailableYet());
    }
    return row;
}

void SettingsScreen::buildTouch()
{
    // The rows must exist before the loop below, which looks them up with at() and would throw on
    // a missing id.
    m_touchRows = makeRows(false);
    SettingsRowViews views;
    views.rows = m_touchRows;
    const auto l10n = contextCatalogue(this);
    for (const SettingsSection& section : settingsSections()) {
        std::vector<QWidget*> rows;
        for (const SettingsEntry& entry : section.entries)
            rows.push_back(m_touchRows.at(entry.id));
        views.sections.emplace(section.id, new SettingsSectionView(SettingsSectionView::Look::Touch, section.icon,
                                               settingsSectionTitle(section, *l10n), rows));
    }
    auto* card = new SettingsAccountView(SettingsAccountView::Look::Card, m_context.networkImages(),
        m_context.buildSettings().apiBaseUrl, [this] { pushOnApp(routeLocation(Route::Account)); });
    m_touch = new SettingsTouchLayout([this](const QString& text) { setSearchText(text); }, card, std::move(views), m_stack);
    m_touch->searchField()->setText(m_searchText);
    m_stack->addWidget(m_touch);
    // A new layout has missed earlier changes of settings and sign-in, so both are filled in once
    // by hand; the watches set up in the constructor keep them current from then on.
    showSettings(m_context.settings().value());
    showAuth();
}

void SettingsScreen::buildWide()
{
    m_wideRows = makeRows(true);
    SettingsRowViews views;
    views.rows = m_wideRows;
    const auto l10n = contextCatalogue(this);
    std::map<SettingsSectionId, NavRow*> sectionRows;
    for (const SettingsSection& section : settingsSections()) {
        const QString title = settingsSectionTitle(section, *l10n);
        std::vector<QWidget*> rows;
        for (const SettingsEntry& entry : section.entries)
            rows.push_back(m_wideRows.at(entry.id));
        views.sections.emplace(section.id, new SettingsSectionView(SettingsSectionView::Look::Wide, section.icon, title, rows));
        // The title serves as the selection key, so it must be the same string visibleSettings
        // gives for this section, or effectiveKey and the row would name different things.
        auto* navRow = new NavRow(section.icon, title, false, [this, title] { selectAfterAsking(title, true); }, {});
        navRow->setObjectName(QStringLiteral("settingsSection%1").arg(int(section.id)));
        sectionRows.emplace(section.id, navRow);
    }
    // Like a section row, the account row empties a query, so the account page it chose shows.
    auto* accountRow = new SettingsAccountView(SettingsAccountView::Look::Row, m_context.networkImages(),
        m_context.buildSettings().apiBaseUrl, [this] { selectAfterAsking(QString::fromLatin1(kAccountKey), true); });
    const std::optional<Navigator> navigator = Navigator::of(this);
    // The pane shares the window's guard, so a question set by a page inside it is the one
    // leaveWide and selectAfterAsking test. Without a navigator it gets null and makes its own.
    auto* pane = new SettingsPane(m_pages, navigator ? navigator->guard.data() : nullptr);
    m_twoPane = new SettingsTwoPane([this](const QString& text) { setSearchText(text); }, accountRow, std::move(sectionRows),
        std::move(views), pane, m_stack);
    m_twoPane->searchField()->setText(m_searchText);
    m_stack->addWidget(m_twoPane);
    showSettings(m_context.settings().value());
    showAuth();
}

void SettingsScreen::leaveWide()
{
    SettingsPane* pane = m_twoPane->pane();
    // Depth 1 is the root alone, with no page to move or close.
    if (pane->depth() < 2)
        return;
    // A page that would ask before closing (unsaved changes) moves onto the app's router with its
    // state; any other page in the pane is closed.
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (navigator && navigator->router && navigator->guard && navigator->guard->hasGuard()) {
        QPointer<QWidget> page = pane->takeTopPage();
        // Pages that lay beneath the taken one are closed; just the top page moves.
        pane->popToRoot();
        // The builder hands over the existing widget instead of making a new one, so unsaved input
        // survives. It holds a QPointer because the page could be destroyed before the builder
        // runs, in which case it returns null.
        if (page)
            navigator->router->pushPage([page](QWidget* parent) -> QWidget* {
                if (page)
                    page->setParent(parent);
                return page.data();
            });
        return;
    }
    pane->popToRoot();
}

void SettingsScreen::rebuildForLanguage()
{
    for (QWidget* old : {static_cast<QWidget*>(m_touch), static_cast<QWidget*>(m_twoPane)}) {
        if (!old)
            continue;
        m_stack->removeWidget(old);
        old->hide();
        // Deleted later, not at once: the change can start in a language picker opened from one of
        // these rows, whose code may still be running.
        old->deleteLater();
    }
    // Pointers and row maps are cleared before the layout is chosen, so that chooseLayout builds
    // afresh and showSettings does not reach rows waiting for deletion.
    m_touch = nullptr;
    m_twoPane = nullptr;
    m_touchRows.clear();
    m_wideRows.clear();
    chooseLayout();
}

void SettingsScreen::applyQuery()
{
    const QList<VisibleSettingsSection> visible = visibleSettings(*contextCatalogue(this), m_query);
    if (isWide()) {
        // The account page is passed as a builder, not a widget. It is built outside any router,
        // so the location and its match are filled in by hand as the factory's input.
        m_twoPane->showState(m_query, visible, effectiveKey(), [this]() -> QWidget* {
            RouterEntry entry;
            entry.location = routeLocation(Route::Account);
            entry.match = matchLocation(entry.location);
            return m_pages.build(entry, m_twoPane->pane());
        });
    } else if (m_touch) {
        m_touch->showQuery(m_query, visible);
    }
}

void SettingsScreen::showSettings(const AppSettings& settings)
{
    const auto l10n = contextCatalogue(this);
    for (const auto* rows : {&m_touchRows, &m_wideRows}) {
        // A layout not built yet has no rows to fill; its build function calls this method when
        // they exist.
        if (rows->empty())
            continue;
        // Throws when an id is missing, so every id used below must stay in the settings table.
        const auto at = [rows](SettingsEntryId id) { return rows->at(id); };
        setRowSubtitle(at(SettingsEntryId::Theme), themeSubtitle(*l10n, settings.appTheme));
        setRowSubtitle(at(SettingsEntryId::ThemeMode), themeModeName(*l10n, settings.themeMode));
        // The cast is unchecked: it holds while the theme mode is a picker entry, which makeRow
        // turns into a tile in both layouts.
        static_cast<SettingsTile*>(at(SettingsEntryId::ThemeMode))->setIcon(themeModeIcon(settings.themeMode));
        setRowSubtitle(at(SettingsEntryId::Language), languageSubtitle(*l10n, settings.languageCode));
        setRowSubtitle(at(SettingsEntryId::TextSize), textSizeLabel(*l10n, settings.textScaleFactor));
        setRowSubtitle(at(SettingsEntryId::WeekStart), weekDayName(*l10n, settings.weekStartDay));
        setRowSubtitle(at(SettingsEntryId::Measurements), measurementSubtitle(*l10n, settings.measurementSystem));
        setRowSubtitle(at(SettingsEntryId::IngredientLayout), ingredientLayoutSubtitle(*l10n, settings.ingredientLayout));
        if (auto* toggle = at(SettingsEntryId::SurpriseMe)->findChild<ToggleSwitch*>())
            toggle->setChecked(settings.showSurpriseMe);
    }
}

void SettingsScreen::showAuth()
{
    const AuthState& auth = m_context.auth().value();
    if (m_touch)
        m_touch->accountCard()->setState(auth);
    if (m_twoPane)
        m_twoPane->accountRow()->setState(auth);
}

void SettingsScreen::selectDesktopSection(const QString& key)
{
    selectAfterAsking(key, false);
}

// The key is taken by value, because the coroutine can resume after the caller's string has gone.
QCoro::Task<> SettingsScreen::selectAfterAsking(QString key, bool emptyQuery)
{
    QPointer<SettingsScreen> alive(this);
    SettingsPane* pane = m_twoPane ? m_twoPane->pane() : nullptr;
    const std::optional<Navigator> navigator = Navigator::of(this);
    // Closing a page that holds the window's question (unsaved changes) asks it first.
    if (pane && pane->depth() > 1 && navigator && navigator->guard && navigator->guard->hasGuard()) {
        // While one question is open, a further selection is dropped, so the user does not face
        // two at once.
        if (m_asking)
            co_return;
        m_asking = true;
        QPointer<NavigationGuard> guard = navigator->guard;
        const bool mayLeave = co_await guard->confirmDiscardBeforeLeaving();
        // The screen may be destroyed while the question is open; members are reached through this
        // pointer from here on.
        if (!alive)
            co_return;
        alive->m_asking = false;
        if (!mayLeave)
            co_return;
    }
    // Read again instead of using the earlier pane pointer, as a language change during the wait
    // replaces the whole two-pane layout.
    if (alive->m_twoPane)
        alive->m_twoPane->pane()->popToRoot();
    alive->m_selectedKey = key;
    // Emptying the query redraws by itself: a non-empty query means non-empty search text, so
    // setSearchText does not return early. Otherwise the new key needs a redraw of its own.
    if (emptyQuery && !alive->m_query.isEmpty())
        alive->setSearchText(QString());
    else
        alive->applyQuery();
}

PageBuilder SettingsScreen::routePage(Route route) const
{
    // Captures the factory and not the screen, so the builder stays usable after the screen has
    // gone, as long as the factory lives.
    return [pages = &m_pages, route](QWidget* parent) {
        RouterEntry entry;
        entry.location = routeLocation(route);
        entry.match = matchLocation(entry.location);
        return pages->build(entry, parent);
    };
}

void SettingsScreen::pushOnApp(const QString& location)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->push(location);
}

void SettingsScreen::pushPageOnApp(PageBuilder page)
{
    if (const std::optional<Navigator> navigator = Navigator::of(this); navigator && navigator->router)
        navigator->router->pushPage(std::move(page));
}

// Picks the host for a page: the app's router in the touch layout, the pane when it can be seen,
// else a dialog. The size limits matter for the dialog alone.
void SettingsScreen::openSettingsPanel(PageBuilder page, QSize maxSize)
{
    if (!isWide()) {
        pushPageOnApp(std::move(page));
        return;
    }
    SettingsPane* pane = m_twoPane->pane();
    if (pane->isVisible()) {
        pane->pushPage(std::move(page));
        return;
    }
    // No pane to host it: the page in a dialog of its own size, with a navigator its Back closes.
    const std::optional<Navigator> navigator = Navigator::of(this);
    QPointer<NavigationGuard> guard = navigator ? navigator->guard : nullptr;
    AdaptiveSheetOptions options;
    options.desktopMaxHeight = maxSize.height();
    options.desktopMaxWidth = maxSize.width();
    showAdaptiveSheet(this, [pages = &m_pages, guard, page](QWidget* host) {
        auto* dialogPane = new SettingsPane(*pages, guard.data(), host);
        dialogPane->setObjectName(QStringLiteral("settingsDialogPane"));
        dialogPane->pushPage(page);
        // The root and the pushed page make depth 2. When the page's Back leaves 1, the empty root
        // would show, so the sheet is closed instead.
        QObject::connect(dialogPane, &SettingsPane::depthChanged, dialogPane, [dialogPane](int depth) {
            if (AdaptiveSheet* sheet = AdaptiveSheet::of(dialogPane); sheet && depth < 2)
                sheet->finish();
        });
        return dialogPane;
    }, options);
}

void SettingsScreen::activate(SettingsEntryId id)
{
    const SettingsEntry& entry = settingsEntry(id);
    // Code below leans on this test: a page entry with neither a route nor a pantry hook stops
    // here, so the hook is used later without another check.
    if (!settingsEntryAvailable(entry, m_pages, m_flows))
        return;
    switch (entry.kind) {
    case SettingsEntryKind::Picker:
        openPicker(id);
        return;
    case SettingsEntryKind::Switch:
        // Clicks the real switch instead of writing the setting, so the change takes the one path
        // set up in makeRow.
        if (QWidget* switchRow = row(id); switchRow && switchRow->findChild<ToggleSwitch*>())
            switchRow->findChild<ToggleSwitch*>()->click();
        return;
    case SettingsEntryKind::About:
        pushOnApp(routeLocation(Route::About));
        return;
    case SettingsEntryKind::Flow: {
        const std::function<void(QWidget*)> flows[] = {m_flows.exportData, m_flows.importData, m_flows.restoreDefaultRecipes,
            m_flows.deleteData};
        // The array follows the enum order from Export to DeleteData, and both must change
        // together. RestoreDefaults lies two after Export, so it gives index 2, the third hook.
        const int index = int(id) - int(SettingsEntryId::Export);
        if (index >= 0 && index < 4 && flows[index])
            flows[index](this);
        return;
    }
    case SettingsEntryKind::Page:
        break;
    }
    if (!entry.route) {
        // My Pantry has no route: its page goes on the pane, or on top of the app.
        if (isWide())
            openSettingsPanel(m_flows.pantryPage, entry.maxSize);
        else
            pushPageOnApp(m_flows.pantryPage);
        return;
    }
    // The wide layout builds the page from its route and leaves the app's location alone; the
    // touch layout pushes the location itself.
    if (isWide())
        openSettingsPanel(routePage(*entry.route), entry.maxSize);
    else
        pushOnApp(routeLocation(*entry.route));
}

void SettingsScreen::openPicker(SettingsEntryId id)
{
    const AppSettings& settings = m_context.settings().value();
    const auto l10n = contextCatalogue(this);
    // The choices run later, when the screen may have gone, so each callback tests this pointer
    // first. The notifier is held by plain reference and must outlive an open sheet.
    QPointer<SettingsScreen> self(this);
    SettingsNotifier& notifier = m_context.settings();
    using Choice = SettingsChoicePicker::Choice;
    std::vector<Choice> choices;
    switch (id) {
    case SettingsEntryId::Theme: {
        // Stays empty when there is no custom theme page, and the picker is handed the empty
        // function.
        std::function<void()> openCustom;
        if (m_flows.customThemePage)
            openCustom = [self] {
                if (self)
                    self->openSettingsPanel(self->m_flows.customThemePage, QSize(820, 700));
            };
        ThemePickerSheet::open(this, settings.appTheme, [self, &notifier](AppColorTheme theme) {
            if (self)
                self->report(notifier.setAppTheme(theme));
        }, openCustom);
        return;
    }
    case SettingsEntryId::TextSize:
        TextScaleSheet::open(this, settings.textScaleFactor, [self, &notifier](double factor) {
            if (self)
                self->report(notifier.setTextScaleFactor(factor));
            // Gives back what the notifier holds after the write, not the factor asked for, so the
            // sheet gets the value actually in force.
            return notifier.value().textScaleFactor;
        });
        return;
    case SettingsEntryId::ThemeMode:
        for (const ThemeMode mode : {ThemeMode::system, ThemeMode::light, ThemeMode::dark})
            choices.push_back({themeModeIcon(mode), {}, themeModeName(*l10n, mode), {}, mode == settings.themeMode,
                [self, &notifier, mode] {
                    if (self)
                        self->report(notifier.setThemeMode(mode));
                }});
        SettingsChoicePicker::open(this, l10n->settingsThemeMode(), std::move(choices));
        return;
    case SettingsEntryId::Language:
        for (const SupportedLanguage& language : supportedLanguages(*l10n)) {
            const QString code = language.code;
            choices.push_back({{}, language.flag, language.nativeName, language.englishName, code == settings.languageCode,
                [self, &notifier, code] {
                    if (self)
                        self->report(notifier.setLanguage(code));
                }});
        }
        SettingsChoicePicker::open(this, l10n->settingsLanguage(), std::move(choices), true);
        return;
    case SettingsEntryId::WeekStart:
        // Days are numbered 1 to 7, as weekStartDay holds them: a stored 7 marks the last choice.
        for (int day = 1; day <= 7; ++day)
            choices.push_back({{}, {}, weekDayName(*l10n, day), {}, day == settings.weekStartDay, [self, &notifier, day] {
                                   if (self)
                                       self->report(notifier.setWeekStartDay(day));
                               }});
        SettingsChoicePicker::open(this, l10n->settingsWeekStartDay(), std::move(choices));
        return;
    case SettingsEntryId::Measurements:
        choices.push_back({{}, QStringLiteral("🇺🇸"), l10n->settingsMeasurementsUS(), l10n->usUnits(),
            settings.measurementSystem == MeasurementSystem::us, [self, &notifier] {
                if (self)
                    self->report(notifier.setMeasurementSystem(MeasurementSystem::us));
            }});
        choices.push_back({{}, QStringLiteral("🌍"), l10n->settingsMeasurementsMetric(), l10n->metricUnits(),
            settings.measurementSystem == MeasurementSystem::metric, [self, &notifier] {
                if (self)
                    self->report(notifier.setMeasurementSystem(MeasurementSystem::metric));
            }});
        SettingsChoicePicker::open(this, l10n->settingsMeasurements(), std::move(choices));
        return;
    default:
        return;
    }
}

// On failure the rows are drawn again from the notifier's value. A surprise switch just clicked
// on, whose write failed, is set back to off, and as setChecked emits no click this does not write
// again.
bool SettingsScreen::report(const PreferenceWriteResult& written)
{
    if (written.ok)
        return true;
    logLine(u"Settings", QStringLiteral("setting not stored: ") + written.error);
    showSettings(m_context.settings().value());
    AppSnackbar::error(this, contextCatalogue(this)->errorGeneric());
    return false;
}

} // namespace quillmere

#include "moc_settings_screen.cpp"
