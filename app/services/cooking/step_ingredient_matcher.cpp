/*
 * Decides which ingredients belong to a step by comparing word stems of ingredient names, section
 * headings and step texts. The constructor works in a fixed order: it parts items from headings,
 * prepares each step's text, fills a table of which item is named in which step, and then gives
 * the steps their sections. Names and steps pass through the same canonicalisation and stemmer
 * before they are compared, so a change to one side alone would stop them matching. The lookups
 * combine the finished table with the section rules.
 */
#include "services/cooking/step_ingredient_matcher.h"

#include "services/ingredients/food_synonyms.h"
#include "services/recipe_view/recipe_sections.h"
#include "utils/accent_folding.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"

#include <QHash>

#include <algorithm>

namespace quillmere {
namespace {

// Looked up before the suffix rules in stem(). Those would cut "knives" to "knif" while the
// singular "knife" stays whole, and the two would no longer match.
const QHash<QString, QString>& irregularPlurals()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("potatoes"), QStringLiteral("potato")},
        {QStringLiteral("tomatoes"), QStringLiteral("tomato")},
        {QStringLiteral("mangoes"), QStringLiteral("mango")},
        {QStringLiteral("halves"), QStringLiteral("half")},
        {QStringLiteral("leaves"), QStringLiteral("leaf")},
        {QStringLiteral("loaves"), QStringLiteral("loaf")},
        {QStringLiteral("knives"), QStringLiteral("knife")},
        {QStringLiteral("selves"), QStringLiteral("self")},
        {QStringLiteral("calves"), QStringLiteral("calf")},
    };
    return table;
}

// Names are compared after canonicalisation, which folds accents, so each stop word counts in
// its folded form as well ("gewürfelt" is "gewurfelt" by then).
const QSet<QString>& stopWords()
{
    // Names are checked against this set before stemming, so singular and plural are listed
    // separately, as with "cup" and "cups".
    static const QSet<QString> words = [] {
        static const char16_t* const kWords[] = {u"the", u"and", u"for", u"with", u"cut", u"all",
            u"into", u"from", u"some", u"large", u"small", u"medium", u"whole", u"half", u"cup",
            u"cups", u"tablespoon", u"tablespoons", u"teaspoon", u"teaspoons", u"pound", u"pounds",
            u"ounce", u"ounces", u"piece", u"pieces", u"fresh", u"dried", u"frozen", u"canned",
            u"raw", u"cooked", u"sliced", u"diced", u"chopped", u"minced", u"grated", u"shredded",
            u"crushed", u"ground", u"peeled", u"seeded", u"deveined", u"trimmed", u"boneless",
            u"skinless", u"optional", u"taste", u"needed", u"purpose", u"divided", u"packed",
            u"lightly", u"finely", u"roughly", u"thinly", u"thickly", u"softened", u"melted",
            u"room", u"temperature", u"und", u"mit", u"für", u"alle", u"frisch", u"getrocknet",
            u"groß", u"große", u"klein", u"kleine", u"mittel", u"ganz", u"halb", u"tasse",
            u"tassen", u"stück", u"stücke", u"geschnitten", u"gewürfelt", u"gehackt", u"fein",
            u"nach", u"geschmack", u"bedarf", u"con", u"para", u"todo", u"toda", u"fresco",
            u"fresca", u"seco", u"seca", u"grande", u"pequeño", u"pequeña", u"mediano", u"mediana",
            u"entero", u"entera", u"medio", u"media", u"taza", u"tazas", u"trozo", u"trozos",
            u"cortado", u"cortada", u"picado", u"picada", u"opcional", u"gusto", u"necesario"};
        QSet<QString> set;
        for (const char16_t* word : kWords) {
            const QString text = QString::fromUtf16(word);
            set.insert(text);
            set.insert(foldAccents(text));
        }
        return set;
    }();
    return words;
}

bool isScoringSeparator(char16_t c)
{
    switch (c) {
    case u',': case u'.': case u'-': case u'\u2014': case u'\u2013': case u';': case u':':
    case u'!': case u'?': case u'(': case u')': case u'/':
        return true;
    default:
        return isJsWhiteSpace(c);
    }
}

