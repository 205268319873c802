/*
 * Builds a sheet for choosing one linked recipe and a scale, and previews the nutrition that
 * choice gives. The constructor creates the widgets once; after that, card clicks and scale
 * changes only update the selected id, the scale and the custom flag, then call rebuild(), which
 * derives highlights, preview, chips and button visibility from them. Nothing is stored here:
 * Apply closes the sheet and passes the id and scale to a callback. Cards pair with links by
 * index, and chips with presets by index, so those lists must keep the same order.
 */
#include "ui/screens/nutrition/linked_recipe_picker.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "services/nutrition/nutrition_review.h"
#include "services/nutrition/nutrition_sheet_session.h"
#include "services/nutrition/stored_nutrition.h"
#include "theme/app_icons.h"
#include "theme/theme_context.h"
#include "ui/screens/nutrition/custom_scale_entry.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/nutrition/nutrition_style.h"
#include "ui/widgets/plain_text.h"
#include "ui/widgets/sheet_chrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quillmere {

namespace {

// Rounds to the nearest whole number, halves away from zero: 405.6 gives "406" and 12.5 gives
// "13". A missing nutrient reads as "0", so the preview can't tell it from a real zero.
QString whole(std::optional<double> value)
{
    return QString::number(std::llround(value.value_or(0)));
}

// Exact comparison works because 0.25, 0.5, 1 and 2 have exact binary forms. A near value such as
// 0.51 counts as custom.
bool isPreset(double scale)
{
    return std::find(LinkedRecipePicker::kPresetScales.begin(), LinkedRecipePicker::kPresetScales.end(), scale)
        != LinkedRecipePicker::kPresetScales.end();
}

} // namespace

