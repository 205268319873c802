/*
 * Judges single lines of recipe text with word tables and patterns. Two functions add weighted
 * signs into a score from 0 to 1 for how much a line reads like an instruction or an ingredient,
 * while the validity and likelihood tests give a plain yes or no without using those scores. Both
 * kinds draw on the same verb, unit and fraction tables, which are built on first use and not
 * changed afterwards. Some functions lower-case their input and others expect that from the
 * caller, so check this before adding a call.
 */
#include "services/import/text/recipe_line_classifier.h"

#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <algorithm>

namespace quillmere {

namespace {

// Words that head a section or name a field rather than being an item of their own.
const QStringList& headerWords()
{
    // Compared with a whole line, trimmed and lower-cased, so new entries must be in lower case.
    // "Notes" is caught, "Notes on flour" is not.
    static const QStringList words{
        u"ingredients"_qs, u"directions"_qs, u"instructions"_qs, u"method"_qs, u"steps"_qs,
        u"notes"_qs, u"tips"_qs, u"recipe"_qs, u"servings"_qs, u"serves"_qs, u"yield"_qs,
        u"prep time"_qs, u"cook time"_qs, u"total time"_qs, u"nutrition"_qs};
    return words;
}

// Words that describe an ingredient but are none on their own line.
const QStringList& sizeAndPreparationWords()
{
    // Also matched against the whole line: "large" alone is refused as an ingredient, "large eggs"
    // is not.
    static const QStringList words{
        u"medium"_qs, u"large"_qs, u"small"_qs, u"optional"_qs, u"fresh"_qs, u"dried"_qs,
        u"chopped"_qs, u"minced"_qs, u"diced"_qs, u"sliced"_qs, u"cubed"_qs, u"grated"_qs,
        u"to taste"_qs, u"as needed"_qs, u"for garnish"_qs, u"or more"_qs};
    return words;
}

bool startsWithFraction(QStringView line)
{
    // The empty test guards front(), which needs at least one character.
    return !line.isEmpty() && RecipeLineClassifier::unicodeFractions().contains(line.front());
}

bool containsFraction(QStringView line)
{
    const QStringView fractions = RecipeLineClassifier::unicodeFractions();
    return std::any_of(line.begin(), line.end(), [&](QChar c) { return fractions.contains(c); });
}

// A piece of a line as the verb table is keyed: everything but ASCII word characters dropped,
// so an accented verb ("sauté") keeps no match.
QString verbKey(QStringView piece)
{
    // Punctuation stuck to a word disappears, so "stir," is looked up as "stir". Case is left
    // alone, which is why callers lower-case first.
    static const JsRegExp nonWord(u"[^\\w]");
    return nonWord.replaceAll(piece, u"");
}

// Shared by both verb tests, so they cut a line into words in the same way.
const JsRegExp& whiteSpaceRun()
{
    static const JsRegExp pattern(u"\\s+");
    return pattern;
}

} // namespace

// The verbs are in lower case and matched as whole words, so "chopped" does not count as "chop".
// Some entries are also nouns, such as "oil" and "cream", and an ingredient line can therefore
// contain an action verb.
const QSet<QString>& RecipeLineClassifier::actionVerbs()
{
    static const QSet<QString> verbs = [] {
        static const char16_t* const kVerbs[] = {
            u"add", u"adjust", u"bake", u"baste", u"beat", u"blend", u"boil", u"braise", u"bread",
            u"bring", u"broil", u"brown", u"brush", u"carve", u"check", u"chill", u"chop", u"coat",
            u"combine", u"cook", u"cool", u"cover", u"cream", u"crisp", u"crush", u"cube", u"cut",
            u"dice", u"dip", u"divide", u"drain", u"drizzle", u"drop", u"dry", u"dust", u"fillet",
            u"flip", u"fold", u"freeze", u"fry", u"garnish", u"glaze", u"grate", u"grease",
            u"grill", u"grind", u"heat", u"julienne", u"keep", u"knead", u"layer", u"let", u"line",
            u"make", u"marinate", u"mash", u"measure", u"melt", u"mince", u"mix", u"moisten",
            u"oil", u"pack", u"pat", u"peel", u"place", u"poach", u"pour", u"preheat", u"prepare",
            u"press", u"process", u"puree", u"put", u"reduce", u"refrigerate", u"remove", u"rest",
            u"return", u"rinse", u"rise", u"roast", u"roll", u"rub", u"saute", u"scoop", u"scrape",
            u"sear", u"season", u"serve", u"set", u"shake", u"shape", u"shred", u"simmer", u"skim",
            u"slice", u"soak", u"soften", u"spoon", u"spread", u"sprinkle", u"squeeze", u"steam",
            u"steep", u"stir", u"strain", u"stuff", u"taste", u"thaw", u"thread", u"toast", u"top",
            u"toss", u"transfer", u"trim", u"turn", u"using", u"warm", u"wash", u"weigh", u"whip",
            u"whisk", u"wrap"};
        QSet<QString> set;
        for (const char16_t* verb : kVerbs)
            set.insert(QString::fromUtf16(verb));
        return set;
    }();
    return verbs;
}

// In lower case, and including phrases such as "fl oz" as well as size words, so "2 large eggs"
// counts as having a unit.
const QStringList& RecipeLineClassifier::measurementUnits()
{
    static const QStringList units{
        u"cup"_qs, u"cups"_qs, u"c"_qs, u"tablespoon"_qs, u"tablespoons"_qs, u"tbsp"_qs,
        u"tbsps"_qs, u"tbs"_qs, u"tb"_qs, u"teaspoon"_qs, u"teaspoons"_qs, u"tsp"_qs, u"tsps"_qs,
        u"ts"_qs, u"t"_qs, u"fluid ounce"_qs, u"fluid ounces"_qs, u"fl oz"_qs, u"fl. oz"_qs,
        u"pint"_qs, u"pints"_qs, u"pt"_qs, u"quart"_qs, u"quarts"_qs, u"qt"_qs, u"gallon"_qs,
        u"gallons"_qs, u"gal"_qs, u"milliliter"_qs, u"milliliters"_qs, u"ml"_qs, u"liter"_qs,
        u"liters"_qs, u"litre"_qs, u"litres"_qs, u"l"_qs, u"deciliter"_qs, u"deciliters"_qs,
        u"dl"_qs, u"ounce"_qs, u"ounces"_qs, u"oz"_qs, u"pound"_qs, u"pounds"_qs, u"lb"_qs,
        u"lbs"_qs, u"gram"_qs, u"grams"_qs, u"g"_qs, u"kilogram"_qs, u"kilograms"_qs, u"kg"_qs,
        u"milligram"_qs, u"milligrams"_qs, u"mg"_qs, u"pinch"_qs, u"pinches"_qs, u"dash"_qs,
        u"dashes"_qs, u"clove"_qs, u"cloves"_qs, u"slice"_qs, u"slices"_qs, u"piece"_qs,
        u"pieces"_qs, u"pc"_qs, u"pcs"_qs, u"bunch"_qs, u"bunches"_qs, u"sprig"_qs, u"sprigs"_qs,
        u"head"_qs, u"heads"_qs, u"stalk"_qs, u"stalks"_qs, u"can"_qs, u"cans"_qs,
        u"package"_qs, u"packages"_qs, u"pkg"_qs, u"pkgs"_qs, u"jar"_qs, u"jars"_qs, u"box"_qs,
        u"boxes"_qs, u"bag"_qs, u"bags"_qs, u"bottle"_qs, u"bottles"_qs, u"stick"_qs,
        u"sticks"_qs, u"cube"_qs, u"cubes"_qs, u"drop"_qs, u"drops"_qs, u"handful"_qs,
        u"handfuls"_qs, u"large"_qs, u"medium"_qs, u"small"_qs};
    return units;
}

QStringView RecipeLineClassifier::unicodeFractions()
{
    // The view points at a string literal, so it stays valid for the whole run. Each fraction is
    // one UTF-16 unit, which lets callers compare it with a single QChar.
    return u"\u00BD\u00BC\u00BE\u2153\u2154\u215B\u215C\u215D\u215E\u2155\u2156\u2157\u2158\u2159\u215A";
}

bool RecipeLineClassifier::containsMeasurementUnit(QStringView line)
{
    // One alternation finds what trying each unit with its own boundaries would: a match needs a
    // boundary on both sides of one unit's literal text, and every alternative is tried at every
    // position.
    static const JsRegExp units = [] {
        // Escaping matters for "fl. oz", whose dot would otherwise match any character.
        QStringList escaped;
        for (const QString& unit : measurementUnits())
            escaped.append(JsRegExp::escape(unit));
        return JsRegExp(QString(u"\\b(?:"_qs + escaped.join(u'|') + u")\\b"_qs), JsRegExp::IgnoreCase);
    }();
    // The word boundaries keep a unit from matching inside a longer word: "2 cups flour" has one,
    // "12 cupcakes" does not.
    return units.test(line.toString().toLower());
}

// Expects lower-case text without leading white space. The text up to the first white space is
// looked up, so "stir, then cook" is tested as "stir", while a leading space would make that first
// word empty and the answer false.
bool RecipeLineClassifier::startsWithActionVerb(QStringView text)
{
    const qsizetype end = [&] {
        const auto space = whiteSpaceRun().exec(text);
        return space ? space->index() : text.size();
    }();
    return actionVerbs().contains(verbKey(text.first(end)));
}

// Lower-cases the line itself, unlike startsWithActionVerb, and tests each piece between white
// space.
bool RecipeLineClassifier::containsActionVerb(QStringView line)
{
    const QStringList pieces = whiteSpaceRun().split(line.toString().toLower());
    const QSet<QString>& verbs = actionVerbs();
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const QString& piece) { return verbs.contains(verbKey(piece)); });
}

