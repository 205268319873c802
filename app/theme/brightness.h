#pragma once

#include "data/app_enums.h"

namespace quillmere {

// Light or dark, as a theme is built and as the user's theme mode asks for it.
enum class Brightness { light, dark };

// ThemeMode, the user's choice (follow the desktop, light, dark), is one of the settings enums.

} // namespace quillmere
