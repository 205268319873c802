/*
 * Runs a fake backend in memory: accounts, sign-in, sync, sharing and community routes behind one
 * HTTP server. Every request enters State::handle(), which counts it, looks for a planted fault,
 * lets process() route it, and then stamps or spoils the answer. process() tries the public and
 * control routes, then each feature store in turn, then the routes that need a bearer token. One
 * mutex in State is held for the whole request, so requests run one at a time; the public setters
 * and getters take that mutex, or go straight to a store.
 */
#include "support/fake_service/fake_service_server.h"

#include "support/fake_service/fake_community_admin_store.h"
#include "support/fake_service/fake_community_store.h"
#include "support/fake_service/fake_family_store.h"
#include "support/fake_service/fake_moderation_store.h"
#include "support/fake_service/fake_share_store.h"
#include "support/fake_service/fake_collab_store.h"
#include "support/fake_service/fake_sync_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

namespace quillmere::test {

namespace {

// Compared with the raw body size: 65536 bytes pass, 65537 get a 413.
constexpr qsizetype kFeedbackByteLimit = 64 * 1024;

// The unpadded URL alphabet is the form a PKCE S256 challenge has: a 32-byte digest becomes 43
// characters with no trailing "=".
QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString isoText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

// An absent value becomes an explicit null, so the key stays in the JSON object; an undefined
// value would drop it.
QJsonValue optionalText(const std::optional<QString>& value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

QJsonObject userJson(const FakeUser& user)
{
    return QJsonObject{
        {QStringLiteral("id"), user.id},
        {QStringLiteral("email"), user.email},
        {QStringLiteral("name"), optionalText(user.name)},
        {QStringLiteral("avatarUrl"), optionalText(user.avatarUrl)},
        {QStringLiteral("role"), user.role},
        {QStringLiteral("discordId"), optionalText(user.discordId)},
        {QStringLiteral("createdAt"), user.createdAt},
    };
}

HttpResponse jsonAnswer(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

HttpResponse errorAnswer(int status, const QString& error)
{
    return jsonAnswer(QJsonObject{{QStringLiteral("error"), error}}, status);
}

// Query items as an HTML form sends them: "+" is a space, then percent-decoding.
QString formItem(const QString& query, QStringView name)
{
    for (const QString& pair : query.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString key = equals < 0 ? pair : pair.left(equals);
        if (key != name)
            continue;
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1).toLatin1();
        value.replace('+', ' ');
        return QString::fromUtf8(QByteArray::fromPercentEncoding(value));
    }
    return {};
}

// None for a syntax error and also for valid JSON that is not an object, such as an array.
// Handlers that want a body turn none into a 400.
std::optional<QJsonObject> jsonBody(const HttpRequest& request)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The one spelling of a route, for example "GET /v1/auth/me". Call counts, faults and the list of
// bearer routes all compare this text.
QString routeKey(QByteArrayView method, QStringView path)
{
    return QString::fromLatin1(method) + u' ' + path.toString();
}

// Whether a route key matches a key whose path may hold ":name" segments, each standing for one
// non-empty segment.
bool routeMatches(QStringView pattern, QStringView key)
{
    // Without a placeholder the whole key is compared, which also covers the method.
    if (!pattern.contains(u"/:"))
        return pattern == key;
    // The method stays attached to the first piece ("GET "), so it has to match as well. "GET
    // /v1/a/:id" matches "GET /v1/a/7" but neither "GET /v1/a/" (empty segment) nor "GET
    // /v1/a/7/b" (one piece more).
    const QList<QStringView> want = pattern.split(u'/');
    const QList<QStringView> have = key.split(u'/');
    if (want.size() != have.size())
        return false;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(u':') ? have[i].isEmpty() : want[i] != have[i])
            return false;
    }
    return true;
}

// Valid JSON just above the client's 4 MiB cap on an API answer.
QByteArray hugeJson(qsizetype kBytes = 4 * 1024 * 1024 + 1024)
{
    QByteArray body = "{\"padding\":\"";
    // Fills up to exactly kBytes: the opening text takes 12 bytes and 2 are kept for the closing
    // quote and brace. By default that is 4195328 bytes in total.
    body.append(kBytes - body.size() - 2, 'x');
    body.append("\"}");
    return body;
}

} // namespace

// All the server's data and its request handling. The methods here take no lock, apart from
// handle(): callers must already hold the mutex, and calling a locking method of FakeServiceServer
// from inside one would deadlock.
struct FakeServiceServer::State {
    // What authorize() saw, kept until the exchange so the two halves can be compared. A used code
    // stays in the map, marked, and is refused like an unknown one.
    struct Code {
        QString challenge;
        QString method;
        QString redirectUri;
        QString userId;
        bool used = false;
    };
    struct FaultEntry {
        QString route; // a route key, its path possibly a pattern
        // Counts from 1; 0 means every call of the route.
        int callNumber = 0;
        FakeFault fault;
    };

