#pragma once

#include "support/http_exchange.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace quillmere::test {

// One publication the fake community holds. `recipes` are the full recipe objects (with
// "id", "title", "ingredients", "steps", "recipeLinks", "imagePath", ...), served whole by the
// detail and the download, and one by one by the recipe feed.
struct FakePublication {
    QString id;
    QString ownerId;
    QString title;
    std::optional<QString> description;
    std::optional<QString> imagePath;
    QString tags; // names joined with ","
    QString kind = QStringLiteral("cookbook");
    QString status = QStringLiteral("published");
    qint64 createdAtMs = 0;
    qint64 imageCount = 0;
    qint64 totalImageBytes = 0;
    QJsonArray recipes;
    // Downloads counted before any device came; devices add to it once each.
    qint64 baseDownloads = 0;
};

// The community routes of FakeServiceServer, with real state: publications with their recipes,
// links and picture paths; both feeds with paging, sort (recent, popular, downloads, top_rated,
// random), q, tags and hasImages; one publication, its caller's rating, rates (aggregated),
// reports, the owner's edit and removal, downloads counted per distinct device; per-recipe
// "cooked" marks and recipe downloads; follows with the creator page's counts per caller; the
// user's own publications and follows; trending and searched tags; and the picture bytes of
// publications and avatars. Ids in paths are single percent-decoded segments. Its own mutex;
// any thread.
class FakeCommunityStore {
public:
    // The caller's id and how to describe any user (id, name, avatarUrl; none for an unknown id).
    struct Context {
        std::optional<QString> callerId;
        std::function<std::optional<QJsonObject>(const QString& userId)> user;
        qint64 nowMs = 0;
    };

    // None when the request is not one of these routes.
    std::optional<HttpResponse> handle(const HttpRequest& request, const Context& context);

    // A publication, as if its owner had published it; gives its id (made when empty).
    QString add(FakePublication publication);
    // The older way: an own publication given as the JSON the user's list serves; its
    // "downloadCount" and "recipeCount" count on the creator profile.
    void addListed(const QString& userId, const QJsonObject& publication);
    std::optional<FakePublication> publication(const QString& id) const;
    // Every publication in the order added, whatever its status.
    QList<FakePublication> publications() const;
    // A moderation decision: the publication's new status; false for an unknown id.
    bool setStatus(const QString& id, const QString& status);
    // Followers and following a creator has besides the follows made here.
    void setFollowBase(const QString& userId, int followers, int following);
    // Downloads a recipe of the feed already has, as if devices had saved it.
    void setRecipeDownloads(const QString& recipeId, qint64 downloads);
    // A follow made as if the follower had asked for it.
    void follow(const QString& followerId, const QString& creatorId);
    void putPicture(const QString& publicationId, const QString& path, QByteArray bytes);
    void putAvatar(const QString& value, QByteArray bytes);
    // Trending and searched tags end with one element whose "tagName" is a number.
    void setMalformedTags(bool malformed);
    // The reasons reported per publication, in arrival order.
    QList<QPair<QString, QString>> reports() const;
    // Distinct devices that downloaded a publication.
    QSet<QString> downloadDevices(const QString& publicationId) const;
    qint64 recipeDownloads(const QString& recipeId) const;
    // The bodies of POST /v1/community in arrival order; each is answered 201 with a new id and
    // "pending_review", and kept as the caller's publication under review.
    QList<QJsonObject> publishBodies() const;

private:
    struct Rating {
        QMap<QString, int> byUser;
    };

    HttpResponse feed(const HttpRequest& request, bool recipes, const Context& context) const;
    // PUT /v1/community/{id}/recipes: the owner's only.
    HttpResponse replaceRecipes(const HttpRequest& request, const QString& id, const Context& context);
    HttpResponse publicationRoute(const HttpRequest& request, const QStringList& parts, const Context& context);
    HttpResponse recipeRoute(const HttpRequest& request, const QStringList& parts, const Context& context);
    HttpResponse creatorRoute(const HttpRequest& request, const QStringList& parts, const Context& context);
    HttpResponse creatorProfile(const QString& userId, const Context& context) const;
    HttpResponse tags(const HttpRequest& request, bool search) const;
    QJsonObject listItem(const FakePublication& publication, const Context& context) const;
    QJsonObject detail(const FakePublication& publication, const Context& context) const;
    qint64 downloads(const FakePublication& publication) const;
    double averageRating(const QString& publicationId) const;
    qint64 cookCount(const QString& recipeId) const;
    int followerCount(const QString& userId) const;
    int followingCount(const QString& userId) const;
    QList<FakePublication> published() const;

    mutable QMutex m_mutex;
    QList<FakePublication> m_publications;
    QMap<QString, QList<QJsonObject>> m_listed; // user id -> publications added as JSON
    QMap<QString, Rating> m_ratings;
    QList<QPair<QString, QString>> m_reports;
    QMap<QString, QSet<QString>> m_devices;
    QMap<QString, qint64> m_recipeDownloads;
    QMap<QString, QSet<QString>> m_cooked; // recipe id -> users
    QSet<QPair<QString, QString>> m_follows; // (follower, creator)
    QMap<QString, QPair<int, int>> m_followBase;
    QMap<QString, QByteArray> m_pictures; // "<publication>/<path>" -> bytes
    QMap<QString, QByteArray> m_avatars;
    QList<QJsonObject> m_publishBodies;
    int m_serial = 0;
    bool m_malformedTags = false;
};

} // namespace quillmere::test
