/*
 * Sorts ingredient text into shopping categories and supplies the name, emoji and colour a
 * category is shown with. Sorting goes through steps and the first answer wins: the user's
 * mappings, the frozen test, exact words, phrases, keywords, fallback words, and at last "other".
 * The tables may still name older ids, so what they yield goes through canonicalCategoryId before
 * it is returned. Tables are scanned from the top, which makes row order part of the behaviour.
 * The keyword list and the default categories are built once, on first use, and not changed
 * afterwards.
 */
#include "services/shopping/shopping_categories.h"

#include "data/material_palette.h"
#include "data/shopping_category_words.h"
#include "services/ingredients/ingredient_names.h"
#include "services/shopping/localized_defaults.h"
#include "utils/js_string.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quillmere {

namespace {

struct IdPair {
    std::u16string_view from;
    std::u16string_view to;
};

// Applied in a single pass, which is enough because no id on the right also stands on the left. A
// new row must keep that, or an old id would stop halfway to its current one.
constexpr std::array<IdPair, 17> kOlderIds = {{
    {u"shop_produce", u"produce"},
    {u"shop_dairy", u"dairy"},
    {u"shop_meat", u"meat"},
    {u"shop_frozen", u"frozen"},
    {u"shop_pantry", u"pantry"},
    {u"shop_bakery", u"bakery"},
    {u"shop_beverages", u"beverages"},
    {u"shop_snacks", u"snacks"},
    {u"shop_other", u"other"},
    {u"breakfast", u"breakfastCereal"},
    {u"canned", u"cannedGoods"},
    {u"pasta", u"grainsAndPasta"},
    {u"grains", u"grainsAndPasta"},
    {u"oil", u"cookingAndBaking"},
    {u"baking", u"cookingAndBaking"},
    {u"alcohol", u"beerWineSpirits"},
    {u"beauty", u"personalCare"},
}};

// Used for display and also by shoppingCategoryTitle to recognise a name nobody has changed.
// Rewording an entry makes aisles stored under the old wording count as renamed, so they are no
// longer translated.
constexpr std::array<IdPair, 23> kEnglishNames = {{
    {u"produce", u"Produce"},
    {u"bakery", u"Bakery"},
    {u"deli", u"Deli"},
    {u"dairy", u"Dairy & Eggs"},
    {u"meat", u"Meat & Poultry"},
    {u"seafood", u"Seafood"},
    {u"frozen", u"Frozen"},
    {u"breakfastCereal", u"Breakfast & Cereal"},
    {u"grainsAndPasta", u"Grains, Pasta & Rice"},
    {u"cannedGoods", u"Canned Goods"},
    {u"condiments", u"Condiments & Sauces"},
    {u"spices", u"Spices & Seasonings"},
    {u"cookingAndBaking", u"Cooking & Baking"},
    {u"snacks", u"Snacks"},
    {u"beverages", u"Beverages"},
    {u"beerWineSpirits", u"Beer, Wine & Spirits"},
    {u"international", u"International"},
    {u"baby", u"Baby"},
    {u"pet", u"Pet Supplies"},
    {u"household", u"Household"},
    {u"personalCare", u"Personal Care"},
    {u"pantry", u"Pantry"},
    {u"other", u"Other"},
}};

// Keywords of four letters or more that also sit inside unrelated words: "round" in "ground",
// "cola" in "chocolate", "pear" in "pearl" and "spearmint", "salt" in "saltine", "roast" in
// "roasted", "roll" in "rolled oats". Like the short keywords they match whole words only.
constexpr std::array<std::u16string_view, 6> kWholeWordKeywords = {
    u"round", u"cola", u"pear", u"salt", u"roast", u"roll"};

// Only a letter continues a word; a digit, a hyphen, a space or the end of the text closes it. The
// position may equal the text's size but not pass it.
bool endsWordAt(QStringView text, qsizetype at)
{
    return at == text.size() || !text[at].isLetter();
}

// The word on its own or with a plural "s", with no letter right before or after it.
bool containsWholeWord(QStringView text, QStringView word)
{
    // Every occurrence is tried, since an early one may sit inside another word. For "round" in
    // "ground round" the hit at 1 follows a "g" and is skipped; the next, at 7, follows a space
    // and ends with the text, so it counts.
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        if (at > 0 && text[at - 1].isLetter())
            continue;
        const qsizetype end = at + word.size();
        // text[end] is read only after endsWordAt returned false, which rules out end being the
        // text's size. The plural test may therefore look one place further.
        if (endsWordAt(text, end) || (text[end] == u's' && endsWordAt(text, end + 1)))
            return true;
    }
    return false;
}

