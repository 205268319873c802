#pragma once

namespace quillmere {

class AppContext;
class DesktopColorScheme;
class ThemeApplier;

// Ties the look of the app to what decides it: the desktop's light/dark from its settings portal
// feeds the context's watched value, and the theme applier follows that value and the settings
// record. Start-up calls it once; tests call it to run the same path. The connections end with
// the portal reader and the applier. UI thread.
void followDesktopAndSettings(AppContext& context, DesktopColorScheme& desktop, ThemeApplier& applier);

} // namespace quillmere
