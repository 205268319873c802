/*
 * Turns one finished calculation into a column of boxes: a match summary, warnings when there are
 * some, the recipe's nutrient card, one row per ingredient, a tip and a disclaimer. The
 * constructor does the whole job once and keeps no copy of the inputs; what stays is the warning
 * list and pointers to a few child widgets for the accessors. The builders return their box and
 * leave placing it to the constructor, so the call order there is the order on screen. Colours are
 * read from the theme while building. Taps leave as signals, a row's tap with its position in the
 * ingredient results.
 */
#include "ui/widgets/nutrition/nutrition_results_view.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/nutrition/nutrient_descriptors.h"
#include "services/nutrition/nutrition_review.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "theme/widget_theme.h"
#include "ui/widgets/nutrition/ingredient_breakdown_row.h"
#include "ui/widgets/nutrition/match_rate_ring.h"
#include "ui/widgets/nutrition/nutrition_box.h"
#include "ui/widgets/nutrition/nutrition_figures.h"
#include "ui/widgets/nutrition/nutrition_style.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/recipe_cards/recipe_card_text.h"
#include "utils/js_number.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace quillmere {

namespace {

// A widget without a theme counts as light, so the colour helpers below give it their light
// shades.
bool isDark(const QWidget* widget)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->brightness == Brightness::dark;
}

// Covers two gaps, no theme at all and a theme whose tertiary colour is unset; both give the
// fallback.
QColor tertiaryOr(const QWidget* widget, const QColor& fallback)
{
    const std::optional<ThemeData> theme = themeOf(widget);
    return theme && theme->colorScheme.tertiary.isValid() ? theme->colorScheme.tertiary : fallback;
}

QColor green(const QWidget* w)
{
    return isDark(w) ? QColor(0x81, 0xC7, 0x84) : QColor(0x43, 0xA0, 0x47);
}

QColor red(const QWidget* w)
{
    return isDark(w) ? QColor(0xE5, 0x73, 0x73) : QColor(0xE5, 0x39, 0x35);
}

// The theme's tertiary colour is consulted in dark mode alone, with a pale orange behind it when
// unset. Light mode uses a fixed deep orange whatever the theme says.
QColor warningInk(const QWidget* w)
{
    return isDark(w) ? tertiaryOr(w, QColor(0xFF, 0xB7, 0x4D)) : QColor(0xEF, 0x6C, 0x00);
}

// Labels here take their colour from the palette rather than a style sheet: a long recipe
// builds many of them.
QFrame* box(const QColor& fill, const QColor& border, QWidget* parent, const char* name)
{
    auto* frame = new NutritionBox(fill, border, parent);
    frame->setObjectName(QString::fromLatin1(name));
    return frame;
}

// Works on its own copy of the colour, so one ink can serve as fill and border at different
// strengths, such as 0.08 and 0.2 for the tip box. It replaces the alpha the colour had.
QColor tint(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// The parent must not be null: its device pixel ratio is read to draw the pixmap at the right
// density. The fixed size keeps the label from taking up spare room in a row.
QLabel* iconLabel(const QString& path, const QColor& color, int size, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setPixmap(AppIcons::pixmap(path, size, color, parent->devicePixelRatioF()));
    l->setFixedSize(size, size);
    return l;
}

QString amountText(double value)
{
    return value >= 1 ? QString::number(std::llround(value)) : jsToFixed(value, 1);
}

// One entry of the nutrient card's table: a key to look up in the nutrition data and the catalogue
// method that names it. A null key stands for a divider, and its label pointer is null too, so it
// must not be called.
struct CardRow {
    const char* identifier;
    QString (AppLocalizations::*label)() const;
};

} // namespace

