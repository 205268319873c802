/*
 * Finds recipe suggestions for the chosen moods in the local library, the community feed or both.
 * findRecipes() awaits the local search and then the community one, as the source asks, and merges
 * the lists when both are wanted. Each search filters its rows by the mood rules and turns those
 * that pass into CravingResult values with short previews. The category choices apply to local
 * recipes alone. Matching, merging and conversion do no I/O; the database and the feed are read in
 * the two search coroutines.
 */
#include "services/craving/craving_service.h"

#include "database/app_database.h"
#include "database/recipe_dao.h"
#include "services/community/community_service.h"

#include <algorithm>
#include <span>

namespace quillmere {

namespace {

constexpr int kInterleaveHalf = 25;
constexpr int kPreviewIngredients = 4;
constexpr int kPreviewSteps = 2;
const QString kHeadingNote = QStringLiteral("__header__");

// Course and category ids of each mood, lower-case; quick and special have none.
struct MoodIds {
    std::span<const QStringView> courses;
    std::span<const QStringView> categories;
};

// The arrays are static, so the spans stay valid after the return. Quick and Special get empty
// spans, in which contains() finds nothing.
MoodIds moodIds(CravingMood mood)
{
    static constexpr QStringView kSweetCourses[] = {u"dessert", u"breakfast"};
    static constexpr QStringView kSweetCategories[] = {u"dessert", u"muffin", u"bread"};
    static constexpr QStringView kSavoryCourses[] = {u"main", u"appetizer", u"sauce"};
    static constexpr QStringView kSavoryCategories[] = {u"chicken-steak-meat", u"fish", u"pasta", u"rice",
        u"casserole", u"soup", u"burrito-taco", u"sandwich"};
    static constexpr QStringView kLightCourses[] = {u"snack", u"side"};
    static constexpr QStringView kLightCategories[] = {u"salad", u"vegetable", u"fruit"};
    static constexpr QStringView kFillingCourses[] = {u"main"};
    static constexpr QStringView kFillingCategories[] = {u"casserole", u"pasta", u"rice"};
    switch (mood) {
    case CravingMood::Sweet:
        return {kSweetCourses, kSweetCategories};
    case CravingMood::Savory:
        return {kSavoryCourses, kSavoryCategories};
    case CravingMood::Light:
        return {kLightCourses, kLightCategories};
    case CravingMood::Filling:
        return {kFillingCourses, kFillingCategories};
    default:
        return {};
    }
}

// Lower-cases the recipe's id because the tables are lower-case: "Dessert" matches "dessert".
bool contains(std::span<const QStringView> ids, const std::optional<QString>& id)
{
    if (!id)
        return false;
    const QString lower = id->toLower();
    return std::find(ids.begin(), ids.end(), QStringView(lower)) != ids.end();
}

// The servings text read as a whole number; anything else ("4 people") counts as 0.
qint64 wholeServings(const std::optional<QString>& servings)
{
    if (!servings)
        return 0;
    bool ok = false;
    const qint64 value = servings->toLongLong(&ok);
    return ok ? value : 0;
}

// A missing time counts as 0, so a recipe with neither time gives 0. The callers take 0 as
// unknown, not as instant.
qint64 totalMinutes(const std::optional<qint64>& prep, const std::optional<qint64>& cook)
{
    return prep.value_or(0) + cook.value_or(0);
}

// Absent and empty parts are left out so that no stray space appears: amount "2", no unit and the
// name "eggs" give "2 eggs".
QString previewLine(const std::optional<QString>& amount, const std::optional<QString>& unit, const QString& name)
{
    QStringList parts;
    if (amount && !amount->isEmpty())
        parts.append(*amount);
    if (unit && !unit->isEmpty())
        parts.append(*unit);
    parts.append(name);
    return parts.join(u' ');
}

// Goes on counting past the preview lines, so 7 rows with one heading among them give 4 lines and
// a count of 6. The count is added to, so the result has to come in fresh.
template <typename IngredientRow>
void fillIngredients(CravingResult& result, const QList<IngredientRow>& ingredients)
{
    for (const IngredientRow& ingredient : ingredients) {
        if (ingredient.notes == kHeadingNote)
            continue;
        if (result.ingredientPreview.size() < kPreviewIngredients)
            result.ingredientPreview.append(previewLine(ingredient.amount, ingredient.unit, ingredient.name));
        ++result.ingredientCount;
    }
}

template <typename StepRow>
void fillSteps(CravingResult& result, const QList<StepRow>& steps)
{
    for (const StepRow& step : steps) {
        if (result.stepPreview.size() < kPreviewSteps)
            result.stepPreview.append(step.instruction);
    }
    result.stepCount = int(steps.size());
}

} // namespace

// The community service may be null, and findCommunityRecipes() then returns an empty list. Taking
// the generator from outside lets a caller seed it for a repeatable shuffle.
CravingService::CravingService(AppDatabase& database, const CommunityService* community, QRandomGenerator random)
    : m_database(database)
    , m_community(community)
    , m_random(random)
{
}

// One matching mood is enough, and an empty list of moods means no filter.
bool CravingService::matchesMoods(const Recipe& recipe, const QList<CravingMood>& moods)
{
    if (moods.isEmpty())
        return true;
    for (CravingMood mood : moods) {
        switch (mood) {
        case CravingMood::Sweet:
        case CravingMood::Savory:
        case CravingMood::Light:
            if (contains(moodIds(mood).courses, recipe.courseId) || contains(moodIds(mood).categories, recipe.categoryId))
                return true;
            break;
        case CravingMood::Filling: {
            const bool hearty =
                contains(moodIds(mood).courses, recipe.courseId) || contains(moodIds(mood).categories, recipe.categoryId);
            // A servings text that is not a plain number reads as 0 and passes as unknown: "4" and
            // "4 people" are accepted, "2" is not.
            const qint64 servings = wholeServings(recipe.servings);
            if (hearty && (servings == 0 || servings >= 3))
                return true;
            break;
        }
        case CravingMood::Quick: {
            // Under half an hour, with 0 left out as unknown: 10 + 19 minutes passes, 10 + 20 does
            // not.
            const qint64 minutes = totalMinutes(recipe.prepTimeMinutes, recipe.cookTimeMinutes);
            if (minutes >= 1 && minutes <= 29)
                return true;
            break;
        }
        case CravingMood::Special:
            if (recipe.rating.value_or(0) >= 4 || recipe.isFavorite)
                return true;
            break;
        }
    }
    return false;
}

// As with moods, one accepted id is enough. The ingredient count has to be real only when
// "__5ings" is among the ids; findLocalRecipes() passes 0 otherwise.
bool CravingService::matchesSelectedCategories(const Recipe& recipe, const QSet<QString>& categoryIds,
    int ingredientCount)
{
    if (categoryIds.isEmpty())
        return true;
    const qint64 minutes = totalMinutes(recipe.prepTimeMinutes, recipe.cookTimeMinutes);
    const QString course = recipe.courseId.value_or(QString()).toLower();
    const QString category = recipe.categoryId.value_or(QString()).toLower();
    for (const QString& id : categoryIds) {
        // Unknown values read as 0 and fail the numeric rules. At 20 minutes a recipe misses
        // "__under20" but meets "__under30". "__impressive" looks at cooking time alone, where 45
        // minutes fails and 46 passes.
        bool accepts = false;
        if (id == u"__under20")
            accepts = minutes > 0 && minutes < 20;
        else if (id == u"__under30")
            accepts = minutes > 0 && minutes < 30;
        else if (id == u"__5ings")
            accepts = ingredientCount >= 1 && ingredientCount <= 5;
        else if (id == u"__impressive")
            accepts = recipe.cookTimeMinutes.value_or(0) > 45;
        else if (id == u"__crowd")
            accepts = wholeServings(recipe.servings) > 5;
        else if (id == u"__favorites")
            accepts = recipe.isFavorite || recipe.rating.value_or(0) > 3;
        else {
            // An ordinary id may be a course or a category, so both are tried. The presence checks
            // are needed because a missing one was turned into an empty string above.
            const QString lower = id.toLower();
            accepts = (recipe.courseId && lower == course) || (recipe.categoryId && lower == category);
        }
        if (accepts)
            return true;
    }
    return false;
}

// Differs from matchesMoods() in what it reads: the food moods go by course alone, Filling has no
// servings test, and Special asks for 11 downloads or more in place of a rating or favourite.
bool CravingService::communityMatchesMoods(const CommunityRecipeFeedItem& item, const QList<CravingMood>& moods)
{
    if (moods.isEmpty())
        return true;
    for (CravingMood mood : moods) {
        switch (mood) {
        case CravingMood::Sweet:
        case CravingMood::Savory:
        case CravingMood::Light:
        case CravingMood::Filling:
            if (contains(moodIds(mood).courses, item.courseId))
                return true;
            break;
        case CravingMood::Quick: {
            const qint64 minutes = totalMinutes(item.prepTimeMinutes, item.cookTimeMinutes);
            if (minutes >= 1 && minutes <= 29)
                return true;
            break;
        }
        case CravingMood::Special:
            if (item.downloadCount >= 11)
                return true;
            break;
        }
    }
    return false;
}

// Alternates the first 25 of each list, local first, then fills up from what one list has left, to
// at most kMaxResults. With 3 local and 30 community results the loop gives 3 pairs and 22 more
// community ones, 28 in all, and the fill can add the last 5.
QList<CravingResult> CravingService::interleave(const QList<CravingResult>& local, const QList<CravingResult>& community)
{
    QList<CravingResult> out;
    const qsizetype localHead = std::min<qsizetype>(local.size(), kInterleaveHalf);
    const qsizetype communityHead = std::min<qsizetype>(community.size(), kInterleaveHalf);
    for (qsizetype i = 0; i < std::max(localHead, communityHead); ++i) {
        if (i < localHead)
            out.append(local.at(i));
        if (i < communityHead)
            out.append(community.at(i));
    }
    // When both lists are longer than 25, the local one supplies the fill. When neither is, the
    // check below skips it, as the loop has already taken everything.
    const QList<CravingResult>& longer = local.size() > kInterleaveHalf ? local : community;
    if (longer.size() > kInterleaveHalf) {
        for (qsizetype i = kInterleaveHalf; i < longer.size() && out.size() < kMaxResults; ++i)
            out.append(longer.at(i));
    }
    if (out.size() > kMaxResults)
        out.resize(kMaxResults);
    return out;
}

CravingResult CravingService::fromCommunity(const CommunityRecipeFeedItem& item)
{
    CravingResult result;
    // The title serves as the id of a feed item without one, so two such items with the same title
    // share an id.
    result.id = item.id.value_or(item.title);
    result.title = item.title;
    result.description = item.description;
    result.imagePath = item.imagePath;
    result.servings = item.servings;
    result.prepTimeMinutes = item.prepTimeMinutes;
    result.cookTimeMinutes = item.cookTimeMinutes;
    result.courseId = item.courseId;
    result.isLocal = false;
    if (!item.cookbook.id.isEmpty())
        result.communityCookbookId = item.cookbook.id;
    fillIngredients(result, item.ingredients);
    fillSteps(result, item.steps);
    result.communityRecipe = item;
    return result;
}

// The arguments are taken by value because a coroutine can resume after the caller's own variables
// are gone.
QCoro::Task<QList<CravingResult>> CravingService::findRecipes(QList<CravingMood> moods, QSet<QString> categoryIds,
    CravingSource source)
{
    QList<CravingResult> local;
    QList<CravingResult> community;
    if (source != CravingSource::Community)
        local = co_await findLocalRecipes(moods, categoryIds);
    if (source != CravingSource::MyRecipes)
        community = co_await findCommunityRecipes(moods);
    switch (source) {
    case CravingSource::MyRecipes:
        co_return local;
    case CravingSource::Community:
        co_return community.mid(0, kMaxResults);
    case CravingSource::Both:
        co_return interleave(local, community);
    }
    co_return {};
}

QCoro::Task<QList<CravingResult>> CravingService::findLocalRecipes(QList<CravingMood> moods, QSet<QString> categoryIds)
{
    const RecipeDao dao(m_database);
    const QList<Recipe> recipes = co_await dao.getAllRecipes();
    // "5 ingredients or less" needs the counts before the shuffle: one grouped read for all.
    QHash<QString, int> ingredientCounts;
    if (categoryIds.contains(QStringLiteral("__5ings")))
        ingredientCounts = co_await dao.countIngredientsByRecipe();
    // Points into recipes, which lives in the coroutine frame to the end, so the pointers stay
    // valid across the awaits below and the shuffle moves no whole recipes.
    QList<const Recipe*> candidates;
    for (const Recipe& recipe : recipes) {
        if (matchesMoods(recipe, moods)
            && matchesSelectedCategories(recipe, categoryIds, ingredientCounts.value(recipe.id)))
            candidates.append(&recipe);
    }
    // Shuffling before the cut gives every match a chance to be shown. The cut comes before the
    // ingredient and step reads below, which cost two calls per recipe.
    std::shuffle(candidates.begin(), candidates.end(), m_random);
    if (candidates.size() > kMaxResults)
        candidates.resize(kMaxResults);

    QList<CravingResult> out;
    out.reserve(candidates.size());
    for (const Recipe* recipe : candidates) {
        CravingResult result;
        result.id = recipe->id;
        result.title = recipe->title;
        result.description = recipe->description;
        result.imagePath = recipe->imagePath;
        result.servings = recipe->servings;
        result.prepTimeMinutes = recipe->prepTimeMinutes;
        result.cookTimeMinutes = recipe->cookTimeMinutes;
        result.courseId = recipe->courseId;
        result.categoryId = recipe->categoryId;
        fillIngredients(result, co_await dao.getIngredientsForRecipe(recipe->id));
        fillSteps(result, co_await dao.getStepsForRecipe(recipe->id));
        out.append(std::move(result));
    }
    co_return out;
}

QCoro::Task<QList<CravingResult>> CravingService::findCommunityRecipes(QList<CravingMood> moods)
{
    if (!m_community)
        co_return {};
    // Asks for one page of kMaxResults and filters it by mood afterwards, so fewer may come back;
    // no further page is fetched.
    CommunityService::FeedQuery query;
    query.sort = QStringLiteral("random");
    query.limit = kMaxResults;
    const std::optional<CommunityRecipeFeedResult> page = co_await m_community->browseRecipes(query);
    // No page gives an empty list rather than an error, so a search of both sources still shows
    // the local results.
    if (!page)
        co_return {};
    QList<CravingResult> out;
    for (const CommunityRecipeFeedItem& item : page->recipes) {
        if (out.size() == kMaxResults)
            break;
        if (communityMatchesMoods(item, moods))
            out.append(fromCommunity(item));
    }
    co_return out;
}

} // namespace quillmere
