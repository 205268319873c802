/*
 * Builds one editor tab and shows in it whatever state it is given. Clicks leave through the
 * callbacks passed at construction, and the result comes back through showState(), so the tab
 * changes no colours itself. The tab's index is fixed, but the mode it edits is read afresh from
 * the state each time. Only the second tab owns an overlay, which lies over its scroll area while
 * the modes are linked; m_overlay is null in the first.
 */
#include "ui/screens/settings/custom_theme_tab_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/centred_scroll_column.h"
#include "ui/screens/settings/custom_theme_color_tile.h"
#include "ui/screens/settings/custom_theme_linked_overlay.h"
#include "ui/screens/settings/custom_theme_preset_grid.h"
#include "ui/screens/settings/custom_theme_preview_card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kEditorTabMaxWidth = 820;

QWidget* editorSectionHeader(const QString& icon, const QString& title, QWidget* parent)
{
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(4, 12, 4, 4);
    row->setSpacing(8);
    // The colour is given as a function of the app's colours, not as a fixed value, and is shared
    // by the icon and the title.
    const auto primary = [](const AppColors& c) { return c.accent; };
    row->addWidget(new IconView(icon, 18, primary, header));
    row->addWidget(new ElidedLabel(title, TextLook(15, 700), primary, 1, header), 1);
    return header;
}

// The mode's name in lower case, for use within the link button's text and the overlay.
QString editorModeLabel(const AppLocalizations& l10n, bool dark)
{
    return (dark ? l10n.settingsThemeModeDark() : l10n.customThemeLightMode()).toLower();
}

} // namespace

CustomThemeTabView::CustomThemeTabView(int tab, Actions actions, const QList<QImage>& presetPictures, QWidget* parent)
    : QWidget(parent)
    , m_tab(tab)
{
    setObjectName(tab == 0 ? QStringLiteral("customThemeFirstTab") : QStringLiteral("customThemeSecondTab"));
    const auto l10n = contextCatalogue(parent);

    m_scroll = new QScrollArea(this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(m_scroll);
    QWidget* content = centredScrollColumn(m_scroll, kEditorTabMaxWidth, QMargins(16, 8, 16, 24));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    column->addWidget(editorSectionHeader(QStringLiteral(":/icons/visibility_outlined.svg"), l10n->customThemeLivePreview(), content));
    m_preview = new CustomThemePreviewCard(content);
    column->addWidget(m_preview);

    column->addWidget(editorSectionHeader(QStringLiteral(":/icons/palette_outlined.svg"), l10n->customThemeColors(), content));
    // The order must match the numbering of Role: the loop casts the index to a Role, tile()
    // indexes by role, and showState() fills tiles 0, 1 and 2 with background, primary and accent.
    const std::pair<QString, QString> texts[] = {{l10n->customThemeBackground(), l10n->customThemeBackgroundDesc()},
        {l10n->customThemePrimary(), l10n->customThemePrimaryDesc()}, {l10n->customThemeAccent(), l10n->customThemeAccentDesc()}};
    for (int i = 0; i < 3; ++i) {
        const Role role = Role(i);
        // The callback and role are captured by copy, because the constructor's parameters and the
        // loop's variables are gone by the time of a click.
        m_tiles[size_t(i)] = new CustomThemeColorTile(texts[i].first, texts[i].second, [pick = actions.pick, role] {
            if (pick)
                pick(role);
        }, content);
        column->addWidget(m_tiles[size_t(i)]);
    }

    column->addWidget(editorSectionHeader(QStringLiteral(":/icons/auto_awesome.svg"), l10n->customThemeStartFromPreset(), content));
    m_presets = new CustomThemePresetGrid(presetPictures, actions.preset, content);
    column->addWidget(m_presets);

    m_link = new QPushButton(content);
    m_link->setObjectName(QStringLiteral("customThemeLink"));
    m_link->setProperty("variant", QStringLiteral("outlined"));
    m_link->setCursor(Qt::PointingHandCursor);
    connect(m_link, &QPushButton::clicked, this, [link = actions.link] {
        if (link)
            link();
    });
    column->addSpacing(8);
    column->addWidget(m_link);
    // Takes up spare height, so that on a tall page the sections stay together at the top.
    column->addStretch(1);

    if (tab == 1) {
        // A child of the tab and not of the scrolled content, so it covers the visible area and
        // does not scroll away. It is in no layout, so its geometry is set by hand in showState()
        // and resizeEvent().
        m_overlay = new CustomThemeLinkedOverlay(actions.unlink, this);
        m_overlay->raise();
    }
    // Must follow the creation of m_link, whose icon it sets.
    restyle();
}

// Copies what the tab needs out of the state and keeps no reference to it; only the edited mode is
// remembered. The editor must call it after each change.
void CustomThemeTabView::showState(const CustomThemeEditorState& state)
{
    const auto l10n = contextCatalogue(this);
    // Read first, because the palette and colours below are those of this mode.
    m_editsDark = state.tabEditsDark(m_tab);
    m_preview->setPalette(state.palette(m_editsDark), m_editsDark);
    const CustomThemeColors& colors = state.colors(m_editsDark);
    m_tiles[0]->setColor(colors.background);
    m_tiles[1]->setColor(colors.primary);
    m_tiles[2]->setColor(colors.accent);
    // This is the desktop's mode, not the tab's: with a dark desktop both tabs name dark here,
    // although the second one edits light.
    const QString systemMode = editorModeLabel(*l10n, state.systemDark());
    m_link->setText(l10n->customThemeLinkButton(systemMode));
    // The first tab always ends with the link; the second offers it only while free.
    m_link->setVisible(m_tab == 0 || !state.linked());
    if (m_overlay) {
        m_overlay->setSystemModeLabel(systemMode);
        m_overlay->setVisible(state.linked());
        m_overlay->setGeometry(rect());
        // Raised again on each pass, so that the overlay stays above the scroll area.
        m_overlay->raise();
    }
}

// Renews only the link icon, which carries the app's accent. The preview and tiles show the edited
// colours and get them through showState().
void CustomThemeTabView::restyle()
{
    m_link->setIcon(AppIcons::icon(QStringLiteral(":/icons/link.svg"), appColors(this).accent));
}

bool CustomThemeTabView::event(QEvent* event)
{
    if (event->type() == ThemeApplier::themeChangeEventType())
        restyle();
    return QWidget::event(event);
}

void CustomThemeTabView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The overlay has to follow the new size by hand, or part of the tab under it would be left
    // uncovered after the window grows.
    if (m_overlay)
        m_overlay->setGeometry(rect());
}

} // namespace quillmere

#include "moc_custom_theme_tab_view.cpp"