// A case-sensitive search for each word anywhere in the text, inside longer words too. An empty
// list gives false.
bool RecipeLineClassifier::matchesAny(QStringView text, const QStringList& words)
{
    return std::any_of(words.begin(), words.end(),
                       [&](const QString& word) { return text.contains(word); });
}

// "Bake for 25 minutes." gets 0.4 for containing a verb, 0.3 for starting with it, 0.2 for the
// duration and 0.1 for the full stop, together 1.0. The penalty for short lines can push the sum
// below zero, which the final clamp lifts to 0.
double RecipeLineClassifier::instructionScore(QStringView line)
{
    static const JsRegExp duration(u"\\d+\\s*(minutes?|mins?|hours?|hrs?|seconds?|secs?)");
    static const JsRegExp temperature(u"\\d+\\s*°?\\s*[FCfc]");
    static const JsRegExp secondClause(u"[.;,]\\s+[A-Z]");
    const qsizetype n = line.size();
    const QString lower = line.toString().toLower();
    // Added in this order and clamped only after the sum: the thresholds see 0.2 + 0.1 as the
    // double it is.
    double score = n > 40 ? 0.2 : 0.0;
    if (n > 80)
        score += 0.1;
    if (n < 15)
        score -= 0.3;
    if (containsActionVerb(line))
        score += 0.4;
    // Takes the lower-cased copy because the verb lookup does not fold case. A leading verb
    // therefore earns this on top of the 0.4 above.
    if (startsWithActionVerb(lower))
        score += 0.3;
    if (duration.test(lower))
        score += 0.2;
    if (temperature.test(line))
        score += 0.2;
    if (line.endsWith(u'.'))
        score += 0.1;
    // Needs the line in its original case, since a capital letter marks the new clause.
    if (secondClause.test(line))
        score += 0.1;
    return std::clamp(score, 0.0, 1.0);
}

