/*
 * Judges a link by its scheme and by whether the part naming its target is there.
 */
#include "platform/launchable_url.h"

namespace quillmere {

bool isLaunchableUrl(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A mailto link has no host; its address is the path.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

} // namespace quillmere
