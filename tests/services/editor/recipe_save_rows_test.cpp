/*
 * Follows recipes from stored rows into the editor's content and back into the rows a save writes.
 * Most tests begin with a fixture that load() turns into EditorContent, or with blank content they
 * fill in themselves; save() then settles the recipe id, describes the picture and builds the
 * rows. Loading and saving draw on one IdStamps over a manual clock that stays at kNow, so
 * expected ids can be worked out from that number. The parameterised suite at the top checks the
 * reading of minutes on its own.
 */
#include "services/editor/recipe_save_rows.h"

#include "services/editor/stored_recipe_content.h"
#include "support/editor_recipe_fixture.h"
#include "support/param_name.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

#include <QSet>

namespace quillmere {
namespace save_rows_test {

// The instant the manual clock stands at. A new recipe's id ends in this number as it is, while a
// replaced ingredient id ends in this number times 1000 plus a counter.
constexpr qint64 kNow = 1'765'800'000'000;

// The suite shares its name with the rows it checks.
using SaveRows = ::quillmere::RecipeSaveRows;

// The text must end in a zero unit, because QString::fromUtf16 is called without a length. An
// empty minutes value means that the text has to be refused.
struct MinutesCase {
    const char* name;
    const char16_t* text;
    std::optional<qint64> minutes;
};

class RecipeSaveRowsMinutes : public testing::TestWithParam<MinutesCase> {};

TEST_P(RecipeSaveRowsMinutes, ReadsAWholeNumberOrNothing)
{
    // Comparing optionals keeps a refused text apart from one that reads as 0.
    EXPECT_EQ(readWholeMinutes(QString::fromUtf16(GetParam().text)), GetParam().minutes);
}

// Outer blanks and one sign are accepted, but anything else beside the digits refuses the whole
// text: "25 min" gives nothing, not 25. Digits outside ASCII are refused too. The twenty nines lie
// above the qint64 limit of 9223372036854775807 and give nothing instead of a wrapped number.
INSTANTIATE_TEST_SUITE_P(RecipeSaveRows, RecipeSaveRowsMinutes,
    testing::Values(MinutesCase {"BlanksAround", u" 25 ", 25}, MinutesCase {"PlusSign", u"+5", 5},
        MinutesCase {"MinusSign", u"-3", -3}, MinutesCase {"WordAfter", u"25 min", std::nullopt},
        MinutesCase {"DecimalFraction", u"2.5", std::nullopt}, MinutesCase {"Empty", u"", std::nullopt},
        MinutesCase {"SignAlone", u"+", std::nullopt}, MinutesCase {"ArabicIndicDigits", u"\u0662\u0665", std::nullopt},
        MinutesCase {"TooLong", u"99999999999999999999", std::nullopt}),
    test::ParamName());

// GoogleTest builds a new object of this class for each test, so the clock and the stamp counters
// start afresh and ids drawn in one test can't shift those expected in another.
class RecipeSaveRows : public testing::Test {
protected:
    // ADD_FAILURE marks the test as failed without stopping it, so after an unknown id the caller
    // goes on with a default fixture and may report further failures.
    test::EditorRecipeFixture fixture(const QString& id)
    {
        for (const test::EditorRecipeFixture& f : test::editorRecipeFixtures()) {
            if (f.recipe.id == id)
                return f;
        }
        ADD_FAILURE() << "no fixture " << id.toStdString();
        return {};
    }
    EditorContent load(const test::EditorRecipeFixture& f)
    {
        return storedRecipeContent(f.recipe, f.ingredients, f.steps, f.tagIds, m_ids);
    }
    // Takes the content as it stands and leaves it unchanged, so a test can edit it and save
    // again. A second save of new content may draw further stamps.
    SaveRows save(const EditorContent& content)
    {
        // The id has to be known before the rows are built, since step ids and replaced ingredient
        // ids begin with it.
        const QString rid = saveRecipeId(content, m_ids);
        // No second value is given for the picture. Whether it counts as changed is worked out
        // from the content, and that decides if the server key column is written.
        const SavePicture picture {content.picturePath, std::nullopt, pictureChanged(content)};
        return buildRecipeSaveRows(content, rid, picture, m_clock.nowUtc(), m_ids);
    }
    // Has no stored recipe behind it, so a save treats it as new and makes up its id.
    static EditorContent blankContent() { return EditorContent(); }
    // Must stay declared above m_ids, which is constructed from it: members are initialised in
    // order of declaration.
    ManualClock m_clock {kNow};
    IdStamps m_ids {m_clock};
};

// Opening and saving without an edit must not alter what is stored, apart from rows that show no
// text. Those are filtered out of the expected lists by the same rule the save follows.
TEST_F(RecipeSaveRows, UntouchedStoredRecipesWriteBackTheirOwnRows)
{
    for (const test::EditorRecipeFixture& f : test::editorRecipeFixtures()) {
        SCOPED_TRACE(f.recipe.id.toStdString());
        const SaveRows rows = save(load(f));
        QList<Ingredient> expected;
        for (const Ingredient& row : f.ingredients) {
            // Blankness is judged by the text the editor would show for the row, not by its name
            // column alone.
            if (!EditorLine::fromStored(row).text.trimmed().isEmpty())
                expected.append(row);
        }
        // The sizes must agree before the loop indexes both lists. A mismatch ends the whole test,
        // so later fixtures are not looked at.
        ASSERT_EQ(rows.ingredients.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const Ingredient& row = rows.ingredients.at(i);
            // Ids are not compared here, because a save replaces repeated and empty ones; the next
            // two tests deal with them.
            EXPECT_EQ(row.amount, expected.at(i).amount);
            EXPECT_EQ(row.unit, expected.at(i).unit);
            EXPECT_EQ(row.name, expected.at(i).name);
            EXPECT_EQ(row.notes, expected.at(i).notes);
            EXPECT_EQ(row.sortOrder, expected.at(i).sortOrder);
        }
        QList<Step> expectedSteps;
        for (const Step& step : f.steps) {
            if (!step.instruction.trimmed().isEmpty())
                expectedSteps.append(step);
        }
        ASSERT_EQ(rows.steps.size(), expectedSteps.size());
        for (qsizetype i = 0; i < expectedSteps.size(); ++i) {
            const Step& step = rows.steps.at(i);
            const Step& stored = expectedSteps.at(i);
            // A step's id is not carried over from its stored row but formed again from the recipe
            // id and the position: position 2 in r_soup gives r_soup_step_2.
            EXPECT_EQ(step.id, QStringLiteral("%1_step_%2").arg(f.recipe.id).arg(stored.sortOrder));
            EXPECT_EQ(step.instruction, stored.instruction);
            EXPECT_EQ(step.durationMinutes, stored.durationMinutes);
            EXPECT_EQ(step.notes, stored.notes);
            EXPECT_EQ(step.imagePath, stored.imagePath);
            EXPECT_EQ(step.imageServerPath, stored.imageServerPath);
        }
    }
}

TEST_F(RecipeSaveRows, LinkedLinesKeepTheirIdsSoTheirLinksStay)
{
    for (const test::EditorRecipeFixture& f : test::editorRecipeFixtures()) {
        QSet<QString> savedIds;
        for (const Ingredient& row : save(load(f)).ingredients)
            savedIds.insert(row.id);
        // Links are keyed by ingredient id, so a line that came back under a new id would leave
        // its link pointing at nothing. Saved rows without a link are not examined.
        for (auto it = f.links.cbegin(); it != f.links.cend(); ++it)
            EXPECT_TRUE(savedIds.contains(it.key())) << f.recipe.id.toStdString() << " " << it.key().toStdString();
    }
}

TEST_F(RecipeSaveRows, RepeatedAndEmptyLineIdsGetUniqueNewOnes)
{
    const SaveRows rows = save(load(fixture(u"r_duplicated_ids"_qs)));
    ASSERT_EQ(rows.ingredients.size(), 3);
    // The first line to use an id keeps it; only the later ones are given new ids, formed from the
    // recipe id, "_ing_", the line's index and a stamp.
    EXPECT_EQ(rows.ingredients.at(0).id, u"dup"_qs);
    EXPECT_TRUE(rows.ingredients.at(1).id.startsWith(u"r_duplicated_ids_ing_1_"));
    EXPECT_TRUE(rows.ingredients.at(2).id.startsWith(u"r_duplicated_ids_ing_2_"));
    // Section -1 is the piece after the last underscore, here the stamp. The first one drawn is
    // 1765800000000 * 1000 + 0 = 1765800000000000. The stamps are compared by themselves below,
    // since the differing index alone would already make the full ids unequal.
    EXPECT_EQ(rows.ingredients.at(1).id.section(u'_', -1), QString::number(kNow * 1000 + 0));
    EXPECT_NE(rows.ingredients.at(1).id.section(u'_', -1), rows.ingredients.at(2).id.section(u'_', -1));
}

TEST_F(RecipeSaveRows, BlankLinesAndStepsAreLeftOutButStillCount)
{
    EditorContent content = blankContent();
    content.lines = {EditorLine(u"a"_qs, u"1 egg"_qs), EditorLine(u"b"_qs, u"   "_qs), EditorLine(u"c"_qs, u"salt"_qs)};
    content.steps = {EditableStep(u"x"_qs, u"Mix."_qs), EditableStep(u"y"_qs, u" "_qs), EditableStep(u"z"_qs, u"Bake."_qs)};
    const SaveRows rows = save(content);
    ASSERT_EQ(rows.ingredients.size(), 2);
    // The position is counted in the editor's list, before blanks are dropped: "salt" is the third
    // line, so it is stored with 2 although it is the second row written.
    EXPECT_EQ(rows.ingredients.at(1).sortOrder, 2);
    ASSERT_EQ(rows.steps.size(), 2);
    EXPECT_EQ(rows.steps.at(1).id, rows.recipeId + u"_step_2"_qs);
    EXPECT_EQ(rows.steps.at(1).sortOrder, 2);
}

TEST_F(RecipeSaveRows, HeadingLineStoresItsTrimmedTitleOnly)
{
    EditorContent content = blankContent();
    content.lines = {EditorLine(u"hdr_1"_qs, u"  For the sauce  "_qs, true)};
    // value(0) gives a default row if the list is empty, so a heading that was left out fails the
    // comparisons below instead of reading out of range.
    const Ingredient row = save(content).ingredients.value(0);
    EXPECT_EQ(row.name, u"For the sauce"_qs);
    // This marker in the notes column is what tells a heading row from an ingredient; the text is
    // not split into amount and unit.
    EXPECT_EQ(row.notes, u"__header__"_qs);
    EXPECT_FALSE(row.amount.has_value());
    EXPECT_FALSE(row.unit.has_value());
}

TEST_F(RecipeSaveRows, EditedLineIsSplitAgainWhileUntouchedOnesKeepTheirParts)
{
    EditorContent content = load(fixture(u"r_pizza"_qs));
    // Makes sure the line loads as amount, unit, name and bracketed notes joined into one text
    // before the test relies on it staying untouched.
    ASSERT_EQ(content.lines.at(0).text, u"1 ball pizza dough (see recipe)"_qs);
    // Only the text changes; the line's other members still come from the stored row, so the save
    // has to notice that the text no longer matches them.
    content.lines[1].text = u"500 g tomatoes"_qs;
    const SaveRows rows = save(content);
    EXPECT_EQ(rows.ingredients.at(0).unit, u"ball"_qs);
    EXPECT_EQ(rows.ingredients.at(0).name, u"pizza dough"_qs);
    EXPECT_EQ(rows.ingredients.at(1).amount, u"500"_qs);
    EXPECT_EQ(rows.ingredients.at(1).unit, u"g"_qs);
    EXPECT_EQ(rows.ingredients.at(1).name, u"tomatoes"_qs);
}

TEST_F(RecipeSaveRows, LineTurnedIntoHeadingIsNoLongerTheStoredLine)
{
    EditorContent content = load(fixture(u"r_salad"_qs));
    // The text stays the same and only the flag differs. The save must still give up the stored
    // parts, so the whole text "1 large cucumber" lands in the name.
    content.lines[1].isHeader = true;
    const Ingredient row = save(content).ingredients.at(1);
    EXPECT_EQ(row.notes, u"__header__"_qs);
    EXPECT_EQ(row.name, u"1 large cucumber"_qs);
}

TEST_F(RecipeSaveRows, NewRecipeRowHasEveryColumnAndTheStarterCookbook)
{
    EditorContent content = blankContent();
    content.title = u"  Soup  "_qs;
    content.description = u"   "_qs;
    content.prepMinutes = u" 15 "_qs;
    // Not a whole number, so the column is still written but holds nothing, just as the blank
    // description does.
    content.cookMinutes = u"1.5"_qs;
    content.rating = 3;
    const SaveRows rows = save(content);
    EXPECT_TRUE(rows.isNew);
    // The recipe id uses the clock's number without the factor of 1000 seen in ingredient ids.
    EXPECT_EQ(rows.recipeId, QStringLiteral("recipe_%1").arg(kNow));
    EXPECT_EQ(rows.recipe.id, ColumnValue<QString>(rows.recipeId));
    EXPECT_EQ(rows.recipe.cookbookId, ColumnValue<QString>(u"starter"_qs));
    EXPECT_EQ(rows.recipe.title, ColumnValue<QString>(u"Soup"_qs));
    // A ColumnValue holding nullopt is present and writes an empty value; a column that is not
    // present is left out of the write.
    EXPECT_EQ(rows.recipe.description, ColumnValue<std::optional<QString>>(std::nullopt));
    EXPECT_EQ(rows.recipe.prepTimeMinutes, ColumnValue<std::optional<qint64>>(qint64(15)));
    EXPECT_EQ(rows.recipe.cookTimeMinutes, ColumnValue<std::optional<qint64>>(std::nullopt));
    EXPECT_EQ(rows.recipe.rating, ColumnValue<std::optional<qint64>>(qint64(3)));
    // A new row sets the time of last viewing and leaves the update time out. Saving a stored
    // recipe does the reverse.
    EXPECT_TRUE(rows.recipe.lastViewedAt.isPresent());
    EXPECT_FALSE(rows.recipe.updatedAt.isPresent());
    EXPECT_EQ(rows.recipe.nutritionJson, ColumnValue<std::optional<QString>>(std::nullopt));
}

TEST_F(RecipeSaveRows, StoredRecipeWritesNeitherIdNorCookbookAndKeepsAnUnchangedServerKey)
{
    const EditorContent content = load(fixture(u"r_soup"_qs));
    const SaveRows rows = save(content);
    EXPECT_FALSE(rows.isNew);
    EXPECT_EQ(rows.recipeId, u"r_soup"_qs);
    EXPECT_FALSE(rows.recipe.id.isPresent());
    EXPECT_FALSE(rows.recipe.cookbookId.isPresent());
    EXPECT_FALSE(rows.recipe.lastViewedAt.isPresent());
    // Leaving the column out keeps the stored server key, which still fits because the picture has
    // not changed. The local path is written regardless.
    EXPECT_FALSE(rows.recipe.imageServerPath.isPresent());
    EXPECT_TRUE(rows.recipe.updatedAt.isPresent());
    EXPECT_TRUE(rows.recipe.imagePath.isPresent());
}

TEST_F(RecipeSaveRows, RemovedPictureWritesNoneIntoBothColumns)
{
    EditorContent content = load(fixture(u"r_soup"_qs));
    // Both paths are set here so that they differ, and the removal is noticed whatever picture the
    // fixture has.
    content.loadedPicturePath = u"images/recipe_r_soup.jpg"_qs;
    content.picturePath.reset();
    const SaveRows rows = save(content);
    EXPECT_EQ(rows.recipe.imagePath, ColumnValue<std::optional<QString>>(std::nullopt));
    // The server key has to be cleared along with the path. Left out, it would go on naming the
    // removed picture.
    EXPECT_EQ(rows.recipe.imageServerPath, ColumnValue<std::optional<QString>>(std::nullopt));
}

TEST_F(RecipeSaveRows, StepPhotoTakesTheServerKeyTheEditorKnows)
{
    EditorContent content = blankContent();
    content.steps = {EditableStep(u"s"_qs, u"Fry."_qs, u"/p/fry.jpg"_qs), EditableStep(u"h"_qs, u"Serve"_qs, std::nullopt, true)};
    // Keys are looked up by the photo's local path, so the path here must equal the one on the
    // step exactly.
    content.stepPhotoServerKeys.insert(u"/p/fry.jpg"_qs, u"steps/fry.jpg"_qs);
    const SaveRows rows = save(content);
    EXPECT_EQ(rows.steps.at(0).imageServerPath, u"steps/fry.jpg"_qs);
    EXPECT_FALSE(rows.steps.at(0).notes.has_value());
    EXPECT_FALSE(rows.steps.at(0).durationMinutes.has_value());
    EXPECT_EQ(rows.steps.at(1).notes, u"__header__"_qs);
}

TEST_F(RecipeSaveRows, NutritionIsWrittenAsItsJsonText)
{
    EditorContent content = blankContent();
    content.nutrition = Json::parse(R"({"calories": 512.9, "protein": 20})");
    EXPECT_EQ(save(content).recipe.nutritionJson,
        ColumnValue<std::optional<QString>>(u"{\"calories\":512.9,\"protein\":20}"_qs));
    // An object without members is stored as nothing, not as the text "{}".
    content.nutrition = Json::object();
    EXPECT_EQ(save(content).recipe.nutritionJson, ColumnValue<std::optional<QString>>(std::nullopt));
}

TEST_F(RecipeSaveRows, LoadedRecipeShowsStoredRowsAsTheEditorWritesThem)
{
    const EditorContent content = load(fixture(u"r_curry"_qs));
    EXPECT_EQ(content.lines.at(0).text, u"2 cans chickpeas (drained)"_qs);
    EXPECT_EQ(content.lines.at(1).text, u"4 garlic cloves"_qs);
    EXPECT_EQ(content.lines.at(2).text, u"1 piece ginger (2 cm)"_qs);
    EXPECT_EQ(content.prepMinutes, u"15"_qs);
    EXPECT_TRUE(content.stepPhotoServerKeys.isEmpty());
    const EditorContent crepes = load(fixture(u"r_crepes"_qs));
    EXPECT_EQ(crepes.lines.at(2).text, u"beurre noisette (optional)"_qs);
    const EditorContent bread = load(fixture(u"r_bread"_qs));
    // While loading, each known server key is filed under the step's local photo path, where a
    // later save finds it again.
    EXPECT_EQ(bread.stepPhotoServerKeys.value(u"/home/u/images/steps/step_r_bread_5.jpg"_qs), u"steps/b5.jpg"_qs);
    EXPECT_TRUE(bread.steps.at(0).isHeader);
    const EditorContent draft = load(fixture(u"r_empty"_qs));
    // The draft opens with one empty step to type into. Being blank, it would not be written by a
    // save.
    ASSERT_EQ(draft.steps.size(), 1);
    EXPECT_TRUE(draft.steps.first().text.isEmpty());
}

} // namespace save_rows_test
} // namespace quillmere
