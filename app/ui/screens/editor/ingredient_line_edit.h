#pragma once

#include <QLineEdit>

namespace quillmere {

// The one live text field of the ingredient list, on the current line. A single-line field
// would flatten pasted lines into one; text with line breaks is handed to the list instead,
// which splits it into lines. Owned by the list view; UI thread.
class IngredientLineEdit final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IngredientLineEdit)

public:
    explicit IngredientLineEdit(QWidget* parent = nullptr);

    // Pastes the clipboard's text the way Ctrl+V does.
    void pasteText(const QString& text);

signals:
    // The field's whole text with several lines pasted into it at the cursor.
    void linesPasted(const QString& wholeText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace quillmere
