/*
 * Checks how JSON from the community service becomes typed records, and the small calculations
 * made on those records. Tables of JSON texts run through one shared check, with a parameterized
 * suite for each record type; a field of the wrong kind makes the whole read fail with an error
 * text. Further tests look at the values themselves: defaults for absent fields, number
 * conversions, publisher data, size labels, tags and age. The current time is passed in as a fixed
 * value, so results that depend on it do not change between runs.
 */
#include "services/community/community_records.h"

#include "support/param_name.h"

#include <gtest/gtest.h>

namespace quillmere {

namespace community_records_test {

constexpr qint64 kNowMs = 1'765'800'000'000;

// Stands in for the present both as the fallback creation time and as the end of the seven-day
// window.
QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(kNowMs);
}

// One JSON text and whether its record reads.
struct RecordCase {
    const char* name;
    const char* json;
    bool reads;
};

// Takes any callable that maps JSON to a read result, so a static fromJson or a lambda will do. It
// also holds the rule that a result has either a record or an error text, not both and not
// neither.
template <typename Read>
void expectReads(const RecordCase& c, Read read)
{
    const auto result = read(Json::parse(c.json));
    EXPECT_EQ(result.record.has_value(), c.reads) << result.error.toStdString();
    EXPECT_EQ(result.error.isEmpty(), c.reads);
}

// These classes are empty because GoogleTest ties a table of parameters to a fixture class: a
// separate class for each record type keeps its table from running against another type's reader.
class PublisherRecord : public testing::TestWithParam<RecordCase> {};
class ListItemRecord : public testing::TestWithParam<RecordCase> {};
class FeedPageRecord : public testing::TestWithParam<RecordCase> {};
class FeedRecipeRecord : public testing::TestWithParam<RecordCase> {};
class RecipePageRecord : public testing::TestWithParam<RecordCase> {};
class DetailRecord : public testing::TestWithParam<RecordCase> {};
class RecipeRecord : public testing::TestWithParam<RecordCase> {};
class IngredientRecord : public testing::TestWithParam<RecordCase> {};
class StepRecord : public testing::TestWithParam<RecordCase> {};
class LinkRecord : public testing::TestWithParam<RecordCase> {};
class FollowedCreatorRecord : public testing::TestWithParam<RecordCase> {};


TEST_P(PublisherRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityPublisher::fromJson); }
// The id is required. Name and avatar may be absent or null, but a value of another kind is an
// error and is not converted to text.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, PublisherRecord,
    testing::Values(RecordCase{"Minimal", R"({"id":"u"})", true},
        RecordCase{"NullNameAndAvatar", R"({"id":"u","name":null,"avatarUrl":null})", true},
        RecordCase{"NoId", R"({"name":"Ann"})", false},
        RecordCase{"NumericName", R"({"id":"u","name":3})", false},
        RecordCase{"AvatarAsObject", R"({"id":"u","avatarUrl":{}})", false},
        RecordCase{"NotAnObject", R"(["u"])", false}),
    test::ParamName());

