/*
 * Turns the community server's JSON into typed records. Each fromJson wraps its value in a
 * CommunityFieldReader labelled with the kind of record, reads the members into a local record,
 * and hands that out only if the reader is still ok; otherwise the caller gets the error text and
 * no record. Nested records are built by their own fromJson, and where an object has its own
 * reader, that reader must be checked too. The remaining functions derive display values: tag
 * lists, the size label and the new-this-week test.
 */
#include "services/community/community_records.h"

#include "services/community/community_field_reader.h"
#include "utils/json_reader.h"

#include <cmath>

namespace quillmere {

namespace {

// Call it last, after every read on the reader, since the verdict is taken here once. A record
// that was partly filled before a failure is dropped, so callers never see it.
template <typename T>
CommunityRead<T> finish(const CommunityFieldReader& reader, T record)
{
    if (!reader.ok())
        return CommunityRead<T>::failed(reader.error());
    return {std::move(record), {}};
}

// The page members shared by both feeds.
template <typename Page>
void readPageNumbers(CommunityFieldReader& read, Page& page)
{
    read.integer("page", page.page);
    read.integer("total", page.total);
    read.integer("totalPages", page.totalPages);
}

// A required list of objects, each read by `fromJson`.
template <typename T, typename Read>
void readRequiredList(CommunityFieldReader& read, const char* key, QList<T>& target, Read fromJson)
{
    // The list is read only after requireArray has accepted the key, which is what sets a required
    // list apart from the plain objectList calls elsewhere.
    if (read.requireArray(key))
        read.objectList(key, target, fromJson);
}

} // namespace

// Splits at commas, trims the pieces and leaves out blank ones: "soup, ,Vegan " gives "soup" and
// "Vegan". Letter case, order and repeated tags stay as they were, and no value gives an empty
// list.
QStringList communityTagList(const std::optional<QString>& tags)
{
    QStringList names;
    if (!tags)
        return names;
    for (const QString& piece : tags->split(u',')) {
        const QString name = piece.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

CommunityRead<CommunityPublisher> CommunityPublisher::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("publisher"));
    CommunityPublisher publisher;
    read.requiredText("id", publisher.id);
    read.optionalText("name", publisher.name);
    read.optionalText("avatarUrl", publisher.avatarUrl);
    return finish(read, std::move(publisher));
}

CommunityRead<CommunityListItem> CommunityListItem::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("publication"));
    CommunityListItem item;
    read.requiredText("id", item.id);
    read.requiredText("title", item.title);
    read.optionalText("imagePath", item.imagePath);
    read.integer("recipeCount", item.recipeCount);
    read.integer("downloadCount", item.downloadCount);
    read.optionalText("tags", item.tags);
    read.text("kind", item.kind);
    // These members have no field in the record. The check calls take just a key, so the one thing
    // they can change is whether the read fails.
    read.checkText("description");
    read.checkInteger("imageCount");
    read.checkNumber("totalImageBytes");
    read.checkNumber("averageRating");
    read.checkInteger("ratingCount");
    read.checkText("createdAt");
    // Tested before the publisher is looked at, so a fault in the publication's own members is the
    // one reported when both are bad.
    if (!read.ok())
        return CommunityRead<CommunityListItem>::failed(read.error());
    // Fetched outside the reader, so a failure here does not show in read.ok() and must be
    // returned by hand, with separate texts for a wrong kind and a missing member.
    const JsonField<Json> publisher = readJsonObject(value, "publisher");
    if (!publisher.isPresent())
        return CommunityRead<CommunityListItem>::failed(publisher.isWrongKind()
                ? QStringLiteral("publication \"publisher\" is not an object")
                : QStringLiteral("publication \"publisher\" is missing"));
    // A publisher that cannot be read fails the whole publication, and its error is passed up
    // unchanged.
    CommunityRead<CommunityPublisher> who = CommunityPublisher::fromJson(publisher.value);
    if (!who.record)
        return CommunityRead<CommunityListItem>::failed(who.error);
    item.publisher = std::move(*who.record);
    return {std::move(item), {}};
}

CommunityRead<CommunityFeedResult> CommunityFeedResult::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("feed"));
    CommunityFeedResult page;
    readRequiredList(read, "publications", page.publications, &CommunityListItem::fromJson);
    readPageNumbers(read, page);
    return finish(read, std::move(page));
}

CommunityRead<CommunityIngredient> CommunityIngredient::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("ingredient"));
    CommunityIngredient ingredient;
    read.integer("sortOrder", ingredient.sortOrder);
    read.optionalText("amount", ingredient.amount);
    read.optionalText("unit", ingredient.unit);
    read.text("name", ingredient.name);
    read.optionalText("notes", ingredient.notes);
    return finish(read, std::move(ingredient));
}