    mutable QMutex mutex;
    QMap<QString, FakeUser> users;
    QMap<QString, QString> tokens; // token -> user id; revoked tokens are removed
    QMap<QString, Code> codes;
    // Keyed by the concrete path of each request, never by a pattern; callsMatching() does the
    // summing.
    QMap<QString, int> calls;
    QList<FaultEntry> faults;
    QList<QUrlQuery> authorizeQueries;
    QList<QJsonObject> feedback;
    QList<QJsonObject> appleBodies;
    QStringList uploads;
    // Zero leaves GET /v1/auth/me to its normal answer; another value is sent as the status, with
    // meBody.
    int meStatus = 0;
    QByteArray meBody;
    // Read when a Google code is issued, and kept in that code. A change between authorize and
    // exchange does not alter who signs in.
    QString googleUser = QStringLiteral("u1");
    QString appleUser = QStringLiteral("u2");
    // Fourteen days, or 1209600000 ms.
    qint64 nameCooldownMs = 14LL * 24 * 3600 * 1000;
    qint64 skewMs = 0;
    // Shared by tokens, Google codes and picture paths, so the numbers of one kind can have gaps.
    quint64 serial = 0;

    FakeSyncStore sync;
    FakeShareStore shares;
    FakeFamilyStore families;
    FakeTransferStore transfers;
    FakeGroceryStore grocery;
    // Holds references to the three stores named, so it must stay declared after them: members are
    // built in this order and destroyed in reverse.
    FakeCollabStore collab{sync, families, shares};

    FakeFamilyStore::Person person(const FakeUser& user) const
    {
        return {user.id, optionalText(user.name), user.email, optionalText(user.avatarUrl)};
    }
    FakeCommunityStore community;
    // Must follow community, which it is built on.
    FakeCommunityAdminStore communityAdmin{community};
    FakeModerationStore moderation;

    std::function<qint64()> clock;

    // The single source of time for requests: the test's clock if one is set, else the system's,
    // plus the skew. Cooldowns, the Date header and the times given to the stores all use it.
    qint64 now() const { return (clock ? clock() : QDateTime::currentMSecsSinceEpoch()) + skewMs; }

    // Answers one page of a user's changes. Empty query items count as absent; a cursor that
    // cannot be parsed and a page token the store does not know get different 400 errors.
    HttpResponse pull(const FakeUser& user, const HttpRequest& request)
    {
        const QString token = formItem(request.query, u"pageToken");
        const QString cursorText = formItem(request.query, u"cursor");
        std::optional<qint64> cursor;
        if (!cursorText.isEmpty()) {
            cursor = FakeSyncStore::parseCursor(cursorText);
            if (!cursor)
                return errorAnswer(400, QStringLiteral("invalid_cursor"));
        }
        const FakeSyncStore::Page page = sync.page(user.id, cursor,
            token.isEmpty() ? std::nullopt : std::optional<QString>(token), now());
        if (!page.found)
            return errorAnswer(400, QStringLiteral("invalid_page_token"));
        return jsonAnswer(page.body);
    }

    // Registers a new token for a user id. The serial keeps tokens distinct even for equal random
    // parts. The id is not looked up here; bearerUser() does that when the token is used.
    QString mint(const QString& userId)
    {
        const QString token = QStringLiteral("fake-%1-%2-%3")
            .arg(userId).arg(++serial).arg(QRandomGenerator::system()->generate64(), 0, 16);
        tokens.insert(token, userId);
        return token;
    }

    // The user of a live bearer token, or none.
    FakeUser* bearerUser(const HttpRequest& request)
    {
        // The scheme must be written exactly "Bearer " with one space; the token is what follows
        // those 7 characters.
        const QByteArray header = request.header("Authorization");
        if (!header.startsWith("Bearer "))
            return nullptr;
        const auto it = tokens.constFind(QString::fromUtf8(header.mid(7)));
        if (it == tokens.constEnd())
            return nullptr;
        // A deleted user keeps a row in the map, so the flag has to be tested too. The pointer
        // leads into the map and holds while the lock is held and no user is added or removed.
        const auto user = users.find(*it);
        return user == users.end() || user->deleted ? nullptr : &*user;
    }

    // Shared end of both sign-ins: each call mints another token, so earlier sessions of the same
    // user stay live.
    HttpResponse signedIn(const QString& userId)
    {
        return jsonAnswer(QJsonObject{{QStringLiteral("token"), mint(userId)},
                                      {QStringLiteral("user"), userJson(users.value(userId))}});
    }

