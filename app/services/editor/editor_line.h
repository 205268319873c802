#pragma once

#include <QString>

#include <memory>

#include "database/schema_rows.h"

namespace quillmere {

// One ingredient line of the recipe editor: the whole line as typed, or a section heading's
// title. A line loaded from a stored recipe keeps that row, out of sight, so that saving a line
// the user did not touch writes back its stored amount, unit, name and notes instead of a
// re-split of the text. Plain value; the editor page owns the list, on the UI thread.
class EditorLine {
public:
    EditorLine() = default;
    EditorLine(QString id, QString text, bool isHeader = false)
        : id(std::move(id)), text(std::move(text)), isHeader(isHeader)
    {
    }
    // The line as the editor shows a stored row: a heading's name, or amount, unit, name and
    // "(notes)" joined by blanks, leaving out the empty pieces.
    static EditorLine fromStored(const Ingredient& row);

    // Null for a line that was never stored.
    const Ingredient* storedRow() const { return m_stored.get(); }
    // Whether text and kind are still those the stored row was shown with.
    bool isUnchangedFromStored() const;

    QString id;
    QString text;
    bool isHeader = false;

private:
    // Shared and never changed: a row is several strings, and a line made by typing or a
    // paste, which has none, stays small to make, copy and free.
    std::shared_ptr<const Ingredient> m_stored;
    QString m_storedText;
};

} // namespace quillmere
