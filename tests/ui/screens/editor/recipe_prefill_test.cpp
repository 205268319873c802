/*
 * Checks how prefillEditorContent turns a JSON object into the content of a new recipe in the
 * editor: which keys fill which field, how values of an unexpected kind read, and how ingredients
 * and instructions become lines and steps. The tests parse their JSON through prefillOf and pass
 * an IdStamps built on a clock that stands at kNow, which is why generated ids can be compared
 * exactly. The last tests hold blankEditorContent, the start without any JSON, to the same rules
 * for steps and ids.
 */
#include "ui/screens/editor/recipe_prefill.h"

#include "support/param_name.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace prefill_test {

constexpr qint64 kNow = 1'765'800'000'000;

// Input that does not parse is recorded as a failure, but the value is still returned and the test
// runs on.
Json prefillOf(const char* json)
{
    JsonParseResult parsed = parseJson(QByteArrayView(json));
    EXPECT_TRUE(parsed.ok()) << parsed.error.toStdString();
    return parsed.value;
}

class RecipePrefill : public testing::Test {
protected:
    EditorContent prefill(const char* json) { return prefillEditorContent(prefillOf(json), u"cb_1"_qs, m_ids); }
    // Must stay above m_ids: members are initialised in the order of declaration, and m_ids is
    // built from this clock.
    ManualClock m_clock {kNow};
    IdStamps m_ids {m_clock};
};

TEST_F(RecipePrefill, MapWithoutKnownKeysGivesEmptyFieldsAndOneEmptyStep)
{
    // "Title" is not "title": keys are matched by exact case, so this object holds nothing usable.
    const EditorContent content = prefill(R"({"unknown": 1, "Title": "x"})");
    EXPECT_TRUE(content.title.isEmpty());
    EXPECT_TRUE(content.servings.isEmpty());
    EXPECT_TRUE(content.lines.isEmpty());
    ASSERT_EQ(content.steps.size(), 1);
    EXPECT_TRUE(content.steps.first().text.isEmpty());
    EXPECT_TRUE(content.steps.first().id.startsWith(u"step_"));
    // A fallback step has the form step_<stamp>, with one underscore. Steps made from instructions
    // carry an index after a second one.
    EXPECT_EQ(content.steps.first().id.count(u'_'), 1);
    EXPECT_EQ(content.cookbookId, u"cb_1"_qs);
    EXPECT_FALSE(content.isEditing());
}

// Expected values left as {} mean an empty field, or no picture address at all.
struct FieldCase {
    const char* name;
    const char* json;
    QString title;
    QString servings;
    QString prepMinutes;
    std::optional<QString> importedPicture;
};

class RecipePrefillFields : public testing::TestWithParam<FieldCase> {};

TEST_P(RecipePrefillFields, ShowsEachValueAsItsText)
{
    ManualClock clock(kNow);
    IdStamps ids(clock);
    const FieldCase& c = GetParam();
    const EditorContent content = prefillEditorContent(prefillOf(c.json), std::nullopt, ids);
    EXPECT_EQ(content.title, c.title);
    EXPECT_EQ(content.servings, c.servings);
    EXPECT_EQ(content.prepMinutes, c.prepMinutes);
    EXPECT_EQ(content.importedPictureUrl, c.importedPicture);
    // An address from the JSON is kept apart from picturePath, which stays unset until there is a
    // picture file.
    EXPECT_FALSE(content.picturePath.has_value());
}

// Numbers become text without a needless fraction: 4.0 reads "4" and 4.5 reads "4.5". Text is kept
// as it is, outer spaces and units included. A list as title or a number as picture address is
// dropped rather than converted.
INSTANTIATE_TEST_SUITE_P(RecipePrefill, RecipePrefillFields,
    testing::Values(FieldCase {"WholeNumber", R"({"servings": 4, "prepTime": 20})", {}, u"4"_qs, u"20"_qs, {}},
        FieldCase {"Fraction", R"({"servings": 4.5})", {}, u"4.5"_qs, {}, {}},
        FieldCase {"WholeReal", R"({"servings": 4.0})", {}, u"4"_qs, {}, {}},
        FieldCase {"TextUnchanged", R"({"servings": " 4 people ", "prepTime": "20 min"})", {}, u" 4 people "_qs,
            u"20 min"_qs, {}},
        FieldCase {"NumberTitle", R"({"title": 1984})", u"1984"_qs, {}, {}, {}},
        FieldCase {"ListTitleGivesNothing", R"({"title": ["a"], "imageUrl": 5})", {}, {}, {}, {}},
        FieldCase {"NullValuesLeaveFieldsEmpty", R"({"title": null, "servings": null, "imageUrl": null})", {}, {},
            {}, {}},
        FieldCase {"PictureAddressIsRemembered", R"({"title": "Crêpes", "imageUrl": "https://e.test/c.jpg"})",
            u"Crêpes"_qs, {}, {}, u"https://e.test/c.jpg"_qs}),
    test::ParamName());

