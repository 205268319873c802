/*
 * Runs dismissals of allergy warnings through real preference files, where each list entry is a
 * recipe id, a bar and comma-separated allergen names. The parameterised suites cover three steps:
 * turning a stored list into the published map, adding allergens to a recipe, and deciding whether
 * a warning stays hidden. The remaining tests cover restoring, a missing key and a path that
 * cannot be written. Where the stored result matters, a second store opens a copy of the file, so
 * the check does not lean on what the first store holds in memory.
 */
#include "providers/dismissed_allergy_warnings_notifier.h"

#include "support/preference_file.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace dismissed_warnings_test {

using test::TempDir;

// The tests write and read this key directly, beside the notifier, so it has to match the key the
// notifier itself uses.
const QString kKey = QStringLiteral("dismissed_allergy_warnings");

// The map as its stored strings, so a failure shows ids and names in order.
QStringList asStrings(const DismissedAllergyWarningsMap& map)
{
    // Goes through the record's own writer, so the expected lists in the cases are in exactly the
    // form that would be stored.
    return DismissedAllergyWarningsRecord::write(map);
}

// `stored` is what the file holds before the notifier is made; `expected` is the same map written
// out again, after bad entries, repeats and unknown names have been dealt with.
struct ReadCase {
    const char* name;
    QStringList stored;
    QStringList expected;
};

class DismissedAllergyWarningsRead : public testing::TestWithParam<ReadCase> {};

// Each stored list goes through a real file, read by a fresh store and a fresh notifier.
TEST_P(DismissedAllergyWarningsRead, ReadsTheStoredListAsTheRecordSays)
{
    TempDir dir;
    const QString path = dir.filePath("p.ini");
    {
        // The inner block destroys this store before the file is copied, so the copy is taken
        // after the writer has finished with it.
        PreferenceStore writer(path);
        ASSERT_TRUE(writer.write(PreferenceChange::set(kKey, GetParam().stored)).ok);
    }
    PreferenceStore store(test::copyAsNextLaunch(path));
    DismissedAllergyWarningsNotifier notifier(store);
    EXPECT_EQ(asStrings(notifier.value()), GetParam().expected);
}

