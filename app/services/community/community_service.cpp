/*
 * Carries the app's community requests to the server and turns the answers into records. A request
 * runs in one direction: an id is checked and joined into a path, send() passes it to the account
 * service, the JSON body is accepted only for the expected status, and a strict reader builds the
 * record or fails it whole. Callers see failure as an empty optional, an empty list, false or a
 * result with an error text, while details go to the log where an operation writes one. Two pieces
 * of local state live in the preference store: the map from publications to their local sources,
 * and the device id that download() needs and the service caches. Publishing and unpublishing
 * leave that map alone, so callers record or remove the source themselves.
 */
#include "services/community/community_service.h"

#include "services/account/auth_service.h"
#include "services/community/community_field_reader.h"
#include "services/community/community_url_parts.h"
#include "services/net/path_segment.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/json_reader.h"
#include "utils/uuid.h"

namespace quillmere {

namespace {

void logFailure(QStringView operation, const QString& error)
{
    // A line reads like "rate: the id cannot be sent", with the operation in front so failures of
    // similar calls can be told apart.
    logLine(u"Community", operation.toString() + QStringLiteral(": ") + error);
}

// The JSON of an answer, or the reason there is none.
struct BodyRead {
    // When this is empty, `error` holds the reason; when it is set, `error` stays empty.
    std::optional<Json> value;
    QString error;
};

// The status is not looked at here, so an error answer with a JSON body reads as well as a good
// one. Callers check the status themselves.
BodyRead readAnswer(const ServiceResponse& response)
{
    // A failed response is settled first, so its own error text is reported rather than a parse
    // error about its body.
    if (response.failed())
        return {std::nullopt, response.errorText};
    JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok())
        return {std::nullopt, QStringLiteral("the answer is not JSON: ") + parsed.error};
    return {std::move(parsed.value), {}};
}

// The body of a 200 answer; none (logged for a failure, quiet for another status) otherwise.
std::optional<Json> acceptedBody(const ServiceResponse& response, QStringView operation)
{
    // A failed response must get past this test, because only readAnswer() below turns its error
    // into a logged reason. Other success codes count as refusals too: a 201 or a 204 gives none,
    // which is why publish() does not use this function.
    if (!response.failed() && response.status != 200)
        return std::nullopt;
    BodyRead body = readAnswer(response);
    if (!body.value)
        logFailure(operation, body.error);
    // A member of a local is not moved implicitly on return, so without std::move the whole JSON
    // tree would be copied.
    return std::move(body.value);
}

// Percent-encodes the UTF-8 form of the text, leaving letters, digits, "-", "." and "_" and the
// listed marks as they are. "a b&c" becomes "a%20b%26c" and "é" becomes "%C3%A9", so a value
// cannot end its own query parameter. The result is pure ASCII, hence fromLatin1.
QString uriComponent(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArrayLiteral("!~*'()")));
}

// "/v1/community/" + segment + suffix, or none (logged) for an id that cannot be sent.
std::optional<QString> communityPath(const QString& prefix, const QString& id, const QString& suffix, QStringView operation,
    bool logRefusal = true)
{
    // The check comes before any request is made, so a refused id costs no network call. The three
    // parts are joined as they stand: `prefix` has to end in "/" and a non-empty `suffix` has to
    // begin with one. The segment "42" with the suffix "/rate" gives "/v1/community/42/rate".
    const std::optional<QString> segment = pathSegment(id);
    if (!segment) {
        // report(), reportAccount() and unpublish() pass false here and write no log line for a
        // failed response either; their callers learn of it from the result alone.
        if (logRefusal)
            logFailure(operation, QStringLiteral("the id cannot be sent"));
        return std::nullopt;
    }
    return prefix + *segment + suffix;
}

// Both prefixes keep their closing slash because communityPath() adds none.
const QString kPublicationPrefix = QStringLiteral("/v1/community/");
const QString kRecipePrefix = QStringLiteral("/v1/community/recipes/");

// A record read from a body, logged when it does not read.
template <typename T>
std::optional<T> logged(CommunityRead<T> read, QStringView operation)
{
    if (!read.record)
        logFailure(operation, read.error);
    return std::move(read.record);
}