// The inputs die when the constructor returns, so the builders have to copy out what they need and
// no connection may hold a reference to them.
NutritionResultsView::NutritionResultsView(Inputs inputs, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("nutritionResultsView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 8);
    column->setSpacing(12);
    // Has to come before buildWarnings, which reads m_warnings instead of taking arguments. An
    // empty list leaves the box out altogether.
    m_warnings = nutritionValidationWarnings(inputs.result.nutrition, *contextCatalogue(this));
    column->addWidget(buildSummary(inputs));
    if (!m_warnings.isEmpty())
        column->addWidget(buildWarnings());
    column->addWidget(buildCard(inputs));
    column->addWidget(buildBreakdown(inputs));

    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);
    auto* tip = box(tint(inks.primary, 0.08), tint(inks.primary, 0.2), this, "nutritionTipBox");
    auto* tipRow = new QHBoxLayout(tip);
    tipRow->addWidget(iconLabel(QStringLiteral(":/icons/lightbulb_outlined.svg"), inks.primary, 20, tip));
    auto* tipText = plainTextLabel(contextCatalogue(this)->nutritionResultsTip(), 13,
        QFont::Normal, colors.inkSecondary, tip);
    tipText->setWordWrap(true);
    tipRow->addWidget(tipText, 1);
    column->addWidget(tip);

    const auto l10n = contextCatalogue(this);
    auto* disclaimer = box(colors.surfaceHigh, colors.border, this, "nutritionDisclaimerBox");
    auto* disclaimerRow = new QHBoxLayout(disclaimer);
    disclaimerRow->addWidget(iconLabel(QStringLiteral(":/icons/info_outlined.svg"), colors.inkMuted, 18, disclaimer));
    auto* disclaimerText = plainTextLabel(l10n->nutritionDisclaimer(), 12, QFont::Normal, colors.inkMuted, disclaimer);
    disclaimerText->setWordWrap(true);
    disclaimerRow->addWidget(disclaimerText, 1);
    column->addWidget(disclaimer);
    // Room for the last box to scroll above the sheet's bottom bar.
    column->addSpacing(80);
}

// Expects a percentage already rounded to a whole number. The bands are 80 and up, 50 to 79, and
// below 50: 79.6 arrives as 80 and is green, while 79.4 arrives as 79 and gets the warning colour.
QColor NutritionResultsView::matchColor(qint64 roundedPercent, const QWidget* themed)
{
    if (roundedPercent >= 80)
        return green(themed);
    if (roundedPercent >= 50)
        return warningInk(themed);
    return red(themed);
}

QWidget* NutritionResultsView::buildSummary(const Inputs& inputs)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);
    const double percentage = inputs.result.matchPercentage();
    const QColor color = matchColor(std::llround(percentage), this);
    auto* summary = box(colors.surfaceHigh, colors.border, this, "nutritionMatchSummary");
    auto* row = new QHBoxLayout(summary);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    // The ring gets the exact percentage, although its colour was chosen from the rounded one.
    m_ring = new MatchRateRing(percentage, color, tint(colors.inkMuted, 0.2), summary);
    row->addWidget(m_ring);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(plainTextLabel(l10n->nutritionMatchRate(), 16, QFont::DemiBold, colors.ink, summary));
    // The second number counts all ingredient results, so lines without a match are part of it.
    texts->addWidget(plainTextLabel(l10n->nutritionMatchedCount(inputs.result.matchedCount(),
                               int(inputs.result.ingredientResults.size())),
        13, QFont::Normal, colors.inkSecondary, summary));
    // Without manual edits the label is not made and m_editedCount stays null, which callers of
    // editedCountLabel have to expect.
    if (!inputs.manuallyEdited.isEmpty()) {
        m_editedCount = plainTextLabel(l10n->nutritionManuallyEditedCount(inputs.manuallyEdited.size()), 12,
            QFont::Medium, inks.primary, summary);
        texts->addWidget(m_editedCount);
    }
    row->addLayout(texts, 1);
    return summary;
}

// Call it with m_warnings filled and not empty; it has no check of its own and would otherwise
// draw a title and a hint with nothing between them.
QWidget* NutritionResultsView::buildWarnings()
{
    const auto l10n = contextCatalogue(this);
    const QColor ink = warningInk(this);
    auto* warnings = box(tint(ink, 0.1), tint(ink, 0.35), this, "nutritionWarningBox");
    auto* column = new QVBoxLayout(warnings);
    auto* header = new QHBoxLayout;
    header->addWidget(iconLabel(QStringLiteral(":/icons/warning_outlined.svg"), ink, 20, warnings));
    header->addWidget(plainTextLabel(l10n->nutritionReviewTitle(), 14, QFont::DemiBold, ink, warnings), 1);
    column->addLayout(header);
    for (const QString& warning : m_warnings) {
        auto* line = plainTextLabel(warning, 13, QFont::Normal, ink, warnings);
        line->setWordWrap(true);
        column->addWidget(line);
    }
    auto* hint = plainTextLabel(l10n->nutritionReviewHint(), 12,
        QFont::Normal, ink, warnings);
    // Starts from the label's own font so that the slant is the one thing changed.
    QFont italic = hint->font();
    italic.setItalic(true);
    hint->setFont(italic);
    hint->setWordWrap(true);
    column->addWidget(hint);
    return warnings;
}

