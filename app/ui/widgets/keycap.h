#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>

namespace quillmere {

// The app-wide key bindings are not part of the app yet. Until they are, no control names a key
// that would do nothing: the shell asks this before it shows a shortcut of its own.
inline constexpr bool kAppShortcutsBound = false;

// The one way shortcuts are offered and shown. Every shortcut of the app has the Ctrl key as
// its only modifier (Shift only where a label says so).
QKeySequence primaryShortcut(Qt::Key key);
// "Ctrl+K"; with shift, "Ctrl+Shift+K".
QString shortcutLabel(const QString& keyText, bool shift = false);
// A tooltip naming a shortcut: the text, three spaces and the label; the text alone without one.
QString withShortcut(const QString& text, const QString& label = {});

// A key-shaped label for a shortcut in menus, the palette and the cheat sheet. Owned by its
// parent; GUI thread. Painted from the theme at every paint, so it follows theme changes.
class Keycap final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Keycap)

public:
    explicit Keycap(const QString& label, bool compact = false, QWidget* parent = nullptr);

    QString label() const { return m_label; }
    bool isCompact() const { return m_compact; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont labelFont() const;

    QString m_label;
    bool m_compact = false;
};

} // namespace quillmere
