/*
 * Offers fixed scales for one recipe node and writes the chosen one to the model. The widget keeps
 * no choice of its own: refresh() asks selectedChip(), which compares the chips with the model's
 * scale, so a scale set elsewhere shows after the next refresh. A click stores the value, restyles
 * the chips and then emits changed(), so the card that listens reads the new scale.
 */
#include "ui/screens/shopping/wizard_scale_selector.h"

#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/theme_context.h"
#include "ui/widgets/icon_view.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quillmere {

WizardScaleSelector::WizardScaleSelector(ShoppingListWizardModel& model, qsizetype nodeIndex, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_node(nodeIndex)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(new IconView(QStringLiteral(":/icons/straighten.svg"), 16, [](const AppColors& c) { return c.inkMuted; }, this));
    for (double value : ShoppingListWizardModel::scaleChips) {
        auto* chip = new QPushButton(ShoppingListWizardModel::chipLabel(value), this);
        chip->setObjectName(QStringLiteral("wizardScaleChip"));
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFixedHeight(28);
        row->addWidget(chip);
        m_chips.append(chip);
        // The value is captured by copy, as the loop variable is gone by the time of a click.
        connect(chip, &QPushButton::clicked, this, [this, value] {
            m_model.setWizardScale(m_node, value);
            refresh();
            emit changed();
        });
    }
    refresh();
}

// The first matching chip wins. A scale of 1.5 lies near none of them and gives -1. The bound of 4
// has to follow the length of scaleChips.
int WizardScaleSelector::selectedChip() const
{
    for (int i = 0; i < 4; ++i) {
        if (ShoppingListWizardModel::isChipSelected(ShoppingListWizardModel::scaleChips[i], m_model.wizardScale(m_node)))
            return i;
    }
    return -1;
}

void WizardScaleSelector::refresh()
{
    const AppColors colors = appColors(this);
    QColor tint = colors.accent;
    tint.setAlphaF(0.25);
    const int chosen = selectedChip();
    // Restyles the whole row, which also clears the chip chosen before. With -1 no index matches,
    // so all are drawn plain.
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool on = i == chosen;
        m_chips[i]->setStyleSheet(on
                ? QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 14px; padding: 0 10px; font-weight: 700; min-height: 28px; }")
                      .arg(tint.name(QColor::HexArgb), colors.accent.name())
                : QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 14px; padding: 0 10px; min-height: 28px; }")
                      .arg(colors.inkSecondary.name(), colors.border.name()));
    }
}

} // namespace quillmere

#include "moc_wizard_scale_selector.cpp"
