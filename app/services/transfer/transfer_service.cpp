/*
 * Uploads this library as one bundle in exchange for a code, and fetches and merges the bundle
 * behind such a code. createTransfer builds the bytes through the database, posts them and checks
 * the answer before it returns anything. claimTransfer checks the code, takes the sync hold,
 * downloads, parses on a worker and merges through the database. Both test a response in the same
 * order: transport failure, other client failure, HTTP status, and only then the body.
 */
#include "services/transfer/transfer_service.h"

#include "database/app_database.h"
#include "services/account/auth_service.h"
#include "services/images/file_exists_cache.h"
#include "services/net/path_segment.h"
#include "services/transfer/transfer_bundle_writer.h"
#include "services/transfer/transfer_claim_answer.h"
#include "services/transfer/transfer_error.h"
#include "services/transfer/transfer_merge.h"
#include "utils/async.h"
#include "utils/diagnostics.h"
#include "utils/iso8601.h"

#include <QRegularExpression>

namespace quillmere {

namespace {

void logTransfer(const QString& detail)
{
    logLine(u"Transfer", detail);
}

// Failures without an answer: the client's sentence for the user, the cap's own error.
void throwTransportFailure(const ServiceResponse& response)
{
    // Returns normally for none and other, so a caller must still test failed() and the status
    // afterwards.
    switch (response.failure) {
    case ServiceFailure::connection:
    case ServiceFailure::tls:
        throw TransferError(TransferFailure::Offline, friendlyError(response.failure, response.errorText));
    case ServiceFailure::timeOut:
        throw TransferError(TransferFailure::TimedOut, friendlyError(response.failure, response.errorText));
    case ServiceFailure::tooLarge:
        throw TransferError(TransferFailure::TooLarge);
    case ServiceFailure::none:
    case ServiceFailure::other:
        break;
    }
}

// What the worker hands back: refusals travel as values, not through the thread pool.
struct AnswerReading {
    // Exactly one of the two is set. The reader tests error first and dereferences answer only
    // when there is none.
    std::optional<TransferClaimAnswer> answer;
    std::optional<TransferError> error;
};

// A missing or null count reads as 0, while a value of another kind gives nothing, so the caller
// can tell "not sent" from "malformed": 12 gives 12, but "12" and 12.5 give nullopt.
std::optional<qint64> answerCount(const Json& answer, const char* key)
{
    const auto found = answer.find(key);
    if (found == answer.end() || found->is_null())
        return 0;
    if (!found->is_number_integer())
        return std::nullopt;
    return found->get<qint64>();
}

} // namespace

// Parts holds references to the database, auth, sync and cache objects, so these must outlive the
// service and its running tasks.
TransferService::TransferService(Parts parts) : m_parts(std::move(parts)) {}

QString TransferService::_parseError(const ServiceResponse& response)
{
    const QString fallback = QStringLiteral("HTTP ") + QString::number(response.status);
    const JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok() || !parsed.value.is_object())
        return fallback;
    // Null counts as absent, but the first member that is present decides. With status 500,
    // {"error":null,"message":"Busy"} gives "Busy", while {"error":5,"message":"Busy"} gives "HTTP
    // 500".
    for (const char* key : {"error", "message"}) {
        const auto found = parsed.value.find(key);
        if (found == parsed.value.end() || found->is_null())
            continue;
        return found->is_string() ? fromUtf8String(found->get_ref<const std::string&>()) : fallback;
    }
    return QStringLiteral("Unknown error");
}

QCoro::Task<TransferCreateResult> TransferService::createTransfer()
{
    std::optional<TransferSender> sender;
    // currentUser() is dereferenced only when signed in, and the sender is filled before the first
    // co_await, so the reference to the user never spans a suspension.
    if (m_parts.auth.isSignedIn()) {
        const AuthUser& user = *m_parts.auth.currentUser();
        sender = TransferSender{user.name, user.email.isEmpty() ? std::nullopt : std::optional<QString>(user.email),
            user.avatarUrl};
    }
    auto writing = m_parts.database.run([writer = TransferBundleWriter(m_parts.documentsFolder), sender](
                                            SqliteConnection& connection) { return writer.envelope(connection, sender); });
    QByteArray envelope = co_await std::move(writing);
    // Must come before the post, which moves the envelope away. A bundle of exactly byteCap bytes
    // still passes.
    if (envelope.size() > m_parts.byteCap)
        throw TransferError(TransferFailure::TooLarge);

    logTransfer(QStringLiteral("Uploading bundle..."));
    auto sending = m_parts.auth.postBytes(QStringLiteral("/v1/transfer/create"), std::move(envelope), m_parts.timeout,
        m_parts.byteCap);
    const ServiceResponse response = co_await std::move(sending);
    throwTransportFailure(response);
    // Catches the failures that throwTransportFailure lets through; their text comes from the
    // client, as there is no server answer to parse.
    if (response.failed())
        throw TransferError(TransferFailure::CreateRefused, response.errorText);
    if (response.status != 200)
        throw TransferError(TransferFailure::CreateRefused, _parseError(response));

    const JsonParseResult parsed = parseJson(response.body);
    if (!parsed.ok() || !parsed.value.is_object())
        throw TransferError(TransferFailure::CreateRefused, QStringLiteral("the answer is not a JSON object"));
    const Json& answer = parsed.value;
    const auto code = answer.find("code");
    const auto expires = answer.find("expiresAt");
    if (code == answer.end() || !code->is_string() || code->get_ref<const std::string&>().empty())
        throw TransferError(TransferFailure::CreateRefused, QStringLiteral("the answer has no code"));
    // The expiry must be present and parse, although the result carries only the code and the
    // counts.
    if (expires == answer.end() || !expires->is_string()
        || !parseIso8601(fromUtf8String(expires->get_ref<const std::string&>())))
        throw TransferError(TransferFailure::CreateRefused, QStringLiteral("the answer has no valid expiresAt"));
    const std::optional<qint64> recipes = answerCount(answer, "recipesCount");
    const std::optional<qint64> cookbooks = answerCount(answer, "cookbooksCount");
    if (!recipes || !cookbooks)
        throw TransferError(TransferFailure::CreateRefused, QStringLiteral("the answer's counts are not whole numbers"));
    logTransfer(QStringLiteral("Created transfer: %1 recipes, %2 cookbooks").arg(*recipes).arg(*cookbooks));
    co_return TransferCreateResult{fromUtf8String(code->get_ref<const std::string&>()), int(*recipes), int(*cookbooks)};
}