// "cooked" absent or null reads as `fallback`; "cookCount" a number cut, 0 when absent.
std::optional<CookedState> readCooked(const Json& body, bool fallback, QStringView operation)
{
    // The fallback is put into the state before reading, and a member that is absent leaves it
    // there. After setRecipeCooked(id, true), an answer of {} therefore gives cooked = true and
    // cookCount = 0, while a "cooked" of the wrong kind fails the whole state.
    CommunityFieldReader read(body, QStringLiteral("cooked state"));
    CookedState state{fallback, 0};
    read.flag("cooked", state.cooked);
    read.cutInteger("cookCount", state.cookCount);
    if (!read.ok()) {
        logFailure(operation, read.error());
        return std::nullopt;
    }
    return state;
}

} // namespace

// Nothing is read or sent during construction; the device id is fetched from the preferences only
// when a download first asks for it.
CommunityService::CommunityService(const AuthService& auth, const Clock& clock, PreferenceStore& preferences,
    std::chrono::milliseconds timeout)
    : m_auth(auth), m_clock(clock), m_preferences(preferences), m_timeout(timeout)
{
}

// The single way out to the server for this class, so the one timeout applies to all its requests.
// It is no coroutine itself: it hands on the task that the account service returns, and the caller
// awaits that.
QCoro::Task<ServiceResponse> CommunityService::send(QByteArray method, QString path, std::optional<Json> body) const
{
    return m_auth.request(std::move(method), std::move(path), std::move(body), m_timeout);
}

// Builds the query without its "?". Sort "new", page 2, limit 20, the search "pie crust", the tags
// a and b, and images wanted give "sort=new&page=2&limit=20&q=pie%20crust&tags=a%2Cb&hasImages=1".
QString CommunityService::feedQuery(const FeedQuery& query)
{
    QStringList parts{QStringLiteral("sort=") + uriComponent(query.sort), QStringLiteral("page=%1").arg(query.page),
        QStringLiteral("limit=%1").arg(query.limit)};
    // An empty search counts as no search, and the parameter is left out rather than sent without
    // a value. The same goes for an empty tag list below.
    if (query.query && !query.query->isEmpty())
        parts.append(QStringLiteral("q=") + uriComponent(*query.query));
    // The tags are joined first and encoded afterwards, so the separating comma travels as "%2C".
    if (query.tags && !query.tags->isEmpty())
        parts.append(QStringLiteral("tags=") + uriComponent(query.tags->join(u',')));
    // False is expressed by absence; "hasImages=0" is not sent.
    if (query.hasImages)
        parts.append(QStringLiteral("hasImages=1"));
    return parts.join(u'&');
}

// The query is taken by value, as are the ids and texts in the other coroutines here: the
// coroutine frame then owns them across the wait, where a reference could outlive the caller's
// object.
QCoro::Task<std::optional<CommunityFeedResult>> CommunityService::browse(FeedQuery query) const
{
    // Replaces whatever limit the caller set, in this coroutine's own copy. browseRecipes() sends
    // the caller's limit instead.
    query.limit = 20;
    // Keeping the task in a variable ends the temporaries built for the arguments with this
    // statement, before the coroutine waits.
    auto asking = send("GET", QStringLiteral("/v1/community?") + feedQuery(query));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"browse");
    if (!body)
        co_return std::nullopt;
    co_return logged(CommunityFeedResult::fromJson(*body), u"browse");
}

QCoro::Task<std::optional<CommunityRecipeFeedResult>> CommunityService::browseRecipes(FeedQuery query) const
{
    auto asking = send("GET", QStringLiteral("/v1/community/recipes?") + feedQuery(query));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"browseRecipes");
    if (!body)
        co_return std::nullopt;
    co_return logged(CommunityRecipeFeedResult::fromJson(*body), u"browseRecipes");
}