struct Keyword {
    // Both views borrow their characters from the word tables, which must live as long as the
    // static list built from them.
    QStringView text;
    QStringView categoryId;
    bool wholeWordOnly = false;
    // Longer keywords that contain this one as a more specific food ("cream of tartar" for
    // "cream", "peppercorn" for "pepper"), in table order.
    std::vector<qsizetype> refinements;
};

bool keywordMatches(const Keyword& keyword, QStringView lower)
{
    if (keyword.wholeWordOnly)
        return containsWholeWord(lower, keyword.text);
    return lower.contains(keyword.text);
}

// A longer keyword refines a shorter one it contains, unless it only qualifies the same food by
// ending in it as its last word: "evaporated milk" is milk, "split peas" are peas.
bool refines(QStringView longer, QStringView shorter)
{
    if (longer.size() <= shorter.size() || !longer.contains(shorter))
        return false;
    // The size test above keeps this index at 0 or more. A shorter word joined on without a space
    // still counts as refined: "buttermilk" ends in "milk", but after an "r".
    return !(longer.endsWith(shorter) && longer[longer.size() - shorter.size() - 1] == u' ');
}

std::vector<Keyword> buildKeywords()
{
    std::vector<Keyword> keywords;
    for (const CategoryWords& group : shoppingKeywords()) {
        for (std::u16string_view word : group.words) {
            Keyword keyword;
            keyword.text = QStringView(word);
            keyword.categoryId = QStringView(group.categoryId);
            // Words under four letters are too easily found inside others, as "ham" is in
            // "graham", so they have to stand alone.
            keyword.wholeWordOnly = keyword.text.size() < 4
                || std::find(kWholeWordKeywords.begin(), kWholeWordKeywords.end(), word) != kWholeWordKeywords.end();
            keywords.push_back(keyword);
        }
    }
    // A second pass over the finished list, because a refinement may stand before or after the
    // keyword it refines. What is stored are indexes into this same vector, so its order must not
    // change from here on.
    for (Keyword& keyword : keywords) {
        for (qsizetype i = 0; i < qsizetype(keywords.size()); ++i) {
            if (refines(keywords[size_t(i)].text, keyword.text))
                keyword.refinements.push_back(i);
        }
    }
    return keywords;
}

// The keyword step. The first keyword found in table order decides, except where a longer
// keyword that refines it is found as well: then the longest of those decides. This keeps the
// table order between foods ("lemon juice" stays with the lemons) while "cream of tartar",
// "apple cider vinegar" and "orange juice" go to their own aisles.
std::optional<QString> categoryByKeyword(QStringView lower)
{
    // Built by the first call and shared by later ones. C++ lets only one thread initialise a
    // local static while others wait, which calls from several threads rely on.
    static const std::vector<Keyword> keywords = buildKeywords();
    for (const Keyword& keyword : keywords) {
        if (!keywordMatches(keyword, lower))
            continue;
        const Keyword* decider = &keyword;
        for (qsizetype i : keyword.refinements) {
            const Keyword& longer = keywords[size_t(i)];
            // Strictly longer, so of two refinements of equal length the one earlier in the table
            // stays. Each must also pass its own whole-word rule.
            if (longer.text.size() > decider->text.size() && keywordMatches(longer, lower))
                decider = &longer;
        }
        return decider->categoryId.toString();
    }
    // Reached only when no keyword matched at all. These words have to stand alone whatever their
    // length.
    for (const CategoryWords& group : shoppingFallbackWords()) {
        for (std::u16string_view word : group.words) {
            if (containsWholeWord(lower, QStringView(word)))
                return QStringView(group.categoryId).toString();
        }
    }
    return std::nullopt;
}

struct EmojiKeywords {
    std::array<std::u16string_view, 3> keywords;
    std::u16string_view emoji;
};

// Tried in this order: "egg" before any vegetable word, so "eggplant" is dairy's.
constexpr std::array<EmojiKeywords, 21> kEmojiKeywords = {{
    {{u"produce", u"vegetable", u"fruit"}, u"🥬"},
    {{u"dairy", u"egg"}, u"🥛"},
    {{u"meat", u"poultry"}, u"🥩"},
    {{u"seafood", u"fish"}, u"🐟"},
    {{u"bakery", u"bread"}, u"🍞"},
    {{u"deli"}, u"🥓"},
    {{u"frozen"}, u"🧊"},
    {{u"beverage", u"drink"}, u"🥤"},
    {{u"beer", u"wine", u"spirit"}, u"🍷"},
    {{u"pantry", u"canned"}, u"🥫"},
    {{u"condiment", u"sauce"}, u"🍯"},
    {{u"spice", u"seasoning"}, u"🧂"},
    {{u"grain", u"pasta", u"rice"}, u"🌾"},
    {{u"cooking", u"baking"}, u"🧈"},
    {{u"breakfast", u"cereal"}, u"🥣"},
    {{u"snack", u"candy"}, u"🍿"},
    {{u"international"}, u"🌍"},
    {{u"baby"}, u"👶"},
    {{u"pet"}, u"🐕"},
    {{u"household"}, u"🧹"},
    {{u"personal", u"care"}, u"🧴"},
}};

