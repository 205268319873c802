/*
 * Supplies the rules for choosing courses and categories: the built-in entries, searching,
 * creating, showing a stored id and suggesting an emoji. Built-in and custom entries share
 * TaxonomyItem, and its isCustom flag decides whether shown translates the name. A recipe's
 * categories travel as one comma-separated text, which readCategoryIds and joinCategoryIds take
 * apart and put together.
 */
#include "services/editor/taxonomy_choices.h"

#include "services/recipes/taxonomy_translator.h"

#include <algorithm>

#include "data/category_data.h"
#include "data/course_data.h"
#include "utils/id_stamps.h"
#include "utils/js_string.h"

namespace quillmere {

namespace {

// One row of the suggestion table. The keyword must be lower-case, since suggestedEmoji compares
// it with a lower-cased name.
struct Keyword {
    const char16_t* keyword;
    const char16_t* emoji;
};

// In the order they are tried: the first keyword found in the name, or containing it, wins.
// Written as code points, since several carry a variation selector or joiners that an editor
// would not show.
constexpr Keyword kKeywords[] = {
    {u"chicken", u"\U0001F357"},
    {u"beef", u"\U0001F969"},
    {u"pork", u"\U0001F953"},
    {u"fish", u"\U0001F41F"},
    {u"seafood", u"\U0001F990"},
    {u"shrimp", u"\U0001F990"},
    {u"lamb", u"\U0001F356"},
    {u"turkey", u"\U0001F983"},
    {u"egg", u"\U0001F95A"},
    {u"tofu", u"\U0001F9C8"},
    {u"italian", u"\U0001F1EE\U0001F1F9"},
    {u"mexican", u"\U0001F32E"},
    {u"chinese", u"\U0001F961"},
    {u"japanese", u"\U0001F371"},
    {u"indian", u"\U0001F35B"},
    {u"thai", u"\U0001F35C"},
    {u"french", u"\U0001F950"},
    {u"american", u"\U0001F354"},
    {u"korean", u"\U0001F962"},
    {u"greek", u"\U0001FAD2"},
    {u"mediterranean", u"\U0001FAD2"},
    {u"breakfast", u"\U0001F373"},
    {u"brunch", u"\U0001F95E"},
    {u"lunch", u"\U0001F96A"},
    {u"dinner", u"\U0001F37D\uFE0F"},
    {u"snack", u"\U0001F37F"},
    {u"dessert", u"\U0001F370"},
    {u"appetizer", u"\U0001F957"},
    {u"starter", u"\U0001F957"},
    {u"main", u"\U0001F372"},
    {u"side", u"\U0001F957"},
    {u"drink", u"\U0001F964"},
    {u"beverage", u"\u2615"},
    {u"cocktail", u"\U0001F378"},
    {u"pasta", u"\U0001F35D"},
    {u"pizza", u"\U0001F355"},
    {u"soup", u"\U0001F372"},
    {u"salad", u"\U0001F957"},
    {u"sandwich", u"\U0001F96A"},
    {u"burger", u"\U0001F354"},
    {u"taco", u"\U0001F32E"},
    {u"curry", u"\U0001F35B"},
    {u"stir fry", u"\U0001F958"},
    {u"grill", u"\U0001F525"},
    {u"bbq", u"\U0001F525"},
    {u"bake", u"\U0001F967"},
    {u"roast", u"\U0001F356"},
    {u"fry", u"\U0001F373"},
    {u"steam", u"\u2668\uFE0F"},
    {u"vegetable", u"\U0001F96C"},
    {u"vegetarian", u"\U0001F96C"},
    {u"vegan", u"\U0001F331"},
    {u"potato", u"\U0001F954"},
    {u"carrot", u"\U0001F955"},
    {u"tomato", u"\U0001F345"},
    {u"corn", u"\U0001F33D"},
    {u"mushroom", u"\U0001F344"},
    {u"broccoli", u"\U0001F966"},
    {u"pepper", u"\U0001F336\uFE0F"},
    {u"onion", u"\U0001F9C5"},
    {u"garlic", u"\U0001F9C4"},
    {u"fruit", u"\U0001F34E"},
    {u"apple", u"\U0001F34E"},
    {u"banana", u"\U0001F34C"},
    {u"orange", u"\U0001F34A"},
    {u"lemon", u"\U0001F34B"},
    {u"berry", u"\U0001FAD0"},
    {u"strawberry", u"\U0001F353"},
    {u"bread", u"\U0001F35E"},
    {u"rice", u"\U0001F35A"},
    {u"noodle", u"\U0001F35C"},
    {u"grain", u"\U0001F33E"},
    {u"cheese", u"\U0001F9C0"},
    {u"milk", u"\U0001F95B"},
    {u"dairy", u"\U0001F9C8"},
    {u"cake", u"\U0001F382"},
    {u"cookie", u"\U0001F36A"},
    {u"ice cream", u"\U0001F366"},
    {u"chocolate", u"\U0001F36B"},
    {u"candy", u"\U0001F36C"},
    {u"sweet", u"\U0001F36D"},
    {u"pie", u"\U0001F967"},
    {u"quick", u"\u26A1"},
    {u"easy", u"\u2728"},
    {u"healthy", u"\U0001F49A"},
    {u"comfort", u"\U0001F3E0"},
    {u"holiday", u"\U0001F389"},
    {u"party", u"\U0001F38A"},
    {u"special", u"\u2B50"},
    {u"favorite", u"\u2764\uFE0F"},
    {u"family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
    {u"kids", u"\U0001F476"},
    {u"spicy", u"\U0001F336\uFE0F"},
    {u"hot", u"\U0001F525"},
    {u"cold", u"\u2744\uFE0F"},
    {u"fresh", u"\U0001F33F"},
    {u"homemade", u"\U0001F3E0"},
    {u"instant", u"\u23F1\uFE0F"},
    {u"slow cooker", u"\U0001F372"},
    {u"pressure cooker", u"\U0001FAD5"},
    {u"air fryer", u"\U0001F300"},
    {u"microwave", u"\U0001F4FB"},
    {u"no cook", u"\u2744\uFE0F"},
    {u"raw", u"\U0001F96C"},
};

// The fallback for categories and for any name without a matching keyword; courses fall back to
// the plate.
const QString kLabelEmoji = QStringLiteral(u"\U0001F3F7\uFE0F");
const QString kPlateEmoji = QStringLiteral(u"\U0001F37D\uFE0F");

} // namespace

// Copies the built-in courses or categories in the order of their data, marked as not custom so
// that shown translates them.
QList<TaxonomyItem> TaxonomyChoices::builtInItems(TaxonomyKind kind)
{
    QList<TaxonomyItem> items;
    if (kind == TaxonomyKind::Course) {
        for (const Course& course : CourseData::courses())
            items.append(TaxonomyItem {course.id, course.name, course.emoji, false});
    } else {
        for (const CategoryData::Category& category : CategoryData::categories())
            items.append(TaxonomyItem {category.id, category.name, category.emoji, false});
    }
    return items;
}

QList<TaxonomyItem> TaxonomyChoices::filter(const QList<TaxonomyItem>& items, QStringView searchText)
{
    // Blanks around the search text do not count, and a text of blanks alone lists everything.
    const QString query = jsTrim(searchText.toString().toLower());
    if (query.isEmpty())
        return items;
    QList<TaxonomyItem> found;
    for (const TaxonomyItem& item : items) {
        if (item.name.toLower().contains(query))
            found.append(item);
    }
    return found;
}

// Takes the whole list, not the filtered one, and compares full names: " Soup " is not offered
// when "Soup" exists, but "sou" is, even though filter finds "Soup" for it.
bool TaxonomyChoices::offersCreate(const QList<TaxonomyItem>& allItems, QStringView searchText)
{
    const QString wanted = jsTrim(searchText).toLower();
    if (wanted.isEmpty())
        return false;
    return std::none_of(allItems.cbegin(), allItems.cend(),
        [&](const TaxonomyItem& item) { return item.name.toLower() == wanted; });
}

QStringList TaxonomyChoices::readCategoryIds(const std::optional<QString>& categoryIds)
{
    if (!categoryIds)
        return {};
    // Empty parts are dropped, so "a,,b" gives a and b, and an empty text gives no ids.
    return categoryIds->split(u',', Qt::SkipEmptyParts);
}

std::optional<QString> TaxonomyChoices::joinCategoryIds(const QStringList& ids)
{
    // No ids become none and not an empty text. The ids are joined without escaping, so one
    // containing a comma would be read back as two.
    if (ids.isEmpty())
        return std::nullopt;
    return ids.join(u',');
}

QString TaxonomyChoices::defaultEmoji(TaxonomyKind kind)
{
    return kind == TaxonomyKind::Course ? kPlateEmoji : kLabelEmoji;
}

std::optional<TaxonomyItem> TaxonomyChoices::resolve(TaxonomyKind kind, const QString& id,
    const std::optional<TaxonomyItem>& customRow)
{
    if (id.isEmpty())
        return std::nullopt;
    if (kind == TaxonomyKind::Course) {
        if (const std::optional<Course> course = CourseData::getById(id))
            return TaxonomyItem {course->id, course->name, course->emoji, false};
    } else if (const std::optional<CategoryData::Category> category = CategoryData::getById(id)) {
        return TaxonomyItem {category->id, category->name, category->emoji, false};
    }
    if (customRow)
        return customRow;
    // The id serves as the name, so a recipe pointing at a missing row still shows something.
    // Marking it custom keeps shown from translating a raw id.
    return TaxonomyItem {id, id, defaultEmoji(kind), true};
}

QString TaxonomyChoices::categoryChipLabel(const QList<TaxonomyItem>& allItems, const QString& id)
{
    for (const TaxonomyItem& item : allItems) {
        if (item.id == id)
            return item.emoji + u' ' + item.name;
    }
    // An id missing from the list still gets a chip, with the raw id as its text, so the user can
    // see that it is chosen.
    return kLabelEmoji + u' ' + id;
}

QString TaxonomyChoices::suggestedEmoji(QStringView name)
{
    const QString key = jsTrim(name.toString().toLower());
    if (key.isEmpty())
        return kLabelEmoji;
    // Exact matches are tried over the whole table first. Otherwise "strawberry" would get the
    // emoji of "berry", which stands earlier and is contained in it.
    for (const Keyword& entry : kKeywords) {
        if (key == QStringView(entry.keyword))
            return QString::fromUtf16(entry.emoji);
    }
    for (const Keyword& entry : kKeywords) {
        const QStringView keyword(entry.keyword);
        // Matches in both directions: "chicken soup" contains "chicken", and the half-typed
        // "chick" is contained in it. Table order settles a name with several keywords: "pepperoni
        // pizza" gets the pizza, because that row comes before "pepper". Moving rows therefore
        // changes suggestions.
        if (key.contains(keyword) || keyword.contains(key))
            return QString::fromUtf16(entry.emoji);
    }
    return kLabelEmoji;
}

QString TaxonomyChoices::alreadyExistsMessage(TaxonomyKind kind, QStringView name)
{
    // The name goes in as given, without trimming: a course named Brunch gives: Course "Brunch"
    // already exists.
    return (kind == TaxonomyKind::Course ? QStringLiteral("Course \"") : QStringLiteral("Category \""))
        + name.toString() + QStringLiteral("\" already exists");
}

QString TaxonomyChoices::newRowId(TaxonomyKind kind, IdStamps& ids)
{
    // The prefix differs by kind, so a course id and a category id differ even with equal stamps.
    return ids.nextId(kind == TaxonomyKind::Course ? QStringLiteral("custom_course_") : QStringLiteral("custom_category_"));
}

TaxonomyItem TaxonomyChoices::shown(TaxonomyKind kind, TaxonomyItem item, const TaxonomyTranslator& translator)
{
    // Works on its own copy, so the caller's item keeps its untranslated name. Only the name
    // changes; the id and emoji stay. A custom name is the user's own text and is shown as typed.
    if (!item.isCustom)
        item.name = kind == TaxonomyKind::Course ? translator.translateCourse(item.name) : translator.translateCategory(item.name);
    return item;
}

} // namespace quillmere
