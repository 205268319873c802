#pragma once

#include "platform/preference_store.h"
#include "services/community/community_publish.h"
#include "services/account/service_response.h"
#include "services/community/community_records.h"
#include "services/community/community_tag_item.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

namespace quillmere {

class AuthService;
class Clock;

// The client of the service's public community: both feeds, one publication, ratings, reports,
// the owner's edits, creator profiles, the user's publications and follows, downloads, the
// "cooked" mark, the device id that counts downloads, the address of community pictures and the
// local record of where a publication came from. Requests go through AuthService's verbs, so
// they carry the bearer while signed in. No call fails towards its caller: any other status
// gives the neutral result silently, and a failure (no answer, a body that is no JSON, a record
// that does not read) gives it with one "[Community] <operation>: " line. Ids go into the path
// as one percent-encoded segment each; an empty, "." or ".." id sends nothing. Holds only the
// device id once made. Owned by the application context; UI thread.
class CommunityService final {
public:
    static constexpr const char* kDeviceIdKey = "community_device_id";
    static constexpr const char* kPublishSourcesKey = "communityPublishSources";

    // What a feed asks for; the query is sent in this order.
    struct FeedQuery {
        QString sort = QStringLiteral("recent");
        qint64 page = 1;
        qint64 limit = 20;
        std::optional<QString> query;
        std::optional<QStringList> tags;
        bool hasImages = false;
    };

    // `timeout` bounds each request; tests shorten it.
    CommunityService(const AuthService& auth, const Clock& clock, PreferenceStore& preferences,
        std::chrono::milliseconds timeout = std::chrono::seconds(15));
    CommunityService(const CommunityService&) = delete;
    CommunityService& operator=(const CommunityService&) = delete;

    // "sort=…&page=…&limit=…" then q, tags (joined with ",") and hasImages=1 when given, each
    // value encoded as a URI component.
    static QString feedQuery(const FeedQuery& query);

    // GET /v1/community?<query> (limit always 20): one page of publications, else none.
    QCoro::Task<std::optional<CommunityFeedResult>> browse(FeedQuery query) const;
    // GET /v1/community/recipes?<query>: one page of recipes, else none.
    QCoro::Task<std::optional<CommunityRecipeFeedResult>> browseRecipes(FeedQuery query) const;
    QCoro::Task<std::optional<CommunityDetail>> getPublication(QString id) const;
    // The caller's own star; none also when the answer holds none.
    QCoro::Task<std::optional<qint64>> getMyRating(QString id) const;
    // POST …/rate: the new aggregates, none unless all three came.
    QCoro::Task<std::optional<CommunityRating>> rate(QString id, qint64 rating) const;
    // POST …/report: true exactly on 200; never logs.
    QCoro::Task<bool> report(QString id, QString reason) const;
    // PATCH /v1/community/{id}: "title" and "description" only when given, "tags" always.
    QCoro::Task<bool> updatePublication(QString id, std::optional<QString> description, QString tags,
        std::optional<QString> title) const;
    QCoro::Task<std::optional<CreatorProfile>> getCreatorProfile(QString userId) const;
    // POST (follow, body {}) or DELETE (unfollow) …/creator/{userId}/follow: the server's figures
    // on 200 when the answer holds both; none otherwise, so the caller keeps what it showed.
    QCoro::Task<std::optional<CreatorFollow>> followCreator(QString userId) const;
    QCoro::Task<std::optional<CreatorFollow>> unfollowCreator(QString userId) const;
    // POST …/creator/{userId}/report with {"reason"}. 200: success. Another status: the
    // answer's "error" text, none without one, "Request failed" when the body is no JSON object
    // or its "error" no text. No answer: "Connection error". Never logs.
    QCoro::Task<AccountReportResult> reportAccount(QString userId, QString reason) const;
    // GET /v1/community/me/publications: "publications" on 200, else an empty list.
    QCoro::Task<QList<MyPublication>> getMyPublications() const;
    // DELETE /v1/community/{id}: true exactly on 200; never logs.
    QCoro::Task<bool> unpublish(QString id) const;
    // GET /v1/community/tags/trending?limit=12&context=<context, encoded> ("recipes" or
    // "cookbooks"): the tags in the server's order. Any other status, or one element that does
    // not read, gives an empty list.
    QCoro::Task<QList<CommunityTagItem>> getTrendingTags(QString context) const;
    // GET /v1/community/tags/search?q=<query, encoded>&limit=15, read as the trending tags.
    QCoro::Task<QList<CommunityTagItem>> searchTags(QString query) const;
    // GET /v1/community/me/follows?limit=50: "creators" on 200, else an empty list.
    QCoro::Task<QList<FollowedCreator>> getMyFollows() const;
    // POST …/download with this installation's device id: the publication with its recipes,
    // normalised (count of the recipes sent, no downloads, created now, a publisher always).
    QCoro::Task<std::optional<CommunityDetail>> download(QString id) const;
    QCoro::Task<std::optional<CookedState>> getRecipeCookedState(QString recipeId) const;
    // The answer's mark wins; without one the requested mark stands.
    QCoro::Task<std::optional<CookedState>> setRecipeCooked(QString recipeId, bool cooked) const;
    // POST /v1/community/recipes/{id}/download with {}: counts one save of a feed recipe. The
    // answer is not read; a failure is only logged.
    QCoro::Task<void> trackRecipeDownload(QString recipeId) const;