struct ColourKeyword {
    std::u16string_view keyword;
    std::u16string_view colour;
    // Holds for the rows below that name no shade.
    int shade = 500;
};

// The first row contained in the text decides: "baby care" holds both "baby" and "care" and takes
// pink 200 from the earlier row. Singular stems such as "beverage" and "snack" also catch the
// plural ids.
constexpr std::array<ColourKeyword, 28> kColourKeywords = {{
    {u"produce", u"green"},
    {u"dairy", u"blue"},
    {u"meat", u"red"},
    {u"seafood", u"cyan"},
    {u"bakery", u"orange"},
    {u"deli", u"deep-orange"},
    {u"frozen", u"light-blue"},
    {u"beverage", u"purple"},
    {u"beer", u"deep-purple"},
    {u"wine", u"deep-purple"},
    {u"pantry", u"brown"},
    {u"canned", u"brown"},
    {u"condiment", u"amber", 700},
    {u"spice", u"amber"},
    {u"seasoning", u"amber"},
    {u"grain", u"lime", 700},
    {u"pasta", u"lime", 700},
    {u"cooking", u"orange", 800},
    {u"baking", u"orange", 800},
    {u"breakfast", u"yellow", 800},
    {u"cereal", u"yellow", 800},
    {u"snack", u"pink"},
    {u"international", u"teal"},
    {u"baby", u"pink", 200},
    {u"pet", u"brown", 400},
    {u"household", u"blue-grey"},
    {u"personal", u"indigo"},
    {u"care", u"indigo"},
}};

QColor paletteColour(std::u16string_view colour, int shade)
{
    // A colour or shade the palette lacks becomes 0, which fromRgb turns into opaque black, as it
    // ignores the alpha bits.
    return QColor::fromRgb(materialShade(colour, shade).value_or(0));
}

} // namespace

const QList<ShoppingCategoryData>& defaultShoppingCategories()
{
    // Places run from 1 to 22 and then jump to 99, so a place from 23 to 98 would sort between
    // "pantry" and "other".
    static const QList<ShoppingCategoryData> table = {
        {QStringLiteral("produce"), QStringLiteral("🥬"), 1},
        {QStringLiteral("bakery"), QStringLiteral("🍞"), 2},
        {QStringLiteral("deli"), QStringLiteral("🥓"), 3},
        {QStringLiteral("dairy"), QStringLiteral("🥛"), 4},
        {QStringLiteral("meat"), QStringLiteral("🥩"), 5},
        {QStringLiteral("seafood"), QStringLiteral("🐟"), 6},
        {QStringLiteral("frozen"), QStringLiteral("🧊"), 7},
        {QStringLiteral("breakfastCereal"), QStringLiteral("🥣"), 8},
        {QStringLiteral("grainsAndPasta"), QStringLiteral("🌾"), 9},
        {QStringLiteral("cannedGoods"), QStringLiteral("🥫"), 10},
        {QStringLiteral("condiments"), QStringLiteral("🍯"), 11},
        {QStringLiteral("spices"), QStringLiteral("🧂"), 12},
        {QStringLiteral("cookingAndBaking"), QStringLiteral("🧁"), 13},
        {QStringLiteral("snacks"), QStringLiteral("🍿"), 14},
        {QStringLiteral("beverages"), QStringLiteral("🥤"), 15},
        {QStringLiteral("beerWineSpirits"), QStringLiteral("🍷"), 16},
        {QStringLiteral("international"), QStringLiteral("🌍"), 17},
        {QStringLiteral("baby"), QStringLiteral("👶"), 18},
        {QStringLiteral("pet"), QStringLiteral("🐕"), 19},
        {QStringLiteral("household"), QStringLiteral("🧹"), 20},
        {QStringLiteral("personalCare"), QStringLiteral("🧴"), 21},
        {QStringLiteral("pantry"), QStringLiteral("🥫"), 22},
        {QStringLiteral("other"), QStringLiteral("📦"), 99},
    };
    return table;
}

QString canonicalCategoryId(QStringView id)
{
    for (const IdPair& pair : kOlderIds) {
        if (id == QStringView(pair.from))
            return QStringView(pair.to).toString();
    }
    return id.toString();
}