    HttpResponse authorize(const HttpRequest& request)
    {
        const QUrlQuery query(request.query);
        // Recorded before the redirect is checked, so tests also see the queries that were
        // refused.
        authorizeQueries.append(query);
        const QUrl redirect(query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        if (!redirect.isValid() || redirect.scheme() != u"http")
            return HttpResponse::text("redirect_uri is missing or not a loopback address", 400);
        const QString code = QStringLiteral("code-%1").arg(++serial);
        // Binds the challenge, its method, the redirect address and the current Google user to the
        // code. googleExchange() checks the first three and signs in the last.
        codes.insert(code, Code{query.queryItemValue(QStringLiteral("code_challenge"), QUrl::FullyDecoded),
            query.queryItemValue(QStringLiteral("code_challenge_method")), redirect.toString(), googleUser, false});
        QUrlQuery back;
        back.addQueryItem(QStringLiteral("code"), code);
        // The state is decoded once and encoded again because addQueryItem() wants encoded text; a
        // state of a&b returns as a%26b and reaches the client whole.
        back.addQueryItem(QStringLiteral("state"),
            QString::fromLatin1(QUrl::toPercentEncoding(query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded))));
        QUrl location = redirect;
        // Replaces whatever query the redirect address had, so the client gets back just the code
        // and the state.
        location.setQuery(back.query(QUrl::FullyEncoded), QUrl::StrictMode);
        return HttpResponse::redirect(location.toString(QUrl::FullyEncoded).toUtf8(), 302);
    }