QCoro::Task<std::optional<CommunityDetail>> CommunityService::getPublication(QString id) const
{
    // The empty suffix addresses the publication itself. updatePublication() and unpublish() use
    // the same path and differ only in the method.
    const std::optional<QString> path = communityPath(kPublicationPrefix, id, {}, u"getPublication");
    if (!path)
        co_return std::nullopt;
    auto asking = send("GET", *path);
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"getPublication");
    if (!body)
        co_return std::nullopt;
    // The clock is read after the answer has arrived, and its time serves only when "createdAt" is
    // unusable. Because a member is used after the wait, the service must outlive the task.
    co_return logged(CommunityDetail::fromJson(*body, m_clock.nowLocal()), u"getPublication");
}

// An empty result has several meanings: no rating in the answer, an id that cannot be sent, a
// failed request, a status other than 200 or a "rating" of the wrong kind. Callers cannot tell
// these apart, so they should not take it as proof that the user has not rated.
QCoro::Task<std::optional<qint64>> CommunityService::getMyRating(QString id) const
{
    const std::optional<QString> path = communityPath(kPublicationPrefix, id, QStringLiteral("/my-rating"), u"getMyRating");
    if (!path)
        co_return std::nullopt;
    auto asking = send("GET", *path);
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"getMyRating");
    if (!body)
        co_return std::nullopt;
    CommunityFieldReader read(*body, QStringLiteral("rating"));
    std::optional<qint64> rating;
    read.optionalInteger("rating", rating);
    if (!read.ok()) {
        logFailure(u"getMyRating", read.error());
        co_return std::nullopt;
    }
    co_return rating;
}

// The rating is sent as given. The result holds the server's figures after the call; nothing is
// computed from the old average here.
QCoro::Task<std::optional<CommunityRating>> CommunityService::rate(QString id, qint64 rating) const
{
    const std::optional<QString> path = communityPath(kPublicationPrefix, id, QStringLiteral("/rate"), u"rate");
    if (!path)
        co_return std::nullopt;
    Json request = Json::object();
    request["rating"] = rating;
    auto asking = send("POST", *path, std::move(request));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"rate");
    if (!body)
        co_return std::nullopt;
    // All three are required: the page shows them together.
    const JsonField<double> average = readJsonNumber(*body, "averageRating");
    const JsonField<qint64> count = readJsonInteger(*body, "ratingCount");
    const JsonField<qint64> yours = readJsonInteger(*body, "yourRating");
    // No member is filled in with a zero, unlike readCooked(), which falls back. An answer with an
    // average and a count but no "yourRating" gives no result at all.
    if (!average.isPresent() || !count.isPresent() || !yours.isPresent()) {
        logFailure(u"rate", QStringLiteral("the answer lacks \"averageRating\", \"ratingCount\" or \"yourRating\""));
        co_return std::nullopt;
    }
    co_return CommunityRating{average.value, count.value, yours.value};
}

// The body of the answer is not read, so a refusal by the server and a lost connection both come
// back as false.
QCoro::Task<bool> CommunityService::report(QString id, QString reason) const
{
    const std::optional<QString> path = communityPath(kPublicationPrefix, id, QStringLiteral("/report"), u"report", false);
    if (!path)
        co_return false;
    Json request = Json::object();
    request["reason"] = toUtf8String(reason);
    auto asking = send("POST", *path, std::move(request));
    const ServiceResponse response = co_await std::move(asking);
    co_return !response.failed() && response.status == 200;
}

// Title and description go into the body only when set, but "tags" goes in each time. A caller
// that changes just the title must still supply the tags text: title "Soups" with tags "a,b" sends
// {"title":"Soups","tags":"a,b"}.
QCoro::Task<bool> CommunityService::updatePublication(QString id, std::optional<QString> description, QString tags,
    std::optional<QString> title) const
{
    const std::optional<QString> path = communityPath(kPublicationPrefix, id, {}, u"updatePublication");
    if (!path)
        co_return false;
    Json request = Json::object();
    // The test is for presence, not for content: a title that is set but empty is sent as "".
    if (title)
        request["title"] = toUtf8String(*title);
    if (description)
        request["description"] = toUtf8String(*description);
    request["tags"] = toUtf8String(tags);
    auto asking = send("PATCH", *path, std::move(request));
    const ServiceResponse response = co_await std::move(asking);
    // Only a failed response is logged; a refusal such as 403 returns false without a log line.
    if (response.failed())
        logFailure(u"updatePublication", response.errorText);
    co_return !response.failed() && response.status == 200;
}

