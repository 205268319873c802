/*
 * Lets the user choose a card colour from a row of swatches, with the stored key as the single
 * source of what is highlighted. A tap on the automatic swatch or a preset sets the key and then
 * reports it. A tap on the custom swatch only asks for a colour, and the row stays as it is until
 * setKey() brings the result. Each change of key goes through restyle(), which finds the selected
 * index and sets the look of every swatch again.
 */
#include "ui/screens/planner/meal_color_row.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/meal_card_colors.h"
#include "theme/theme_context.h"
#include "ui/screens/planner/color_swatch_button.h"
#include "ui/widgets/control_paint.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quillmere {

namespace {

const QString kCustomPrefix = QStringLiteral("custom:");

} // namespace

MealColorRow::MealColorRow(std::optional<QString> key, QColor typeColor, Actions actions, QWidget* parent)
    : QWidget(parent), m_key(std::move(key)), m_typeColor(typeColor), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("plannerMealColorRow"));
    const AppColors colors = appColors(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<const QObject*>(parent) : this);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 12, 6);
    row->setSpacing(6);
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcons::icon(QStringLiteral(":/icons/palette_outlined.svg"), colors.inkMuted, 22).pixmap(22, 22));
    row->addWidget(icon);
    row->addSpacing(10);
    m_label = new QLabel(l10n->cardColor(), this);
    m_label->setFont(controlFont(this, {15, 500}));
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(colors.ink.name()));
    m_label->setMinimumWidth(20);
    // The label's own width is ignored, so a long translation is squeezed, down to 20 pixels,
    // before the swatches are.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_label, 1);
    const QList<MealSwatch> presets = mealColorPresets(colors);
    // The order of creation is the numbering that selectedSwatch() and restyle() rely on. The
    // presets are read at indexes 1 to 5, so the list needs at least six entries; its entry 0 is
    // not used here.
    for (int i = 0; i <= kCustomIndex; ++i) {
        auto* swatch = new ColorSwatchButton(this);
        if (i == 0)
            swatch->setToolTip(l10n->mealColorAuto());
        // The presets are captured by value because the local list ends with the constructor. The
        // key is set before the callback runs, so the callback already finds the new choice in
        // key().
        connect(swatch, &QAbstractButton::clicked, this, [this, i, presets] {
            if (i == 0) {
                setKey(std::nullopt);
                if (m_actions.choose)
                    m_actions.choose(std::nullopt);
            } else if (i < kCustomIndex) {
                setKey(presets[i].key);
                if (m_actions.choose)
                    m_actions.choose(presets[i].key);
            } else if (m_actions.pickCustom) {
                m_actions.pickCustom();
            }
        });
        row->addWidget(swatch);
        m_swatches.append(swatch);
    }
    restyle();
}

std::optional<int> MealColorRow::selectedSwatch(const std::optional<QString>& key)
{
    // The empty text is automatic as well: it reads as automatic everywhere else.
    if (!key || key->isEmpty() || *key == u"auto")
        return 0;
    if (key->startsWith(kCustomPrefix))
        return kCustomIndex;
    // The presets' keys are compared as written: "rot:400" turns like rot:40 but is not that swatch.
    static const QStringList presetKeys = {QStringLiteral("rot:0"), QStringLiteral("rot:40"), QStringLiteral("rot:150"),
        QStringLiteral("rot:210"), QStringLiteral("rot:280")};
    const qsizetype at = presetKeys.indexOf(*key);
    // Presets start at swatch 1, so "rot:150" at list position 2 gives 3. An unknown key gives
    // none, and no swatch is highlighted.
    return at >= 0 ? std::optional(int(at) + 1) : std::nullopt;
}

// Does not call the choose action, so the owner can set a key without having it reported back.
void MealColorRow::setKey(std::optional<QString> key)
{
    m_key = std::move(key);
    restyle();
}

void MealColorRow::restyle()
{
    const AppColors colors = appColors(this);
    const QList<MealSwatch> presets = mealColorPresets(colors);
    const std::optional<int> selected = selectedSwatch(m_key);
    for (int i = 0; i < m_swatches.size(); ++i) {
        // The cast holds because the constructor puts only ColorSwatchButton objects into the
        // list.
        auto* swatch = static_cast<ColorSwatchButton*>(m_swatches[i]);
        if (i == 0) {
            swatch->setLook(m_typeColor, QStringLiteral(":/icons/refresh.svg"), Qt::white, selected == 0);
        } else if (i < kCustomIndex) {
            swatch->setLook(presets[i].color, {}, {}, selected == i);
        } else if (selected == kCustomIndex) {
            // The custom swatch shows a colour only while a custom key is selected; otherwise it
            // is a plus sign.
            swatch->setLook(resolveMealCardColor(m_key, colors, m_typeColor), {}, {}, true);
        } else {
            swatch->setLook(std::nullopt, QStringLiteral(":/icons/add.svg"), colors.inkMuted, false);
        }
    }
}

} // namespace quillmere

#include "moc_meal_color_row.cpp"
