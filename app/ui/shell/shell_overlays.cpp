/*
 * Each change stores the new flag before it emits, so a slot that reads the state back sees the
 * new value; closing what is already closed emits nothing.
 */
#include "ui/shell/shell_overlays.h"

namespace quillmere {

ShellOverlays::ShellOverlays(QObject* parent) : QObject(parent) {}

bool ShellOverlays::openCommandPalette()
{
    setPaletteOpen(true);
    return true;
}

void ShellOverlays::closeCommandPalette()
{
    setPaletteOpen(false);
}

void ShellOverlays::toggleShortcutsCheatSheet()
{
    // The palette goes first, so its listeners hear before those of the sheet.
    setPaletteOpen(false);
    m_cheatSheetOpen = !m_cheatSheetOpen;
    emit cheatSheetOpenChanged(m_cheatSheetOpen);
}

void ShellOverlays::closeCheatSheet()
{
    if (!m_cheatSheetOpen)
        return;
    m_cheatSheetOpen = false;
    emit cheatSheetOpenChanged(false);
}

void ShellOverlays::setPaletteOpen(bool open)
{
    if (open == m_paletteOpen)
        return;
    m_paletteOpen = open;
    emit paletteOpenChanged(open);
}

} // namespace quillmere

#include "moc_shell_overlays.cpp"
