/*
 * Lets the user pick one of three placeholder modes, each on a card with its own preview. The
 * order in modes() rules the page: the title and description arrays, m_cards and m_previews run
 * parallel to it, so index i means the same mode in each. A click goes to choose, which writes the
 * setting; the watch on the settings state then calls showSettings, which moves the selection.
 */
#include "ui/screens/settings/placeholder_settings_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "ui/screens/settings/placeholder_option_card.h"
#include "ui/screens/settings/settings_page_frame.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/cookbook_placeholder_image.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillmere {

// The static is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<PlaceholderImageMode>& PlaceholderSettingsScreen::modes()
{
    static const std::vector<PlaceholderImageMode> order{
        PlaceholderImageMode::custom, PlaceholderImageMode::theme, PlaceholderImageMode::gradient};
    return order;
}

PlaceholderSettingsScreen::PlaceholderSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("placeholderSettingsScreen"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const SettingsPageFrame frame = buildSettingsPageFrame(this, l10n->imagePlaceholders());
    QWidget* content = frame.content;
    frame.column->addWidget(
        new ElidedLabel(l10n->placeholderDescription(), TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, 3, content));

    // Both arrays follow the order of modes(); a mode added there needs an entry in each.
    const QString titles[] = {l10n->defaultImages(), l10n->themeBased(), l10n->gradientBased()};
    const QString descriptions[] = {l10n->defaultImagesDescription(), l10n->themeBasedDescription(), l10n->gradientBasedDescription()};
    for (size_t i = 0; i < modes().size(); ++i) {
        const PlaceholderImageMode mode = modes()[i];
        // The preview paints the mode's art; its gradient follows the app's brightness itself.
        auto* preview = new CookbookPlaceholderImage(PlaceholderOptionCard::kPreviewWidth, PlaceholderOptionCard::kPreviewHeight, true);
        preview->setMode(mode);
        preview->setCornerRadius(8);
        // The card adopts the preview, which was created without a parent. The mode is captured by
        // value because the loop's variable is gone by the time of a click.
        auto* card = new PlaceholderOptionCard({titles[i], descriptions[i], preview}, [this, mode] { choose(mode); }, content);
        card->setObjectName(QStringLiteral("placeholderOptionCard"));
        card->setCursor(Qt::PointingHandCursor);
        frame.column->addWidget(card);
        m_cards.push_back(card);
        m_previews.push_back(preview);
    }
    frame.column->addStretch(1);

    watch(context.settings().state(), this, [this](const AppSettings&) { showSettings(); });
    // The cards were built unselected, so this call marks the stored choice when the page opens.
    showSettings();
}

// Finds the card by the mode's position in modes(); a mode not listed there gives null.
PlaceholderOptionCard* PlaceholderSettingsScreen::card(PlaceholderImageMode mode) const
{
    for (size_t i = 0; i < modes().size(); ++i) {
        if (modes()[i] == mode)
            return m_cards[i];
    }
    return nullptr;
}

CookbookPlaceholderImage* PlaceholderSettingsScreen::preview(PlaceholderImageMode mode) const
{
    for (size_t i = 0; i < modes().size(); ++i) {
        if (modes()[i] == mode)
            return m_previews[i];
    }
    return nullptr;
}

void PlaceholderSettingsScreen::choose(PlaceholderImageMode mode)
{
    // The setter writes the mode for recipes and for cookbooks in one change.
    reportSettingWrite(this, m_context.settings().setPlaceholderMode(mode), [this] { showSettings(); });
}

void PlaceholderSettingsScreen::showSettings()
{
    const AppSettings& settings = m_context.settings().value();
    for (size_t i = 0; i < modes().size(); ++i) {
        // The recipe mode alone decides the selection. The listed modes differ from one another,
        // so at most one card matches.
        m_cards[i]->setSelected(modes()[i] == settings.recipePlaceholderMode);
        m_previews[i]->setColorTheme(settings.appTheme);
    }
}

// Escape is used up here to go back; other keys take the default path, which offers them to the
// parent.
void PlaceholderSettingsScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_placeholder_settings_screen.cpp"