// Produces texts and no widgets, so it needs just a total and a widget that leads to the
// catalogue. It walks a fixed table: a null key yields a divider entry, a nutrient with both a
// value and a descriptor yields a filled one, and the others are skipped. Dividers stay even when
// the nutrients between them were skipped, so two can follow each other.
QList<NutritionResultsView::NutrientRowTexts> NutritionResultsView::nutrientRows(const NutritionData& total,
    const QWidget* catalogueContext)
{
    const auto l10n = contextCatalogue(catalogueContext);
    // The order here is the order on the card. A key must be known to the descriptor lookup and to
    // the nutrition data's field list; if it misses in either, its row is silently dropped.
    static const CardRow k_rows[] = {{"protein", &AppLocalizations::nutritionProtein},
        {"carbohydrates", &AppLocalizations::nutritionCarbs}, {"fat", &AppLocalizations::nutritionFat},
        {"saturatedFat", &AppLocalizations::nutritionSaturatedFat},
        {"transFat", &AppLocalizations::nutritionTransFat}, {nullptr, nullptr},
        {"fiber", &AppLocalizations::nutritionFiber}, {"sugar", &AppLocalizations::nutritionSugar},
        {"cholesterol", &AppLocalizations::nutritionCholesterol}, {"sodium", &AppLocalizations::nutritionSodium},
        {nullptr, nullptr}, {"calcium", &AppLocalizations::nutritionCalcium},
        {"iron", &AppLocalizations::nutritionIron}, {"potassium", &AppLocalizations::nutritionPotassium},
        {"vitaminA", &AppLocalizations::nutritionVitaminA}, {"vitaminC", &AppLocalizations::nutritionVitaminC},
        {"vitaminD", &AppLocalizations::nutritionVitaminD}};
    QList<NutrientRowTexts> rows;
    for (const CardRow& row : k_rows) {
        if (!row.identifier) {
            // A default entry has an empty label, which buildCard takes as the sign for a divider.
            rows.append(NutrientRowTexts{});
            continue;
        }
        const std::optional<NutrientInfo> info = getNutrientInfo(QString::fromLatin1(row.identifier));
        std::optional<double> value;
        // Finds the value by comparing keys and reads it through the field's member pointer. If no
        // key matches, value stays empty.
        for (const NutritionData::NutrientField& field : NutritionData::nutrientFields()) {
            if (qstrcmp(field.key, row.identifier) == 0)
                value = total.*field.member;
        }
        // The test is for a missing value, not for zero: a stored 0 still gives a row, with "0.0"
        // before the unit.
        if (!value || !info)
            continue;
        const std::optional<qint64> percent = NutritionFigures::dailyValuePercent(*value, *info);
        // A percentage that cannot be given becomes empty text, not "0%". The saturated and trans
        // fat rows are flagged as sub-items and drawn indented, so they have to stay right after
        // fat in the table.
        rows.append({((*l10n).*row.label)(), amountText(*value) + u' ' + info->unit,
            percent ? QString::number(*percent) + u'%' : QString(),
            qstrcmp(row.identifier, "saturatedFat") == 0 || qstrcmp(row.identifier, "transFat") == 0});
    }
    return rows;
}

// Shows the totals just as the result holds them: the servings text goes into a chip and does not
// divide them.
QWidget* NutritionResultsView::buildCard(const Inputs& inputs)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);
    const NutritionData& total = inputs.result.nutrition;
    auto* card = box(colors.surfaceHigh, colors.border, this, "nutritionCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->addWidget(iconLabel(QStringLiteral(":/icons/local_fire_department.svg"), inks.primary, 20, card));
    header->addWidget(plainTextLabel(l10n->nutritionTotalRecipe(), 16, QFont::DemiBold, colors.ink, card), 1);
    if (!inputs.servingsText.isEmpty()) {
        // When servingsLabel yields nothing for the text, the chip shows it as it was handed in.
        auto* chip = plainTextLabel(servingsLabel(*l10n, inputs.servingsText).value_or(inputs.servingsText), 12,
            QFont::Medium, inks.primary, card);
        chip->setObjectName(QStringLiteral("nutritionServingsChip"));
        header->addWidget(chip);
    }
    column->addLayout(header);
    // Calories are not among the nutrientRows, so they are drawn here in larger type. The divider
    // belongs to them: without a calorie value both are left out. A value of 249.5 shows as 250.
    if (total.calories) {
        auto* calories = new QHBoxLayout;
        calories->addWidget(plainTextLabel(l10n->nutritionCalories(), 15, QFont::DemiBold, colors.ink, card), 1);
        calories->addWidget(plainTextLabel(QString::number(std::llround(*total.calories)), 26, QFont::Bold, colors.ink, card));
        column->addLayout(calories);
        column->addWidget(nutritionDivider(colors.border, card));
    }
    for (const NutrientRowTexts& row : nutrientRows(total, this)) {
        if (row.label.isEmpty()) {
            column->addWidget(nutritionDivider(colors.border, card));
            continue;
        }
        auto* line = new QHBoxLayout;
        if (row.isSubItem)
            line->addSpacing(16);
        line->addWidget(plainTextLabel(row.label, row.isSubItem ? 13 : 14, QFont::Normal,
                            row.isSubItem ? colors.inkMuted : colors.ink, card),
            1);
        line->addWidget(plainTextLabel(row.amount, 14, QFont::Medium, colors.ink, card));
        // The percentage keeps its 48 pixels even when the text is empty, so the amounts end at
        // the same place on each line.
        auto* percent = plainTextLabel(row.percent, 13, QFont::Normal, colors.inkSecondary, card);
        percent->setFixedWidth(48);
        percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(percent);
        column->addLayout(line);
    }
    return card;
}

