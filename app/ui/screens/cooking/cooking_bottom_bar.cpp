/*
 * Builds the row of step buttons and adapts it to the place in the recipe. The constructor hands
 * each callback to its button and sets the state for no steps; after that the owner calls setStep
 * at every change of step, since a press only runs its callback and leaves the row as it is.
 */
#include "ui/screens/cooking/cooking_bottom_bar.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/cooking/cooking_icon_button.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quillmere {

CookingBottomBar::CookingBottomBar(Actions actions, QWidget* parent) : QWidget(parent)
{
    const AppColors colors = appColors(parent ? parent : this);
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 8, 16, 16);
    auto* row = new QWidget(this);
    row->setMaximumWidth(520);
    outer->addWidget(row);
    auto* buttons = new QHBoxLayout(row);
    buttons->setContentsMargins(0, 0, 0, 0);

    m_back = new CookingIconButton(QStringLiteral(":/icons/arrow_back.svg"), colors.ink, 36, l10n->cookingPreviousStep(),
        std::move(actions.previous), row);
    m_back->setDisabledColor(colors.inkMuted);
    m_timer = new CookingIconButton(QStringLiteral(":/icons/timer.svg"), colors.ink, 36, l10n->cookingSetTimer(),
        std::move(actions.timer), row);
    m_next = new CookingIconButton(QStringLiteral(":/icons/arrow_forward.svg"), colors.ink, 36, l10n->cookingNextStep(),
        std::move(actions.next), row);
    m_next->setDisabledColor(colors.inkMuted);
    m_finish = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/check.svg"), colors.onAccent, 20),
        l10n->cookingFinish(), row);
    m_finish->setProperty("variant", QStringLiteral("filled"));
    m_finish->setCursor(Qt::PointingHandCursor);
    m_finish->setMinimumHeight(44);
    m_finish->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 22px;"
                                           " padding: 0 22px; font-weight: 600; }")
                                .arg(colors.accent.name(QColor::HexArgb), colors.onAccent.name(QColor::HexArgb)));
    // The callback moves into the lambda, and an empty one makes the press do nothing.
    connect(m_finish, &QPushButton::clicked, this, [finish = std::move(actions.finish)] {
        if (finish)
            finish();
    });
    // The stretches share out the spare width evenly. Next and Finish have none between them
    // because setStep shows just one of the two, so they take turns in one place.
    buttons->addStretch(1);
    buttons->addWidget(m_back);
    buttons->addStretch(1);
    buttons->addWidget(m_timer);
    buttons->addStretch(1);
    buttons->addWidget(m_next);
    buttons->addWidget(m_finish);
    buttons->addStretch(1);
    // Until the owner reports steps, back and next are disabled and Finish is hidden.
    setStep(0, 0);
}

void CookingBottomBar::setStep(int currentStep, int stepCount)
{
    // Steps count from zero: of three, step 2 is the last. The test for stepCount > 0 keeps a
    // current step of -1 from passing as the last step of an empty recipe.
    const bool last = stepCount > 0 && currentStep == stepCount - 1;
    m_back->setEnabled(currentStep >= 1);
    m_next->setVisible(!last);
    m_next->setEnabled(currentStep < stepCount - 1);
    m_finish->setVisible(last);
}

} // namespace quillmere

#include "moc_cooking_bottom_bar.cpp"