// Section words are looked for in steps split the same way, but a slash does not split there.
bool isStepSectionSeparator(char16_t c)
{
    return c != u'/' && isScoringSeparator(c);
}

bool isNameSeparator(char16_t c)
{
    return c == u',' || c == u'/' || c == u'(' || c == u')' || isJsWhiteSpace(c);
}

bool isSectionNameSeparator(char16_t c)
{
    return c == u',' || isJsWhiteSpace(c);
}

// Hands each non-empty run between separators to onPiece. The loop goes one past the last
// character so that a text without a closing separator still yields its last piece. The pieces are
// views into text, so a callback that keeps one has to copy it.
template <typename Separator, typename Piece>
void forEachPiece(QStringView text, Separator isSeparator, Piece onPiece)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isSeparator(text[i].unicode())) {
            if (i > start)
                onPiece(text.mid(start, i - start));
            start = i + 1;
        }
    }
}

template <typename Separator>
QSet<QString> stemSet(QStringView text, Separator isSeparator)
{
    QSet<QString> stems;
    forEachPiece(text, isSeparator, [&](QStringView piece) {
        if (piece.size() > 2)
            stems.insert(StepIngredientMatcher::stem(piece));
    });
    return stems;
}

struct ScoringName {
    QString canonical;
    QStringList words;
    // The word the name is about ("vinegar" in "rice vinegar"); empty when no word counts.
    QString head;
};

// Words that join a head to what follows it: "juice of a lime", "aceite de oliva".
bool isJoiningWord(QStringView word)
{
    // The three-letter entries, such as "del" and "von", are long enough to be taken for a head if
    // they were not listed here.
    static const QSet<QString> words{QStringLiteral("of"), QStringLiteral("de"), QStringLiteral("di"),
        QStringLiteral("du"), QStringLiteral("des"), QStringLiteral("del"), QStringLiteral("della"),
        QStringLiteral("da"), QStringLiteral("do"), QStringLiteral("von")};
    return words.contains(word.toString().toLower());
}

bool endsNamePart(char16_t c)
{
    return c == u',' || c == u'(' || c == u'/';
}

// Makes two passes over the canonical name: the first collects the stems of the counted words, the
// second finds the head. A canonical "olive oil, extra virgin" gives the words olive, oil, extra
// and virgin; the second pass ends at the comma and overwrites "olive" with "oil".
ScoringName scoringName(const QString& name)
{
    ScoringName result;
    result.canonical = jsTrim(canonicalizeFoodText(name));
    forEachPiece(result.canonical, isNameSeparator, [&](QStringView piece) {
        if (piece.size() < 3 || stopWords().contains(piece.toString()))
            return;
        QString stemmed = StepIngredientMatcher::stem(piece);
        if (stemmed.size() > 2)
            result.words.append(std::move(stemmed));
    });
    // The head is the last counted word before a comma or bracket (what follows them describes
    // the food) or before a joining word; in "sesame oil" it is "oil", never "sesame".
    const qsizetype partEnd = std::find_if(result.canonical.cbegin(), result.canonical.cend(),
                                  [](QChar c) { return endsNamePart(c.unicode()); })
        - result.canonical.cbegin();
    // Set once a joining word follows a head, after which the remaining pieces are ignored: in
    // "juice of a lime" the head stays "juice". A joining word before any head is skipped.
    bool joined = false;
    forEachPiece(QStringView(result.canonical).first(partEnd), isNameSeparator, [&](QStringView piece) {
        if (joined)
            return;
        if (isJoiningWord(piece)) {
            joined = !result.head.isEmpty();
            return;
        }
        if (piece.size() < 3 || stopWords().contains(piece.toString()))
            return;
        QString stemmed = StepIngredientMatcher::stem(piece);
        if (stemmed.size() > 2)
            result.head = std::move(stemmed);
    });
    // Needed when the part before the first comma, bracket or slash has no counted word. In "large
    // (ripe) mango" that part is the stop word "large", so the last word of the whole name,
    // "mango", becomes the head.
    if (result.head.isEmpty() && !result.words.isEmpty())
        result.head = result.words.last();
    return result;
}

