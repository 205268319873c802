/*
 * Builds a settings page from the settings record and sends each choice back to it. A click on the
 * mode selector or a theme card goes to chooseMode() or chooseTheme(), which write the setting and
 * hand the result to report(). On success nothing on the page is touched there: the constructor
 * has subscribed showSettings() to the settings state, and that method sets the mode, the selected
 * card and the custom card's gradient. On failure report() calls showSettings() itself. The custom
 * card takes another path, to a pushed editor page.
 */
#include "ui/screens/settings/appearance_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "theme/app_color_theme.h"
#include "theme/bundled_assets.h"
#include "theme/custom_theme_palettes.h"
#include "theme/theme_applier.h"
#include "ui/screens/settings/centred_scroll_column.h"
#include "ui/screens/settings/custom_theme_screen.h"
#include "ui/screens/settings/settings_values.h"
#include "ui/screens/settings/theme_card.h"
#include "ui/screens/settings/theme_mode_selector.h"
#include "ui/screens/settings/theme_preview_card.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "utils/diagnostics.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kAppearanceMaxWidth = 820;

ElidedLabel* appearanceHeader(const QString& title, QWidget* parent)
{
    auto* header = new ElidedLabel(title, TextLook(15, 700), [](const AppColors& c) { return c.accent; }, 1, parent);
    header->setObjectName(QStringLiteral("appearanceHeader"));
    return header;
}

// Both branches go through a 32-bit ARGB value, so a colour kept in another model such as HSL
// comes out as plain RGB. The fallback is read as 0xAARRGGBB.
QColor storedOr(const std::optional<QColor>& stored, quint32 fallback)
{
    return stored ? QColor::fromRgba(stored->rgba()) : QColor::fromRgba(fallback);
}

} // namespace

AppearanceScreen::AppearanceScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("appearanceScreen"));
    // Lets the page itself hold the keyboard focus, which it needs for Escape to reach
    // keyPressEvent().
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const AppSettings& settings = context.settings().value();

    PageHeader::Parts parts;
    parts.title = l10n->settingsAppearance();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    auto* header = new PageHeader(std::move(parts), this);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("appearanceScroll"));
    QWidget* content = centredScrollColumn(m_scroll, kAppearanceMaxWidth, QMargins(16, 16, 16, 32));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    column->addWidget(appearanceHeader(l10n->settingsThemeMode(), content));
    m_modes = new ThemeModeSelector(settings.themeMode, [this](ThemeMode mode) { chooseMode(mode); }, content);
    column->addWidget(m_modes);
    column->addSpacing(12);

    column->addWidget(appearanceHeader(l10n->colorTheme(), content));
    column->addWidget(new ElidedLabel(l10n->colorThemeSubtitle(), TextLook(13, 400), [](const AppColors& c) { return c.inkMuted; }, 2,
        content));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setSpacing(12);
    QStringList banners;
    // The banners are gathered in the same theme order as the cards below, so one load call serves
    // them all and picture i belongs to card i. Where the list is shorter, value() gives a null
    // image.
    for (const AppColorTheme theme : allAppColorThemes())
        banners.append(appColorThemeBannerAsset(theme));
    const QList<QImage> pictures = BundledAssets::loadImages(banners);
    int index = 0;
    for (const AppColorTheme theme : allAppColorThemes()) {
        // The click handler keeps its own copy of the theme, because the loop variable is gone by
        // the time of a click.
        auto* card = new ThemeCard(theme, themeName(*l10n, theme), theme == settings.appTheme, [this, theme] {
            if (theme == AppColorTheme::custom)
                openCustomEditor();
            else
                chooseTheme(theme);
        }, content, pictures.value(index));
        card->setObjectName(QStringLiteral("appearanceThemeCard"));
        card->setLook({.paletteGradient = true, .cornerCheck = true});
        card->setMinimumHeight(80);
        card->setCursor(Qt::PointingHandCursor);
        // Two cards to a row: index 4, the fifth card, lands in row 2, column 0.
        grid->addWidget(card, index / 2, index % 2);
        m_cards.push_back(card);
        ++index;
    }
    column->addLayout(grid);
    column->addSpacing(12);

    column->addWidget(appearanceHeader(l10n->importPreview(), content));
    m_preview = new ThemePreviewCard(content);
    column->addWidget(m_preview);
    column->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(m_scroll, 1);

    // Connected only now that the selector and the cards exist, since showSettings() uses both.
    // The direct call after it gives the custom card its gradient, which was not passed when the
    // card was made.
    watch(context.settings().state(), this, [this](const AppSettings&) { showSettings(); });
    showSettings();
}

// Null when no card shows the theme, so callers check the result.
ThemeCard* AppearanceScreen::card(AppColorTheme theme) const
{
    for (ThemeCard* card : m_cards) {
        if (card->theme() == theme)
            return card;
    }
    return nullptr;
}

// Reads everything afresh from the settings and keeps nothing, so it can run at any time after
// construction and as often as needed.
void AppearanceScreen::showSettings()
{
    const AppSettings& settings = m_context.settings().value();
    m_modes->setMode(settings.themeMode);
    for (ThemeCard* card : m_cards)
        card->setSelected(card->theme() == settings.appTheme);
    // The custom card shows the stored light colours: primary, accent, background from the top-left.
    if (ThemeCard* custom = card(AppColorTheme::custom))
        custom->setCustomGradient({storedOr(settings.customPrimaryColor, kDefaultCustomPrimary),
            storedOr(settings.customAccentColor, kDefaultCustomAccent), storedOr(settings.customBgColor, kDefaultCustomBackground)});
}

void AppearanceScreen::chooseMode(ThemeMode mode)
{
    const PreferenceWriteResult stored = m_context.settings().setThemeMode(mode);
    report(stored.ok, stored.error);
}

void AppearanceScreen::chooseTheme(AppColorTheme theme)
{
    const PreferenceWriteResult stored = m_context.settings().setAppTheme(theme);
    report(stored.ok, stored.error);
}

// After a failed write the page is set again from the settings, so that a control which already
// moved on the click does not go on showing a choice that was not stored. The error text goes to
// the log, while the user sees a general message.
void AppearanceScreen::report(bool ok, const QString& error)
{
    if (ok)
        return;
    logLine(u"Appearance", QStringLiteral("setting not stored: ") + error);
    showSettings();
    AppSnackbar::error(this, contextCatalogue(this)->errorGeneric());
}

void AppearanceScreen::openCustomEditor()
{
    // Without a navigator around the page there is nowhere to push the editor, and the click does
    // nothing.
    const std::optional<Navigator> navigator = Navigator::of(this);
    if (!navigator || !navigator->router)
        return;
    // The page factory captures the context's address rather than this screen, so it does not
    // depend on the screen when it runs.
    AppContext* context = &m_context;
    navigator->router->pushPage([context](QWidget* parent) { return new CustomThemeScreen(*context, parent); });
}

bool AppearanceScreen::event(QEvent* event)
{
    // The fallback gradients follow the app's brightness.
    if (event->type() == ThemeApplier::themeChangeEventType()) {
        for (ThemeCard* card : m_cards)
            card->update();
    }
    return QWidget::event(event);
}

void AppearanceScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same guarded way out as the header's back button. Returning without the
    // base call leaves the event accepted, so it does not travel on to the parent widget.
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_appearance_screen.cpp"
