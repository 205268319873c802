/*
 * Carries the calls about families, shares, collaboration and share links to the server, and turns
 * each answer into a result value. Nearly every method is a coroutine that builds a path or body,
 * awaits the request through the auth service, checks for a failed exchange, then for the one
 * status that means success, and only then reads the body. The shared state is m_currentFamily,
 * the last family known. It is replaced by a readable family, cleared when the server says there
 * is none or confirms leaving or deleting, and otherwise kept. Calls that change the family on the
 * server without returning it end by reading it again through getFamily.
 */
#include "services/family/family_service.h"

#include "services/account/auth_service.h"
#include "services/net/path_segment.h"
#include "services/net/http_client.h"
#include "utils/async.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"
#include "utils/js_string.h"
#include "utils/json_reader.h"

#include <QUrl>

namespace quillmere {

namespace {

// The tag for the share link calls; the family calls and the reads of family shares use familyLog.
void log(const QString& detail)
{
    logLine(u"Share", detail);
}

void familyLog(const QString& detail)
{
    logLine(u"Family", detail);
}

// Text that doesn't parse and JSON of another kind both give none, so callers holding a value can
// look up members without checking its kind again.
std::optional<Json> objectOf(const QByteArray& body)
{
    JsonParseResult parsed = parseJson(body);
    if (!parsed.ok() || !parsed.value.is_object())
        return std::nullopt;
    return std::move(parsed.value);
}

// An optional text of an answer: present, absent (or null), or of the wrong kind.
bool readAnswerText(const Json& answer, std::string_view key, std::optional<QString>& out)
{
    const JsonField<QString> field = readJsonText(answer, key);
    if (field.isWrongKind())
        return false;
    // True with out untouched means the key was absent. Callers that need the text must still
    // check out for a value.
    if (field.isPresent())
        out = field.value;
    return true;
}

// The answer of a collaboration call: the object on 200, none otherwise; a failure or an answer
// that is no object leaves a "[Collab] " line.
std::optional<Json> collabAnswer(const ServiceResponse& response, const QString& what)
{
    if (response.failed()) {
        logLine(u"Collab", what + QStringLiteral(": ") + response.errorText);
        return std::nullopt;
    }
    // A refusal leaves no line from here, unlike in collabCookbookPush, which logs the server's
    // error text.
    if (response.status != 200)
        return std::nullopt;
    std::optional<Json> answer = objectOf(response.body);
    if (!answer)
        logLine(u"Collab", what + QStringLiteral(": the answer is not a JSON object"));
    return answer;
}

// The body shared by creating and renaming a family. The name goes out as given, with no trimming
// or check for an empty one.
Json nameBody(const QString& name)
{
    Json body = Json::object();
    body["name"] = toJson(name);
    return body;
}

} // namespace

// The request timeout bounds most calls and the probe timeout bounds probeShareCode, while
// collabPush and collabPull take theirs from the caller.
FamilyService::FamilyService(const AuthService& auth, HttpClient& http, Timeouts timeouts)
    : m_auth(auth), m_http(http), m_timeouts(timeouts)
{
}

// Updates m_currentFamily after the await, so the service must outlive the task. Other methods
// also await this one just for that update and drop its result.
QCoro::Task<FamilyRead> FamilyService::getFamily()
{
    auto getting = m_auth.request("GET", QStringLiteral("/v1/family"), std::nullopt, m_timeouts.request);
    const ServiceResponse response = co_await std::move(getting);
    // No connection says nothing about the family, so the default result (notRead) is returned and
    // m_currentFamily keeps its value. The same holds for every status but 200.
    if (response.failed()) {
        familyLog(QStringLiteral("getFamily: ") + response.errorText);
        co_return FamilyRead{};
    }
    if (response.status != 200)
        co_return FamilyRead{};
    const std::optional<Json> answer = objectOf(response.body);
    const Json* family = answer ? jsonMember(*answer, "family") : nullptr;
    // Only an explicit null means the user has no family, and it must be caught before fromJson,
    // which would refuse null as not an object. An answer without the "family" key is unreadable
    // instead and clears nothing.
    if (family && family->is_null()) {
        m_currentFamily.reset();
        co_return FamilyRead{FamilyReadOutcome::noFamily, std::nullopt};
    }
    // This text is what gets logged when the key is absent; when the key is there, fromJson
    // replaces it with its own reason.
    QString error = QStringLiteral("the answer holds no family");
    std::optional<FamilyInfo> info = family ? FamilyInfo::fromJson(*family, &error) : std::nullopt;
    if (!info) {
        familyLog(QStringLiteral("getFamily: ") + error);
        co_return FamilyRead{};
    }
    // The copy has to be taken before the next line moves info into the result.
    m_currentFamily = info;
    co_return FamilyRead{FamilyReadOutcome::family, std::move(info)};
}

// The name is taken by value because the coroutine may suspend and resume after the caller's own
// string is gone; the other methods take their arguments the same way.
QCoro::Task<CreateFamilyResult> FamilyService::createFamily(QString name)
{
    // Checked first so that a signed-out user gets that reason without a request being sent.
    if (!m_auth.isSignedIn())
        co_return CreateFamilyResult{InviteErrorKind::signedOut, std::nullopt, std::nullopt, false};
    auto posting = m_auth.request("POST", QStringLiteral("/v1/family"), nameBody(name), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed())
        co_return CreateFamilyResult{InviteErrorKind::network, std::nullopt, std::nullopt, false};
    // Creation is confirmed by 201 alone; a 200 would go through classify like any refusal. The
    // server's message, when classify finds one, travels on beside the kind.
    if (response.status != 201) {
        InviteError error = InviteErrors::classify(response.status, response.body);
        co_return CreateFamilyResult{error.kind, std::nullopt, std::move(error.message), false};
    }
    const std::optional<Json> answer = objectOf(response.body);
    const Json* family = answer ? jsonMember(*answer, "family") : nullptr;
    std::optional<FamilyInfo> info = family ? FamilyInfo::fromJson(*family) : std::nullopt;
    // A 201 whose family can't be read is reported as a network error, and m_currentFamily stays
    // as it was.
    if (!info)
        co_return CreateFamilyResult{InviteErrorKind::network, std::nullopt, std::nullopt, false};
    m_currentFamily = info;
    co_return CreateFamilyResult{std::nullopt, std::move(info), std::nullopt, true};
}

// True tells of the rename alone. The read that follows brings the new name into m_currentFamily,
// and if that read fails the old value stays there.
QCoro::Task<bool> FamilyService::updateName(QString name)
{
    auto patching = m_auth.request("PATCH", QStringLiteral("/v1/family"), nameBody(name), m_timeouts.request);
    const ServiceResponse response = co_await std::move(patching);
    if (response.failed() || response.status != 200)
        co_return false;
    static_cast<void>(co_await getFamily());
    co_return true;
}

// The remembered family is dropped only once the server has confirmed with 200, so a failed call
// leaves it in place.
QCoro::Task<bool> FamilyService::deleteFamily()
{
    auto removing = m_auth.request("DELETE", QStringLiteral("/v1/family"), std::nullopt, m_timeouts.request);
    const ServiceResponse response = co_await std::move(removing);
    if (response.failed() || response.status != 200)
        co_return false;
    m_currentFamily.reset();
    co_return true;
}

// Joins by invite code, then reads the family, because the answer to the join is used only for the
// family's name.
QCoro::Task<JoinFamilyResult> FamilyService::joinFamily(QString code)
{
    if (!m_auth.isSignedIn())
        co_return JoinFamilyResult{InviteErrorKind::signedOut, std::nullopt, std::nullopt, false};
    Json body = Json::object();
    // Trimmed so that spaces pasted around a code don't matter: " AB12 " goes out as "AB12". The
    // code travels in the body, so unlike in previewFamilyInvite it needs no path encoding.
    body["inviteCode"] = toJson(jsTrim(code));
    auto posting = m_auth.request("POST", QStringLiteral("/v1/family/join"), std::move(body), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed())
        co_return JoinFamilyResult{InviteErrorKind::network, std::nullopt, std::nullopt, false};
    if (response.status != 200) {
        InviteError error = InviteErrors::classify(response.status, response.body);
        co_return JoinFamilyResult{error.kind, std::nullopt, std::move(error.message), false};
    }
    const std::optional<Json> answer = objectOf(response.body);
    std::optional<QString> familyName;
    // A missing "familyName" is accepted and success then comes without a name. One of the wrong
    // kind ends as a network error, before the family is read again.
    if (!answer || !readAnswerText(*answer, "familyName", familyName))
        co_return JoinFamilyResult{InviteErrorKind::network, std::nullopt, std::nullopt, false};
    // Success is already settled by the 200 above; a failed read here doesn't turn the join into
    // an error.
    static_cast<void>(co_await getFamily());
    co_return JoinFamilyResult{std::nullopt, std::move(familyName), std::nullopt, true};
}

// Only a failed exchange is logged; a refusal by status just gives false. In both cases
// m_currentFamily stays.
QCoro::Task<bool> FamilyService::leaveFamily()
{
    auto posting = m_auth.request("POST", QStringLiteral("/v1/family/leave"), Json::object(), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed())
        familyLog(QStringLiteral("leave: ") + response.errorText);
    if (response.failed() || response.status != 200)
        co_return false;
    m_currentFamily.reset();
    co_return true;
}

// Returns the new code, or none when the call failed or the answer lacks one.
QCoro::Task<std::optional<QString>> FamilyService::regenerateInviteCode()
{
    auto posting = m_auth.request("POST", QStringLiteral("/v1/family/regenerate-code"), Json::object(), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed() || response.status != 200)
        co_return std::nullopt;
    const std::optional<Json> answer = objectOf(response.body);
    std::optional<QString> code;
    if (!answer || !readAnswerText(*answer, "inviteCode", code))
        co_return std::nullopt;
    // Needed because m_currentFamily still holds the old inviteCode, from which
    // FamilyInfo::shareLink builds its link. It runs even when the answer carried no code.
    static_cast<void>(co_await getFamily());
    co_return code;
}

// Removes one member, then reads the family again so that the remembered member list follows.
QCoro::Task<bool> FamilyService::removeMember(QString userId)
{
    // The id becomes part of the path, so it must form exactly one segment. An empty id or ".."
    // would make the DELETE address a different path, and is refused before anything is sent.
    const std::optional<QString> member = pathSegment(userId);
    if (!member)
        co_return false;
    auto removing = m_auth.request("DELETE", QStringLiteral("/v1/family/members/") + *member, std::nullopt, m_timeouts.request);
    const ServiceResponse response = co_await std::move(removing);
    if (response.failed())
        familyLog(QStringLiteral("remove: ") + response.errorText);
    if (response.failed() || response.status != 200)
        co_return false;
    static_cast<void>(co_await getFamily());
    co_return true;
}

// Looks up an invite without joining. It has three kinds of ending: a preview, an error kind, or
// unsupported with neither of them.
QCoro::Task<FamilyInvitePreviewResult> FamilyService::previewFamilyInvite(QString code)
{
    if (!m_auth.isSignedIn())
        co_return FamilyInvitePreviewResult{InviteErrorKind::signedOut, std::nullopt, false};
    const std::optional<QString> segment = pathSegment(jsTrim(code));
    // A code that can't be a path segment can't match an invite, so an empty or blank entry is
    // answered as notFound without a request.
    if (!segment)
        co_return FamilyInvitePreviewResult{InviteErrorKind::notFound, std::nullopt, false};
    auto getting = m_auth.request("GET", QStringLiteral("/v1/family/invite/") + *segment, std::nullopt, m_timeouts.request);
    const ServiceResponse response = co_await std::move(getting);
    if (response.failed()) {
        familyLog(QStringLiteral("previewInvite: ") + response.errorText);
        co_return FamilyInvitePreviewResult{InviteErrorKind::network, std::nullopt, false};
    }
    if (response.status == 200) {
        const std::optional<Json> answer = objectOf(response.body);
        const Json* invite = answer ? jsonMember(*answer, "invite") : nullptr;
        QString error = QStringLiteral("the answer holds no invite");
        std::optional<FamilyInvitePreview> preview = invite ? FamilyInvitePreview::fromJson(*invite, &error) : std::nullopt;
        if (!preview) {
            familyLog(QStringLiteral("previewInvite: ") + error);
            co_return FamilyInvitePreviewResult{InviteErrorKind::network, std::nullopt, false};
        }
        co_return FamilyInvitePreviewResult{std::nullopt, std::move(preview), false};
    }
    // Tells two meanings of 404 apart. With a readable error body the server knows the route and
    // is refusing the code, which classify handles below; without one the route itself is taken as
    // missing, so the preview is unsupported. This check must stay ahead of classify.
    if (response.status == 404 && !InviteErrors::errorBody(response.body))
        co_return FamilyInvitePreviewResult{std::nullopt, std::nullopt, true};
    // Only the kind is kept, as the preview result has no field for a message.
    co_return FamilyInvitePreviewResult{InviteErrors::classify(response.status, response.body).kind, std::nullopt, false};
}

// Failure and a family without shares both come back as an empty FamilyShares; only the log tells
// them apart, and a status other than 200 isn't logged.
QCoro::Task<FamilyShares> FamilyService::getAllShares() const
{
    auto getting = m_auth.request("GET", QStringLiteral("/v1/family/shares"), std::nullopt, m_timeouts.request);
    const ServiceResponse response = co_await std::move(getting);
    // Logs and yields the empty result in one step, so that each exit below can return it
    // directly.
    const auto failed = [](const QString& detail) {
        familyLog(QStringLiteral("getAllShares: ") + detail);
        return FamilyShares{};
    };
    if (response.failed())
        co_return failed(response.errorText);
    if (response.status != 200)
        co_return FamilyShares{};
    const std::optional<Json> answer = objectOf(response.body);
    if (!answer)
        co_return failed(QStringLiteral("the answer is not a JSON object"));
    QString error;
    std::optional<FamilyShares> shares = FamilyShares::fromAnswer(*answer, &error);
    if (!shares)
        co_return failed(error);
    co_return std::move(*shares);
}

// An empty list may mean no shares, an id that can't be sent, or a failed call.
QCoro::Task<QList<FamilyShareInfo>> FamilyService::getSharesForResource(QString resourceType, QString resourceId) const
{
    // Each part is encoded on its own, so a slash inside an id can't add a segment and the route
    // keeps its type and id apart.
    const std::optional<QString> type = pathSegment(resourceType);
    const std::optional<QString> id = pathSegment(resourceId);
    if (!type || !id)
        co_return QList<FamilyShareInfo>{};
    auto getting = m_auth.request("GET", QStringLiteral("/v1/family/shares/") + *type + u'/' + *id, std::nullopt, m_timeouts.request);
    const ServiceResponse response = co_await std::move(getting);
    if (response.failed()) {
        familyLog(QStringLiteral("getShares: ") + response.errorText);
        co_return QList<FamilyShareInfo>{};
    }
    if (response.status != 200)
        co_return QList<FamilyShareInfo>{};
    const std::optional<Json> answer = objectOf(response.body);
    const JsonField<Json> list = answer ? readJsonArray(*answer, "shares") : JsonField<Json>{};
    if (!list.isPresent()) {
        familyLog(QStringLiteral("getShares: \"shares\" is not a list"));
        co_return QList<FamilyShareInfo>{};
    }
    QList<FamilyShareInfo> shares;
    for (const Json& element : list.value) {
        QString error;
        std::optional<FamilyShareInfo> share = FamilyShareInfo::fromJson(element, &error);
        // One unreadable share discards those already read: with three elements and a bad third,
        // the result is empty, not two long.
        if (!share) {
            familyLog(QStringLiteral("getShares: ") + error);
            co_return QList<FamilyShareInfo>{};
        }
        shares.append(std::move(*share));
    }
    co_return shares;
}

// Reports just whether the server confirmed with 200. Neither this call nor updateSharePermission
// refreshes anything, so callers holding a list of shares must fetch it again.
QCoro::Task<bool> FamilyService::revokeShare(QString shareId) const
{
    const std::optional<QString> id = pathSegment(shareId);
    if (!id)
        co_return false;
    auto removing = m_auth.request("DELETE", QStringLiteral("/v1/family/shares/") + *id, std::nullopt, m_timeouts.request);
    const ServiceResponse response = co_await std::move(removing);
    co_return !response.failed() && response.status == 200;
}

// The permission goes out as given, with no check of its value here.
QCoro::Task<bool> FamilyService::updateSharePermission(QString shareId, QString permission) const
{
    const std::optional<QString> id = pathSegment(shareId);
    if (!id)
        co_return false;
    Json body = Json::object();
    body["permission"] = toJson(permission);
    auto patching = m_auth.request("PATCH", QStringLiteral("/v1/family/shares/") + *id, std::move(body), m_timeouts.request);
    const ServiceResponse response = co_await std::move(patching);
    co_return !response.failed() && response.status == 200;
}

// Fetches the content shared with the user, limited to what changed after since when one is given
// to the server. The JSON is handed on unread beyond being an object.
QCoro::Task<std::optional<Json>> FamilyService::getSharedContent(std::optional<QDateTime> since) const
{
    QString path = QStringLiteral("/v1/family/shared");
    if (since)
        path += QStringLiteral("?since=") + formatIso8601Utc(*since); // digits, "-", ":", "." and "Z" only
    // Uses getLarge with its own byte cap, since this answer may be much bigger than those of the
    // other calls.
    auto getting = m_auth.getLarge(std::move(path), m_timeouts.request, kSharedContentByteCap);
    const ServiceResponse response = co_await std::move(getting);
    if (response.failed()) {
        familyLog(QStringLiteral("getSharedContent: ") + response.errorText);
        co_return std::nullopt;
    }
    if (response.status != 200)
        co_return std::nullopt;
    // Parsing a large body would hold up the calling thread, so it runs on a worker. The lambda
    // captures its own QByteArray rather than a reference into this coroutine; Qt shares the
    // bytes, so the copy is cheap.
    auto decode = [body = response.body] { return objectOf(body); };
    std::optional<Json> answer = co_await runOnWorker(std::move(decode));
    if (!answer)
        familyLog(QStringLiteral("getSharedContent: the answer is not a JSON object"));
    co_return answer;
}

// Sends local changes and returns the server's answer as it stands. The lists and items are taken
// by value and moved into the body, which avoids copying large trees.
QCoro::Task<std::optional<Json>> FamilyService::collabPush(Json items, Json lists, std::optional<QString> since,
    std::chrono::milliseconds timeout) const
{
    Json body = Json::object();
    // Without a since the key is left out altogether rather than sent as null.
    if (since)
        body["since"] = toJson(*since);
    body["lists"] = std::move(lists);
    body["items"] = std::move(items);
    auto posting = m_auth.request("POST", QStringLiteral("/v1/collab/push"), std::move(body), timeout);
    const ServiceResponse response = co_await std::move(posting);
    co_return collabAnswer(response, QStringLiteral("push"));
}

QCoro::Task<std::optional<Json>> FamilyService::collabPull(std::optional<QString> since,
    std::chrono::milliseconds timeout) const
{
    QString path = QStringLiteral("/v1/collab/pull");
    // Here since is free text rather than a formatted date, so it must be encoded: a "+02:00" goes
    // out as "%2B02%3A00", where a bare plus is commonly decoded as a space.
    if (since)
        path += QStringLiteral("?since=") + QString::fromLatin1(QUrl::toPercentEncoding(*since));
    auto getting = m_auth.request("GET", std::move(path), std::nullopt, timeout);
    const ServiceResponse response = co_await std::move(getting);
    co_return collabAnswer(response, QStringLiteral("pull"));
}

// Doesn't use collabAnswer, because a refused push should leave the server's error text in the log
// too.
QCoro::Task<std::optional<Json>> FamilyService::collabCookbookPush(Json recipes) const
{
    Json body = Json::object();
    body["recipes"] = std::move(recipes);
    auto posting = m_auth.request("POST", QStringLiteral("/v1/collab/cookbook-push"), std::move(body), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        logLine(u"Collab", QStringLiteral("cookbook-push: ") + response.errorText);
        co_return std::nullopt;
    }
    if (response.status != 200) {
        logLine(u"Collab", QStringLiteral("cookbook-push failed: ") + InviteErrors::parseError(response.body));
        co_return std::nullopt;
    }
    std::optional<Json> answer = objectOf(response.body);
    if (!answer)
        logLine(u"Collab", QStringLiteral("cookbook-push: the answer is not a JSON object"));
    co_return answer;
}

// Makes a plain link, sending neither a kind nor a permission; createCollabLink posts to the same
// route and adds both. Every failure gives none, and a status other than 201 leaves no log line.
QCoro::Task<std::optional<ShareLinkInfo>> FamilyService::createShareLink(QString resourceType, QString resourceId,
    std::optional<Json> snapshot) const
{
    Json body = Json::object();
    body["resourceType"] = toJson(resourceType);
    body["resourceId"] = toJson(resourceId);
    // The snapshot is optional and its key is absent when there is none.
    if (snapshot)
        body["snapshot"] = std::move(*snapshot);
    auto posting = m_auth.request("POST", QStringLiteral("/v1/share"), std::move(body), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        log(QStringLiteral("createLink: ") + response.errorText);
        co_return std::nullopt;
    }
    if (response.status != 201)
        co_return std::nullopt;
    const std::optional<Json> answer = objectOf(response.body);
    std::optional<ShareLinkInfo> link = answer ? ShareLinkInfo::fromAnswer(*answer) : std::nullopt;
    if (!link)
        log(QStringLiteral("createLink: the answer holds no code, url and expiry"));
    co_return link;
}

// The "kind" key is what sets this request apart from a plain link, so it must stay in the body. A
// refusal is logged with the server's error text, but the caller still gets only none.
QCoro::Task<std::optional<ShareLinkInfo>> FamilyService::createCollabLink(QString resourceType, QString resourceId,
    QString permission, std::optional<Json> snapshot) const
{
    Json body = Json::object();
    body["resourceType"] = toJson(resourceType);
    body["resourceId"] = toJson(resourceId);
    body["kind"] = "collab";
    body["permission"] = toJson(permission);
    if (snapshot)
        body["snapshot"] = std::move(*snapshot);
    auto posting = m_auth.request("POST", QStringLiteral("/v1/share"), std::move(body), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        log(QStringLiteral("createCollabLink: ") + response.errorText);
        co_return std::nullopt;
    }
    // As with a plain link, only 201 confirms that a link was made.
    if (response.status != 201) {
        log(QStringLiteral("createCollabLink failed: ") + InviteErrors::parseError(response.body));
        co_return std::nullopt;
    }
    const std::optional<Json> answer = objectOf(response.body);
    std::optional<ShareLinkInfo> link = answer ? ShareLinkInfo::fromAnswer(*answer) : std::nullopt;
    if (!link)
        log(QStringLiteral("createCollabLink: the answer holds no code, url and expiry"));
    co_return link;
}

// Joins a shared resource by its link code. The code is used as passed, without the trimming that
// previewFamilyInvite does.
QCoro::Task<ShareJoinResult> FamilyService::joinShareLink(QString code) const
{
    if (!m_auth.isSignedIn())
        co_return ShareJoinResult{InviteErrorKind::signedOut, std::nullopt, std::nullopt};
    const std::optional<QString> segment = pathSegment(code);
    if (!segment)
        co_return ShareJoinResult{InviteErrorKind::notFound, std::nullopt, std::nullopt};
    auto posting = m_auth.request("POST", QStringLiteral("/v1/share/") + *segment + QStringLiteral("/join"), Json::object(), m_timeouts.request);
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        log(QStringLiteral("join: ") + response.errorText);
        co_return ShareJoinResult{InviteErrorKind::network, std::nullopt, std::nullopt};
    }
    if (response.status == 200) {
        const std::optional<Json> answer = objectOf(response.body);
        std::optional<ShareJoinInfo> joined = answer ? ShareJoinInfo::fromAnswer(*answer) : std::nullopt;
        // A 200 without a readable resource gives the caller nothing to open, so it counts as a
        // network error rather than a success.
        if (!joined) {
            log(QStringLiteral("join: the answer holds no resource"));
            co_return ShareJoinResult{InviteErrorKind::network, std::nullopt, std::nullopt};
        }
        co_return ShareJoinResult{std::nullopt, std::move(joined), std::nullopt};
    }
    // The status is filled in before the server's text is appended, so a "%1" inside that text is
    // left alone.
    log(QStringLiteral("join failed (%1): ").arg(response.status) + InviteErrors::parseError(response.body));
    // On this route 400 is read as a link that isn't for collaboration. It has to be tested before
    // classify, which knows only the status and body and not which call was made.
    if (response.status == 400)
        co_return ShareJoinResult{InviteErrorKind::notCollab, std::nullopt, std::nullopt};
    InviteError error = InviteErrors::classify(response.status, response.body);
    co_return ShareJoinResult{error.kind, std::nullopt, std::move(error.message)};
}

// Asks what status the server gives for a code, without joining. Any status is an answer, 404
// included; none means the code can't be sent or no answer came.
QCoro::Task<std::optional<int>> FamilyService::probeShareCode(QString code) const
{
    const std::optional<QString> segment = pathSegment(code);
    if (!segment)
        co_return std::nullopt;
    HttpRequest request;
    // Built by hand and sent through m_http rather than m_auth.request, with no sign-in check and
    // with a deadline of its own.
    request.url = m_auth.caller().urlFor(QStringLiteral("/v1/share/") + *segment);
    request.deadline = m_timeouts.probe;
    // Redirects aren't followed, so the caller sees a 3xx status itself instead of that of the
    // page it points to.
    request.redirects = HttpRedirectMode::Manual;
    request.byteCap = HttpRequest::kApiByteCap;
    const HttpResult answer = co_await m_http.sendToService(std::move(request));
    if (answer.isError()) {
        log(QStringLiteral("probe: ") + answer.errorText);
        co_return std::nullopt;
    }
    co_return answer.status;
}

} // namespace quillmere