// Adds one row per ingredient result, failed lines included, and fills m_rows in the same order,
// so m_rows[i] belongs to ingredientResults[i]. That holds as long as this runs once per view,
// since m_rows is appended to and not cleared.
QWidget* NutritionResultsView::buildBreakdown(const Inputs& inputs)
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);
    auto* section = new QWidget(this);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* header = new QHBoxLayout;
    header->addWidget(plainTextLabel(l10n->nutritionIngredientBreakdown(), 16, QFont::DemiBold, colors.ink, section), 1);
    m_howToFix = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/info_outlined.svg"), inks.primary, 16),
        l10n->nutritionHowToFix(), section);
    m_howToFix->setFlat(true);
    m_howToFix->setCursor(Qt::PointingHandCursor);
    // Signal to signal: the click is passed on, and what to show is left to the listener.
    connect(m_howToFix, &QPushButton::clicked, this, &NutritionResultsView::howToFixRequested);
    header->addWidget(m_howToFix);
    column->addLayout(header);

    using Kind = IngredientStatusLine::Kind;
    const QColor orange = warningInk(this);
    for (qsizetype i = 0; i < inputs.result.ingredientResults.size(); ++i) {
        const IngredientNutritionResult& result = inputs.result.ingredientResults[i];
        // Kind and text come from the same call, so the icon chosen below and the words in the row
        // agree.
        const IngredientStatusLine status
            = ingredientStatusLine(result, inputs.manuallyEdited, inputs.chosenScales, inputs.linkScales, *l10n);
        // The two blank fields are the icon path and the mark colour, which the switch fills in by
        // status. The remaining colours are the same for each row.
        IngredientBreakdownRow::Look look{{}, {}, colors.ink, colors.inkMuted, tint(inks.primary, 0.12), inks.primary};
        switch (status.kind) {
        case Kind::edited:
            look.iconPath = QStringLiteral(":/icons/edit.svg");
            look.mark = inks.primary;
            break;
        case Kind::matched:
        case Kind::linked:
            look.iconPath = QStringLiteral(":/icons/check_circle.svg");
            look.mark = green(this);
            break;
        case Kind::uncertain:
            look.iconPath = QStringLiteral(":/icons/help.svg");
            look.mark = orange;
            break;
        case Kind::notFound:
        case Kind::linkedMissing:
            look.iconPath = QStringLiteral(":/icons/close.svg");
            look.mark = red(this);
            break;
        case Kind::error:
            look.iconPath = QStringLiteral(":/icons/error.svg");
            look.mark = red(this);
            break;
        }
        // Stays empty when the line has no nutrition or its nutrition has no calories. The row
        // then gets empty text, which keeps an unknown value apart from a true 0.
        std::optional<double> calories;
        if (result.nutrition)
            calories = result.nutrition->calories;
        auto* row = new IngredientBreakdownRow(result.displayText(), status.text,
            calories ? l10n->nutritionCaloriesShort(QString::number(std::llround(*calories))) : QString(), look, section);
        // The index is captured by value because the loop variable is gone by the time of a tap.
        connect(row, &IngredientBreakdownRow::tapped, this, [this, i] { Q_EMIT ingredientTapped(int(i)); });
        m_rows.append(row);
        column->addWidget(row);
    }
    return section;
}

} // namespace quillmere

#include "moc_nutrition_results_view.cpp"
