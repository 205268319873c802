#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmere {

class ServiceCaller;

struct [[nodiscard]] FeedbackResult {
    bool sent = false;
    std::optional<QString> error; // a text for the user when the server did not take it
};

// Sends a bug report or a suggestion to the service's server, signed in or not: no token goes
// with it. A bug report names the computer only for a signed-in sender, who has an account the
// report belongs to; anyone else's report carries the system's release alone. Stateless;
// nothing is kept when sending fails. Owned by the application context; UI thread.
class FeedbackService {
public:
    static constexpr std::chrono::milliseconds kTimeout{10'000};

    // isSignedIn is asked at each bug report; unset reads as signed out.
    explicit FeedbackService(const ServiceCaller& caller, std::function<bool()> isSignedIn = {},
                             std::chrono::milliseconds timeout = kTimeout);

    QCoro::Task<FeedbackResult> sendBugReport(QString email, QString description, QString steps, QString title) const;
    QCoro::Task<FeedbackResult> sendSuggestion(QString email, QString description, QString title) const;

    // The computer's name (when asked for) and the system's release, as the server's readers
    // expect them.
    static QString deviceLine(bool withComputerName);
    static QString bugDescription(const QString& description, const QString& steps, const QString& device);

private:
    QCoro::Task<FeedbackResult> postFeedback(QString description, QString email, QString title, QString type) const;

    const ServiceCaller& m_caller;
    std::function<bool()> m_isSignedIn;
    std::chrono::milliseconds m_timeout = kTimeout;
};

} // namespace quillmere