QCoro::Task<std::optional<CreatorProfile>> CommunityService::getCreatorProfile(QString userId) const
{
    const std::optional<QString> path =
        communityPath(QStringLiteral("/v1/community/creator/"), userId, {}, u"getCreatorProfile");
    if (!path)
        co_return std::nullopt;
    auto asking = send("GET", *path);
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"getCreatorProfile");
    if (!body)
        co_return std::nullopt;
    co_return logged(CreatorProfile::fromJson(*body), u"getCreatorProfile");
}

// Following and unfollowing differ only in the method and in the name used for logging;
// changeFollow() does the work for both.
QCoro::Task<std::optional<CreatorFollow>> CommunityService::followCreator(QString userId) const
{
    return changeFollow("POST", std::move(userId), QStringLiteral("follow"));
}

QCoro::Task<std::optional<CreatorFollow>> CommunityService::unfollowCreator(QString userId) const
{
    return changeFollow("DELETE", std::move(userId), QStringLiteral("unfollow"));
}

// The operation name is owned by the coroutine, so it can still be logged after the wait.
QCoro::Task<std::optional<CreatorFollow>> CommunityService::changeFollow(QByteArray method, QString userId, QString operation) const
{
    const std::optional<QString> path =
        communityPath(QStringLiteral("/v1/community/creator/"), userId, QStringLiteral("/follow"), operation);
    if (!path)
        co_return std::nullopt;
    // An unfollow sends no body; a follow sends an empty object.
    std::optional<Json> body;
    if (method == "POST")
        body = Json::object();
    auto asking = send(method, *path, std::move(body));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> answer = acceptedBody(response, operation);
    if (!answer)
        co_return std::nullopt;
    // The new state is taken from the answer and not inferred from the method, so a caller should
    // show what comes back even if it differs from what was asked. Both members are needed, since
    // a guessed count or state could mislead.
    const JsonField<qint64> count = readJsonInteger(*answer, "followerCount");
    const JsonField<bool> following = readJsonBool(*answer, "following");
    if (!count.isPresent() || !following.isPresent()) {
        logFailure(operation, QStringLiteral("the answer lacks \"followerCount\" or \"following\""));
        co_return std::nullopt;
    }
    co_return CreatorFollow{count.value, following.value};
}

// Success is a 200 alone. The other outcomes are sorted by how much the server said: no response
// gives "Connection error", a body that is no JSON object gives "Request failed", and an object
// may supply its own text.
QCoro::Task<AccountReportResult> CommunityService::reportAccount(QString userId, QString reason) const
{
    const std::optional<QString> path =
        communityPath(QStringLiteral("/v1/community/creator/"), userId, QStringLiteral("/report"), u"reportAccount", false);
    if (!path)
        co_return AccountReportResult{false, QStringLiteral("Request failed")};
    Json request = Json::object();
    request["reason"] = toUtf8String(reason);
    auto asking = send("POST", *path, std::move(request));
    const ServiceResponse response = co_await std::move(asking);
    if (response.failed())
        co_return AccountReportResult{false, QStringLiteral("Connection error")};
    if (response.status == 200)
        co_return AccountReportResult{true, std::nullopt};
    // Parsed only after a status other than 200; the body of a successful report is ignored.
    const JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok() || !parsed.value.is_object())
        co_return AccountReportResult{false, QStringLiteral("Request failed")};
    const JsonField<QString> error = readJsonText(parsed.value, "error");
    // Separates an "error" of the wrong kind from one that is absent. {"error":"Too many reports"}
    // passes that text on, {"error":5} becomes "Request failed", and {} gives success = false with
    // no text, so the caller has to cope with a failure that has no wording.
    if (error.isWrongKind())
        co_return AccountReportResult{false, QStringLiteral("Request failed")};
    co_return AccountReportResult{false, error.isPresent() ? std::optional<QString>(error.value) : std::nullopt};
}

