/*
 * Builds the nutrition page around one scroll area and replaces the area's whole content when the
 * theme changes. The controls write to the settings at once; a watch on the settings then calls
 * showSettings(), which hands the current record to the preview, the chart style switch, the
 * swatches and the nutrient rows. A failed write ends in report(), which uses the same redraw to
 * put the controls back. The pointers to those parts are renewed by buildContent(), so it must
 * have run before showSettings() is called.
 */
#include "ui/screens/settings/nutrition_settings_screen.h"

#include "l10n/app_localizations.h"
#include "l10n/context_catalogue.h"
#include "providers/app_context.h"
#include "router/navigator_scope.h"
#include "services/nutrition/nutrient_descriptors.h"
#include "theme/theme_applier.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/nutrient_switch_row.h"
#include "ui/screens/settings/palette_swatches.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/group_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/nutrition/nutrition_style.h"
#include "ui/widgets/nutrition/nutrition_widget.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/touch_segmented.h"
#include "ui/widgets/wheel_forwarder.h"
#include "utils/diagnostics.h"
#include "utils/responsive.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmere {

namespace {

constexpr int kSidePadding = 20;

QLabel* heading(const QString& text, const AppColors& colors, QWidget* parent)
{
    auto* label = nutritionLabel(text, 16, 700, colors.ink, parent);
    label->setObjectName(QStringLiteral("nutritionSettingsHeading"));
    return label;
}

// Compares the table's own group keys, not translated text. A group other than the two named here
// gets the macronutrients title.
QString groupTitle(const QString& group, const AppLocalizations& l10n)
{
    if (group == u"Minerals")
        return l10n.nutrientCategoryMinerals();
    if (group == u"Vitamins")
        return l10n.nutrientCategoryVitamins();
    return l10n.nutrientCategoryMacronutrients();
}

// The food values, servings and scale are fixed; only the chart style, palette and enabled
// nutrients come from the settings, so the preview changes just with what this page edits.
NutritionPanelInputs previewInputs(const AppSettings& settings)
{
    NutritionPanelInputs inputs;
    inputs.nutrition = NutritionSettingsScreen::sampleNutrition();
    inputs.servingsText = QStringLiteral("4");
    inputs.scale = 1.0;
    inputs.chartStyle = settings.nutritionChartStyle;
    inputs.palette = settings.nutritionPalette;
    inputs.enabledNutrients = settings.enabledNutrients;
    inputs.showSettingsLink = false;
    return inputs;
}

} // namespace

// Designated initialisers must follow the order in which NutritionData declares its members, so a
// new value has to go in at its declared place. Members not named here keep their defaults.
NutritionData NutritionSettingsScreen::sampleNutrition()
{
    return NutritionData{
        .calories = 520,
        .protein = 28,
        .carbohydrates = 62,
        .fat = 18,
        .fiber = 8,
        .sugar = 12,
        .saturatedFat = 5,
        .sodium = 680,
        .potassium = 820,
        .calcium = 120,
        .iron = 3.2,
        .vitaminA = 180,
        .vitaminC = 15,
        .cholesterol = 45,
    };
}

NutritionSettingsScreen::NutritionSettingsScreen(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("nutritionSettingsScreen"));
    setFocusPolicy(Qt::StrongFocus);

    PageHeader::Parts parts;
    parts.title = contextCatalogue(parent)->nutritionDisplay();
    parts.backButton = new HeaderBackButton(guardedBackFrom, this);
    auto* header = new PageHeader(std::move(parts), this);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("nutritionSettingsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(header);
    page->addWidget(constrainWidth({}, m_scroll, kMaxContentWidth), 1);

    // Needs m_scroll, which receives the content. The watch comes after it because showSettings()
    // dereferences the preview, style switch and swatches without a null check.
    buildContent();
    watch(context.settings().state(), this, [this](const AppSettings&) { showSettings(); });
}