TEST_P(ListItemRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityListItem::fromJson); }
// Id, title and a valid publisher are required, and a publisher that fails takes the item down
// with it. Counts must be whole numbers, so an imageCount of 1.5 fails, while totalImageBytes
// takes 10.5 and averageRating takes the integer 4. createdAt must be text, but the text need not
// be a date. Tags are one text here, not a list.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, ListItemRecord,
    testing::Values(RecordCase{"Minimal", R"({"id":"p","title":"T","publisher":{"id":"u"}})", true},
        RecordCase{"KindTestedKeysOfTheirKinds", R"({"id":"p","title":"T","publisher":{"id":"u"},"description":"d",
            "imageCount":2,"totalImageBytes":10.5,"averageRating":4,"ratingCount":3,"createdAt":"x"})", true},
        RecordCase{"NoId", R"({"title":"T","publisher":{"id":"u"}})", false},
        RecordCase{"NoTitle", R"({"id":"p","publisher":{"id":"u"}})", false},
        RecordCase{"NoPublisher", R"({"id":"p","title":"T"})", false},
        RecordCase{"PublisherWithoutId", R"({"id":"p","title":"T","publisher":{}})", false},
        RecordCase{"PublisherAsText", R"({"id":"p","title":"T","publisher":"u"})", false},
        RecordCase{"RealRecipeCount", R"({"id":"p","title":"T","publisher":{"id":"u"},"recipeCount":2.5})", false},
        RecordCase{"TagsAsList", R"({"id":"p","title":"T","publisher":{"id":"u"},"tags":["a"]})", false},
        RecordCase{"NumericKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"kind":1})", false},
        RecordCase{"DescriptionOfTheWrongKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"description":1})", false},
        RecordCase{"ImageCountOfTheWrongKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"imageCount":1.5})", false},
        RecordCase{"TotalImageBytesOfTheWrongKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"totalImageBytes":"1"})", false},
        RecordCase{"AverageRatingOfTheWrongKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"averageRating":"4"})", false},
        RecordCase{"RatingCountOfTheWrongKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"ratingCount":true})", false},
        RecordCase{"CreatedAtOfTheWrongKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"createdAt":17})", false}),
    test::ParamName());

TEST_P(FeedPageRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityFeedResult::fromJson); }
// The publications key must be there and hold a list, though the list may be empty. One bad entry
// fails the whole page; it is not skipped, so a caller does not get a shortened page unawares. The
// page number and total may be left out, but when present they must be whole numbers.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, FeedPageRecord,
    testing::Values(RecordCase{"EmptyPage", R"({"publications":[]})", true},
        RecordCase{"NoPublications", R"({"page":1})", false},
        RecordCase{"PublicationsAsObject", R"({"publications":{}})", false},
        RecordCase{"ANumberAmongThePublications", R"({"publications":[{"id":"p","title":"T","publisher":{"id":"u"}},4]})", false},
        RecordCase{"ATextAmongThePublications", R"({"publications":["p"]})", false},
        RecordCase{"OneBadPublication", R"({"publications":[{"id":"p","title":"T","publisher":{"id":"u"}},{"id":"q"}]})", false},
        RecordCase{"TextPage", R"({"publications":[],"page":"2"})", false},
        RecordCase{"RealTotal", R"({"publications":[],"total":2.5})", false}),
    test::ParamName());

TEST_P(FeedRecipeRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityRecipeFeedItem::fromJson); }
// Nothing is required, so an empty object reads. Some fields are looser than elsewhere: servings
// may be a number, cookCount may have a fraction, and tags is a list whose elements may be of
// mixed kinds. Nested ingredients, steps and the cookbook are still read strictly, and an error in
// one of them fails the recipe.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, FeedRecipeRecord,
    testing::Values(RecordCase{"Empty", R"({})", true},
        RecordCase{"ServingsOfAnyKind", R"({"servings":4})", true},
        RecordCase{"CookCountReal", R"({"cookCount":2.9})", true},
        RecordCase{"UnparsableCreatedAt", R"({"createdAt":"someday"})", true},
        RecordCase{"TagsOfAnyKind", R"({"tags":["a",1,true]})", true},
        RecordCase{"CookbookPublisherTexts", R"({"cookbook":{"publisher":{"id":"u","avatarUrl":"a.png"}}})", true},
        RecordCase{"NumericTitle", R"({"title":1})", false},
        RecordCase{"RealPrepTime", R"({"prepTimeMinutes":10.5})", false},
        RecordCase{"TextCookTime", R"({"cookTimeMinutes":"10"})", false},
        RecordCase{"TextCookCount", R"({"cookCount":"3"})", false},
        RecordCase{"NumericCreatedAt", R"({"createdAt":17})", false},
        RecordCase{"TagsAsText", R"({"tags":"a,b"})", false},
        RecordCase{"AnIngredientThatIsNoObject", R"({"ingredients":["2 eggs"]})", false},
        RecordCase{"AStepOfTheWrongKind", R"({"steps":[{"instruction":4}]})", false},
        RecordCase{"CookbookAsText", R"({"cookbook":"c"})", false},
        RecordCase{"CookbookPublisherIdOfTheWrongKind", R"({"cookbook":{"publisher":{"id":7}}})", false},
        RecordCase{"CookbookPublisherAvatarOfTheWrongKind", R"({"cookbook":{"publisher":{"avatarUrl":[]}}})", false},
        RecordCase{"CookbookKindOfTheWrongKind", R"({"cookbook":{"kind":1}})", false}),
    test::ParamName());

