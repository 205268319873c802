#pragma once

#include "data/app_enums.h"
#include "providers/app_settings.h"
#include "theme/theme_palette.h"

#include <QString>

namespace quillmere {

// The custom theme editor's working copy, without widgets: the light and dark colours as 32-bit
// ARGB values (never a QColor kept in HSL or another colour model, which would compare unequal
// after a reload), whether the second tab's mode follows the first tab's, and the desktop's mode, which
// decides which mode the first tab edits. Every edit of the editor is a function of this value;
// the screen only shows it. Read from the settings once when the editor opens. A plain value.
class CustomThemeEditorState {
public:
    enum class Role { background, primary, accent };

    // What a save writes: the light colours, the link and the dark colours (stored only unlinked).
    struct SavePlan {
        CustomThemeColors light;
        bool linked = true;
        CustomThemeColors dark;
    };

    // Absent colours take the defaults; each absent dark colour is derived from the light colour
    // of its role, and stored dark colours are used even while linked.
    static CustomThemeEditorState fromSettings(const AppSettings& settings, bool systemDark);

    const CustomThemeColors& colors(bool dark) const { return dark ? m_dark : m_light; }
    bool linked() const { return m_linked; }
    bool systemDark() const { return m_systemDark; }
    // Tab 0 edits the desktop's mode, tab 1 the other one.
    bool tabEditsDark(int tab) const { return tab == 0 ? m_systemDark : !m_systemDark; }
    // The preview palette of one mode's three colours.
    ThemePalette palette(bool dark) const;

    // The desktop changed its mode: the tabs swap the modes they edit, every colour kept.
    void setSystemDark(bool dark) { m_systemDark = dark; }
    // A colour from the picker for one mode's role; while linked the other mode is derived again.
    void pick(bool dark, Role role, QRgb color);
    // The background, primary and accent of the theme's palette of that mode.
    void loadPreset(bool dark, AppColorTheme theme);
    // Links and derives the other mode again, even when it was linked already.
    void link();
    // The other mode keeps its derived colours as the start of free editing.
    void unlink() { m_linked = false; }
    // The other mode's three colours derived from the desktop mode's.
    void sync();

    SavePlan savePlan() const { return {m_light, m_linked, m_dark}; }

    // The colour as the editor's hex pill shows it: "#" and six upper-case digits, without alpha.
    static QString hexLabel(QRgb color);

private:
    CustomThemeColors& colorsOf(bool dark) { return dark ? m_dark : m_light; }

    CustomThemeColors m_light;
    CustomThemeColors m_dark;
    bool m_linked = true;
    bool m_systemDark = false;
};

} // namespace quillmere
