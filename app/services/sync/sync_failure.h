#pragma once

#include <QByteArray>
#include <QString>

#include "services/account/service_response.h"
#include "services/sync/sync_result.h"

namespace quillmere {

// The readers that turn what went wrong in a sync run into the run's result text. They stay
// apart: a transport failure is judged by its kind, an error of the run by its message, an answer
// of the server by its body. Pure functions; any thread (logging is thread-safe).
namespace sync_failure {

// A request that got no answer. A connection failure is "No internet connection" and a time-out
// "The server did not answer in time", neither logged; a failed TLS set-up is "Sync failed: No
// internet connection"; anything else is logged and "Sync failed: " with its text.
SyncResult fromTransport(const ServiceResponse& response);
// An error of the run itself (the database, a page that would not apply): logged, then
// "Sync failed: " with friendlyError of it.
SyncResult fromError(const QString& message);
// The message without its first "Exception: ".
QString friendlyError(const QString& message);
// The text of a failed answer: its JSON "error", else "message", else "Unknown error"; a body that
// is no JSON object or a value that is no text gives "HTTP " and the status.
QString parseError(int status, const QByteArray& body);

} // namespace sync_failure

} // namespace quillmere
