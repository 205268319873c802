/*
 * Lays out one label with a switch and reports flips through a callback that carries no value, so
 * the listener learns that the row changed but not to what. State comes back in through setOn(),
 * which is silent. The lock is applied both at construction and in setOn().
 */
#include "ui/screens/settings/nutrient_switch_row.h"

#include "theme/theme_context.h"
#include "ui/widgets/nutrition/nutrition_style.h"
#include "ui/widgets/toggle_switch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kRowInset = 4;
constexpr int kSubItemIndent = 24;

} // namespace

NutrientSwitchRow::NutrientSwitchRow(Parts parts, std::function<void()> onToggled, QWidget* parent)
    : QWidget(parent)
    , m_identifier(parts.identifier)
    , m_locked(parts.locked)
{
    setObjectName(QStringLiteral("nutrientSwitch_") + parts.identifier);
    const AppColors colors = appColors(parent);
    auto* row = new QHBoxLayout(this);
    // A sub-item starts at 4 + 24 = 28 from the left, other rows at 4.
    row->setContentsMargins(kRowInset + (parts.isSubItem ? kSubItemIndent : 0), 6, kRowInset, 6);
    row->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    const QColor ink = m_locked ? NutritionInks::of(parent).outline : (parts.isSubItem ? colors.inkSecondary : colors.ink);
    m_label = nutritionLabel(parts.label, parts.isSubItem ? 14 : 15, parts.isSubItem ? 400 : 500, ink, this);
    texts->addWidget(m_label);
    if (m_locked)
        texts->addWidget(nutritionLabel(parts.lockedNote, 12, 400, colors.inkMuted, this));
    row->addLayout(texts, 1);
    m_switch = new ToggleSwitch(this);
    m_switch->setAccessibleName(parts.label);
    // Set before the signal is connected, so a locked row's starting state is not reported. Other
    // rows start off until setOn() is called.
    m_switch->setChecked(m_locked);
    m_switch->setEnabled(!m_locked);
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    connect(m_switch, &ToggleSwitch::toggled, this, [onToggled = std::move(onToggled)] {
        if (onToggled)
            onToggled();
    });
}

void NutrientSwitchRow::setOn(bool on)
{
    // Without the blocker, showing a stored state would look like a click, and the nutrition page
    // would answer it by toggling that nutrient in the settings.
    const QSignalBlocker quiet(m_switch);
    m_switch->setChecked(m_locked || on);
}

} // namespace quillmere

#include "moc_nutrient_switch_row.cpp"