TEST_F(RecipePrefill, IngredientListGivesOneLinePerElementWithCountedIds)
{
    // Empty elements still make a line, and a leading "#" does not make a heading, so five
    // elements give five plain lines.
    const EditorContent content = prefill(R"({"ingredients": ["2 cups flour", 3, 1.5, "", "# not a heading"]})");
    ASSERT_EQ(content.lines.size(), 5);
    const QStringList texts = {u"2 cups flour"_qs, u"3"_qs, u"1.5"_qs, QString(), u"# not a heading"_qs};
    for (qsizetype i = 0; i < content.lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(content.lines.at(i).text, texts.at(i));
        EXPECT_FALSE(content.lines.at(i).isHeader);
        // The index follows the stamp directly, with nothing between: 1765800000000 and index 2
        // give 17658000000002.
        EXPECT_EQ(content.lines.at(i).id, QString::number(kNow) + QString::number(i));
    }
}

// List elements are taken as they come: spaces stay, an empty one is still a step, and the number
// 7 becomes "7". Instructions given as one text are trimmed instead.
TEST_F(RecipePrefill, InstructionListKeepsElementsUntrimmed)
{
    const EditorContent content = prefill(R"({"instructions": ["  Mix. ", "", 7]})");
    ASSERT_EQ(content.steps.size(), 3);
    EXPECT_EQ(content.steps.at(0).text, u"  Mix. "_qs);
    EXPECT_EQ(content.steps.at(1).text, QString());
    EXPECT_EQ(content.steps.at(2).text, u"7"_qs);
    EXPECT_EQ(content.steps.at(2).id, QStringLiteral("step_%1_2").arg(kNow));
}

struct TextCase {
    const char* name;
    const char* json;
    QStringList texts;
    // The number in each step's id, which is the block's place in the text before blank blocks are
    // dropped, so numbers can be skipped.
    QList<int> indexes;
};

class RecipePrefillInstructionText : public testing::TestWithParam<TextCase> {};

TEST_P(RecipePrefillInstructionText, SplitsAtTwoOrMoreLineFeeds)
{
    ManualClock clock(kNow);
    IdStamps ids(clock);
    const TextCase& c = GetParam();
    const EditorContent content = prefillEditorContent(prefillOf(c.json), std::nullopt, ids);
    ASSERT_EQ(content.steps.size(), c.texts.size());
    for (qsizetype i = 0; i < c.texts.size(); ++i) {
        EXPECT_EQ(content.steps.at(i).text, c.texts.at(i));
        EXPECT_EQ(content.steps.at(i).id, QStringLiteral("step_%1_%2").arg(kNow).arg(c.indexes.at(i)));
    }
}

// "Boil.\n\n   \n\nServe." has blocks 0, 1 and 2; the blank block 1 is dropped but keeps its
// number, so the ids end in _0 and _2. Four line feeds in a row are one separator, giving _0 and
// _1. Spaces between two line feeds keep them from being neighbours, so that text stays one step.
INSTANTIATE_TEST_SUITE_P(RecipePrefill, RecipePrefillInstructionText,
    testing::Values(TextCase {"SingleLineFeedsStayOneStep", R"({"instructions": " a\nb\nc "})", {u"a\nb\nc"_qs}, {0}},
        TextCase {"BlankMiddleBlockStillCounts", R"({"instructions": "Boil.\n\n   \n\nServe."})",
            {u"Boil."_qs, u"Serve."_qs}, {0, 2}},
        // The text mode would split here; a prefill text does not.
        TextCase {"LineWithSpacesDoesNotSplit", R"({"instructions": "Boil.\n  \nServe."})",
            {u"Boil.\n  \nServe."_qs}, {0}},
        TextCase {"ManyLineFeedsSplitOnce", R"({"instructions": "Boil.\n\n\n\nServe."})",
            {u"Boil."_qs, u"Serve."_qs}, {0, 1}}),
    test::ParamName());

// A number, null, or a text of nothing but line feeds leaves no usable block, and the result falls
// back to one empty step instead of an empty list.
TEST_F(RecipePrefill, InstructionsOfAnotherKindGiveOneEmptyStep)
{
    for (const char* json : {R"({"instructions": 5})", R"({"instructions": null})", R"({"instructions": "\n\n"})"}) {
        SCOPED_TRACE(json);
        const EditorContent content = prefill(json);
        ASSERT_EQ(content.steps.size(), 1);
        EXPECT_TRUE(content.steps.first().text.isEmpty());
    }
}

TEST_F(RecipePrefill, BlankNewRecipeHasOneEmptyStepOnly)
{
    const EditorContent content = blankEditorContent(std::nullopt, m_ids);
    EXPECT_TRUE(content.lines.isEmpty());
    ASSERT_EQ(content.steps.size(), 1);
    EXPECT_EQ(content.steps.first().id, QStringLiteral("step_%1").arg(kNow));
}

TEST_F(RecipePrefill, IdsMadeInOneMillisecondDoNotCollide)
{
    // The clock does not move between the two calls, so the difference has to come from the shared
    // m_ids and not from the time.
    const EditorContent first = blankEditorContent(std::nullopt, m_ids);
    const EditorContent second = blankEditorContent(std::nullopt, m_ids);
    EXPECT_NE(first.steps.first().id, second.steps.first().id);
}

} // namespace prefill_test
} // namespace quillmere
