/*
 * Answers the /v1/family HTTP routes from families and shares held in memory, and lets test code
 * seed and read that state directly. handle() is the entry for requests: it takes the mutex,
 * filters the path, refuses a missing caller and passes on to create, join, preview or shareRoute,
 * or deals with the route itself. Those helpers take no lock and count on handle() holding it,
 * while the seeding methods lock for themselves. A request that is not a family route yields no
 * response at all, which differs from an error answer. One serial number feeds family ids, invite
 * codes and generated share ids, so their numbers interleave.
 */
#include "support/fake_service/fake_family_store.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QUrl>

namespace quillmere::test {

namespace {

HttpResponse familyAnswer(const QJsonObject& object, int status = 200)
{
    return HttpResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact), status);
}

// Always UTC with milliseconds, so 0 gives "1970-01-01T00:00:00.000Z" whatever the machine's time
// zone.
QString familyIso(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

// The body as a JSON object; an empty one when it is none.
QJsonObject familyBody(const HttpRequest& request)
{
    // A missing or malformed body therefore reads as one without fields, and the handlers answer
    // it with their 400 for the required field.
    return QJsonDocument::fromJson(request.body).object();
}

QJsonObject personJson(const FakeFamilyStore::Person& person)
{
    return QJsonObject{{QStringLiteral("id"), person.id}, {QStringLiteral("name"), person.name},
        {QStringLiteral("email"), person.email}, {QStringLiteral("avatarUrl"), person.avatarUrl}};
}

// The one decoded segment after `prefix`, or none when the path has more or fewer.
std::optional<QString> lastSegment(const QString& path, QStringView prefix)
{
    if (!path.startsWith(prefix))
        return std::nullopt;
    // The slash test runs on the still encoded text: "ab%2Fcd" is one segment and decodes to
    // "ab/cd", while "ab/cd" is refused. Decoding first would make the two look alike.
    const QString rest = path.mid(prefix.size());
    if (rest.isEmpty() || rest.contains(u'/'))
        return std::nullopt;
    return QUrl::fromPercentEncoding(rest.toLatin1());
}

} // namespace

// The one place where error answers are built. The machine-readable "code" appears only while
// m_refusalCodes is on and the caller gave one; "error" is there either way.
HttpResponse FakeFamilyStore::refusal(int status, const QString& error, const QString& code) const
{
    QJsonObject body{{QStringLiteral("error"), error}};
    if (m_refusalCodes && !code.isEmpty())
        body.insert(QStringLiteral("code"), code);
    return familyAnswer(body, status);
}

QString FakeFamilyStore::newCode()
{
    ++m_serial;
    // Deterministic: the first serial gives "ab12cef3", the next "ab12d0e6". The step is odd, so
    // codes repeat only after the 32-bit range has been run through. Padding and right(8) keep the
    // length at eight digits.
    return QString::number(0xab12cd00u + quint32(m_serial) * 0x1f3u, 16).rightJustified(8, u'0').right(8);
}

// Expects the mutex to be held. The pointer leads into m_families, so adding or removing a family
// makes it invalid. When a user was seeded into several families, the first one wins.
FakeFamilyStore::Family* FakeFamilyStore::familyOfUser(const QString& userId)
{
    for (Family& family : m_families) {
        for (const Member& member : std::as_const(family.members)) {
            if (member.person.id == userId)
                return &family;
        }
    }
    return nullptr;
}

QJsonObject FakeFamilyStore::familyJson(const Family& family, const QString& viewerId) const
{
    QJsonArray members;
    // Stays "member" when the viewer is not in the family; otherwise the loop replaces it with the
    // viewer's own role.
    QString myRole = QStringLiteral("member");
    for (const Member& member : family.members) {
        if (member.person.id == viewerId)
            myRole = member.role;
        members.append(QJsonObject{{QStringLiteral("userId"), member.person.id},
            {QStringLiteral("name"), member.person.name}, {QStringLiteral("email"), member.person.email},
            {QStringLiteral("avatarUrl"), member.person.avatarUrl}, {QStringLiteral("role"), member.role},
            {QStringLiteral("joinedAt"), familyIso(member.joinedAtMs)}});
    }
    return QJsonObject{{QStringLiteral("id"), family.id}, {QStringLiteral("name"), family.name},
        {QStringLiteral("ownerId"), family.ownerId}, {QStringLiteral("inviteCode"), family.inviteCode},
        {QStringLiteral("maxMembers"), family.maxMembers}, {QStringLiteral("myRole"), myRole},
        {QStringLiteral("members"), members}, {QStringLiteral("createdAt"), familyIso(family.createdAtMs)}};
}