struct ScoringStep {
    QString canonical;
    QSet<QString> words;
};

bool scores(const ScoringName& name, const ScoringStep& step)
{
    if (name.canonical.isEmpty())
        return false;
    // A name of several words found verbatim counts at once. One-word names go on to the stem
    // test, since a plain substring search would find "rice" in "licorice".
    if (name.canonical.contains(u' ') && step.canonical.contains(name.canonical))
        return true;
    // A shared word is not enough: "rice vinegar" is no rice, "sesame oil" no sesame seeds.
    if (name.words.isEmpty() || !step.words.contains(name.head))
        return false;
    qsizetype hits = 0;
    for (const QString& word : name.words) {
        if (step.words.contains(word))
            ++hits;
    }
    if (hits == 0)
        return false;
    // Names of one or two counted words need just the head. Longer ones need at least half their
    // words: of three, one hit is 0.33 and fails, two are 0.67 and pass; of four, two hits are
    // exactly 0.5 and pass.
    return !(name.words.size() > 2 && double(hits) / double(name.words.size()) < 0.5);
}

// Strips a leading "for the", "para la" or "für die", so "For the Glaze" becomes {"glaze"}.
// Accents are kept, as they are in the step words this set is compared with.
QSet<QString> sectionWords(const QString& sectionName)
{
    static const JsRegExp prefix(
        uR"(^(for\s+the\s+|para\s+(el|la|los|las)\s+|für\s+(den|die|das)\s+))", JsRegExp::IgnoreCase);
    return stemSet(prefix.replaceFirst(sectionName.toLower(), u""), isSectionNameSeparator);
}

} // namespace

// The order of the rules matters, as "ies" and "ves" also end in "es". The length checks spare
// short words: "pies" has four letters, skips the "ies" rule and just loses its "s". "boxes"
// becomes "box" because that base ends in x, while "grapes" has the base "grap" and so loses the
// "s" alone. A double s is kept, as in "glass".
QString StepIngredientMatcher::stem(QStringView word)
{
    const QString w = jsTrim(word.toString().toLower());
    const qsizetype n = w.size();
    if (n <= 3)
        return w;
    if (const auto irregular = irregularPlurals().constFind(w); irregular != irregularPlurals().constEnd())
        return *irregular;
    if (w.endsWith(u"ies") && n > 4)
        return w.left(n - 3) + u'y';
    if (w.endsWith(u"ves") && n > 4)
        return w.left(n - 3) + u'f';
    if (w.endsWith(u"es") && n > 4) {
        const QString base = w.left(n - 2);
        for (const char16_t* ending : {u"o", u"c", u"sh", u"ch", u"x", u"z"}) {
            if (base.endsWith(QStringView(ending)))
                return base;
        }
        return w.left(n - 1);
    }
    if (w.endsWith(u's') && !w.endsWith(u"ss"))
        return w.left(n - 1);
    return w;
}

