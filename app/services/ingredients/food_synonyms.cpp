/*
 * Maps the different names of one food onto each other, for rewriting free text and for widening a
 * search. The groups below are expanded once into two hash tables and one regular expression,
 * which both public functions then share read-only. Text goes through the expression, and each hit
 * is looked up in canonicalOf; a single name skips the expression and is looked up whole in
 * groupOf. Keys are accent-folded before they are stored, so input has to be folded the same way
 * before it can match.
 */
#include "services/ingredients/food_synonyms.h"

#include "utils/accent_folding.h"
#include "utils/js_regexp.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace quillmere {

namespace {

using Group = std::initializer_list<const char16_t*>;

// The first name of a row is what the others are rewritten to, so reordering a row changes
// results. Regular plurals need no entry, as buildTables adds them. A name should stand in one row
// only: the tables are filled in order, and a later row would replace the earlier one's entry. The
// array size has to grow with the list.
const std::array<Group, 56> kGroups = {{
    {u"scallion", u"green onion", u"spring onion"},
    {u"shallot", u"eschalot"},
    {u"cilantro", u"coriander", u"fresh coriander", u"coriander leaf", u"chinese parsley", u"dhania"},
    {u"eggplant", u"aubergine", u"brinjal"},
    {u"zucchini", u"courgette"},
    {u"arugula", u"rocket"},
    {u"bell pepper", u"capsicum", u"sweet pepper"},
    {u"beet", u"beetroot"},
    {u"rutabaga", u"swede"},
    {u"napa cabbage", u"chinese cabbage", u"wombok"},
    {u"bok choy", u"pak choi", u"pak choy"},
    {u"romaine", u"cos lettuce", u"cos"},
    {u"swiss chard", u"chard", u"silverbeet"},
    {u"snow pea", u"mangetout"},
    {u"snap pea", u"sugar snap pea"},
    {u"green bean", u"string bean", u"french bean"},
    {u"fava bean", u"broad bean"},
    {u"lima bean", u"butter bean"},
    {u"cannellini bean", u"white kidney bean"},
    {u"chickpea", u"garbanzo bean", u"garbanzo"},
    {u"corn", u"maize", u"sweetcorn"},
    {u"cremini mushroom", u"crimini mushroom", u"baby bella", u"brown mushroom"},
    {u"portobello", u"portabella", u"portobella"},
    {u"shrimp", u"prawn"},
    {u"ground beef", u"minced beef", u"beef mince", u"hamburger meat"},
    {u"ground pork", u"minced pork", u"pork mince"},
    {u"ground turkey", u"minced turkey", u"turkey mince"},
    {u"ground chicken", u"minced chicken", u"chicken mince"},
    {u"ground lamb", u"minced lamb", u"lamb mince"},
    {u"heavy cream", u"double cream", u"heavy whipping cream"},
    {u"light cream", u"single cream"},
    {u"half and half", u"half-and-half"},
    {u"powdered milk", u"dried milk", u"milk powder", u"dry milk"},
    {u"yogurt", u"yoghurt"},
    {u"all-purpose flour", u"plain flour"},
    {u"self-rising flour", u"self-raising flour"},
    {u"whole wheat flour", u"wholemeal flour", u"wholewheat flour"},
    {u"cornstarch", u"cornflour", u"corn starch"},
    {u"chickpea flour", u"gram flour", u"besan", u"garbanzo flour"},
    {u"powdered sugar", u"confectioners sugar", u"icing sugar"},
    {u"superfine sugar", u"caster sugar", u"castor sugar"},
    {u"raw sugar", u"turbinado sugar", u"demerara sugar"},
    {u"baking soda", u"bicarbonate of soda", u"sodium bicarbonate", u"bicarb"},
    {u"molasses", u"treacle", u"black treacle"},
    {u"golden raisin", u"sultana"},
    {u"vanilla extract", u"vanilla essence"},
    {u"gelatin", u"gelatine"},
    {u"oatmeal", u"rolled oats", u"porridge oats", u"old-fashioned oats"},
    {u"canola oil", u"rapeseed oil"},
    {u"shortening", u"vegetable shortening"},
    {u"peanut", u"groundnut"},
    {u"pine nut", u"pignoli", u"pine kernel"},
    {u"hazelnut", u"filbert"},
    {u"ketchup", u"catsup", u"tomato ketchup"},
    {u"barbecue sauce", u"bbq sauce", u"barbeque sauce"},
    {u"chili", u"chilli", u"chile"},
}};

QString norm(QStringView name)
{
    return foldAccents(name).simplified();
}

// Only the last word changes. This plural rule is what the synonym keys are made of; the
// suggestion index has its own, deliberately different, singular rule.
QString pluralize(const QString& name)
{
    const qsizetype space = name.lastIndexOf(u' ');
    // Without a space the index is -1, so head is empty and word is the whole name; otherwise head
    // keeps its trailing space.
    const QString head = name.left(space + 1);
    const QString word = name.mid(space + 1);
    static const QString vowels = QStringLiteral("aeiou");
    // A vowel before the y keeps it: "berry" gives "berries", but "bok choy" gives "bok choys".
    if (word.endsWith(u'y') && word.size() >= 2 && !vowels.contains(word.at(word.size() - 2)))
        return head + word.chopped(1) + QStringLiteral("ies");
    if (word.endsWith(u's') || word.endsWith(u'x') || word.endsWith(u"ch") || word.endsWith(u"sh"))
        return head + word + QStringLiteral("es");
    return head + word + u's';
}

// Guesses a singular by its ending, as a second key to try when a name is not in the table as
// written. The guess itself is never returned to a caller of foodSearchVariants.
QString depluralize(const QString& name)
{
    const qsizetype space = name.lastIndexOf(u' ');
    const QString head = name.left(space + 1);
    const QString word = name.mid(space + 1);
    if (word.endsWith(u"ies") && word.size() >= 5)
        return head + word.chopped(3) + u'y';
    // Tested before the bare "s", so that "radishes" gives "radish" and not "radishe".
    if (word.endsWith(u"es") && word.size() >= 4)
        return head + word.chopped(2);
    // Words in "ss" ("cress") and words of up to three letters ("gas") stay as they are.
    if (word.endsWith(u's') && !word.endsWith(u"ss") && word.size() >= 4)
        return head + word.chopped(1);
    return name;
}

struct Tables {
    QHash<QString, QStringList> groupOf;
    QHash<QString, QString> canonicalOf;
    // An empty negative lookahead matches nowhere; it holds the place until buildTables assigns
    // the real pattern.
    JsRegExp variantRegex{u"(?!)"};
};

Tables buildTables()
{
    Tables tables;
    for (const Group& group : kGroups) {
        QStringList names;
        for (const char16_t* name : group)
            names.append(norm(QStringView(name)));
        for (const QString& name : names) {
            // Singular and plural share one entry, so "prawns" leads to "shrimp" just as "prawn"
            // does.
            for (const QString& key : {name, pluralize(name)}) {
                tables.groupOf.insert(key, names);
                tables.canonicalOf.insert(key, names.first());
            }
        }
    }
    QStringList keys = tables.canonicalOf.keys();
    // Longest first, so that "chickpea flour" wins over "chickpea" and "cos lettuce" over "cos".
    std::sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        // A hash lists its keys in no fixed order; comparing equal lengths by text makes the
        // pattern the same on each run.
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    });
    QStringList escaped;
    for (const QString& key : keys)
        escaped.append(JsRegExp::escape(key));
    // The lookarounds keep "corn" from matching inside "peppercorn". They test only a to z, which
    // is enough because the text is folded and lower-cased first; digits and hyphens count as word
    // borders.
    tables.variantRegex = JsRegExp(
        QStringLiteral("(?<![a-z])(") + escaped.join(u'|') + QStringLiteral(")(?![a-z])"));
    return tables;
}

const Tables& tables()
{
    static const Tables built = buildTables();
    return built;
}

} // namespace

QString canonicalizeFoodText(QStringView text)
{
    const Tables& t = tables();
    // The capture is one of the keys the pattern was built from, so the lookup finds a name.
    // Plurals come out as the canonical name: "2 prawns" becomes "2 shrimp". Spacing is not
    // simplified here, so a two-word name with a double space inside is left alone.
    return t.variantRegex.replaceAll(foldAccents(text),
        [&t](const JsMatch& match) { return t.canonicalOf.value(match.captured(1)); });
}

QStringList foodSearchVariants(QStringView name)
{
    const Tables& t = tables();
    const QString n = norm(name);
    // The name stays first as it was asked for, even in the plural: "prawns" gives "prawns",
    // "shrimp", "prawn". A name in no group gives just itself.
    QStringList result{n};
    auto group = t.groupOf.constFind(n);
    if (group == t.groupOf.cend())
        group = t.groupOf.constFind(depluralize(n));
    if (group != t.groupOf.cend()) {
        for (const QString& member : *group) {
            // The group includes the searched name itself, which is already in the list when it
            // was given in the singular.
            if (!result.contains(member))
                result.append(member);
        }
    }
    return result;
}

} // namespace quillmere
