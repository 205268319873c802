#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace quillmere {

// An editor line split for saving and for the nutrition estimate. The amount stays as typed
// (a fraction, a range or a decimal is never converted).
struct EditorIngredientParts {
    std::optional<QString> amount{};
    std::optional<QString> unit{};
    QString name;
    std::optional<QString> notes{};

    bool operator==(const EditorIngredientParts&) const = default;
};

// The editor's own split of a line, simpler than the import parser's: an amount of digits,
// fraction characters, blanks, ".", "/" and "-"; one of 48 unit words that must be followed by
// a blank or the end; the name; a parenthesised note at the very end. A line that is only
// amount characters is the name ("12" is not amount 1 and name 2); a line whose name would hold
// a line feed, or which leaves an empty name after a unit, is all name.
EditorIngredientParts parseEditorIngredientLine(QStringView text);

// The unit alternatives in the order they are tried, and the whole pattern (matched ignoring
// case), for tests that hold them against a script engine.
const QStringList& editorIngredientUnitAlternatives();
QString editorIngredientLinePattern();

} // namespace quillmere