TEST_P(RecipePageRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityRecipeFeedResult::fromJson); }
// An empty object is a valid entry because a feed recipe has no required field; the 7 fails
// because it is not an object.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, RecipePageRecord,
    testing::Values(RecordCase{"EmptyPage", R"({"recipes":[]})", true},
        RecordCase{"NoRecipes", R"({"publications":[]})", false},
        RecordCase{"ANumberAmongTheRecipes", R"({"recipes":[{},7]})", false}),
    test::ParamName());

TEST_P(DetailRecord, ReadsStrictly)
{
    // This reader takes the current time as a second argument, so a lambda supplies it and leaves
    // the one-argument form that expectReads calls.
    expectReads(GetParam(), [](const Json& value) { return CommunityDetail::fromJson(value, now()); });
}
// Recipes inside a detail follow the stricter recipe reader: servings as the number 4 fails here,
// though a feed recipe accepts it. Required fields and number kinds match those of the list item,
// and downloadCount must also be whole.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, DetailRecord,
    testing::Values(RecordCase{"Minimal", R"({"id":"p","title":"T","publisher":{"id":"u"}})", true},
        RecordCase{"WithRecipes", R"({"id":"p","title":"T","publisher":{"id":"u"},"recipes":[{"servings":"4"}],"downloadCount":3})", true},
        RecordCase{"NoId", R"({"title":"T","publisher":{"id":"u"}})", false},
        RecordCase{"NoTitle", R"({"id":"p","publisher":{"id":"u"}})", false},
        RecordCase{"NoPublisher", R"({"id":"p","title":"T"})", false},
        RecordCase{"ServingsANumberInARecipe", R"({"id":"p","title":"T","publisher":{"id":"u"},"recipes":[{"servings":4}]})", false},
        RecordCase{"ARecipeThatIsNoObject", R"({"id":"p","title":"T","publisher":{"id":"u"},"recipes":[1]})", false},
        RecordCase{"DownloadCountOfTheWrongKind", R"({"id":"p","title":"T","publisher":{"id":"u"},"downloadCount":1.5})", false},
        RecordCase{"RealImageCount", R"({"id":"p","title":"T","publisher":{"id":"u"},"imageCount":1.5})", false},
        RecordCase{"TextRating", R"({"id":"p","title":"T","publisher":{"id":"u"},"averageRating":"4"})", false},
        RecordCase{"TextBytes", R"({"id":"p","title":"T","publisher":{"id":"u"},"totalImageBytes":"4"})", false},
        RecordCase{"NumericCreatedAt", R"({"id":"p","title":"T","publisher":{"id":"u"},"createdAt":5})", false}),
    test::ParamName());

TEST_P(RecipeRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityRecipe::fromJson); }
// Servings must be text and the rating whole. nutritionJson is expected as text that holds JSON,
// so an actual object is refused. A link with a wrong field fails the recipe that contains it.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, RecipeRecord,
    testing::Values(RecordCase{"Empty", R"({})", true},
        RecordCase{"ServingsAsText", R"({"servings":"4"})", true},
        RecordCase{"ServingsAsNumber", R"({"servings":4})", false},
        RecordCase{"RealRating", R"({"rating":4.5})", false},
        RecordCase{"NutritionAsObject", R"({"nutritionJson":{}})", false},
        RecordCase{"LinksAsText", R"({"recipeLinks":"0:1"})", false},
        RecordCase{"ALinkOfTheWrongKind", R"({"recipeLinks":[{"scale":"2"}]})", false},
        RecordCase{"TagsAsObject", R"({"tags":{}})", false}),
    test::ParamName());

