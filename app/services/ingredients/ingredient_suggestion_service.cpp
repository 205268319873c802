/*
 * Builds an in-memory index of ingredient names from two JSON lists and a built-in table, and
 * answers typed queries from it. load() reads both files, has a worker parse and clean them, then
 * merges the three sources into m_entries; until a load has ended, search() returns nothing.
 * Entries carry their folded texts, word positions and keys ready-made, so a search only compares
 * strings and sorts hits into four tiers. m_isLoading holds off a second load while one is
 * waiting, and m_assetLoaded ends loading for good after a success. A failed load leaves the
 * built-in rows searchable and may be repeated.
 */
#include "services/ingredients/ingredient_suggestion_service.h"

#include "services/ingredients/food_synonyms.h"
#include "utils/accent_folding.h"
#include "utils/diagnostics.h"
#include "utils/js_regexp.h"
#include "utils/js_string.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

namespace quillmere {

namespace {

constexpr std::u16string_view kLogTag = u"IngredientSuggestionService";

struct SupplementaryRow {
    const char16_t* name;
    const char16_t* category;
    // Null when the name itself serves as the keywords; supplementaryEntries() fills it in.
    const char16_t* keywords;
};

// Always offered, also when the asset cannot be read; a row replaces an asset entry of the same
// base key.
const std::array kSupplementary = {
    SupplementaryRow{u"A1 Steak Sauce", u"Condiments", u"a1 steak sauce a-1"},
    SupplementaryRow{u"Sriracha", u"Condiments", u"sriracha hot chili sauce"},
    SupplementaryRow{u"Ranch Dressing", u"Condiments", u"ranch dressing"},
    SupplementaryRow{u"Italian Dressing", u"Condiments", u"italian dressing"},
    SupplementaryRow{u"Caesar Dressing", u"Condiments", u"caesar dressing"},
    SupplementaryRow{u"Thousand Island Dressing", u"Condiments", nullptr},
    SupplementaryRow{u"Balsamic Vinaigrette", u"Condiments", u"balsamic vinaigrette dressing"},
    SupplementaryRow{u"Blue Cheese Dressing", u"Condiments", nullptr},
    SupplementaryRow{u"Honey Mustard", u"Condiments", u"honey mustard dressing"},
    SupplementaryRow{u"BBQ Sauce", u"Condiments", u"bbq barbecue sauce"},
    SupplementaryRow{u"Hot Sauce", u"Condiments", u"hot sauce pepper sauce"},
    SupplementaryRow{u"Tabasco", u"Condiments", u"tabasco hot sauce"},
    SupplementaryRow{u"Frank's Red Hot", u"Condiments", u"franks red hot sauce buffalo"},
    SupplementaryRow{u"Worcestershire Sauce", u"Condiments",
        u"worcestershire worchester wooster sauce lea perrins"},
    SupplementaryRow{u"Hoisin Sauce", u"Condiments", u"hoisin sauce chinese"},
    SupplementaryRow{u"Teriyaki Sauce", u"Condiments", u"teriyaki sauce japanese"},
    SupplementaryRow{u"Oyster Sauce", u"Condiments", u"oyster sauce chinese"},
    SupplementaryRow{u"Fish Sauce", u"Condiments", u"fish sauce thai nam pla"},
    SupplementaryRow{u"Ponzu Sauce", u"Condiments", u"ponzu sauce citrus soy"},
    SupplementaryRow{u"Chili Garlic Sauce", u"Condiments", u"chili garlic sauce"},
    SupplementaryRow{u"Sambal Oelek", u"Condiments", u"sambal oelek chili paste"},
    SupplementaryRow{u"Gochujang", u"Condiments", u"gochujang korean chili paste"},
    SupplementaryRow{u"Tahini", u"Condiments", u"tahini sesame paste"},
    SupplementaryRow{u"Hummus", u"Condiments", u"hummus houmous chickpea dip"},
    SupplementaryRow{u"Guacamole", u"Condiments", u"guacamole avocado dip"},
    SupplementaryRow{u"Salsa", u"Condiments", u"salsa"},
    SupplementaryRow{u"Pico de Gallo", u"Condiments", u"pico de gallo salsa fresca"},
    SupplementaryRow{u"Relish", u"Condiments", u"relish pickle"},
    SupplementaryRow{u"Tartar Sauce", u"Condiments", u"tartar sauce"},
    SupplementaryRow{u"Cocktail Sauce", u"Condiments", u"cocktail sauce shrimp"},
    SupplementaryRow{u"Steak Sauce", u"Condiments", u"steak sauce"},
    SupplementaryRow{u"Marinara Sauce", u"Condiments", u"marinara sauce pasta sauce"},
    SupplementaryRow{u"Alfredo Sauce", u"Condiments", u"alfredo sauce"},
    SupplementaryRow{u"Pesto", u"Condiments", u"pesto basil"},
    SupplementaryRow{u"Enchilada Sauce", u"Condiments", u"enchilada sauce mexican"},
    SupplementaryRow{u"Adobo Seasoning", u"Spices & Seasonings", u"adobo seasoning goya"},
    SupplementaryRow{u"Quinoa", u"Grains & Pasta", u"quinoa keenwa grain"},
    SupplementaryRow{u"Cornstarch", u"Baking", u"cornstarch corn starch thickener"},
    SupplementaryRow{u"Heavy Cream", u"Dairy", u"heavy cream whipping"},
    SupplementaryRow{u"Tilapia", u"Seafood", u"tilapia fish fillet"},
    SupplementaryRow{u"Green Onions", u"Produce", u"green onions scallions"},
    SupplementaryRow{u"Wonton Wrappers", u"International", u"wonton wrappers dumpling skins"},
    SupplementaryRow{u"Potato Chips", u"Snacks", u"potato chips crisps lays"},
    SupplementaryRow{u"Toilet Paper", u"Household", u"toilet paper bathroom tissue tp"},
    SupplementaryRow{u"Toothpaste", u"Personal Care", u"toothpaste"},
};

// Compared as substrings of a lower-cased description, so entries must be lower case, and a stem
// also covers its longer forms. The array size must equal the number of entries: a surplus slot
// would be an empty text, which is contained in any description, and processAsset() would then
// drop the whole list.
const std::array<std::u16string_view, 23> kRestaurantChains = {u"mcdonald", u"burger king",
    u"wendy's", u"taco bell", u"pizza hut", u"subway", u"kfc", u"chick-fil", u"popeye",
    u"domino", u"arby's", u"denny's", u"applebee", u"olive garden", u"chipotle", u"sonic",
    u"jack in the box", u"carl's jr", u"hardee", u"panda express", u"five guys", u"whataburger",
    u"raising cane"};

// Food-database descriptions that put the generic noun first ("Cheese, cheddar").
const QSet<QString>& headWords()
{
    // Looked up with the lower-cased first comma part of a description, so these must be lower
    // case too. A word listed here makes cleanDescription() turn the order round: "Cheese,
    // cheddar" becomes "Cheddar Cheese".
    static const QSet<QString> words = {"cheese", "juice", "milk", "bread", "oil", "vinegar",
        "sauce", "soup", "tea", "wine", "beer", "yogurt", "cream", "butter", "flour", "sugar",
        "syrup", "nuts", "seeds", "fish", "beans", "peppers", "mushrooms", "lettuce", "rice",
        "pasta", "cereal", "crackers", "cookies", "cake", "pie", "ice cream", "candy", "pudding"};
    return words;
}

// Each entry is a regex fragment after ",\s*"; `atEnd` ones only match when they end the text,
// the others take the rest of the text with them.
struct SuffixRule {
    const char16_t* phrase;
    bool atEnd;
};

// The patterns are compiled on first use and kept, since cleanDescription() runs the whole set up
// to four times for each description. An end rule turns "Carrots, raw" into "Carrots"; an open
// rule cuts at its phrase, so "Beans, canned, drained" becomes "Beans" in one step.
const std::vector<JsRegExp>& suffixPatterns()
{
    static const std::vector<JsRegExp> patterns = [] {
        static const std::vector<SuffixRule> rules = {{u"raw", true}, {u"cooked", true},
            {u"cooked", false}, {u"boiled", false}, {u"baked", false}, {u"roasted", false},
            {u"fried", false}, {u"grilled", false}, {u"steamed", false}, {u"broiled", false},
            {u"braised", false}, {u"sauteed", false}, {u"microwaved", false}, {u"stewed", false},
            {u"smoked", false}, {u"dried", false}, {u"dehydrated", false},
            {u"freeze-dried", false}, {u"toasted", false}, {u"blanched", false},
            {u"canned", false}, {u"bottled", false}, {u"frozen", false}, {u"from frozen", false},
            {u"concentrate", false}, {u"from concentrate", false},
            {u"frozen concentrate", false}, {u"fresh", true}, {u"refrigerated", false},
            {u"no salt", false}, {u"with(?:out)?\\s+added", false}, {u"unsweetened", false},
            {u"sweetened", false}, {u"low sodium", false}, {u"reduced sodium", false},
            {u"no sugar", false}, {u"sugar free", false}, {u"fat free", false},
            {u"nonfat", false}, {u"(?:low fat|lowfat)", false}, {u"reduced fat", false},
            {u"whole", true}, {u"skim", true}, {u"1%", false}, {u"2%", false},
            {u"light", true}, {u"enriched", false}, {u"fortified", false},
            {u"unenriched", false}, {u"unprepared", true}, {u"NFS", true}, {u"NS as to", false},
            {u"not specified", false}, {u"plain", true}, {u"regular", true},
            {u"drained", false}, {u"solids and liquids", true}, {u"all varieties", true},
            {u"all types", true}, {u"various types", false}, {u"commercially prepared", false},
            {u"prepared", false}, {u"ready-to-(?=\\w)", false}, {u"made with", false},
            {u"includes", false}, {u"canned or bottled", false}, {u"meat only", false},
            {u"meat and skin", false}, {u"skin only", false}, {u"lean only", false},
            {u"lean and fat", false}, {u"separable lean", false}, {u"bone-in", false},
            {u"boneless", false}, {u"skinless", false}, {u"trimmed to", false},
            {u"choice", false}, {u"select", false}, {u"prime", false}, {u"grade", false},
            {u"broilers or fryers", true}, {u"roasting", true}, {u"stewing", true},
            {u"all classes", true}, {u"sulfured", false}, {u"unsulfured", false},
            {u"uncooked", true}, {u"whole milk", true}, {u"part.skim", false},
            {u"low.moisture", false}, {u"grated", true}, {u"shredded", true},
            {u"sliced", true}, {u"diced", true}, {u"chopped", true}, {u"minced", true},
            {u"crushed", true}, {u"ground", true}, {u"crumbled", true}, {u"cubed", true},
            {u"with skin", true}, {u"without skin", true}, {u"peeled", true},
            {u"unpeeled", true}};
        std::vector<JsRegExp> out;
        out.reserve(rules.size());
        for (const SuffixRule& rule : rules) {
            // The phrase goes into the pattern unescaped, so its regex characters count: the dot
            // in "part.skim" accepts a hyphen as well as a space. A new phrase with a literal
            // special character has to be escaped in the table.
            const QString phrase = QString::fromUtf16(rule.phrase);
            // "1%" ends in a non-word character, so a word boundary would demand a letter after
            // it; what is meant is that the phrase ends there.
            // "ready-to-" carries its own look-ahead.
            const QString tail = rule.atEnd          ? QStringLiteral("$")
                : phrase.endsWith(u'%')              ? QStringLiteral("(?!\\w)[\\s\\S]*")
                : phrase.endsWith(u"(?=\\w)")       ? QStringLiteral("[\\s\\S]*")
                                                     : QStringLiteral("\\b[\\s\\S]*");
            out.emplace_back(QStringLiteral(",\\s*") + phrase + tail, JsRegExp::IgnoreCase);
        }
        return out;
    }();
    return patterns;
}

// The index's own singular rule: unlike the synonym table's, three-letter words lose an "s".
QString depluralizeWord(const QString& word)
{
    // The longest ending is tested first; otherwise "berries" would lose just "es" and give
    // "berri" instead of "berry". The result goes into comparison keys and is not shown to the
    // user.
    if (word.endsWith(u"ies") && word.size() >= 5)
        return word.chopped(3) + u'y';
    if (word.endsWith(u"es") && word.size() >= 4)
        return word.chopped(2);
    if (word.endsWith(u's') && !word.endsWith(u"ss") && word.size() >= 3)
        return word.chopped(1);
    return word;
}

// The first three words (filtered), the last made singular; the whole text when none is left.
QString keyOfWords(const QString& lower, QStringList words)
{
    // The cut comes before the singular rule, so that rule works on the third word of a long name:
    // "red bell peppers diced" gives "red bell pepper". Names that differ only after the third
    // word therefore share a key.
    if (words.size() > 3)
        words.resize(3);
    // A name made up solely of words the caller filtered out still needs a key of its own, or such
    // names would all meet under the empty key.
    if (words.isEmpty())
        return lower;
    words.last() = depluralizeWord(words.last());
    return words.join(u' ');
}

// The key under which entries are merged while the index is built. It splits at white space only,
// so a comma stays on its word, and it drops one-character words: "Half & Half" gives "half half",
// and "Peppers, red" gives "peppers, red".
QString baseKey(QStringView name)
{
    const QString lower = name.toString().toLower();
    static const JsRegExp whiteSpace(u"\\s+");
    QStringList words;
    for (const QString& word : whiteSpace.split(lower)) {
        if (word.size() >= 2)
            words.append(word);
    }
    return keyOfWords(lower, words);
}

// The key that keeps near-equal names from appearing twice in one result list. Unlike baseKey() it
// treats commas as separators and keeps one-character words: "Peppers, red" gives "peppers red",
// so it meets "Peppers red" here although their base keys differ.
QString resultDedupKey(QStringView name)
{
    const QString lower = name.toString().toLower();
    static const JsRegExp separators(u"[\\s,]+");
    QStringList words;
    for (const QString& word : separators.split(lower)) {
        if (!word.isEmpty())
            words.append(word);
    }
    return keyOfWords(lower, words);
}

// Hyphens and apostrophes do not separate, so "a-1" is one piece and can be found by its start.
bool isPieceSeparator(QChar c)
{
    return c == u',' || c == u'/' || c == u'(' || c == u')' || isJsWhiteSpace(c.unicode());
}

bool isSpace(QChar c)
{
    return isJsWhiteSpace(c.unicode());
}

// The non-empty runs of a text between separator characters.
QList<WordSpan> spansBetween(QStringView text, bool (*isSeparator)(QChar))
{
    QList<WordSpan> spans;
    qsizetype start = -1;
    // The loop runs one step past the last character and counts that step as a separator, which
    // closes a word that reaches the end of the text. A start of -1 means the loop is between
    // words. "red, hot" with piece separators gives the spans (0, 3) and (5, 3).
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool separator = i == text.size() || isSeparator(text[i]);
        if (separator && start >= 0) {
            spans.append({start, i - start});
            start = -1;
        } else if (!separator && start < 0) {
            start = i;
        }
    }
    return spans;
}

// Spans are positions in the folded texts rather than views, so they stay right when an entry is
// copied or moved. They belong to the folded forms, whose length may differ from the original's,
// and must not be used to cut the name itself.
IngredientEntry makeEntry(QString name, QString keywords, QString category)
{
    IngredientEntry entry;
    entry.baseKey = baseKey(name);
    entry.resultKey = resultDedupKey(name);
    entry.foldedName = foldAccents(name);
    entry.foldedKeywords = foldAccents(keywords);
    entry.nameWords = spansBetween(entry.foldedName, isPieceSeparator);
    entry.keywordWords = spansBetween(entry.foldedKeywords, isPieceSeparator);
    // Moved last, because the keys and folded texts above are made from these strings.
    entry.name = std::move(name);
    entry.keywords = std::move(keywords);
    entry.category = std::move(category);
    return entry;
}

// A typed query after folding, with its words split once rather than once per entry.
struct QueryVariant {
    QString text;
    // Views into `text`, valid as long as that string is neither changed nor released.
    QList<QStringView> words;
};

QList<QueryVariant> queryVariants(const QStringList& variants)
{
    QList<QueryVariant> out;
    out.reserve(variants.size());
    for (const QString& variant : variants) {
        QueryVariant query{variant, {}};
        for (const WordSpan& word : spansBetween(query.text, isSpace))
            query.words.append(QStringView(query.text).sliced(word.start, word.length));
        // Moving the string hands over its buffer without relocating the characters, so the word
        // views made above still point at the right place.
        out.append(std::move(query));
    }
    return out;
}

// Whether any piece of the text starts with the whole variant.
bool matchesWordBoundary(QStringView text, const QList<WordSpan>& pieces, QStringView variant)
{
    // The length test must come first, as sliced() may not reach past the end of the text. Pieces
    // hold no white space, so a variant of several words cannot match here; it reaches a better
    // tier than 3 only as a whole text or a prefix.
    return std::any_of(pieces.begin(), pieces.end(), [&](const WordSpan& piece) {
        return piece.length >= variant.size() && text.sliced(piece.start, variant.size()) == variant;
    });
}

// Whether every word of the variant occurs somewhere in the text.
bool fuzzyContains(QStringView text, const QueryVariant& variant)
{
    // Words may stand in any order and inside other words. all_of is true for an empty list, so a
    // variant without words would fit any text; search() returns early for a blank query.
    return std::all_of(variant.words.begin(), variant.words.end(),
        [text](QStringView word) { return text.contains(word); });
}

// The best tier (0 exact, 1 prefix, 2 word start, 3 all words contained) that this variant
// reaches for the entry, or -1. Every tier implies the last one, so a text that does not hold
// all the words is done with after one test.
int tierFor(const IngredientEntry& entry, const QueryVariant& variant)
{
    // All words must lie in the same text; one in the name and another in the keywords is no
    // match. With the keywords "sriracha hot chili sauce", the query "sri" reaches tier 1 as a
    // prefix, "hot" tier 2 as the start of a piece, and "sauce hot" tier 3, since both words occur
    // but not in that order.
    const bool inName = fuzzyContains(entry.foldedName, variant);
    const bool inKeywords = fuzzyContains(entry.foldedKeywords, variant);
    if (!inName && !inKeywords)
        return -1;
    const QStringView v(variant.text);
    if ((inName && entry.foldedName == v) || (inKeywords && entry.foldedKeywords == v))
        return 0;
    if ((inName && entry.foldedName.startsWith(v)) || (inKeywords && entry.foldedKeywords.startsWith(v)))
        return 1;
    if ((inName && matchesWordBoundary(entry.foldedName, entry.nameWords, v))
        || (inKeywords && matchesWordBoundary(entry.foldedKeywords, entry.keywordWords, v)))
        return 2;
    return 3;
}

// The built-in rows win over grocery-list entries of the same base key, and those over food-list
// entries, so every grocery name stays as it was before the food list grew; the index is sorted
// by lower-cased name.
QList<IngredientEntry> mergeIndex(
    QList<IngredientEntry> supplementary, QList<IngredientEntry> groceries, QList<IngredientEntry> asset)
{
    // The order of the three loops is the order of precedence. insert_or_assign lets a later
    // built-in row replace an earlier one, while try_emplace leaves an existing entry as it is, so
    // groceries cannot displace built-in rows and the food list can displace neither.
    std::map<QString, IngredientEntry> byKey;
    for (IngredientEntry& entry : supplementary)
        byKey.insert_or_assign(entry.baseKey, std::move(entry));
    for (IngredientEntry& entry : groceries)
        byKey.try_emplace(entry.baseKey, std::move(entry));
    for (IngredientEntry& entry : asset)
        byKey.try_emplace(entry.baseKey, std::move(entry));
    // The lower-cased names are made once here instead of in each comparison, and only pointers
    // are sorted. Map nodes do not move, so the pointers hold until the entries are moved out
    // below.
    std::vector<std::pair<QString, IngredientEntry*>> order;
    order.reserve(byKey.size());
    for (auto& [key, entry] : byKey)
        order.emplace_back(entry.name.toLower(), &entry);
    // This order is also the order of hits within a tier, because search() walks the index from
    // front to back. Entries with equal names stay in base key order, which makes the result
    // repeatable.
    std::stable_sort(order.begin(), order.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<IngredientEntry> merged;
    merged.reserve(qsizetype(order.size()));
    for (auto& [lower, entry] : order)
        merged.append(std::move(*entry));
    return merged;
}

QList<RawIngredient> rawFromList(const Json& list)
{
    // Tried in this order; the first key with a non-empty text names the item and the rest are
    // ignored. Objects without such a text, blank strings and items of other types are left out
    // without an error.
    static const std::array<const char*, 5> nameKeys = {"description", "name", "ingredient", "label", "title"};
    QList<RawIngredient> out;
    for (const Json& item : list) {
        if (item.is_string()) {
            const QString text = fromUtf8String(item.get_ref<const std::string&>());
            const QString trimmed = jsTrim(text);
            if (!trimmed.isEmpty())
                out.append({trimmed, text.toLower(), {}});
        } else if (item.is_object()) {
            for (const char* key : nameKeys) {
                const QString description = jsonString(item, key);
                if (description.isEmpty())
                    continue;
                out.append({description, jsonString(item, "searchKeywords").toLower(),
                    jsonString(item, "foodCategory")});
                break;
            }
        }
    }
    return out;
}

// A bundled list: the compiled-in resource, else an assets folder beside the program.
QString bundledPath(const QString& name)
{
    const QString resource = QStringLiteral(":/assets/data/") + name;
    if (QFile::exists(resource))
        return resource;
    // The fallback path is not tested here; if the file is missing, readList() reports it during
    // load().
    return QCoreApplication::applicationDirPath() + QStringLiteral("/assets/data/") + name;
}

// Both lists, read on the UI thread and parsed together on a worker.
struct ListTexts {
    QByteArray asset;
    QByteArray groceries;
};

struct [[nodiscard]] ListsParseResult {
    AssetParseResult asset;
    AssetParseResult groceries;
};

// Runs on the worker and works on nothing but the texts handed to it. It must stay free of service
// members, because the service can be destroyed while the parsing is still going on.
ListsParseResult processLists(const ListTexts& texts)
{
    return {IngredientSuggestionService::processAsset(texts.asset),
        IngredientSuggestionService::processAsset(texts.groceries)};
}

// Returns the error text, empty on success. An empty file counts as read; judging its content is
// left to the parser.
QString readList(const QString& path, QByteArray& into)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    into = file.readAll();
    return {};
}

} // namespace