std::optional<HttpResponse> FakeFamilyStore::handle(const HttpRequest& request, const Caller& caller, qint64 nowMs)
{
    // Held for the whole request, so checks such as "not yet in a family" and the change that
    // follows them are one step for other threads.
    QMutexLocker lock(&m_mutex);
    const QString& path = request.path;
    const QByteArray& method = request.method;
    if (!path.startsWith(u"/v1/family"))
        return std::nullopt;
    // Comes before the caller check, so a preview that is switched off answers 404 even without a
    // signed-in caller. The HTML body sets this missing route apart from the JSON 404 for a wrong
    // invite code.
    if (method == "GET" && path.startsWith(u"/v1/family/invite/")) {
        if (!m_previewServed || m_previewFace == PreviewFace::unsupported) {
            HttpResponse page = HttpResponse::text("<!DOCTYPE html><title>Not Found</title><p>Cannot GET</p>", 404);
            // Replaces the whole header list that text() set up, rather than adding a second
            // content type.
            page.headers = {{"Content-Type", "text/html; charset=utf-8"}};
            return page;
        }
    }
    static const QStringList kRoutes = {QStringLiteral("/v1/family"), QStringLiteral("/v1/family/join"),
        QStringLiteral("/v1/family/leave"), QStringLiteral("/v1/family/regenerate-code")};
    // Unknown paths leave here before the caller check: "/v1/familyx" passes the first prefix test
    // but gets no response rather than a 401.
    const bool known = kRoutes.contains(path) || path.startsWith(u"/v1/family/members/")
        || path.startsWith(u"/v1/family/invite/") || path == u"/v1/family/shares" || path.startsWith(u"/v1/family/shares/");
    if (!known)
        return std::nullopt;
    if (!caller)
        return refusal(401, QStringLiteral("unauthorized"), {});
    const Person& me = *caller;

    // The loose prefix is enough here, because the check above let through only
    // "/v1/family/shares" itself or a path below it.
    if (path.startsWith(u"/v1/family/shares"))
        return shareRoute(request, me);
    if (method == "GET" && path.startsWith(u"/v1/family/invite/")) {
        const std::optional<QString> code = lastSegment(path, u"/v1/family/invite/");
        if (!code)
            return std::nullopt;
        return preview(*code, me);
    }
    // Create and join go before the family lookup because they are meant for callers without a
    // family, whom the 404 further down would turn away.
    if (path == u"/v1/family" && method == "POST")
        return create(request, me, nowMs);
    if (path == u"/v1/family/join" && method == "POST")
        return join(request, me, nowMs);

    // Null when the caller has no family. Role lookups follow this pointer, so role() may be
    // called only after the null check below.
    Family* family = familyOfUser(me.id);
    const auto role = [&]() -> QString {
        for (const Member& member : std::as_const(family->members)) {
            if (member.person.id == me.id)
                return member.role;
        }
        return {};
    };
    // Having no family is a normal answer for this route: 200 with "family" null, not the 404 that
    // the remaining routes give.
    if (path == u"/v1/family" && method == "GET") {
        return familyAnswer(QJsonObject{
            {QStringLiteral("family"), family ? QJsonValue(familyJson(*family, me.id)) : QJsonValue(QJsonValue::Null)}});
    }
    if (!family)
        return refusal(404, QStringLiteral("You are not in a family"), QStringLiteral("not_found"));
    // True for both roles. Renaming, a new invite code and removing members accept either;
    // deleting the family asks for "owner" alone.
    const bool admin = role() == u"owner" || role() == u"admin";
    if (path == u"/v1/family" && method == "PATCH") {
        const QString name = familyBody(request).value(u"name").toString().trimmed();
        // The name is checked before the role, so a plain member who sends a blank name gets 400,
        // not 403.
        if (name.isEmpty())
            return refusal(400, QStringLiteral("name is required"), {});
        if (!admin)
            return refusal(403, QStringLiteral("Only the owner can rename the family"), {});
        family->name = name;
        return familyAnswer(QJsonObject{{QStringLiteral("family"), familyJson(*family, me.id)}});
    }
    if (path == u"/v1/family" && method == "DELETE") {
        if (role() != u"owner")
            return refusal(403, QStringLiteral("Only the owner can delete the family"), {});
        // A copy, because removeIf shifts and destroys elements of the very list that `family`
        // points into. The pointer must not be used after the removal.
        const QString id = family->id;
        m_families.removeIf([&id](const Family& f) { return f.id == id; });
        return familyAnswer(QJsonObject{{QStringLiteral("ok"), true}});
    }
    if (path == u"/v1/family/leave" && method == "POST") {
        // Goes by the stored role, as does the delete above, so setRole changes who may leave.
        if (role() == u"owner")
            return refusal(403, QStringLiteral("The owner cannot leave; delete the family instead"), {});
        family->members.removeIf([&me](const Member& m) { return m.person.id == me.id; });
        return familyAnswer(QJsonObject{{QStringLiteral("ok"), true}});
    }
    if (path == u"/v1/family/regenerate-code" && method == "POST") {
        if (!admin)
            return refusal(403, QStringLiteral("Only the owner can change the invite code"), {});
        // Replaces the only stored code, so join and preview stop finding the family by the old
        // one at once.
        family->inviteCode = newCode();
        return familyAnswer(QJsonObject{{QStringLiteral("inviteCode"), family->inviteCode}});
    }
    if (method == "DELETE" && path.startsWith(u"/v1/family/members/")) {
        const std::optional<QString> userId = lastSegment(path, u"/v1/family/members/");
        if (!userId)
            return std::nullopt;
        if (!admin)
            return refusal(403, QStringLiteral("Only the owner can remove members"), {});
        // Compares with ownerId rather than the role, so this person stays protected even after
        // setRole has given them another role. An admin may remove themselves.
        if (*userId == family->ownerId)
            return refusal(403, QStringLiteral("The owner cannot be removed"), {});
        const qsizetype removed = family->members.removeIf([&userId](const Member& m) { return m.person.id == *userId; });
        if (removed == 0)
            return refusal(404, QStringLiteral("No such member"), QStringLiteral("not_found"));
        return familyAnswer(QJsonObject{{QStringLiteral("ok"), true}});
    }
    // A known path with a method it does not serve, such as PUT on "/v1/family", ends up here for
    // a caller who has a family; one without has already got the 404.
    return std::nullopt;
}

