/*
 * Covers choosing tags in the editor: searching the list, keeping the selection, and making a new
 * tag with its colour and icon. Typed text passes through searchQuery before filter and
 * offersCreate see it. A TagSelection holds ids in the order they were chosen, while the chips are
 * looked up in the tag list and follow that list's order. Colours travel as text and are read back
 * by readTagColor.
 */
#include "services/editor/tag_choices.h"

#include "services/editor/tag_color.h"
#include "support/param_name.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace tag_choices_test {

Tag tagOf(const char16_t* id, const char16_t* name, qint64 sortOrder)
{
    Tag tag;
    tag.id = QString::fromUtf16(id);
    tag.name = QString::fromUtf16(name);
    tag.sortOrder = sortOrder;
    return tag;
}

// "Date Night" and "Updated" both contain "date", which lets the search cases tell a match inside
// a word from one at its start.
const QList<Tag> kTags = {tagOf(u"t_vegan", u"Vegan", 1), tagOf(u"t_keto", u"Keto", 2),
    tagOf(u"t_date", u"Date Night", 3), tagOf(u"t_update", u"Updated", 4)};

QStringList namesOf(const QList<Tag>& tags)
{
    QStringList names;
    for (const Tag& tag : tags)
        names.append(tag.name);
    return names;
}

struct QueryCase {
    const char* name;
    const char16_t* typed;
    QStringList shown;
    bool offersCreate;
};

class TagChoicesQuery : public testing::TestWithParam<QueryCase> {};

TEST_P(TagChoicesQuery, ListsMatchingTagsAndOffersToCreateTheRest)
{
    // Both calls must be given the same prepared query, or the list and the offer to create could
    // disagree about what was typed.
    const QString query = TagChoices::searchQuery(QString::fromUtf16(GetParam().typed));
    EXPECT_EQ(namesOf(TagChoices::filter(kTags, query)), GetParam().shown);
    EXPECT_EQ(TagChoices::offersCreate(kTags, query), GetParam().offersCreate);
}

// Case is ignored, but a trailing blank counts: "vegan " is found in no name and may be created.
// "Date" matches two names in part and equals neither, so creating it is still offered. An empty
// query shows everything and offers nothing.
INSTANTIATE_TEST_SUITE_P(TagChoices, TagChoicesQuery,
    testing::Values(QueryCase {"ExactNameInAnotherCase", u"vEGAN", {u"Vegan"_qs}, false},
        QueryCase {"TrailingBlankMatchesNothing", u"vegan ", {}, true},
        QueryCase {"PartOfSeveralNames", u"Date", {u"Date Night"_qs, u"Updated"_qs}, true},
        QueryCase {"EmptyShowsAll", u"", {u"Vegan"_qs, u"Keto"_qs, u"Date Night"_qs, u"Updated"_qs}, false}),
    test::ParamName());

TEST(TagChoices, ChipsFollowTheListWhileTheReportKeepsTheOrderOfChoosing)
{
    // This id is in no listed tag. It gets no chip but stays in the selection, so a save does not
    // lose it.
    TagSelection selection({u"t_missing"_qs});
    selection.choose(u"t_keto"_qs);
    selection.choose(u"t_vegan"_qs);
    EXPECT_EQ(namesOf(TagChoices::chosenChips(kTags, selection.ids())), QStringList({u"Vegan"_qs, u"Keto"_qs}));
    EXPECT_EQ(selection.ids(), QStringList({u"t_missing"_qs, u"t_keto"_qs, u"t_vegan"_qs}));
    // Removing and choosing again moves t_keto to the end, while choosing t_vegan a second time
    // leaves its place alone. The ids go from missing, keto, vegan to missing, vegan, keto.
    selection.remove(u"t_keto"_qs);
    selection.setChosen(u"t_keto"_qs, true);
    selection.choose(u"t_vegan"_qs);
    EXPECT_EQ(selection.ids(), QStringList({u"t_missing"_qs, u"t_vegan"_qs, u"t_keto"_qs}));
}

