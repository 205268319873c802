/*
 * Checks the text that the editor's content is flattened into, by which two states of a recipe are
 * compared. sample() builds a filled-in content; the tests split its text at the U+0001 separator
 * or compare it with the text of a changed copy. Stored recipes are loaded twice from the same
 * fixture to see that opening a recipe does not by itself look like a change. The last test leaves
 * the content aside and times the sorting of a very wide nutrition record through
 * canonicalJsonText.
 */
#include "ui/screens/editor/edit_snapshot.h"

#include "services/editor/step_layout.h"
#include "services/editor/stored_recipe_content.h"
#include "support/editor_recipe_fixture.h"
#include "support/slowdown.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <functional>

namespace quillmere {
namespace snapshot_test {

// The blanks around the title would show any trimming, and the nutrition keys are written out of
// alphabetical order so that sorting them has a visible effect.
EditorContent sample()
{
    EditorContent content;
    content.title = u" Pie "_qs;
    content.description = u"Sweet"_qs;
    content.servings = u"4"_qs;
    content.prepMinutes = u"10"_qs;
    content.cookMinutes = u"30"_qs;
    content.sourceUrl = u"https://e.test/pie"_qs;
    content.notes = u"Cool first."_qs;
    content.courseId = u"dessert"_qs;
    content.categoryIds = u"fruit,bread"_qs;
    content.rating = 4;
    content.picturePath = u"/p/pie.jpg"_qs;
    content.tagIds = {u"t1"_qs, u"t2"_qs};
    content.lines = {EditorLine(u"h"_qs, u"Crust"_qs, true), EditorLine(u"1"_qs, u"200 g flour"_qs)};
    content.steps = {EditableStep(u"s0"_qs, u"Base"_qs, std::nullopt, true),
        EditableStep(u"s1"_qs, u"Bake."_qs, u"/p/bake.jpg"_qs)};
    content.nutrition = Json::parse(R"({"protein": 4.5, "calories": 320})");
    return content;
}

TEST(EditSnapshot, JoinsTheFifteenFieldsUntrimmed)
{
    const QStringList fields = editSnapshot(sample()).split(QChar(0x0001));
    // Lines carry H: or I: in front, for heading or ingredient; a step carries H: when it is a
    // heading and ends in ~ and its photo path, which is empty for Base. The ids of lines and
    // steps do not appear in the text.
    const QStringList expected = {u" Pie "_qs, u"Sweet"_qs, u"4"_qs, u"10"_qs, u"30"_qs, u"https://e.test/pie"_qs,
        u"Cool first."_qs, u"dessert"_qs, u"fruit,bread"_qs, u"4"_qs, u"/p/pie.jpg"_qs, u"t1,t2"_qs,
        u"H:Crust|I:200 g flour"_qs, u"H:Base~|Bake.~/p/bake.jpg"_qs, u"{\"calories\":320,\"protein\":4.5}"_qs};
    EXPECT_EQ(fields, expected);
}

TEST(EditSnapshot, EmptyContentHasFifteenEmptyishFields)
{
    // split keeps empty parts, so a field without a value still holds its place and the indexes
    // below stay valid.
    const QStringList fields = editSnapshot(EditorContent()).split(QChar(0x0001));
    ASSERT_EQ(fields.size(), 15);
    // Field 9 is the rating, a number, which reads 0 when unset; field 14 is the nutrition, where
    // a missing record gives an empty text rather than {}.
    EXPECT_EQ(fields.at(9), u"0"_qs);
    EXPECT_TRUE(fields.at(14).isEmpty());
}

TEST(EditSnapshot, EqualNutritionRecordsGiveEqualTextsWhateverTheKeyOrder)
{
    EditorContent a = sample();
    EditorContent b = sample();
    b.nutrition = Json::parse(R"({"calories": 320, "protein": 4.5})");
    EXPECT_EQ(editSnapshot(a), editSnapshot(b));
}

struct Edit {
    const char* name;
    std::function<void(EditorContent&)> change;
    // Whether the text after the change must differ from the baseline.
    bool counts;
};

TEST(EditSnapshot, CountsRealChangesAndNotUndoneOnes)
{
    // The edit that turns sort mode on and off leaves the content as it is, so it compares two
    // fresh samples. Order counts as content: swapping two tags or two lines is a change although
    // nothing was added or removed.
    const QList<Edit> edits = {
        {"TypedAndDeleted", [](EditorContent& c) { c.title += u'x'; c.title.chop(1); }, false},
        {"SortModeOnAndOff", [](EditorContent&) {}, false},
        {"LineMoved", [](EditorContent& c) { moveLineForDrop(c.lines, 0, 2); }, true},
        {"NutritionCleared", [](EditorContent& c) { c.nutrition.reset(); }, true},
        {"RatingChanged", [](EditorContent& c) { c.rating = 5; }, true},
        {"BlankAddedToTitle", [](EditorContent& c) { c.title += u' '; }, true},
        {"LineTurnedIntoHeading", [](EditorContent& c) { c.lines[1].isHeader = true; }, true},
        {"StepPhotoRemoved", [](EditorContent& c) { c.steps[1].imagePath.reset(); }, true},
        {"TagsReordered", [](EditorContent& c) { c.tagIds = {u"t2"_qs, u"t1"_qs}; }, true},
    };
    const QString baseline = editSnapshot(sample());
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        // A fresh copy for every edit, so that an earlier change cannot make a later one look
        // different.
        EditorContent content = sample();
        edit.change(content);
        EXPECT_EQ(editSnapshot(content) != baseline, edit.counts);
    }
}

TEST(EditSnapshot, LoadingAStoredRecipeTwiceGivesTheSameBaseline)
{
    // Both loads draw on the same id source, so the text must not depend on ids handed out anew
    // the second time.
    ManualClock clock(1'000);
    IdStamps ids(clock);
    for (const test::EditorRecipeFixture& fixture : test::editorRecipeFixtures()) {
        SCOPED_TRACE(fixture.recipe.id.toStdString());
        const EditorContent first = storedRecipeContent(fixture.recipe, fixture.ingredients, fixture.steps,
            fixture.tagIds, ids);
        const EditorContent second = storedRecipeContent(fixture.recipe, fixture.ingredients, fixture.steps,
            fixture.tagIds, ids);
        // A recipe without steps is left out of this comparison; its separators are still counted
        // below.
        if (!fixture.steps.isEmpty())
            EXPECT_EQ(editSnapshot(first), editSnapshot(second));
        // Fifteen fields have fourteen separators between them; one more would mean that a field's
        // own text holds the separator.
        EXPECT_EQ(editSnapshot(first).count(QChar(0x0001)), 14);
    }
}

// A recipe whose nutrition record had 100,000 members took half a minute to open in the editor: each
// member was looked up again while the keys were sorted.
TEST(EditSnapshot, AWideNutritionRecordIsSortedInTimeGrowingWithItsSize)
{
    constexpr int members = 100'000;
    Json record = Json::object();
    std::vector<std::string> keys;
    // Placed straight into the map's vector: the test's own setup must not be the slow part.
    Json::object_t::Container& placed = record.get_ref<Json::object_t&>();
    // Counting down puts the keys in nearly the reverse of their sorted order, so the sort has
    // real work to do.
    for (int i = members - 1; i >= 0; --i) {
        keys.push_back("n" + std::to_string(i));
        placed.emplace_back(keys.back(), Json::object({{"v", i}}));
    }
    // Keys sort as text, not as numbers: n10 comes before n2.
    std::sort(keys.begin(), keys.end());
    std::string expected = "{";
    // Key n7 adds "n7":{"v":7}, the number being the key without its first letter. The comma is
    // left out while the text is still the lone opening brace.
    for (const std::string& key : keys)
        expected += (expected.size() > 1 ? "," : "") + ('"' + key) + "\":{\"v\":" + key.substr(1) + "}";
    expected += '}';

    // Started after the record and the expected text are built, so the time covers
    // canonicalJsonText alone.
    QElapsedTimer clock;
    clock.start();
    const QString text = canonicalJsonText(record);
    // A bound for slow machines: the sort takes about a tenth of a second, the old one half a minute.
    EXPECT_LT(clock.elapsed(), 5000 * test::kSlowdown);
    // Being quick is not enough: the members must also be complete and in order.
    EXPECT_EQ(text, QString::fromStdString(expected));
}

} // namespace snapshot_test
} // namespace quillmere