// Runs at construction and again at each theme change. Pointers taken earlier to the preview, the
// rows or the reset button belong to the old content and must not be kept across a call.
void NutritionSettingsScreen::buildContent()
{
    const auto l10n = contextCatalogue(this);
    const AppColors colors = appColors(this);
    const AppSettings& settings = m_context.settings().value();
    // emplace() does not overwrite an existing key, so without this a rebuild would leave the map
    // pointing at the old rows, which are deleted soon after.
    m_rows.clear();

    // Made inside the page, so its parts read the page's language and theme as they are built.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("nutritionSettingsContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kSidePadding, 16, kSidePadding, 32);
    column->setSpacing(10);

    m_preview = new NutritionWidget(previewInputs(settings), content);
    m_preview->setObjectName(QStringLiteral("nutritionPreview"));
    column->addWidget(m_preview);
    column->addSpacing(8);
    column->addWidget(nutritionDivider(colors.border, content));
    column->addSpacing(6);

    column->addWidget(heading(l10n->nutritionChartStyle(), colors, content));
    m_style = new TouchSegmented<NutritionChartStyle>(
        {
            {NutritionChartStyle::donut, l10n->chartDonut(), QStringLiteral(":/icons/pie_chart.svg")},
            {NutritionChartStyle::bars, l10n->chartBars(), QStringLiteral(":/icons/bar_chart.svg")},
        },
        settings.nutritionChartStyle,
        [this](const NutritionChartStyle& style) {
            // Nothing is redrawn here on success; the watch on the settings does that. The
            // palette, reset and nutrient callbacks work the same way.
            const PreferenceWriteResult stored = m_context.settings().setNutritionChartStyle(style);
            report(stored.ok, stored.error);
        },
        true, content);
    m_style->setObjectName(QStringLiteral("nutritionChartStyleSwitch"));
    column->addWidget(m_style);
    column->addSpacing(10);

    column->addWidget(heading(l10n->nutritionPaletteTitle(), colors, content));
    m_swatches = new PaletteSwatches([this](NutritionPalette palette) {
        const PreferenceWriteResult stored = m_context.settings().setNutritionPalette(palette);
        report(stored.ok, stored.error);
    }, content);
    column->addWidget(m_swatches);
    column->addSpacing(8);
    column->addWidget(nutritionDivider(colors.border, content));
    column->addSpacing(6);

    auto* visibleRow = new QHBoxLayout;
    visibleRow->addWidget(heading(l10n->nutritionVisibleNutrients(), colors, content), 1);
    m_reset = new QPushButton(l10n->nutritionResetDefaults(), content);
    m_reset->setObjectName(QStringLiteral("nutritionResetDefaults"));
    m_reset->setProperty("variant", QStringLiteral("text"));
    m_reset->setCursor(Qt::PointingHandCursor);
    connect(m_reset, &QPushButton::clicked, this, [this] {
        // Resets only the list of enabled nutrients; the chart style and palette stay as chosen.
        const PreferenceWriteResult stored = m_context.settings().setEnabledNutrients(AppSettings::defaultEnabledNutrients());
        report(stored.ok, stored.error);
    });
    visibleRow->addWidget(m_reset);
    column->addLayout(visibleRow);
    column->addWidget(nutritionLabel(l10n->nutritionCaloriesAlwaysShow(), 13, 400, colors.inkSecondary, content));

    QString group;
    for (const NutrientInfo& info : nutrientTable()) {
        // A title is added whenever the group differs from the previous row's, so the table has to
        // keep a group's rows together. Rows in groups A, A, B give titles before the first and
        // third; A, B, A would show A's title twice.
        if (info.group != group) {
            group = info.group;
            column->addWidget(new GroupLabel(groupTitle(group, *l10n), QMargins(4, 14, 4, 2), content));
        }
        // Calories is the one locked row: its switch is disabled, and setOn() keeps it on whatever
        // the settings list says.
        const bool locked = info.identifier == u"calories";
        NutrientSwitchRow::Parts row{info.identifier, localizedNutrientLabel(info.identifier, *l10n), info.isSubItem, locked,
            l10n->alwaysVisible()};
        const QString identifier = info.identifier;
        auto* switchRow = new NutrientSwitchRow(std::move(row), [this, identifier] {
            // Only the identifier is passed, not the wanted state, so each call flips what is
            // stored. This is why the row must report real flips only and stay silent in setOn().
            const PreferenceWriteResult stored = m_context.settings().toggleNutrient(identifier);
            report(stored.ok, stored.error);
        }, content);
        m_rows.emplace(identifier, switchRow);
        column->addWidget(switchRow);
    }
    column->addStretch(1);

    // The page's colours are set as its parts are made; the old parts go once the theme's
    // round of events is over.
    if (QWidget* old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    m_scroll->setWidget(content);
    // The swatches and rows were made without their stored state, so they get it here.
    showSettings();
}

bool NutritionSettingsScreen::event(QEvent* event)
{
    // Labels and dividers received their colours as constructor arguments, so new colours need new
    // parts. The header and the scroll area stay.
    if (event->type() == ThemeApplier::themeChangeEventType())
        buildContent();
    return QWidget::event(event);
}

// Null for an identifier without a row. The pointer is good only until the next theme change,
// which replaces the rows.
NutrientSwitchRow* NutritionSettingsScreen::switchRow(const QString& identifier) const
{
    const auto found = m_rows.find(identifier);
    return found == m_rows.end() ? nullptr : found->second;
}

void NutritionSettingsScreen::showSettings()
{
    const AppSettings& settings = m_context.settings().value();
    m_preview->setInputs(previewInputs(settings));
    m_style->setSelected(settings.nutritionChartStyle);
    m_swatches->setCurrent(settings.nutritionPalette);
    // Each row is set, not just a changed one, so a nutrient missing from the enabled list is
    // switched off. Rows take this silently, so the redraw writes nothing back.
    for (const auto& [identifier, row] : m_rows)
        row->setOn(settings.enabledNutrients.contains(identifier));
}

// Does nothing after a successful write. After a failed one, the error text goes to the log, and
// the user sees only the general message.
void NutritionSettingsScreen::report(bool stored, const QString& error)
{
    if (stored)
        return;
    logLine(u"NutritionSettings", QStringLiteral("setting not stored: ") + error);
    // The switch that was flipped goes back to what the settings hold.
    showSettings();
    AppSnackbar::error(this, contextCatalogue(this)->errorGeneric());
}

void NutritionSettingsScreen::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        const std::optional<Navigator> navigator = Navigator::of(this);
        // Without a navigator, or when its router or guard is unset, Escape does nothing here, yet
        // the return below still keeps it from reaching a parent widget.
        if (navigator && navigator->router && navigator->guard)
            guardedBack(*navigator->router, *navigator->guard);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace quillmere

#include "moc_nutrition_settings_screen.cpp"