QString getShoppingCategory(QStringView name, const IngredientCategoryMappings& userMappings)
{
    // Two forms of the text are kept: mappings and exact words are tried against both, while
    // phrases and keywords look only at the trimmed lower-case one.
    const QString normalised = normalizeIngredientName(name);
    const QString lower = jsTrim(name.toString().toLower());

    if (!userMappings.isEmpty()) {
        // The normalised name is looked up first, so its mapping wins when the user has one for
        // each form.
        for (const QString& key : {normalised, lower}) {
            const auto mapped = userMappings.constFind(key);
            if (mapped != userMappings.cend())
                return canonicalCategoryId(*mapped);
        }
    }

    // Comes before the word tables, so "frozen peas" is not sorted with the peas. The space in
    // "ice " matters: "ice cream" passes, while "iceberg lettuce" and "rice cakes" go on to the
    // tables.
    if (lower.contains(u"frozen") || lower.startsWith(u"ice "))
        return QStringLiteral("frozen");

    for (const CategoryWords& group : shoppingExactWords()) {
        for (std::u16string_view word : group.words) {
            if (lower == QStringView(word) || normalised == QStringView(word))
                return canonicalCategoryId(QStringView(group.categoryId));
        }
    }

    // A phrase may stand anywhere in the text. It is tried before the keywords so that it beats
    // the single words inside it.
    for (const CategoryWords& group : shoppingPhrases()) {
        for (std::u16string_view phrase : group.words) {
            if (lower.contains(QStringView(phrase)))
                return canonicalCategoryId(QStringView(group.categoryId));
        }
    }

    if (std::optional<QString> category = categoryByKeyword(lower))
        return canonicalCategoryId(*category);
    return QStringLiteral("other");
}

QString getShoppingCategoryDisplayName(QStringView id)
{
    const QString canonical = canonicalCategoryId(id);
    for (const IdPair& pair : kEnglishNames) {
        if (canonical == QStringView(pair.from))
            return QStringView(pair.to).toString();
    }
    return canonical;
}

QString getCategoryEmoji(QStringView text)
{
    // Exact ids go first because keywords can answer differently: the id "cookingAndBaking" shows
    // 🧁 from the table, while the name "Cooking & Baking" shows 🧈 through "cooking".
    for (const ShoppingCategoryData& row : defaultShoppingCategories()) {
        if (text == row.id)
            return row.emoji;
    }
    const QString lower = text.toString().toLower();
    for (const EmojiKeywords& group : kEmojiKeywords) {
        for (std::u16string_view keyword : group.keywords) {
            // Every string contains the empty one, so without the test the dairy row, with two of
            // its three places filled, would claim any text that reached it.
            if (!keyword.empty() && lower.contains(QStringView(keyword)))
                return QStringView(group.emoji).toString();
        }
    }
    return QStringLiteral("📦");
}

QColor getCategoryColor(QStringView text)
{
    const QString lower = text.toString().toLower();
    for (const ColourKeyword& entry : kColourKeywords) {
        if (lower.contains(QStringView(entry.keyword)))
            return paletteColour(entry.colour, entry.shade);
    }
    return paletteColour(u"grey", 500);
}

QString formatCategoryDisplayName(QStringView text, const AppLocalizations& catalogue)
{
    const QString localized = LocalizedDefaults(catalogue).getShoppingCategoryDisplayName(text);
    // An answer equal to the input counts as no translation, and the text goes on to the spelling
    // rules below.
    if (localized != text)
        return localized;

    QString spaced;
    spaced.reserve(text.size() + 4);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        spaced.append(ch == u'_' ? QChar(u' ') : ch);
        const bool lowerLetter = ch >= u'a' && ch <= u'z';
        // Adds a space where a small letter meets a capital, so "my_petFood" becomes "my pet
        // Food". Only the letters a to z and A to Z count: "caféBar" is not split and ends as
        // "Cafébar".
        if (lowerLetter && i + 1 < text.size() && text[i + 1] >= u'A' && text[i + 1] <= u'Z')
            spaced.append(u' ');
    }
    QStringList pieces = spaced.split(u' ');
    for (QString& piece : pieces) {
        // Empty pieces come from repeated spaces and are left as they are, so the join restores
        // the same spacing.
        if (!piece.isEmpty())
            piece = piece.left(1).toUpper() + piece.mid(1).toLower();
    }
    // Runs after the capitalising, so "and", "AND" and "And" have all become "And" by now. The
    // spaces in the pattern leave an "And" at the start or end alone.
    return pieces.join(u' ').replace(QStringLiteral(" And "), QStringLiteral(" & "));
}

QString shoppingCategoryTitle(QStringView id, QStringView name, const AppLocalizations& catalogue)
{
    // Id and name must match in the same row: "dairy" with "Dairy & Eggs" is translated, while
    // "dairy" renamed to "Cheese" keeps the user's word.
    const bool seededName = std::any_of(kEnglishNames.begin(), kEnglishNames.end(),
        [&](const IdPair& pair) { return id == QStringView(pair.from) && name == QStringView(pair.to); });
    if (seededName)
        return LocalizedDefaults(catalogue).getShoppingCategoryDisplayName(id);
    return formatCategoryDisplayName(name, catalogue);
}

} // namespace quillmere