CommunityRead<CommunityStep> CommunityStep::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("step"));
    CommunityStep step;
    read.integer("sortOrder", step.sortOrder);
    read.text("instruction", step.instruction);
    read.optionalInteger("durationMinutes", step.durationMinutes);
    read.optionalText("imagePath", step.imagePath);
    read.optionalText("notes", step.notes);
    return finish(read, std::move(step));
}

CommunityRead<CommunityRecipeLink> CommunityRecipeLink::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("recipe link"));
    CommunityRecipeLink link;
    // The indices are not compared with any list here, because a link does not know its
    // publication. The code that follows linkedRecipeIndex has to check the range itself, as
    // communityRecipeCards and communitySubRecipeClosure do.
    read.integer("ingredientIndex", link.ingredientIndex);
    read.integer("linkedRecipeIndex", link.linkedRecipeIndex);
    read.real("scale", link.scale);
    return finish(read, link);
}

bool CommunityRecipeFeedItem::isNewThisWeek(const QDateTime& now) const
{
    // A week is 604,800,000 ms, and a recipe exactly that old still counts as new. Comparing epoch
    // milliseconds keeps time zones out of it. Without a creation time the answer is false; a time
    // later than now gives a negative age and so true.
    constexpr qint64 kWeekMs = 7LL * 24 * 3600 * 1000;
    return createdAt && now.toMSecsSinceEpoch() - createdAt->toMSecsSinceEpoch() <= kWeekMs;
}

CommunityRead<CommunityRecipeFeedItem> CommunityRecipeFeedItem::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("feed recipe"));
    CommunityRecipeFeedItem item;
    read.optionalText("id", item.id);
    read.text("title", item.title);
    read.optionalText("description", item.description);
    read.optionalText("imagePath", item.imagePath);
    read.anyAsText("servings", item.servings);
    read.optionalInteger("prepTimeMinutes", item.prepTimeMinutes);
    read.optionalInteger("cookTimeMinutes", item.cookTimeMinutes);
    read.optionalText("courseId", item.courseId);
    read.integer("downloadCount", item.downloadCount);
    read.cutInteger("cookCount", item.cookCount);
    // A default QDateTime is invalid, so the test below fills the optional only when a real time
    // was read. An optional holding an invalid time would count as present in isNewThisWeek.
    QDateTime created;
    read.timestamp("createdAt", created);
    if (created.isValid())
        item.createdAt = created;
    read.textList("tags", item.tags);
    read.objectList("ingredients", item.ingredients, &CommunityIngredient::fromJson);
    read.objectList("steps", item.steps, &CommunityStep::fromJson);
    const Json cookbook = read.optionalObject("cookbook");
    // The cookbook and its publisher each get a reader with its own label, so an error names the
    // level it came from. Their members are flattened into item.cookbook.
    CommunityFieldReader book(cookbook, QStringLiteral("cookbook"));
    book.text("id", item.cookbook.id);
    book.text("title", item.cookbook.title);
    book.text("kind", item.cookbook.kind);
    const Json publisher = book.optionalObject("publisher");
    CommunityFieldReader who(publisher, QStringLiteral("cookbook publisher"));
    who.text("name", item.cookbook.publisherName);
    who.checkText("id");
    who.checkText("avatarUrl");
    // Each reader keeps its own state, so a bad cookbook member would go unnoticed if only the
    // outer one were tested. The outermost comes first, and the first failure found is the one
    // returned.
    for (const CommunityFieldReader* reader : {&read, &book, &who}) {
        if (!reader->ok())
            return CommunityRead<CommunityRecipeFeedItem>::failed(reader->error());
    }
    return {std::move(item), {}};
}

CommunityRead<CommunityRecipeFeedResult> CommunityRecipeFeedResult::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("recipe feed"));
    CommunityRecipeFeedResult page;
    readRequiredList(read, "recipes", page.recipes, &CommunityRecipeFeedItem::fromJson);
    readPageNumbers(read, page);
    return finish(read, std::move(page));
}

