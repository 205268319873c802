/*
 * Answers the share routes from memory: handle matches method and path, then passes the request to
 * one private handler, which checks it and builds a JSON or picture reply. Links made by create or
 * add sit in m_shares under their code, where envelope, join and picture look them up. Uploaded
 * bytes are kept by path in m_pictures, apart from the links. The public methods take m_mutex and
 * the private handlers rely on handle holding it, so a handler that locked again, or called a
 * public method, would deadlock.
 */
#include "support/fake_service/fake_share_store.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QUrl>

namespace quillmere::test {

namespace {

HttpResponse answer(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

// The "code" member is left out when no code is given, so envelope refusals carry only "error"
// while those join makes for a bad link carry both.
HttpResponse refusal(int status, const QString& error, const QString& code = {})
{
    QJsonObject body{{QStringLiteral("error"), error}};
    if (!code.isEmpty())
        body.insert(QStringLiteral("code"), code);
    return answer(body, status);
}

QString decoded(QStringView segment)
{
    return QUrl::fromPercentEncoding(segment.toLatin1());
}

} // namespace

std::optional<HttpResponse> FakeShareStore::handle(const HttpRequest& request, const Caller& caller, qint64 nowMs)
{
    QMutexLocker lock(&m_mutex);
    const QString& path = request.path;
    const QByteArray& method = request.method;
    if (method == "POST" && path == u"/v1/share")
        return create(request, caller, nowMs);
    if (method == "POST" && path == u"/v1/images/community-upload")
        return upload(request, caller);
    static const QString kPictures = QStringLiteral("/v1/web/images/share/");
    if (method == "GET" && path.startsWith(kPictures)) {
        const QString rest = path.mid(kPictures.size());
        const qsizetype slash = rest.indexOf(u'/');
        if (slash < 0)
            return refusal(404, QStringLiteral("not_found"));
        // The split comes before the decoding, so a percent-encoded slash inside the code can't be
        // taken for the separator. The picture path itself may hold further slashes, as the paths
        // made by upload do.
        return picture(decoded(rest.left(slash)), decoded(rest.mid(slash + 1)));
    }
    static const QString kShare = QStringLiteral("/v1/share/");
    if (!path.startsWith(kShare))
        return std::nullopt;
    const QString rest = path.mid(kShare.size());
    if (method == "GET" && !rest.contains(u'/'))
        return envelope(decoded(rest));
    // Exactly one slash is allowed, the one in front of "join". With "c1x/join", chopping 5
    // characters leaves "c1x"; "a/b/join" falls through and is reported as not one of these
    // routes.
    if (method == "POST" && rest.endsWith(u"/join") && rest.count(u'/') == 1)
        return join(decoded(rest.chopped(5)), caller);
    return std::nullopt;
}

HttpResponse FakeShareStore::create(const HttpRequest& request, const Caller& caller, qint64 nowMs)
{
    if (!caller)
        return refusal(401, QStringLiteral("unauthorized"));
    const QJsonDocument document = QJsonDocument::fromJson(request.body);
    const QJsonObject body = document.object();
    // Recorded before validation, so bodies answered with 400 are in the list too, while calls
    // without a caller returned earlier and are not.
    m_createBodies.append(body);
    if (!body.value(u"resourceType").isString() || !body.value(u"resourceId").isString())
        return refusal(400, QStringLiteral("resourceType and resourceId are required"));
    FakeShare share;
    share.resourceType = body.value(u"resourceType").toString();
    share.resourceId = body.value(u"resourceId").toString();
    if (body.contains(u"kind"))
        share.kind = body.value(u"kind").toString();
    if (body.contains(u"permission"))
        share.permission = body.value(u"permission").toString();
    // A missing snapshot becomes an undefined value, not null. QJsonObject drops a key set to
    // undefined, so envelope then serves a recipe link without "recipe".
    share.snapshot = body.value(u"snapshot");
    share.ownerId = caller->value(u"id").toString();
    share.sharedBy = *caller;
    // Links and uploaded pictures draw on the same counter. After a first link "c1x", an upload
    // gets the file name "c2.jpg" and the next link is "c3x".
    const QString code = QStringLiteral("c%1x").arg(++m_serial);
    m_shares.insert(code, share);
    return answer(QJsonObject{{QStringLiteral("code"), code},
                              {QStringLiteral("url"), QStringLiteral("https://quillmere.example/s/") + code},
                              {QStringLiteral("resourceType"), share.resourceType},
                              {QStringLiteral("resourceId"), share.resourceId},
                              {QStringLiteral("expiresAt"),
                               QDateTime::fromMSecsSinceEpoch(nowMs + 7LL * 24 * 3600 * 1000, Qt::UTC).toString(Qt::ISODateWithMs)}},
        201);
}

HttpResponse FakeShareStore::envelope(const QString& code) const
{
    const auto it = m_shares.constFind(code);
    if (it == m_shares.constEnd())
        return refusal(404, QStringLiteral("Share link not found"));
    // Only this flag ends a link. The seven-day "expiresAt" that create reports is not stored, and
    // the reply below gives a fixed far date instead, so the passing of time never expires a link
    // here.
    if (it->expired)
        return refusal(410, QStringLiteral("Share link expired"));
    QJsonObject body{{QStringLiteral("type"), it->resourceType}, {QStringLiteral("sharedBy"), it->sharedBy},
                     {QStringLiteral("expiresAt"), QStringLiteral("2099-01-01T00:00:00.000Z")}};
    if (it->kind)
        body.insert(QStringLiteral("kind"), *it->kind);
    if (it->resourceType == u"shopping_list") {
        const QJsonObject list = it->snapshot.toObject();
        body.insert(QStringLiteral("shoppingList"),
            QJsonObject{{QStringLiteral("name"), list.value(u"name")}, {QStringLiteral("color"), list.value(u"color")}});
        body.insert(QStringLiteral("items"), list.value(u"items"));
    } else if (it->resourceType == u"cookbook") {
        // create leaves the cookbook name and recipes at their defaults; a link that should serve
        // them has to be built by the test and passed to add.
        body.insert(QStringLiteral("cookbook"), QJsonObject{{QStringLiteral("name"), it->cookbookName}});
        body.insert(QStringLiteral("recipes"), it->cookbookRecipes);
    } else {
        body.insert(QStringLiteral("recipe"), it->snapshot);
    }
    return answer(body);
}

HttpResponse FakeShareStore::join(const QString& code, const Caller& caller) const
{
    if (!caller)
        return refusal(401, QStringLiteral("unauthorized"));
    const auto it = m_shares.constFind(code);
    if (it == m_shares.constEnd())
        return refusal(404, QStringLiteral("Share link not found"), QStringLiteral("not_found"));
    if (it->expired)
        return refusal(410, QStringLiteral("Share link expired"), QStringLiteral("resource_gone"));
    // An unset kind also compares unequal to "collab", so a link made without a kind is refused as
    // a copy. This check comes last, so an expired copy link answers 410, not 400.
    if (it->kind != u"collab")
        return refusal(400, QStringLiteral("This link is a one-time copy"), QStringLiteral("not_collab"));
    // The listener runs with m_mutex held and must not call back into this store, since QMutex is
    // not recursive. An owner opening their own link still gets a normal reply, with "owner" true,
    // but nothing is announced.
    if (m_joinListener && caller->value(u"id").toString() != it->ownerId)
        m_joinListener(*it, *caller);
    // "permission" is always present and is null when the link has none, unlike "kind" in the
    // envelope, which is left out when unset.
    return answer(QJsonObject{{QStringLiteral("resourceType"), it->resourceType},
                              {QStringLiteral("resourceId"), it->resourceId},
                              {QStringLiteral("permission"), it->permission ? QJsonValue(*it->permission) : QJsonValue()},
                              {QStringLiteral("owner"), caller->value(u"id").toString() == it->ownerId}});
}

HttpResponse FakeShareStore::upload(const HttpRequest& request, const Caller& caller)
{
    if (!caller)
        return refusal(401, QStringLiteral("unauthorized"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    const QByteArray bytes = QByteArray::fromBase64(body.value(u"base64").toString().toLatin1());
    if (bytes.isEmpty())
        return refusal(400, QStringLiteral("base64 is required"));
    // Markers are matched against the decoded bytes, not the base64 text. The loop must stay ahead
    // of the appends below, so that a refused picture is neither listed nor served and uses up no
    // serial number.
    for (const QByteArray& marker : m_refusedMarkers) {
        if (bytes.contains(marker))
            return refusal(422, QStringLiteral("Image rejected by moderation"), QStringLiteral("moderation_rejected"));
    }
    m_uploads.append(bytes);
    const QString path = QStringLiteral("%1/c%2.jpg").arg(caller->value(u"id").toString()).arg(++m_serial);
    m_pictures.insert(path, bytes);
    return answer(QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("url"), QStringLiteral("/v1/images/") + path}});
}

HttpResponse FakeShareStore::picture(const QString& code, const QString& path) const
{
    const auto share = m_shares.constFind(code);
    const auto bytes = m_pictures.constFind(path);
    // Unknown link, expired link and unknown picture all get the same 404 here, whereas envelope
    // and join tell an expired link apart with 410.
    if (share == m_shares.constEnd() || share->expired || bytes == m_pictures.constEnd())
        return refusal(404, QStringLiteral("not_found"));
    HttpResponse response;
    response.headers.emplaceBack("Content-Type", "image/jpeg");
    response.body = *bytes;
    return response;
}

// Markers add up over calls and affect later uploads only; pictures already accepted stay.
void FakeShareStore::refuseCommunityUploadsContaining(QByteArray marker)
{
    QMutexLocker lock(&m_mutex);
    m_refusedMarkers.append(std::move(marker));
}

QString FakeShareStore::add(FakeShare share)
{
    QMutexLocker lock(&m_mutex);
    const QString code = QStringLiteral("c%1x").arg(++m_serial);
    m_shares.insert(code, std::move(share));
    return code;
}

void FakeShareStore::expire(const QString& code)
{
    QMutexLocker lock(&m_mutex);
    // The bracket operator inserts a missing key, so an unknown code ends up as a default link
    // that is already expired and answers 410 instead of 404.
    m_shares[code].expired = true;
}

QList<FakeShare> FakeShareStore::links() const
{
    QMutexLocker lock(&m_mutex);
    // QMap sorts codes as text, so the order is that of creation only for the first nine serials:
    // "c10x" comes before "c1x".
    return m_shares.values();
}

std::optional<FakeShare> FakeShareStore::share(const QString& code) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_shares.constFind(code);
    // Gives a copy, so the result stays valid after the lock is released and doesn't follow later
    // changes such as expire.
    return it == m_shares.constEnd() ? std::nullopt : std::optional<FakeShare>(*it);
}

QList<QJsonObject> FakeShareStore::createBodies() const
{
    QMutexLocker lock(&m_mutex);
    return m_createBodies;
}

QList<QByteArray> FakeShareStore::communityUploads() const
{
    QMutexLocker lock(&m_mutex);
    return m_uploads;
}

void FakeShareStore::setJoinListener(std::function<void(const FakeShare&, const QJsonObject&)> listener)
{
    QMutexLocker lock(&m_mutex);
    m_joinListener = std::move(listener);
}

void FakeShareStore::putPicture(const QString& path, QByteArray bytes)
{
    QMutexLocker lock(&m_mutex);
    // Replaces bytes already at that path, and doesn't count as an upload: communityUploads won't
    // show it.
    m_pictures.insert(path, std::move(bytes));
}

} // namespace quillmere::test
