#pragma once

#include "ui/shell/shell_navigation.h"

#include <QString>

class QObject;

namespace quillmere {

// The labels of the shell's places in the language of the scope above `context`; the English
// text outside every scope (tests of bare widgets).
QString destinationLabel(const QObject* context, ShellDestination destination);
QString mobileTabLabel(const QObject* context, MobileTab tab);

} // namespace quillmere