CommunityRead<CommunityRecipe> CommunityRecipe::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("recipe"));
    CommunityRecipe recipe;
    read.optionalText("id", recipe.id);
    read.text("title", recipe.title);
    read.optionalText("description", recipe.description);
    read.optionalText("servings", recipe.servings);
    read.optionalInteger("prepTimeMinutes", recipe.prepTimeMinutes);
    read.optionalInteger("cookTimeMinutes", recipe.cookTimeMinutes);
    read.optionalText("sourceUrl", recipe.sourceUrl);
    read.optionalText("imagePath", recipe.imagePath);
    read.optionalText("categoryId", recipe.categoryId);
    read.optionalText("courseId", recipe.courseId);
    read.optionalInteger("rating", recipe.rating);
    read.optionalText("notes", recipe.notes);
    read.optionalText("nutritionJson", recipe.nutritionJson);
    read.objectList("ingredients", recipe.ingredients, &CommunityIngredient::fromJson);
    read.objectList("steps", recipe.steps, &CommunityStep::fromJson);
    read.textList("tags", recipe.tags);
    // The links refer to positions in the publication's recipe list, so that list must keep the
    // server's order for them to hold.
    read.objectList("recipeLinks", recipe.recipeLinks, &CommunityRecipeLink::fromJson);
    read.cutInteger("cookCount", recipe.cookCount);
    return finish(read, std::move(recipe));
}

QString CommunityDetail::downloadSizeLabel() const
{
    if (totalImageBytes <= 0)
        return QStringLiteral("Text only");
    constexpr qint64 kMiB = 1'048'576;
    // std::round rounds halves away from zero, as the label wants (1,536 bytes read "~2 KB").
    if (totalImageBytes < kMiB)
        return QStringLiteral("~%1 KB").arg(qint64(std::round(double(totalImageBytes) / 1024.0)));
    // Rounded to tenths before formatting, so that halves go up here as well: 1,310,720 bytes are
    // 1.25 MB, times ten 12.5, rounded 13, shown as "~1.3 MB".
    const double tenths = std::round(double(totalImageBytes) / double(kMiB) * 10.0) / 10.0;
    return QStringLiteral("~%1 MB").arg(tenths, 0, 'f', 1);
}

CommunityRead<CommunityDetail> CommunityDetail::fromJson(const Json& value, const QDateTime& now)
{
    CommunityFieldReader read(value, QStringLiteral("publication"));
    CommunityDetail detail;
    // Set before the reads, so the record has a valid time to start from; the "createdAt" read
    // further down has this same field as its target and must stay after this line.
    detail.createdAt = now;
    read.requiredText("id", detail.id);
    read.requiredText("title", detail.title);
    read.optionalText("description", detail.description);
    read.optionalText("imagePath", detail.imagePath);
    read.integer("recipeCount", detail.recipeCount);
    read.integer("imageCount", detail.imageCount);
    read.cutInteger("totalImageBytes", detail.totalImageBytes);
    read.real("averageRating", detail.averageRating);
    read.integer("ratingCount", detail.ratingCount);
    read.optionalText("tags", detail.tags);
    read.text("kind", detail.kind);
    read.timestamp("createdAt", detail.createdAt);
    // The detail record has no download count, unlike the list item, so the member is only
    // checked.
    read.checkInteger("downloadCount");
    read.objectList("recipes", detail.recipes, &CommunityRecipe::fromJson);
    // As in the list item, the publication's own faults, those of its recipes included, are
    // reported ahead of a missing publisher.
    if (!read.ok())
        return CommunityRead<CommunityDetail>::failed(read.error());
    const JsonField<Json> publisher = readJsonObject(value, "publisher");
    if (!publisher.isPresent())
        return CommunityRead<CommunityDetail>::failed(publisher.isWrongKind()
                ? QStringLiteral("publication \"publisher\" is not an object")
                : QStringLiteral("publication \"publisher\" is missing"));
    CommunityRead<CommunityPublisher> who = CommunityPublisher::fromJson(publisher.value);
    if (!who.record)
        return CommunityRead<CommunityDetail>::failed(who.error);
    detail.publisher = std::move(*who.record);
    return {std::move(detail), {}};
}

