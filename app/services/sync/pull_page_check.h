#pragma once

#include "utils/json.h"

#include <QString>

namespace quillmere {

// Whether a decoded answer really is a pull page before anything of it is applied or its cursor
// kept: "more" a boolean, "pageToken" a text or null, a "cursor" or "syncedAt" instant, every table
// and "deletions" a list of objects. A server that answers `{}`, an error object or wrong kinds
// would otherwise end the run as a success and save a cursor past rows the device never got.
// Returns the first problem in words for the log, or an empty text for a page.
QString pullPageProblem(const Json& page);

} // namespace quillmere