// An empty list stands for both "nothing published" and "could not be read". One element that
// fails to read empties the whole list, so no partial result is shown.
QCoro::Task<QList<MyPublication>> CommunityService::getMyPublications() const
{
    auto asking = send("GET", QStringLiteral("/v1/community/me/publications"));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"getMyPublications");
    if (!body)
        co_return QList<MyPublication>{};
    CommunityFieldReader read(*body, QStringLiteral("answer"));
    QList<MyPublication> publications;
    // Read once before the list, so that entries lacking a usable "createdAt" all get the same
    // moment. The lambda borrows this variable.
    const QDateTime now = m_clock.nowLocal();
    // Without this check first, an answer lacking the array might pass for an empty list instead
    // of reaching the log through read.ok() below.
    if (read.requireArray("publications"))
        read.objectList("publications", publications, [&now](const Json& element) { return MyPublication::fromJson(element, now); });
    if (!read.ok()) {
        logFailure(u"getMyPublications", read.error());
        co_return QList<MyPublication>{};
    }
    co_return publications;
}

// Deletes on the server only. The entry kept by recordPublishSource() stays until
// removePublishSource() is called.
QCoro::Task<bool> CommunityService::unpublish(QString id) const
{
    const std::optional<QString> path = communityPath(kPublicationPrefix, id, {}, u"unpublish", false);
    if (!path)
        co_return false;
    auto asking = send("DELETE", *path);
    const ServiceResponse response = co_await std::move(asking);
    co_return !response.failed() && response.status == 200;
}

// Shared by the trending and the search request, which differ only in path and log name. As with
// the other lists, a failure comes back empty.
QCoro::Task<QList<CommunityTagItem>> CommunityService::tagList(QString path, QStringView operation) const
{
    // `operation` is only a view. Copying its text before the wait keeps the later log lines
    // independent of the buffer behind it.
    const QString name = operation.toString();
    auto asking = send("GET", std::move(path));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, name);
    if (!body)
        co_return QList<CommunityTagItem>{};
    CommunityFieldReader read(*body, QStringLiteral("answer"));
    QList<CommunityTagItem> tags;
    if (read.requireArray("tags"))
        read.objectList("tags", tags, &CommunityTagItem::fromJson);
    if (!read.ok()) {
        logFailure(name, read.error());
        co_return QList<CommunityTagItem>{};
    }
    co_return tags;
}

QCoro::Task<QList<CommunityTagItem>> CommunityService::getTrendingTags(QString context) const
{
    return tagList(QStringLiteral("/v1/community/tags/trending?limit=12&context=") + uriComponent(context), u"getTrendingTags");
}

QCoro::Task<QList<CommunityTagItem>> CommunityService::searchTags(QString query) const
{
    // The text sits in the middle of the query, so its encoding matters: "salt & oil" goes out as
    // "salt%20%26%20oil" and the limit after it stays a parameter of its own.
    return tagList(QStringLiteral("/v1/community/tags/search?q=") + uriComponent(query) + QStringLiteral("&limit=15"), u"searchTags");
}

QCoro::Task<QList<FollowedCreator>> CommunityService::getMyFollows() const
{
    // A single request with a limit of 50; no further page is asked for here.
    auto asking = send("GET", QStringLiteral("/v1/community/me/follows?limit=50"));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"getMyFollows");
    if (!body)
        co_return QList<FollowedCreator>{};
    CommunityFieldReader read(*body, QStringLiteral("answer"));
    QList<FollowedCreator> creators;
    if (read.requireArray("creators"))
        read.objectList("creators", creators, &FollowedCreator::fromJson);
    if (!read.ok()) {
        logFailure(u"getMyFollows", read.error());
        co_return QList<FollowedCreator>{};
    }
    co_return creators;
}