StepIngredientMatcher::StepIngredientMatcher(const QList<Ingredient>& ingredients, const QList<Step>& steps)
    : m_ingredients(ingredients), m_stepCount(steps.size())
{
    // Sections: the nearest heading above each item, and the distinct heading names in order.
    QString current;
    QStringList sectionNames;
    for (qsizetype row = 0; row < ingredients.size(); ++row) {
        const Ingredient& ingredient = ingredients[row];
        if (isSectionHeading(ingredient.notes)) {
            current = ingredient.name;
            if (!sectionNames.contains(current))
                sectionNames.append(current);
        } else {
            // A row above the first heading gets an empty section, which ingredientsForStep()
            // accepts on steps of any section. The row number counts headings too, as callers
            // index the full list.
            m_items.append({row, current, false});
        }
    }
    if (m_items.isEmpty() || m_stepCount == 0)
        return;

    QList<ScoringStep> scoringSteps;
    QStringList lowerSteps;
    QList<QSet<QString>> sectionStepWords;
    for (const Step& step : steps) {
        ScoringStep scoring;
        scoring.canonical = canonicalizeFoodText(step.instruction);
        scoring.words = stemSet(scoring.canonical, isScoringSeparator);
        scoringSteps.append(std::move(scoring));
        const QString lower = step.instruction.toLower();
        sectionStepWords.append(stemSet(lower, isStepSectionSeparator));
        lowerSteps.append(lower);
    }

    // One run of flags per item: with 4 steps, item 2 at step 1 is at 2 * 4 + 1 = 9.
    m_named.assign(std::size_t(m_items.size() * m_stepCount), false);
    for (qsizetype item = 0; item < m_items.size(); ++item) {
        const ScoringName name = scoringName(ingredients[m_items[item].row].name);
        for (qsizetype step = 0; step < m_stepCount; ++step) {
            const bool named = scores(name, scoringSteps[step]);
            m_named[std::size_t(item * m_stepCount + step)] = named;
            m_items[item].namedAnywhere = m_items[item].namedAnywhere || named;
        }
    }

    QList<std::pair<QString, QSet<QString>>> keptSections;
    for (const QString& sectionName : sectionNames) {
        QSet<QString> words = sectionWords(sectionName);
        if (!words.isEmpty())
            keptSections.append({sectionName, std::move(words)});
    }
    // The stems link a heading "Berries" to a step with "berries": both become "berry", which the
    // raw text does not contain. The plain search also finds a word inside a longer one, as
    // "dough" in "sourdough".
    const auto stepNames = [&](qsizetype step, const QSet<QString>& words) {
        return std::any_of(words.begin(), words.end(), [&](const QString& word) {
            return sectionStepWords[step].contains(word) || lowerSteps[step].contains(word);
        });
    };
    // A step that names no section stays in that of the step before it. If it names several, the
    // first in heading order wins.
    QString inherited;
    for (qsizetype step = 0; step < m_stepCount; ++step) {
        for (const auto& [sectionName, words] : keptSections) {
            if (stepNames(step, words)) {
                inherited = sectionName;
                break;
            }
        }
        m_stepSection.append(inherited);
    }
    // Worked out apart from m_stepSection, because a step that names two sections belongs to one
    // of them but can be the first step for both.
    for (const auto& [sectionName, words] : keptSections) {
        for (qsizetype step = 0; step < m_stepCount; ++step) {
            if (stepNames(step, words)) {
                m_sectionFirstStep.insert(sectionName, step);
                break;
            }
        }
    }
}

bool StepIngredientMatcher::isNamedInStep(qsizetype ingredientIndex, qsizetype stepIndex) const
{
    if (stepIndex < 0 || stepIndex >= m_stepCount)
        return false;
    // The flags are indexed by item, not by row, so the item has to be found first. A heading's
    // row matches no item and gives false.
    for (qsizetype item = 0; item < m_items.size(); ++item) {
        if (m_items[item].row == ingredientIndex)
            return m_named[std::size_t(item * m_stepCount + stepIndex)];
    }
    return false;
}

QString StepIngredientMatcher::sectionOfStep(qsizetype stepIndex) const
{
    return m_stepSection.value(stepIndex);
}

QList<Ingredient> StepIngredientMatcher::ingredientsForStep(qsizetype stepIndex) const
{
    QList<Ingredient> shown;
    // The check for no items protects the index below: without items m_stepSection stays empty
    // even when there are steps.
    if (stepIndex < 0 || stepIndex >= m_stepCount || m_items.isEmpty())
        return shown;
    const QString& stepSection = m_stepSection[stepIndex];
    for (qsizetype item = 0; item < m_items.size(); ++item) {
        const IngredientInfo& info = m_items[item];
        bool include = false;
        if (m_named[std::size_t(item * m_stepCount + stepIndex)]) {
            include = stepSection.isEmpty() || info.section.isEmpty() || stepSection == info.section;
        } else {
            // An ingredient no step names falls back to the first step that names its section. The
            // -1 for a section without such a step equals no valid index, so the ingredient then
            // appears on no page.
            include = !info.section.isEmpty() && !info.namedAnywhere
                && m_sectionFirstStep.value(info.section, -1) == stepIndex;
        }
        if (include)
            shown.append(m_ingredients[info.row]);
    }
    return shown;
}

} // namespace quillmere
