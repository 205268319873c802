/*
 * Draws one ingredient of a recipe node and lets a click tick it in or out. The row stores no copy
 * of the ingredient, only its node and ingredient index, and looks it up in the model each time,
 * so both indexes must stay valid for the row's life. A click changes the model first, then
 * refresh() redraws from it, then toggled() tells the owner. The tick and badge getters read the
 * widgets, and so report what the last refresh() showed.
 */
#include "ui/screens/shopping/wizard_ingredient_row.h"

#include "data/ingredient_images.h"
#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/shopping/shopping_list_wizard_model.h"
#include "theme/emoji_font.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/wizard_check_mark.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace quillmere {

namespace {

// Trimming drops the joining space when one part is missing: "2" with no unit gives "2", and two
// empty parts give an empty string, which refresh() tests for.
QString joined(const ScaledQuantity& quantity)
{
    return (quantity.amount + u' ' + quantity.unit).trimmed();
}

// A style sheet set again costs a restyle of the label even when it is the same text.
void restyle(QWidget* widget, const QString& style)
{
    if (widget->styleSheet() != style)
        widget->setStyleSheet(style);
}

} // namespace

WizardIngredientRow::WizardIngredientRow(ShoppingListWizardModel& model, qsizetype nodeIndex,
    qsizetype ingredientIndex, IngredientLayout layout, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_node(nodeIndex)
    , m_ingredient(ingredientIndex)
    , m_layout(layout)
{
    setObjectName(QStringLiteral("wizardIngredientRow"));
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(10);
    m_mark = new WizardCheckMark(this);
    row->addWidget(m_mark);
    m_emoji = new QLabel(this);
    m_emoji->setFont(emojiFont(m_emoji->font()));
    m_emoji->setStyleSheet(QStringLiteral("font-size: 20px;"));
    m_emoji->setFixedWidth(28);
    row->addWidget(m_emoji);
    m_amount = new QLabel(this);
    if (layout == IngredientLayout::columnar) {
        m_amount->setFixedWidth(72);
        row->addWidget(m_amount);
    } else {
        // The inline layout writes the amount into the name label, so this label stays out of the
        // row and hidden; otherwise it would lie loose over the other widgets.
        m_amount->hide();
    }
    m_name = new QLabel(this);
    m_name->setWordWrap(true);
    m_name->setTextFormat(Qt::RichText);
    row->addWidget(m_name, 1);
    m_pantry = new QLabel(contextCatalogue(parent)->shoppingPantryBadge(), this);
    m_pantry->setObjectName(QStringLiteral("pantryBadge"));
    row->addWidget(m_pantry);
    refresh();
}

QString WizardIngredientRow::amountText() const
{
    const ResolvedIngredient& ingredient = m_model.node(m_node).ingredients.at(m_ingredient);
    return joined(m_model.scaledAmountWithUnit(m_node, ingredient));
}

QString WizardIngredientRow::nameText() const
{
    return m_model.node(m_node).ingredients.at(m_ingredient).ingredient.name;
}

bool WizardIngredientRow::isTicked() const
{
    return m_mark->isChecked();
}

bool WizardIngredientRow::showsPantryBadge() const
{
    // isHidden() tells whether the badge itself was hidden. isVisible() would also be false while
    // the row or its window is not yet shown.
    return !m_pantry->isHidden();
}

bool WizardIngredientRow::isStruckThrough() const
{
    return m_name->text().contains(QStringLiteral("line-through"));
}

void WizardIngredientRow::refresh()
{
    const AppColors colors = appColors(this);
    const ResolvedIngredient& ingredient = m_model.node(m_node).ingredients.at(m_ingredient);
    const QString id = ingredient.ingredient.id;
    const bool selected = m_model.isSelected(m_node, id);
    const bool pantry = m_model.isPantryMatch(id);
    const ScaledQuantity quantity = m_model.scaledAmountWithUnit(m_node, ingredient);
    m_mark->setColor(colors.accent);
    m_mark->setChecked(selected);

    m_emoji->setText(IngredientImages::getEmoji(ingredient.ingredient.name, std::nullopt,
        quantity.unit.isEmpty() ? std::nullopt : std::optional(quantity.unit)));
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(m_emoji->graphicsEffect());
    // The effect is made on the first refresh and reused after that; the label owns it once it is
    // set.
    if (!fade) {
        fade = new QGraphicsOpacityEffect(m_emoji);
        m_emoji->setGraphicsEffect(fade);
    }
    fade->setOpacity(selected ? 1.0 : 0.4);

    const QColor ink = selected ? colors.ink : colors.inkMuted;
    const QString amount = joined(quantity).toHtmlEscaped();
    // A pantry match that is not ticked is still wanted, only not now: it is never struck.
    const QString decoration = !selected && !pantry ? QStringLiteral("line-through") : QStringLiteral("none");
    // The label renders rich text, so the name is escaped to keep characters such as "&" or "<"
    // literal. Both values go into one arg() call, so a "%1" inside a name is not taken for a
    // placeholder.
    const QString name = QStringLiteral("<span style=\"text-decoration:%1\">%2</span>")
                             .arg(decoration, ingredient.ingredient.name.toHtmlEscaped());
    if (m_layout == IngredientLayout::columnar) {
        m_amount->setText(amount);
        restyle(m_amount, QStringLiteral("color: %1; font-weight: 600;").arg(ink.name()));
        m_name->setText(name);
    } else {
        m_name->setText(amount.isEmpty() ? name : QStringLiteral("<b>%1</b> %2").arg(amount, name));
    }
    restyle(m_name, QStringLiteral("color: %1;").arg(ink.name()));

    m_pantry->setVisible(pantry);
    // The colour is written with HexArgb because plain name() drops the alpha: 0.15 of 255 is 38,
    // so the text starts with "#26".
    QColor tint = colors.accent;
    tint.setAlphaF(0.15);
    restyle(m_pantry, QStringLiteral("background: %1; color: %2; border-radius: 6px; padding: 1px 6px; font-size: 11px;")
                                .arg(tint.name(QColor::HexArgb), colors.accent.name()));
}

// Accepting the press keeps it from passing on to the parent. Pressing another button while the
// left one is held clears m_pressed and so cancels the click.
void WizardIngredientRow::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

// Releasing outside the row leaves the tick as it was, so a press can be called off by dragging
// away. m_pressed is still written after toggled(), so a listener must not delete the row inside
// its slot.
void WizardIngredientRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && rect().contains(event->position().toPoint())) {
        m_model.toggleIngredient(m_node, m_model.node(m_node).ingredients.at(m_ingredient).ingredient.id);
        refresh();
        emit toggled();
    }
    m_pressed = false;
    event->accept();
}

} // namespace quillmere

#include "moc_wizard_ingredient_row.cpp"
