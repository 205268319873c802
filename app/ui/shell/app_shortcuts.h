#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>

class QShortcut;
class QWidget;

namespace quillmere {

class ShellCommands;

// The app-wide keyboard shortcuts: Ctrl with one key each, bound on the page area (the shell and
// the page in it), so they fire while the focus is inside it and not while the title bar or an
// overlay holds it. A focused control that uses a combination itself keeps it, except Ctrl+K:
// a line edit would take it as "delete to the end of the line", and the palette must open from
// any field. Owned by the root view; UI thread.
class AppShortcuts final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppShortcuts)

public:
    AppShortcuts(QWidget* scope, ShellCommands& commands, QObject* parent = nullptr);
    ~AppShortcuts() override;

    // The bound key sequences, in the order of the table (tests and the cheat sheet's checks).
    QList<QKeySequence> boundKeys() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bind(Qt::Key key, std::function<void()> action);
    bool insideScope(const QObject* object) const;

    QWidget* m_scope = nullptr;
    ShellCommands& m_commands;
    QList<QShortcut*> m_shortcuts;
};

} // namespace quillmere