// Settles the starting state first, then builds the widgets from top to bottom, and fills in what
// depends on the state through the closing rebuild(). m_scale is read from m_inputs after the
// parameter has been moved, which relies on m_inputs being declared before m_scale.
LinkedRecipePicker::LinkedRecipePicker(Inputs inputs, QWidget* parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_scale(m_inputs.scale)
{
    setObjectName(QStringLiteral("linkedRecipePicker"));
    // An explicit selection wins even if its id is not among the links; then no card is
    // highlighted and the preview shows the warning. Without one, the first link is chosen, and
    // with no links the selection stays empty.
    if (m_inputs.selectedRecipeId)
        m_selectedId = m_inputs.selectedRecipeId;
    else if (!m_inputs.links.isEmpty())
        m_selectedId = m_inputs.links.front().recipe.id;
    // The incoming scale carries no custom flag, so it is inferred: 0.5 lights its preset chip,
    // 0.75 the custom chip.
    m_isCustomScale = !isPreset(m_scale);
    if (m_isCustomScale)
        m_customText = scaleText(m_scale);

    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const NutritionInks inks = NutritionInks::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 0, 20, 16);
    column->setSpacing(10);
    column->addWidget(new SheetHandle(0, 8, this));
    auto* header = new QHBoxLayout;
    auto* linkIcon = new QLabel(this);
    linkIcon->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/menu_book.svg"), 22, inks.primary, devicePixelRatioF()));
    header->addWidget(linkIcon);
    auto* titles = new QVBoxLayout;
    titles->addWidget(plainTextLabel(l10n->linkedRecipeTitle(), 18, QFont::DemiBold, colors.ink, this));
    titles->addWidget(plainTextLabel(m_inputs.ingredientName, 13, QFont::Normal, colors.inkMuted, this));
    header->addLayout(titles, 1);
    auto* close = new QPushButton(AppIcons::icon(QStringLiteral(":/icons/close.svg"), colors.ink, 20), QString(), this);
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, &LinkedRecipePicker::closeSheet);
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // With one link or none the label isn't created, so countLabel() returns null.
    if (m_inputs.links.size() > 1) {
        m_count = plainTextLabel(l10n->linkedRecipeCount(m_inputs.links.size()), 12,
            QFont::Normal, colors.inkMuted, this);
        column->addWidget(m_count);
    }
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(8);
    column->addLayout(m_cardColumn);
    // One card per link, appended in link order, because rebuild() matches m_cards[i] with
    // links[i]. Skipping a link here would shift the highlights.
    for (const RecipeLinkInfo& link : m_inputs.links) {
        auto* card = new QPushButton(this);
        card->setObjectName(QStringLiteral("linkedRecipeCard"));
        card->setCursor(Qt::PointingHandCursor);
        // A button sizes itself by its text; this one holds a layout and must grow with it.
        card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        card->setMinimumHeight(76);
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(10, 10, 10, 10);
        if (m_inputs.images) {
            RecipeImageSource source{link.recipe.imagePath.value_or(QString()), link.recipe.id, link.recipe.title,
                link.recipe.courseId, link.recipe.categoryId, 104};
            row->addWidget(new RecipeImage(*m_inputs.images, source, 52.0, 52.0, card));
        } else {
            // The fallback tile shows the title's first character in upper case; an empty title
            // leaves it blank.
            auto* tile = new QLabel(link.recipe.title.left(1).toUpper(), card);
            tile->setFixedSize(52, 52);
            tile->setAlignment(Qt::AlignCenter);
            tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 10px;").arg(colors.surfaceHigh.name()));
            row->addWidget(tile);
        }
        auto* texts = new QVBoxLayout;
        auto* title = plainTextLabel(link.recipe.title, 14, QFont::Medium, colors.ink, card);
        // rebuild() finds this label and the check badge by object name and uses the result
        // without a null check, so the names must match in both places.
        title->setObjectName(QStringLiteral("cardTitle"));
        title->setWordWrap(true);
        texts->addWidget(title);
        if (link.recipe.servings && !link.recipe.servings->isEmpty())
            texts->addWidget(plainTextLabel(QStringLiteral("🍴 ") + *link.recipe.servings, 12, QFont::Normal, colors.inkMuted, card));
        // The card shows the recipe's stored calories unscaled; only the preview below follows the
        // chosen scale. Unreadable or absent nutrition gives the error-coloured line instead.
        const std::optional<NutritionData> nutrition = readStoredNutrition(link.recipe.nutritionJson);
        texts->addWidget(nutrition ? plainTextLabel(QStringLiteral("🔥 ") + l10n->nutritionKcalTotal(std::llround(nutrition->calories.value_or(0))),
                                         12, QFont::Normal, colors.inkSecondary, card)
                                   : plainTextLabel(l10n->nutritionEmpty(), 12, QFont::Normal, colors.error, card));
        row->addLayout(texts, 1);
        auto* badge = new QLabel(card);
        badge->setObjectName(QStringLiteral("checkBadge"));
        badge->setPixmap(AppIcons::pixmap(QStringLiteral(":/icons/check_circle.svg"), 22, inks.primary, devicePixelRatioF()));
        row->addWidget(badge);
        // The click handler keeps its own copy of the id, since it runs long after this loop has
        // ended.
        const QString id = link.recipe.id;
        connect(card, &QPushButton::clicked, this, [this, id] { select(id); });
        m_cards.append(card);
        m_cardColumn->addWidget(card);
    }

    auto* preview = new QFrame(this);
    preview->setObjectName(QStringLiteral("linkedPreview"));
    QColor previewFill = inks.primary;
    previewFill.setAlphaF(0.08);
    // The id selector keeps the fill and rounded corners off the labels inside. HexArgb is needed
    // to carry the alpha; the plain colour name would drop it and paint a solid block.
    preview->setStyleSheet(QStringLiteral("#linkedPreview { background: %1; border-radius: 12px; }")
                               .arg(previewFill.name(QColor::HexArgb)));
    auto* previewColumn = new QVBoxLayout(preview);
    auto* previewHeader = new QHBoxLayout;
    m_previewTitle = plainTextLabel({}, 14, QFont::DemiBold, colors.ink, preview);
    previewHeader->addWidget(m_previewTitle, 1);
    m_previewBadge = plainTextLabel({}, 12, QFont::DemiBold, inks.primary, preview);
    previewHeader->addWidget(m_previewBadge);
    previewColumn->addLayout(previewHeader);
    m_previewFigures = new QWidget(preview);
    auto* figures = new QHBoxLayout(m_previewFigures);
    figures->setContentsMargins(0, 0, 0, 0);
    // Four empty labels, which rebuild() fills by index: calories, protein, fat, carbohydrates.
    for (int i = 0; i < 4; ++i) {
        auto* value = plainTextLabel({}, 13, QFont::Medium, inks.primary, m_previewFigures);
        m_previewValues.append(value);
        figures->addWidget(value);
    }
    previewColumn->addWidget(m_previewFigures);
    m_previewWarning = plainTextLabel(l10n->linkedRecipeNoNutrition(), 13,
        QFont::Normal, colors.error, preview);
    m_previewWarning->setWordWrap(true);
    previewColumn->addWidget(m_previewWarning);
    column->addWidget(preview);

    column->addWidget(plainTextLabel(l10n->linkedRecipeScale(), 15, QFont::DemiBold, colors.ink, this));
    column->addWidget(plainTextLabel(l10n->linkedRecipeScaleQuestion(), 13,
        QFont::Normal, colors.inkMuted, this));
    auto* chips = new QHBoxLayout;
    // Each chip passes on the very double from the array, so the equality test in rebuild() finds
    // it again.
    for (double preset : kPresetScales) {
        auto* chip = new QPushButton(scaleText(preset) + u'x', this);
        chip->setCheckable(true);
        connect(chip, &QPushButton::clicked, this, [this, preset] { setScale(preset, false); });
        m_chips.append(chip);
        chips->addWidget(chip);
    }
    // The custom chip must be appended last: rebuild() reaches it with back() and the presets by
    // their index. Its text is also set there.
    auto* custom = new QPushButton(this);
    custom->setCheckable(true);
    connect(custom, &QPushButton::clicked, this, [this] { openCustomScaleDialog(); });
    m_chips.append(custom);
    chips->addWidget(custom);
    chips->addStretch(1);
    column->addLayout(chips);

    m_openRecipe = new QPushButton(this);
    connect(m_openRecipe, &QPushButton::clicked, this, [this] {
        if (m_selectedId && m_inputs.onOpenRecipe)
            m_inputs.onOpenRecipe(*m_selectedId);
    });
    column->addWidget(m_openRecipe);
    column->addStretch(1);

    auto* bar = new QHBoxLayout;
    m_cancel = new QPushButton(l10n->actionCancel(), this);
    m_apply = new QPushButton(l10n->nutritionApplyRecalculate(), this);
    m_apply->setDefault(true);
    bar->addWidget(m_cancel, 1);
    bar->addWidget(m_apply, 2);
    column->addLayout(bar);
    connect(m_cancel, &QPushButton::clicked, this, &LinkedRecipePicker::closeSheet);
    connect(m_apply, &QPushButton::clicked, this, [this] {
        // Callback, id and scale are copied to locals before closing, so the call after
        // closeSheet() touches no member and still works if closing destroys the picker. The sheet
        // is thus told to finish before onApply runs.
        const auto onApply = m_inputs.onApply;
        const std::optional<QString> id = m_selectedId;
        const double scale = m_scale;
        closeSheet();
        if (onApply)
            onApply(id, scale);
    });
    // Must come after all widgets exist, as it dereferences them, and it supplies the texts left
    // empty above.
    rebuild();
}

