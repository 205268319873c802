/*
 * Lays out the top row of buttons around the title and shows the state handed to it. Each button
 * receives its callback once, at construction, and a press does nothing here beyond calling it.
 * The bar does not flip its own toggles: the owner changes its state and passes the whole of it to
 * setState(), which sets visibility, glyph and colour anew.
 */
#include "ui/screens/cooking/cooking_top_bar.h"

#include "l10n/context_catalogue.h"
#include "theme/theme_context.h"
#include "ui/screens/cooking/cooking_icon_button.h"
#include "ui/widgets/elided_label.h"

#include <QHBoxLayout>

namespace quillmere {

namespace {

constexpr int kIconSize = 24;

} // namespace

CookingTopBar::CookingTopBar(const QString& title, Actions actions, QWidget* parent) : QWidget(parent)
{
    const AppColors colors = appColors(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(4);
    m_close = new CookingIconButton(QStringLiteral(":/icons/close.svg"), colors.ink, kIconSize, l10n->closeLabel(),
        std::move(actions.close), this);
    row->addWidget(m_close);
    m_title = new ElidedLabel(title, TextLook(16, 700), [](const AppColors& c) { return c.ink; }, 1, this);
    m_title->setAlignment(Qt::AlignCenter);
    // The title is the only item with a stretch, so it takes the width the buttons leave,
    // including that of hidden ones.
    row->addWidget(m_title, 1);
    m_nutrition = new CookingIconButton(QStringLiteral(":/icons/local_fire_department.svg"), colors.inkSecondary,
        kIconSize, l10n->nutritionTitle(), std::move(actions.toggleNutrition), this);
    row->addWidget(m_nutrition);
    m_voice = new CookingIconButton(QStringLiteral(":/icons/mic_outlined.svg"), colors.inkSecondary, kIconSize,
        l10n->cookModeVoiceTitle(), std::move(actions.toggleVoice), this);
    row->addWidget(m_voice);
    m_textSize = new CookingIconButton(QStringLiteral(":/icons/format_size.svg"), colors.ink, kIconSize,
        l10n->textSize(), std::move(actions.textSize), this);
    row->addWidget(m_textSize);
    m_ingredients = new CookingIconButton(QStringLiteral(":/icons/list.svg"), colors.inkSecondary, kIconSize,
        l10n->ingredientsTitle(), std::move(actions.toggleIngredients), this);
    row->addWidget(m_ingredients);
    // Applies the default state, so the nutrition and voice buttons start hidden until the owner
    // reports otherwise.
    setState({});
}

void CookingTopBar::setState(const State& state)
{
    const AppColors colors = appColors(this);
    const auto ink = [&](bool on) { return on ? colors.accent : colors.inkSecondary; };
    // Visibility and colour come from separate flags: showsNutrition has no visible effect while
    // hasNutrition is false.
    m_nutrition->setVisible(state.hasNutrition);
    m_nutrition->setGlyph(QStringLiteral(":/icons/local_fire_department.svg"), ink(state.showsNutrition));
    m_voice->setVisible(state.voiceInBar);
    // Voice and ingredients change their icon as well as their colour when on. The text size
    // button opens something rather than staying on, so it is left out here.
    m_voice->setGlyph(state.isListening ? QStringLiteral(":/icons/mic.svg") : QStringLiteral(":/icons/mic_outlined.svg"),
        ink(state.isListening));
    m_ingredients->setGlyph(state.showsIngredients ? QStringLiteral(":/icons/format_list_numbered.svg")
                                                   : QStringLiteral(":/icons/list.svg"),
        ink(state.showsIngredients));
}

QString CookingTopBar::title() const
{
    return m_title->text();
}

} // namespace quillmere

#include "moc_cooking_top_bar.cpp"
