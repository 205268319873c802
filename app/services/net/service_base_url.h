#pragma once

#include <QString>
#include <QUrl>

namespace quillmere {

// Why the service's API base URL may not carry a bearer token, or empty when it may: it must be
// https, or plain http only on this computer (127.0.0.1, ::1, localhost) for a server of our own
// while developing. Anything else would send the token in the clear.
QString serviceBaseUrlRefusal(const QUrl& baseUrl);

} // namespace quillmere
