#pragma once

namespace quillmere {

class AppContext;
class DesktopColorScheme;
class ThemeApplier;

// Tie the look of the app to what decides it. Start-up calls both once; tests call them to run the
// same path. UI thread.

// The desktop's light/dark from its settings portal feeds the context's watched value, now and on
// every change, while the portal reader lives.
void followDesktopColorScheme(AppContext& context, DesktopColorScheme& desktop);
// The theme applier follows that value and the settings record, while the applier lives.
void applyThemeFromContext(AppContext& context, ThemeApplier& applier);

} // namespace quillmere
