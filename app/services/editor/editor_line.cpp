/*
 * Turns a stored ingredient into the one line the editor shows and later tells whether that line
 * was changed. Loading remembers the text it built, and the check compares with that.
 */
#include "services/editor/editor_line.h"

#include <QStringList>

namespace quillmere {

namespace {
const QString kHeaderNotes = QStringLiteral("__header__");
}

EditorLine EditorLine::fromStored(const Ingredient& row)
{
    EditorLine line;
    line.id = row.id;
    if (row.notes == kHeaderNotes) {
        line.text = row.name;
        line.isHeader = true;
    } else {
        // Amount "2", unit "cups", name "flour" and notes "sifted" become "2 cups flour (sifted)".
        QStringList pieces;
        if (row.amount && !row.amount->isEmpty())
            pieces.append(*row.amount);
        if (row.unit && !row.unit->isEmpty())
            pieces.append(*row.unit);
        pieces.append(row.name);
        if (row.notes && !row.notes->isEmpty())
            pieces.append(u'(' + *row.notes + u')');
        line.text = pieces.join(u' ');
    }
    line.m_stored = std::make_shared<const Ingredient>(row);
    line.m_storedText = line.text;
    return line;
}

bool EditorLine::isUnchangedFromStored() const
{
    // The kind counts as well: a heading turned into an ingredient with the same text has changed.
    return m_stored && text == m_storedText && isHeader == (m_stored->notes == kHeaderNotes);
}

} // namespace quillmere