double RecipeLineClassifier::ingredientScore(QStringView line)
{
    static const JsRegExp leadingDigit(u"^\\d");
    static const JsRegExp leadingFraction(u"^\\d+/\\d+");
    static const JsRegExp fraction(u"\\d+/\\d+");
    static const JsRegExp sentenceBreak(u"\\.\\s+[A-Z]");
    const qsizetype n = line.size();
    double score = n < 100 ? 0.1 : 0.0;
    if (n < 60)
        score += 0.1;
    if (n > 150)
        score -= 0.3;
    if (leadingDigit.test(line))
        score += 0.3;
    if (startsWithFraction(line))
        score += 0.3;
    // Overlaps with other tests on purpose of the sum: "1/2 cup" collects the leading digit, this
    // and the plain fraction test below.
    if (leadingFraction.test(line))
        score += 0.3;
    if (containsMeasurementUnit(line))
        score += 0.3;
    if (containsFraction(line))
        score += 0.2;
    if (fraction.test(line))
        score += 0.2;
    if (!sentenceBreak.test(line))
        score += 0.1;
    if (!containsActionVerb(line))
        score += 0.1;
    return std::clamp(score, 0.0, 1.0);
}

bool RecipeLineClassifier::isValidIngredient(QStringView line)
{
    static const JsRegExp onlyDigits(u"^\\d+$");
    static const JsRegExp onlyNumbersAndPunctuation(u"^[\\d\\s\\.\\,\\-\\/\\(\\)]+$");
    static const JsRegExp asciiLetter(u"[a-zA-Z]");
    if (line.size() < 3)
        return false;
    if (onlyDigits.test(line))
        return false;
    const QString lower = jsTrim(line).toLower();
    if (headerWords().contains(lower) || sizeAndPreparationWords().contains(lower))
        return false;
    // Shorter lines are already gone, so this drops words of exactly three characters. "1 l" is as
    // short but has a space and goes on.
    if (!line.contains(u' ') && line.size() < 4)
        return false;
    // Refuses amounts without a thing to measure, such as "1 1/2" or "(2-3)".
    if (onlyNumbersAndPunctuation.test(line))
        return false;
    // A closing colon marks a subheading such as "For the sauce:".
    if (line.endsWith(u':'))
        return false;
    return asciiLetter.test(line);
}

