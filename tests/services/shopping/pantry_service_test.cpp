// The pantry over a real preference file: the stored form, loading once, what cannot be read,
// the match key and the fuzzy match, and the wizard's keyed question.
#include <gtest/gtest.h>

#include "platform/preference_store.h"
#include "services/shopping/pantry_service.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "support/preference_file.h"
#include "support/temp_dir.h"

using namespace quillmere;
using namespace quillmere::test;

namespace pantry_service_test {

// GoogleTest builds a new fixture object for each test, so each test starts with its own temporary
// directory and no preference file written by another test.
class PantryServiceTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.filePath(QStringLiteral("preferences.ini")); }
    // Looks up the value on disk without going through a PantryService, so an assertion on it
    // proves what was saved and not what a service holds in memory. A key that was never written
    // gives an invalid QVariant.
    QVariant stored() const { return storedOnDisk(path(), QStringLiteral("pantry_items")); }
    // Puts text under the pantry's key behind the service's back, which is how tests plant broken
    // or changed values. The assertion needs a void function, and a failure leaves only this
    // helper; the calling test runs on with the failure recorded.
    void storeRaw(const QString& text)
    {
        PreferenceStore store(path());
        ASSERT_TRUE(store.write(PreferenceChange::set(QStringLiteral("pantry_items"), text)).ok);
    }

    TempDir m_dir;
};

TEST_F(PantryServiceTest, StoresNamesCleanedAndSortedAsAJsonArray)
{
    PreferenceStore store(path());
    PantryService pantry(store);
    ASSERT_TRUE(pantry.addItem(QStringLiteral("  Salt ")).ok);
    // The blank entry is dropped without failing the batch, and the names join the "salt" added
    // before. Sorting then gives butter, olive oil, salt, whatever the order of adding.
    ASSERT_TRUE(pantry.addItems({QStringLiteral("Olive Oil"), QStringLiteral("  "), QStringLiteral("Butter")}).ok);
    EXPECT_EQ(stored().toString(), u"[\"butter\",\"olive oil\",\"salt\"]");
    EXPECT_EQ(pantry.getAll(), (QStringList{QStringLiteral("butter"), QStringLiteral("olive oil"), QStringLiteral("salt")}));

    // Removal cleans its argument as adding does, so "BUTTER " finds the stored "butter".
    ASSERT_TRUE(pantry.removeItem(QStringLiteral("BUTTER ")).ok);
    PreferenceStore nextLaunch(copyAsNextLaunch(path()));
    PantryService reloaded(nextLaunch);
    EXPECT_EQ(reloaded.getAll(), (QStringList{QStringLiteral("olive oil"), QStringLiteral("salt")}));
}

TEST_F(PantryServiceTest, BlankNameWritesNothingButARepeatStillWrites)
{
    PreferenceStore store(path());
    PantryService pantry(store);
    ASSERT_TRUE(pantry.addItem(QStringLiteral("   ")).ok);
    // An invalid value means the key is absent: a blank name does not even cause an empty array to
    // be written.
    EXPECT_FALSE(stored().isValid());
    ASSERT_TRUE(pantry.addItem(QStringLiteral("salt")).ok);
    storeRaw(QStringLiteral("[\"tampered\"]"));
    // The set in memory is the truth after the first load: the repeat rewrites the stored text.
    PreferenceStore same(path());
    PantryService again(same);
    EXPECT_EQ(again.getAll(), QStringList{QStringLiteral("tampered")});
    // "Salt" cleans to "salt", which this service already holds, so its set stays the same. The
    // save still happens, and "tampered" is gone from the file because the service does not read
    // it again first.
    ASSERT_TRUE(pantry.addItem(QStringLiteral("Salt")).ok);
    EXPECT_EQ(stored().toString(), u"[\"salt\"]");
}

// The four texts fail in different ways: no JSON at all, an object, an array with a number in it,
// and a bare string. One wrong element spoils the whole array, so "salt" is not rescued from the
// third.
TEST_F(PantryServiceTest, UnreadableStoredValueLoadsEmptyAndIsReplacedByTheNextChange)
{
    for (const char* raw : {"not json", "{\"salt\":1}", "[\"salt\", 3]", "\"salt\""}) {
        SCOPED_TRACE(raw);
        storeRaw(QString::fromUtf8(raw));
        // A service loads once, so each pass needs a new one to see the text just planted over the
        // previous pass's "pepper" array.
        PreferenceStore store(path());
        PantryService pantry(store);
        EXPECT_TRUE(pantry.getAll().isEmpty());
        EXPECT_FALSE(pantry.isInPantry(u"salt"));
        // Reading must leave the unreadable text in place; only the following change overwrites
        // it.
        EXPECT_EQ(stored().toString(), QString::fromUtf8(raw));
        ASSERT_TRUE(pantry.addItem(QStringLiteral("pepper")).ok);
        EXPECT_EQ(stored().toString(), u"[\"pepper\"]");
    }
}

