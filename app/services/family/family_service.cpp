#include "services/family/family_service.h"

#include "services/account/auth_service.h"
#include "utils/diagnostics.h"

#include <QUrl>

namespace quillmere {

namespace {

void log(const QString& detail)
{
    logLine(u"Share", detail);
}

std::optional<Json> objectOf(const QByteArray& body)
{
    JsonParseResult parsed = parseJson(body);
    if (!parsed.ok())
        return std::nullopt;
    return std::move(parsed.value);
}

} // namespace

FamilyService::FamilyService(const AuthService& auth) : m_auth(auth)
{
}

QString FamilyService::encodedCode(const QString& code)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(code));
}

QCoro::Task<FamilyShares> FamilyService::getAllShares() const
{
    auto getting = m_auth.get(QStringLiteral("/v1/family/shares"));
    const ServiceResponse response = co_await std::move(getting);
    const auto failed = [](const QString& detail) {
        logLine(u"Family", QStringLiteral("getAllShares: ") + detail);
        return FamilyShares{};
    };
    if (response.failed())
        co_return failed(response.errorText);
    if (response.status != 200)
        co_return FamilyShares{};
    const std::optional<Json> answer = objectOf(response.body);
    if (!answer)
        co_return failed(QStringLiteral("the answer is not JSON"));
    QString error;
    std::optional<FamilyShares> shares = FamilyShares::fromAnswer(*answer, &error);
    if (!shares)
        co_return failed(error);
    co_return std::move(*shares);
}

QCoro::Task<std::optional<ShareLinkInfo>> FamilyService::createShareLink(QString resourceType, QString resourceId,
    std::optional<Json> snapshot) const
{
    Json body = Json::object();
    body["resourceType"] = toJson(resourceType);
    body["resourceId"] = toJson(resourceId);
    if (snapshot)
        body["snapshot"] = std::move(*snapshot);
    auto posting = m_auth.post(QStringLiteral("/v1/share"), std::move(body));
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

QCoro::Task<ShareJoinResult> FamilyService::joinShareLink(QString code) const
{
    if (!m_auth.isSignedIn())
        co_return ShareJoinResult{InviteErrorKind::signedOut, std::nullopt, std::nullopt};
    auto posting = m_auth.post(QStringLiteral("/v1/share/") + encodedCode(code) + QStringLiteral("/join"), Json::object());
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        log(QStringLiteral("join: ") + response.errorText);
        co_return ShareJoinResult{InviteErrorKind::network, std::nullopt, std::nullopt};
    }
    if (response.status == 200) {
        const std::optional<Json> answer = objectOf(response.body);
        std::optional<ShareJoinInfo> joined = answer ? ShareJoinInfo::fromAnswer(*answer) : std::nullopt;
        if (!joined) {
            log(QStringLiteral("join: the answer holds no resource"));
            co_return ShareJoinResult{InviteErrorKind::network, std::nullopt, std::nullopt};
        }
        co_return ShareJoinResult{std::nullopt, std::move(joined), std::nullopt};
    }
    log(QStringLiteral("join failed (%1): ").arg(response.status) + InviteErrors::parseError(response.body));
    if (response.status == 400)
        co_return ShareJoinResult{InviteErrorKind::notCollab, std::nullopt, std::nullopt};
    InviteError error = InviteErrors::classify(response.status, response.body);
    co_return ShareJoinResult{error.kind, std::nullopt, std::move(error.message)};
}

} // namespace quillmere
