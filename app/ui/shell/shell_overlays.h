#pragma once

#include <QObject>

namespace quillmere {

// Whether the command palette and the shortcuts cheat sheet are open. The root view mounts a
// fresh overlay whenever one opens and drops it at once when it closes; opening the cheat sheet
// closes the palette. Owned by the root view; UI thread.
class ShellOverlays final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShellOverlays)

public:
    explicit ShellOverlays(QObject* parent = nullptr);

    bool paletteOpen() const { return m_paletteOpen; }
    bool cheatSheetOpen() const { return m_cheatSheetOpen; }

    // Always succeeds; true so callers can report the key handled.
    bool openCommandPalette();
    void closeCommandPalette();
    void toggleShortcutsCheatSheet();
    void closeCheatSheet();

signals:
    void paletteOpenChanged(bool open);
    void cheatSheetOpenChanged(bool open);

private:
    void setPaletteOpen(bool open);

    bool m_paletteOpen = false;
    bool m_cheatSheetOpen = false;
};

} // namespace quillmere
