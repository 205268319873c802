/*
 * Shows what is about to be added and where, reading it all from the wizard model. The heading,
 * the destination picker, the meal-plan card and the preview scroll together, while the bottom bar
 * stays below them. Changes in the picker or the meal-plan card are forwarded as changed() and a
 * press on the bar as addRequested(); the page does not redraw itself on these, so the listener
 * has to call refresh(). That method updates the count, both cards, the preview and the button in
 * one pass.
 */
#include "ui/screens/shopping/wizard_review_page.h"

#include "data/ingredient_images.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/wizard_bottom_bar.h"
#include "ui/screens/shopping/wizard_list_destination_picker.h"
#include "ui/screens/shopping/wizard_meal_plan_card.h"
#include "ui/screens/shopping/wizard_page_heading.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/icon_view.h"
#include "utils/responsive.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmere {

WizardReviewPage::WizardReviewPage(ShoppingListWizardModel& model, QDate today, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("wizardReviewPage"));
    const AppColors colors = appColors(parent);
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* scroller = new CentredScrollColumn(int(Responsive::kMaxContentWidth), QMargins(16, 16, 16, 16), this);
    QVBoxLayout* column = scroller->column();
    QWidget* host = scroller->columnWidget();
    column->setSpacing(12);
    // The subtitle starts empty, as refresh() writes the count into it.
    m_count = addWizardHeading(column, host, contextCatalogue(parent)->shoppingReviewAndAdd(), QString());
    m_picker = new WizardListDestinationPicker(model, host);
    column->addWidget(m_picker);
    m_mealPlan = new WizardMealPlanCard(model, today, host);
    column->addWidget(m_mealPlan);
    auto* divider = new QFrame(host);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name()));
    column->addWidget(divider);
    auto* previewHead = new QHBoxLayout;
    previewHead->setSpacing(8);
    previewHead->addWidget(new IconView(QStringLiteral(":/icons/kitchen.svg"), 18, [](const AppColors& c) { return c.accent; }, host));
    auto* previewTitle = new QLabel(l10n->combinedIngredients(), host);
    previewTitle->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    previewHead->addWidget(previewTitle, 1);
    column->addLayout(previewHead);
    // The preview has a widget and layout to itself, so rebuildPreview() can empty it without
    // touching the heading or the two cards above.
    m_preview = new QWidget(host);
    m_previewColumn = new QVBoxLayout(m_preview);
    m_previewColumn->setContentsMargins(0, 0, 0, 0);
    m_previewColumn->setSpacing(4);
    column->addWidget(m_preview);
    // Keeps the content at the top when it is shorter than the view.
    column->addStretch(1);
    // The scroller takes the spare height; the bar is added to the outer layout, not to the
    // scrolled column, and so stays in sight.
    page->addWidget(scroller, 1);
    m_bottom = new WizardBottomBar(this);
    page->addWidget(m_bottom);

    connect(m_picker, &WizardListDestinationPicker::changed, this, &WizardReviewPage::changed);
    connect(m_mealPlan, &WizardMealPlanCard::changed, this, &WizardReviewPage::changed);
    connect(m_bottom, &WizardBottomBar::triggered, this, &WizardReviewPage::addRequested);
    // Must follow the creation of the children, since refresh() uses them unchecked.
    refresh();
}

// Keeps a copy because later refreshes group by it again, then redraws at once. Until the first
// call the grouping runs with default-made mappings.
void WizardReviewPage::setUserMappings(const IngredientCategoryMappings& mappings)
{
    m_mappings = mappings;
    refresh();
}

QStringList WizardReviewPage::aisleHeadings() const
{
    return m_headings;
}

QStringList WizardReviewPage::previewLines() const
{
    return m_lines;
}

