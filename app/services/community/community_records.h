#pragma once

#include "services/community/community_read.h"
#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmere {

// The records in which the community's answers reach the app. Each `fromJson` reads one decoded
// object strictly (CommunityFieldReader): a required member missing, or any member of the wrong
// kind, fails the record, and one element that fails fails the list it is in. Immutable values;
// any thread.

// Who published a publication.
struct CommunityPublisher {
    QString id;
    std::optional<QString> name;
    std::optional<QString> avatarUrl;

    static CommunityRead<CommunityPublisher> fromJson(const Json& value);
    bool operator==(const CommunityPublisher&) const = default;
};

// A tags text ("a, b,,c") as names: split at ",", trimmed, empty pieces dropped.
QStringList communityTagList(const std::optional<QString>& tags);

// A publication in the publications feed or on a creator profile.
struct CommunityListItem {
    QString id;
    QString title;
    std::optional<QString> imagePath;
    qint64 recipeCount = 0;
    qint64 downloadCount = 0;
    std::optional<QString> tags; // names joined with ","
    QString kind = QStringLiteral("cookbook");
    CommunityPublisher publisher;

    bool isSingleRecipe() const { return kind == u"recipe"; }

    static CommunityRead<CommunityListItem> fromJson(const Json& value);
    bool operator==(const CommunityListItem&) const = default;
};

// One page of the publications feed.
struct CommunityFeedResult {
    QList<CommunityListItem> publications;
    qint64 page = 1;
    qint64 total = 0;
    qint64 totalPages = 1;

    static CommunityRead<CommunityFeedResult> fromJson(const Json& value);
};

struct CommunityIngredient {
    qint64 sortOrder = 0;
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString name;
    std::optional<QString> notes;

    static CommunityRead<CommunityIngredient> fromJson(const Json& value);
    bool operator==(const CommunityIngredient&) const = default;
};

struct CommunityStep {
    qint64 sortOrder = 0;
    QString instruction;
    std::optional<qint64> durationMinutes;
    std::optional<QString> imagePath;
    std::optional<QString> notes;

    static CommunityRead<CommunityStep> fromJson(const Json& value);
    bool operator==(const CommunityStep&) const = default;
};

// A sub-recipe link between two recipes of one publication, by position.
struct CommunityRecipeLink {
    qint64 ingredientIndex = 0;
    qint64 linkedRecipeIndex = 0;
    double scale = 1.0;

    static CommunityRead<CommunityRecipeLink> fromJson(const Json& value);
    bool operator==(const CommunityRecipeLink&) const = default;
};

// The publication a feed recipe belongs to; every member falls back, none fails for absence.
struct CommunityRecipeCookbookInfo {
    QString id;
    QString title;
    QString publisherName = QStringLiteral("Unknown");
    QString kind = QStringLiteral("cookbook");

    bool isSingleRecipe() const { return kind == u"recipe"; }
    bool operator==(const CommunityRecipeCookbookInfo&) const = default;
};

// One recipe of the recipe feed. Its "servings" may be of any kind and is kept as its text form.
struct CommunityRecipeFeedItem {
    std::optional<QString> id;
    QString title = QStringLiteral("Untitled");
    std::optional<QString> description;
    std::optional<QString> imagePath;
    std::optional<QString> servings;
    std::optional<qint64> prepTimeMinutes;
    std::optional<qint64> cookTimeMinutes;
    std::optional<QString> courseId;
    qint64 downloadCount = 0;
    qint64 cookCount = 0;
    std::optional<QDateTime> createdAt;
    QStringList tags;
    QList<CommunityIngredient> ingredients;
    QList<CommunityStep> steps;
    CommunityRecipeCookbookInfo cookbook;

    // Created at most seven days before `now` (exactly seven still counts, the future too).
    bool isNewThisWeek(const QDateTime& now) const;

    static CommunityRead<CommunityRecipeFeedItem> fromJson(const Json& value);
    bool operator==(const CommunityRecipeFeedItem&) const = default;
};

struct CommunityRecipeFeedResult {
    QList<CommunityRecipeFeedItem> recipes;
    qint64 page = 1;
    qint64 total = 0;
    qint64 totalPages = 1;

    static CommunityRead<CommunityRecipeFeedResult> fromJson(const Json& value);
};