TEST_P(IngredientRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityIngredient::fromJson); }
// Amounts are text, so the number 2 is refused while "2" reads. A null note is treated like an
// absent one.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, IngredientRecord,
    testing::Values(RecordCase{"Empty", R"({})", true},
        RecordCase{"Full", R"({"sortOrder":1,"amount":"2","unit":"cups","name":"flour","notes":null})", true},
        RecordCase{"NumericAmount", R"({"amount":2})", false},
        RecordCase{"RealSortOrder", R"({"sortOrder":1.5})", false},
        RecordCase{"NumericName", R"({"name":0})", false}),
    test::ParamName());

TEST_P(StepRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityStep::fromJson); }
// A step may be empty, but its duration must be a whole number and its picture a single path.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, StepRecord,
    testing::Values(RecordCase{"Empty", R"({})", true},
        RecordCase{"RealDuration", R"({"durationMinutes":1.5})", false},
        RecordCase{"NumericInstruction", R"({"instruction":1})", false},
        RecordCase{"ImageAsList", R"({"imagePath":[]})", false}),
    test::ParamName());

TEST_P(LinkRecord, ReadsStrictly) { expectReads(GetParam(), &CommunityRecipeLink::fromJson); }
// The scale may be written as an integer, since it is a real number either way; the two indices
// must be whole, as they point into lists.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, LinkRecord,
    testing::Values(RecordCase{"Empty", R"({})", true},
        RecordCase{"IntegerScale", R"({"scale":2})", true},
        RecordCase{"RealIndex", R"({"ingredientIndex":0.5})", false},
        RecordCase{"TextLinkedIndex", R"({"linkedRecipeIndex":"1"})", false}),
    test::ParamName());

TEST_P(FollowedCreatorRecord, ReadsStrictly) { expectReads(GetParam(), &FollowedCreator::fromJson); }
// latestPublication comes in two forms, a plain text or an object. The object form needs an id and
// checks its other fields, with null allowed for the title.
INSTANTIATE_TEST_SUITE_P(CommunityRecords, FollowedCreatorRecord,
    testing::Values(RecordCase{"Minimal", R"({"id":"u"})", true},
        RecordCase{"LatestAsText", R"({"id":"u","latestPublication":"p1"})", true},
        RecordCase{"LatestAsObject", R"({"id":"u","latestPublication":{"id":"p","title":null,"kind":"recipe"}})", true},
        RecordCase{"LatestWithoutId", R"({"id":"u","latestPublication":{"title":"T"}})", false},
        RecordCase{"LatestImageOfTheWrongKind", R"({"id":"u","latestPublication":{"id":"p","imagePath":3}})", false},
        RecordCase{"NoId", R"({"name":"Ann"})", false},
        RecordCase{"FollowedAtOfTheWrongKind", R"({"id":"u","followedAt":1})", false}),
    test::ParamName());

