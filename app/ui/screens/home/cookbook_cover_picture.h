#pragma once

#include "database/schema_rows.h"

class QWidget;

namespace quillmere {

class AppContext;

// The cover of a cookbook as the home's shelf and switcher show it: the cover file decoded at
// decodeHeight when its path is set and FileExistsCache knows the file, turning into the
// cookbook placeholder if it cannot be read; otherwise the placeholder at once. The placeholder
// follows the colour theme and placeholder mode of the settings. Clicks pass through to the
// owner, which places the widget and owns it; GUI thread.
QWidget* makeCookbookCoverPicture(AppContext& context, const Cookbook& cookbook, int decodeHeight,
    double cornerRadius, QWidget* parent);

} // namespace quillmere