// Replaces the preview's labels with new ones for the model's present groups. The plain headings
// and lines are collected in the same pass, so aisleHeadings() and previewLines() match the labels
// on screen.
void WizardReviewPage::rebuildPreview()
{
    QLayoutItem* item = nullptr;
    // takeAt() just detaches the item, and a layout item does not own its widget, so both have to
    // be deleted. Leaving the widget would keep the old label as a child of the preview.
    while ((item = m_previewColumn->takeAt(0))) {
        delete item->widget();
        delete item;
    }
    m_headings.clear();
    m_lines.clear();
    const AppColors colors = appColors(this);
    for (const CombinedAisleGroup& group : m_model.combinedByAisle(m_mappings)) {
        // Uppercased before it is escaped for the label, as toUpper() on escaped text would alter
        // the entities too. The list keeps the unescaped form.
        const QString heading = getShoppingCategoryDisplayName(group.categoryId).toUpper();
        m_headings.append(heading);
        auto* label = new QLabel(QStringLiteral("<span style=\"letter-spacing:1px\"><b>%1</b></span> "
                                                "<span style=\"color:%2\">%3</span>")
                                     .arg(heading.toHtmlEscaped(), colors.inkMuted.name())
                                     .arg(group.lines.size()),
            m_preview);
        label->setObjectName(QStringLiteral("wizardAisleHeading"));
        label->setContentsMargins(0, 10, 0, 2);
        m_previewColumn->addWidget(label);
        for (const CombinedIngredient& line : group.lines) {
            // An empty unit is passed on as no unit. When no picture is found for the ingredient,
            // the pan emoji below stands in.
            const std::optional<IngredientVisual> visual = IngredientImages::getVisual(line.name, std::nullopt,
                line.unit.isEmpty() ? std::nullopt : std::optional(line.unit));
            // Trimming covers missing parts: "200" and "g" give "200 g", "2" without a unit gives
            // "2", and neither gives an empty string. The next line then yields "200 g flour", or
            // plain "flour" without a leading space.
            const QString amount = (line.amount + u' ' + line.unit).trimmed();
            m_lines.append((amount + u' ' + line.name).trimmed());
            QString text = emojiHtml(visual ? visual->emoji : QStringLiteral("🥘")) + QStringLiteral(" &nbsp;");
            if (!amount.isEmpty())
                text += QStringLiteral("<b>%1</b> ").arg(amount.toHtmlEscaped());
            // The label is rich text, so a name holding "<" or "&" would be read as markup if it
            // were not escaped.
            text += line.name.toHtmlEscaped();
            // The recipes are named from two on, where the line merges several sources. These
            // titles and the emoji are left out of previewLines().
            if (line.recipeTitles.size() >= 2)
                text += QStringLiteral("<br><i><span style=\"color:%1\">%2</span></i>")
                            .arg(colors.inkMuted.name(), line.recipeTitles.join(QStringLiteral(", ")).toHtmlEscaped());
            auto* row = new QLabel(text, m_preview);
            row->setObjectName(QStringLiteral("wizardPreviewLine"));
            row->setWordWrap(true);
            row->setTextFormat(Qt::RichText);
            m_previewColumn->addWidget(row);
        }
    }
}

void WizardReviewPage::refresh()
{
    const auto l10n = contextCatalogue(this);
    // Counts merged lines, not the ingredients ticked on the selection page; the same number goes
    // on the button.
    const qsizetype lines = m_model.combinedIngredients().size();
    m_count->setText(l10n->shoppingItemsFromRecipes(lines, m_model.distinctSelectedTitleCount()));
    m_picker->refresh();
    m_mealPlan->refresh();
    rebuildPreview();
    // While the model is adding, the label says so and a fixed false takes the place of canAdd().
    if (m_model.isAdding())
        m_bottom->setAction(QStringLiteral(":/icons/shopping_cart.svg"), l10n->shoppingAddingToList(), false, true);
    else
        m_bottom->setAction(QStringLiteral(":/icons/shopping_cart.svg"), l10n->shoppingAddItemsToList(lines),
            m_model.canAdd(), true);
    // Set on both paths, so a refresh after the adding has ended also clears the busy state.
    m_bottom->setBusy(m_model.isAdding());
}

} // namespace quillmere

#include "moc_wizard_review_page.cpp"
