/*
 * Builds one recipe's card and keeps it in step with the wizard model that the page's cards share.
 * The constructor creates the widgets once; refresh() then rewrites their texts, styles and
 * visibility from the model, so the card holds no selection state of its own. All and None write
 * to the model, refresh the card and then emit changed(), in that order. Ingredient rows and the
 * scale chips report a change, and the card follows with the same refresh and signal. Rows for
 * linked ingredients pass the target node up through linkRequested().
 */
#include "ui/screens/shopping/wizard_recipe_card.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/wizard_ingredient_row.h"
#include "ui/screens/shopping/wizard_linked_row.h"
#include "ui/screens/shopping/wizard_recipe_thumbnail.h"
#include "ui/screens/shopping/wizard_scale_selector.h"
#include "ui/screens/shopping/wizard_tap_row.h"
#include "ui/widgets/recipe_image.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTransform>
#include <QVBoxLayout>

namespace quillmere {

WizardRecipeCard::WizardRecipeCard(ShoppingListWizardModel& model, qsizetype nodeIndex,
    const RecipeImageServices& images, IngredientLayout layout, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_node(nodeIndex)
{
    setObjectName(QStringLiteral("wizardRecipeCard"));
    // The handlers connected below keep the node index and ask the model again when they run,
    // instead of holding on to this reference.
    const ResolvedRecipeNode& node = model.node(nodeIndex);
    const AppColors colors = appColors(parent);
    const auto l10n = contextCatalogue(parent ? static_cast<QObject*>(parent) : this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 8);
    column->setSpacing(0);

    m_header = new WizardTapRow(this);
    m_header->setObjectName(QStringLiteral("wizardCardHeader"));
    auto* head = new QHBoxLayout(m_header);
    head->setContentsMargins(10, 10, 12, 10);
    head->setSpacing(12);
    head->addWidget(makeWizardThumbnail(images, node.imagePath, node.recipeId, 48, m_header));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* title = new QLabel(node.title, m_header);
    title->setWordWrap(true);
    // Room for two lines and 4 spare pixels: a line spacing of 20 gives 2 × 20 + 4 = 44. A longer
    // title is cut off there.
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 4);
    title->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    titles->addWidget(title);
    m_countLine = new QLabel(m_header);
    // Set outright, so that the markup written by refresh() does not depend on Qt's guess at the
    // text format.
    m_countLine->setTextFormat(Qt::RichText);
    titles->addWidget(m_countLine);
    // The stretch gives the titles the spare width, which keeps the pill and the arrow at the
    // right edge.
    head->addLayout(titles, 1);
    m_pill = new QLabel(m_header);
    m_pill->setAlignment(Qt::AlignCenter);
    m_pill->setMinimumWidth(28);
    head->addWidget(m_pill);
    m_arrow = new QLabel(m_header);
    head->addWidget(m_arrow);
    column->addWidget(m_header);
    // Opening or closing stays within this card, so it refreshes itself and does not emit
    // changed().
    connect(m_header, &WizardTapRow::clicked, this, [this] {
        m_model.toggleExpand(m_node);
        refresh();
    });

    // Everything below the header sits in this one widget, so refresh() can fold the card with a
    // single setVisible().
    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    auto* divider = new QFrame(m_body);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors.border.name()));
    body->addWidget(divider);
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(8, 6, 8, 6);
    m_all = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/check.svg"), colors.accent), l10n->all(), m_body);
    m_none = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/radio_button_unchecked.svg"), colors.accent),
        l10n->none(), m_body);
    for (QPushButton* button : {m_all, m_none}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 4px 8px; min-height: 28px; }").arg(colors.accent.name()));
        tools->addWidget(button);
    }
    tools->addStretch(1);
    m_scales = new WizardScaleSelector(model, nodeIndex, m_body);
    tools->addWidget(m_scales);
    body->addLayout(tools);
    // The rows are built even while the card is folded, and in the node's order, so
    // ingredientRow(i) belongs to ingredient i. They are not added or removed later: a node with
    // other ingredients needs a new card.
    for (qsizetype i = 0; i < node.ingredients.size(); ++i) {
        auto* row = new WizardIngredientRow(model, nodeIndex, i, layout, m_body);
        body->addWidget(row);
        m_rows.append(row);
        connect(row, &WizardIngredientRow::toggled, this, [this] {
            refresh();
            emit changed();
        });
    }
    for (qsizetype i = 0; i < node.linkedIngredients.size(); ++i) {
        const LinkedIngredientRef& linked = node.linkedIngredients.at(i);
        // The row shows the title of the first option. With no options, value(0) yields a
        // default-made one, where at(0) would be out of range.
        auto* row = new WizardLinkedRow(linked.ingredient.name, linked.options.value(0).title, m_body);
        body->addWidget(row);
        m_linked.append(row);
        // The index i counts within linkedIngredients, not within the plain ingredients. The
        // target node is looked up at the click; if the model has none for this link, the click
        // does nothing.
        connect(row, &WizardLinkedRow::linkActivated, this, [this, i] {
            if (const std::optional<qsizetype> target = m_model.linkedNode(m_node, i))
                emit linkRequested(*target);
        });
    }
    column->addWidget(m_body);

    // The model changes first and the signal comes last, so a listener that reads the model or
    // this card already finds the new selection.
    connect(m_all, &QPushButton::clicked, this, [this] {
        m_model.selectAll(m_node);
        refresh();
        emit changed();
    });
    connect(m_none, &QPushButton::clicked, this, [this] {
        m_model.unselectAll(m_node);
        refresh();
        emit changed();
    });
    // The selector has already stored the new scale and restyled its chips when this arrives; the
    // refresh brings the count line and the ingredient rows up to date.
    connect(m_scales, &WizardScaleSelector::changed, this, [this] {
        refresh();
        emit changed();
    });
    // Comes last because refresh() uses the labels, the body, the scale selector and the rows
    // without checking that they exist.
    refresh();
}