    HttpResponse googleExchange(const HttpRequest& request)
    {
        const std::optional<QJsonObject> body = jsonBody(request);
        if (!body)
            return errorAnswer(400, QStringLiteral("invalid_request"));
        // A missing "code" reads as an empty string, which no issued code equals, so it falls
        // under the same refusal.
        const auto it = codes.find(body->value(QStringLiteral("code")).toString());
        if (it == codes.end() || it->used)
            return errorAnswer(401, QStringLiteral("invalid_grant"));
        it->used = true; // a code is good for one exchange, right or wrong
        const QString verifier = body->value(QStringLiteral("code_verifier")).toString();
        // Repeats the client's derivation: SHA-256 over the verifier, then unpadded base64url,
        // compared as text with the challenge sent to authorize().
        const QString challenge = base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256));
        if (it->method != u"S256" || challenge != it->challenge)
            return errorAnswer(401, QStringLiteral("invalid_grant"));
        // Compared with the text QUrl::toString() gave at authorize time. The code is already
        // spent here, so a mismatch means starting over at authorize.
        if (body->value(QStringLiteral("redirect_uri")).toString() != it->redirectUri)
            return errorAnswer(401, QStringLiteral("redirect_uri_mismatch"));
        return signedIn(it->userId);
    }

    HttpResponse apple(const HttpRequest& request)
    {
        const std::optional<QJsonObject> body = jsonBody(request);
        if (!body)
            return errorAnswer(400, QStringLiteral("invalid_request"));
        // Kept before the field check, so appleBodies() includes requests without an authorization
        // code, though not bodies that fail to parse.
        appleBodies.append(*body);
        if (body->value(QStringLiteral("authorizationCode")).toString().isEmpty())
            return errorAnswer(400, QStringLiteral("authorizationCode is required"));
        // Unlike the Google flow, the user is read at this moment, so the latest setAppleUser()
        // counts.
        return signedIn(appleUser);
    }

    // Changes just the fields the body contains. The name comes first and its refusals return at
    // once, so a request with a bad name leaves the avatar untouched as well.
    HttpResponse profile(FakeUser& user, const HttpRequest& request)
    {
        const std::optional<QJsonObject> body = jsonBody(request);
        if (!body)
            return errorAnswer(400, QStringLiteral("invalid_request"));
        if (body->contains(QStringLiteral("name"))) {
            const QString name = body->value(QStringLiteral("name")).toString().trimmed();
            // Measured after trimming and in UTF-16 units, so a character outside the basic plane
            // counts as 2.
            if (name.size() > 50)
                return errorAnswer(400, QStringLiteral("Name must be at most 50 characters"));
            // Sending the current name again is not a change: it neither meets the cooldown nor
            // restarts it. A user without a name compares as the empty string.
            if (name != user.name.value_or(QString())) {
                const qint64 next = user.nameChangedAtMs + nameCooldownMs;
                // A stamp of 0 means the name was never changed here, so the first change is free.
                // With a change at 5000 and a cooldown of 1000, a new name gets 429 at 5999 and
                // passes at 6000.
                if (user.nameChangedAtMs > 0 && now() < next) {
                    return jsonAnswer(QJsonObject{{QStringLiteral("error"), QStringLiteral("name_cooldown")},
                                                  {QStringLiteral("nextChangeAt"), isoText(next)}}, 429);
                }
                user.name = name;
                user.nameChangedAtMs = now();
            }
        }
        if (body->contains(QStringLiteral("avatarUrl"))) {
            const QString avatar = body->value(QStringLiteral("avatarUrl")).toString();
            // An empty string, or a null, which also reads as empty, removes the avatar; the
            // answer then shows null.
            user.avatarUrl = avatar.isEmpty() ? std::nullopt : std::optional<QString>(avatar);
        }
        return jsonAnswer(userJson(user));
    }

    // Public: anyone may look at a creator's page.
    HttpResponse push(const FakeUser& user, const HttpRequest& request)
    {
        const std::optional<QJsonObject> body = jsonBody(request);
        if (!body)
            return errorAnswer(400, QStringLiteral("invalid_request"));
        // The push is applied before any page is read, so a combined request reads the store as it
        // stands afterwards.
        QJsonObject answer = sync.push(user.id, *body, now());
        if (body->value(QStringLiteral("pull")).toBool()) {
            const QJsonValue since = body->value(QStringLiteral("lastSyncAt"));
            // A missing or unreadable lastSyncAt acts like a pull without a cursor; pull() itself
            // would answer 400 to an unreadable one.
            const std::optional<qint64> cursor = since.isString() ? FakeSyncStore::parseCursor(since.toString()) : std::nullopt;
            const QJsonObject page = sync.page(user.id, cursor, std::nullopt, now()).body;
            // The page's fields are merged into the push answer at the top level; on an equal key
            // the page's value replaces the push's.
            for (auto it = page.constBegin(); it != page.constEnd(); ++it)
                answer.insert(it.key(), it.value());
        }
        return jsonAnswer(answer);
    }

    HttpResponse uploadPicture(const FakeUser& user, const HttpRequest& request)
    {
        const std::optional<QJsonObject> body = jsonBody(request);
        if (!body || body->value(QStringLiteral("base64")).toString().isEmpty())
            return errorAnswer(400, QStringLiteral("base64 is required"));
        // Records a path such as u1/7.jpg and drops the picture: the base64 text is neither
        // decoded nor stored.
        const QString path = QStringLiteral("%1/%2.jpg").arg(user.id).arg(++serial);
        uploads.append(path);
        return jsonAnswer(QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("url"), QStringLiteral("/v1/images/") + path}});
    }

    HttpResponse postFeedback(const HttpRequest& request)
    {
        // Checked before parsing, so an oversized body gets 413 even when it is not valid JSON.
        if (request.body.size() > kFeedbackByteLimit)
            return errorAnswer(413, QStringLiteral("payload_too_large"));
        const std::optional<QJsonObject> body = jsonBody(request);
        if (!body)
            return errorAnswer(400, QStringLiteral("invalid_request"));
        for (const char* key : {"type", "title", "description"}) {
            // A value that is not a string reads as empty and is refused like a missing one. The
            // first failing field in this order names the error.
            if (body->value(QLatin1String(key)).toString().isEmpty())
                return errorAnswer(400, QStringLiteral("%1 is required").arg(QLatin1String(key)));
        }
        feedback.append(*body);
        return jsonAnswer(QJsonObject{{QStringLiteral("ok"), true}}, 201);
    }

    // Routes one request; the first handler to give an answer wins, so the order of the blocks
    // matters. The routes up to the stores are matched without looking at a token.
    HttpResponse process(const HttpRequest& request)
    {
        const QString path = request.path;
        const QByteArray& method = request.method;
        if (method == "GET" && path == u"/o/oauth2/v2/auth")
            return authorize(request);
        if (method == "POST" && path == u"/v1/auth/google/desktop-exchange")
            return googleExchange(request);
        if (method == "POST" && path == u"/v1/auth/apple")
            return apple(request);
        if (method == "POST" && path == u"/v1/feedback")
            return postFeedback(request);
        if (method == "POST" && path == u"/fake/google-user") {
            // A control route for runs by hand: two app instances sign in as two people.
            const QString id = jsonBody(request).value_or(QJsonObject()).value(u"userId").toString();
            // Also catches a missing or malformed body, whose user id reads as empty.
            if (!users.contains(id))
                return errorAnswer(404, QStringLiteral("no such user"));
            googleUser = id;
            return jsonAnswer(QJsonObject{{QStringLiteral("googleUser"), id}});
        }
        if (method == "POST" && path == u"/fake/invite-preview") {
            // Plays one face of the family join page for any code: {"face": "full"}.
            const QString face = jsonBody(request).value_or(QJsonObject()).value(u"face").toString();
            if (!families.setPreviewFace(face))
                return errorAnswer(400, QStringLiteral("unknown face"));
            return jsonAnswer(QJsonObject{{QStringLiteral("face"), face}});
        }
        if (method == "POST" && path == u"/fake/people-shares") {
            // Gives a user's cookbook or list three people to share with: {"userId", "resourceType", "resourceId"}.
            const QJsonObject body = jsonBody(request).value_or(QJsonObject());
            const QString id = body.value(u"userId").toString();
            if (!users.contains(id) || body.value(u"resourceId").toString().isEmpty())
                return errorAnswer(404, QStringLiteral("no such user or resource"));
            // operator[] would add a blank user for an unknown id; the contains() test above rules
            // that out.
            const FakeUser& owner = users[id];
            const QStringList ids = families.addPeopleShares(QJsonObject{{QStringLiteral("id"), owner.id},
                {QStringLiteral("name"), optionalText(owner.name)}, {QStringLiteral("avatarUrl"), optionalText(owner.avatarUrl)}},
                body.value(u"resourceType").toString(QStringLiteral("cookbook")), body.value(u"resourceId").toString());
            return jsonAnswer(QJsonObject{{QStringLiteral("shares"), QJsonArray::fromStringList(ids)}});
        }
        if (method == "GET" && path == u"/v1/auth/discord/link") {
            // The token rides in the fragment, which browsers never send: nothing to check here.
            HttpResponse page;
            page.headers.emplaceBack("Content-Type", "text/html; charset=utf-8");
            page.body = "<!DOCTYPE html><title>Discord</title><p>Discord linking is not part of the fake service; "
                        "tests link an account with linkDiscord().</p>";
            return page;
        }

        // From here each store is offered the request and returns none if the route is not its
        // own. The caller is looked up again for each store and passed as none without a live
        // token, so the store itself decides between a public answer and a refusal.
        if (const FakeUser* caller = bearerUser(request); std::optional<HttpResponse> collaborated = collab.handle(request,
                caller ? std::optional<QString>(caller->id) : std::nullopt, now()))
            return *collaborated;
        if (const FakeUser* caller = bearerUser(request); std::optional<HttpResponse> family = families.handle(request,
                caller ? FakeFamilyStore::Caller(person(*caller)) : std::nullopt, now()))
            return *family;
        if (const FakeUser* caller = bearerUser(request); std::optional<HttpResponse> shared = shares.handle(request,
                caller ? FakeShareStore::Caller(QJsonObject{{QStringLiteral("id"), caller->id},
                             {QStringLiteral("name"), optionalText(caller->name)},
                             {QStringLiteral("avatarUrl"), optionalText(caller->avatarUrl)}})
                       : std::nullopt,
                now()))
            return *shared;

        if (std::optional<HttpResponse> groceries = grocery.handle(request, bearerUser(request) != nullptr))
            return *groceries;
        // The callback uses mint(), not mintToken(): this thread already holds the mutex, and
        // locking it a second time would deadlock.
        if (const FakeUser* caller = bearerUser(request); std::optional<HttpResponse> transferred = transfers.handle(request,
                FakeTransferStore::Caller{caller ? std::optional<QString>(caller->id) : std::nullopt,
                    [this](const QString& id) { return mint(id); }},
                now()))
            return *transferred;

        FakeModerationStore::Context moderating;
        if (const FakeUser* caller = bearerUser(request)) {
            moderating.callerId = caller->id;
            moderating.callerIsAdmin = caller->role == u"admin";
        }
        moderating.nowMs = now();
        // Reads the map under the lock this request holds. A deleted user counts as unknown, so
        // reporting such an account gets a 404.
        moderating.user = [this](const QString& id) -> std::optional<QJsonObject> {
            const auto found = users.constFind(id);
            if (found == users.constEnd() || found->deleted)
                return std::nullopt;
            return QJsonObject{{QStringLiteral("id"), found->id}, {QStringLiteral("name"), optionalText(found->name)},
                {QStringLiteral("email"), found->email}};
        };
        // Asked before the community stores, so it takes the account report under
        // /v1/community/creator. It also turns non-administrators away from everything under
        // /v1/admin; such a request gets past this point only for an administrator.
        if (std::optional<HttpResponse> answered = moderation.handle(request, moderating))
            return *answered;

        FakeCommunityStore::Context context;
        if (const FakeUser* caller = bearerUser(request))
            context.callerId = caller->id;
        context.nowMs = now();
        // Gives community pages the avatar and joining date but not the e-mail address, which the
        // moderation lookup above does include.
        context.user = [this](const QString& id) -> std::optional<QJsonObject> {
            const auto found = users.constFind(id);
            if (found == users.constEnd() || found->deleted)
                return std::nullopt;
            return QJsonObject{{QStringLiteral("id"), found->id}, {QStringLiteral("name"), optionalText(found->name)},
                {QStringLiteral("avatarUrl"), optionalText(found->avatarUrl)}, {QStringLiteral("createdAt"), found->createdAt}};
        };
        if (std::optional<HttpResponse> answered = community.handle(request, context))
            return *answered;
        if (const FakeUser* caller = bearerUser(request); std::optional<HttpResponse> moderated = communityAdmin.handle(request,
                caller ? std::optional(FakeCommunityAdminStore::Caller{caller->id, caller->role}) : std::nullopt))
            return *moderated;

        static const QStringList kBearerRoutes = {
            QStringLiteral("POST /v1/images/upload"),
            QStringLiteral("GET /v1/auth/me"), QStringLiteral("PATCH /v1/auth/profile"),
            QStringLiteral("GET /v1/auth/discord/status"), QStringLiteral("POST /v1/auth/discord/unlink"),
            QStringLiteral("DELETE /v1/auth/account"), QStringLiteral("GET /v1/sync/pull"),
            QStringLiteral("POST /v1/sync/push")};
        // The key is looked up before the token, so an unknown route is 404 for everybody and 401
        // is kept for known routes. A route added to this list needs its own branch below: a key
        // that no branch takes falls through to the account deletion at the end.
        const QString key = routeKey(method, path);
        if (!kBearerRoutes.contains(key))
            return errorAnswer(404, QStringLiteral("not_found"));
        FakeUser* user = bearerUser(request);
        if (!user)
            return errorAnswer(401, QStringLiteral("unauthorized"));

        if (key == u"GET /v1/auth/me") {
            // Reached only with a live token; without one the answer is the 401 above, whatever
            // status was set.
            if (meStatus != 0)
                return HttpResponse::json(meBody, meStatus);
            return jsonAnswer(QJsonObject{{QStringLiteral("user"), userJson(*user)}});
        }
        if (key == u"PATCH /v1/auth/profile")
            return profile(*user, request);
        if (key == u"GET /v1/sync/pull")
            return pull(*user, request);
        if (key == u"POST /v1/sync/push")
            return push(*user, request);
        if (key == u"POST /v1/images/upload")
            return uploadPicture(*user, request);
        if (key == u"GET /v1/auth/discord/status") {
            return jsonAnswer(QJsonObject{{QStringLiteral("linked"), user->discordId.has_value()},
                                          {QStringLiteral("discordId"), optionalText(user->discordId)}});
        }
        if (key == u"POST /v1/auth/discord/unlink") {
            user->discordId.reset();
            return jsonAnswer(QJsonObject{{QStringLiteral("ok"), true}});
        }
        // DELETE /v1/auth/account: the user goes, and every token of theirs with them.
        user->deleted = true;
        // Copied for the loop below; the user's row itself stays in the map, so user() can still
        // show it with its deleted flag.
        const QString id = user->id;
        // erase() returns the next entry, so the iterator advances by hand in the other case and
        // stays valid throughout.
        for (auto it = tokens.begin(); it != tokens.end();)
            it = *it == id ? tokens.erase(it) : std::next(it);
        return jsonAnswer(QJsonObject{{QStringLiteral("ok"), true}});
    }

    // Calls so far of every route the key (or pattern) matches.
    int callsMatching(QStringView route) const
    {
        // A plain key is one lookup, 0 if never called. A pattern adds up its matches: one call of
        // /v1/a/1 and two of /v1/a/2 make 3 for /v1/a/:id.
        if (!route.contains(u"/:"))
            return calls.value(route.toString());
        int total = 0;
        for (auto it = calls.constBegin(); it != calls.constEnd(); ++it) {
            if (routeMatches(route, it.key()))
                total += *it;
        }
        return total;
    }

    // Entry point of every request, with the mutex held until the answer is ready. A delay is not
    // slept here but handed on in the response, so it does not hold the lock.
    HttpResponse handle(const HttpRequest& request)
    {
        QMutexLocker lock(&mutex);
        const QString key = routeKey(request.method, request.path);
        // Counted before the faults are matched, so the first call has number 1 and calls that end
        // in a fault count too.
        ++calls[key];
        std::optional<FakeFault> fault;
        for (const FaultEntry& entry : std::as_const(faults)) {
            // The earliest planted entry that matches wins. For a pattern the number runs over all
            // matching paths: with callNumber 2, a call to /v1/a/1 followed by one to /v1/a/2
            // triggers it on the second.
            if (routeMatches(entry.route, key) && (entry.callNumber == 0 || entry.callNumber == callsMatching(entry.route))) {
                fault = entry.fault;
                break;
            }
        }
        // The connection closes before process() runs, so the request leaves no trace but its
        // count. A client may repeat it without doubling anything.
        if (fault && fault->drop == FakeFault::Drop::beforeProcessing)
            return HttpResponse::failing(HttpFailure::CloseWithoutAnswer);
        // A planted status also skips process(): nothing changes, and the answer goes out without
        // the Date header or the delay added below.
        if (fault && fault->status != 0)
            return HttpResponse::json(fault->body, fault->status);
        HttpResponse response = process(request);
        // HTTP dates are in English and GMT, hence the C locale and UTC; time 0 reads "Thu, 01 Jan
        // 1970 00:00:00 GMT". The skew is included, so a client can notice a server clock that is
        // off.
        response.withHeader("Date", QLocale::c()
            .toString(QDateTime::fromMSecsSinceEpoch(now(), Qt::UTC), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"))
            .toLatin1());
        if (!fault)
            return response;
        // The work is done and kept, but the client never learns of it: a sync push dropped here
        // has already reached the store. This is the case that tests whether repeating a request
        // is harmless.
        if (fault->drop == FakeFault::Drop::afterProcessing)
            return HttpResponse::failing(HttpFailure::CloseWithoutAnswer);
        // Each of these builds a new response with status 200, so the real status, headers and
        // Date are lost while the request's effects remain. If several are set, the later one
        // wins.
        if (fault->badBody)
            response = HttpResponse::json("{\"token\": \"unterminated", 200);
        if (fault->hugeBody)
            response = HttpResponse::json(hugeJson(), 200);
        if (fault->hugeBodyBytes > 0)
            response = HttpResponse::json(hugeJson(qsizetype(fault->hugeBodyBytes)), 200);
        // Set last because the replacements above would discard it.
        response.delayMs = fault->delayMs;
        return response;
    }
};