IngredientSuggestionService::IngredientSuggestionService(QString assetPath, QString groceryListPath, QObject* parent)
    : QObject(parent)
    , m_assetPath(std::move(assetPath))
    , m_groceryListPath(std::move(groceryListPath))
{
}

IngredientSuggestionService::~IngredientSuggestionService() = default;

QString IngredientSuggestionService::defaultAssetPath()
{
    return bundledPath(QStringLiteral("common_ingredients.json"));
}

QString IngredientSuggestionService::defaultGroceryListPath()
{
    return bundledPath(QStringLiteral("grocery_items.json"));
}

// The alternatives run from long to short, so "1 1/2" is taken whole and not as "1". The
// look-ahead after the unit keeps a short unit from biting into a food: in "2 garlic" the "g" is
// followed by a letter, so the unit is skipped and "garlic" remains, while "200g flour" and "2
// cups of flour" both give "flour". A text without a leading number is only trimmed; a bare number
// gives an empty text.
QString IngredientSuggestionService::stripQuantityAndUnit(QStringView text)
{
    static const JsRegExp leading(
        u"^(?:\\d+\\s+\\d+/\\d+|\\d+\\.\\d+|\\d+/\\d+|\\d+\\s*[½¼¾⅓⅔⅛⅜⅝⅞]?|[½¼¾⅓⅔⅛⅜⅝⅞])\\s*"
        u"(?:(?:cups?|tbsp|tsp|tablespoons?|teaspoons?|oz|ounces?|lbs?|pounds?|kg|g|grams?|ml|"
        u"liters?|l|quarts?|qt|pints?|pt|gallons?|gal|pinch(?:es)?|bunch(?:es)?|cloves?|cans?|"
        u"sticks?|slices?|pieces?|heads?|stalks?|sprigs?|handfuls?|dashes?|drops?|packages?|"
        u"pkgs?|bags?|boxes?|bottles?|jars?|containers?)(?![a-z]))?\\s*(?:of\\s+)?",
        JsRegExp::IgnoreCase);
    return jsTrim(leading.replaceFirst(text, u""));
}