    // POST /v1/community with the request's body. 201: success with "id" and "status". Any other
    // status: the answer's "error" text, "Unknown error" without one, "Request failed" when the
    // body is no JSON object. No answer at all: "Connection error".
    QCoro::Task<CommunityPublishResult> publish(CommunityPublishRequest request) const;
    // PUT /v1/community/{id}/recipes: the publication's recipes, picture count and bytes, and the
    // cover when given, replace the ones it had. True exactly on 200.
    QCoro::Task<bool> replacePublicationRecipes(QString publicationId, CommunityRecipesReplacement replacement) const;
    // Remembers that the publication came from this cookbook or recipe ("cookbook" or "recipe"),
    // replacing any earlier entry. Nothing for an empty id; a store that cannot be read or
    // written only logs.
    void recordPublishSource(const QString& publicationId, const QString& kind, const QString& sourceId) const;

    // Forgets where the publication came from. The store is written only when it held an entry
    // for the id; an unreadable store or text only logs.
    void removePublishSource(const QString& publicationId) const;

    // The installation's device id: read once, or made (a v4 UUID) and stored the first time.
    // It is the same whoever is signed in. A preference store that cannot be read or written
    // gives the error.
    PreferenceRead<QString> getDeviceId() const;

    // The address of a publication's picture: the API base URL, "/v1/web/images/community/",
    // the publication id as one encoded segment and each part of `path` as its own. None for
    // an empty id or path, a part that is empty, "." or "..", a backslash or a scheme.
    static std::optional<QUrl> communityImageUrl(const QUrl& apiBaseUrl, const QString& publicationId, const QString& path);
    std::optional<QUrl> communityImageUrl(const QString& publicationId, const QString& path) const;

    // The local cookbook or recipe a publication was made from, or none.
    static std::optional<CommunityPublishSource> lookupPublishSource(const PreferenceStore& preferences,
        const QString& publicationId);

private:
    QCoro::Task<std::optional<CreatorFollow>> changeFollow(QByteArray method, QString userId, QString operation) const;
    QCoro::Task<QList<CommunityTagItem>> tagList(QString path, QStringView operation) const;
    QCoro::Task<ServiceResponse> send(QByteArray method, QString path, std::optional<Json> body = std::nullopt) const;

    const AuthService& m_auth;
    const Clock& m_clock;
    PreferenceStore& m_preferences;
    std::chrono::milliseconds m_timeout;
    mutable std::optional<QString> m_deviceId;
};

} // namespace quillmere