// Needs a sendable id and a stored device id before anything goes out. The answer is then adjusted
// as JSON and read by the same CommunityDetail::fromJson() that getPublication() uses, so both
// give one kind of record.
QCoro::Task<std::optional<CommunityDetail>> CommunityService::download(QString id) const
{
    const std::optional<QString> path = communityPath(kPublicationPrefix, id, QStringLiteral("/download"), u"download");
    if (!path)
        co_return std::nullopt;
    // May write to the preferences, since the first call creates the id. If the id cannot be read
    // or saved, the download stops before any request.
    const PreferenceRead<QString> device = getDeviceId();
    if (!device.ok()) {
        logFailure(u"download", device.error);
        co_return std::nullopt;
    }
    Json request = Json::object();
    request["deviceId"] = toUtf8String(*device.value);
    auto asking = send("POST", *path, std::move(request));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"download");
    if (!body)
        co_return std::nullopt;
    // The members set by key below need an object; an array or a plain number that parsed well has
    // to stop here.
    if (!body->is_object()) {
        logFailure(u"download", QStringLiteral("the answer is not an object"));
        co_return std::nullopt;
    }
    // What the server says of counts and times is not this copy's: it is new here.
    Json copy = *body;
    // Points into `body`, which stays unchanged, so adding members to `copy` cannot invalidate it.
    const Json* recipes = jsonMember(*body, "recipes");
    // Counts the recipes that really came with the answer: three elements give 3 even if the
    // server's "recipeCount" says 10, and a missing or non-array "recipes" gives 0.
    copy["recipeCount"] = recipes && recipes->is_array() ? qint64(recipes->size()) : qint64(0);
    copy["downloadCount"] = 0;
    // One moment serves both as the written "createdAt" and as the fallback handed to fromJson().
    const QDateTime now = m_clock.nowLocal();
    copy["createdAt"] = toUtf8String(now.toString(Qt::ISODateWithMs));
    // Only an absent or null publisher is replaced. One of another wrong kind, such as a number,
    // is left for fromJson() to judge.
    if (const Json* publisher = jsonMember(*body, "publisher"); !publisher || publisher->is_null())
        copy["publisher"] = Json{{"id", ""}, {"name", "Unknown"}};
    co_return logged(CommunityDetail::fromJson(copy, now), u"download");
}

QCoro::Task<std::optional<CookedState>> CommunityService::getRecipeCookedState(QString recipeId) const
{
    const std::optional<QString> path = communityPath(kRecipePrefix, recipeId, QStringLiteral("/cooked"), u"getRecipeCookedState");
    if (!path)
        co_return std::nullopt;
    auto asking = send("GET", *path);
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"getRecipeCookedState");
    if (!body)
        co_return std::nullopt;
    // With no request to go by, an answer that lacks "cooked" reads as not cooked.
    co_return readCooked(*body, false, u"getRecipeCookedState");
}

QCoro::Task<std::optional<CookedState>> CommunityService::setRecipeCooked(QString recipeId, bool cooked) const
{
    const std::optional<QString> path = communityPath(kRecipePrefix, recipeId, QStringLiteral("/cooked"), u"setRecipeCooked");
    if (!path)
        co_return std::nullopt;
    Json request = Json::object();
    request["cooked"] = cooked;
    auto asking = send("POST", *path, std::move(request));
    const ServiceResponse response = co_await std::move(asking);
    const std::optional<Json> body = acceptedBody(response, u"setRecipeCooked");
    if (!body)
        co_return std::nullopt;
    // Here the fallback is the value just sent, so a 200 answer that does not repeat "cooked"
    // confirms the request.
    co_return readCooked(*body, cooked, u"setRecipeCooked");
}

// Gives its caller no result: the status is ignored and only a failed response is logged, so a
// download must not be made to depend on it. Unlike download(), it sends an empty object without a
// device id.
QCoro::Task<void> CommunityService::trackRecipeDownload(QString recipeId) const
{
    const std::optional<QString> path = communityPath(kRecipePrefix, recipeId, QStringLiteral("/download"), u"trackRecipeDownload");
    if (!path)
        co_return;
    auto posting = send("POST", *path, Json::object());
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed())
        logFailure(u"trackRecipeDownload", response.errorText);
}

