/*
 * Turns an already parsed recipe object of four apps into ImportedRecipe records, one function per
 * app. Each of them collects ingredient and instruction lines as plain text, then builds the
 * record from the scalar fields. The shared helpers treat a missing key and a null alike and
 * answer with a null pointer, an empty string or no value, so the mappers can chain lookups
 * without testing each step. Key lists are tried from left to right, which is how one mapper
 * covers several layouts of the same app. Nothing is kept between calls, and the pointers handed
 * around point into the caller's object.
 */
#include "services/import/files/app_json_recipes.h"

#include "services/import/web/schema_org_extractor.h"
#include "utils/json_text_form.h"

#include <array>
#include <limits>

namespace quillmere {

namespace {

// A key has a value when it is there and not null.
const Json* appValue(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    if (found == object.end() || found->is_null())
        return nullptr;
    return &*found;
}

// The first key that holds something other than null wins, so the order of the list is a priority.
// With {"prepTime": null, "prep_time": 10} the keys prepTime, prep_time give 10. The pointer is
// valid only as long as the object it was found in.
const Json* appFirstValue(const Json& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        if (const Json* value = appValue(object, key))
            return value;
    }
    return nullptr;
}

// The kind is checked after the key is chosen: a string under the first key gives no array, even
// when a later key holds one.
const Json* appArray(const Json& object, std::initializer_list<const char*> keys)
{
    const Json* value = appFirstValue(object, keys);
    return value && value->is_array() ? value : nullptr;
}

// A missing value becomes an empty string, which appJoined and appAddLine then leave out; this is
// what lets callers nest lookups without null checks.
QString appTextOf(const Json* value)
{
    return value ? jsonTextForm(*value) : QString();
}

// No value means that none of the keys is there; a key holding an empty string still gives a
// value. The mappers' value_or titles therefore apply to absent names, not to empty ones.
std::optional<QString> appText(const Json& object, std::initializer_list<const char*> keys)
{
    if (const Json* value = appFirstValue(object, keys))
        return jsonTextForm(*value);
    return std::nullopt;
}

std::optional<int> appMinutes(const Json& object, std::initializer_list<const char*> keys)
{
    // The pointer is passed on even when it is null, so parseTimeValue has to answer for the
    // missing key as well as for every kind of value.
    return SchemaOrgExtractor::parseTimeValue(appFirstValue(object, keys));
}

// Parts joined by single spaces, empty ones (and with `dropZero` a lone "0") left out.
QString appJoined(std::initializer_list<QString> parts, bool dropZero)
{
    QStringList kept;
    for (const QString& part : parts) {
        // The zero test compares text, not numbers. With dropZero the parts "0", "", "salt", "(to
        // taste)" give "salt (to taste)"; without it the line would start with "0".
        if (part.isEmpty() || (dropZero && part == u"0"))
            continue;
        kept.append(part);
    }
    return kept.join(u' ');
}

// An object's "name" (empty when it has none), any other value's text form.
QString appNameOf(const Json& value)
{
    if (value.is_object())
        return appTextOf(appValue(value, "name"));
    return jsonTextForm(value);
}

std::optional<QStringList> appNames(const Json* list)
{
    // No array gives no value, while an empty array, or one whose items have no names, gives an
    // empty list. The record's tags keep that difference.
    if (!list || !list->is_array())
        return std::nullopt;
    QStringList names;
    for (const Json& item : *list) {
        const QString name = appNameOf(item);
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

// Headings have no field of their own in the record, so they travel as ordinary lines set between
// em dashes: "Sauce" becomes "— Sauce —".
QString appSectionLine(const QString& name)
{
    return QStringLiteral("\u2014 ") + name + QStringLiteral(" \u2014");
}

void appAddLine(QStringList& lines, const QString& line)
{
    if (!line.isEmpty())
        lines.append(line);
}

// Crouton names its measures in capitals ("GRAMS", "TEASPOON"); a count has no unit.
QString croutonUnit(const QString& quantityType)
{
    // The names are matched exactly, capitals included. ITEM and SECTION map to an empty unit, so
    // three eggs read "3 eggs" and not "3 item eggs". The array's size is written out and has to
    // grow with the table.
    static constexpr std::array<std::pair<const char16_t*, const char16_t*>, 17> kUnits{{
        {u"GRAMS", u"g"}, {u"KILOGRAMS", u"kg"}, {u"MILLS", u"ml"}, {u"MILLILITRES", u"ml"}, {u"LITRES", u"l"},
        {u"OUNCE", u"oz"}, {u"FLUID_OUNCE", u"fl oz"}, {u"POUND", u"lb"}, {u"TEASPOON", u"tsp"},
        {u"TABLESPOON", u"tbsp"}, {u"CUP", u"cup"}, {u"PINCH", u"pinch"}, {u"CAN", u"can"}, {u"BUNCH", u"bunch"},
        {u"PACKET", u"packet"}, {u"ITEM", u""}, {u"SECTION", u""}}};
    for (const auto& [type, unit] : kUnits) {
        if (quantityType == QStringView(type))
            return QString::fromUtf16(unit);
    }
    // A measure the table lacks is still shown rather than lost: "HEAPED_CUP" becomes "heaped
    // cup". An empty type stays empty.
    return quantityType.toLower().replace(u'_', u' ');
}

// "quantity" as a plain value, or as the app's {amount, quantityType}.
std::pair<QString, QString> croutonQuantity(const Json& item)
{
    const Json* quantity = appValue(item, "quantity");
    QString unit = appTextOf(appValue(item, "unit"));
    if (quantity && quantity->is_object()) {
        // A "unit" written beside the quantity takes precedence; the quantityType is translated
        // only when there is none. {"quantity": {"amount": 200, "quantityType": "GRAMS"}} gives
        // the pair "200", "g".
        if (unit.isEmpty())
            unit = croutonUnit(appTextOf(appValue(*quantity, "quantityType")));
        return {appTextOf(appValue(*quantity, "amount")), unit};
    }
    return {appTextOf(quantity), unit};
}

bool croutonIsSection(const Json& item)
{
    // The flag has to be a real boolean. A 1 or the string "true" leaves the element an ordinary
    // ingredient or step.
    const Json* flag = appValue(item, "isSection");
    return flag && flag->is_boolean() && flag->get<bool>();
}

// Appends the lines of one list element, which may be a plain string, an ingredient of the app's
// own export or a section holding its own items. The export is recognised by "ingredient" being an
// object and has to be tested before the section layout, which would look for the name on the
// element itself and miss the food inside.
void croutonIngredient(const Json& element, QStringList& lines)
{
    if (element.is_string()) {
        lines.append(jsonStringToQString(element));
        return;
    }
    if (!element.is_object())
        return;
    // The app's own export: one ingredient per element, its food named in "ingredient".
    if (const Json* food = appValue(element, "ingredient"); food && food->is_object()) {
        const QString name = appTextOf(appValue(*food, "name"));
        // A section marker gives a heading, or nothing when it has no name, and returns before any
        // quantity is read, so an amount stored on the marker does not reach the lines.
        if (croutonIsSection(element)) {
            if (!name.isEmpty())
                lines.append(appSectionLine(name));
            return;
        }
        const auto [amount, unit] = croutonQuantity(element);
        appAddLine(lines, appJoined({amount, unit, name}, false));
        return;
    }
    // From here the element is a section: its name comes first as a heading, then its items follow
    // in their own order. A section without a name adds its items with no heading.
    const QString sectionName = appTextOf(appValue(element, "name"));
    if (!sectionName.isEmpty())
        lines.append(appSectionLine(sectionName));
    const Json* items = appArray(element, {"ingredients", "items"});
    if (!items)
        return;
    for (const Json& item : *items) {
        if (item.is_string()) {
            lines.append(jsonStringToQString(item));
        } else if (item.is_object()) {
            // {"quantity": 2, "unit": "cups", "name": "flour"} becomes "2 cups flour". An item
            // with no quantity, unit or name joins to an empty string, which appAddLine drops.
            const auto [amount, unit] = croutonQuantity(item);
            appAddLine(lines, appJoined({amount, unit, appTextOf(appFirstValue(item, {"name", "ingredient"}))}, false));
        }
    }
}

void croutonStep(const Json& element, QStringList& lines)
{
    if (element.is_string()) {
        lines.append(jsonStringToQString(element));
        return;
    }
    if (!element.is_object())
        return;
    // The three sources of an object, its nested steps, its own "text" and its "step", are not
    // alternatives. Whatever is present is added, in that order.
    if (const Json* items = appArray(element, {"steps", "items"})) {
        for (const Json& item : *items) {
            if (item.is_object())
                appAddLine(lines, appTextOf(appFirstValue(item, {"text", "instruction"})));
            else
                appAddLine(lines, jsonTextForm(item));
        }
    }
    appAddLine(lines, appTextOf(appValue(element, "text")));
    // The app's own export: {step, isSection}.
    const QString step = appTextOf(appValue(element, "step"));
    // The same flag as for ingredients decides between a heading and a plain step, so {"step":
    // "Sauce", "isSection": true} becomes "— Sauce —".
    if (!step.isEmpty())
        lines.append(croutonIsSection(element) ? appSectionLine(step) : step);
}

std::optional<int> tandoorMinutes(const Json& object, const char* key)
{
    const Json* value = appValue(object, key);
    // Only JSON integers count: 30 gives 30, while 30.0 and "30" give no time. That is stricter
    // than appMinutes, which hands its value to the general time parser.
    if (!value || !value->is_number_integer())
        return std::nullopt;
    // Unsigned values are compared in their own type first, because one above the signed 64-bit
    // range would not survive the conversion below. 2147483647 is the largest accepted value;
    // 2147483648 gives none.
    if (value->is_number_unsigned())
        return value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
            ? std::nullopt : std::optional<int>(int(value->get<std::uint64_t>()));
    const std::int64_t minutes = value->get<std::int64_t>();
    if (minutes < 0 || minutes > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(minutes);
}

// "unit" and "food" of Mealie and Tandoor: an object's name, else the value's text form.
QString appObjectName(const Json& item, const char* key, bool objectsOnly)
{
    const Json* value = appValue(item, key);
    if (!value)
        return {};
    if (value->is_object())
        return appTextOf(appValue(*value, "name"));
    // A plain value counts only where the caller allows it: a "unit" of "g" gives "g" for Mealie,
    // which passes false, and nothing for Tandoor, which passes true.
    return objectsOnly ? QString() : jsonTextForm(*value);
}

QString appNote(const Json& item)
{
    // The brackets are added only around a note with text; otherwise an empty pair would count as
    // a part and end up in the joined line.
    const QString note = appTextOf(appValue(item, "note"));
    return note.isEmpty() ? QString() : u'(' + note + u')';
}

} // namespace

ImportedRecipe AppJsonRecipes::crouton(const Json& object)
{
    QStringList ingredients;
    // One pair of keys per layout. croutonIngredient looks at each element by itself, so a list
    // may mix plain strings, sections and export ingredients.
    if (const Json* list = appArray(object, {"ingredientSections", "ingredients"})) {
        for (const Json& element : *list)
            croutonIngredient(element, ingredients);
    }
    QStringList instructions;
    if (const Json* list = appArray(object, {"stepSections", "steps"})) {
        for (const Json& element : *list)
            croutonStep(element, instructions);
    }
    std::optional<QString> picture;
    // The first entry of "images" is taken, and only when it is a string; it goes to imageData
    // unchanged, while links go to imageUrl. Later pictures are ignored.
    if (const Json* images = appArray(object, {"images"}); images && !images->empty() && images->front().is_string())
        picture = jsonStringToQString(images->front());
    return ImportedRecipe(appText(object, {"name", "title"}).value_or(QStringLiteral("Crouton Recipe")), ingredients,
        instructions,
        {.description = appText(object, {"description"}),
         .imageUrl = appText(object, {"image", "imageUrl"}),
         .imageData = picture,
         .prepTimeMinutes = appMinutes(object, {"prepTime", "prep_time", "duration"}),
         .cookTimeMinutes = appMinutes(object, {"cookTime", "cook_time", "cookingDuration"}),
         .servings = appText(object, {"servings", "yield", "serves"}),
         .sourceUrl = appText(object, {"url", "sourceUrl", "webLink"}),
         .sourceApp = QStringLiteral("crouton")});
}

ImportedRecipe AppJsonRecipes::mealie(const Json& object)
{
    QStringList ingredients;
    if (const Json* list = appArray(object, {"recipe_ingredient", "recipeIngredient"})) {
        for (const Json& item : *list) {
            if (item.is_string()) {
                ingredients.append(jsonStringToQString(item));
            } else if (item.is_object()) {
                const QString display = appTextOf(appValue(item, "display"));
                const QString unit = appObjectName(item, "unit", false);
                const QString food = appObjectName(item, "food", false);
                // The old export keeps the whole line in "note", beside a quantity of 1 it marks
                // as not to be shown and no unit or food.
                const Json* disabled = appFirstValue(item, {"disable_amount", "disableAmount"});
                // Without this case a note "2 eggs" with the quantity 1 would come out as "1 (2
                // eggs)". Each condition is needed: a display text, a unit or a food means that
                // the line can be built in the usual way.
                if (display.isEmpty() && disabled && disabled->is_boolean() && disabled->get<bool>() && unit.isEmpty()
                    && food.isEmpty()) {
                    appAddLine(ingredients, appTextOf(appValue(item, "note")));
                    continue;
                }
                // A display text is taken whole, without adding the note. Otherwise quantity 2,
                // unit {"name": "cup"}, food {"name": "flour"} and note "sifted" give "2 cup flour
                // (sifted)", and a quantity of 0 is left out.
                appAddLine(ingredients, !display.isEmpty() ? display
                    : appJoined({appTextOf(appValue(item, "quantity")), unit, food, appNote(item)}, true));
            }
        }
    }
    QStringList instructions;
    if (const Json* list = appArray(object, {"recipe_instructions", "recipeInstructions"})) {
        for (const Json& item : *list) {
            if (item.is_object())
                appAddLine(instructions, appTextOf(appValue(item, "text")));
            else if (item.is_string())
                instructions.append(jsonStringToQString(item));
        }
    }
    // Stays without a value when the object has no notes. An array becomes one text with a line
    // per note that is not empty, so an empty array gives an empty text rather than none.
    std::optional<QString> notes;
    if (const Json* value = appValue(object, "notes"); value && value->is_array()) {
        QStringList texts;
        for (const Json& item : *value)
            appAddLine(texts, item.is_object() ? appTextOf(appValue(item, "text")) : jsonTextForm(item));
        notes = texts.join(u'\n');
    } else if (value) {
        notes = jsonTextForm(*value);
    }
    return ImportedRecipe(appText(object, {"name"}).value_or(QStringLiteral("Mealie Recipe")), ingredients, instructions,
        {.description = appText(object, {"description"}),
         .imageUrl = appText(object, {"image"}),
         .prepTimeMinutes = appMinutes(object, {"prep_time", "prepTime"}),
         .cookTimeMinutes = appMinutes(object, {"perform_time", "performTime", "cookTime", "total_time", "totalTime"}),
         .servings = appText(object, {"recipe_yield", "recipeYield"}),
         .sourceUrl = appText(object, {"org_url", "orgURL", "url"}),
         .notes = notes,
         .tags = appNames(appFirstValue(object, {"tags", "recipe_category"})),
         .sourceApp = QStringLiteral("mealie")});
}

ImportedRecipe AppJsonRecipes::tandoor(const Json& object)
{
    QStringList ingredients;
    QStringList instructions;
    // Ingredients belong to steps in this format, so both lists are filled in one pass: the
    // ingredients of all steps run together in step order, and the link between an ingredient and
    // its step is not kept.
    if (const Json* steps = appArray(object, {"steps"})) {
        for (const Json& step : *steps) {
            if (!step.is_object())
                continue;
            if (const Json* list = appArray(step, {"ingredients"})) {
                for (const Json& item : *list) {
                    if (!item.is_object())
                        continue;
                    // Amount 200, unit {"name": "g"}, food {"name": "rice"} and note "rinsed" give
                    // "200 g rice (rinsed)". An amount of 0 is dropped, leaving just the food and
                    // its note.
                    appAddLine(ingredients, appJoined({appTextOf(appValue(item, "amount")), appObjectName(item, "unit", true),
                                                   appObjectName(item, "food", false), appNote(item)}, true));
                }
            }
            appAddLine(instructions, appTextOf(appValue(step, "instruction")));
        }
    }
    // The record knows preparation and cooking only, so working time is stored as the first and
    // waiting time as the second.
    return ImportedRecipe(appText(object, {"name"}).value_or(QStringLiteral("Tandoor Recipe")), ingredients, instructions,
        {.description = appText(object, {"description"}),
         .imageUrl = appText(object, {"image"}),
         .prepTimeMinutes = tandoorMinutes(object, "working_time"),
         .cookTimeMinutes = tandoorMinutes(object, "waiting_time"),
         .servings = appText(object, {"servings"}),
         .sourceUrl = appText(object, {"source_url"}),
         .tags = appNames(appValue(object, "keywords")),
         .sourceApp = QStringLiteral("tandoor")});
}

ImportedRecipe AppJsonRecipes::samsungFood(const Json& object)
{
    QStringList ingredients;
    if (const Json* list = appArray(object, {"recipeItems", "ingredients"})) {
        for (const Json& item : *list) {
            // Quantities keep a zero here, as in the Crouton mapper; the two mappers that drop it
            // are Mealie's and Tandoor's.
            if (item.is_object())
                appAddLine(ingredients, appJoined({appTextOf(appFirstValue(item, {"quantity", "amount"})),
                                                   appTextOf(appValue(item, "unit")),
                                                   appTextOf(appFirstValue(item, {"name", "ingredient"}))}, false));
            else if (item.is_string())
                ingredients.append(jsonStringToQString(item));
        }
    }
    QStringList instructions;
    if (const Json* list = appArray(object, {"instructions", "steps", "directions"})) {
        for (const Json& item : *list) {
            // The first of the three keys with a value gives the step, so a "description" beside a
            // "text" is not added. Null entries are passed over; other plain values, numbers
            // included, become steps in their text form.
            if (item.is_object())
                appAddLine(instructions, appTextOf(appFirstValue(item, {"text", "instruction", "description"})));
            else if (!item.is_null())
                appAddLine(instructions, jsonTextForm(item));
        }
    }
    return ImportedRecipe(appText(object, {"name", "title"}).value_or(QStringLiteral("Samsung Food Recipe")), ingredients,
        instructions,
        {.description = appText(object, {"description"}),
         .imageUrl = appText(object, {"image", "imageUrl", "photo"}),
         .prepTimeMinutes = appMinutes(object, {"prepTime", "prep_time"}),
         .cookTimeMinutes = appMinutes(object, {"cookTime", "cook_time"}),
         .servings = appText(object, {"servings", "yield"}),
         .sourceUrl = appText(object, {"url", "sourceUrl"}),
         .sourceApp = QStringLiteral("samsungfood")});
}

} // namespace quillmere
