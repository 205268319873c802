/*
 * Sends the paste shortcut and the menu's Paste entry through one routine, so both treat line
 * breaks alike. Text without breaks goes into the field as an ordinary edit; otherwise the field
 * stays unchanged and a signal carries the would-be result.
 */
#include "ui/screens/editor/ingredient_line_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace quillmere {

IngredientLineEdit::IngredientLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("ingredientLineEdit"));
}

void IngredientLineEdit::pasteText(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        insert(text);
        return;
    }
    // The cursor may stand at either end of a selection, so its start is used. With "b" selected
    // in "abc", pasting "x\ny" replaces one character at 1 and emits "ax\nyc".
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = hasSelectedText() ? int(selectedText().size()) : 0;
    QString whole = this->text();
    whole.replace(start, length, text);
    Q_EMIT linesPasted(whole);
}

void IngredientLineEdit::keyPressEvent(QKeyEvent* event)
{
    // Caught before the base class, which would insert the clipboard itself.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        pasteText(QGuiApplication::clipboard()->text());
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
    // Enter makes the next line (returnPressed); it is not for the page's buttons as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        event->accept();
}

void IngredientLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once, so the menu must free itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        // Without this, the standard paste would run as well.
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteText(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(event->globalPos());
}

} // namespace quillmere

#include "moc_ingredient_line_edit.cpp"
