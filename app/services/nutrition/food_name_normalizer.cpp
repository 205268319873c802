/*
 * Reduces a free-text ingredient name to a bare food name through a fixed chain of pattern
 * removals. Lower-casing and accent folding come first, because the fold table holds only
 * lower-case letters and some patterns match lower case only. The removals leave gaps and commas
 * behind, which are collapsed just before the singular step, since that step looks at the very end
 * of the text.
 */
#include "services/nutrition/food_name_normalizer.h"

#include "utils/js_regexp.h"

#include <string_view>

namespace quillmere {

namespace {

// Only these letters: the table names and food descriptions are plain English, and folding more
// (as the shared accent folding does) would change which names meet.
QString normalizeAccents(QStringView text)
{
    static const struct {
        // Six slots hold at most five letters plus the terminating zero that ends the search; a
        // sixth letter needs a larger array.
        char16_t letters[6];
        char16_t plain;
    } folds[] = {
        {u"áàâäã", u'a'}, {u"éèêë", u'e'}, {u"íìîï", u'i'}, {u"óòôöõ", u'o'},
        {u"úùûü", u'u'},  {u"ñ", u'n'},    {u"ç", u'c'},
    };
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        QChar folded = c;
        for (const auto& fold : folds) {
            if (std::u16string_view(fold.letters).find(c.unicode()) != std::u16string_view::npos)
                folded = QChar(fold.plain);
        }
        out.append(folded);
    }
    return out;
}

// The first fitting rule wins: "berries" gives "berry", "tomatoes" gives "tomato". Words in "ses",
// "ches" or "shes" skip the "es" rule but still lose a final s.
QString singularEnd(const QString& word)
{
    if (word.endsWith(u"ies"))
        return word.chopped(3) + u'y';
    if (word.endsWith(u"oes"))
        return word.chopped(2);
    if (word.endsWith(u"es") && !word.endsWith(u"ses") && !word.endsWith(u"ches") && !word.endsWith(u"shes"))
        return word.chopped(2);
    if (word.endsWith(u's') && !word.endsWith(u"ss") && !word.endsWith(u"us"))
        return word.chopped(1);
    return word;
}

} // namespace

QString stripCookingModifiers(QStringView name)
{
    static const JsRegExp parenthesised(uR"(\([^)]*\))");
    static const JsRegExp forPhrase(uR"(\bfor\s+[\w\s]+$)");
    static const JsRegExp leadingAmount(
        uR"(^\d+[\s/\d]*\s*(cup|cups|tbsp|tsp|tablespoon|teaspoon|oz|ounce|lb|pound|g|gram|kg|ml|liter|l|pint|quart|gallon)\b\s*)");
    // The word boundaries make an entry match only as a whole word, so "hotdog" keeps its "hot"
    // and "freshly" needs an entry beside "fresh".
    static const JsRegExp modifiers(
        uR"(\b(sliced|diced|minced|chopped|grated|shredded|crushed|mashed|julienned|cubed|peeled|deveined|deboned|trimmed|halved|quartered|cooked|raw|fresh|frozen|canned|dried|smoked|roasted|grilled|baked|fried|sauteed|sautéed|steamed|boiled|blanched|finely|roughly|thinly|thickly|freshly|small|medium|large|extra-large|whole|ground|crushed|cracked|boneless|skinless|skin-on|bone-in|organic|free-range|grass-fed|packed|loosely|firmly|lightly|to taste|for garnish|optional|room temperature|softened|melted|ripe|unripe|overripe|divided|plus more|as needed|warm|cold|hot|cool|lukewarm|unsalted|salted|sweetened|unsweetened|low-fat|nonfat|full-fat|reduced-fat|store-bought|homemade|prepared|heaping|scant|generous|level)\b)",
        JsRegExp::IgnoreCase);
    static const JsRegExp unitWords(
        uR"(\b(cloves?|stalks?|heads?|bunche?s?|sprigs?|leaves|ears?|pieces?|strips?|sticks?|fillets?|breasts?|thighs?|legs?|wings?|cans?|jars?|bottles?|packages?|bags?|boxes?|bundles?)\b)",
        JsRegExp::IgnoreCase);
    static const JsRegExp commas(u",+");
    static const JsRegExp spaces(uR"(\s+)");

    QString s = normalizeAccents(name.toString().toLower());
    s = parenthesised.replaceAll(s, u"");
    // The phrase must reach the end in word characters and spaces. Parentheses are therefore gone
    // already, and commas are still there to stop it from swallowing what follows them.
    s = forPhrase.replaceAll(s, u"");
    // A number goes only together with a listed unit: "2 cups flour" leaves "flour", while "2
    // eggs" keeps its 2.
    s = leadingAmount.replaceFirst(s, u"");
    s = modifiers.replaceAll(s, u"");
    s = unitWords.replaceAll(s, u"");
    s = commas.replaceAll(s, u" ");
    s = spaces.replaceAll(s, u" ").trimmed();
    return singularEnd(s).trimmed();
}

} // namespace quillmere
