#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quillmere {

// Rules for turning what a recipe page gives as its method into one line per step: when a
// step's name is a heading of its own, and how one text that holds several steps comes apart.
// Shared by the structured-data and page-structure readers. Static, no state: any thread.
class InstructionLines {
public:
    // Whether a step's `name` says something its `text` does not: a title such as "Make the
    // dough". A name that only numbers the step ("Step 1", "2.", "Étape 3", "第1步"), or that
    // repeats the start of the text (cut short with "..." or not), is no title. Both cleaned.
    static bool isStepTitle(QStringView name, QStringView text);
    // Whether a line only numbers a step ("Step 1", "Schritt 01", "3.").
    static bool isNumbering(QStringView line);

    // A text numbered "1. Mix. 2. Bake." (or "1) … 2) …") as its steps without the numbers,
    // when the numbers run 1, 2, 3 … from its start; otherwise the text as its only line.
    static QStringList splitNumbered(QStringView text);
};

} // namespace quillmere