// The code is taken by value so that the coroutine frame keeps its own copy across suspensions. Up
// to the merge nothing is written to the library, so an earlier failure leaves it as it was.
QCoro::Task<TransferClaimResult> TransferService::claimTransfer(QString code)
{
    static const QRegularExpression kCodeShape(QStringLiteral("^[A-Z0-9]{6}$"));
    const std::optional<QString> segment = pathSegment(code);
    if (!kCodeShape.match(code).hasMatch() || !segment)
        throw TransferError(TransferFailure::BadCode);

    // Checked before the code is spent: a claim refused here can be tried again. From here until
    // the caller's sign-in hand-off is over, no sync run starts.
    if (m_parts.sync.isRunning())
        throw TransferError(TransferFailure::SyncRunning);
    // No co_await stands between the isRunning() test and this line, so no other work on this
    // thread can slip in. The hold lives in the coroutine frame: a later throw destroys it, and
    // success moves it into the result.
    SyncService::Hold hold = m_parts.sync.hold();

    logTransfer(QStringLiteral("Claiming transfer..."));
    auto fetching = m_parts.auth.getLarge(QStringLiteral("/v1/transfer/") + *segment, m_parts.timeout, m_parts.byteCap);
    const ServiceResponse response = co_await std::move(fetching);
    throwTransportFailure(response);
    if (response.failed())
        throw TransferError(TransferFailure::ClaimRefused, response.errorText);
    // 404, 409 and 410 have failures of their own and ignore the body; the server's text is used
    // only for the other statuses.
    switch (response.status) {
    case 200:
        break;
    case 404:
        throw TransferError(TransferFailure::CodeNotFound);
    case 409:
        throw TransferError(TransferFailure::CodeUsed);
    case 410:
        throw TransferError(TransferFailure::CodeExpired);
    default:
        throw TransferError(TransferFailure::ClaimRefused, _parseError(response));
    }

    // Read off the UI thread: the answer is the whole library.
    auto reading = runOnWorker([body = response.body]() -> AnswerReading {
        // A TransferError is caught here and carried back as a value, then thrown again on the
        // awaiting side.
        try {
            return {TransferClaimAnswer::read(body), std::nullopt};
        } catch (const TransferError& error) {
            return {std::nullopt, error};
        }
    });
    AnswerReading read = co_await std::move(reading);
    if (read.error)
        throw *read.error;
    // A reference into read, which stays alive to the end. The dropped covers must be logged
    // before the plan is moved into the merge; the account fields are still used after that.
    TransferClaimAnswer& answer = *read.answer;
    for (const QString& dropped : std::as_const(answer.plan.droppedCovers))
        logTransfer(QStringLiteral("Failed to decode/save cover image: ") + dropped);

    auto merging = m_parts.database.run(
        [merge = TransferMerge(m_parts.documentsFolder), plan = std::move(answer.plan)](SqliteConnection& connection) {
            return merge.apply(connection, plan);
        });
    const TransferMergeOutcome outcome = co_await std::move(merging);
    // The merge has just written these files, so an earlier cached answer about their paths may no
    // longer hold.
    for (const QString& path : outcome.pictureFiles)
        m_parts.fileExists.invalidate(path);
    logTransfer(QStringLiteral("Imported %1 entities").arg(outcome.written));

    TransferClaimResult result;
    if (answer.authToken)
        result.authToken = Secret(*answer.authToken);
    result.userId = answer.userId;
    result.displayName = answer.displayName;
    result.email = answer.email;
    result.avatarUrl = answer.avatarUrl;
    result.importedCount = outcome.written;
    result.syncHold = std::move(hold);
    co_return std::move(result);
}

} // namespace quillmere