FakeServiceServer::FakeServiceServer(quint16 port) : m_state(std::make_shared<State>()), m_http(port)
{
    const auto add = [this](FakeUser user) { m_state->users.insert(user.id, std::move(user)); };
    add({QStringLiteral("u1"), QStringLiteral("ann@example.org"), QStringLiteral("Ann")});
    add({QStringLiteral("u2"), QStringLiteral("ben@example.org"), QStringLiteral("Ben")});
    FakeUser admin{QStringLiteral("admin"), QStringLiteral("mod@example.org"), QStringLiteral("Moderator")};
    admin.role = QStringLiteral("admin");
    add(std::move(admin));
    // The request handler below shares ownership, so State lives as long as a handler can run. The
    // join listener gets a raw pointer instead: it is stored inside State, and a shared one would
    // make State own itself and never be freed.
    const std::shared_ptr<State> state = m_state;
    // Runs inside a request, under the state's lock.
    m_state->shares.setJoinListener([raw = m_state.get()](const FakeShare& share, const QJsonObject& joiner) {
        // The sharer's object is completed with the owner's id, so the family store receives one
        // object for the owner. This keeps a joined link visible among the family shares as well.
        QJsonObject owner = share.sharedBy;
        owner.insert(QStringLiteral("id"), share.ownerId);
        const QString id = joiner.value(u"id").toString();
        // A share without a permission is recorded as "read".
        raw->families.recordShare(share.resourceType, share.resourceId, share.permission.value_or(QStringLiteral("read")),
            owner, raw->person(raw->users.value(id)));
    });
    // One catch-all for any method and path; routing happens in State::process(), which lets
    // faults and counts cover unknown routes too.
    m_http.onPrefix("*", u"/", [state](const HttpRequest& request) { return state->handle(request); });
}

