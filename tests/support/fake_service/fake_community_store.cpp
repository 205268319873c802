/*
 * Keeps a community in memory and answers the HTTP requests made to it. Tests fill and inspect it
 * through methods that lock the mutex, while `handle` takes the same lock once per request and
 * passes the request on to route methods. Those, and the counting and listing helpers under them,
 * take no lock and rely on the caller holding it. Who is calling, what is known about a user and
 * the current time come in through the context. Counts such as downloads, ratings and followers
 * are worked out from the stored sets when a response is built, so a change shows in the next
 * answer.
 */
#include "support/fake_service/fake_community_store.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

namespace quillmere::test {

namespace {

HttpResponse communityJson(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

HttpResponse communityError(int status, const QString& error)
{
    return communityJson(QJsonObject{{QStringLiteral("error"), error}}, status);
}

// An empty body, broken JSON and a top-level array all give none, which the routes below answer
// with 400.
std::optional<QJsonObject> communityBody(const HttpRequest& request)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

QString communityIso(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

// The path after `prefix`, split at "/" and each part percent-decoded; none when it does not start so.
std::optional<QStringList> decodedParts(const QString& path, QStringView prefix)
{
    // The "/" is part of the test, so "/v1/communityx" doesn't pass for "/v1/community". The bare
    // prefix passes and gives an empty list.
    if (path != prefix && !path.startsWith(prefix.toString() + u'/'))
        return std::nullopt;
    QStringList parts;
    // Splitting comes before decoding, so an encoded slash stays inside its part: "a%2Fb" gives
    // the one part "a/b". Empty parts are dropped, so a doubled or trailing slash makes no
    // difference.
    for (const QString& part : path.mid(prefix.size()).split(u'/', Qt::SkipEmptyParts))
        parts.append(QUrl::fromPercentEncoding(part.toUtf8()));
    return parts;
}

// " Vegan, ,Quick" gives "vegan" and "quick". Trimming and lower case let stored and requested
// tags be compared directly; duplicates are kept.
QStringList tagNames(const QString& joined)
{
    QStringList names;
    for (const QString& piece : joined.split(u',')) {
        if (!piece.trimmed().isEmpty())
            names.append(piece.trimmed().toLower());
    }
    return names;
}

// True when `wanted` is empty, so a request without tags filters nothing out.
bool holdsAll(const QStringList& have, const QStringList& wanted)
{
    return std::all_of(wanted.cbegin(), wanted.cend(), [&have](const QString& tag) { return have.contains(tag); });
}

} // namespace

// An empty id becomes "pub_1", "pub_2" and so on, from the counter that publishing over HTTP also
// uses. A given id is kept without a check for duplicates, and lookups by id stop at the first
// match.
QString FakeCommunityStore::add(FakePublication publication)
{
    QMutexLocker lock(&m_mutex);
    if (publication.id.isEmpty())
        publication.id = QStringLiteral("pub_%1").arg(++m_serial);
    // Copied before the move, after which `publication` can't be relied on to still hold its id.
    const QString id = publication.id;
    m_publications.append(std::move(publication));
    return id;
}

// Stores ready-made listing JSON that appears, ahead of the stored publications, in the user's
// profile and own list. The feeds and the lookups by id don't see it.
void FakeCommunityStore::addListed(const QString& userId, const QJsonObject& publication)
{
    QMutexLocker lock(&m_mutex);
    m_listed[userId].append(publication);
}

// Gives a copy made under the lock, so the caller can read it while requests change the store.
std::optional<FakePublication> FakeCommunityStore::publication(const QString& id) const
{
    QMutexLocker lock(&m_mutex);
    for (const FakePublication& p : m_publications) {
        if (p.id == id)
            return p;
    }
    return std::nullopt;
}

QList<FakePublication> FakeCommunityStore::publications() const
{
    QMutexLocker lock(&m_mutex);
    return m_publications;
}

// Feeds, tag counts, profiles and the latest publication of a followed creator take "published"
// ones. With another status a publication still shows in its owner's list and can be fetched by
// id. Gives false when the id is unknown.
bool FakeCommunityStore::setStatus(const QString& id, const QString& status)
{
    QMutexLocker lock(&m_mutex);
    for (FakePublication& p : m_publications) {
        if (p.id == id) {
            p.status = status;
            return true;
        }
    }
    return false;
}

// Starting figures to which the stored follows are added: a base of 100 followers and two stored
// follows are served as 102.
void FakeCommunityStore::setFollowBase(const QString& userId, int followers, int following)
{
    QMutexLocker lock(&m_mutex);
    m_followBase.insert(userId, {followers, following});
}

// Replaces the count, and later download requests go on from it: after 50, the next one answers
// 51.
void FakeCommunityStore::setRecipeDownloads(const QString& recipeId, qint64 downloads)
{
    QMutexLocker lock(&m_mutex);
    m_recipeDownloads.insert(recipeId, downloads);
}

// Kept as a set of (follower, creator) pairs, so a repeated follow counts once. Unlike the HTTP
// route, this doesn't check that the users exist or differ.
void FakeCommunityStore::follow(const QString& followerId, const QString& creatorId)
{
    QMutexLocker lock(&m_mutex);
    m_follows.insert({followerId, creatorId});
}

// The key is the id, "/" and the path, the same text that `handle` joins from the decoded request.
// The publication need not exist yet, and a second picture for the same path replaces the first.
void FakeCommunityStore::putPicture(const QString& publicationId, const QString& path, QByteArray bytes)
{
    QMutexLocker lock(&m_mutex);
    m_pictures.insert(publicationId + u'/' + path, std::move(bytes));
}

void FakeCommunityStore::putAvatar(const QString& value, QByteArray bytes)
{
    QMutexLocker lock(&m_mutex);
    m_avatars.insert(value, std::move(bytes));
}

QList<QPair<QString, QString>> FakeCommunityStore::reports() const
{
    QMutexLocker lock(&m_mutex);
    return m_reports;
}

QSet<QString> FakeCommunityStore::downloadDevices(const QString& publicationId) const
{
    QMutexLocker lock(&m_mutex);
    return m_devices.value(publicationId);
}

qint64 FakeCommunityStore::recipeDownloads(const QString& recipeId) const
{
    QMutexLocker lock(&m_mutex);
    return m_recipeDownloads.value(recipeId);
}

// Holds the bodies of accepted publish requests, in order of arrival; replacing a publication's
// recipes adds nothing here.
QList<QJsonObject> FakeCommunityStore::publishBodies() const
{
    QMutexLocker lock(&m_mutex);
    return m_publishBodies;
}

// Counts distinct devices on top of the base: base 10 with two devices is 12, however often each
// of them downloaded.
qint64 FakeCommunityStore::downloads(const FakePublication& publication) const
{
    return publication.baseDownloads + m_devices.value(publication.id).size();
}

// Without ratings the answer is 0.0, which also avoids dividing by zero; ratings 4 and 5 give 4.5.
double FakeCommunityStore::averageRating(const QString& publicationId) const
{
    const QMap<QString, int> ratings = m_ratings.value(publicationId).byUser;
    if (ratings.isEmpty())
        return 0.0;
    double sum = 0;
    for (const int r : ratings)
        sum += r;
    return sum / double(ratings.size());
}

// Counts the users who have the recipe marked as cooked, so marking it twice adds one.
qint64 FakeCommunityStore::cookCount(const QString& recipeId) const
{
    return m_cooked.value(recipeId).size();
}

int FakeCommunityStore::followerCount(const QString& userId) const
{
    int count = m_followBase.value(userId).first;
    for (const auto& follow : m_follows)
        count += follow.second == userId ? 1 : 0;
    return count;
}

int FakeCommunityStore::followingCount(const QString& userId) const
{
    int count = m_followBase.value(userId).second;
    for (const auto& follow : m_follows)
        count += follow.first == userId ? 1 : 0;
    return count;
}

void FakeCommunityStore::setMalformedTags(bool malformed)
{
    QMutexLocker lock(&m_mutex);
    m_malformedTags = malformed;
}

// Copies in stored order, without locking; callers hold the lock already.
QList<FakePublication> FakeCommunityStore::published() const
{
    QList<FakePublication> list;
    for (const FakePublication& p : m_publications) {
        if (p.status == u"published")
            list.append(p);
    }
    return list;
}

// The part shared by feed, detail, profile and the owner's list. A publisher the context doesn't
// know is served as an object with just its id, and an unset description or picture leaves its key
// out instead of sending null.
QJsonObject FakeCommunityStore::listItem(const FakePublication& p, const Context& context) const
{
    QJsonObject item{{QStringLiteral("id"), p.id}, {QStringLiteral("title"), p.title},
        {QStringLiteral("recipeCount"), p.recipes.size()}, {QStringLiteral("downloadCount"), downloads(p)},
        {QStringLiteral("tags"), p.tags}, {QStringLiteral("kind"), p.kind},
        {QStringLiteral("imageCount"), p.imageCount}, {QStringLiteral("totalImageBytes"), p.totalImageBytes},
        {QStringLiteral("averageRating"), averageRating(p.id)},
        {QStringLiteral("ratingCount"), m_ratings.value(p.id).byUser.size()},
        {QStringLiteral("createdAt"), communityIso(p.createdAtMs)},
        {QStringLiteral("publisher"), context.user(p.ownerId).value_or(QJsonObject{{QStringLiteral("id"), p.ownerId}})}};
    if (p.description)
        item.insert(QStringLiteral("description"), *p.description);
    if (p.imagePath)
        item.insert(QStringLiteral("imagePath"), *p.imagePath);
    return item;
}

QJsonObject FakeCommunityStore::detail(const FakePublication& p, const Context& context) const
{
    QJsonObject object = listItem(p, context);
    QJsonArray recipes;
    // Works on copies, so the stored recipes stay as they were given. The counted cookCount
    // replaces one that the recipe's own JSON may carry, and links between recipes stay in, since
    // their indices fit this array.
    for (const QJsonValue& recipe : p.recipes) {
        QJsonObject copy = recipe.toObject();
        copy.insert(QStringLiteral("cookCount"), cookCount(copy.value(QStringLiteral("id")).toString()));
        recipes.append(copy);
    }
    object.insert(QStringLiteral("recipes"), recipes);
    return object;
}

// Serves both feeds: with `recipes` false a row is a publication, with true a single recipe taken
// out of its publication. Filtering comes first, then sorting, then paging, so `total` counts what
// passed the filters.
HttpResponse FakeCommunityStore::feed(const HttpRequest& request, bool recipes, const Context& context) const
{
    const QString sort = request.queryItem(u"sort").isEmpty() ? QStringLiteral("recent") : request.queryItem(u"sort");
    static const QStringList kSorts = {QStringLiteral("recent"), QStringLiteral("popular"), QStringLiteral("downloads"),
        QStringLiteral("top_rated"), QStringLiteral("random")};
    if (!kSorts.contains(sort))
        return communityError(400, QStringLiteral("unknown sort"));
    // Text that is no number reads as 0, so a bad page becomes 1.
    const qint64 page = std::max<qint64>(1, request.queryItem(u"page").toLongLong());
    // A missing limit means 20, while one that is given is held to 1 to 100: "500" gives 100, and
    // "0" or "abc" gives 1.
    const qint64 limit = request.queryItem(u"limit").isEmpty() ? 20 : std::clamp<qint64>(request.queryItem(u"limit").toLongLong(), 1, 100);
    const QString q = request.queryItem(u"q").trimmed().toLower();
    const QStringList wanted = tagNames(request.queryItem(u"tags"));
    const bool hasImages = request.queryItem(u"hasImages") == u"1";

    // Carries the sort keys next to the JSON, so that sorting doesn't have to read them back out
    // of it.
    struct Row {
        QJsonObject json;
        qint64 createdAt;
        double rating;
        qint64 ratingCount;
        qint64 downloads;
    };
    QList<Row> rows;
    for (const FakePublication& p : published()) {
        const QStringList pubTags = tagNames(p.tags);
        if (!recipes) {
            const QString text = (p.title + u' ' + p.description.value_or(QString())).toLower();
            if ((!q.isEmpty() && !text.contains(q)) || !holdsAll(pubTags, wanted) || (hasImages && p.imagePath.value_or(QString()).isEmpty()))
                continue;
            rows.append({listItem(p, context), p.createdAtMs, averageRating(p.id), qint64(m_ratings.value(p.id).byUser.size()), downloads(p)});
            continue;
        }
        const QJsonObject owner = context.user(p.ownerId).value_or(QJsonObject{{QStringLiteral("id"), p.ownerId}});
        for (const QJsonValue& value : p.recipes) {
            QJsonObject recipe = value.toObject();
            // A recipe also counts as having its publication's tags: one tagged "vegan" in a
            // publication tagged "weeknight" matches a request for both.
            QStringList recipeTags = pubTags;
            for (const QJsonValue& tag : recipe.value(QStringLiteral("tags")).toArray())
                recipeTags.append(tag.toString().toLower());
            // The search looks at the recipe's own title and description; a match in the
            // publication's title alone doesn't bring its recipes in.
            const QString text = (recipe.value(QStringLiteral("title")).toString() + u' ' + recipe.value(QStringLiteral("description")).toString()).toLower();
            if ((!q.isEmpty() && !text.contains(q)) || !holdsAll(recipeTags, wanted)
                || (hasImages && recipe.value(QStringLiteral("imagePath")).toString().isEmpty()))
                continue;
            const QString rid = recipe.value(QStringLiteral("id")).toString();
            // Links are positions in the publication's recipe array and would point at nothing
            // meaningful in a mixed list.
            recipe.remove(QStringLiteral("recipeLinks"));
            recipe.insert(QStringLiteral("downloadCount"), m_recipeDownloads.value(rid));
            recipe.insert(QStringLiteral("cookCount"), cookCount(rid));
            recipe.insert(QStringLiteral("createdAt"), communityIso(p.createdAtMs));
            recipe.insert(QStringLiteral("cookbook"), QJsonObject{{QStringLiteral("id"), p.id}, {QStringLiteral("title"), p.title},
                                                         {QStringLiteral("kind"), p.kind}, {QStringLiteral("publisher"), owner}});
            // Time and rating are the publication's, the downloads the recipe's own. Recipes of
            // one publication therefore tie when sorted by time or rating, and the stable sort
            // keeps them in their order there.
            rows.append({recipe, p.createdAtMs, averageRating(p.id), qint64(m_ratings.value(p.id).byUser.size()), m_recipeDownloads.value(rid)});
        }
    }
    if (sort == u"random") {
        // Shuffled anew for each request, so page 2 isn't the continuation of an earlier page 1
        // and may repeat its rows.
        std::shuffle(rows.begin(), rows.end(), *QRandomGenerator::global());
    } else {
        // Falls through to the next key on a tie and ends with the newest first, which is also the
        // whole order for "recent". "popular" and "top_rated" sort alike: 4.5 from two ratings
        // comes before 4.5 from one, and both before 4.0 from ten.
        std::stable_sort(rows.begin(), rows.end(), [&sort](const Row& a, const Row& b) {
            if (sort == u"downloads" && a.downloads != b.downloads)
                return a.downloads > b.downloads;
            if ((sort == u"popular" || sort == u"top_rated") && a.rating != b.rating)
                return a.rating > b.rating;
            if ((sort == u"popular" || sort == u"top_rated") && a.ratingCount != b.ratingCount)
                return a.ratingCount > b.ratingCount;
            return a.createdAt > b.createdAt;
        });
    }
    const qint64 total = rows.size();
    QJsonArray list;
    // With 45 rows and a limit of 20, page 2 takes rows 20 to 39 and page 3 rows 40 to 44. Page 4
    // would start at 60, past the end, and gives an empty list, not an error.
    for (qint64 i = (page - 1) * limit; i < std::min(total, page * limit); ++i)
        list.append(rows[i].json);
    // Rounds up: (45 + 19) / 20 is 3 pages. No rows would give 0, which is raised to 1.
    return communityJson(QJsonObject{{recipes ? QStringLiteral("recipes") : QStringLiteral("publications"), list},
        {QStringLiteral("page"), page}, {QStringLiteral("total"), total},
        {QStringLiteral("totalPages"), std::max<qint64>(1, (total + limit - 1) / limit)}});
}

// Counts the tags of published publications; tags on single recipes are not included. `search`
// decides whether "q" narrows the result: trending ignores it, and a search with an empty "q"
// matches every tag.
HttpResponse FakeCommunityStore::tags(const HttpRequest& request, bool search) const
{
    QMap<QString, int> counts;
    for (const FakePublication& p : published()) {
        for (const QString& tag : tagNames(p.tags))
            ++counts[tag];
    }
    const QString q = request.queryItem(u"q").trimmed().toLower();
    QList<QPair<QString, int>> ranked;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (!search || it.key().contains(q))
            ranked.append({it.key(), it.value()});
    }
    // The map hands its keys over in alphabetical order and the sort is stable, so tags used
    // equally often stay alphabetical.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Not clamped as in the feed: zero, a negative number or text that is no number gives no tags.
    const qint64 limit = request.queryItem(u"limit").isEmpty() ? 12 : request.queryItem(u"limit").toLongLong();
    QJsonArray list;
    for (qsizetype i = 0; i < std::min<qsizetype>(ranked.size(), limit); ++i)
        list.append(QJsonObject{{QStringLiteral("tagName"), ranked[i].first}, {QStringLiteral("displayName"), ranked[i].first},
            {QStringLiteral("isCurated"), false}, {QStringLiteral("useCount"), ranked[i].second}});
    // An entry with a number where the name should be a string and with no other fields, for
    // testing how a client copes. It comes after the limit is applied, so the list can be one
    // longer than asked for.
    if (m_malformedTags)
        list.append(QJsonObject{{QStringLiteral("tagName"), 7}});
    return communityJson(QJsonObject{{QStringLiteral("tags"), list}});
}

HttpResponse FakeCommunityStore::creatorProfile(const QString& userId, const Context& context) const
{
    const std::optional<QJsonObject> user = context.user(userId);
    if (!user)
        return communityError(404, QStringLiteral("not_found"));
    // Totals cover both sources: the ready-made listings, whose counts are read from their JSON (0
    // when missing), and the user's published publications, which are counted here.
    qint64 totalDownloads = 0;
    qint64 totalRecipes = 0;
    QJsonArray list;
    for (const QJsonObject& listed : m_listed.value(userId)) {
        totalDownloads += listed.value(QStringLiteral("downloadCount")).toInteger();
        totalRecipes += listed.value(QStringLiteral("recipeCount")).toInteger();
        list.append(listed);
    }
    for (const FakePublication& p : published()) {
        if (p.ownerId != userId)
            continue;
        totalDownloads += downloads(p);
        totalRecipes += p.recipes.size();
        list.append(listItem(p, context));
    }
    QJsonObject who = *user;
    // The account's createdAt is served under the name memberSince. If the user has none, the
    // value is undefined, and inserting that leaves the key out.
    who.insert(QStringLiteral("memberSince"), user->value(QStringLiteral("createdAt")));
    who.remove(QStringLiteral("createdAt"));
    const QJsonObject stats{{QStringLiteral("totalRecipes"), totalRecipes}, {QStringLiteral("totalDownloads"), totalDownloads},
        {QStringLiteral("totalCookbooks"), list.size()}, {QStringLiteral("followerCount"), followerCount(userId)},
        {QStringLiteral("followingCount"), followingCount(userId)}};
    // A request without a caller gets false, not an error, since profiles can be read without
    // signing in.
    const bool following = context.callerId && m_follows.contains({*context.callerId, userId});
    return communityJson(QJsonObject{{QStringLiteral("user"), who}, {QStringLiteral("stats"), stats},
        {QStringLiteral("publications"), list}, {QStringLiteral("isFollowing"), following}});
}

// Needs at least two parts, the second being the user id; `handle` checks this before calling.
HttpResponse FakeCommunityStore::creatorRoute(const HttpRequest& request, const QStringList& parts, const Context& context)
{
    const QString& userId = parts[1];
    if (parts.size() == 2 && request.method == "GET")
        return creatorProfile(userId, context);
    if (parts.size() == 3 && parts[2] == u"follow" && (request.method == "POST" || request.method == "DELETE")) {
        // The order of the checks decides the answer: a caller who isn't signed in gets 401 even
        // for an unknown user, and following oneself is refused with 400 after the user is found.
        if (!context.callerId)
            return communityError(401, QStringLiteral("unauthorized"));
        if (!context.user(userId))
            return communityError(404, QStringLiteral("not_found"));
        if (*context.callerId == userId)
            return communityError(400, QStringLiteral("cannot follow yourself"));
        // Both directions can be repeated: a second follow adds nothing, and unfollowing someone
        // not followed still succeeds. The count in the answer is taken after the change.
        if (request.method == "POST")
            m_follows.insert({*context.callerId, userId});
        else
            m_follows.remove({*context.callerId, userId});
        return communityJson(QJsonObject{{QStringLiteral("followerCount"), followerCount(userId)},
            {QStringLiteral("following"), request.method == "POST"}});
    }
    return communityError(404, QStringLiteral("not_found"));
}

// Needs exactly three parts, since parts[2] is read without a check; `handle` sees to that.
HttpResponse FakeCommunityStore::recipeRoute(const HttpRequest& request, const QStringList& parts, const Context& context)
{
    const QString& recipeId = parts[1];
    // Looks through publications of any status, so a recipe in one under review can be marked or
    // counted too.
    bool known = false;
    for (const FakePublication& p : m_publications) {
        for (const QJsonValue& recipe : p.recipes)
            known = known || recipe.toObject().value(QStringLiteral("id")).toString() == recipeId;
    }
    if (!known)
        return communityError(404, QStringLiteral("not_found"));
    // Needs no caller and counts every request, unlike a publication's download, which counts a
    // device once.
    if (parts[2] == u"download" && request.method == "POST") {
        ++m_recipeDownloads[recipeId];
        return communityJson(QJsonObject{{QStringLiteral("downloadCount"), m_recipeDownloads.value(recipeId)}});
    }
    if (parts[2] != u"cooked" || (request.method != "GET" && request.method != "POST"))
        return communityError(404, QStringLiteral("not_found"));
    if (!context.callerId)
        return communityError(401, QStringLiteral("unauthorized"));
    // A GET skips this block and shares the answer below, so both methods report the state as it
    // stands after any change.
    if (request.method == "POST") {
        const std::optional<QJsonObject> body = communityBody(request);
        // The type is checked because `toBool` gives false for anything that isn't a boolean, so a
        // missing value or the string "true" would otherwise clear the mark.
        if (!body || !body->value(QStringLiteral("cooked")).isBool())
            return communityError(400, QStringLiteral("cooked is required"));
        if (body->value(QStringLiteral("cooked")).toBool())
            m_cooked[recipeId].insert(*context.callerId);
        else
            m_cooked[recipeId].remove(*context.callerId);
    }
    return communityJson(QJsonObject{{QStringLiteral("cooked"), m_cooked.value(recipeId).contains(*context.callerId)},
        {QStringLiteral("cookCount"), cookCount(recipeId)}});
}

// Takes one part (the id) or two (the id and an action). Reading and downloading come before the
// sign-in check and are open to anyone; the actions after it need a caller, and changing or
// deleting needs the owner.
HttpResponse FakeCommunityStore::publicationRoute(const HttpRequest& request, const QStringList& parts, const Context& context)
{
    const auto it = std::find_if(m_publications.begin(), m_publications.end(), [&parts](const FakePublication& p) { return p.id == parts[0]; });
    if (it == m_publications.end())
        return communityError(404, QStringLiteral("not_found"));
    // Refers to the stored publication itself, so assignments below change the store.
    FakePublication& p = *it;
    const QString action = parts.size() > 1 ? parts[1] : QString();
    const bool owner = context.callerId && *context.callerId == p.ownerId;
    if (action.isEmpty() && request.method == "GET")
        return communityJson(detail(p, context));
    if (action == u"download" && request.method == "POST") {
        const std::optional<QJsonObject> body = communityBody(request);
        // A bad body and a missing device id both end as an empty string, and so in the same 400.
        const QString device = body ? body->value(QStringLiteral("deviceId")).toString() : QString();
        if (device.isEmpty())
            return communityError(400, QStringLiteral("deviceId is required"));
        // A set, so the same device downloading again leaves the count as it is. The detail sent
        // back already includes this download.
        m_devices[p.id].insert(device);
        return communityJson(detail(p, context));
    }
    if (!context.callerId)
        return communityError(401, QStringLiteral("unauthorized"));
    if (action.isEmpty() && (request.method == "PATCH" || request.method == "DELETE")) {
        if (!owner)
            return communityError(403, QStringLiteral("forbidden"));
        if (request.method == "DELETE") {
            // Erasing ends the life of what `p` and `it` refer to, so nothing may use them
            // afterwards. Ratings, devices and pictures are kept under the id and would apply
            // again to a publication added with the same one.
            m_publications.erase(it);
            return communityJson(QJsonObject{{QStringLiteral("ok"), true}});
        }
        const std::optional<QJsonObject> body = communityBody(request);
        // Tags have to come with every change, even an empty string; title and description are
        // left alone when their keys are missing.
        if (!body || !body->value(QStringLiteral("tags")).isString())
            return communityError(400, QStringLiteral("tags are required"));
        if (body->contains(QStringLiteral("title")))
            p.title = body->value(QStringLiteral("title")).toString();
        if (body->contains(QStringLiteral("description")))
            p.description = body->value(QStringLiteral("description")).toString();
        p.tags = body->value(QStringLiteral("tags")).toString();
        return communityJson(QJsonObject{{QStringLiteral("ok"), true}});
    }
    if (action == u"my-rating" && request.method == "GET") {
        const QMap<QString, int>& byUser = m_ratings[p.id].byUser;
        // Null means the caller hasn't rated, which keeps it apart from a number.
        return communityJson(QJsonObject{{QStringLiteral("rating"),
            byUser.contains(*context.callerId) ? QJsonValue(byUser.value(*context.callerId)) : QJsonValue(QJsonValue::Null)}});
    }
    if (action == u"rate" && request.method == "POST") {
        const std::optional<QJsonObject> body = communityBody(request);
        // A missing value, a string or a fraction such as 4.5 reads as 0 and is refused by the
        // range check.
        const int rating = body ? body->value(QStringLiteral("rating")).toInt() : 0;
        if (rating < 1 || rating > 5)
            return communityError(400, QStringLiteral("rating must be 1 to 5"));
        // One rating per user, with a later one replacing the earlier: a 2 and then a 5 from the
        // same caller leave a count of 1 and an average of 5.
        m_ratings[p.id].byUser.insert(*context.callerId, rating);
        return communityJson(QJsonObject{{QStringLiteral("averageRating"), averageRating(p.id)},
            {QStringLiteral("ratingCount"), m_ratings.value(p.id).byUser.size()}, {QStringLiteral("yourRating"), rating}});
    }
    if (action == u"report" && request.method == "POST") {
        const std::optional<QJsonObject> body = communityBody(request);
        if (!body || body->value(QStringLiteral("reason")).toString().isEmpty())
            return communityError(400, QStringLiteral("reason is required"));
        m_reports.append({p.id, body->value(QStringLiteral("reason")).toString()});
        return communityJson(QJsonObject{{QStringLiteral("ok"), true}});
    }
    return communityError(404, QStringLiteral("not_found"));
}

// Gives none for a path outside its three prefixes, so the caller can tell "not mine" from a 404
// of the community. The lock is held until the response is complete, so requests see and change
// the store one at a time.
std::optional<HttpResponse> FakeCommunityStore::handle(const HttpRequest& request, const Context& context)
{
    QMutexLocker lock(&m_mutex);
    if (const std::optional<QStringList> picture = decodedParts(request.path, u"/v1/web/images/community");
        picture && request.method == "GET") {
        // Needs the publication id and at least one part of a path. Joined again with "/", the
        // decoded parts form the key under which `putPicture` stored the bytes.
        const auto it = picture->size() >= 2 ? m_pictures.constFind(picture->join(u'/')) : m_pictures.constEnd();
        if (it == m_pictures.constEnd())
            return HttpResponse::text("not found", 404);
        return HttpResponse::text(*it);
    }
    if (const std::optional<QStringList> avatar = decodedParts(request.path, u"/v1/web/avatar"); avatar && request.method == "GET") {
        const auto it = m_avatars.constFind(avatar->join(u'/'));
        if (it == m_avatars.constEnd())
            return HttpResponse::text("not found", 404);
        return HttpResponse::text(*it);
    }
    const std::optional<QStringList> found = decodedParts(request.path, u"/v1/community");
    if (!found)
        return std::nullopt;
    const QStringList& parts = *found;
    if (parts.isEmpty() && request.method == "GET")
        return feed(request, false, context);
    if (parts.isEmpty() && request.method == "POST") {
        if (!context.callerId)
            return communityError(401, QStringLiteral("unauthorized"));
        const std::optional<QJsonObject> body = communityBody(request);
        // An empty recipes array is accepted; a missing title or one that isn't a string reads as
        // empty and is refused.
        if (!body || body->value(QStringLiteral("title")).toString().isEmpty() || !body->value(QStringLiteral("recipes")).isArray())
            return communityError(400, QStringLiteral("title and recipes are required"));
        // Recorded after the checks, so refused requests don't show up among the publish bodies.
        m_publishBodies.append(*body);
        // Kept as its owner's, under review, so the owner's list shows it and may replace its recipes.
        FakePublication made;
        made.id = QStringLiteral("pub_%1").arg(++m_serial);
        made.ownerId = *context.callerId;
        made.title = body->value(QStringLiteral("title")).toString();
        if (body->value(QStringLiteral("description")).isString())
            made.description = body->value(QStringLiteral("description")).toString();
        if (body->value(QStringLiteral("imagePath")).isString())
            made.imagePath = body->value(QStringLiteral("imagePath")).toString();
        made.tags = body->value(QStringLiteral("tags")).toString();
        // A body without a kind, or with one that isn't a string, makes a cookbook.
        made.kind = body->value(QStringLiteral("kind")).toString(QStringLiteral("cookbook"));
        made.status = QStringLiteral("pending_review");
        // The time comes from the context and not from the system clock, so the caller decides it.
        made.createdAtMs = context.nowMs;
        made.imageCount = body->value(QStringLiteral("imageCount")).toInteger();
        made.totalImageBytes = body->value(QStringLiteral("totalImageBytes")).toInteger();
        made.recipes = body->value(QStringLiteral("recipes")).toArray();
        m_publications.append(made);
        return communityJson(QJsonObject{{QStringLiteral("id"), made.id}, {QStringLiteral("status"), made.status}}, 201);
    }
    if (parts.isEmpty())
        return communityError(404, QStringLiteral("not_found"));
    // The fixed words "recipes", "creator", "tags" and "me" are tried before a part is taken as a
    // publication id, so they have to stay ahead of the publication routes below.
    if (parts[0] == u"recipes" && parts.size() == 1 && request.method == "GET")
        return feed(request, true, context);
    if (parts[0] == u"recipes" && parts.size() == 3)
        return recipeRoute(request, parts, context);
    if (parts[0] == u"creator" && parts.size() >= 2)
        return creatorRoute(request, parts, context);
    if (parts[0] == u"tags" && parts.size() == 2 && request.method == "GET" && (parts[1] == u"trending" || parts[1] == u"search"))
        return tags(request, parts[1] == u"search");
    if (parts[0] == u"me" && parts.size() == 2 && request.method == "GET") {
        if (!context.callerId)
            return communityError(401, QStringLiteral("unauthorized"));
        if (parts[1] == u"publications") {
            QJsonArray list;
            for (const QJsonObject& listed : m_listed.value(*context.callerId))
                list.append(listed);
            // Unlike the public lists this takes any status, so the owner also sees what is under
            // review. The status is added for that reason, and the publisher left out because it
            // would be the caller.
            for (const FakePublication& p : m_publications) {
                if (p.ownerId != *context.callerId)
                    continue;
                QJsonObject item = listItem(p, context);
                item.remove(QStringLiteral("publisher"));
                item.insert(QStringLiteral("status"), p.status);
                list.append(item);
            }
            return communityJson(QJsonObject{{QStringLiteral("publications"), list}});
        }
        if (parts[1] == u"follows") {
            QJsonArray list;
            for (const auto& follow : m_follows) {
                if (follow.first != *context.callerId)
                    continue;
                QJsonObject creator = context.user(follow.second).value_or(QJsonObject{{QStringLiteral("id"), follow.second}});
                // Each match replaces the one before, so the last published one in stored order is
                // kept, whatever its creation time. A creator with none gets no such key.
                for (const FakePublication& p : published()) {
                    if (p.ownerId == follow.second)
                        creator.insert(QStringLiteral("latestPublication"), QJsonObject{{QStringLiteral("id"), p.id},
                            {QStringLiteral("title"), p.title}, {QStringLiteral("kind"), p.kind}});
                }
                list.append(creator);
            }
            return communityJson(QJsonObject{{QStringLiteral("creators"), list}});
        }
    }
    // Has to come before the next check, because `publicationRoute` also takes two parts but knows
    // no "recipes" action and would refuse it.
    if (parts.size() == 2 && parts[1] == u"recipes" && request.method == "PUT")
        return replaceRecipes(request, parts[0], context);
    if (parts.size() <= 2)
        return publicationRoute(request, parts, context);
    return communityError(404, QStringLiteral("not_found"));
}

// Swaps the content of a publication for its owner and leaves title, tags, status, ratings and
// downloads as they are. Sign-in, existence and ownership are checked in that order, before the
// body is looked at.
HttpResponse FakeCommunityStore::replaceRecipes(const HttpRequest& request, const QString& id, const Context& context)
{
    if (!context.callerId)
        return communityError(401, QStringLiteral("unauthorized"));
    const auto it = std::find_if(m_publications.begin(), m_publications.end(),
        [&id](const FakePublication& p) { return p.id == id; });
    if (it == m_publications.end())
        return communityError(404, QStringLiteral("not_found"));
    if (it->ownerId != *context.callerId)
        return communityError(403, QStringLiteral("forbidden"));
    const std::optional<QJsonObject> body = communityBody(request);
    if (!body || !body->value(QStringLiteral("recipes")).isArray())
        return communityError(400, QStringLiteral("recipes are required"));
    // The array is replaced as a whole, not merged. Image figures missing from the body become 0,
    // whereas a missing imagePath keeps the present cover.
    it->recipes = body->value(QStringLiteral("recipes")).toArray();
    it->imageCount = body->value(QStringLiteral("imageCount")).toInteger();
    it->totalImageBytes = body->value(QStringLiteral("totalImageBytes")).toInteger();
    if (body->value(QStringLiteral("imagePath")).isString())
        it->imagePath = body->value(QStringLiteral("imagePath")).toString();
    return communityJson(QJsonObject{{QStringLiteral("id"), it->id}, {QStringLiteral("recipeCount"), it->recipes.size()}});
}

} // namespace quillmere::test