HttpResponse FakeFamilyStore::create(const HttpRequest& request, const Person& caller, qint64 nowMs)
{
    const QString name = familyBody(request).value(u"name").toString().trimmed();
    if (name.isEmpty())
        return refusal(400, QStringLiteral("name is required"), {});
    if (familyOfUser(caller.id))
        return refusal(409, QStringLiteral("You are already in a family"), QStringLiteral("already_in_family"));
    Family family;
    // Must be read before newCode() raises the serial, so that id and code share a number: "fam_1"
    // goes with the code made from serial 1.
    family.id = QStringLiteral("fam_%1").arg(m_serial + 1);
    family.name = name;
    family.ownerId = caller.id;
    family.inviteCode = newCode();
    family.createdAtMs = nowMs;
    family.members.append(Member{caller, QStringLiteral("owner"), nowMs});
    // The list gets a copy, and the answer below is built from the local object, so no pointer
    // into the list is needed.
    m_families.append(family);
    return familyAnswer(QJsonObject{{QStringLiteral("family"), familyJson(family, caller.id)}}, 201);
}

// The order of refusals decides what a client sees: a bad body is 400, an unknown code 404, an
// existing membership 409, and only then a full family 409. A member of a full family who joins
// again is told "already_in_family", not "family_full".
HttpResponse FakeFamilyStore::join(const HttpRequest& request, const Person& caller, qint64 nowMs)
{
    const QJsonValue code = familyBody(request).value(u"inviteCode");
    if (!code.isString() || code.toString().isEmpty())
        return refusal(400, QStringLiteral("inviteCode is required"), {});
    Family* family = nullptr;
    for (Family& candidate : m_families) {
        // Case does not matter, so "AB12CEF3" finds "ab12cef3", but surrounding spaces are not
        // trimmed and make the code unknown.
        if (candidate.inviteCode.compare(code.toString(), Qt::CaseInsensitive) == 0)
            family = &candidate;
    }
    if (!family)
        return refusal(404, QStringLiteral("Invalid invite code"), QStringLiteral("invalid_code"));
    if (familyOfUser(caller.id))
        return refusal(409, QStringLiteral("You are already in a family"), QStringLiteral("already_in_family"));
    // With a limit of 5, the fifth person still gets in and the sixth is refused. The >= also
    // covers families seeded above their limit.
    if (family->members.size() >= family->maxMembers)
        return refusal(409, QStringLiteral("Family is full"), QStringLiteral("family_full"));
    family->members.append(Member{caller, QStringLiteral("member"), nowMs});
    return familyAnswer(QJsonObject{{QStringLiteral("familyId"), family->id}, {QStringLiteral("familyName"), family->name}});
}

