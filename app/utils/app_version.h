#pragma once

#include <QString>

namespace quillmere {

// The version of this build, as the project's build files name it ("0.1.0").
QString appVersion();

} // namespace quillmere