// Success here is 201, not the 200 that the other calls expect; a 200 falls through to the error
// handling at the end.
QCoro::Task<CommunityPublishResult> CommunityService::publish(CommunityPublishRequest request) const
{
    auto posting = send("POST", QStringLiteral("/v1/community"), request.toBody());
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        logFailure(u"publish", response.errorText);
        co_return CommunityPublishResult{false, {}, {}, QStringLiteral("Connection error")};
    }
    JsonParseResult parsed = parseJson(response.body);
    const bool readable = parsed.ok() && parsed.value.is_object();
    if (response.status == 201) {
        // A 201 counts as published even if its body cannot be read. The empty object lets the
        // reads below run as usual and find nothing, and recordPublishSource() ignores an empty
        // id.
        const Json answer = readable ? parsed.value : Json::object();
        // Some servers number their publications.
        const JsonField<qint64> number = readJsonInteger(answer, "id");
        // The number 42 becomes "42", and a text id is kept as it is, so callers handle ids as
        // text in both cases.
        const QString id = number.isPresent() ? QString::number(number.value) : readJsonText(answer, "id").value;
        co_return CommunityPublishResult{true, id, readJsonText(answer, "status").value, {}};
    }
    if (!readable)
        co_return CommunityPublishResult{false, {}, {}, QStringLiteral("Request failed")};
    // The server's text wins when there is one. An object without it gives "Unknown error", which
    // differs from the "Request failed" of an unreadable body.
    const JsonField<QString> error = readJsonText(parsed.value, "error");
    co_return CommunityPublishResult{false, {}, {}, error.isPresent() ? error.value : QStringLiteral("Unknown error")};
}

QCoro::Task<bool> CommunityService::replacePublicationRecipes(QString publicationId,
    CommunityRecipesReplacement replacement) const
{
    const std::optional<QString> path = communityPath(kPublicationPrefix, publicationId, QStringLiteral("/recipes"),
        u"replacePublicationRecipes");
    if (!path)
        co_return false;
    // Success is a 200 only. A failed response is logged, but a refusal by status returns false
    // quietly.
    auto putting = send("PUT", *path, replacement.toBody());
    const ServiceResponse response = co_await std::move(putting);
    if (response.failed())
        logFailure(u"replacePublicationRecipes", response.errorText);
    co_return !response.failed() && response.status == 200;
}

// Reads the whole map, changes one entry and writes the map back as a single text, such as
// {"42":{"kind":"recipe","sourceId":"r7"}}. The caller gets no result; failures are only logged.
void CommunityService::recordPublishSource(const QString& publicationId, const QString& kind, const QString& sourceId) const
{
    // An entry without a publication could not be found again, and lookupPublishSource() treats an
    // empty source id as none.
    if (publicationId.isEmpty() || sourceId.isEmpty())
        return;
    const QString key = QLatin1String(kPublishSourcesKey);
    const PreferenceRead<QString> stored = m_preferences.readString(key);
    // A failed read must not be taken for an empty store, or the write below would replace the
    // whole map with this one entry.
    if (!stored.ok()) {
        logFailure(u"recordPublishSource", stored.error);
        return;
    }
    Json sources = Json::object();
    if (stored.value) {
        JsonParseResult parsed = parseJson(QStringView(*stored.value));
        if (!parsed.ok() || !parsed.value.is_object()) {
            // Writing over it would lose the entries of every other publication.
            logFailure(u"recordPublishSource", QStringLiteral("the stored text is not a JSON object"));
            return;
        }
        sources = std::move(parsed.value);
    }
    Json entry = Json::object();
    entry["kind"] = toJson(kind);
    entry["sourceId"] = toJson(sourceId);
    // Publishing under the same id again replaces the earlier entry.
    sources[toUtf8String(publicationId)] = std::move(entry);
    const PreferenceWriteResult written = m_preferences.write(PreferenceChange::set(key, writeJsonText(sources)));
    if (!written.ok)
        logFailure(u"recordPublishSource", written.error);
}

void CommunityService::removePublishSource(const QString& publicationId) const
{
    const QString key = QLatin1String(kPublishSourcesKey);
    const PreferenceRead<QString> stored = m_preferences.readString(key);
    if (!stored.ok()) {
        logFailure(u"removePublishSource", stored.error);
        return;
    }
    if (!stored.value)
        return;
    JsonParseResult parsed = parseJson(QStringView(*stored.value));
    if (!parsed.ok() || !parsed.value.is_object()) {
        logFailure(u"removePublishSource", QStringLiteral("the stored text is not a JSON object"));
        return;
    }
    // erase() returns how many members it removed. At 0 the map has not changed, so the write is
    // skipped.
    if (parsed.value.erase(toUtf8String(publicationId)) == 0)
        return;
    const PreferenceWriteResult written = m_preferences.write(PreferenceChange::set(key, writeJsonText(parsed.value)));
    if (!written.ok)
        logFailure(u"removePublishSource", written.error);
}