TEST(TagChoices, DialogOffersFourteenSwatchesAndEighteenIcons)
{
    ASSERT_EQ(TagChoices::swatches().size(), 14);
    EXPECT_EQ(TagChoices::colorText(QColor::fromRgba(TagChoices::swatches().at(TagChoices::defaultSwatch).argb)),
        u"#2196F3"_qs);
    for (const TagSwatch& swatch : TagChoices::swatches()) {
        const QString text = TagChoices::colorText(QColor::fromRgba(swatch.argb));
        // Seven characters are the hash and six digits, so the alpha part is not written. Reading
        // such a text fills in FF, and the round trip below therefore holds only for opaque
        // swatches.
        EXPECT_EQ(text.size(), 7) << swatch.name;
        EXPECT_EQ(readTagColor(text, Qt::black).rgba(), swatch.argb) << swatch.name;
    }
    const QStringList& icons = TagChoices::icons();
    ASSERT_EQ(icons.size(), 18);
    EXPECT_EQ(icons.first(), u"\U0001F37D\uFE0F"_qs);
    EXPECT_EQ(icons.at(12), u"\u2764\uFE0F"_qs);
    EXPECT_EQ(icons.at(13), u"\u23F1\uFE0F"_qs);
    EXPECT_EQ(icons.at(15), u"\U0001F336\uFE0F"_qs);
    // Four icons carry the variation selector U+FE0F, the ones compared above. Without it the text
    // is a different string, even where it looks alike.
    EXPECT_EQ(icons.filter(QString(QChar(0xFE0F))).size(), 4);
}

TEST(TagChoices, AddWritesTheTrimmedNameAndNothingForABlankOne)
{
    ManualClock clock(1'765'800'000'000);
    IdStamps ids(clock);
    // A blank name gives no row and uses up no stamp: the next row's id still ends in the clock's
    // own number.
    EXPECT_FALSE(TagChoices::newTagRow(u"   "_qs, u"#2196F3"_qs, std::nullopt, ids).has_value());
    const std::optional<TagsCompanion> row = TagChoices::newTagRow(u" Date Night "_qs, u"#2196F3"_qs, std::nullopt, ids);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->id, ColumnValue<QString>(u"tag_1765800000000"_qs));
    EXPECT_EQ(row->name, ColumnValue<QString>(u"Date Night"_qs));
    EXPECT_EQ(row->color, ColumnValue<std::optional<QString>>(u"#2196F3"_qs));
    EXPECT_EQ(row->icon, ColumnValue<std::optional<QString>>(std::nullopt));
    // The position is left out of the row instead of being written as a made-up value.
    EXPECT_FALSE(row->sortOrder.isPresent());
}

struct ColorCase {
    const char* name;
    std::optional<QString> text;
    quint32 argb;
};

class TagChoicesColor : public testing::TestWithParam<ColorCase> {};

// The picker and the chips read colours through the one reading; the fallback is the theme's.
TEST_P(TagChoicesColor, ReadsStoredColourTextsAsHex)
{
    // Differs from every colour the readable cases expect, so a result from the fallback can't
    // pass for one that was read.
    const QColor fallback = QColor::fromRgba(0xFF123123);
    // A tag without a colour text never reaches the reader; the fallback is taken here.
    const QColor read = GetParam().text ? readTagColor(*GetParam().text, fallback) : fallback;
    EXPECT_EQ(read.rgba(), GetParam().argb);
}

// With eight digits the first two are the alpha, so "80FF0000" is a half transparent red. Six
// digits are read as opaque, and "123456" is hexadecimal like the others.
INSTANTIATE_TEST_SUITE_P(TagChoices, TagChoicesColor,
    testing::Values(ColorCase {"HashSixDigits", u"#4CAF50"_qs, 0xFF4CAF50}, ColorCase {"SixDigits", u"4caf50"_qs, 0xFF4CAF50},
        ColorCase {"SixDigitsOnceReadAsDecimal", u"123456"_qs, 0xFF123456},
        ColorCase {"HashWithAlpha", u"#80FF0000"_qs, 0x80FF0000}, ColorCase {"AlphaWithoutHash", u"80FF0000"_qs, 0x80FF0000},
        ColorCase {"None", std::nullopt, 0xFF123123}, ColorCase {"NotANumber", u"blue"_qs, 0xFF123123},
        ColorCase {"HexPrefix", u"0xFF00FF"_qs, 0xFF123123}),
    test::ParamName());

} // namespace tag_choices_test
} // namespace quillmere
