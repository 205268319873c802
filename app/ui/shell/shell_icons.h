#pragma once

#include "ui/shell/shell_navigation.h"

#include <QString>

namespace quillmere {

// The glyphs of the shell's places (resource paths of AppIcons): an outlined one at rest and a
// filled one while selected, so that a selected row reads at a glance.
QString destinationIcon(ShellDestination destination, bool selected);
// More keeps one glyph for both states.
QString mobileTabIcon(MobileTab tab, bool selected);

} // namespace quillmere
