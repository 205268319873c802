#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringView>

#include <functional>

namespace quillmere {

// The diagnostics log: every background failure and notable event is one debug line
// "[Tag] detail", e.g. logLine(u"Sync", u"push failed: timeout") gives "[Sync] push failed:
// timeout". Lines go to the Qt category "quillmere.diagnostics" and to every installed sink.
// Safe from any thread; sinks run on the logging thread.
//
// Secrets never reach the log: hold tokens in `Secret` (it prints as "[redacted]"), and every
// line is passed through redactSecrets() as a second guard for texts that carry one anyway,
// such as a request URL or a server's answer.
Q_DECLARE_LOGGING_CATEGORY(lcDiagnostics)

void logLine(QStringView tag, QStringView detail);

// The line as logLine writes it: line breaks in the detail folded to " | " so one call is one
// line, then secrets redacted.
QString formatLogLine(QStringView tag, QStringView detail);

// Replaces the value of "Bearer <token>", of query or form fields and JSON members whose name
// contains "token", "password" or "secret" (any case), and of an OAuth "code=" field, by
// "[redacted]".
QString redactSecrets(QStringView text);

using DiagnosticsSink = std::function<void(const QString& line)>;

// Installs a sink for its lifetime (tests capture lines with it). Once the destructor returns,
// the sink is never called again.
class DiagnosticsSinkGuard {
public:
    explicit DiagnosticsSinkGuard(DiagnosticsSink sink);
    ~DiagnosticsSinkGuard();
    DiagnosticsSinkGuard(const DiagnosticsSinkGuard&) = delete;
    DiagnosticsSinkGuard& operator=(const DiagnosticsSinkGuard&) = delete;

private:
    quint64 m_id = 0;
};

} // namespace quillmere