FakeServiceServer::~FakeServiceServer() = default;

QString FakeServiceServer::mintToken(const QString& userId)
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->mint(userId);
}

// The next request with this token is treated as signed out. An unknown token changes nothing.
void FakeServiceServer::revokeToken(const QString& token)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->tokens.remove(token);
}

bool FakeServiceServer::isLive(const QString& token) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->tokens.contains(token);
}

// Status 0 brings back the normal answer.
void FakeServiceServer::setMeStatus(int status, QByteArray body)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->meStatus = status;
    m_state->meBody = std::move(body);
}

// Applies to codes issued from now on; one already handed out keeps its user.
void FakeServiceServer::setGoogleUser(const QString& userId)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->googleUser = userId;
}

void FakeServiceServer::setAppleUser(const QString& userId)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->appleUser = userId;
}

// The cooldown is applied when a change is requested, so lowering it also frees users who are
// already waiting.
void FakeServiceServer::setNameCooldownMs(qint64 ms)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->nameCooldownMs = ms;
}

// userId must belong to an existing user, since operator[] would create a blank one.
void FakeServiceServer::linkDiscord(const QString& userId, const QString& discordId)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->users[userId].discordId = discordId;
}

// Positive values put the server ahead of its clock. The skew also applies on top of a clock given
// to setClock().
void FakeServiceServer::setClockSkewMs(qint64 ms)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->skewMs = ms;
}

