/*
 * Lets the user pick between two ingredient layouts, each shown as a card with a live preview. The
 * stored setting is the single source of truth: a tap only writes it, and showSettings then reads
 * it back and marks both cards and both previews. The same method runs when the watched settings
 * change, so a change made elsewhere shows here too.
 */
#include "ui/screens/settings/ingredient_layout_settings_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "ui/screens/settings/ingredient_layout_preview.h"
#include "ui/screens/settings/layout_option_card.h"
#include "ui/screens/settings/settings_page_frame.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/notice_box.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace quillmere {

IngredientLayoutSettingsScreen::IngredientLayoutSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ingredientLayoutSettingsScreen"));
    // Lets the screen take keyboard focus, which it needs for Escape to reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    const auto l10n = contextCatalogue(parent);
    const SettingsPageFrame frame = buildSettingsPageFrame(this, l10n->settingsIngredientLayout());
    QWidget* content = frame.content;
    frame.column->addWidget(new ElidedLabel(l10n->settingsIngredientLayoutDescription(), TextLook(14, 400),
        [](const AppColors& c) { return c.inkSecondary; }, 3, content));

    SettingsNotifier& settings = context.settings();
    // `settings` refers to the notifier held by the context, not to a local object, so the closure
    // stays valid after the constructor returns.
    const auto choose = [this, &settings](IngredientLayout layout) {
        reportSettingWrite(this, settings.setIngredientLayout(layout), [this] { showSettings(); });
    };
    // Made without a parent and handed to its card; the pointer is kept so showSettings can
    // recolour it.
    m_inline = new IngredientLayoutPreview(false);
    m_inlineCard = new LayoutOptionCard({l10n->ingredientLayoutInline(), l10n->ingredientLayoutInlineDescription(), m_inline, {}},
        [choose] { choose(IngredientLayout::inline_); }, content);
    m_inlineCard->setObjectName(QStringLiteral("ingredientInlineCard"));
    frame.column->addWidget(m_inlineCard);
    m_columnar = new IngredientLayoutPreview(true);
    m_columnarCard = new LayoutOptionCard({l10n->ingredientLayoutColumnar(), l10n->ingredientLayoutColumnarDescription(), m_columnar, {}},
        [choose] { choose(IngredientLayout::columnar); }, content);
    m_columnarCard->setObjectName(QStringLiteral("ingredientColumnarCard"));
    frame.column->addWidget(m_columnarCard);
    frame.column->addWidget(new NoticeBox(QStringLiteral(":/icons/info_outlined.svg"), l10n->ingredientLayoutInfoText(), content));
    frame.column->addStretch(1);

    watch(context.settings().state(), this, [this](const AppSettings&) { showSettings(); });
    // Marks the stored choice for the first showing; both cards and previews must exist by now.
    showSettings();
}

// Any value other than columnar counts as inline, so exactly one card is selected.
void IngredientLayoutSettingsScreen::showSettings()
{
    const bool columnar = m_context.settings().value().ingredientLayout == IngredientLayout::columnar;
    m_inlineCard->setSelected(!columnar);
    m_columnarCard->setSelected(columnar);
    m_inline->setCardSelected(!columnar);
    m_columnar->setCardSelected(columnar);
}

void IngredientLayoutSettingsScreen::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled here and not passed on; other keys get the default treatment.
    if (event->key() == Qt::Key_Escape) {
        guardedBackFrom(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_ingredient_layout_settings_screen.cpp"
