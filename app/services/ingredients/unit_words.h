#pragma once

#include "l10n/app_localizations.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <string_view>

namespace quillmere {

// A larger unit that an amount moves to when it reads cleanly there (6 tsp -> 2 tbsp).
struct UnitPromotion {
    double atLeast = 0;
    double divisor = 1;
    std::u16string_view unit;
};

// One unit and every way of writing it. The parser's unit pattern and aliases, the promotions
// of scaled amounts and the labels shown next to amounts are all read from the list of these,
// so a unit added here is read, promoted and shown alike.
struct UnitWord {
    using Label = QString (AppLocalizations::*)() const;

    // What the parser stores for any of the spellings; empty keeps the word as it was written,
    // as for the Spanish and German words.
    std::u16string_view canonical;
    // Lower-case spellings without dots, separated by "|". A space stands for an optional dot
    // and any white space, so "fl oz" also reads "fl. oz" and "floz".
    std::u16string_view singular;
    std::u16string_view plural;
    // The catalogue text of a singular spelling, and of a plural one when the unit has a plural
    // key of its own; a unit without a label (the Spanish and German words) is shown as written.
    Label label = nullptr;
    Label pluralLabel = nullptr;
    std::optional<UnitPromotion> promotion = std::nullopt;
    // Sizes ("large") and short words that are too often something else ("in") are shown but
    // never read as the unit of a line.
    bool readFromLines = true;
    // Read all the same when written against its number ("2in", "5mm"), where it can be nothing else.
    bool readWhenGlued = false;
};

std::span<const UnitWord> unitWords();

// The entry a unit word belongs to, and whether it was one of its plural spellings.
struct UnitSpelling {
    const UnitWord* unit = nullptr;
    bool plural = false;
    // The entry's canonical word; empty when the spelling is kept as written.
    QString canonical;
};

// Looks up a word as cleanUnitWord leaves it ("fl oz", "tbsp"); unit is null for any other word.
UnitSpelling findUnitSpelling(const QString& cleanedWord);

// A unit word at the start of a text, as a line writes it: a spelling read from lines, in any
// case, that is the whole word (no letter, digit or "_" after it; a letter outside ASCII, as in
// "gäste", continues the word) with no hyphen after it ("rib-eye"); one dot after it is taken
// along. "fl oz" also reads "fl. oz", "fl.oz" and "floz". `glued` also reads the words kept for
// numbers written against them ("2in").
struct UnitWordAt {
    const UnitWord* unit = nullptr;
    // The text taken, its dot included.
    qsizetype length = 0;
    // The entry's canonical word, or the spelling as written, lower-cased and without dots.
    QString canonical;
};
std::optional<UnitWordAt> readUnitWord(QStringView text, bool glued = false);

} // namespace quillmere
