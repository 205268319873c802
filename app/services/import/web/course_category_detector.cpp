#include "services/import/web/course_category_detector.h"

#include "data/category_data.h"
#include "data/course_data.h"
#include "models/imported_recipe.h"
#include "utils/js_string.h"

#include <initializer_list>
#include <vector>

namespace quillmere {

namespace {

struct KeywordGroup {
    QStringView result;
    std::vector<QStringView> keywords;
};

// Matched as whole words (a plural "s" or "es" allowed), in this order, first group wins.
const std::vector<KeywordGroup> kCourseGroups = {
    {u"breakfast", {u"breakfast", u"brunch", u"morning", u"pancake", u"waffle", u"omelet",
                    u"omelette", u"scramble", u"french toast"}},
    {u"appetizer", {u"appetizer", u"starter", u"finger food", u"hors d'oeuvre", u"dip",
                    u"bruschetta"}},
    {u"soup", {u"soup", u"stew", u"chowder", u"bisque", u"broth"}},
    {u"salad", {u"salad", u"slaw", u"greens"}},
    {u"dessert", {u"dessert", u"cake", u"cookie", u"brownie", u"pie", u"tart", u"pudding",
                  u"ice cream", u"sweet", u"chocolate"}},
    {u"side", {u"side dish", u"side", u"vegetable", u"mashed", u"roasted"}},
    {u"beverage", {u"drink", u"beverage", u"cocktail", u"smoothie", u"juice", u"lemonade", u"tea",
                   u"coffee"}},
    {u"snack", {u"snack", u"chip", u"popcorn", u"trail mix"}},
    {u"sauce", {u"sauce", u"dressing", u"marinade", u"gravy", u"condiment"}},
    {u"bread", {u"bread", u"roll", u"biscuit", u"muffin", u"scone"}},
};

const std::vector<KeywordGroup> kCategoryGroups = {
    {u"vegetarian", {u"vegetarian", u"veggie", u"meatless"}},
    {u"vegan", {u"vegan", u"plant-based", u"plant based"}},
    {u"gluten-free", {u"gluten-free", u"gluten free", u"gf"}},
    {u"quick-easy", {u"quick", u"easy", u"15 minute", u"20 minute", u"30 minute", u"weeknight",
                     u"simple"}},
    {u"healthy", {u"healthy", u"light", u"low-cal", u"nutritious"}},
    {u"comfort-food", {u"comfort", u"classic", u"traditional", u"homestyle"}},
};

// The nine built-in courses, in the order a name's prefix is tried against them.
const std::initializer_list<QStringView> kCourseIds = {
    u"appetizer", u"beverage", u"breakfast", u"brunch", u"dessert",
    u"main", u"sauce", u"side", u"snack",
};

const std::initializer_list<std::pair<QStringView, QStringView>> kCourseSynonyms = {
    {u"main dish", u"main"}, {u"main course", u"main"}, {u"entrée", u"main"},
    {u"entree", u"main"}, {u"soup", u"main"}, {u"soups", u"main"}, {u"fish", u"main"},
    {u"seafood", u"main"}, {u"burger", u"main"}, {u"burgers", u"main"}, {u"chicken", u"main"},
    {u"beef", u"main"}, {u"pork", u"main"}, {u"pasta", u"main"}, {u"stew", u"main"},
    {u"stews", u"main"}, {u"curry", u"main"}, {u"curries", u"main"}, {u"casserole", u"main"},
    {u"casseroles", u"main"},
    {u"side dish", u"side"}, {u"salad", u"side"}, {u"salads", u"side"},
    {u"starter", u"appetizer"}, {u"dip", u"appetizer"}, {u"dips", u"appetizer"},
    {u"drink", u"beverage"}, {u"drinks", u"beverage"}, {u"cocktail", u"beverage"},
    {u"cocktails", u"beverage"}, {u"mocktail", u"beverage"}, {u"smoothie", u"beverage"},
    {u"smoothies", u"beverage"},
    {u"bread", u"snack"}, {u"breads", u"snack"},
    {u"cake", u"dessert"}, {u"cakes", u"dessert"}, {u"pastry", u"dessert"},
    {u"pastries", u"dessert"}, {u"candy", u"dessert"}, {u"cookies", u"dessert"},
    {u"sauces", u"sauce"}, {u"dressing", u"sauce"}, {u"dressings", u"sauce"},
    {u"condiment", u"sauce"}, {u"condiments", u"sauce"}, {u"marinade", u"sauce"},
    {u"marinades", u"sauce"},
};

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// Whether `keyword` stands in `text` as a word of its own: "tea" is not found in "steak", nor
// "pie" in "piece", but "pancake" is in "pancakes".
bool containsWord(QStringView text, QStringView keyword)
{
    const auto endsWordAt = [text](qsizetype end) {
        return end >= text.size() || !isWordCharacter(text[end]);
    };
    for (qsizetype at = text.indexOf(keyword); at >= 0; at = text.indexOf(keyword, at + 1)) {
        if (at > 0 && isWordCharacter(text[at - 1]))
            continue;
        const qsizetype end = at + keyword.size();
        const QStringView rest = text.sliced(end);
        if (endsWordAt(end) || (rest.startsWith(u's') && endsWordAt(end + 1))
            || (rest.startsWith(u"es") && endsWordAt(end + 2)))
            return true;
    }
    return false;
}

// The results of every group with a matching word, in group order.
QList<QStringView> matches(const std::vector<KeywordGroup>& groups, QStringView text)
{
    QList<QStringView> found;
    for (const KeywordGroup& group : groups)
        for (QStringView keyword : group.keywords)
            if (containsWord(text, keyword)) {
                found.append(group.result);
                break;
            }
    return found;
}

bool isCourse(QStringView id)
{
    return CourseData::getById(id.toString()).has_value();
}

bool isCategory(QStringView id)
{
    return CategoryData::getById(id.toString()).has_value();
}

} // namespace

void CourseCategoryDetector::detectCourseAndCategory(ImportedRecipe& recipe)
{
    const QString text = (recipe.title + u' ' + recipe.description.value_or(QString())).toLower();
    // A result that names no course or category would be saved as a dangling id; the soup,
    // salad and bread groups name categories, so they suggest the category, and their course is
    // the one a source's course of that name maps to (a banana bread is no main dish).
    std::optional<QString> course;
    std::optional<QStringView> category;
    for (QStringView id : matches(kCourseGroups, text)) {
        if (isCourse(id)) {
            course = id.toString();
            break;
        }
        if (!category && isCategory(id))
            category = id;
    }
    if (!course && category)
        course = mapToCourseId(*category);
    recipe.suggestedCourse = course.value_or(QStringLiteral("main"));
    for (QStringView id : matches(kCategoryGroups, text))
        if (isCategory(id)) {
            category = id;
            break;
        }
    if (category)
        recipe.suggestedCategory = category->toString();
}

std::optional<QString> CourseCategoryDetector::mapToCourseId(QStringView name)
{
    const QString n = jsTrim(name.toString().toLower());
    for (QStringView id : kCourseIds)
        if (n == id)
            return id.toString();
    for (const auto& [synonym, id] : kCourseSynonyms)
        if (n == synonym)
            return id.toString();
    for (QStringView id : kCourseIds)
        if (n.startsWith(id))
            return id.toString();
    return std::nullopt;
}

} // namespace quillmere