// Describes the family behind a code without joining it. The answer is first built from real
// state, or from fixed values when the code is unknown, and then bent to the face chosen with
// setPreviewFace.
HttpResponse FakeFamilyStore::preview(const QString& code, const Person& caller) const
{
    const Family* family = nullptr;
    const Family* current = nullptr;
    for (const Family& candidate : m_families) {
        if (candidate.inviteCode.compare(code, Qt::CaseInsensitive) == 0)
            family = &candidate;
        for (const Member& member : candidate.members) {
            if (member.person.id == caller.id)
                current = &candidate;
        }
    }
    // Only the real face insists on an existing code. The full, alreadyMember and otherFamily
    // faces go on without a family, so any code will do for them; invalidCode refuses even a
    // correct one.
    if (m_previewFace == PreviewFace::invalidCode || (!family && m_previewFace == PreviewFace::real))
        return refusal(404, QStringLiteral("Invalid invite code"), QStringLiteral("invalid_code"));
    QJsonObject invite;
    if (family) {
        // Default-constructed JSON values are null, which is what the answer carries if no member
        // matches ownerId.
        QJsonValue ownerName;
        QJsonValue ownerAvatar;
        for (const Member& member : family->members) {
            if (member.person.id == family->ownerId) {
                ownerName = member.person.name;
                ownerAvatar = member.person.avatarUrl;
            }
        }
        const qsizetype count = family->members.size();
        // currentFamilyName is filled only when the caller belongs to a different family than the
        // invited one. For a member of this family it is null and alreadyMember is true.
        invite = QJsonObject{{QStringLiteral("familyName"), family->name}, {QStringLiteral("ownerName"), ownerName},
            {QStringLiteral("ownerAvatarUrl"), ownerAvatar}, {QStringLiteral("memberCount"), count},
            {QStringLiteral("maxMembers"), family->maxMembers}, {QStringLiteral("isFull"), count >= family->maxMembers},
            {QStringLiteral("alreadyMember"), current == family},
            {QStringLiteral("currentFamilyName"),
                current && current != family ? QJsonValue(current->name) : QJsonValue(QJsonValue::Null)}};
    } else {
        // Fixed invite for an unknown code under a forced face: 3 of 5 places taken and no ties to
        // the caller, which the switch below then adjusts.
        invite = QJsonObject{{QStringLiteral("familyName"), QStringLiteral("The Parkers")},
            {QStringLiteral("ownerName"), QStringLiteral("Pat")}, {QStringLiteral("ownerAvatarUrl"), QJsonValue::Null},
            {QStringLiteral("memberCount"), 3}, {QStringLiteral("maxMembers"), 5}, {QStringLiteral("isFull"), false},
            {QStringLiteral("alreadyMember"), false}, {QStringLiteral("currentFamilyName"), QJsonValue::Null}};
    }
    // Each face overwrites only the fields that define it and leaves names and limits as they
    // were.
    switch (m_previewFace) {
    case PreviewFace::full:
        // Raises the count to the limit instead of using a fixed number, so the fixed invite goes
        // from 3 to 5 and a real family to its own maximum.
        invite.insert(QStringLiteral("memberCount"), invite.value(u"maxMembers"));
        invite.insert(QStringLiteral("isFull"), true);
        invite.insert(QStringLiteral("alreadyMember"), false);
        invite.insert(QStringLiteral("currentFamilyName"), QJsonValue::Null);
        break;
    case PreviewFace::alreadyMember:
        invite.insert(QStringLiteral("alreadyMember"), true);
        invite.insert(QStringLiteral("currentFamilyName"), QJsonValue::Null);
        break;
    case PreviewFace::otherFamily:
        invite.insert(QStringLiteral("alreadyMember"), false);
        // Prefers the caller's true other family and falls back to a made-up name, so the field is
        // never null under this face.
        invite.insert(QStringLiteral("currentFamilyName"),
            current && current != family ? QJsonValue(current->name) : QJsonValue(QStringLiteral("The Smiths")));
        break;
    default:
        break;
    }
    return familyAnswer(QJsonObject{{QStringLiteral("invite"), invite}});
}