// In the first case "junk" has no bar and "r2|a|b" has two, so both are dropped; r1 comes twice,
// so it keeps its first place and takes the last set, eggs. A name that matches no allergen
// exactly reads as milk: in "Soy, soy,soy" the capital and the leading space make two milks, which
// collapse into one, and the plain soy follows, giving "milk,soy".
INSTANTIATE_TEST_SUITE_P(DismissedAllergyWarnings, DismissedAllergyWarningsRead,
    testing::Values(
        ReadCase{"JunkAndExtraBarsDroppedRepeatedIdKeepsFirstPlaceAndLastSet",
            {"r1|milk,treeNuts", "junk", "r2|a|b", "r1|eggs"}, {"r1|eggs"}},
        ReadCase{"RepeatedIdStaysWhereItFirstCame", {"r1|milk", "r2|soy", "r1|eggs"},
            {"r1|eggs", "r2|soy"}},
        ReadCase{"StorageKeyIsNoValueNameAndReadsAsMilk", {"r3|tree_nuts,sesame"},
            {"r3|milk,sesame"}},
        ReadCase{"NothingAfterTheBarReadsAsMilk", {"r4|"}, {"r4|milk"}},
        ReadCase{"NamesAreCaseSensitiveAndUntrimmed", {"r5|Soy, soy,soy"}, {"r5|milk,soy"}},
        ReadCase{"IdIsTakenWhole", {" r 6 |stoneFruits,latexFoods,redMeat"},
            {" r 6 |stoneFruits,latexFoods,redMeat"}},
        ReadCase{"OneEntrySurvives", {"recipe_1712345678901|milk,treeNuts"},
            {"recipe_1712345678901|milk,treeNuts"}},
        ReadCase{"EmptyListSurvives", {}, {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// No file content is written first, so this is the path of a first launch: the absent key has to
// give an empty map and not an error.
TEST(DismissedAllergyWarnings, AMissingKeyReadsAsNoDismissals)
{
    TempDir dir;
    PreferenceStore store(dir.filePath("p.ini"));
    EXPECT_TRUE(DismissedAllergyWarningsNotifier(store).value().isEmpty());
}

// `before` is the stored list, and `expected` is compared twice, with the published map and with
// the list on disk.
struct DismissCase {
    const char* name;
    QStringList before;
    QString recipeId;
    QList<Allergen> dismissed;
    QStringList expected;
};

class DismissedAllergyWarningsDismiss : public testing::TestWithParam<DismissCase> {};

TEST_P(DismissedAllergyWarningsDismiss, AppendsTheNewAllergensAndRewritesTheWholeList)
{
    TempDir dir;
    const QString path = dir.filePath("p.ini");
    PreferenceStore store(path);
    // Written before the notifier is made, because the notifier must find this list when it is
    // constructed.
    ASSERT_TRUE(store.write(PreferenceChange::set(kKey, GetParam().before)).ok);
    DismissedAllergyWarningsNotifier notifier(store);
    int published = 0;
    // Connected after construction, so the count covers the dismissal alone; one call must publish
    // once, however many allergens it carries.
    QObject::connect(&notifier.state(), &ChangeNotifier::changed, [&] { ++published; });

    notifier.dismissForRecipe(GetParam().recipeId, GetParam().dismissed);

    EXPECT_EQ(published, 1);
    EXPECT_EQ(asStrings(notifier.value()), GetParam().expected);
    PreferenceStore next(test::copyAsNextLaunch(path));
    // The fallback "absent" matches no expected list, so a key that was not written fails with a
    // readable message.
    EXPECT_EQ(next.readStringList(kKey).value.value_or(QStringList{"absent"}), GetParam().expected);
}

// In the first case r1 holds soy and eggs, and milk and soy are dismissed: soy is already there
// and keeps its place, milk is appended, giving "soy,eggs,milk". The second case passes treeNuts
// twice and stores it once, and r0 goes after r1 because entries follow insertion order, not id
// order.
INSTANTIATE_TEST_SUITE_P(DismissedAllergyWarnings, DismissedAllergyWarningsDismiss,
    testing::Values(
        DismissCase{"HeldAllergensKeepTheirOrderNewOnesFollow", {"r1|soy,eggs"}, "r1",
            {Allergen::milk, Allergen::soy}, {"r1|soy,eggs,milk"}},
        DismissCase{"NewIdGoesLast", {"r1|soy"}, "r0", {Allergen::treeNuts, Allergen::treeNuts},
            {"r1|soy", "r0|treeNuts"}},
        DismissCase{"KnownIdKeepsItsPlace", {"r1|soy", "r2|eggs"}, "r1", {Allergen::gelatin},
            {"r1|soy,gelatin", "r2|eggs"}},
        DismissCase{"FirstDismissalOnAnEmptyRecord", {}, "r1", {Allergen::redMeat, Allergen::milk},
            {"r1|redMeat,milk"}}),
    [](const testing::TestParamInfo<DismissCase>& info) { return std::string(info.param.name); });

// Two dismissals are undone in steps: r1 alone, then an id that is not held, then everything that
// is left.
TEST(DismissedAllergyWarnings, RestoringOneOrAllRewritesTheListAndAnEmptyListKeepsTheKey)
{
    TempDir dir;
    const QString path = dir.filePath("p.ini");
    PreferenceStore store(path);
    DismissedAllergyWarningsNotifier notifier(store);
    notifier.dismissForRecipe("r1", {Allergen::milk});
    notifier.dismissForRecipe("r2", {Allergen::soy});

    notifier.restoreForRecipe("r1");
    EXPECT_EQ(asStrings(notifier.value()), QStringList{"r2|soy"});
    // Restoring an unknown id must leave the other entries alone, which the copy on disk confirms.
    notifier.restoreForRecipe("absent");
    EXPECT_EQ(PreferenceStore(test::copyAsNextLaunch(path)).readStringList(kKey).value,
        std::optional<QStringList>(QStringList{"r2|soy"}));

    notifier.restoreAll();
    EXPECT_TRUE(notifier.value().isEmpty());
    PreferenceStore next(test::copyAsNextLaunch(path));
    // An emptied list is still stored under its key, so "nothing dismissed" differs on disk from
    // "never written". The comparison below tells an empty list from no value at all.
    EXPECT_TRUE(next.contains(kKey));
    EXPECT_EQ(next.readStringList(kKey).value, std::optional<QStringList>(QStringList{}));
}

// A dismissal is published even when it cannot be stored, so the warning stays dismissed for as
// long as this notifier lives.
TEST(DismissedAllergyWarnings, AFailedWriteKeepsThePublishedMap)
{
    TempDir dir;
    PreferenceStore store(test::unwritablePreferencePath(dir.path()));
    DismissedAllergyWarningsNotifier notifier(store);
    notifier.dismissForRecipe("r1", {Allergen::eggs});
    EXPECT_EQ(asStrings(notifier.value()), QStringList{"r1|eggs"});
}

// `found` is what the recipe contains now, and `hidden` is whether the earlier dismissal still
// covers all of it.
struct HidesCase {
    const char* name;
    QList<Allergen> found;
    bool hidden;
};

class DismissedAllergyWarningsHides : public testing::TestWithParam<HidesCase> {};

// r1 had milk and soy dismissed; the warning stays hidden only while nothing else is found.
TEST_P(DismissedAllergyWarningsHides, HidesOnlyWhenEveryFoundAllergenWasDismissed)
{
    TempDir dir;
    PreferenceStore store(dir.filePath("p.ini"));
    DismissedAllergyWarningsNotifier notifier(store);
    notifier.dismissForRecipe("r1", {Allergen::milk, Allergen::soy});
    EXPECT_EQ(notifier.hidesWarning("r1", GetParam().found), GetParam().hidden);
}

// With milk and soy dismissed, finding soy alone, or both in the other order, stays hidden.
// Finding milk and peanuts shows the warning again, because one allergen outside the dismissed set
// is enough.
INSTANTIATE_TEST_SUITE_P(DismissedAllergyWarnings, DismissedAllergyWarningsHides,
    testing::Values(HidesCase{"SubsetOfTheDismissed", {Allergen::soy}, true},
        HidesCase{"AllOfTheDismissed", {Allergen::soy, Allergen::milk}, true},
        HidesCase{"AnAllergenAddedLater", {Allergen::milk, Allergen::peanuts}, false},
        HidesCase{"OnlyAnotherAllergen", {Allergen::sesame}, false}),
    [](const testing::TestParamInfo<HidesCase>& info) { return std::string(info.param.name); });

// Dismissals belong to one recipe: milk dismissed for r1 does not hide milk in r2. Once r1 is
// restored, it is warned about like a recipe that was never dismissed.
TEST(DismissedAllergyWarnings, ARecipeNeverDismissedIsWarnedAbout)
{
    TempDir dir;
    PreferenceStore store(dir.filePath("p.ini"));
    DismissedAllergyWarningsNotifier notifier(store);
    notifier.dismissForRecipe("r1", {Allergen::milk});
    EXPECT_FALSE(notifier.hidesWarning("r2", {Allergen::milk}));
    notifier.restoreForRecipe("r1");
    EXPECT_FALSE(notifier.hidesWarning("r1", {Allergen::milk}));
}

} // namespace dismissed_warnings_test
} // namespace quillmere