CommunityRead<CreatorProfile> CreatorProfile::fromJson(const Json& value)
{
    CommunityFieldReader top(value, QStringLiteral("creator profile"));
    // No member has been read yet, so a failure here concerns the value itself. Returning now
    // keeps that message from being replaced by one about a missing "user".
    if (!top.ok())
        return CommunityRead<CreatorProfile>::failed(top.error());
    const JsonField<Json> user = readJsonObject(value, "user");
    const JsonField<Json> stats = readJsonObject(value, "stats");
    // Both objects must be there before anything is read from them; when both are absent, the
    // error names "user".
    if (!user.isPresent())
        return CommunityRead<CreatorProfile>::failed(
            user.isWrongKind() ? QStringLiteral("\"user\" is not an object") : QStringLiteral("\"user\" is missing"));
    if (!stats.isPresent())
        return CommunityRead<CreatorProfile>::failed(
            stats.isWrongKind() ? QStringLiteral("\"stats\" is not an object") : QStringLiteral("\"stats\" is missing"));

    CreatorProfile profile;
    CommunityFieldReader who(user.value, QStringLiteral("user"));
    who.requiredText("id", profile.id);
    who.text("name", profile.name);
    who.optionalText("avatarUrl", profile.avatarUrl);
    // Unlike the creation times of publications, this one gets no starting value from the caller:
    // the profile needs it from the server.
    who.requiredTimestamp("memberSince", profile.memberSince);
    CommunityFieldReader figures(stats.value, QStringLiteral("stats"));
    figures.integer("totalRecipes", profile.totalRecipes);
    figures.integer("totalDownloads", profile.totalDownloads);
    figures.integer("followerCount", profile.followerCount);
    figures.integer("followingCount", profile.followingCount);
    figures.checkInteger("totalCookbooks");
    figures.checkNumber("averageRating");
    top.flag("isFollowing", profile.isFollowing);
    // Each publication is read with the profile's user as its publisher.
    top.objectList("publications", profile.publications, [&user](const Json& element) {
        // The element is const and CommunityListItem::fromJson refuses a publication without a
        // "publisher" object, so a copy is given one. If the element brought its own publisher,
        // the profile's user replaces it.
        Json copy = element;
        copy["publisher"] = user.value;
        return CommunityListItem::fromJson(copy);
    });
    // The user's reader is tested first because the same user object is also read as the publisher
    // of each publication. A missing id fails in both places, and this order reports it under
    // "user" and not under a publication.
    for (const CommunityFieldReader* reader : {&who, &figures, &top}) {
        if (!reader->ok())
            return CommunityRead<CreatorProfile>::failed(reader->error());
    }
    return {std::move(profile), {}};
}

CommunityRead<MyPublication> MyPublication::fromJson(const Json& value, const QDateTime& now)
{
    CommunityFieldReader read(value, QStringLiteral("publication"));
    // Tested straight after construction, when only the value itself can be at fault, so that
    // message is returned before any member is read.
    if (!read.ok())
        return CommunityRead<MyPublication>::failed(read.error());
    MyPublication publication;
    // The caller's time stands in the field until the "createdAt" read below, which may replace
    // it.
    publication.createdAt = now;
    read.requiredText("id", publication.id);
    read.requiredText("title", publication.title);
    read.optionalText("description", publication.description);
    read.optionalText("imagePath", publication.imagePath);
    read.integer("recipeCount", publication.recipeCount);
    read.integer("downloadCount", publication.downloadCount);
    read.real("averageRating", publication.averageRating);
    read.integer("ratingCount", publication.ratingCount);
    read.optionalText("tags", publication.tags);
    read.text("kind", publication.kind);
    // Kept as text and not compared with a set of known states here, so code that branches on it
    // must expect a value it does not know.
    read.text("status", publication.status);
    read.timestamp("createdAt", publication.createdAt);
    read.checkInteger("imageCount");
    // The flag is checked but not stored, so a caller cannot learn from this record whether the
    // publication was removed.
    read.checkFlag("isRemoved");
    return finish(read, std::move(publication));
}

CommunityRead<FollowedCreatorPub> FollowedCreatorPub::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("latest publication"));
    FollowedCreatorPub pub;
    read.requiredText("id", pub.id);
    read.text("title", pub.title);
    // Only id and title are kept; the other members are looked at for their kind alone.
    read.checkText("imagePath");
    read.checkText("kind");
    read.checkText("createdAt");
    return finish(read, std::move(pub));
}

CommunityRead<FollowedCreator> FollowedCreator::fromJson(const Json& value)
{
    CommunityFieldReader read(value, QStringLiteral("followed creator"));
    FollowedCreator creator;
    read.requiredText("id", creator.id);
    read.text("name", creator.name);
    read.optionalText("avatarUrl", creator.avatarUrl);
    read.checkText("followedAt");
    // Returned before the nested publication is touched, so the creator's own error wins over one
    // from "latestPublication".
    if (!read.ok())
        return CommunityRead<FollowedCreator>::failed(read.error());
    // Only an object is read (and dropped); any other value is ignored.
    if (const Json* latest = jsonMember(value, "latestPublication"); latest && latest->is_object()) {
        // The record is dropped but its verdict counts: an object without an "id" fails the whole
        // creator, while null or a number in its place does not.
        CommunityRead<FollowedCreatorPub> pub = FollowedCreatorPub::fromJson(*latest);
        if (!pub.record)
            return CommunityRead<FollowedCreator>::failed(pub.error);
    }
    return {std::move(creator), {}};
}

} // namespace quillmere