// Looks the id up on each call and returns a copy of the first match. Empty means either no
// selection or an id that none of the links has.
std::optional<RecipeLinkInfo> LinkedRecipePicker::selectedLink() const
{
    if (!m_selectedId)
        return std::nullopt;
    for (const RecipeLinkInfo& link : m_inputs.links) {
        if (link.recipe.id == *m_selectedId)
            return link;
    }
    return std::nullopt;
}

// Changes the recipe only; the current scale carries over to the new selection.
void LinkedRecipePicker::select(const QString& recipeId)
{
    m_selectedId = recipeId;
    rebuild();
}

// The caller states whether the value is custom; it isn't worked out from the number. Typing 2
// therefore lights the custom chip as "2x" and leaves the 2x preset off.
void LinkedRecipePicker::setScale(double scale, bool custom)
{
    m_scale = scale;
    m_isCustomScale = custom;
    rebuild();
}

bool LinkedRecipePicker::setCustomScaleText(const QString& text)
{
    const std::optional<double> value = NutritionSheetSession::readNumber(NutritionSheetSession::numericPrefix(text));
    // Written as a negated comparison so that NaN is refused along with zero and negatives. On
    // refusal the scale and the chips stay as they were.
    if (!value || !(*value > 0))
        return false;
    setScale(*value, true);
    return true;
}

// Starts the entry from the current scale and returns at once; the new value arrives later through
// the finished signal. Returns null if no dialog was opened.
AdaptiveSheet* LinkedRecipePicker::openCustomScaleDialog()
{
    // The chip shows the custom state only once a value is set.
    rebuild();
    // Clicking a checkable chip has already toggled it, so the rebuild just before this puts the
    // check marks back in line with the unchanged scale.
    m_customText = scaleText(m_scale);
    AdaptiveSheet* dialog = CustomScaleEntry::open(this, m_customText);
    if (!dialog)
        return nullptr;
    QPointer<LinkedRecipePicker> self(this);
    // An invalid value means the dialog ended without a number, and the scale is left alone.
    connect(dialog, &AdaptiveSheet::finished, this, [self](const QVariant& value) {
        if (self && value.isValid())
            self->setScale(value.toDouble(), true);
    });
    return dialog;
}

QStringList LinkedRecipePicker::previewRows() const
{
    QStringList rows;
    // isVisibleTo() asks whether the figures would show if the picker did, so this also works
    // before the sheet is on screen. The check matters because hidden labels keep the figures of
    // an earlier selection.
    if (!m_previewFigures->isVisibleTo(this))
        return rows;
    for (const QLabel* value : m_previewValues)
        rows.append(value->text());
    return rows;
}