// Runs with the mutex already held by handle(). Who owns or receives a share is decided by the
// record's ownerId and sharedWithId, not by the people named inside its JSON.
std::optional<HttpResponse> FakeFamilyStore::shareRoute(const HttpRequest& request, const Person& caller)
{
    const QString& path = request.path;
    const QByteArray& method = request.method;
    if (path == u"/v1/family/shares") {
        if (method != "GET")
            return std::nullopt;
        QJsonArray granted;
        QJsonArray received;
        for (const FakeShareRecord& share : std::as_const(m_shares)) {
            // Two separate tests, not an either-or: a share whose owner and recipient are the same
            // user appears in both lists.
            if (share.ownerId == caller.id)
                granted.append(share.json);
            if (share.sharedWithId == caller.id)
                received.append(share.json);
        }
        return familyAnswer(QJsonObject{{QStringLiteral("granted"), granted}, {QStringLiteral("received"), received}});
    }
    // Split before decoding, so an encoded slash stays inside its segment. An empty part, from a
    // trailing or doubled slash, means the path is not a route.
    const QStringList parts = path.mid(QStringLiteral("/v1/family/shares/").size()).split(u'/');
    if (parts.contains(QString()))
        return std::nullopt;
    const auto decoded = [](const QString& part) { return QUrl::fromPercentEncoding(part.toLatin1()); };
    // Type, then id. Only shares the caller granted are listed, and a resource without any gives
    // an empty list rather than a 404.
    if (method == "GET" && parts.size() == 2) {
        const QString type = decoded(parts[0]);
        const QString id = decoded(parts[1]);
        QJsonArray list;
        for (const FakeShareRecord& share : std::as_const(m_shares)) {
            if (share.ownerId == caller.id && share.json.value(u"resourceType").toString() == type
                && share.json.value(u"resourceId").toString() == id)
                list.append(share.json);
        }
        return familyAnswer(QJsonObject{{QStringLiteral("shares"), list}});
    }
    if ((method != "PATCH" && method != "DELETE") || parts.size() != 1)
        return std::nullopt;
    const QString id = decoded(parts[0]);
    // Finds the first record with this id. The iterator stays valid for the checks and the change
    // below, up to the erase.
    const auto share = std::find_if(m_shares.begin(), m_shares.end(),
        [&id](const FakeShareRecord& record) { return record.json.value(u"id").toString() == id; });
    // Existence is checked before ownership: an unknown id is 404, while someone else's share is
    // 403, even for its recipient.
    if (share == m_shares.end())
        return refusal(404, QStringLiteral("Share not found"), QStringLiteral("not_found"));
    if (share->ownerId != caller.id)
        return refusal(403, QStringLiteral("Only the owner can change a share"), {});
    if (method == "DELETE") {
        m_shares.erase(share);
        return familyAnswer(QJsonObject{{QStringLiteral("ok"), true}});
    }
    const QJsonValue permission = familyBody(request).value(u"permission");
    if (!permission.isString() || permission.toString().isEmpty())
        return refusal(400, QStringLiteral("permission is required"), {});
    // Any non-empty text is accepted and replaces just this field of the stored JSON, so later
    // listings show it to owner and recipient alike.
    share->json.insert(QStringLiteral("permission"), permission);
    return familyAnswer(QJsonObject{{QStringLiteral("ok"), true}});
}