// Follows the values that the tables above merely accept. In one detail record, 2048.9 bytes are
// cut to 2048, a creation text that is no date falls back to the time passed in, a recipe without
// a title becomes Untitled, and a link without a scale gets 1.0.
TEST(CommunityRecords, ReadsValuesWithTheirFallbacksAndConversions)
{
    const CommunityRead<CommunityDetail> detail = CommunityDetail::fromJson(Json::parse(R"({"id":"p","title":"T",
        "publisher":{"id":"u"},"totalImageBytes":2048.9,"averageRating":4,"createdAt":"not a date","kind":"recipe",
        "recipes":[{"servings":"4","cookCount":-2.7,"recipeLinks":[{"ingredientIndex":1}]}]})"),
        now());
    ASSERT_TRUE(detail.record) << detail.error.toStdString();
    EXPECT_EQ(detail.record->totalImageBytes, 2048);
    EXPECT_DOUBLE_EQ(detail.record->averageRating, 4.0);
    EXPECT_EQ(detail.record->createdAt, now());
    EXPECT_TRUE(detail.record->isSingleRecipe());
    ASSERT_EQ(detail.record->recipes.size(), 1);
    EXPECT_EQ(detail.record->recipes[0].servings, QStringLiteral("4"));
    EXPECT_EQ(detail.record->recipes[0].title, QStringLiteral("Untitled"));
    EXPECT_EQ(detail.record->recipes[0].cookCount, -2); // cut towards zero
    EXPECT_DOUBLE_EQ(detail.record->recipes[0].recipeLinks[0].scale, 1.0);

    // The looser feed fields are converted to the record's own types: servings 4 becomes the text
    // "4", the tag 1 becomes "1", and a cookCount of 2.9 is cut to 2, not rounded to 3.
    const CommunityRead<CommunityRecipeFeedItem> feed = CommunityRecipeFeedItem::fromJson(Json::parse(
        R"({"servings":4,"cookCount":2.9,"tags":["a",1],"createdAt":"2025-12-15T10:00:00Z"})"));
    ASSERT_TRUE(feed.record);
    EXPECT_EQ(feed.record->servings, QStringLiteral("4"));
    EXPECT_EQ(feed.record->cookCount, 2);
    EXPECT_EQ(feed.record->tags, QStringList({QStringLiteral("a"), QStringLiteral("1")}));
    // An absent cookbook is not an error; it gives the default value, whose publisher is named
    // Unknown and whose kind is not a single recipe.
    EXPECT_EQ(feed.record->cookbook, CommunityRecipeCookbookInfo{});
    EXPECT_EQ(feed.record->cookbook.publisherName, QStringLiteral("Unknown"));
    EXPECT_FALSE(feed.record->cookbook.isSingleRecipe());

    const CommunityRead<CommunityFeedResult> page = CommunityFeedResult::fromJson(Json::parse(R"({"publications":[]})"));
    ASSERT_TRUE(page.record);
    // An empty feed still counts as one page, so totalPages falls back to 1 while total falls back
    // to 0.
    EXPECT_EQ(page.record->page, 1);
    EXPECT_EQ(page.record->total, 0);
    EXPECT_EQ(page.record->totalPages, 1);

    const CommunityRead<CommunityListItem> item = CommunityListItem::fromJson(Json::parse(R"({"id":"p","title":"T","publisher":{"id":"u"}})"));
    ASSERT_TRUE(item.record);
    // A publication without a kind is taken for a cookbook, so isSingleRecipe is false unless the
    // server says otherwise.
    EXPECT_EQ(item.record->kind, QStringLiteral("cookbook"));
    EXPECT_FALSE(item.record->isSingleRecipe());
}

// The profile's user replaces whatever publisher an entry carries. The first entry names someone
// else and the second has no publisher at all, which a list item read by itself would refuse; here
// both end up with Ann's id, name and avatar.
TEST(CommunityRecords, ACreatorsPublicationsCarryTheProfilesUserAsPublisher)
{
    const CommunityRead<CreatorProfile> profile = CreatorProfile::fromJson(Json::parse(R"({
        "user":{"id":"u1","name":"Ann","avatarUrl":"a.png","memberSince":"2025-01-01T00:00:00Z"},"stats":{},
        "publications":[{"id":"p1","title":"Soups","publisher":{"id":"someone","name":"Else"}},{"id":"p2","title":"Bakes"}]})"));
    ASSERT_TRUE(profile.record) << profile.error.toStdString();
    ASSERT_EQ(profile.record->publications.size(), 2);
    for (const CommunityListItem& publication : profile.record->publications) {
        EXPECT_EQ(publication.publisher.id, QStringLiteral("u1"));
        EXPECT_EQ(publication.publisher.name, QStringLiteral("Ann"));
        EXPECT_EQ(publication.publisher.avatarUrl, QStringLiteral("a.png"));
    }
    // The entry has no title. Filling in the publisher does not relax the other requirements, and
    // one bad entry fails the whole profile.
    const CommunityRead<CreatorProfile> bad = CreatorProfile::fromJson(Json::parse(R"({
        "user":{"id":"u1","memberSince":"2025-01-01T00:00:00Z"},"stats":{},"publications":[{"id":"p1"}]})"));
    EXPECT_FALSE(bad.record);
}

