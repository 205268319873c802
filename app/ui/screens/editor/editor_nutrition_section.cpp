/*
 * Shows one of two stacked faces: a card that asks for a calculation, or a panel with the calories
 * and three macro chips. Both are built once in the constructor; setNutrition() then picks the
 * face and fills the panel, while setCalculating() holds back further requests during a run. User
 * actions leave as signals and the record itself is not kept, just the texts made from it. A theme
 * change redraws the two icons, whose ink is fixed when they are made.
 */
#include "ui/screens/editor/editor_nutrition_section.h"

#include "l10n/context_catalogue.h"
#include "theme/app_icons.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/editor/macro_figures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace quillmere {

namespace {

struct MacroLook {
    const char* label;
    QColor color;
};

// The order must match the values array in setNutrition(): protein, carbohydrates, fat. One chip
// is built per entry, so an entry added here without a value there would make that loop read past
// the array's end.
const MacroLook kMacros[] = {{"Protein", QColor(0x4C, 0xAF, 0x50)}, {"Carbs", QColor(0x21, 0x96, 0xF3)},
    {"Fat", QColor(0xFF, 0x98, 0x00)}};

} // namespace

EditorNutritionSection::EditorNutritionSection(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("editorNutritionSection"));
    const auto l10n = contextCatalogue(this);
    m_faces = new QStackedLayout(this);
    m_card = new QPushButton(l10n->nutritionCalculate() + QLatin1Char('\n') + l10n->nutritionMatchingIngredients());
    m_card->setObjectName(QStringLiteral("calculateNutritionCard"));
    m_card->setMinimumHeight(72);
    m_card->setCursor(Qt::PointingHandCursor);
    m_card->setStyleSheet(QStringLiteral(
        "QPushButton#calculateNutritionCard { text-align: left; padding: 12px 16px; border-radius: 16px;"
        " border: 1px solid palette(highlight); font-weight: 600; }"));
    // The flag backs up the disabled state that setCalculating() gives the card. Recalculate
    // relies on being disabled.
    connect(m_card, &QPushButton::clicked, this, [this] {
        if (!m_calculating)
            Q_EMIT calculateRequested();
    });
    // Page 0 must be the card and page 1 the panel, as setNutrition() selects them by number.
    m_faces->addWidget(m_card);
    m_faces->addWidget(buildPanel());
}

QWidget* EditorNutritionSection::buildPanel()
{
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("nutritionPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 12, 16, 12);
    auto* top = new QHBoxLayout;
    m_calories = new QLabel;
    m_calories->setObjectName(QStringLiteral("nutritionCalories"));
    QFont big = m_calories->font();
    big.setPixelSize(22);
    big.setBold(true);
    m_calories->setFont(big);
    top->addWidget(m_calories, 1);
    m_recalculate = new QPushButton;
    m_recalculate->setObjectName(QStringLiteral("nutritionRecalculate"));
    m_recalculate->setToolTip(contextCatalogue(this)->nutritionRecalculate());
    m_clear = new QPushButton;
    m_clear->setObjectName(QStringLiteral("nutritionClear"));
    m_clear->setToolTip(contextCatalogue(this)->actionClear());
    // Glyphs, not text characters: the button rule's padding left a text glyph 4 px of room.
    for (QPushButton* button : {m_recalculate, m_clear}) {
        button->setFlat(true);
        button->setFixedSize(36, 36);
        button->setIconSize(QSize(kIconSize, kIconSize));
        // A radius of 18 is half the 36 pixel side, which makes the button's shape a circle.
        button->setStyleSheet(QStringLiteral("QPushButton { padding: 0; background: transparent; border-radius: 18px; }"));
        top->addWidget(button);
    }
    // Needs both buttons to exist, since it sets an icon on each without a check.
    paintIcons();
    connect(m_recalculate, &QPushButton::clicked, this, &EditorNutritionSection::calculateRequested);
    connect(m_clear, &QPushButton::clicked, this, &EditorNutritionSection::clearRequested);
    column->addLayout(top);
    auto* chips = new QHBoxLayout;
    for (const MacroLook& look : kMacros) {
        auto* chip = new QLabel;
        chip->setAlignment(Qt::AlignCenter);
        chip->setMinimumHeight(52);
        QColor tint = look.color;
        tint.setAlphaF(0.1);
        QColor edge = look.color;
        edge.setAlphaF(0.3);
        // The HexArgb form carries the alpha into the style sheet; the plain colour name would
        // drop it and paint the chip in full colour.
        chip->setStyleSheet(QStringLiteral("QLabel { border-radius: 8px; background: %1; border: 1px solid %2; }")
                                .arg(tint.name(QColor::HexArgb), edge.name(QColor::HexArgb)));
        // Label and colour travel with the chip as properties, so setNutrition() can rebuild its
        // text without going back to the table.
        chip->setProperty("macroLabel", QString::fromLatin1(look.label));
        chip->setProperty("macroColor", look.color);
        chips->addWidget(chip, 1);
        m_macros.append(chip);
    }
    column->addLayout(chips);
    return panel;
}

void EditorNutritionSection::paintIcons()
{
    const QColor ink = appColors(this).inkSecondary;
    m_recalculate->setIcon(AppIcons::icon(QStringLiteral(":/icons/refresh.svg"), ink, kIconSize));
    m_clear->setIcon(AppIcons::icon(QStringLiteral(":/icons/close.svg"), ink, kIconSize));
}

bool EditorNutritionSection::event(QEvent* event)
{
    // The event goes on to QWidget in either case, so the base class still does its own handling.
    if (event->type() == ThemeApplier::themeChangeEventType())
        paintIcons();
    return QWidget::event(event);
}

void EditorNutritionSection::setNutrition(const std::optional<NutritionData>& nutrition)
{
    // Without a record the panel is hidden but not emptied: macroText() keeps answering with the
    // last figures until new ones arrive.
    m_faces->setCurrentIndex(nutrition ? 1 : 0);
    if (!nutrition)
        return;
    m_calories->setText(MacroFigures::calories(nutrition->calories) + QStringLiteral(" cal"));
    const std::optional<double> values[] = {nutrition->protein, nutrition->carbohydrates, nutrition->fat};
    for (int i = 0; i < m_macros.size(); ++i) {
        QLabel* chip = m_macros.at(i);
        const QColor color = chip->property("macroColor").value<QColor>();
        // The plain value is stored separately because the chip's own text is markup. With a
        // formatted value of 12 the property holds "12g", which macroText() returns.
        chip->setProperty("macroValue", MacroFigures::value(values[i]) + QLatin1Char('g'));
        chip->setText(QStringLiteral("<b style='color:%1; font-size:15px'>%2g</b><br><small>%3</small>")
                          .arg(color.name(), MacroFigures::value(values[i]).toHtmlEscaped(),
                              chip->property("macroLabel").toString()));
    }
}

QString EditorNutritionSection::macroText(int index) const
{
    // An index out of range gives an empty string, and so does a chip that has not been filled
    // yet.
    return index >= 0 && index < m_macros.size() ? m_macros.at(index)->property("macroValue").toString() : QString();
}

// Clear stays enabled during a calculation; just the two ways of starting another one are blocked.
void EditorNutritionSection::setCalculating(bool calculating)
{
    m_calculating = calculating;
    m_card->setEnabled(!calculating);
    m_recalculate->setEnabled(!calculating);
}

} // namespace quillmere

#include "moc_editor_nutrition_section.cpp"
