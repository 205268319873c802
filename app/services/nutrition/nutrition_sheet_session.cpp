/*
 * Holds the state behind a nutrition sheet: the automatic result, the user's corrections and
 * linked-recipe choices, and the manual entry fields. Corrections and choices are stored first and
 * then calculate runs again, reading linked recipes and passing the overrides to the calculator.
 * Runs can overlap, so each takes a generation number and only the latest may store its outcome.
 * Code that resumes after a wait checks that the session still exists and is open before it
 * changes state. The two record methods turn the result or the fields into data to save, and
 * changed tells listeners to read again.
 */
#include "services/nutrition/nutrition_sheet_session.h"

#include "services/nutrition/grams_conversion.h"
#include "services/nutrition/nutrition_calculator.h"
#include "services/nutrition/stored_nutrition.h"
#include "services/nutrition/usda_service.h"
#include "utils/js_number.h"

#include <QPointer>
#include <QRegularExpression>

#include <cmath>

namespace quillmere {

namespace {

// Indexed by Field cast to int, so the order here must be that of the enum; otherwise values land
// in the wrong fields.
constexpr std::array<NutritionData::Nutrient, NutritionSheetSession::kFieldCount> k_fieldMembers = {
    &NutritionData::calories, &NutritionData::protein, &NutritionData::carbohydrates, &NutritionData::fat,
    &NutritionData::fiber, &NutritionData::sugar, &NutritionData::sodium};

QString failureText(const std::exception& failure)
{
    QString text = QString::fromUtf8(failure.what());
    if (text.startsWith(QLatin1String("Exception: ")))
        text.remove(0, 11);
    return text;
}

} // namespace

NutritionSheetSession::NutritionSheetSession(Inputs inputs, NutritionCalculator& calculator, UsdaService& usda,
    RecipeDao recipes, QObject* parent)
    : QObject(parent)
    , m_inputs(std::move(inputs))
    , m_calculator(calculator)
    , m_usda(usda)
    , m_recipes(recipes)
{
    if (const std::optional<NutritionData>& existing = m_inputs.existingNutrition) {
        for (int i = 0; i < kFieldCount; ++i)
            fillField(Field(i), (*existing).*k_fieldMembers[i]);
    }
}

NutritionSheetSession::~NutritionSheetSession()
{
    // Stops the run in flight; its QPointer turns null, so on resuming it returns without touching
    // the members.
    m_running.cancel();
}

QCoro::Task<> NutritionSheetSession::calculate()
{
    if (m_closed)
        co_return;
    // Raising the number makes earlier runs stale. This has to happen before the first wait, so
    // that a run resuming later sees it.
    const quint64 generation = ++m_generation;
    // The superseded run would be dropped anyway; stop its requests.
    m_running.cancel();
    const CancelToken cancel = CancelToken::create();
    m_running = cancel;
    m_isLoading = true;
    m_error.reset();
    Q_EMIT changed();

    QPointer<NutritionSheetSession> self(this);
    // `self` is tested first because the members after it may be read only while the session
    // exists.
    const auto isCurrent = [&] { return self && !m_closed && generation == m_generation; };
    std::optional<QString> failure;
    std::optional<NutritionCalculationResult> outcome;
    try {
        std::optional<LinkedRead> linked;
        if (m_inputs.recipeId) {
            auto reading = readLinkedRecipes();
            linked = co_await reading;
            if (!isCurrent())
                co_return;
            m_linksByIngredient = linked->links;
            // Scales are merged in, whereas the links above are replaced, so a scale from an
            // earlier read stays until its name is read again.
            for (auto it = linked->linkScales.cbegin(); it != linked->linkScales.cend(); ++it)
                m_linkScales.insert(it.key(), it.value());
        }
        // Without a recipe id nothing was read, and the calculator gets no map at all instead of
        // an empty one.
        auto running = m_calculator.calculateForRecipe(m_inputs.ingredients, m_inputs.languageCode,
            linked ? std::optional(linked->map) : std::nullopt, m_overrides, m_inputs.servingsText, cancel);
        outcome = co_await running;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    // A stale run leaves the loading flag alone, since it belongs to the newer run. Its failure is
    // dropped here as well, including one caused by the cancelling.
    if (!isCurrent())
        co_return;
    // A failure keeps the previous result, so the session can hold an error and an older result
    // together.
    if (failure)
        m_error = failure;
    else {
        m_result = std::move(outcome);
        ++m_appliedResults;
    }
    m_isLoading = false;
    Q_EMIT changed();
}

void NutritionSheetSession::close()
{
    m_closed = true;
    m_running.cancel();
}

QCoro::Task<NutritionSheetSession::LinkedRead> NutritionSheetSession::readLinkedRecipes()
{
    auto reading = m_recipes.getIngredientLinksMap(*m_inputs.recipeId);
    const IngredientLinksMap links = co_await reading;
    LinkedRead read;
    // Links are found by row id but stored by ingredient name, the key the calculator and the
    // user's choices use. When two linked rows share a name, the later one replaces the earlier.
    for (const Ingredient& row : m_inputs.ingredients) {
        const QList<RecipeLinkInfo> rowLinks = links.value(row.id);
        if (rowLinks.isEmpty())
            continue;
        read.links.insert(row.name, rowLinks);
        // The first link is the default. A chosen recipe that is no longer among the row's links
        // is passed over, and the default stays.
        const RecipeLinkInfo* inUse = &rowLinks.front();
        if (const auto chosen = m_chosenRecipeIds.constFind(row.name); chosen != m_chosenRecipeIds.cend()) {
            for (const RecipeLinkInfo& link : rowLinks) {
                if (link.recipe.id == *chosen) {
                    inUse = &link;
                    break;
                }
            }
        }
        const std::optional<NutritionData> stored = readStoredNutrition(inUse->recipe.nutritionJson);
        const qint64 servings = servingsCount(inUse->recipe.servings.value_or(QStringLiteral("1")));
        const auto chosenScale = m_chosenScales.constFind(row.name);
        read.linkScales.insert(row.name, inUse->scale);
        LinkedRecipeNutrition entry;
        entry.recipeId = inUse->recipe.id;
        entry.title = inUse->recipe.title;
        // Divides the stored values by the servings: 1200 kcal with servings "4" gives 300.
        // servingsCount never returns less than 1, so the division is always defined. Without
        // stored nutrition the entry still goes into the map, which keeps the line known as
        // linked.
        if (stored)
            entry.nutrition = stored->scaled(1.0 / double(servings));
        entry.servings = int(servings);
        entry.scale = chosenScale != m_chosenScales.cend() ? *chosenScale : inUse->scale;
        read.map.insert(row.name, std::move(entry));
    }
    co_return read;
}

// Returns the text of a failed save, or nothing. An edit that lacks its nutrition or food changes
// nothing and also returns nothing; a failure of the calculation that follows is reported through
// m_error instead.
QCoro::Task<std::optional<QString>> NutritionSheetSession::applyIngredientEdit(
    IngredientNutritionResult row, IngredientEditResult edit)
{
    const QString name = row.ingredient.name;
    if (edit.isManual) {
        if (!edit.nutrition)
            co_return std::nullopt;
        m_overrides.insert(name, *edit.nutrition);
    } else {
        if (!edit.food)
            co_return std::nullopt;
        QPointer<NutritionSheetSession> self(this);
        std::optional<QString> failure;
        try {
            // Saved before the override is set, so a failed save leaves the overrides and the
            // edited mark as they were and starts no calculation.
            auto saving = m_usda.saveIngredientMapping(edit.food->fdcId, name);
            co_await saving;
        } catch (const std::exception& error) {
            failure = failureText(error);
        }
        if (!self || m_closed)
            co_return failure;
        if (failure)
            co_return failure;
        // A line without grams of its own takes the weight its amount gives before 100 g.
        std::optional<double> grams = row.grams;
        // A weight of zero or less counts as missing, both here and after the amount is parsed.
        if (!grams || *grams <= 0)
            grams = parseAmountToGrams(row.ingredient.amount, row.ingredient.name, row.ingredient.unit);
        if (!grams || *grams <= 0)
            grams = 100.0;
        m_overrides.insert(name, UsdaService::calculateNutrition(edit.food->nutrients, *grams));
    }
    // Keyed by name, so the edit covers all rows with this ingredient name. Override and mark are
    // in place before calculate copies the overrides for its run.
    m_manuallyEdited.insert(name);
    Q_EMIT changed();
    auto running = calculate();
    co_await running;
    co_return std::nullopt;
}

NutritionSheetSession::PickerChoice NutritionSheetSession::pickerChoiceFor(const IngredientNutritionResult& row) const
{
    const QString& name = row.ingredient.name;
    PickerChoice choice;
    choice.ingredientName = name;
    choice.links = m_linksByIngredient.value(name);
    // The user's choice goes before the recipe the last run used. The scale falls back in the same
    // way, to the link's own and then to 1.
    if (const auto chosen = m_chosenRecipeIds.constFind(name); chosen != m_chosenRecipeIds.cend())
        choice.selectedRecipeId = *chosen;
    else
        choice.selectedRecipeId = row.linkedRecipeId;
    if (const auto scale = m_chosenScales.constFind(name); scale != m_chosenScales.cend())
        choice.scale = *scale;
    else
        choice.scale = m_linkScales.value(name, 1.0);
    return choice;
}

QCoro::Task<> NutritionSheetSession::applyLinkedChoice(QString ingredientName, std::optional<QString> recipeId,
    double scale)
{
    // No recipe id means that only the scale changes; an earlier recipe choice stays. Both must be
    // stored before calculate, which reads them while building the linked entries.
    if (recipeId)
        m_chosenRecipeIds.insert(ingredientName, *recipeId);
    m_chosenScales.insert(ingredientName, scale);
    auto running = calculate();
    co_await running;
}

// Returns the text that was kept, so the caller can show it: "12.5g" becomes "12.5". Unchanged
// text emits nothing and keeps the exact value behind a filled field.
QString NutritionSheetSession::setFieldText(Field field, const QString& typed)
{
    EntryField& entry = m_fields[int(field)];
    const QString kept = numericPrefix(typed);
    if (kept != entry.text) {
        entry.text = kept;
        entry.filledFrom.reset();
        Q_EMIT changed();
    }
    return kept;
}

// Remembers the unrounded value beside the rounded text for fieldValue. Emits nothing; callers
// that change fields after construction emit once for the whole set.
void NutritionSheetSession::fillField(Field field, std::optional<double> value)
{
    EntryField& entry = m_fields[int(field)];
    entry.text = wholeNumberText(value);
    entry.filledFrom = value;
}

void NutritionSheetSession::manualTabShown()
{
    if (!m_result)
        return;
    for (int i = 0; i < kFieldCount; ++i) {
        // Only empty fields are filled, so typed text and values from the existing record survive;
        // even "0" counts as filled. copyFromAutoCalculated overwrites them all.
        if (m_fields[i].text.isEmpty())
            fillField(Field(i), m_result->nutrition.*k_fieldMembers[i]);
    }
    Q_EMIT changed();
}

void NutritionSheetSession::copyFromAutoCalculated()
{
    if (!m_result)
        return;
    for (int i = 0; i < kFieldCount; ++i)
        fillField(Field(i), m_result->nutrition.*k_fieldMembers[i]);
    Q_EMIT changed();
}

std::optional<double> NutritionSheetSession::fieldValue(Field field) const
{
    // A field filled from 12.4 shows "12" and still saves 12.4. Once the user changes the text,
    // filledFrom is gone, and typing "12" again saves 12.
    const EntryField& entry = m_fields[int(field)];
    // A filled field the user left alone saves what it was filled from, not its rounding.
    if (entry.filledFrom && entry.text == wholeNumberText(entry.filledFrom))
        return entry.filledFrom;
    return readNumber(entry.text);
}

std::optional<NutritionData> NutritionSheetSession::automaticRecord() const
{
    if (!m_result)
        return std::nullopt;
    return m_result->nutrition.copyWith({.calculatedServings = servingsCount(m_inputs.servingsText)});
}

std::optional<NutritionData> NutritionSheetSession::manualRecord() const
{
    NutritionData record;
    for (int i = 0; i < kFieldCount; ++i)
        record.*k_fieldMembers[i] = fieldValue(Field(i));
    // One of these four is enough, and an entered 0 counts. Fibre, sugar or sodium alone make no
    // record.
    if (!record.calories && !record.protein && !record.carbohydrates && !record.fat)
        return std::nullopt;
    // The fields are the whole recipe's totals; without a servings count readers take them
    // as one serving.
    record.calculatedServings = servingsCount(m_inputs.servingsText);
    return record;
}

// Takes the first run of digits, so "4-6 portions" gives 4. Text without digits, a zero and a
// number too large for 64 bits all give 1, which keeps the result usable as a divisor.
qint64 NutritionSheetSession::servingsCount(QStringView servingsText)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    const QRegularExpressionMatch match = digits.match(servingsText);
    if (!match.hasMatch())
        return 1;
    bool ok = false;
    const qint64 count = match.capturedView().toLongLong(&ok);
    return ok && count >= 1 ? count : 1;
}

QString NutritionSheetSession::numericPrefix(const QString& text)
{
    // Each part is optional, so the pattern always matches, if only with empty text: "1.2.3" keeps
    // "1.2", and "-5" keeps nothing.
    static const QRegularExpression prefix(QStringLiteral("^[0-9]*\\.?[0-9]*"));
    return prefix.match(text).captured();
}

std::optional<double> NutritionSheetSession::readNumber(const QString& text)
{
    // A lone point is allowed while typing but is not a number yet, so it reads as no value.
    if (text.isEmpty() || text == QLatin1String("."))
        return std::nullopt;
    return parseDecimal(text);
}

QString NutritionSheetSession::wholeNumberText(std::optional<double> value)
{
    // llround has no defined result for infinity or NaN, so these give empty text, just like a
    // missing value.
    if (!value || !std::isfinite(*value))
        return {};
    return QString::number(std::llround(*value));
}

} // namespace quillmere

#include "moc_nutrition_sheet_session.cpp"
