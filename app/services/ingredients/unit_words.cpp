/*
 * Holds the table of units and answers two questions from it: which entry a cleaned word belongs
 * to, and whether a text begins with a unit. The first goes through one hash of every spelling;
 * the second reads a folded word into a stack buffer and looks it up among the spellings that may
 * be read from lines, trying spellings of several words before single ones. Both lookup tables are
 * built on first use and point into the constant table, so the entries they hand out stay valid
 * for the whole program. A spelling added to the table reaches both lookups with no other change.
 */
#include "services/ingredients/unit_words.h"

#include "utils/js_string.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>
#include <functional>

namespace quillmere {

namespace {

using L = AppLocalizations;

// The units that amounts are combined and converted in come first; counts and containers are
// carried through as text, in their singular, so that "2 pinches" and "1 pinch" add up.
const std::array kUnitWords{
    UnitWord{u"cup", u"cup|c", u"cups", &L::unitCup, &L::unitCups, UnitPromotion{4, 4, u"quart"}},
    UnitWord{u"tbsp", u"tbsp|tablespoon|tbs|tb", u"tbsps|tablespoons", &L::unitTablespoonAbbrev,
        nullptr, UnitPromotion{4, 16, u"cup"}},
    UnitWord{u"tsp", u"tsp|teaspoon", u"tsps|teaspoons", &L::unitTeaspoonAbbrev, nullptr,
        UnitPromotion{3, 3, u"tbsp"}},
    UnitWord{u"fl oz", u"fl oz|fluid ounce", u"fluid ounces", &L::unitFluidOunceAbbrev, nullptr,
        UnitPromotion{8, 8, u"cup"}},
    UnitWord{u"oz", u"oz|ounce", u"ozs|ounces", &L::unitOunceAbbrev, nullptr,
        UnitPromotion{16, 16, u"lb"}},
    UnitWord{u"lb", u"lb|pound", u"lbs|pounds", &L::unitPoundAbbrev},
    UnitWord{u"g", u"g|gram|gramme", u"grams|grammes", &L::unitGramAbbrev, nullptr,
        UnitPromotion{1000, 1000, u"kg"}},
    UnitWord{u"kg", u"kg|kilogram|kilogramme", u"kilograms|kilogrammes", &L::unitKilogramAbbrev},
    UnitWord{u"ml", u"ml|milliliter|millilitre", u"milliliters|millilitres",
        &L::unitMilliliterAbbrev, nullptr, UnitPromotion{1000, 1000, u"l"}},
    UnitWord{u"cl", u"cl|centiliter|centilitre", u"centiliters|centilitres", &L::unitCentiliterAbbrev, nullptr,
        UnitPromotion{100, 100, u"l"}},
    UnitWord{u"dl", u"dl|deciliter|decilitre", u"deciliters|decilitres", &L::unitDeciliterAbbrev, nullptr,
        UnitPromotion{10, 10, u"l"}},
    UnitWord{u"l", u"l|liter|litre", u"liters|litres", &L::unitLiterAbbrev},
    UnitWord{u"pint", u"pint|pt", u"pints|pts", &L::unitPint},
    UnitWord{u"quart", u"quart|qt", u"quarts|qts", &L::unitQuart},
    UnitWord{u"gallon", u"gallon|gal", u"gallons", &L::unitGallon},

    UnitWord{u"inch", u"inch", u"inches", &L::unitInch, &L::unitInches},
    UnitWord{u"in", u"in", u"", &L::unitInch, &L::unitInches, std::nullopt, false, true},
    UnitWord{u"cm", u"cm|centimeter|centimetre", u"centimeters|centimetres",
        &L::unitCentimeterAbbrev},
    UnitWord{u"mm", u"mm|millimeter", u"", &L::unitMillimeterAbbrev, nullptr, std::nullopt, false, true},

    UnitWord{u"pinch", u"pinch", u"pinches", &L::unitPinch},
    UnitWord{u"dash", u"dash", u"dashes", &L::unitDash},
    UnitWord{u"clove", u"clove", u"cloves", &L::unitClove, &L::unitCloves},
    UnitWord{u"head", u"head", u"heads", &L::unitHead},
    UnitWord{u"bunch", u"bunch", u"bunches", &L::unitBunch},
    UnitWord{u"can", u"can", u"cans", &L::unitCan},
    UnitWord{u"package", u"package|pkg", u"packages|pkgs", &L::unitPackage},
    UnitWord{u"slice", u"slice", u"slices", &L::unitSlice, &L::unitSlices},
    UnitWord{u"piece", u"piece", u"pieces", &L::unitPiece, &L::unitPieces},
    UnitWord{u"box", u"box", u"boxes", &L::unitBox, &L::unitBoxes},
    UnitWord{u"bag", u"bag", u"bags", &L::unitBag, &L::unitBags},
    UnitWord{u"jar", u"jar", u"jars", &L::unitJar, &L::unitJars},
    UnitWord{u"bottle", u"bottle", u"bottles", &L::unitBottle, &L::unitBottles},
    UnitWord{u"stalk", u"stalk", u"stalks", &L::unitStalk, &L::unitStalks},
    UnitWord{u"sprig", u"sprig", u"sprigs", &L::unitSprig, &L::unitSprigs},
    UnitWord{u"leaf", u"leaf", u"leaves", &L::unitLeaf, &L::unitLeaves},
    UnitWord{u"handful", u"handful", u"handfuls", &L::unitHandful, &L::unitHandfuls},
    UnitWord{u"stick", u"stick", u"sticks", &L::unitStick, &L::unitSticks},
    UnitWord{u"sheet", u"sheet", u"sheets", &L::unitSheet, &L::unitSheets},
    UnitWord{u"rasher", u"rasher", u"rashers", &L::unitRasher, &L::unitRashers},
    UnitWord{u"splash", u"splash", u"splashes", &L::unitSplash, &L::unitSplashes},
    UnitWord{u"bulb", u"bulb", u"bulbs", &L::unitBulb, &L::unitBulbs},
    UnitWord{u"punnet", u"punnet", u"punnets", &L::unitPunnet, &L::unitPunnets},
    UnitWord{u"tin", u"tin", u"tins", &L::unitTin, &L::unitTins},
    UnitWord{u"packet", u"packet", u"packets", &L::unitPacket, &L::unitPackets},
    UnitWord{u"ear", u"ear", u"ears", &L::unitEar, &L::unitEars},
    UnitWord{u"rib", u"rib", u"ribs", &L::unitRib, &L::unitRibs},
    UnitWord{u"strip", u"strip", u"strips", &L::unitStrip, &L::unitStrips},
    UnitWord{u"loaf", u"loaf", u"loaves", &L::unitLoaf, &L::unitLoaves},
    UnitWord{u"drop", u"drop", u"drops", &L::unitDrop, &L::unitDrops},
    UnitWord{u"dessertspoon", u"dessertspoon|dsp|dstspn", u"dessertspoons|dsps", &L::unitDessertspoon,
        &L::unitDessertspoons},
    UnitWord{u"sachet", u"sachet", u"sachets", &L::unitSachet, &L::unitSachets},
    UnitWord{u"envelope", u"envelope", u"envelopes", &L::unitEnvelope, &L::unitEnvelopes},
    UnitWord{u"tub", u"tub", u"tubs", &L::unitTub, &L::unitTubs},
    UnitWord{u"knob", u"knob", u"knobs", &L::unitKnob, &L::unitKnobs},
    UnitWord{u"wedge", u"wedge", u"wedges", &L::unitWedge, &L::unitWedges},

    UnitWord{u"whole", u"whole", u"", &L::unitWhole, nullptr, std::nullopt, false},
    UnitWord{u"large", u"large", u"", &L::unitLarge, nullptr, std::nullopt, false},
    UnitWord{u"medium", u"medium", u"", &L::unitMedium, nullptr, std::nullopt, false},
    UnitWord{u"small", u"small", u"", &L::unitSmall, nullptr, std::nullopt, false},

    // Spanish and German: read, and kept as written.
    UnitWord{u"", u"taza|tazas|cucharada|cucharadas|cda|cdta|cucharadita|cucharaditas|pizca", u""},
    UnitWord{u"", u"diente|dientes|cabeza|cabezas|manojo|manojos|lata|latas|paquete|paquetes", u""},
    UnitWord{u"", u"rebanada|rebanadas|pieza|piezas|entero", u""},
    UnitWord{u"", u"tasse|tassen|esslöffel|el|teelöffel|tl|prise|spritzer|zehe|zehen", u""},
    UnitWord{u"", u"köpf|köpfe|bund|dose|dosen|packung|packungen|scheibe|scheiben|stück|ganz", u""},
    UnitWord{u"", u"päckchen|tütchen|beutel|becher|würfel|msp|zweig|zweige|glas|gläser|knolle|knollen", u""},
    UnitWord{u"", u"spalte|spalten|dessertlöffel|sobre|sobres|tarrina|tarrinas|gajo|gajos|ramita|ramitas", u""},
};

// Splits a "|" list of the table into its spellings, so "oz|ounce" gives "oz" and "ounce".
QStringList spellingsOf(std::u16string_view list)
{
    // Splitting an empty text gives one empty string, not none; without this return, entries with
    // no plural would register "" as a spelling.
    if (list.empty())
        return {};
    return QStringView(list).toString().split(u'|');
}

// Drops all white space, so that "fl oz" and "floz" share the key "floz". The table is filled with
// such keys, and a word with a space has to pass through here to be found.
QString lookupKey(QStringView word)
{
    QString key = word.toString();
    key.removeIf([](QChar c) { return c.isSpace(); });
    return key;
}

// Every spelling of every entry, sizes and Spanish and German words included, whether or not it is
// read from lines. The values keep a pointer into kUnitWords and remember which of the two lists
// the spelling came from.
const QHash<QString, UnitSpelling>& spellings()
{
    static const QHash<QString, UnitSpelling> table = [] {
        QHash<QString, UnitSpelling> out;
        for (const UnitWord& unit : kUnitWords) {
            const QString canonical = QStringView(unit.canonical).toString();
            for (const QString& word : spellingsOf(unit.singular))
                out.insert(lookupKey(word), {&unit, false, canonical});
            // An insert replaces an earlier value with the same key, so a spelling repeated in a
            // later entry, or in both lists of one entry, would take the last one's unit and
            // plural flag.
            for (const QString& word : spellingsOf(unit.plural))
                out.insert(lookupKey(word), {&unit, true, canonical});
        }
        return out;
    }();
    return table;
}

// Case folding as an ECMAScript pattern that ignores case compares: a letter outside ASCII
// whose other case is in ASCII (the Kelvin sign, the long s) matches no ASCII letter, so it folds
// to a character that no spelling holds.
char16_t foldedForUnit(char16_t c)
{
    // ASCII letters are folded by arithmetic: 'A' (65) becomes 'a' (97). Everything else below
    // 0x80 stays as it is.
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    // Capitals outside ASCII still have to fold, or "STÜCK" would not find "stück".
    const char16_t lower = QChar(c).toLower().unicode();
    // The Kelvin sign lower-cases to a plain "k" and is turned into 0xFFFF here; the long s is
    // already lower case and stays itself, which no spelling contains either.
    return lower < 0x80 ? char16_t(0xFFFF) : lower;
}

// Used for the character after a unit word, where a digit or "_" also means that the word goes on:
// "cup2" and "cup_a" are no cups.
bool isAsciiWordCharacter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// Decides how far a word reaches. Letters outside ASCII belong to it, so "gäste" is read whole and
// looked up as one word instead of stopping after "g".
bool isWordLetter(char16_t c)
{
    if (c < 0x80)
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    return QChar(c).isLetter();
}

// No spelling is longer; a longer word is no unit.
constexpr qsizetype kLongestWord = 24;

// The letters of the word at `from`, folded, into `buffer`; its length (0 when it is no word or
// longer than any spelling).
qsizetype foldedWordAt(QStringView text, qsizetype from, char16_t (&buffer)[kLongestWord])
{
    qsizetype n = 0;
    for (qsizetype i = from; i < text.size() && isWordLetter(text[i].unicode()); ++i) {
        // Tested before the write, so a word of exactly 24 letters fills the buffer and a 25th
        // letter gives 0 instead of running past its end.
        if (n == kLongestWord)
            return 0;
        buffer[n++] = foldedForUnit(text[i].unicode());
    }
    // The buffer has no terminator; callers must pair it with this length.
    return n;
}

// What reading needs to know about a spelling. With glueOnly set, the match counts only if the
// caller says the text stands directly against its number.
struct ReadableSpelling {
    const UnitWord* unit = nullptr;
    bool glueOnly = false;
};

// A spelling of several words, by its first word: the words after it.
struct LaterWords {
    // For "fluid ounces", filed under "fluid", this holds just "ounces".
    std::vector<std::u16string> words;
    ReadableSpelling spelling;
};

// Looked up by the word's view, without making a string of it.
struct WordHash {
    using is_transparent = void;
    // A string view hashes to the same value as the string with the same characters, which is what
    // lets a view of the stack buffer find a stored string key.
    std::size_t operator()(std::u16string_view word) const { return std::hash<std::u16string_view>{}(word); }
};

// The first map holds each readable spelling with its spaces taken out ("floz"); the second holds
// only spellings of several words, under their first word, for texts that put a dot or white space
// between them.
struct ReadableSpellings {
    std::unordered_map<std::u16string, ReadableSpelling, WordHash, std::equal_to<>> whole;
    std::unordered_map<std::u16string, std::vector<LaterWords>, WordHash, std::equal_to<>> byFirstWord;
};

// Gives the stored form of a unit whose entry has no canonical word: "Tazas" becomes "tazas".
QString cleanSpelling(QStringView written)
{
    QString cleaned = written.toString().toLower();
    cleaned.remove(u'.');
    return jsTrim(cleaned);
}

// The subset of spellings that readUnitWord accepts, with the words split up in advance so that a
// read does no splitting of its own.
const ReadableSpellings& readableSpellings()
{
    static const ReadableSpellings table = [] {
        ReadableSpellings out;
        for (const UnitWord& unit : kUnitWords) {
            // Entries with both flags off, such as "large" and "whole", are left out, so they can
            // never be taken for the unit of a line.
            if (!unit.readFromLines && !unit.readWhenGlued)
                continue;
            // "in" and "mm" have readFromLines off and readWhenGlued on, which makes them
            // glue-only: "2in" reads as inches while "in the pan" does not.
            const ReadableSpelling readable{&unit, !unit.readFromLines};
            for (const QString& spelling : spellingsOf(unit.singular) + spellingsOf(unit.plural)) {
                const QStringList words = spelling.split(u' ');
                // The joined form goes in for every spelling; for a single word it is the word
                // itself. Unlike the insert in the other table, emplace keeps the first entry when
                // a key repeats.
                out.whole.emplace(words.join(QString()).toStdU16String(), readable);
                if (words.size() < 2)
                    continue;
                LaterWords later{{}, readable};
                // Starts at 1 because the first word becomes the key of the list.
                for (qsizetype i = 1; i < words.size(); ++i)
                    later.words.push_back(words[i].toStdU16String());
                out.byFirstWord[words.first().toStdU16String()].push_back(std::move(later));
            }
        }
        // Longest first, as the pattern's alternatives were.
        for (auto& [first, laterList] : out.byFirstWord) {
            // Orders candidates by the letters in their later words: under "fluid", "ounces" (6)
            // comes before "ounce" (5). Being stable, it keeps candidates of equal length in table
            // order.
            std::stable_sort(laterList.begin(), laterList.end(), [](const LaterWords& a, const LaterWords& b) {
                auto length = [](const LaterWords& l) {
                    std::size_t n = 0;
                    for (const auto& w : l.words)
                        n += w.size();
                    return n;
                };
                return length(a) > length(b);
            });
        }
        return out;
    }();
    return table;
}

// Where a unit word that ends at `end` stops: its dot taken along; -1 when the word goes on or a
// hyphen joins it to a word.
qsizetype unitWordEnd(QStringView text, qsizetype end)
{
    // At the end of the text nothing can continue the word, so the end is returned unchanged.
    if (end < text.size()) {
        const char16_t next = text[end].unicode();
        if (isAsciiWordCharacter(next))
            return -1;
        // "rib-eye" is a name; "g-300g" is the first end of a range.
        if (next == u'-' && !(end + 1 < text.size() && text[end + 1] >= u'0' && text[end + 1] <= u'9'))
            return -1;
        // Only one dot is taken: "cup." gives 4, and so does "cup..", which leaves the second dot
        // to the caller.
        if (next == u'.')
            return end + 1;
    }
    return end;
}

} // namespace

// A view of the constant table, not a copy; pointers to its entries may be kept.
std::span<const UnitWord> unitWords()
{
    return kUnitWords;
}

UnitSpelling findUnitSpelling(const QString& cleanedWord)
{
    const auto& table = spellings();
    auto found = table.constFind(cleanedWord);
    // The keys hold no white space, so "fl oz" misses at first and is tried again as "floz".
    // Single words, the usual case, need only one lookup.
    if (found == table.cend() && cleanedWord.contains(u' '))
        found = table.constFind(lookupKey(cleanedWord));
    return found == table.cend() ? UnitSpelling{} : *found;
}

// The unit must begin at the first character: leading white space, a digit or a sign gives no word
// and so no result. The caller skips the number and any space after it, and says through glued
// whether there was none.
std::optional<UnitWordAt> readUnitWord(QStringView text, bool glued)
{
    char16_t first[kLongestWord];
    const qsizetype firstLength = foldedWordAt(text, 0, first);
    if (firstLength == 0)
        return std::nullopt;
    // Looks into the local buffer, so it must not outlive this call.
    const std::u16string_view firstWord(first, std::size_t(firstLength));
    const ReadableSpellings& table = readableSpellings();
    // The last check shared by both ways of matching: it applies the glue rule, then what may
    // follow the word. The end passed in lies just behind the last letter, and the length returned
    // may be one more for a dot.
    const auto accept = [&](const ReadableSpelling& spelling, qsizetype end) -> std::optional<UnitWordAt> {
        if (spelling.glueOnly && !glued)
            return std::nullopt;
        const qsizetype taken = unitWordEnd(text, end);
        if (taken < 0)
            return std::nullopt;
        // The canonical words live as long as the program: no copy is made of them.
        QString canonical = spelling.unit->canonical.empty()
            ? cleanSpelling(text.first(end))
            : QString::fromRawData(reinterpret_cast<const QChar*>(spelling.unit->canonical.data()),
                  qsizetype(spelling.unit->canonical.size()));
        return UnitWordAt{spelling.unit, taken, std::move(canonical)};
    };

    // "fl. oz": the first word, an optional dot and white space, then each later word.
    if (const auto later = table.byFirstWord.find(firstWord); later != table.byFirstWord.end()) {
        for (const LaterWords& candidate : later->second) {
            // Each candidate starts again behind the first word, since a failed one may already
            // have moved on. In "fl. oz." the position goes from 2 past the dot and the space to
            // 4, then past "oz" to 6; the closing dot makes the length 7.
            qsizetype at = firstLength;
            bool matched = true;
            for (const std::u16string& word : candidate.words) {
                // At most one dot is skipped before the white space, so "fl..oz" fails at the
                // second dot.
                if (at < text.size() && text[at] == u'.')
                    ++at;
                while (at < text.size() && isJsWhiteSpace(text[at].unicode()))
                    ++at;
                char16_t next[kLongestWord];
                const qsizetype nextLength = foldedWordAt(text, at, next);
                // No letters at this place, or too many, gives an empty view, which equals no
                // later word.
                if (std::u16string_view(next, std::size_t(nextLength)) != word) {
                    matched = false;
                    break;
                }
                at += nextLength;
            }
            if (matched) {
                // A refusal here, for example because of a hyphen after the word, does not end the
                // search: the remaining candidates and the single-word lookup still get their
                // turn.
                if (auto found = accept(candidate.spelling, at))
                    return found;
            }
        }
    }
    // Reached by single words and by spellings written together such as "floz". The whole word
    // must match; no shorter unit is looked for inside it.
    if (const auto whole = table.whole.find(firstWord); whole != table.whole.end())
        return accept(whole->second, firstLength);
    return std::nullopt;
}

} // namespace quillmere
