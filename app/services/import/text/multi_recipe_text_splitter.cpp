/*
 * Splits recognised or pasted text into recipes by finding the lines that can open one, and rates
 * each result. parseOcrTextMulti cleans the text into lines, boundaryCandidates labels them,
 * chooseStarts picks the openings, and recipeFromSegment parses each slice, repairs its title,
 * finds its picture and scores it. Whenever too little is left to split, the text goes through
 * parseOcrText as one recipe. Line numbers count cleaned lines throughout, as OcrPages::startLines
 * does, so a change in which lines cleanOcrText drops also shifts the page lookup.
 */
#include "services/import/text/multi_recipe_text_splitter.h"

#include "services/import/text/recipe_line_classifier.h"
#include "services/import/text/structured_text_parser.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"
#include "utils/unicode_trim.h"

#include <algorithm>
#include <exception>

namespace quillmere {

namespace {

constexpr JsRegExp::Flags kIgnoreCase = JsRegExp::IgnoreCase;

// A start needs this many lines after the last chosen one, so a recipe's own second
// "Ingredients (for the sauce):" does not cut it in two.
constexpr qsizetype kMinLinesBetweenStarts = 15;
// In characters, after trimming. The test is strict: a segment of 60 is dropped, one of 61 is
// kept.
constexpr qsizetype kMinSegmentLength = 60;
// Limits the picture search to the page a recipe starts on and the two after it.
constexpr qsizetype kMaxPagesPerRecipe = 3;

// The kinds carry different weight in chooseStarts: the strong ones (see isStrong) can open a
// recipe, and InstructionsHeader confirms an opening. Yield, Time and PageBreak choose nothing
// there, but they count towards the minimum of six candidates in parseOcrTextMulti.
enum class BoundaryKind { Macros, IngredientsHeader, Yield, Time, InstructionsHeader, PageBreak, RecipeNumber };

// One labelled line; lineIndex is its zero-based position among the cleaned lines.
struct BoundaryCandidate {
    qsizetype lineIndex = 0;
    BoundaryKind kind = BoundaryKind::Macros;
};

bool isStrong(BoundaryKind kind)
{
    return kind == BoundaryKind::Macros || kind == BoundaryKind::IngredientsHeader
        || kind == BoundaryKind::RecipeNumber;
}

// The rules are joined into one pattern per condition they share (case, a length limit): a line
// goes when any of them matches, so one match call stands for several.
bool isClutter(const QString& line)
{
    // A clock, a status bar, a counter, a footer.
    static const JsRegExp anyLength(
        uR"(^(?:\d{1,2}:\d{2}(\s*(AM|PM))?(\s|$)|(5G|LTE|4G|WiFi|AT&T|T-Mobile|Verizon|Sprint|Vodafone|\d+%$)|\d+\s*(shares?|likes?|comments?|pins?|saves?|views?|followers?)$|(©|\(c\)|Copyright|All rights reserved|Powered by)))",
        kIgnoreCase);
    // Nothing but digits and symbols; a crumb trail cut short.
    static const JsRegExp symbols(uR"(^(?:[\d\W]+$|[A-Za-z]+\s*/\.{3}))");
    // Buttons and advert labels, as whole words: "Homemade Pizza" and "Adobo Chicken" are titles.
    static const JsRegExp shortLabels(
        uR"(^(Home|Back|Menu|Search|Share|Save|Print|Rate|Jump to Recipe|Pin It|Tweet|Email|Advertisement|Sponsored|Ad|ADVERTISEMENT)\b)",
        kIgnoreCase);
    // A notice phrase, not the bare word: "1 cup cookie crumbs" is an ingredient.
    static const JsRegExp cookieNotice(
        uR"((we use cookies|cookie policy|cookie settings|accept all|consent|privacy policy))", kIgnoreCase);

    const qsizetype n = line.size();
    // This also removes blank lines, so cleaned text has no empty line between its paragraphs.
    if (n < 3)
        return true;
    if (anyLength.test(line) || symbols.test(line))
        return true;
    if (line.contains(u"could not be found", Qt::CaseInsensitive))
        return true;
    // The length limit spares sentences that merely open with such a word: "Save the pasta water
    // for the sauce later" has 40 characters and stays.
    if (n < 30 && shortLabels.test(line))
        return true;
    // Capitals-only lines are kept: in a cookbook "CHOCOLATE CAKE" is the recipe's title.
    return n < 100 && cookieNotice.test(line);
}

// Bullets, symbols and quotes go; the fraction characters stay, since "½ cup sugar" is an amount.
const JsRegExp& leadingSymbols()
{
    // The fraction characters come from RecipeLineClassifier, so cleaning spares the same set that
    // its ingredient tests look for.
    static const JsRegExp pattern(QStringLiteral("^[^\\w\\d") + RecipeLineClassifier::unicodeFractions().toString()
                                  + QStringLiteral("]+"));
    return pattern;
}

// One pattern of anchored alternatives in rule order: the first alternative that matches names
// the kind, as testing the rules one by one would, for one match call per line.
std::optional<BoundaryKind> boundaryKind(const QString& untrimmed, const QString& line)
{
    // The ingredients rule wants more than the bare word: "Ingredients (serves 4)" and
    // "Ingredients: 2 eggs" match, "Ingredients:" alone does not. The method rule is tied to the
    // end of the line as well, so "Method:" matches and "Method of my aunt" does not.
    static const JsRegExp boundary(
        uR"(^(?:(?<macros>macros?\s+per\s+serving|nutrition\s*(facts|info|per)|\d+\s*(cal|kcal)(ories)?\b))"
        uR"(|(?<ingredients>ingredients?\s*[\(:](?:.*serving|.*portion|.*\d|.*for)|ingredients?\s*\())"
        uR"(|(?<yield>(serves?|yield[s]?|makes|servings?)\s*[:\s]\s*\d|(serves?|yield[s]?|makes)\s+\d))"
        uR"(|(?<time>(prep|cook|total|active|cooking)\s+time\s*:))"
        uR"(|(?<method>\s*(how\s+to\s+make|instructions?|method|directions?|steps?|preparation)\s*[:\s]*$))"
        uR"(|(?<number>recipe\s+\d+)))",
        kIgnoreCase);

    const std::optional<JsMatch> match = boundary.exec(line);
    if (match) {
        if (match->hasCaptured(u"macros"))
            return BoundaryKind::Macros;
        if (match->hasCaptured(u"ingredients"))
            return BoundaryKind::IngredientsHeader;
        if (match->hasCaptured(u"yield"))
            return BoundaryKind::Yield;
        if (match->hasCaptured(u"time"))
            return BoundaryKind::Time;
        if (match->hasCaptured(u"method"))
            return BoundaryKind::InstructionsHeader;
    }
    // A match that reaches this point can be nothing but the "recipe 12" rule. It is held back
    // until after this test because a page break outranks it.
    if (line == u"\f" || untrimmed.contains(u'\f'))
        return BoundaryKind::PageBreak;
    if (match)
        return BoundaryKind::RecipeNumber;
    return std::nullopt;
}

// An empty line counts as blank, since all_of is true for an empty range.
bool isBlank(QStringView line)
{
    return std::all_of(line.begin(), line.end(), [](QChar c) { return isTrimmedCharacter(c.unicode()); });
}

// Cleaned lines come trimmed already; trimming again would copy every line of a long text.
QString trimmed(const QString& line)
{
    // The empty test must come first, because front() and back() need at least one character.
    const bool untrimmed =
        !line.isEmpty() && (isTrimmedCharacter(line.front().unicode()) || isTrimmedCharacter(line.back().unicode()));
    return untrimmed ? unicodeTrim(line) : line;
}

// Gives at most one candidate per line, in ascending line order. chooseStarts depends on that
// order for its binary search and its distance test.
QList<BoundaryCandidate> boundaryCandidates(const QStringList& lines)
{
    QList<BoundaryCandidate> candidates;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = trimmed(lines[i]);
        if (line.isEmpty())
            continue;
        if (const auto kind = boundaryKind(lines[i], line))
            candidates.append({i, *kind});
    }
    return candidates;
}

// The lines that start a recipe, ascending.
QList<qsizetype> chooseStarts(const QList<BoundaryCandidate>& candidates, qsizetype lineCount)
{
    QList<qsizetype> strong;
    QList<qsizetype> methodHeaders;
    for (const BoundaryCandidate& candidate : candidates) {
        if (isStrong(candidate.kind))
            strong.append(candidate.lineIndex);
        else if (candidate.kind == BoundaryKind::InstructionsHeader)
            methodHeaders.append(candidate.lineIndex);
    }
    QList<qsizetype> starts;
    // A single strong line cannot mark two recipes, and an empty result sends parseOcrTextMulti to
    // its single-recipe path.
    if (strong.size() < 2)
        return starts;
    for (qsizetype k = 0; k < strong.size(); ++k) {
        const qsizetype s = strong[k];
        // The distance is measured from the last chosen start, not from the last candidate. With
        // strong lines at 0, 10 and 16 and the first chosen, 10 is skipped, but 16 is far enough
        // from 0 to be considered.
        if (!starts.isEmpty() && s < starts.last() + kMinLinesBetweenStarts)
            continue;
        // The next strong line bounds the search whether or not it is chosen later. With strong
        // lines at 40 and 42 and a method header at 50, the header confirms 42 but not 40.
        const qsizetype next = k + 1 < strong.size() ? strong[k + 1] : lineCount;
        // Binary search keeps this linear overall however many candidates there are.
        const auto header = std::upper_bound(methodHeaders.cbegin(), methodHeaders.cend(), s);
        const bool methodFollows = header != methodHeaders.cend() && *header < next;
        // The first strong line is taken even without a method header, so a first recipe that
        // lacks one still gets its start.
        if (methodFollows || k == 0)
            starts.append(s);
    }
    return starts;
}

// A slice of the cleaned lines, joined again. startLine keeps its place in the whole text, which
// the page lookup needs after the slice is cut out.
struct RecipeSegment {
    QString text;
    qsizetype startLine = 0;
};

std::optional<QString> bestPagePicture(const OcrPages& pages, qsizetype firstPage, qsizetype endPage)
{
    // The window is half open and ends at the nearest of three limits. From page 2, with the next
    // recipe on page 7 and 10 pictures, min(5, 7, 10) gives pages 2, 3 and 4. When the next recipe
    // starts on the same page the window is empty and no picture is chosen.
    const qsizetype last = std::min({firstPage + kMaxPagesPerRecipe, endPage, pages.imagePaths.size()});
    std::optional<QString> best;
    double bestScore = 0.0;
    for (qsizetype page = firstPage; page < last; ++page) {
        const std::optional<QString>& path = pages.imagePaths[page];
        if (!path || path->isEmpty())
            continue;
        const double score = page < pages.imageScores.size() ? pages.imageScores[page] : 0.0;
        // A score of -1 or lower rules the picture out, even when the window holds no other.
        if (score <= -1.0)
            continue;
        // The strict comparison keeps the earlier page on a tie. Testing for a missing best first
        // lets a picture scored -0.5 win when nothing better follows, although bestScore begins at
        // 0.
        if (!best || score > bestScore) {
            best = *path;
            bestScore = score;
        }
    }
    return best;
}

std::optional<ImportedRecipe> recipeFromSegment(const RecipeSegment& segment, const std::optional<OcrPages>& pages,
                                                const std::optional<qsizetype>& nextStartLine)
{
    try {
        ImportedRecipe recipe = StructuredTextParser::parseStructuredText(segment.text);
        // A slice that yields neither list is no recipe and is left out of the result. One of the
        // two is enough.
        if (recipe.ingredients.isEmpty() && recipe.instructions.isEmpty())
            return std::nullopt;
        // If no better line is found, the parsed title stays as it is.
        if (MultiRecipeTextSplitter::titleNeedsRecovery(recipe.title)) {
            if (auto title = MultiRecipeTextSplitter::recoverTitleFromSegment(segment.text))
                recipe.title = *title;
        }
        // Both lists are indexed by page, so page numbers found in startLines fit imagePaths only
        // when the lengths agree. Otherwise the recipe goes without a page picture.
        if (pages && pages->imagePaths.size() == pages->startLines.size()) {
            const qsizetype firstPage =
                MultiRecipeTextSplitter::findPageForLine(pages->startLines, segment.startLine).value_or(0);
            // The last segment has no successor, so its window may run to the last picture.
            const qsizetype endPage =
                nextStartLine ? MultiRecipeTextSplitter::findPageForLine(pages->startLines, *nextStartLine).value_or(0)
                              : pages->imagePaths.size();
            recipe.localImagePath = bestPagePicture(*pages, firstPage, endPage);
        }
        // Scoring comes after the title repair because a real title adds to the score.
        recipe.confidence = MultiRecipeTextSplitter::scoreParseConfidence(recipe, segment.text);
        return recipe;
    } catch (const std::exception&) {
        // One unreadable segment costs that recipe alone.
        return std::nullopt;
    }
}

// The yes-or-no filter in front of scoreCandidate: bestInRange scores only the lines that pass
// here.
bool looksLikeTitle(const QString& line)
{
    static const JsRegExp endsWithPunctuation(uR"([.,:!?;]$)");
    static const JsRegExp headerWords(
        uR"(^(ingredients?|how to make|macros|how to|method|instructions?|directions?|steps?|preparation|prep time|cook time|total time|serves?|yields?|makes|note[s]?|tip[s]?|nutrition))",
        kIgnoreCase);
    static const JsRegExp blurbOpening(
        uR"(^(one\s+of|a\s+(popular|simple|classic|delicious|quick|healthy|new|tasty|fresh|favorite)|an\s+|the\s+(most|best|easiest|tastiest|perfect)|if\s+you|when\s+you|truly|made\s+with|packed\s+with|perfect\s+for|great\s+for)\b)",
        kIgnoreCase);
    static const JsRegExp quantity(uR"(^\d+\s*(g|ml|oz|tbsp|tsp|cup|cups|kg|lb|lbs|tablespoon|teaspoon|cloves?)\b)",
                                   kIgnoreCase);
    static const JsRegExp bareNumber(uR"(^\d+\s*$)");

    const qsizetype n = line.size();
    // A title has 3 to 50 characters, no closing punctuation and at most one comma; two or more
    // suggest a list.
    if (n < 3 || n > 50 || endsWithPunctuation.test(line) || line.count(u',') >= 2)
        return false;
    if (headerWords.test(line) || blurbOpening.test(line) || quantity.test(line))
        return false;
    const auto letters = std::count_if(line.cbegin(), line.cend(), [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    });
    // At least half of the characters must be ASCII letters. "No. 12345" has 2 letters among 9
    // characters, and 4 < 9 rejects it.
    if (letters * 2 < n)
        return false;
    if (line.contains(u"://") || line.contains(u"www."))
        return false;
    return !bareNumber.test(line);
}

int scoreCandidate(const QString& line)
{
    const qsizetype n = line.size();
    int score = (n >= 15 && n <= 35) ? 30 : (n >= 10 && n <= 45) ? 20 : 10;
    score += int(std::clamp<qsizetype>(50 - n, 0, 50));
    qsizetype words = 0;
    qsizetype capitalised = 0;
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isJsWhiteSpace(line[i].unicode()))
            ++i;
        const qsizetype start = i;
        while (i < n && !isJsWhiteSpace(line[i].unicode()))
            ++i;
        // One-character pieces such as "a" or "&" count neither as words nor against the share of
        // capitals.
        if (i - start > 1) {
            ++words;
            capitalised += line[start] >= u'A' && line[start] <= u'Z';
        }
    }
    // Without a single real word the length points are discarded too.
    if (words == 0)
        return 0;
    // Whole-number forms of "at least three quarters" and, below, "at least half". "Soup of the
    // Day" has 2 capitals in 4 words: 8 >= 12 fails, 4 >= 4 holds, so it gets 20.
    if (capitalised * 4 >= words * 3)
        score += 40;
    else if (capitalised * 2 >= words)
        score += 20;
    if (words >= 2 && words <= 5)
        score += 20;
    else if (words == 6 || words == 7)
        score += 5;
    return score;
}

