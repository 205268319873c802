#pragma once

#include <QString>
#include <QStringView>

namespace quillmere {

// What a phrase heard in cooking mode asks for.
struct VoiceCommand {
    enum class Kind { none, nextStep, previousStep, stopTimer, startTimer };

    Kind kind = Kind::none;
    // For startTimer: the countdown in seconds, above 0.
    int seconds = 0;

    bool operator==(const VoiceCommand&) const = default;
};

// Turns a recognised phrase into a command. Phrases count only as whole words, checked in the
// order next, back, stop; a stop phrase never goes on to the timer pattern ("stop the timer
// for 5 minutes" stops). "timer for 5 minutes", "set a timer for 30 sec" and "timer 2 hours"
// start a countdown (a missing unit means minutes). Pure, any thread.
class VoiceCommandParser {
public:
    // Lower-cased and trimmed: what the listening strip shows and the parser reads.
    static QString normalizePhrase(QStringView heard);

    static VoiceCommand parse(QStringView heard);
};

} // namespace quillmere