// Turns a food-database description into a display name. "Cheese, cheddar, sliced (pkg)" loses the
// parentheses, then the ending ", sliced", and the two remaining parts are swapped because
// "cheese" is a head word: "Cheddar Cheese".
QString IngredientSuggestionService::cleanDescription(QStringView description)
{
    static const JsRegExp parenthesised(u"\\s*\\([^)]*\\)");
    static const JsRegExp broilers(u",\\s*broilers or fryers,?\\s*", JsRegExp::IgnoreCase);
    static const JsRegExp whiteSpace(u"\\s+");

    // Parentheses go first, since a trailing one would hide the end of the text from the patterns
    // anchored there.
    QString text = parenthesised.replaceAll(description, u"");
    // Removing one ending can uncover another whose pattern has already run. "Carrots, raw,
    // peeled" loses "peeled" in the first pass and "raw" in the second. The loop stops as soon as
    // a pass changes nothing, and after four passes at the latest.
    for (int pass = 0; pass < 4; ++pass) {
        const QString before = text;
        for (const JsRegExp& pattern : suffixPatterns())
            text = pattern.replaceAll(text, u"");
        if (text == before)
            break;
    }
    // The suffix rule for this phrase works only at the end; this one takes it out of the middle:
    // "Chicken, broilers or fryers, breast" becomes "Chicken breast".
    text = broilers.replaceAll(text, u" ");

    QStringList parts;
    for (const QString& part : text.split(u',')) {
        const QString trimmed = jsTrim(part);
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    // After a head word just the next part is kept, so "Cheese, cheddar, sharp" also ends as
    // "Cheddar Cheese". Other names keep all their parts, with the empty ones between doubled
    // commas gone.
    if (parts.size() >= 2)
        text = headWords().contains(parts[0].toLower()) ? parts[1] + u' ' + parts[0] : parts.join(u", ");
    else if (parts.size() == 1)
        text = parts[0];

    text = jsTrim(whiteSpace.replaceAll(text, u" "));
    // The check is needed because a description can be cleaned away entirely, and an empty string
    // has no first character to write to.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

RawIngredientsResult IngredientSuggestionService::parseRaw(QByteArrayView json)
{
    const JsonParseResult parsed = parseJson(json);
    if (!parsed.ok())
        return {{}, parsed.error};
    const Json& value = parsed.value;
    if (value.is_array())
        return {rawFromList(value), {}};
    if (value.is_object()) {
        // The first of these keys that holds an array is used; a member of another type is passed
        // over. Valid JSON without such an array gives an empty list and no error, so load()
        // treats it as a success with no entries.
        for (const char* key : {"ingredients", "items", "data", "foods", "SRLegacyFoods"}) {
            const Json* member = jsonMember(value, key);
            if (member && member->is_array())
                return {rawFromList(*member), {}};
        }
    }
    return {};
}

AssetParseResult IngredientSuggestionService::processAsset(const QByteArray& json)
{
    AssetParseResult result;
    const RawIngredientsResult raw = parseRaw(json);
    if (!raw.ok()) {
        result.error = raw.error;
        return result;
    }

    // Maps a base key to its place in result.entries, so a better name can replace an earlier one
    // in place without disturbing the order of the others.
    QHash<QString, qsizetype> positionOfKey;
    for (const RawIngredient& item : raw.items) {
        const QString lower = item.description.toLower();
        // Tested on the raw description, because cleaning may cut off the very part that names the
        // chain.
        if (std::any_of(kRestaurantChains.begin(), kRestaurantChains.end(),
                [&lower](std::u16string_view chain) { return lower.contains(QStringView(chain)); }))
            continue;
        const QString name = cleanDescription(item.description);
        // Drops names that are too short or long to be useful suggestions, and those that still
        // have more than one comma: "Beef, round, eye" has two and is left out.
        if (name.size() < 2 || name.size() > 60 || name.count(u',') > 1)
            continue;
        QString keywords = item.searchKeywords.isEmpty() ? name.toLower() : item.searchKeywords;
        IngredientEntry entry = makeEntry(name, std::move(keywords), item.foodCategory);
        const auto seen = positionOfKey.constFind(entry.baseKey);
        if (seen == positionOfKey.cend()) {
            positionOfKey.insert(entry.baseKey, result.entries.size());
            // Of entries with the same base key the shortest name is kept: "Olive oils" and "Olive
            // oil" share the key "olive oil", and the second wins. With equal lengths the first
            // one seen stays.
            result.entries.append(std::move(entry));
        } else if (entry.name.size() < result.entries[*seen].name.size()) {
            result.entries[*seen] = std::move(entry);
        }
    }
    return result;
}

QList<IngredientEntry> IngredientSuggestionService::supplementaryEntries()
{
    QList<IngredientEntry> out;
    out.reserve(qsizetype(kSupplementary.size()));
    for (const SupplementaryRow& row : kSupplementary) {
        const QString name = QString::fromUtf16(row.name);
        const QString keywords = row.keywords ? QString::fromUtf16(row.keywords) : name;
        out.append(makeEntry(name, keywords.toLower(), QString::fromUtf16(row.category)));
    }
    return out;
}

QCoro::Task<> IngredientSuggestionService::load()
{
    // A finished load is not repeated, but one that failed leaves m_assetLoaded false, so a later
    // call tries again.
    if (m_isLoading || m_assetLoaded)
        co_return;
    // Set before the first suspension point, so that a second call made while the worker is busy
    // returns at once.
    m_isLoading = true;
    // The coroutine can outlive the service. After the co_await this pointer tells whether the
    // members still exist.
    QPointer<IngredientSuggestionService> self(this);

    QString error;
    ListsParseResult parsed;
    try {
        ListTexts texts;
        // One unreadable list fails the whole load: the second file is not even tried after an
        // error in the first, and a half-filled index is not kept.
        error = readList(m_assetPath, texts.asset);
        if (error.isEmpty())
            error = readList(m_groceryListPath, texts.groceries);
        if (error.isEmpty()) {
            parsed = co_await QtConcurrent::run(&processLists, std::move(texts));
            error = !parsed.asset.ok() ? parsed.asset.error : parsed.groceries.error;
        }
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    // Must stay ahead of any use of a member after the co_await; up to here only locals of the
    // coroutine are touched.
    if (!self)
        co_return;

    if (error.isEmpty()) {
        try {
            // Counted before the lists are moved into the merge. The logged total can be lower
            // than the sum of the two counts, because entries with the same base key become one.
            const qsizetype assetCount = parsed.asset.entries.size();
            const qsizetype builtInCount = qsizetype(kSupplementary.size()) + parsed.groceries.entries.size();
            m_entries = mergeIndex(
                supplementaryEntries(), std::move(parsed.groceries.entries), std::move(parsed.asset.entries));
            // Set only once the merged index is in place, so an exception from the merge still
            // leaves the way open for another try.
            m_assetLoaded = true;
            logLine(kLogTag, QStringLiteral("Loaded %1 ingredients (%2 USDA + %3 supplementary)")
                                 .arg(m_entries.size())
                                 .arg(assetCount)
                                 .arg(builtInCount));
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
    }
    if (!error.isEmpty()) {
        // The built-in rows keep suggestions working; the next load() tries the asset again.
        logLine(kLogTag, QStringLiteral("Failed to load ingredients: ") + error);
        try {
            m_entries = supplementaryEntries();
        } catch (...) {
            // Without this reset an exception here would leave the service marked as loading, and
            // later calls of load() would return at once.
            m_isLoading = false;
            throw;
        }
    }
    // Also set after a failure, so search() answers from the built-in rows. Both flags are final
    // before the signal, so a connected slot can search or, after a failure, start a new load
    // right away.
    m_isLoaded = true;
    m_isLoading = false;
    Q_EMIT loadFinished();
}

// Starts load() without waiting for it. Read and parse errors are dealt with inside load(), which
// logs them and falls back to the built-in rows, so onFailure hears only of exceptions that escape
// it. It may be empty.
void IngredientSuggestionService::preload(std::function<void(const QString& error)> onFailure)
{
    if (m_isLoading || m_assetLoaded)
        return;
    load().then([] {}, [onFailure = std::move(onFailure)](const std::exception& error) {
        if (onFailure)
            onFailure(QString::fromUtf8(error.what()));
    });
}

QList<IngredientResult> IngredientSuggestionService::search(QStringView query, int limit) const
{
    // The limit must be positive from here on, as it is converted to an unsigned number below.
    if (!m_isLoaded || limit <= 0)
        return {};
    const QString folded = foldAccents(jsTrim(query));
    if (folded.isEmpty())
        return {};
    // Stripping works on the folded text, so that it is compared with the folded texts of the
    // entries. A query of just an amount, such as "2", strips to nothing, and then the whole text
    // is searched instead.
    const QString stripped = stripQuantityAndUnit(folded);
    const QList<QueryVariant> variants = queryVariants(foodSearchVariants(stripped.isEmpty() ? folded : stripped));

    std::array<std::vector<const IngredientEntry*>, 4> tiers;
    // Twice the limit leaves room for hits that are dropped as duplicates: with a limit of 8 the
    // scan ends at 16 exact or prefix hits, and up to 8 of them may drop out before the list falls
    // short. Weaker hits do not count towards this, so a query with few leading hits scans the
    // full index.
    const size_t enoughLeading = 2 * size_t(limit);
    for (const IngredientEntry& entry : m_entries) {
        int tier = -1;
        // An entry takes its best tier over all variants; nothing beats 0, so the loop can end
        // there.
        for (const QueryVariant& variant : variants) {
            const int t = tierFor(entry, variant);
            if (t >= 0 && (tier < 0 || t < tier))
                tier = t;
            if (tier == 0)
                break;
        }
        if (tier < 0)
            continue;
        tiers[size_t(tier)].push_back(&entry);
        if (tiers[0].size() + tiers[1].size() >= enoughLeading)
            break;
    }

    QList<IngredientResult> results;
    std::vector<const QString*> keys;
    // Tiers are walked from best to worst, so among names with the same result key the one with
    // the better match is shown. The linear search through the keys stays short, since no more
    // than `limit` of them are collected. They point into m_entries, which does not change during
    // the search.
    for (const auto& tier : tiers) {
        for (const IngredientEntry* entry : tier) {
            if (results.size() >= limit)
                return results;
            const bool seen = std::any_of(keys.begin(), keys.end(),
                [entry](const QString* key) { return *key == entry->resultKey; });
            if (seen)
                continue;
            keys.push_back(&entry->resultKey);
            results.append({entry->name, entry->category});
        }
    }
    return results;
}

} // namespace quillmere

#include "moc_ingredient_suggestion_service.cpp"