std::optional<QString> bestInRange(const QStringList& lines, qsizetype first, qsizetype end)
{
    std::optional<QString> best;
    int bestScore = 0;
    // Both ends are clamped to the list, so callers may pass a window that starts below zero or
    // runs past the last line. On equal scores the earliest line wins.
    for (qsizetype i = std::max<qsizetype>(first, 0); i < std::min(end, lines.size()); ++i) {
        if (!looksLikeTitle(lines[i]))
            continue;
        const int score = scoreCandidate(lines[i]);
        if (!best || score > bestScore) {
            best = lines[i];
            bestScore = score;
        }
    }
    return best;
}

template <typename Predicate>
std::optional<qsizetype> firstIndex(const QStringList& lines, Predicate matches)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (matches(lines[i]))
            return i;
    }
    return std::nullopt;
}

} // namespace

QList<ImportedRecipe> MultiRecipeTextSplitter::parseOcrTextMulti(QStringView text, const std::optional<OcrPages>& pages)
{
    // The fallback starts again from the text as given and does not use the page information.
    const auto single = [&] { return QList<ImportedRecipe>{parseOcrText(text)}; };

    const QStringList lines = cleanOcrText(text).split(u'\n');
    const QList<BoundaryCandidate> candidates = boundaryCandidates(lines);
    // Every kind of boundary counts here, the weak ones too. Text with fewer than six such lines
    // is taken as one recipe.
    if (candidates.size() < 6)
        return single();
    const QList<qsizetype> starts = chooseStarts(candidates, lines.size());
    if (starts.size() < 2)
        return single();

    QList<RecipeSegment> segments;
    for (qsizetype k = 0; k < starts.size(); ++k) {
        const qsizetype end = k + 1 < starts.size() ? starts[k + 1] : lines.size();
        RecipeSegment segment{lines.mid(starts[k], end - starts[k]).join(u'\n'), starts[k]};
        // A piece that is too short is dropped, not joined to its neighbour. The startLine values
        // of the others stay valid because they were set from the full line list.
        if (trimmed(segment.text).size() > kMinSegmentLength)
            segments.append(std::move(segment));
    }
    if (segments.size() < 2)
        return single();

    QList<ImportedRecipe> recipes;
    for (qsizetype k = 0; k < segments.size(); ++k) {
        // The page window ends where the next counting segment starts, recipe or not.
        std::optional<qsizetype> nextStart;
        if (k + 1 < segments.size())
            nextStart = segments[k + 1].startLine;
        if (auto recipe = recipeFromSegment(segments[k], pages, nextStart))
            recipes.append(std::move(*recipe));
    }
    // When no segment gave a recipe, the whole text is tried as one. A single surviving recipe is
    // returned by itself.
    return recipes.isEmpty() ? single() : recipes;
}