// Gives back the invite code, not the family id. Neither maxMembers nor membership elsewhere is
// checked, so a family can start out full or beyond its limit, and join then refuses newcomers.
QString FakeFamilyStore::addFamily(const QString& name, const Person& owner, const QList<Person>& members, int maxMembers)
{
    QMutexLocker lock(&m_mutex);
    Family family;
    family.id = QStringLiteral("fam_%1").arg(m_serial + 1);
    family.name = name;
    family.ownerId = owner.id;
    family.inviteCode = newCode();
    family.maxMembers = maxMembers;
    // Seeded people have joined at time 0, which is served as the start of 1970.
    family.members.append(Member{owner, QStringLiteral("owner"), 0});
    for (const Person& member : members)
        family.members.append(Member{member, QStringLiteral("member"), 0});
    m_families.append(family);
    return family.inviteCode;
}

// Shares and the serial stay, so families added later get fresh ids and codes instead of repeating
// earlier ones.
void FakeFamilyStore::clearFamilies()
{
    QMutexLocker lock(&m_mutex);
    m_families.clear();
}

// Stores the text as given and leaves ownerId alone. A user without a family is ignored.
void FakeFamilyStore::setRole(const QString& userId, const QString& role)
{
    QMutexLocker lock(&m_mutex);
    if (Family* family = familyOfUser(userId)) {
        for (Member& member : family->members) {
            if (member.person.id == userId)
                member.role = role;
        }
    }
}

std::optional<QJsonObject> FakeFamilyStore::familyOf(const QString& userId) const
{
    QMutexLocker lock(&m_mutex);
    // familyOfUser is not const because handle() changes families through its pointer. Here the
    // result is only read, and turned into JSON while the lock is still held.
    Family* family = const_cast<FakeFamilyStore*>(this)->familyOfUser(userId);
    return family ? std::optional(familyJson(*family, userId)) : std::nullopt;
}

void FakeFamilyStore::setRefusalCodes(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_refusalCodes = on;
}

void FakeFamilyStore::setPreviewServed(bool served)
{
    QMutexLocker lock(&m_mutex);
    m_previewServed = served;
}

void FakeFamilyStore::setPreviewFace(PreviewFace face)
{
    QMutexLocker lock(&m_mutex);
    m_previewFace = face;
}

bool FakeFamilyStore::setPreviewFace(const QString& name)
{
    // The position in this list is cast to the enum, so the order must match the enumerators of
    // PreviewFace: a name at index 4 selects the value 4.
    static const QStringList kNames = {QStringLiteral("real"), QStringLiteral("full"), QStringLiteral("alreadyMember"),
        QStringLiteral("otherFamily"), QStringLiteral("invalidCode"), QStringLiteral("unsupported")};
    const qsizetype index = kNames.indexOf(name);
    if (index < 0)
        return false;
    // No lock is taken in this overload; the one called here does that. An unknown name has
    // already returned false and left the face unchanged.
    setPreviewFace(PreviewFace(index));
    return true;
}