TEST_F(PantryServiceTest, ClearEmptiesAndSaves)
{
    PreferenceStore store(path());
    PantryService pantry(store);
    ASSERT_TRUE(pantry.addItems({QStringLiteral("salt"), QStringLiteral("rice")}).ok);
    ASSERT_TRUE(pantry.clear().ok);
    // Clearing stores an empty array and does not remove the key.
    EXPECT_EQ(stored().toString(), u"[]");
    EXPECT_TRUE(pantry.getAll().isEmpty());
}

struct KeyCase {
    const char* name;
    const char* text;
    const char* key;
};

class PantryMatchKey : public ::testing::TestWithParam<KeyCase> {};

// Only a leading amount opens the way for dropping a unit or size word: "1 large egg" gives "egg",
// while "large eggs" stays whole. The unit must be a complete word, so the "g" of "2 g yeast" goes
// but "1 garlic" keeps its first letter.
TEST_P(PantryMatchKey, DropsLeadingAmountUnitAndPreparation)
{
    EXPECT_EQ(PantryService::matchKey(QString::fromUtf8(GetParam().text)), QString::fromUtf8(GetParam().key));
}

INSTANTIATE_TEST_SUITE_P(PantryService, PantryMatchKey,
    ::testing::Values(KeyCase{"CupsAndPreparation", "2 cups flour, sifted", "flour"},
        KeyCase{"NameStartingLikeAUnitKeepsIt", "1 garlic", "garlic"},
        KeyCase{"UnitWordAfterTheName", "1 garlic clove", "garlic clove"},
        KeyCase{"SizeWord", "1 large egg", "egg"}, KeyCase{"MediumOnion", "1 medium onion", "onion"},
        KeyCase{"Grams", "2 g yeast", "yeast"}, KeyCase{"Fraction", "½ tsp salt", "salt"},
        KeyCase{"MixedFraction", "1 1/2 tablespoons olive oil", "olive oil"},
        KeyCase{"NoAmountKeepsSizeWords", "large eggs", "large eggs"},
        KeyCase{"Bracket", "butter (softened)", "butter"}, KeyCase{"Semicolon", "milk; cold", "milk"},
        KeyCase{"RunsOfBlanks", "3   ripe    tomatoes", "ripe tomatoes"}),
    ParamName());

struct MatchCase {
    const char* name;
    const char* pantryName;
    const char* text;
    bool inPantry;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from the fixture.
class PantryMatch : public PantryServiceTest, public ::testing::WithParamInterface<MatchCase> {};

// Containment counts in both directions and needs no word boundary: "oil" lies in "olive oil", and
// "egg" in "eggplant". The contained side needs three characters, so "ic" does not match "garlic".
TEST_P(PantryMatch, MatchesByEqualityOrContainmentOfThreeOrMore)
{
    PreferenceStore store(path());
    PantryService pantry(store);
    ASSERT_TRUE(pantry.addItem(QString::fromUtf8(GetParam().pantryName)).ok);
    EXPECT_EQ(pantry.isInPantry(QString::fromUtf8(GetParam().text)), GetParam().inPantry);
}

INSTANTIATE_TEST_SUITE_P(PantryService, PantryMatch,
    ::testing::Values(MatchCase{"EqualAfterKey", "flour", "2 cups Flour, sifted", true},
        MatchCase{"TextContainsName", "butter", "unsalted butter", true},
        MatchCase{"NameContainsKey", "olive oil", "oil", true},
        MatchCase{"KeyTooShortToBeContained", "garlic", "ic", false},
        MatchCase{"ShortNameContained", "egg", "eggplant", true},
        MatchCase{"NameStartingLikeAUnit", "garlic", "1 garlic", true},
        MatchCase{"Unrelated", "salt", "2 cups sugar", false}),
    ParamName());

TEST_F(PantryServiceTest, EmptyPantryAnswersNoWithoutLookingAtTheTexts)
{
    PreferenceStore store(path());
    PantryService pantry(store);
    EXPECT_FALSE(pantry.isInPantry(u"salt"));
    EXPECT_TRUE(await(pantry.filterPantryMatches({{QStringLiteral("a"), QStringLiteral("salt")}})).isEmpty());
}

TEST_F(PantryServiceTest, FilterAnswersTheMatchingKeysInTheOrderGiven)
{
    PreferenceStore store(path());
    PantryService pantry(store);
    ASSERT_TRUE(pantry.addItems({QStringLiteral("salt"), QStringLiteral("butter")}).ok);
    const QStringList keys = await(pantry.filterPantryMatches({{QStringLiteral("i3"), QStringLiteral("unsalted butter")},
        {QStringLiteral("i1"), QStringLiteral("2 cups flour")}, {QStringLiteral("i2"), QStringLiteral("1 tsp salt")}}));
    // The answer keeps the order of the question, i3 before i2, and is not sorted by key. "2 cups
    // flour" reduces to "flour", which matches neither name, so i1 is left out.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("i3"), QStringLiteral("i2")}));
}

} // namespace pantry_service_test