// Copies the node's present state into the widgets. It emits none of the card's signals, so the
// page can call it from its handler for changed() without starting a loop.
void WizardRecipeCard::refresh()
{
    const AppColors colors = appColors(this);
    const ResolvedRecipeNode& node = m_model.node(m_node);
    const qsizetype selected = m_model.selectedCount(m_node);
    // With 3 of 8 chosen this reads "3/8 ingredients". The total covers the plain ingredients;
    // linked ones are kept in a separate list and are not in it.
    QString line = QStringLiteral("<span style=\"color:%1\">%2/%3 ingredients</span>")
                       .arg(colors.inkMuted.name())
                       .arg(selected)
                       .arg(node.ingredients.size());
    // The tag's background is the accent at 15% opacity. It has to be written with HexArgb, since
    // name() by itself drops the alpha.
    QColor tint = colors.accent;
    tint.setAlphaF(0.15);
    // A node with a parent recipe came in through another recipe's link, and is tagged for it.
    if (node.parentRecipeId)
        line += QStringLiteral(" &nbsp;<span style=\"background:%1; color:%2\">&nbsp;linked&nbsp;</span>")
                    .arg(tint.name(QColor::HexArgb), colors.accent.name());
    // The unscaled case shows no factor at all.
    if (node.scale != 1.0)
        line += QStringLiteral(" &nbsp;<b>%1x</b>").arg(ShoppingListWizardModel::scaleText(node.scale));
    m_countLine->setText(line);

    m_pill->setText(QString::number(selected));
    // Accent from one chosen ingredient on, muted at zero; the fill below is the same colour at
    // 15% opacity, so the two stay matched.
    const QColor pillInk = selected >= 1 ? colors.accent : colors.inkMuted;
    QColor pillFill = pillInk;
    pillFill.setAlphaF(0.15);
    m_pill->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; padding: 2px 8px; font-weight: 700;")
                              .arg(pillFill.name(QColor::HexArgb), pillInk.name()));
    const bool expanded = m_model.isExpanded(m_node);
    // One icon serves both states: it points down when folded and is turned by 180 degrees when
    // open.
    QPixmap arrow = AppIcons::pixmap(QStringLiteral(":/icons/expand_more.svg"), 22, colors.inkMuted, devicePixelRatioF());
    if (expanded)
        arrow = arrow.transformed(QTransform().rotate(180));
    m_arrow->setPixmap(arrow);
    m_body->setVisible(expanded);
    // The chips and rows are refreshed even while the body is hidden, so they are current when it
    // opens.
    m_scales->refresh();
    for (WizardIngredientRow* row : m_rows)
        row->refresh();
}

void WizardRecipeCard::paintEvent(QPaintEvent*)
{
    // The half-pixel inset keeps the outline whole: a 1-pixel pen is centred on its path, so on a
    // card 300 wide the path runs from 0.5 to 299.5 and the stroke covers 0 to 300. Without it the
    // outer half would be clipped.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const AppColors colors = appColors(this);
    painter.setPen(QPen(colors.border, 1));
    painter.setBrush(colors.surface);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

} // namespace quillmere

#include "moc_wizard_recipe_card.cpp"