void FakeServiceServer::addPublication(const QString& userId, QJsonObject publication)
{
    m_state->community.addListed(userId, publication);
}

void FakeServiceServer::setFollowCounts(const QString& userId, int followers, int following)
{
    m_state->community.setFollowBase(userId, followers, following);
}

// Goes to the family store without the state's lock; that store has its own mutex.
void FakeServiceServer::setFamilyShares(const QString& userId, QJsonArray granted, QJsonArray received)
{
    m_state->families.setShares(userId, granted, received);
}

QList<QJsonObject> FakeServiceServer::communityPublications() const
{
    return m_state->community.publishBodies();
}

QStringList FakeServiceServer::uploadedPictures() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->uploads;
}

// The function runs inside now(), with the mutex held, so it must not call back into this server.
// An empty function returns to system time.
void FakeServiceServer::setClock(std::function<qint64()> nowMs)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->clock = std::move(nowMs);
}

qint64 FakeServiceServer::serverNowMs() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->now();
}

// The path may hold ":name" segments. An entry is not used up when it fires; it stays until
// clearFaults(), and earlier entries take precedence over later ones.
void FakeServiceServer::addFault(QByteArray method, QString path, int callNumber, FakeFault fault)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->faults.append(State::FaultEntry{routeKey(method, path), callNumber, std::move(fault)});
}

