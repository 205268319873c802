#pragma once

namespace quillmere {

// Light or dark, as a theme is built and as the user's theme mode asks for it.
enum class Brightness { light, dark };

// The user's choice: follow the desktop, or always light, or always dark.
enum class ThemeMode { system, light, dark };

} // namespace quillmere
