#pragma once

#include <QList>
#include <QString>

#include "services/editor/editable_step.h"

namespace quillmere::bench {

// A 200-step recipe of about 20 KB of text (a heading every twenty rows, photos on some), and
// the keystroke the text-mode benchmarks type: one letter into the middle of step 100.
struct StepBenchSession {
    QList<EditableStep> rows;
    // The rows' text with the letter typed.
    QString edited;
    // Where the letter goes in the rows' text.
    qsizetype typedAt = 0;
};

const StepBenchSession& stepBenchSession();

} // namespace quillmere::bench
