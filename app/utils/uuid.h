#pragma once

#include <QString>

namespace quillmere {

// A random (version 4) UUID as lowercase text with hyphens, e.g.
// "3f2b8c1e-9a4d-4c7e-b1f0-2d6e8a9c0b13"; importers use it after a prefix for new ids.
QString uuidV4();

} // namespace quillmere