// Adds three shares of one resource and returns their ids in seed order. Nothing looks for
// existing shares, so a second call adds three more with new ids.
QStringList FakeFamilyStore::addPeopleShares(const QJsonObject& owner, const QString& resourceType, const QString& resourceId)
{
    QMutexLocker lock(&m_mutex);
    const bool cookbook = resourceType == u"cookbook";
    const QString ownerId = owner.value(u"id").toString();
    struct Seed {
        QString userId;
        QJsonValue sharedWith; // undefined: the share has no "sharedWith" object
        QString permission;
    };
    // The seeds differ in how complete the recipient is: all fields with a null avatar, a null
    // name with no avatar key, and no "sharedWith" at all. For a cookbook the permissions are
    // edit, read and full; for other types full, read and check.
    const Seed seeds[] = {
        {QStringLiteral("u_cleo"),
            QJsonObject{{QStringLiteral("id"), QStringLiteral("u_cleo")}, {QStringLiteral("name"), QStringLiteral("Cleo")},
                {QStringLiteral("email"), QStringLiteral("cleo@example.org")}, {QStringLiteral("avatarUrl"), QJsonValue::Null}},
            cookbook ? QStringLiteral("edit") : QStringLiteral("full")},
        {QStringLiteral("u_dan"),
            QJsonObject{{QStringLiteral("id"), QStringLiteral("u_dan")}, {QStringLiteral("name"), QJsonValue::Null},
                {QStringLiteral("email"), QStringLiteral("dan@example.org")}},
            QStringLiteral("read")},
        {QStringLiteral("u_nobody"), QJsonValue(QJsonValue::Undefined), cookbook ? QStringLiteral("full") : QStringLiteral("check")},
    };
    QStringList ids;
    for (const Seed& seed : seeds) {
        const QString id = QStringLiteral("share_%1").arg(++m_serial);
        QJsonObject json{{QStringLiteral("id"), id}, {QStringLiteral("resourceType"), resourceType},
            {QStringLiteral("resourceId"), resourceId}, {QStringLiteral("permission"), seed.permission},
            {QStringLiteral("owner"), owner}};
        if (!seed.sharedWith.isUndefined())
            json.insert(QStringLiteral("sharedWith"), seed.sharedWith);
        // The recipient's id is kept beside the JSON, so even the share without "sharedWith" shows
        // up as received for that user.
        m_shares.append(FakeShareRecord{ownerId, seed.userId, std::move(json)});
        ids.append(id);
    }
    return ids;
}

void FakeFamilyStore::recordShare(const QString& resourceType, const QString& resourceId, const QString& permission,
    const QJsonObject& owner, const Person& sharedWith)
{
    QMutexLocker lock(&m_mutex);
    const QString ownerId = owner.value(u"id").toString();
    // One share per recipient and resource. A repeat returns before a serial is used and keeps the
    // first permission, even if the new one differs; the owner is not compared.
    for (const FakeShareRecord& share : std::as_const(m_shares)) {
        if (share.sharedWithId == sharedWith.id && share.json.value(u"resourceType").toString() == resourceType
            && share.json.value(u"resourceId").toString() == resourceId)
            return;
    }
    QJsonObject json{{QStringLiteral("id"), QStringLiteral("share_%1").arg(++m_serial)},
        {QStringLiteral("resourceType"), resourceType}, {QStringLiteral("resourceId"), resourceId},
        {QStringLiteral("permission"), permission}, {QStringLiteral("owner"), owner},
        {QStringLiteral("sharedWith"), personJson(sharedWith)}};
    m_shares.append(FakeShareRecord{ownerId, sharedWith.id, std::move(json)});
}

void FakeFamilyStore::setShares(const QString& userId, const QJsonArray& granted, const QJsonArray& received)
{
    QMutexLocker lock(&m_mutex);
    // Drops every share the user takes part in, on either side, so the other party loses it from
    // their lists too. Shares between other users stay.
    m_shares.removeIf([&userId](const FakeShareRecord& share) {
        return share.ownerId == userId || share.sharedWithId == userId;
    });
    for (const QJsonValue& share : granted) {
        const QJsonObject json = share.toObject();
        // The given user becomes the owner whatever the JSON's own "owner" says. Without a
        // "sharedWith" id the recipient is empty. Share ids come from the JSON as they are; if two
        // are equal, PATCH and DELETE act on the first.
        m_shares.append(FakeShareRecord{userId, json.value(u"sharedWith").toObject().value(u"id").toString(), json});
    }
    for (const QJsonValue& share : received) {
        const QJsonObject json = share.toObject();
        // The mirror case: the user is the recipient, and the owner's id is read from the JSON.
        // That id decides who may later change or delete the share.
        m_shares.append(FakeShareRecord{json.value(u"owner").toObject().value(u"id").toString(), userId, json});
    }
}

QList<FakeShareRecord> FakeFamilyStore::shares() const
{
    QMutexLocker lock(&m_mutex);
    // Returned by value, so the caller holds a snapshot that later requests do not alter.
    return m_shares;
}

} // namespace quillmere::test
