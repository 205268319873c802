#include "services/import/text/structured_text_parser.h"

#include "services/import/web/course_category_detector.h"
#include "services/import/text/recipe_line_classifier.h"
#include "services/import/text/social_titles.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QList>

#include <algorithm>
#include <limits>
#include <vector>

namespace quillmere {

namespace {

constexpr JsRegExp::Flags kHeaderFlags = JsRegExp::IgnoreCase | JsRegExp::Multiline;

// Scores above these send a line of text without headers to a list.
constexpr double kParseThreshold = 0.4;
constexpr double kFallbackThreshold = 0.3;

// Only the first lines of a text may give a plain-line title.
constexpr qsizetype kTitleLines = 5;
constexpr qsizetype kMinTitle = 4;
constexpr qsizetype kMaxPlainTitle = 150;
constexpr qsizetype kMinDescription = 20;
constexpr qsizetype kMaxDescription = 500;
constexpr qsizetype kMinFallbackLine = 3;
// A method of this many lines with at least two ingredient-like ones holds the ingredients.
constexpr qsizetype kMinMisfiledMethod = 3;
constexpr qsizetype kMinMisfiledIngredients = 2;
constexpr int kMaxServings = 50;

const JsRegExp& bulletMarker()
{
    static const JsRegExp pattern(u"^[\\-\\*•◦▪]\\s+");
    return pattern;
}

const JsRegExp& numberMarker()
{
    static const JsRegExp pattern(u"^\\d+[\\.\\)]\\s+");
    return pattern;
}

// One kind of section header: any of its patterns, each anchored with ^ and $ in multiline mode.
// A line without a line terminator has one line start and one line end, so there the patterns
// act as they would without the flag; joined into one alternation, anchored at the start, they
// take a single attempt instead of one search per pattern over every position.
class HeaderPatterns {
public:
    HeaderPatterns(std::initializer_list<const char16_t*> patterns)
    {
        QStringList alternatives;
        m_multiline.reserve(patterns.size());
        for (const char16_t* pattern : patterns) {
            m_multiline.emplace_back(QStringView(pattern), kHeaderFlags);
            alternatives.append(QStringLiteral("(?:") + QString::fromUtf16(pattern) + u')');
        }
        m_singleLine = JsRegExp(alternatives.join(u'|'), JsRegExp::IgnoreCase);
    }

    bool matches(QStringView line) const
    {
        if (!hasLineTerminator(line))
            return m_singleLine.test(line);
        return std::any_of(m_multiline.begin(), m_multiline.end(),
                           [&](const JsRegExp& pattern) { return pattern.test(line); });
    }

private:
    static bool hasLineTerminator(QStringView line)
    {
        return std::any_of(line.begin(), line.end(), [](QChar c) {
            return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
        });
    }

