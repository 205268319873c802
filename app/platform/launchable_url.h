#pragma once

#include <QUrl>

namespace quillmere {

// Whether a link may be handed to the desktop's browser or mail program: http and https with a
// host, mailto with an address. Anything else (file:, custom schemes, script links) is refused,
// since links reach the launcher from recipes, pages and servers. Any thread.
bool isLaunchableUrl(const QUrl& url);

} // namespace quillmere
