/*
 * Posts bug reports and suggestions as JSON to the service's feedback path through ServiceCaller.
 * A bug report first folds its description, optional steps and a device line into one text; a
 * suggestion goes as written. Both then meet in postFeedback, which turns the response into
 * success or a text for the user. The log gets the underlying error text or the start of the
 * server's answer.
 */
#include "services/account/feedback_service.h"

#include "services/account/service_caller.h"
#include "utils/diagnostics.h"

#include <QSysInfo>

namespace quillmere {

namespace {

void logFeedback(const QString& detail)
{
    logLine(u"Feedback", detail);
}

} // namespace

FeedbackService::FeedbackService(const ServiceCaller& caller, std::function<bool()> isSignedIn,
                                 std::chrono::milliseconds timeout)
    : m_caller(caller), m_isSignedIn(std::move(isSignedIn)), m_timeout(timeout)
{
}

// Falls back to the bare word "macos" when the release, or a requested host name, is empty, so a
// line never starts or ends with a dangling separator. With host "studio" and release "15.1" it
// gives "studio · macOS 15.1", without the host "macOS 15.1".
QString FeedbackService::deviceLine(bool withComputerName)
{
    const QString release = QSysInfo::productVersion();
    const QString host = withComputerName ? QSysInfo::machineHostName() : QString();
    if (release.isEmpty() || (withComputerName && host.isEmpty()))
        return QStringLiteral("macos");
    // The server's readers group reports by this exact separator and the platform word "macOS".
    return withComputerName ? host + QStringLiteral(" · macOS ") + release : QStringLiteral("macOS ") + release;
}

QString FeedbackService::bugDescription(const QString& description, const QString& steps, const QString& device)
{
    QString text = description;
    if (!steps.isEmpty())
        text += QStringLiteral("\n\nSteps to reproduce:\n") + steps;
    return text + QStringLiteral("\n\nDevice: ") + device;
}

QCoro::Task<FeedbackResult> FeedbackService::sendBugReport(QString email, QString description, QString steps,
                                                           QString title) const
{
    // The first test guards an unset callback, as calling an empty std::function throws.
    const bool signedIn = m_isSignedIn && m_isSignedIn();
    co_return co_await postFeedback(bugDescription(description, steps, deviceLine(signedIn)), std::move(email),
                                    std::move(title), QStringLiteral("bug"));
}

QCoro::Task<FeedbackResult> FeedbackService::sendSuggestion(QString email, QString description, QString title) const
{
    co_return co_await postFeedback(std::move(description), std::move(email), std::move(title),
                                    QStringLiteral("suggestion"));
}

QCoro::Task<FeedbackResult> FeedbackService::postFeedback(QString description, QString email, QString title,
                                                          QString type) const
{
    Json body = Json::object();
    body["type"] = toJson(type);
    body["title"] = toJson(title);
    body["description"] = toJson(description);
    // An empty address leaves the key out instead of sending an empty string.
    if (!email.isEmpty())
        body["email"] = toJson(email);
    body["platform"] = "macos";
    const ServiceResponse response =
        co_await m_caller.call("POST", QStringLiteral("/v1/feedback"), std::move(body), std::nullopt, m_timeout);
    // Transport failures come before the status is read, because a failed response carries status
    // 0. A time-out is not in this branch and gets the general text below.
    if (response.failure == ServiceFailure::connection || response.failure == ServiceFailure::tls) {
        logFeedback(QStringLiteral("network error: ") + response.errorText);
        co_return FeedbackResult{false, QStringLiteral("Could not reach server. Check your internet connection.")};
    }
    if (response.failed()) {
        logFeedback(QStringLiteral("error: ") + response.errorText);
        co_return FeedbackResult{false, QStringLiteral("Something went wrong. Please try again later.")};
    }
    if (response.isSuccess())
        co_return FeedbackResult{true, std::nullopt};
    // The cut counts bytes, not characters, and keeps a long error page from filling the log.
    logFeedback(QStringLiteral("HTTP %1 — ").arg(response.status) + QString::fromUtf8(response.body.left(500)));
    co_return FeedbackResult{false, QStringLiteral("Server error (%1). Please try again later.").arg(response.status)};
}

} // namespace quillmere
