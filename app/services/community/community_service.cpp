#include "services/community/community_service.h"

#include "services/account/auth_service.h"
#include "utils/clock.h"
#include "utils/diagnostics.h"
#include "utils/json_reader.h"

namespace quillmere {

namespace {

void logFailure(QStringView operation, const QString& error)
{
    logLine(u"Community", operation.toString() + QStringLiteral(": ") + error);
}

// The JSON of a 200 answer, or the reason there is none.
struct BodyRead {
    std::optional<Json> value;
    QString error;
};

BodyRead readAnswer(const ServiceResponse& response)
{
    if (response.failed())
        return {std::nullopt, response.errorText};
    JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok())
        return {std::nullopt, QStringLiteral("the answer is not JSON: ") + parsed.error};
    return {std::move(parsed.value), {}};
}

} // namespace

CommunityService::CommunityService(const AuthService& auth, const Clock& clock) : m_auth(auth), m_clock(clock) {}

QCoro::Task<QList<MyPublication>> CommunityService::getMyPublications() const
{
    const ServiceResponse response = co_await m_auth.get(QStringLiteral("/v1/community/me/publications"));
    if (!response.failed() && response.status != 200)
        co_return QList<MyPublication>{};
    const BodyRead body = readAnswer(response);
    if (!body.value) {
        logFailure(u"getMyPublications", body.error);
        co_return QList<MyPublication>{};
    }
    const JsonField<Json> list = readJsonArray(*body.value, "publications");
    if (!list.isPresent()) {
        logFailure(u"getMyPublications", list.isWrongKind() ? QStringLiteral("\"publications\" is not a list")
                                                            : QStringLiteral("\"publications\" is missing"));
        co_return QList<MyPublication>{};
    }
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(m_clock.nowMs());
    QList<MyPublication> publications;
    publications.reserve(qsizetype(list.value.size()));
    for (const Json& element : list.value) {
        // One element that does not read fails the whole list.
        CommunityRead<MyPublication> read = MyPublication::fromJson(element, now);
        if (!read.record) {
            logFailure(u"getMyPublications", read.error);
            co_return QList<MyPublication>{};
        }
        publications.append(std::move(*read.record));
    }
    co_return publications;
}

QCoro::Task<std::optional<CreatorProfile>> CommunityService::getCreatorProfile(QString userId) const
{
    const ServiceResponse response = co_await m_auth.get(QStringLiteral("/v1/community/creator/") + userId);
    if (!response.failed() && response.status != 200)
        co_return std::nullopt;
    const BodyRead body = readAnswer(response);
    if (!body.value) {
        logFailure(u"getCreatorProfile", body.error);
        co_return std::nullopt;
    }
    CommunityRead<CreatorProfile> read = CreatorProfile::fromJson(*body.value);
    if (!read.record)
        logFailure(u"getCreatorProfile", read.error);
    co_return std::move(read.record);
}

QCoro::Task<CommunityPublishResult> CommunityService::publish(CommunityPublishRequest request) const
{
    auto posting = m_auth.post(QStringLiteral("/v1/community"), request.toBody());
    const ServiceResponse response = co_await std::move(posting);
    if (response.failed()) {
        logFailure(u"publish", response.errorText);
        co_return CommunityPublishResult{false, {}, {}, QStringLiteral("Connection error")};
    }
    JsonParseResult parsed = parseJson(response.body);
    const bool readable = parsed.ok() && parsed.value.is_object();
    if (response.status == 201) {
        const Json answer = readable ? parsed.value : Json::object();
        // Some servers number their publications.
        const JsonField<qint64> number = readJsonInteger(answer, "id");
        const QString id = number.isPresent() ? QString::number(number.value) : readJsonText(answer, "id").value;
        co_return CommunityPublishResult{true, id, readJsonText(answer, "status").value, {}};
    }
    if (!readable)
        co_return CommunityPublishResult{false, {}, {}, QStringLiteral("Request failed")};
    const JsonField<QString> error = readJsonText(parsed.value, "error");
    co_return CommunityPublishResult{false, {}, {}, error.isPresent() ? error.value : QStringLiteral("Unknown error")};
}

} // namespace quillmere
