/*
 * Answers ingredient lines that can count as zero calories, so that they need no food look-up.
 * checkNegligibleCalorieIngredient lower-cases the line's texts and tries bones, water, to-taste
 * seasonings and seasoning amounts in that order; the first that fits sets the label, and no fit
 * returns none. Salt and pepper names are also tried after baseName has cut trailing remarks. Only
 * the seasoning branch lets a salt line go on to saltGrams for its sodium.
 */
#include "services/nutrition/negligible_ingredient_rules.h"

#include "services/ingredients/ingredient_parser.h"
#include "services/nutrition/grams_conversion.h"
#include "utils/diagnostics.h"
#include "utils/js_regexp.h"

#include <QStringList>

#include <algorithm>

namespace quillmere {

namespace {

// Sodium of table salt in mg per g.
constexpr double kSaltSodiumPerGram = 387.58;

// The entries are lower case and compared whole, so callers must pass a lower-cased, trimmed name.
const QStringList& saltNames()
{
    static const QStringList names{QStringLiteral("salt"), QStringLiteral("sea salt"), QStringLiteral("kosher salt"),
                                   QStringLiteral("table salt"), QStringLiteral("flaky salt")};
    return names;
}

const QStringList& pepperNames()
{
    static const QStringList names{QStringLiteral("pepper"), QStringLiteral("black pepper"),
                                   QStringLiteral("white pepper"), QStringLiteral("ground pepper"),
                                   QStringLiteral("cracked pepper"), QStringLiteral("peppercorn"),
                                   QStringLiteral("peppercorns")};
    return names;
}

// An absent text becomes an empty one, so the contains and isEmpty tests on it need no separate
// check for none.
QString lowered(const std::optional<QString>& text)
{
    return text ? text->toLower() : QString();
}

// The name without a trailing "for ..." phrase, a parenthesised part or a " - ..." tail.
QString baseName(const QString& n)
{
    // The space before "for" is required, as are the spaces around the dash in dashTail, so a
    // hyphenated word such as "extra-fine" is not cut.
    static const JsRegExp forPhrase(uR"(,?\s+for\s+.+$)");
    static const JsRegExp parenthesised(uR"(\s*\(.*\))");
    static const JsRegExp dashTail(uR"(,?\s+-\s+.+$)");
    // Each cut works on what the one before it left: "kosher salt (coarse) - flaky" has no "for"
    // phrase, becomes "kosher salt - flaky" and then "kosher salt".
    QString b = forPhrase.replaceFirst(n, u"");
    b = parenthesised.replaceFirst(b, u"");
    b = dashTail.replaceFirst(b, u"");
    return b.trimmed();
}

bool isSalt(const QString& n)
{
    return saltNames().contains(n) || saltNames().contains(baseName(n));
}

// Meat sold on or off the bone has calories, so "bone-in" or "boneless" in the name rules the
// first test out; "carcass" is enough by itself.
bool isBones(const QString& n)
{
    static const JsRegExp bone(uR"(\bbone\b(?!-in))");
    return (bone.test(n) && !n.contains(u"boneless") && !n.contains(u"bone-in")) || n.contains(u"carcass");
}

// Compares the whole name, so "coconut water" is not taken for water.
bool isWater(const QString& n)
{
    static const QStringList names{QStringLiteral("water"), QStringLiteral("ice"), QStringLiteral("cold water"),
                                   QStringLiteral("hot water"), QStringLiteral("warm water"),
                                   QStringLiteral("boiling water"), QStringLiteral("ice water"),
                                   QStringLiteral("filtered water")};
    return names.contains(n);
}

// Grams of a salt line that gives an amount: to-taste or amount-less salt has none.
std::optional<double> saltGrams(const Ingredient& ingredient)
{
    // The two guards are needed because parseAmountToGrams answers a missing or unusable amount
    // with a default weight, which would put sodium on a line that measured no salt.
    if (!ingredient.amount || ingredient.amount->trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> amount = parseAmount(*ingredient.amount);
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // amounts.
    if (!amount || !(*amount > 0))
        return std::nullopt;
    return parseAmountToGrams(ingredient.amount, ingredient.name, ingredient.unit);
}

} // namespace

bool isToTasteSeasoning(QStringView name)
{
    static const QStringList exact = saltNames() + pepperNames() +
        QStringList{QStringLiteral("msg"), QStringLiteral("monosodium glutamate")};
    static const QStringList spiceWords{
        QStringLiteral("cumin"), QStringLiteral("paprika"), QStringLiteral("cayenne"),
        QStringLiteral("chili powder"), QStringLiteral("chile powder"), QStringLiteral("chili flake"),
        QStringLiteral("red pepper flake"), QStringLiteral("crushed red pepper"), QStringLiteral("oregano"),
        QStringLiteral("thyme"), QStringLiteral("basil"), QStringLiteral("rosemary"), QStringLiteral("sage"),
        QStringLiteral("parsley"), QStringLiteral("dill"), QStringLiteral("tarragon"), QStringLiteral("marjoram"),
        QStringLiteral("bay leaf"), QStringLiteral("bay leaves"), QStringLiteral("cinnamon"),
        QStringLiteral("nutmeg"), QStringLiteral("allspice"), QStringLiteral("clove"), QStringLiteral("cardamom"),
        QStringLiteral("coriander"), QStringLiteral("turmeric"), QStringLiteral("ginger powder"),
        QStringLiteral("ground ginger"), QStringLiteral("garlic powder"), QStringLiteral("onion powder"),
        QStringLiteral("smoked paprika"), QStringLiteral("curry powder"), QStringLiteral("garam masala"),
        QStringLiteral("five spice"), QStringLiteral("za'atar"), QStringLiteral("sumac"), QStringLiteral("saffron"),
        QStringLiteral("fennel seed"), QStringLiteral("celery seed"), QStringLiteral("mustard seed"),
        QStringLiteral("caraway"), QStringLiteral("anise"), QStringLiteral("star anise"),
        QStringLiteral("fenugreek"), QStringLiteral("seasoning"), QStringLiteral("spice blend"),
        QStringLiteral("herb")};
    // Salt and pepper must match whole, since a substring test for "pepper" would also take "bell
    // pepper". The spice words may stand anywhere, so "dried oregano" passes.
    if (exact.contains(name))
        return true;
    return std::any_of(spiceWords.cbegin(), spiceWords.cend(), [&](const QString& w) { return name.contains(w); });
}

bool isNegligibleSeasoning(const Ingredient& ingredient)
{
    const QString n = ingredient.name.toLower().trimmed();
    if (isSalt(n))
        return true;
    const QString b = baseName(n);
    if (!pepperNames().contains(n) && !pepperNames().contains(b))
        return false;
    // Pepper without an amount counts as seasoning, whereas "2 tsp black pepper" fails the unit
    // test below and goes on to the look-up.
    if (!ingredient.amount || ingredient.amount->isEmpty())
        return true;
    const QString u = lowered(ingredient.unit).trimmed();
    return u.isEmpty() || u == u"pinch" || u == u"pinches" || u == u"dash" || u == u"dashes";
}

std::optional<IngredientNutritionResult> checkNegligibleCalorieIngredient(const Ingredient& ingredient)
{
    const QString n = ingredient.name.toLower().trimmed();
    const QString t = lowered(ingredient.notes);
    const QString u = lowered(ingredient.unit);

    // The phrase may stand in the notes, the name or the unit, but it counts only for a seasoning:
    // "sugar" with the note "to taste" is not zeroed here.
    const bool toTaste = (t.contains(u"to taste") || n.contains(u"to taste") || u.contains(u"to taste")) &&
                         isToTasteSeasoning(n);
    // The label also records which branch was taken: the sodium step tests for its prefix
    // "Seasoning", so rewording that label means changing the test too. To-taste salt is caught
    // earlier and therefore carries no sodium.
    QString label;
    if (isBones(n))
        label = QStringLiteral("Bones (for stock) — negligible calories");
    else if (isWater(n))
        label = QStringLiteral("Water — 0 calories");
    else if (toTaste)
        label = QStringLiteral("To taste — negligible calories");
    else if (isNegligibleSeasoning(ingredient))
        label = QStringLiteral("Seasoning amount — negligible calories");
    else
        return std::nullopt;

    logLine(u"", QStringLiteral("Negligible calorie: \"%1\" → %2").arg(n, label));

    NutritionData nutrition{.calories = 0, .protein = 0, .carbohydrates = 0, .fat = 0, .fiber = 0, .sugar = 0,
                            .sodium = 0};
    double grams = 0;
    // Salt has no calories but is nearly all sodium: a measured amount keeps it.
    if (label.startsWith(u"Seasoning") && isSalt(n)) {
        // With 6 g of salt the sodium is 6 * 387.58 = 2325.48 mg. When no grams can be worked out,
        // both values stay 0.
        if (const auto measured = saltGrams(ingredient)) {
            grams = *measured;
            nutrition.sodium = grams * kSaltSodiumPerGram;
        }
    }

    IngredientNutritionResult result;
    result.ingredient = ingredient;
    result.matched = true;
    result.status = MatchStatus::matched;
    result.grams = grams;
    result.matchedName = label;
    result.nutrition = nutrition;
    return result;
}

} // namespace quillmere
