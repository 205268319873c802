/*
 * Shows the wizard step in which the user picks among linked recipes, and keeps its bottom button
 * in step with the model. rebuild() makes one card per conflict and gives it only the conflict's
 * index, so it has to run again when the model's conflicts change. A card's changed() leads to
 * refresh(), which asks the model whether the choices are complete and then updates the button and
 * the cards.
 */
#include "ui/screens/shopping/wizard_conflict_page.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "ui/screens/shopping/wizard_bottom_bar.h"
#include "ui/screens/shopping/wizard_conflict_card.h"
#include "ui/screens/shopping/wizard_page_heading.h"
#include "ui/widgets/centred_scroll_column.h"
#include "utils/responsive.h"

#include <QVBoxLayout>

namespace quillmere {

WizardConflictPage::WizardConflictPage(ShoppingListWizardModel& model, const RecipeImageServices& images, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_images(images)
{
    setObjectName(QStringLiteral("wizardConflictPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* scroller = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 16, 16, 16), this);
    m_column = scroller->column();
    m_column->setSpacing(12);
    const auto l10n = contextCatalogue(parent);
    addWizardHeading(m_column, scroller->columnWidget(), l10n->shoppingChooseLinkedRecipes(),
        l10n->shoppingChooseLinkedRecipesHint());
    // The stretch must be in place before rebuild() runs, because that inserts at count() - 1:
    // with 4 items a card goes in at 3 and the next at 4, so cards keep the conflicts' order.
    m_column->addStretch(1);
    page->addWidget(scroller, 1);
    m_bottom = new WizardBottomBar(this);
    page->addWidget(m_bottom);
    connect(m_bottom, &WizardBottomBar::triggered, this, &WizardConflictPage::continueRequested);
    rebuild();
}

void WizardConflictPage::rebuild()
{
    qDeleteAll(m_cards);
    m_cards.clear();
    QWidget* host = m_column->parentWidget();
    for (qsizetype i = 0; i < m_model.conflicts().size(); ++i) {
        auto* card = new WizardConflictCard(m_model, i, m_images, host);
        // After the heading's two labels and the gap, before the stretch.
        m_column->insertWidget(m_column->count() - 1, card);
        m_cards.append(card);
        connect(card, &WizardConflictCard::changed, this, &WizardConflictPage::refresh);
    }
    refresh();
}

// Updates the existing cards without replacing them, so the card whose signal led here is still
// alive when its emit returns.
void WizardConflictPage::refresh()
{
    const bool ready = m_model.everyConflictChosen();
    const auto l10n = contextCatalogue(this);
    m_bottom->setAction(QStringLiteral(":/icons/arrow_forward.svg"),
        ready ? l10n->actionContinue() : l10n->shoppingSelectRecipesForAll(), ready, false);
    for (WizardConflictCard* card : m_cards)
        card->refresh();
}

} // namespace quillmere

#include "moc_wizard_conflict_page.cpp"