void FakeServiceServer::clearFaults()
{
    QMutexLocker lock(&m_state->mutex);
    m_state->faults.clear();
}

// Includes calls that were dropped or answered by a fault. The path may be a pattern, which sums
// its matches.
int FakeServiceServer::callCount(QByteArrayView method, QStringView path) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->callsMatching(routeKey(method, path));
}

// A copy, so later requests do not change it. Deleted accounts are still returned, with their flag
// set.
std::optional<FakeUser> FakeServiceServer::user(const QString& id) const
{
    QMutexLocker lock(&m_state->mutex);
    const auto it = m_state->users.constFind(id);
    return it == m_state->users.constEnd() ? std::nullopt : std::optional<FakeUser>(*it);
}

QList<QUrlQuery> FakeServiceServer::authorizeQueries() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->authorizeQueries;
}

QList<QJsonObject> FakeServiceServer::feedback() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->feedback;
}

// Stamped with the server's own time, skew included, so planted rows share one time base with rows
// pushed by requests. The sync store is used under the state's mutex here as it is during
// requests.
void FakeServiceServer::putSyncRow(const QString& userId, const QString& table, QJsonObject row)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->sync.putRow(userId, table, std::move(row), m_state->now());
}

void FakeServiceServer::putSyncDeletion(const QString& userId, const QString& entity, const QString& id)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->sync.putDeletion(userId, entity, id, m_state->now());
}

std::optional<QJsonObject> FakeServiceServer::syncRow(const QString& userId, const QString& table, const QString& id) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->sync.row(userId, table, id);
}

QList<QJsonObject> FakeServiceServer::syncRows(const QString& userId, const QString& table) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->sync.rows(userId, table);
}

std::optional<QString> FakeServiceServer::syncOwner(const QString& id) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->sync.owner(id);
}

void FakeServiceServer::setSyncPageSize(int rows)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->sync.setPageSize(rows);
}

void FakeServiceServer::setSyncStampSeed(quint32 seed)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->sync.setStampSeed(seed);
}

void FakeServiceServer::injectSyncRow(int pageNumber, const QString& table, QJsonObject row)
{
    QMutexLocker lock(&m_state->mutex);
    m_state->sync.injectRow(pageNumber, table, std::move(row));
}

void FakeServiceServer::setNextTransferCode(const QString& code)
{
    m_state->transfers.setNextCode(code);
}

QList<FakeTransfer> FakeServiceServer::transfers() const
{
    return m_state->transfers.transfers();
}

// Hands out the live store, without the state's lock. The reference is good for as long as this
// server exists.
FakeShareStore& FakeServiceServer::shares()
{
    return m_state->shares;
}

FakeFamilyStore& FakeServiceServer::families()
{
    return m_state->families;
}

// Builds a Person from the stored account, ready for addFamily() and other calls of the family
// store.
FakeFamilyStore::Person FakeServiceServer::person(const QString& userId) const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->person(m_state->users.value(userId));
}

FakeCommunityStore& FakeServiceServer::community()
{
    return m_state->community;
}

FakeCommunityAdminStore& FakeServiceServer::communityAdmin()
{
    return m_state->communityAdmin;
}

// The store guards itself, so tests may seed or read the queues while requests are being served.
FakeModerationStore& FakeServiceServer::moderation()
{
    return m_state->moderation;
}

FakeGroceryStore& FakeServiceServer::grocery()
{
    return m_state->grocery;
}

// Bodies in order of arrival, including those refused for lack of an authorization code.
QList<QJsonObject> FakeServiceServer::appleBodies() const
{
    QMutexLocker lock(&m_state->mutex);
    return m_state->appleBodies;
}

} // namespace quillmere::test