// A recipe inside a publication. Unlike the feed's, its "servings" must be a text.
struct CommunityRecipe {
    std::optional<QString> id;
    QString title = QStringLiteral("Untitled");
    std::optional<QString> description;
    std::optional<QString> servings;
    std::optional<qint64> prepTimeMinutes;
    std::optional<qint64> cookTimeMinutes;
    std::optional<QString> sourceUrl;
    std::optional<QString> imagePath;
    std::optional<QString> categoryId;
    std::optional<QString> courseId;
    std::optional<qint64> rating;
    std::optional<QString> notes;
    std::optional<QString> nutritionJson;
    QList<CommunityIngredient> ingredients;
    QList<CommunityStep> steps;
    QStringList tags;
    QList<CommunityRecipeLink> recipeLinks;
    qint64 cookCount = 0;

    static CommunityRead<CommunityRecipe> fromJson(const Json& value);
    bool operator==(const CommunityRecipe&) const = default;
};

// One publication with its recipes.
struct CommunityDetail {
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    qint64 recipeCount = 0;
    qint64 imageCount = 0;
    qint64 totalImageBytes = 0;
    double averageRating = 0.0;
    qint64 ratingCount = 0;
    std::optional<QString> tags;
    QString kind = QStringLiteral("cookbook");
    QDateTime createdAt;
    CommunityPublisher publisher;
    QList<CommunityRecipe> recipes;

    bool isSingleRecipe() const { return kind == u"recipe"; }
    QStringList tagList() const { return communityTagList(tags); }
    // "Text only", "~N KB" below 1 MiB, else "~N.N MB"; halves round away from zero.
    QString downloadSizeLabel() const;

    // `now` stands in for a "createdAt" that is absent or does not parse.
    static CommunityRead<CommunityDetail> fromJson(const Json& value, const QDateTime& now);
    bool operator==(const CommunityDetail&) const = default;
};

// A creator's public page. Its publications carry the profile's user as their publisher,
// whatever publisher the answer gave them.
struct CreatorProfile {
    QString id;
    QString name = QStringLiteral("Anonymous");
    std::optional<QString> avatarUrl;
    QDateTime memberSince;
    qint64 totalRecipes = 0;
    qint64 totalDownloads = 0;
    qint64 followerCount = 0;
    qint64 followingCount = 0;
    bool isFollowing = false;
    QList<CommunityListItem> publications;

    static CommunityRead<CreatorProfile> fromJson(const Json& value);
    bool operator==(const CreatorProfile&) const = default;
};

// The follow state of a creator as the server gave it back after a follow or an unfollow.
struct CreatorFollow {
    qint64 followerCount = 0;
    bool following = false;
    bool operator==(const CreatorFollow&) const = default;
};

// What reporting an account came to; `error` is the server's own text when it gave one.
struct AccountReportResult {
    bool success = false;
    std::optional<QString> error;
    bool operator==(const AccountReportResult&) const = default;
};

// One of the signed-in user's own publications.
struct MyPublication {
    QString id;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    qint64 recipeCount = 0;
    qint64 downloadCount = 0;
    double averageRating = 0.0;
    qint64 ratingCount = 0;
    std::optional<QString> tags; // names joined with ","
    QString kind = QStringLiteral("cookbook");
    QString status = QStringLiteral("published"); // the moderation state
    QDateTime createdAt;

    bool isSingleRecipe() const { return kind == u"recipe"; }

    // `now` stands in for a "createdAt" that is absent or does not parse.
    static CommunityRead<MyPublication> fromJson(const Json& value, const QDateTime& now);
    bool operator==(const MyPublication&) const = default;
};

// The latest publication of a followed creator; read for its kinds, not kept.
struct FollowedCreatorPub {
    QString id;
    QString title;

    static CommunityRead<FollowedCreatorPub> fromJson(const Json& value);
    bool operator==(const FollowedCreatorPub&) const = default;
};

// A creator whom the signed-in user follows.
struct FollowedCreator {
    QString id;
    QString name = QStringLiteral("Unknown");
    std::optional<QString> avatarUrl; // used unchanged as the picture's address

    static CommunityRead<FollowedCreator> fromJson(const Json& value);
    bool operator==(const FollowedCreator&) const = default;
};

// The signed-in user's "cooked" mark on one community recipe, with the recipe's cook count.
struct CookedState {
    bool cooked = false;
    qint64 cookCount = 0;
    bool operator==(const CookedState&) const = default;
};

// What rating a publication gave back.
struct CommunityRating {
    double averageRating = 0.0;
    qint64 ratingCount = 0;
    qint64 yourRating = 0;
    bool operator==(const CommunityRating&) const = default;
};

// Where a publication was made from: "cookbook" or "recipe", and the local id.
struct CommunityPublishSource {
    QString kind;
    QString sourceId;
    bool operator==(const CommunityPublishSource&) const = default;
};

} // namespace quillmere