ImportedRecipe MultiRecipeTextSplitter::parseOcrText(QStringView text)
{
    const QString cleaned = cleanOcrText(text);
    ImportedRecipe recipe = StructuredTextParser::parseStructuredText(cleaned);
    // Scored against the cleaned text, the same text the parser saw, so clutter does not lower the
    // share of lines that were used.
    recipe.confidence = scoreParseConfidence(recipe, cleaned);
    return recipe;
}

QString MultiRecipeTextSplitter::cleanOcrText(QStringView text)
{
    QStringList kept;
    for (QStringView piece : text.split(u'\n')) {
        const QString line = unicodeTrim(piece);
        if (isClutter(line))
            continue;
        // Runs after the clutter test, so the patterns there see the line with its bullet. "• 2
        // eggs" becomes "2 eggs", and a line with nothing left is dropped.
        QString rest = leadingSymbols().replaceFirst(line, u"");
        if (!rest.isEmpty())
            kept.append(std::move(rest));
    }
    return kept.join(u'\n');
}

// Adds up signs of a complete parse. The largest terms are 0.1 for ingredient words, 0.1 for
// method words, 0.1 for a title, 0.2 for amounts, 0.25 for used lines, 0.15 for a plausible
// ingredient count and 0.1 for instructions, which make 1.0.
double MultiRecipeTextSplitter::scoreParseConfidence(const ImportedRecipe& recipe, QStringView text)
{
    static const JsRegExp ingredientWords(uR"((ingredients?|what you.?ll need))", kIgnoreCase);
    static const JsRegExp methodWords(uR"((instructions?|directions?|method|steps?|preparation|how to make))",
                                      kIgnoreCase);
    static const JsRegExp amount(uR"(\d|[½¼¾⅓⅔⅛⅜⅝⅞])");

    // Terms are added in this order and clamped only at the end, as the weights are tuned so.
    double score = 0.0;
    if (ingredientWords.test(text))
        score += 0.1;
    if (methodWords.test(text))
        score += 0.1;
    const QString title = recipe.title;
    // The two placeholder titles earn nothing, as they show that no title was found.
    if (!title.isEmpty() && title != u"Untitled Recipe" && title != u"Imported Recipe")
        score += 0.1;
    const qsizetype ingredients = recipe.ingredients.size();
    if (ingredients > 0) {
        const auto withAmount = std::count_if(recipe.ingredients.cbegin(), recipe.ingredients.cend(),
                                              [](const QString& line) { return amount.test(line); });
        // Scales with the share of ingredients that hold a digit or fraction: 6 of 8 give 0.2 *
        // 0.75 = 0.15.
        score += 0.2 * (double(withAmount) / double(ingredients));
    }
    qsizetype nonBlank = 0;
    for (QStringView line : text.split(u'\n'))
        nonBlank += !isBlank(line);
    if (nonBlank > 0) {
        // Compares the parsed items with the non-blank lines: 8 ingredients and 4 steps from 16
        // lines give 0.75, worth 0.1875. The clamp covers a parser that makes more items than
        // there were lines.
        const double ratio = double(ingredients + recipe.instructions.size()) / double(nonBlank);
        score += 0.25 * std::clamp(ratio, 0.0, 1.0);
    }
    if (ingredients >= 2 && ingredients <= 50)
        score += 0.15;
    if (!recipe.instructions.isEmpty())
        score += 0.1;
    return std::clamp(score, 0.0, 1.0);
}