// Looks in the cache, then in the preferences, and only then makes a new id. There is no wait
// inside, so two downloads on one thread cannot interleave between the read and the write. The
// service changes its cache although the method is const.
PreferenceRead<QString> CommunityService::getDeviceId() const
{
    if (m_deviceId)
        return {m_deviceId, {}};
    const QString key = QLatin1String(kDeviceIdKey);
    PreferenceRead<QString> stored = m_preferences.readString(key);
    if (!stored.ok())
        return stored;
    // An empty stored text counts as no id and is overwritten with a new one.
    if (stored.value && !stored.value->isEmpty()) {
        m_deviceId = stored.value;
        return stored;
    }
    const QString made = uuidV4();
    const PreferenceWriteResult written = m_preferences.write(PreferenceChange::set(key, made));
    // The new id is cached only once it has been saved. After a failed write the caller gets the
    // error, and the next call tries again with a fresh id, so one that was not stored is never
    // sent.
    if (!written.ok)
        return {std::nullopt, written.error};
    m_deviceId = made;
    return {made, {}};
}

// Joins the API base and the checked segments. A base path of "/api/" with the segments "42" and
// "a/b.jpg" ends in "/api/v1/web/images/community/42/a/b.jpg". An id or a path that is refused
// gives none, without a log line.
std::optional<QUrl> CommunityService::communityImageUrl(const QUrl& apiBaseUrl, const QString& publicationId, const QString& path)
{
    const std::optional<QString> publication = pathSegment(publicationId);
    const std::optional<QString> parts = communityPathSegments(path);
    if (!publication || !parts)
        return std::nullopt;
    const QString joined = QStringLiteral("/v1/web/images/community/") + *publication + u'/' + *parts;
    // The base is taken in encoded form because the joined text is parsed strictly below. Its
    // trailing slashes are cut since `joined` brings its own; otherwise the path would contain
    // "//".
    QString base = apiBaseUrl.toString(QUrl::FullyEncoded);
    while (base.endsWith(u'/'))
        base.chop(1);
    // Strict parsing rejects a malformed address instead of repairing it, so a bad one comes back
    // as none.
    const QUrl url(base + joined, QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

std::optional<QUrl> CommunityService::communityImageUrl(const QString& publicationId, const QString& path) const
{
    return communityImageUrl(m_auth.caller().apiBaseUrl(), publicationId, path);
}

// Static and given the store directly, so a source can be looked up without a service. None covers
// an unknown publication as well as an unreadable store; only a failed read or a text that is no
// JSON object is logged.
std::optional<CommunityPublishSource> CommunityService::lookupPublishSource(const PreferenceStore& preferences,
    const QString& publicationId)
{
    const PreferenceRead<QString> stored = preferences.readString(QLatin1String(kPublishSourcesKey));
    if (!stored.ok()) {
        logFailure(u"lookupPublishSource", stored.error);
        return std::nullopt;
    }
    if (!stored.value)
        return std::nullopt;
    const JsonParseResult parsed = parseJson(QStringView(*stored.value));
    if (!parsed.ok() || !parsed.value.is_object()) {
        logFailure(u"lookupPublishSource", QStringLiteral("the stored text is not a JSON object"));
        return std::nullopt;
    }
    const JsonField<Json> entry = readJsonObject(parsed.value, toUtf8String(publicationId));
    if (!entry.isPresent())
        return std::nullopt;
    const JsonField<QString> kind = readJsonText(entry.value, "kind");
    const JsonField<QString> source = readJsonText(entry.value, "sourceId");
    // Follows the rule of recordPublishSource(): the source id must not be empty, while the kind
    // only has to be present and is passed on without checking its value.
    if (!kind.isPresent() || !source.isPresent() || source.value.isEmpty())
        return std::nullopt;
    return CommunityPublishSource{kind.value, source.value};
}

} // namespace quillmere