// Brings every state-dependent widget in line with the selection and scale. It creates nothing and
// changes no state, so calling it again is harmless, and each state change must end with it.
void LinkedRecipePicker::rebuild()
{
    const auto l10n = contextCatalogue(this);
    const NutritionInks inks = NutritionInks::of(this);
    const AppColors colors = appColors(this);
    for (qsizetype i = 0; i < m_cards.size(); ++i) {
        const bool selected = m_selectedId && m_inputs.links[i].recipe.id == *m_selectedId;
        QColor fill = inks.primary;
        // An unselected card gets the same colour at zero alpha, which is fully transparent, so
        // one style template serves both cases.
        fill.setAlphaF(selected ? 0.1 : 0.0);
        m_cards[i]->setStyleSheet(QStringLiteral("#linkedRecipeCard { text-align: left; background: %1;"
                                                 " border: %2px solid %3; border-radius: 12px; }")
                                      .arg(fill.name(QColor::HexArgb))
                                      .arg(selected ? 2 : 1)
                                      .arg(selected ? inks.primary.name() : colors.border.name()));
        m_cards[i]->findChild<QLabel*>(QStringLiteral("checkBadge"))->setVisible(selected);
        auto* title = m_cards[i]->findChild<QLabel*>(QStringLiteral("cardTitle"));
        QFont font = title->font();
        font.setWeight(selected ? QFont::Bold : QFont::Medium);
        title->setFont(font);
    }
    const std::optional<RecipeLinkInfo> link = selectedLink();
    m_previewTitle->setText(link ? l10n->linkedRecipeNutritionFrom(link->recipe.title) : l10n->linkedRecipeTitle());
    // At exactly 1 the figures are the stored ones, so the scale badge is hidden.
    m_previewBadge->setVisible(m_scale != 1.0);
    m_previewBadge->setText(scaleText(m_scale) + u'x');
    const std::optional<NutritionData> stored = link ? readStoredNutrition(link->recipe.nutritionJson) : std::nullopt;
    // Empty when there is no selected link or its nutrition can't be read; both cases swap the
    // figures for the warning. Rounding comes later, in whole(), so it applies to the scaled
    // values and not the stored ones.
    const std::optional<NutritionData> scaled = stored ? std::optional(stored->scaled(m_scale)) : std::nullopt;
    m_previewFigures->setVisible(bool(scaled));
    m_previewWarning->setVisible(!scaled);
    if (scaled) {
        m_previewValues[0]->setText(l10n->linkedRecipeCalories(whole(scaled->calories)));
        m_previewValues[1]->setText(l10n->nutrientProtein() + u' ' + whole(scaled->protein) + u' ' + l10n->unitGramAbbrev());
        m_previewValues[2]->setText(l10n->nutrientFat() + u' ' + whole(scaled->fat) + u' ' + l10n->unitGramAbbrev());
        m_previewValues[3]->setText(l10n->nutrientCarbs() + u' ' + whole(scaled->carbohydrates) + u' ' + l10n->unitGramAbbrev());
    }
    // Presets are checked only outside custom mode, so a preset and the custom chip are not lit
    // together.
    for (qsizetype i = 0; i < qsizetype(kPresetScales.size()); ++i)
        m_chips[i]->setChecked(!m_isCustomScale && m_scale == kPresetScales[i]);
    m_chips.back()->setChecked(m_isCustomScale);
    m_chips.back()->setText(m_isCustomScale ? scaleText(m_scale) + u'x' : contextCatalogue(this)->scaleCustom());
    // Offered only when a link is selected but has no readable nutrition, the case where opening
    // that recipe is useful.
    m_openRecipe->setVisible(link && !stored);
    if (link)
        m_openRecipe->setText(l10n->nutritionOpenRecipe(link->recipe.title));
}

// Shared by close, Cancel and Apply. It finishes the sheet without a value, as the choice travels
// through onApply alone, and does nothing if the picker isn't inside a sheet.
void LinkedRecipePicker::closeSheet()
{
    if (AdaptiveSheet* sheet = AdaptiveSheet::of(this))
        sheet->finish();
}

AdaptiveSheet* LinkedRecipePicker::open(QWidget* context, Inputs inputs)
{
    // Worked out before the lambda moves inputs away; afterwards the link list could no longer be
    // relied on for its size.
    const double initial = initialExtent(inputs.links.size());
    return showAdaptiveSheet(context, [inputs = std::move(inputs), initial](QWidget* host) {
        return new AdaptiveDraggableSheet({initial, 0.4, 0.95, true},
            [inputs](QScrollArea* scroller) { return new LinkedRecipePicker(inputs, scroller); }, host);
    });
}

} // namespace quillmere

#include "moc_linked_recipe_picker.cpp"