bool MultiRecipeTextSplitter::titleNeedsRecovery(QStringView title)
{
    // Written in lower case without the ignore-case flag, so the title must be lower-cased before
    // the test, as the return below does.
    static const JsRegExp metadata(
        uR"(^macros?\s+per\s+serving|^nutrition\s+(facts|info|per)|^\d+\s*(cal|kcal)(ories)?\b|^ingredients?\s*[\(:]|^(how\s+to\s+make|instructions?|method|directions?|steps?|preparation)\s*[:\s]*$|^(serves?|yield[s]?|makes|servings?)\s*[:\s\d]|^(prep|cook|total|active|cooking)\s+time\s*:)");
    static const JsRegExp quantity(uR"(^\d+\s*(g|ml|oz|lb|lbs|tbsp|tsp|cup|cups|kg|tablespoon|teaspoon|cloves?)\b)",
                                   kIgnoreCase);
    static const JsRegExp bareNumber(uR"(^\d+\s*$)");

    const QString trimmed = unicodeTrim(title);
    if (trimmed.isEmpty() || trimmed == u"Untitled Recipe" || trimmed == u"Imported Recipe")
        return true;
    return metadata.test(trimmed.toLower()) || quantity.test(trimmed) || bareNumber.test(trimmed);
}

// Tries three windows and stops at the first that holds a title-like line: the eight lines above
// the method header, then everything between the ingredients line and that header, then twelve
// lines after the macros line or from the top.
std::optional<QString> MultiRecipeTextSplitter::recoverTitleFromSegment(QStringView text)
{
    static const JsRegExp methodHeader(uR"(^(how\s+to\s+make|instructions?|method|directions?|steps?|preparation)\s*[:\s]*$)",
                                       kIgnoreCase);
    static const JsRegExp ingredientsWord(uR"(^ingredients?)", kIgnoreCase);
    static const JsRegExp macrosLine(uR"(^macros?\s+per\s+serving)", kIgnoreCase);

    QStringList lines;
    for (QStringView line : text.split(u'\n'))
        lines.append(unicodeTrim(line));

    const auto method = firstIndex(lines, [](const QString& line) { return methodHeader.test(line); });
    // A header on the first line has nothing above it, so the search goes straight to the last
    // window.
    if (method && *method > 0) {
        if (auto title = bestInRange(lines, *method - 8, *method))
            return title;
        const auto ingredients = firstIndex(lines, [](const QString& line) { return ingredientsWord.test(line); });
        if (ingredients && *ingredients < *method) {
            if (auto title = bestInRange(lines, *ingredients + 1, *method))
                return title;
        }
    }
    const auto macros = firstIndex(lines, [](const QString& line) { return macrosLine.test(line); });
    const qsizetype begin = macros ? *macros + 1 : 0;
    return bestInRange(lines, begin, begin + 12);
}

std::optional<qsizetype> MultiRecipeTextSplitter::findPageForLine(const QList<qsizetype>& pageStartLines,
                                                                  qsizetype line)
{
    if (pageStartLines.isEmpty())
        return std::nullopt;
    const auto after = std::upper_bound(pageStartLines.cbegin(), pageStartLines.cend(), line);
    return after == pageStartLines.cbegin() ? 0 : qsizetype(after - pageStartLines.cbegin()) - 1;
}

} // namespace quillmere
