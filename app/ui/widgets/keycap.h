#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>

class QPainter;

namespace quillmere {

// The app-wide key bindings (AppShortcuts) are live, so the shell shows the keys it binds.
inline constexpr bool kAppShortcutsBound = true;

// The one way shortcuts are offered and shown. Every shortcut of the app has the Ctrl key as
// its only modifier (Shift only where a label says so).
QKeySequence primaryShortcut(Qt::Key key);
// "Ctrl+K"; with shift, "Ctrl+Shift+K". The modifier is named in the language of the scope above
// `context`, as the desktop names it ("Strg+K" in German); English outside every scope.
QString shortcutLabel(const QObject* context, const QString& keyText, bool shift = false);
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
    void setLabel(const QString& label);
    bool isCompact() const { return m_compact; }
    QSize sizeHint() const override;

    // The cap as lists that paint their rows draw it, without a widget of its own.
    static QSize capSize(const QWidget* on, const QString& label, bool compact);
    static void paintCap(QPainter& painter, const QWidget* on, const QRect& rect, const QString& label, bool compact);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QFont labelFont(const QWidget* on, bool compact);

    QString m_label;
    bool m_compact = false;
};

} // namespace quillmere
