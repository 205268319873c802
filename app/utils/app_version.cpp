#include "utils/app_version.h"

namespace quillmere {

QString appVersion()
{
    // Set by the build from the project's version for this file only.
    return QStringLiteral(QUILLMERE_VERSION);
}

} // namespace quillmere
