/*
 * Creates one QShortcut per key on the scope widget and forwards each activation to ShellCommands.
 * The shortcuts are children of the scope, while their actions are connected with this object as
 * the receiver. An application-wide event filter runs for as long as the object lives and steps in
 * only for the palette key.
 */
#include "ui/shell/app_shortcuts.h"

#include "ui/shell/shell_commands.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/keycap.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include <functional>

namespace quillmere {

namespace {

// Qt's digit keys are consecutive, so "3" gives Key_0 + 3 = Key_3. Text that is not a number
// converts to 0 and would give Key_0.
Qt::Key digitKey(const QString& text)
{
    return Qt::Key(Qt::Key_0 + text.toInt());
}

} // namespace

AppShortcuts::AppShortcuts(QWidget* scope, ShellCommands& commands, QObject* parent)
    : QObject(parent), m_scope(scope), m_commands(commands)
{
    bind(Qt::Key_K, [this] { m_commands.openCommandPalette(); });
    bind(Qt::Key_Slash, [this] { m_commands.toggleShortcutsCheatSheet(); });
    bind(Qt::Key_N, [this] { m_commands.newRecipe(); });
    bind(Qt::Key_F, [this] { m_commands.openSearch(); });
    bind(Qt::Key_B, [this] { m_commands.toggleSidebar(); });
    bind(Qt::Key_Comma, [this] { m_commands.goTo(ShellDestination::Settings); });
    bind(Qt::Key_BracketLeft, [this] { m_commands.back(); });
    // The label is dereferenced unchecked, so a numbered destination must have one.
    for (ShellDestination destination : numberedShellDestinations())
        bind(digitKey(*destinationInfo(destination).shortcutLabel), [this, destination] { m_commands.goTo(destination); });
    // Qt sends ShortcutOverride to the focused widget, so a filter on the scope alone would miss
    // it for the fields inside.
    qApp->installEventFilter(this);
}

AppShortcuts::~AppShortcuts()
{
    qApp->removeEventFilter(this);
}

QList<QKeySequence> AppShortcuts::boundKeys() const
{
    QList<QKeySequence> keys;
    for (const QShortcut* shortcut : m_shortcuts)
        keys << shortcut->key();
    return keys;
}

void AppShortcuts::bind(Qt::Key key, std::function<void()> action)
{
    auto* shortcut = new QShortcut(primaryShortcut(key), m_scope);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    // A held key does not run a command over and over.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, std::move(action));
    m_shortcuts << shortcut;
}

bool AppShortcuts::insideScope(const QObject* object) const
{
    // isAncestorOf() is false for the widget itself, hence the separate comparison.
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && m_scope && (widget == m_scope || m_scope->isAncestorOf(widget));
}

bool AppShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    // Refusing the override lets the shortcut through; the field never sees the key.
    if (event->type() == QEvent::ShortcutOverride && insideScope(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->keyCombination() == primaryShortcut(Qt::Key_K)[0]) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quillmere

#include "moc_app_shortcuts.cpp"
