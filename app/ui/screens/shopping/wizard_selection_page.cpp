/*
 * Shows one card per node of the wizard model and keeps the page's totals in step with them.
 * rebuild() creates the cards and refresh() updates the count, the notice, the button and the
 * cards from the model. When a card reports a change, the page refreshes as a whole and then
 * passes changed() on. A card's link request goes to scrollToAndExpand(), which opens the target
 * card and moves the view to it. Cards and nodes share their index, so rebuild() has to run
 * whenever the model's nodes change.
 */
#include "ui/screens/shopping/wizard_selection_page.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/wizard_bottom_bar.h"
#include "ui/screens/shopping/wizard_page_heading.h"
#include "ui/screens/shopping/wizard_recipe_card.h"
#include "ui/widgets/centred_scroll_column.h"
#include "utils/responsive.h"

#include <QEasingCurve>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quillmere {

// The model and the image services are held by reference and used again by each rebuild(), so both
// must outlive the page.
WizardSelectionPage::WizardSelectionPage(ShoppingListWizardModel& model, const RecipeImageServices& images,
    IngredientLayout layout, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_images(images)
    , m_layout(layout)
{
    setObjectName(QStringLiteral("wizardSelectionPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* scroller = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 16, 16, 16), this);
    m_scroll = scroller;
    m_column = scroller->column();
    m_column->setSpacing(12);
    m_count = addWizardHeading(m_column, scroller->columnWidget(), contextCatalogue(parent)->shoppingSelectIngredients(), QString());
    m_notice = new QLabel(scroller->columnWidget());
    m_notice->setObjectName(QStringLiteral("wizardLimitNotice"));
    m_notice->setWordWrap(true);
    const AppColors colors = appColors(parent);
    QColor tint = colors.accent;
    tint.setAlphaF(0.12);
    m_notice->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 10px 12px;")
                                .arg(tint.name(QColor::HexArgb), colors.ink.name()));
    m_column->addWidget(m_notice);
    // This stretch must stay the last item: it keeps the cards at the top, and rebuild() counts
    // back from it to find their place.
    m_column->addStretch(1);
    page->addWidget(scroller, 1);
    m_bottom = new WizardBottomBar(this);
    page->addWidget(m_bottom);
    connect(m_bottom, &WizardBottomBar::triggered, this, &WizardSelectionPage::reviewRequested);
    rebuild();
}

void WizardSelectionPage::rebuild()
{
    // Deleting a card also removes it from the layout and cuts its connections. The deletion is
    // immediate, so rebuild() must not run inside a handler of a card's own signal, which would
    // return into a destroyed object.
    qDeleteAll(m_cards);
    m_cards.clear();
    QWidget* host = m_column->parentWidget();
    for (qsizetype i = 0; i < m_model.nodeCount(); ++i) {
        auto* card = new WizardRecipeCard(m_model, i, m_images, m_layout, host);
        // Inserts just before the closing stretch: with 5 items in the column the first card goes
        // to index 4 and the next to index 5, which keeps the cards in node order.
        m_column->insertWidget(m_column->count() - 1, card);
        m_cards.append(card);
        connect(card, &WizardRecipeCard::changed, this, [this] {
            refresh();
            emit changed();
        });
        connect(card, &WizardRecipeCard::linkRequested, this, &WizardSelectionPage::scrollToAndExpand);
    }
    refresh();
}

void WizardSelectionPage::refresh()
{
    const auto l10n = contextCatalogue(this);
    const qsizetype total = m_model.totalSelected();
    m_count->setText(l10n->shoppingRecipesIngredientsSelected(m_model.nodeCount(), total));
    const RecipeResolutionResult& result = m_model.result();
    // With neither limit hit the notice is hidden, and the text it still receives below is not
    // seen.
    m_notice->setVisible(result.hitRecipeLimit || result.hitDepthLimit);
    // With both limits the recipe limit is the one named.
    m_notice->setText(result.hitRecipeLimit
            ? QStringLiteral("⚠ ") + l10n->shoppingRecipeLimitReached()
            : QStringLiteral("⚠ ") + l10n->shoppingRecipeLinksTooDeep());
    // Review opens from one chosen ingredient on; the same total feeds the count line, the label
    // and this test.
    m_bottom->setAction(QStringLiteral(":/icons/arrow_forward.svg"), l10n->reviewAndAddItems(total), total >= 1, true);
    for (WizardRecipeCard* card : m_cards)
        card->refresh();
}

void WizardSelectionPage::scrollToAndExpand(qsizetype nodeIndex)
{
    if (nodeIndex < 0 || nodeIndex >= m_cards.size())
        return;
    // A toggle would fold a card that is already open, hence expand().
    m_model.expand(nodeIndex);
    m_cards[nodeIndex]->refresh();
    // A rebuild() may delete the card before the timer fires; the guarded pointers then turn null
    // and the scroll is dropped.
    QPointer<WizardRecipeCard> card = m_cards[nodeIndex];
    QPointer<QScrollArea> scroll = m_scroll;
    // After the next layout pass, so the expanded card has its place.
    QTimer::singleShot(0, this, [card, scroll] {
        if (!card || !scroll || !card->isVisible())
            return;
        const int top = card->mapTo(scroll->widget(), QPoint(0, 0)).y();
        // A card at 900 in a view 600 high gives 900 - 60 = 840, which leaves a tenth of the view
        // above it.
        const int target = top - int(scroll->viewport()->height() * 0.1);
        QScrollBar* bar = scroll->verticalScrollBar();
        auto* motion = new QPropertyAnimation(bar, "value", bar);
        motion->setDuration(400);
        motion->setEasingCurve(QEasingCurve::InOutCubic);
        motion->setStartValue(bar->value());
        // Cards near either end cannot reach that place: a top of 16 gives 16 - 60 = -44, which
        // becomes the bar's minimum. The animation is a child of the bar and deletes itself when
        // it stops.
        motion->setEndValue(std::clamp(target, bar->minimum(), bar->maximum()));
        motion->start(QAbstractAnimation::DeleteWhenStopped);
    });
}

} // namespace quillmere

#include "moc_wizard_selection_page.cpp"
