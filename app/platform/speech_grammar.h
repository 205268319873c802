#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// What the recogniser listens for in cooking mode, and how its words are handed on. Pure
// functions, any thread.

// The JSGF grammar of the spoken commands: next, back and stop phrases and timer requests
// ("set a timer for twenty five minutes"), numbers as words from one to ninety-nine.
QString cookingCommandGrammar();

// The recogniser's words with every number written as digits, as the desktop recognisers of
// other platforms hand them over: "timer for twenty five minutes" gives "timer for 25 minutes".
QString withDigitsForNumberWords(QStringView words);

} // namespace quillmere
