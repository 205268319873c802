/*
 * Builds a page with one card for each of two recipe layouts and stores the one chosen. Both cards
 * use the same choose lambda, which writes the mode; the watch on the settings state then calls
 * showSettings, which sets both selections from the record. A click therefore changes no card
 * directly.
 */
#include "ui/screens/settings/recipe_layout_settings_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "ui/screens/settings/layout_option_card.h"
#include "ui/screens/settings/settings_page_frame.h"
#include "ui/screens/settings/stacked_layout_preview.h"
#include "ui/screens/settings/tabbed_layout_preview.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/notice_box.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillmere {

RecipeLayoutSettingsScreen::RecipeLayoutSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("recipeLayoutSettingsScreen"));
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const SettingsPageFrame frame = buildSettingsPageFrame(this, l10n->settingsRecipeLayout());
    QWidget* content = frame.content;
    frame.column->addWidget(new ElidedLabel(
        l10n->settingsRecipeLayoutDescription(), TextLook(14, 400), [](const AppColors& c) { return c.inkSecondary; }, 3, content));

    SettingsNotifier& settings = context.settings();
    // Each card's action holds its own copy of this lambda, so it outlives the constructor. The
    // notifier inside is held by reference and must outlive the page.
    const auto choose = [this, &settings](RecipeLayoutMode mode) {
        reportSettingWrite(this, settings.setRecipeLayoutMode(mode), [this] { showSettings(); });
    };
    m_stacked = new LayoutOptionCard({l10n->layoutStacked(), l10n->layoutStackedDescription(), new StackedLayoutPreview, kPreviewHeight},
        [choose] { choose(RecipeLayoutMode::stacked); }, content);
    m_stacked->setObjectName(QStringLiteral("layoutStackedCard"));
    frame.column->addWidget(m_stacked);
    // Kept in a member for the tabbedPreview accessor; the stacked preview is handed straight to
    // its card.
    m_preview = new TabbedLayoutPreview(content);
    m_tabbed = new LayoutOptionCard({l10n->layoutTabbed(), l10n->layoutTabbedDescription(), m_preview, kPreviewHeight},
        [choose] { choose(RecipeLayoutMode::tabbed); }, content);
    m_tabbed->setObjectName(QStringLiteral("layoutTabbedCard"));
    frame.column->addWidget(m_tabbed);
    frame.column->addWidget(new NoticeBox(QStringLiteral(":/icons/info_outlined.svg"), l10n->layoutInfoText(), content));
    frame.column->addStretch(1);

    watch(context.settings().state(), this, [this](const AppSettings&) { showSettings(); });
    // Marks the stored layout on opening, without waiting for a change.
    showSettings();
}

// The two tests exclude each other, so at most one card is marked.
void RecipeLayoutSettingsScreen::showSettings()
{
    const RecipeLayoutMode mode = m_context.settings().value().recipeLayoutMode;
    m_stacked->setSelected(mode == RecipeLayoutMode::stacked);
    m_tabbed->setSelected(mode == RecipeLayoutMode::tabbed);
}

// Escape is consumed by going back; other keys are left to the base class.
void RecipeLayoutSettingsScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_recipe_layout_settings_screen.cpp"
