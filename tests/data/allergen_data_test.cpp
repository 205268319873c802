/*
 * Checks how allergens are found in ingredient text and that the table behind the search is
 * complete. detectAllergens gives the keys of all allergens whose keywords occur in a text, and
 * checkAvoided narrows such a search to the keys a person avoids. The last test walks the table in
 * enumeration order and feeds each keyword back into the detection, so data and search are tested
 * together.
 */
#include "data/allergen_data.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace {

// Results follow the enumeration and not the text: "coconut milk" gives milk, tree_nuts, coconut,
// although coconut is named first. Case does not matter, and a text without a keyword gives an
// empty list.
TEST(AllergenDetection, ReportsEveryAllergenWhoseKeywordOccursInEnumerationOrder)
{
    const struct {
        const char* text;
        QStringList expected;
    } cases[] = {
        // Plain substrings: the eggplant is also an egg, the butternut squash also butter.
        {"2 eggplants", {"eggs", "nightshades"}},
        {"butternut squash", {"milk"}},
        {"1 can coconut milk", {"milk", "tree_nuts", "coconut"}},
        // Several keywords of one allergen still list it once.
        {"Tahini", {"sesame"}},
        {"Sesame oil and sesame seeds", {"sesame"}},
        {"2 TBSP Soy Sauce", {"soy", "histamine"}},
        {"Jalapeño, diced", {"nightshades"}},
        {"1 cup water", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AllergenData::detectAllergens(QString::fromUtf8(c.text)), c.expected);
    }
}

// Both peanuts and milk are avoided, but only milk has a keyword in the text, so keys holds milk
// alone.
TEST(AllergenDetection, AvoidedAllergensFoundAreReportedAsDetected)
{
    const AllergenCheck check = AllergenData::checkAvoided(QStringLiteral("200 g Parmesan, grated"),
        {QStringLiteral("peanuts"), QStringLiteral("milk")});
    EXPECT_EQ(check.finding, AllergenFinding::detected);
    EXPECT_EQ(check.keys, QStringList{QStringLiteral("milk")});
}

TEST(AllergenDetection, NothingFoundIsNotDetectedNeverSafe)
{
    // The scan knows English keywords only: German cheese passes unnoticed, so the only honest
    // answer is that nothing was detected.
    const struct {
        const char* text;
        QStringList avoided;
    } cases[] = {
        {"200 g Käse", {"milk"}},
        {"1 cup flour", {"milk", "eggs"}},
        {"2 eggs", {}},
    };
    // The last case names eggs but avoids nothing: an empty list of avoided keys gives notDetected
    // whatever the text holds.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const AllergenCheck check = AllergenData::checkAvoided(QString::fromUtf8(c.text), c.avoided);
        EXPECT_EQ(check.finding, AllergenFinding::notDetected);
        EXPECT_TRUE(check.keys.isEmpty());
    }
}

// The keys stand in enumeration order and are compared by index, so a new allergen needs its key
// here at the same place.
TEST(AllergenTable, EveryAllergenHasItsKeyEmojiLabelAndKeywords)
{
    const QStringList keys{"milk", "eggs", "fish", "shellfish", "tree_nuts", "peanuts", "wheat",
        "soy", "sesame", "mustard", "celery", "lupin", "mollusks", "sulfites", "gluten", "corn",
        "nightshades", "chocolate", "caffeine", "alcohol", "citrus", "stone_fruits", "coconut",
        "garlic", "onion", "mushrooms", "avocado", "banana", "kiwi", "latex_foods", "fodmap",
        "histamine", "salicylates", "msg", "red_meat", "gelatin"};
    ASSERT_EQ(allAllergens().size(), keys.size());
    QSet<QString> labels;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const Allergen allergen = allAllergens().at(i);
        SCOPED_TRACE(keys.at(i).toStdString());
        EXPECT_EQ(allergenKey(allergen), keys.at(i));
        // The key must lead back to the same allergen, which also rules out two allergens sharing
        // one key.
        EXPECT_EQ(allergenFromKey(keys.at(i)), allergen);
        EXPECT_FALSE(allergenEmoji(allergen).isEmpty());
        EXPECT_FALSE(allergenLabel(allergen).isEmpty());
        EXPECT_FALSE(labels.contains(allergenLabel(allergen)));
        labels.insert(allergenLabel(allergen));

        const QStringList& words = AllergenData::keywords(allergen);
        EXPECT_FALSE(words.isEmpty());
        // A set drops repeats, so it is smaller than the list as soon as one keyword occurs twice.
        EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), words.size()) << "duplicate keyword";
        for (const QString& word : words) {
            // An empty keyword would be a substring of every text and report its allergen
            // everywhere.
            EXPECT_FALSE(word.trimmed().isEmpty());
            EXPECT_EQ(word, word.toLower().trimmed());
            // A text naming only the keyword must report its allergen.
            EXPECT_TRUE(AllergenData::detectAllergens(word).contains(keys.at(i))) << word.toStdString();
        }
    }
    EXPECT_EQ(allergenLabel(Allergen::redMeat), QStringLiteral("Red Meat (Alpha-gal)"));
    EXPECT_EQ(allergenEmoji(Allergen::treeNuts), QStringLiteral("🌰"));
    // The exact count means that adding or removing a milk keyword must be matched here; the next
    // line likewise fixes which gelatin keyword comes last.
    EXPECT_EQ(AllergenData::keywords(Allergen::milk).size(), 37);
    EXPECT_EQ(AllergenData::keywords(Allergen::gelatin).last(), QStringLiteral("marshmallow"));
    // Keys are the written form "tree_nuts"; the enumerator's own spelling is not accepted.
    EXPECT_EQ(allergenFromKey(QStringLiteral("treeNuts")), std::nullopt);
}

} // namespace
} // namespace quillmere
