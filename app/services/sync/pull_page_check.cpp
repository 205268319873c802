/*
 * Judges the shape of a decoded pull answer from the outside in: the page object, its single
 * members, then each table's list and the kind of its elements. The first mismatch ends the check
 * and becomes the result. Fields inside a row are not looked at here; PulledRow checks those when
 * the steps read them.
 */
#include "services/sync/pull_page_check.h"

#include "services/sync/sync_wire_rows.h"
#include "utils/iso8601.h"

#include <array>

namespace quillmere {

namespace {

bool isInstant(const Json* value)
{
    return value && value->is_string()
        && parseIso8601Micros(fromUtf8String(value->get_ref<const std::string&>())).has_value();
}

} // namespace

QString pullPageProblem(const Json& page)
{
    if (!page.is_object())
        return QStringLiteral("the page is not an object");
    const Json* more = jsonMember(page, "more");
    if (!more || !more->is_boolean())
        return QStringLiteral("\"more\" is not true or false");
    if (const Json* token = jsonMember(page, "pageToken"); token && !token->is_null() && !token->is_string())
        return QStringLiteral("\"pageToken\" is not a text");
    for (const char* key : {"cursor", "syncedAt"}) {
        const Json* value = jsonMember(page, key);
        // Missing or null passes here, since one of the two instants is enough; the test after the
        // loop asks for at least one. A page with "cursor" null and a readable "syncedAt" is
        // accepted.
        if (value && !value->is_null() && !isInstant(value))
            return QStringLiteral("\"%1\" is not an instant").arg(QLatin1String(key));
    }
    if (!isInstant(jsonMember(page, "cursor")) && !isInstant(jsonMember(page, "syncedAt")))
        return QStringLiteral("the page has no cursor");

    static constexpr std::array<const char*, 11> kLists{CookbookWire::key, CategoryWire::key,
        CustomCategoryWire::key, CustomCourseWire::key, TagWire::key, ShoppingCategoryWire::key, RecipeWire::key,
        MealPlanWire::key, ShoppingListWire::key, ShoppingListItemWire::key, "deletions"};
    for (const char* key : kLists) {
        const Json* list = jsonMember(page, key);
        // A table left out or null means no rows for it, just as PulledRow::rowsOf reads it.
        if (!list || list->is_null())
            continue;
        if (!list->is_array())
            return QStringLiteral("\"%1\" is not a list").arg(QLatin1String(key));
        for (const Json& row : *list) {
            if (!row.is_object())
                return QStringLiteral("\"%1\" holds something that is not a row").arg(QLatin1String(key));
        }
    }
    return {};
}

} // namespace quillmere