TEST(CommunityRecords, DownloadSizeLabel)
{
    // The unit is chosen from the byte count before rounding: 1,048,575 bytes are one short of a
    // megabyte and so show as 1024 KB, while one more byte gives 1.0 MB. Kilobytes are rounded to
    // whole numbers, so 100 bytes show as 0 KB, and megabytes keep one decimal: 5,500,000 /
    // 1,048,576 is about 5.245, shown as 5.2. Zero and negative sizes mean there are no pictures.
    const struct {
        double bytes;
        const char* label;
    } cases[] = {
        {0, "Text only"},
        {-5, "Text only"},
        {100, "~0 KB"},
        {1023, "~1 KB"},
        {1536, "~2 KB"}, // a half rounds away from zero
        {1'048'575, "~1024 KB"},
        {1'048'576, "~1.0 MB"},
        {5'500'000, "~5.2 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        Json json = Json::parse(R"({"id":"p","title":"T","publisher":{"id":"u"}})");
        // The size goes in through the JSON, so the label is tested on the value as the reader
        // stores it.
        json["totalImageBytes"] = c.bytes;
        const CommunityRead<CommunityDetail> detail = CommunityDetail::fromJson(json, now());
        ASSERT_TRUE(detail.record);
        EXPECT_EQ(detail.record->downloadSizeLabel(), QString::fromUtf8(c.label));
    }
}

// Splitting happens at commas alone, so quick-meals stays whole. Pieces that are blank after
// trimming are dropped, while order and duplicates are kept: b,a,b gives three names. An absent
// text and an empty one both give an empty list.
TEST(CommunityRecords, TagListSplitsTrimsAndDropsEmptyPieces)
{
    const struct {
        std::optional<QString> tags;
        QStringList names;
    } cases[] = {
        {std::nullopt, {}},
        {QStringLiteral(""), {}},
        {QStringLiteral(" vegan ,   , quick-meals,"), {QStringLiteral("vegan"), QStringLiteral("quick-meals")}},
        {QStringLiteral("b,a,b"), {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const auto& c : cases) {
        // tagList needs no other field, so the record is filled directly and not read from JSON.
        CommunityDetail detail;
        detail.tags = c.tags;
        EXPECT_EQ(detail.tagList(), c.names) << c.tags.value_or(QStringLiteral("<none>")).toStdString();
    }
}

// The lower limit is inclusive: a recipe made exactly seven days ago is new, and one millisecond
// more makes it old. There is no upper limit, so a creation time ahead of the local clock also
// counts as new. Without a creation time the answer is false.
TEST(CommunityRecords, NewThisWeekCountsExactlySevenDaysAndTheFuture)
{
    constexpr qint64 kWeekMs = 7LL * 24 * 3600 * 1000;
    const struct {
        const char* name;
        std::optional<qint64> createdMs;
        bool isNew;
    } cases[] = {
        {"exactly seven days", kNowMs - kWeekMs, true},
        {"seven days and a millisecond", kNowMs - kWeekMs - 1, false},
        {"an hour ago", kNowMs - 3'600'000, true},
        {"in the future", kNowMs + 86'400'000, true},
        {"no creation time", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityRecipeFeedItem item;
        // Leaves createdAt unset for the last case, so that it tests an absent time and not some
        // default date.
        if (c.createdMs)
            item.createdAt = QDateTime::fromMSecsSinceEpoch(*c.createdMs);
        EXPECT_EQ(item.isNewThisWeek(now()), c.isNew);
    }
}

} // namespace community_records_test

} // namespace quillmere