    std::vector<JsRegExp> m_multiline;
    JsRegExp m_singleLine{u""};
};

// ASCII digits into an int; none when the number does not fit.
std::optional<int> checkedNumber(QStringView digits)
{
    int value = 0;
    for (QChar c : digits) {
        const int digit = c.unicode() - u'0';
        if (value > (std::numeric_limits<int>::max() - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Minutes of a time phrase's number and unit; none when they do not fit an int, so that one
// absurd number costs the time, not the recipe.
std::optional<int> minutesOf(const JsMatch& m)
{
    const std::optional<int> n = checkedNumber(m.captured(1));
    if (!n || !m.captured(2).toLower().startsWith(u'h'))
        return n;
    if (*n > std::numeric_limits<int>::max() / 60)
        return std::nullopt;
    return *n * 60;
}

std::optional<int> timeIn(const JsRegExp& pattern, QStringView line)
{
    const auto m = pattern.exec(line);
    return m ? minutesOf(*m) : std::nullopt;
}

std::optional<QString> servingsIn(QStringView line)
{
    static const JsRegExp nutrition(u"\\b(macros?|nutrition|calor(?:ie|y)|kcal|protein|carbs?|fat|sugar|sodium)\\b");
    static const JsRegExp wordFirst(
        u"(?:^|[\\s(])(?:serves?|servings?|yields?|makes?|portions?)\\s*:?\\s*(\\d+(?:\\s*-\\s*\\d+)?)",
        JsRegExp::IgnoreCase);
    static const JsRegExp numberFirst(u"(?:^|[\\s(])(\\d+(?:\\s*-\\s*\\d+)?)\\s*(?:serves?|servings?|portions?)\\b",
                                      JsRegExp::IgnoreCase);
    static const JsRegExp leadingNumber(u"^\\s*(\\d+(?:\\s*-\\s*\\d+)?)");
    // A nutrition line's "per serving" is no yield.
    if (nutrition.test(line.toString().toLower()))
        return std::nullopt;
    auto m = wordFirst.exec(line);
    if (!m)
        m = numberFirst.exec(line);
    if (!m)
        return std::nullopt;
    const auto number = leadingNumber.exec(m->captured(1));
    if (!number)
        return std::nullopt;
    const QString value = jsTrim(number->captured(1));
    if (value.contains(u'-'))
        return value;
    const std::optional<int> count = checkedNumber(value);
    if (!count || *count < 1 || *count > kMaxServings)
        return std::nullopt;
    return value;
}

// The parse's working state, one per call.
struct ParseState {
    QString title = QStringLiteral("Untitled Recipe");
    bool titleFound = false;
    TextSection section = TextSection::Unknown;
    std::optional<QString> description;
    std::optional<QString> servings;
    std::optional<int> prepTimeMinutes;
    std::optional<int> cookTimeMinutes;
    QStringList ingredients;
    QStringList instructions;
    QStringList notes;
    bool hasSectionHeaders = false;
    bool sectionSeen = false;
};

// Takes the title from the line when it can give one; true when the line was used.
bool takeTitle(ParseState& state, QStringView line, qsizetype lineNumber)
{
    static const JsRegExp markdownTitle(u"^#{1,2}\\s+(.+)$");
    if (const auto m = markdownTitle.exec(line)) {
        state.title = StructuredTextParser::cleanMarkdown(m->captured(1));
        state.titleFound = true;
        return true;
    }
    if (lineNumber >= kTitleLines || StructuredTextParser::isListItem(line) || line.size() < kMinTitle)
        return false;
    if (auto social = SocialTitles::extractSocialTitle(line)) {
        state.title = *social;
    } else if (line.size() < kMaxPlainTitle) {
        state.title = StructuredTextParser::cleanMarkdown(line);
    } else {
        return false;
    }
    state.titleFound = true;
    return true;
}

void takeMetadata(ParseState& state, const TextMetadata& metadata)
{
    if (metadata.servings)
        state.servings = metadata.servings;
    if (metadata.prepTimeMinutes)
        state.prepTimeMinutes = metadata.prepTimeMinutes;
    if (metadata.cookTimeMinutes)
        state.cookTimeMinutes = metadata.cookTimeMinutes;
}

// In a text with section headers, prose above the first of them is the recipe's introduction,
// not its first step, unless it reads as an order ("Preheat the oven ...").
bool opensTheRecipe(const ParseState& state, const QString& cleaned)
{
    return state.hasSectionHeaders && !state.sectionSeen && !state.description && state.instructions.isEmpty()
        && cleaned.size() > kMinDescription && cleaned.size() < kMaxDescription
        && !RecipeLineClassifier::startsWithActionVerb(cleaned.toLower());
}

void file(ParseState& state, const QString& cleaned)
{
    switch (state.section) {
    case TextSection::Ingredients: state.ingredients.append(cleaned); return;
    case TextSection::Instructions: state.instructions.append(cleaned); return;
    case TextSection::Notes: state.notes.append(cleaned); return;
    case TextSection::Unknown: break;
    }
    if (RecipeLineClassifier::ingredientScore(cleaned) > kParseThreshold) {
        state.ingredients.append(cleaned);
    } else if (opensTheRecipe(state, cleaned)) {
        state.description = cleaned;
    } else if (RecipeLineClassifier::instructionScore(cleaned) > kParseThreshold) {
        state.instructions.append(cleaned);
    } else if (!state.description && cleaned.size() > kMinDescription && cleaned.size() < kMaxDescription) {
        state.description = cleaned;
    }
}

void readLine(ParseState& state, QStringView rawLine, qsizetype lineNumber)
{
    static const JsRegExp rule(u"^[-=_]{3,}$");
    static const JsRegExp wikiImage(u"^!\\[\\[.*\\]\\]$");
    static const JsRegExp subHeading(u"^#{2,6}\\s+");
    const QString line = jsTrim(rawLine);
    if (line.isEmpty() || rule.test(line) || wikiImage.test(line))
        return;
    if (const TextSection header = StructuredTextParser::detectSectionHeader(line);
        header != TextSection::Unknown) {
        state.section = header;
        state.sectionSeen = true;
        return;
    }
    // "## Make ahead" inside a section is a sub-heading; before any header it is scored.
    if (state.section != TextSection::Unknown && subHeading.test(line))
        return;
    // The title comes before metadata: a first line "Serves 4" is the title.
    if (!state.titleFound && takeTitle(state, line, lineNumber))
        return;
    if (const auto metadata = StructuredTextParser::extractMetadata(line)) {
        takeMetadata(state, *metadata);
        return;
    }
    const QString cleaned =
        StructuredTextParser::cleanMarkdown(jsTrim(StructuredTextParser::cleanListMarkers(line)));
    if (!cleaned.isEmpty())
        file(state, cleaned);
}

// A method without ingredients often opens with them ("2 cups flour", "1 egg").
void moveMisfiledIngredients(ParseState& state)
{
    if (!state.ingredients.isEmpty() || state.instructions.size() < kMinMisfiledMethod)
        return;
    QStringList ingredients;
    QStringList instructions;
    for (const QString& line : std::as_const(state.instructions))
        (RecipeLineClassifier::isLikelyIngredientLine(line) ? ingredients : instructions).append(line);
    if (ingredients.size() < kMinMisfiledIngredients)
        return;
    state.ingredients = ingredients;
    state.instructions = instructions;
}

QStringList validLines(const QStringList& lines, bool (*valid)(QStringView))
{
    QStringList out;
    for (const QString& line : lines) {
        QString trimmed = jsTrim(line);
        if (valid(trimmed))
            out.append(std::move(trimmed));
    }
    return out;
}

} // namespace

ImportedRecipe StructuredTextParser::parseStructuredText(QStringView text)
{
    ParseState state;
    for (QStringView line : text.tokenize(u'\n')) {
        if (detectSectionHeader(jsTrim(line)) != TextSection::Unknown) {
            state.hasSectionHeaders = true;
            break;
        }
    }
    qsizetype lineNumber = 0;
    for (QStringView line : text.tokenize(u'\n'))
        readLine(state, line, lineNumber++);
    if (state.ingredients.isEmpty() && state.instructions.isEmpty()) {
        ImportedRecipe fallback = aggressiveParse(text);
        state.ingredients = std::move(fallback.ingredients);
        state.instructions = std::move(fallback.instructions);
    }
    moveMisfiledIngredients(state);
    ImportedRecipe recipe(state.title, cleanIngredients(state.ingredients),
                          cleanInstructions(state.instructions),
                          {.description = state.description,
                           .prepTimeMinutes = state.prepTimeMinutes,
                           .cookTimeMinutes = state.cookTimeMinutes,
                           .servings = state.servings,
                           .notes = state.notes.isEmpty() ? std::nullopt
                                                          : std::optional(state.notes.join(u'\n'))});
    CourseCategoryDetector::detectCourseAndCategory(recipe);
    return recipe;
}

ImportedRecipe StructuredTextParser::aggressiveParse(QStringView text)
{
    QStringList ingredients;
    QStringList instructions;
    for (QStringView rawLine : text.tokenize(u'\n')) {
        const QString line = jsTrim(rawLine);
        if (line.isEmpty())
            continue;
        // Markdown before list markers here, the other way round from the parse.
        const QString cleaned = jsTrim(cleanListMarkers(cleanMarkdown(line)));
        if (cleaned.size() < kMinFallbackLine)
            continue;
        const double ingredient = RecipeLineClassifier::ingredientScore(cleaned);
        const double instruction = RecipeLineClassifier::instructionScore(cleaned);
        if (ingredient > instruction && ingredient > kFallbackThreshold) {
            if (RecipeLineClassifier::isValidIngredient(cleaned))
                ingredients.append(cleaned);
        } else if (instruction > kFallbackThreshold && RecipeLineClassifier::isValidInstruction(cleaned)) {
            instructions.append(cleaned);
        }
    }
    return ImportedRecipe(QStringLiteral("Imported Recipe"), ingredients, instructions);
}

TextSection StructuredTextParser::detectSectionHeader(QStringView line)
{
    static const HeaderPatterns ingredientHeaders({
        u"^#{1,6}\\s*\\S{0,3}\\s*ingredients?\\s*:?\\s*$",
        u"^\\*{0,2}ingredients?\\*{0,2}\\s*:?\\s*$",
        u"^ingredients?\\s*:?\\s*$",
        u"^ingredients?\\b[\\w\\s,'&()/-]{0,40}:?\\s*$",
        u"^what\\s+you'?ll?\\s+need\\s*:?\\s*$",
        u"^you'?ll?\\s+need\\s*:?\\s*$",
        u"^shopping\\s+list\\s*:?\\s*$",
        u"^for\\s+the\\s+[\\w\\s,'&()/-]{1,40}?:?\\s*$",
    });
    static const HeaderPatterns instructionHeaders({
        u"^#{1,6}\\s*\\S{0,3}\\s*(instructions?|directions?|method|steps?|preparation|how\\s+to\\s+make|procedure)\\s*:?\\s*$",
        u"^\\*{0,2}(instructions?|directions?|method|steps?)\\*{0,2}\\s*:?\\s*$",
        u"^(instructions?|directions?|method|steps?|preparation|how\\s+to\\s+make|to\\s+make|procedure)\\s*:?\\s*$",
    });
    static const HeaderPatterns notesHeaders({
        u"^#{1,6}\\s*\\S{0,3}\\s*(notes?|tips?|variations?|chef'?s?\\s+notes?|cook'?s?\\s+notes?)\\s*:?\\s*$",
        u"^(notes?|tips?|variations?)\\s*:?\\s*$",
    });
    const QString trimmed = jsTrim(line);
    if (ingredientHeaders.matches(trimmed))
        return TextSection::Ingredients;
    if (instructionHeaders.matches(trimmed))
        return TextSection::Instructions;
    if (notesHeaders.matches(trimmed))
        return TextSection::Notes;
    return TextSection::Unknown;
}

std::optional<TextMetadata> StructuredTextParser::extractMetadata(QStringView line)
{
    static const JsRegExp prep(u"(?:prep(?:aration)?\\s*(?:time)?)\\s*:?\\s*(\\d+)\\s*(minutes?|mins?|hours?|hrs?)",
                               JsRegExp::IgnoreCase);
    static const JsRegExp cook(u"(?:cook(?:ing)?\\s*(?:time)?)\\s*:?\\s*(\\d+)\\s*(minutes?|mins?|hours?|hrs?)",
                               JsRegExp::IgnoreCase);
    static const JsRegExp total(u"(?:total\\s*(?:time)?|time)\\s*:?\\s*(\\d+)\\s*(minutes?|mins?|hours?|hrs?)",
                                JsRegExp::IgnoreCase);
    // Every phrase needs a digit and its words; without them a pattern cannot match, and most
    // lines are spared the searches. Case-insensitive containment finds at least what the
    // patterns' ASCII case folding does.
    if (!std::any_of(line.begin(), line.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const auto mentions = [&](std::initializer_list<QStringView> words) {
        return std::any_of(words.begin(), words.end(),
                           [&](QStringView word) { return line.contains(word, Qt::CaseInsensitive); });
    };
    const bool timeUnit = mentions({u"min", u"hour", u"hr"});
    TextMetadata metadata;
    if (mentions({u"serv", u"yield", u"make", u"portion"}))
        metadata.servings = servingsIn(line);
    if (timeUnit && mentions({u"prep"}))
        metadata.prepTimeMinutes = timeIn(prep, line);
    if (timeUnit && mentions({u"cook"}))
        metadata.cookTimeMinutes = timeIn(cook, line);
    if (!metadata.prepTimeMinutes && !metadata.cookTimeMinutes && timeUnit && mentions({u"total", u"time"}))
        metadata.cookTimeMinutes = timeIn(total, line);
    if (!metadata.servings && !metadata.prepTimeMinutes && !metadata.cookTimeMinutes)
        return std::nullopt;
    return metadata;
}

QString StructuredTextParser::cleanMarkdown(QStringView line)
{
    // Each replaced by its group 1: emphasis, wiki links (target kept, alias dropped), links
    // (text kept), code spans.
    // Each pattern needs its mark character, so lines without it skip the pattern: most lines
    // carry no Markdown at all.
    struct Step {
        char16_t mark;
        JsRegExp pattern;
    };
    static const Step kept[] = {
        {u'*', JsRegExp(u"\\*\\*([^*]+)\\*\\*")},
        {u'*', JsRegExp(u"\\*([^*]+)\\*")},
        {u'_', JsRegExp(u"__([^_]+)__")},
        {u'_', JsRegExp(u"_([^_]+)_")},
        {u'[', JsRegExp(u"\\[\\[([^\\]|]+)(?:\\|[^\\]]+)?\\]\\]")},
        {u'[', JsRegExp(u"\\[([^\\]]+)\\]\\([^)]+\\)")},
        {u'`', JsRegExp(u"`([^`]+)`")},
    };
    // What the link step left of image embeds, such as those with empty alt text.
    static const JsRegExp imageEmbed(u"!\\[.*?\\][\\[(].*?[\\])]");
    static const JsRegExp leadingEmoji(u"^(?:[\\u{1F300}-\\u{1F9FF}\\u{2600}-\\u{27BF}\\u{FE0F}\\u{200D}]+\\s*)",
                                       JsRegExp::Unicode);
    QString out = line.toString();
    for (const Step& step : kept) {
        if (out.contains(QChar(step.mark)))
            out = step.pattern.replaceAll(out, u"$1");
    }
    if (out.contains(u'!'))
        out = imageEmbed.replaceAll(out, u"");
    if (!out.isEmpty())
        out = leadingEmoji.replaceFirst(out, u"");
    return jsTrim(out);
}

QStringList StructuredTextParser::cleanIngredients(const QStringList& lines)
{
    return validLines(lines, &RecipeLineClassifier::isValidIngredient);
}

QStringList StructuredTextParser::cleanInstructions(const QStringList& lines)
{
    return validLines(lines, &RecipeLineClassifier::isValidInstruction);
}

bool StructuredTextParser::isListItem(QStringView line)
{
    static const JsRegExp emptyCheckbox(u"^\\[\\s?\\]\\s+");
    return bulletMarker().test(line) || numberMarker().test(line) || emptyCheckbox.test(line);
}

QString StructuredTextParser::cleanListMarkers(QStringView line)
{
    static const JsRegExp checkbox(u"^\\[\\s?[xX]?\\]\\s*");
    QString out = bulletMarker().replaceFirst(line, u"");
    out = numberMarker().replaceFirst(out, u"");
    return checkbox.replaceFirst(out, u"");
}

} // namespace quillmere