bool RecipeLineClassifier::isValidInstruction(QStringView line)
{
    static const JsRegExp bareNumber(u"^\\d+\\.?$");
    if (line.size() < 10)
        return false;
    if (bareNumber.test(line))
        return false;
    if (headerWords().contains(jsTrim(line).toLower()))
        return false;
    // Two spaces stand for at least three words in normally spaced text: "Season well" is long
    // enough but has one space and is refused.
    return line.count(u' ') >= 2;
}

// A line must open with an amount and must not open with a verb. After that a unit settles it, and
// without one the line has to be short and free of sentence breaks.
bool RecipeLineClassifier::isLikelyIngredientLine(QStringView line)
{
    static const JsRegExp leadingDigit(u"^\\d");
    // The white space after the word is required, so "another onion" does not pass as "an".
    static const JsRegExp leadingCountWord(u"^(a|an|one|two|three|four|five|six|seven|eight|half)\\s",
                                           JsRegExp::IgnoreCase);
    static const JsRegExp sentenceBreak(u"[.!?]\\s+\\S");
    // Trimming comes first because the tests below look at the first character or the first word.
    const QString trimmed = jsTrim(line);
    const qsizetype n = trimmed.size();
    if (n < 3 || n > 80)
        return false;
    if (startsWithActionVerb(trimmed.toLower()))
        return false;
    if (!leadingDigit.test(trimmed) && !startsWithFraction(trimmed) && !leadingCountWord.test(trimmed))
        return false;
    if (containsMeasurementUnit(trimmed))
        return true;
    // Lets "3 eggs" through while the numbered step "1. Heat the pan" fails, because its dot
    // followed by a word reads as a sentence break.
    return n < 45 && !sentenceBreak.test(trimmed);
}

} // namespace quillmere
