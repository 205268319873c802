/*
 * Checks the courses and categories a recipe can be filed under, built-in and custom alike, which
 * share the TaxonomyItem type. Items are listed, searched by name, and resolved from a stored id;
 * categories are also split from and joined into one comma-separated text. A new custom entry gets
 * its emoji from a keyword table and its id from IdStamps. The kind, passed as an argument or a
 * template parameter, selects the table, the id prefix and the emoji for unknown ids.
 */
#include "services/editor/taxonomy_choices.h"

#include "support/param_name.h"
#include "utils/clock.h"
#include "utils/id_stamps.h"

#include <gtest/gtest.h>

namespace quillmere {
namespace taxonomy_test {

QStringList idsOf(const QList<TaxonomyItem>& items)
{
    QStringList ids;
    for (const TaxonomyItem& item : items)
        ids.append(item.id);
    return ids;
}

TEST(TaxonomyChoices, ListsTheBuiltInEntriesInTableOrder)
{
    // The whole list is compared, so adding, removing or moving a built-in course has to be
    // matched here. For categories only the count and both ends are checked.
    EXPECT_EQ(idsOf(TaxonomyChoices::builtInItems(TaxonomyKind::Course)),
        QStringList({u"appetizer"_qs, u"beverage"_qs, u"breakfast"_qs, u"brunch"_qs, u"dessert"_qs, u"main"_qs,
            u"sauce"_qs, u"side"_qs, u"snack"_qs}));
    const QList<TaxonomyItem> categories = TaxonomyChoices::builtInItems(TaxonomyKind::Category);
    ASSERT_EQ(categories.size(), 17);
    EXPECT_EQ(categories.first().id, u"bean"_qs);
    EXPECT_EQ(categories.last().id, u"vegetable"_qs);
    EXPECT_FALSE(categories.first().isCustom);
}

TEST(TaxonomyChoices, FiltersByNameAndOffersToCreateOnlyWhatNoLoadedItemIsNamed)
{
    QList<TaxonomyItem> items = TaxonomyChoices::builtInItems(TaxonomyKind::Category);
    CustomCategory custom;
    custom.id = u"custom_category_1"_qs;
    custom.name = u"Grillades"_qs;
    custom.emoji = u"🔥"_qs;
    // Once converted, a custom row is searched together with the built-in ones, and its name
    // counts when deciding whether to offer a new entry.
    items.append(TaxonomyChoices::customItem<TaxonomyKind::Category>(custom));

    // Outer blanks are dropped from the query here, so "  pasta " finds the entry and is not
    // offered as a new one. The tag search keeps such blanks.
    EXPECT_EQ(idsOf(TaxonomyChoices::filter(items, u"  pasta "_qs)), QStringList({u"pasta"_qs}));
    EXPECT_FALSE(TaxonomyChoices::offersCreate(items, u"  pasta "_qs));
    EXPECT_TRUE(TaxonomyChoices::filter(items, u"Soups"_qs).isEmpty());
    EXPECT_TRUE(TaxonomyChoices::offersCreate(items, u"Soups"_qs));
    EXPECT_EQ(idsOf(TaxonomyChoices::filter(items, u"GRILL"_qs)), QStringList({u"custom_category_1"_qs}));
    // The create condition looks at every loaded item, not only those the filter shows.
    EXPECT_FALSE(TaxonomyChoices::offersCreate(TaxonomyChoices::filter(items, u"x"_qs) + items, u"grillades"_qs));
    // A query of blanks counts as empty: it shows all items, but a nameless entry can't be created
    // from it.
    EXPECT_EQ(TaxonomyChoices::filter(items, u"   "_qs).size(), items.size());
    EXPECT_FALSE(TaxonomyChoices::offersCreate(items, u"   "_qs));
}

struct IdsCase {
    const char* name;
    std::optional<QString> text;
    QStringList ids;
};

class TaxonomyChoicesCategoryIds : public testing::TestWithParam<IdsCase> {};

// Pieces are taken as exact ids. In "a, b" the second one is " b" with its blank, which is not the
// same id as "b".
TEST_P(TaxonomyChoicesCategoryIds, SplitsAtCommasWithoutTrimming)
{
    EXPECT_EQ(TaxonomyChoices::readCategoryIds(GetParam().text), GetParam().ids);
}

// Empty pieces are dropped, so a missing text and an empty one both give an empty list, and a
// trailing comma adds nothing.
INSTANTIATE_TEST_SUITE_P(TaxonomyChoices, TaxonomyChoicesCategoryIds,
    testing::Values(IdsCase {"EmptyPiecesDropped", u"a,,b,"_qs, {u"a"_qs, u"b"_qs}},
        IdsCase {"BlanksKept", u"a, b"_qs, {u"a"_qs, u" b"_qs}}, IdsCase {"None", std::nullopt, {}},
        IdsCase {"EmptyText", u""_qs, {}}),
    test::ParamName());

TEST(TaxonomyChoices, JoinsNoIdsAsNone)
{
    // No ids are stored as nothing, not as an empty text. Reading that back gives an empty list
    // again.
    EXPECT_EQ(TaxonomyChoices::joinCategoryIds({}), std::nullopt);
    EXPECT_EQ(TaxonomyChoices::joinCategoryIds({u"a"_qs, u"b"_qs}), u"a,b"_qs);
}

struct EmojiCase {
    const char* name;
    const char16_t* text;
    const char16_t* emoji;
};

class TaxonomyChoicesEmoji : public testing::TestWithParam<EmojiCase> {};

TEST_P(TaxonomyChoicesEmoji, SuggestsFromTheKeywordTable)
{
    // The result is compared as a whole string, since one emoji can take several code points.
    EXPECT_EQ(TaxonomyChoices::suggestedEmoji(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().emoji));
}

// The table may match in either direction, a keyword within the name or the name within a keyword,
// and where several fit its order matters. Moving an entry can therefore change a suggestion. Case
// and outer blanks are ignored, as "  FAMILY " shows. A name without a match, such as "Grandma",
// gets the label emoji, never an empty text.
INSTANTIATE_TEST_SUITE_P(TaxonomyChoices, TaxonomyChoicesEmoji,
    testing::Values(EmojiCase {"KeywordInsideTheName", u"Beef Stew", u"\U0001F969"},
        EmojiCase {"ExactKeywordFirst", u"Pie", u"\U0001F967"},
        EmojiCase {"TableOrderDecides", u"Kids Lunch", u"\U0001F96A"},
        EmojiCase {"NameInsideAKeyword", u"Tea", u"\u2668\uFE0F"},
        EmojiCase {"EarlierKeywordContainingTheName", u"ice", u"\U0001F35A"},
        EmojiCase {"NoKeywordGivesTheLabel", u"Grandma", u"\U0001F3F7\uFE0F"},
        EmojiCase {"SoupsHasSoup", u"Soups", u"\U0001F372"},
        EmojiCase {"FamilyIsOneJoinedSequence", u"  FAMILY ", u"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"},
        EmojiCase {"DinnerCarriesTheVariationSelector", u"dinner", u"\U0001F37D\uFE0F"},
        EmojiCase {"FlagIsTwoRegionalIndicators", u"Italian", u"\U0001F1EE\U0001F1F9"}),
    test::ParamName());

TEST(TaxonomyChoices, ResolvesBuiltInThenCustomThenTheIdItself)
{
    // An empty id means that nothing is chosen, so there is no item at all. An id that is set but
    // unknown still gives one.
    EXPECT_EQ(TaxonomyChoices::resolve(TaxonomyKind::Course, QString(), std::nullopt), std::nullopt);
    const TaxonomyItem main = *TaxonomyChoices::resolve(TaxonomyKind::Course, u"main"_qs, std::nullopt);
    EXPECT_EQ(main.name, u"Main Dish"_qs);
    EXPECT_FALSE(main.isCustom);
    const TaxonomyItem row {u"custom_course_9"_qs, u"Tapas"_qs, u"🥘"_qs, true};
    // A custom item is passed in by the caller and returned as it is when the id is not a built-in
    // one.
    EXPECT_EQ(TaxonomyChoices::resolve(TaxonomyKind::Course, row.id, row), row);
    // An id found nowhere serves as its own name and is marked custom, so the recipe still shows
    // something. Its emoji depends on the kind: a plate for courses, a label for categories.
    EXPECT_EQ(TaxonomyChoices::resolve(TaxonomyKind::Course, u"gone"_qs, std::nullopt),
        TaxonomyItem({u"gone"_qs, u"gone"_qs, u"\U0001F37D\uFE0F"_qs, true}));
    EXPECT_EQ(TaxonomyChoices::resolve(TaxonomyKind::Category, u"gone"_qs, std::nullopt)->emoji,
        u"\U0001F3F7\uFE0F"_qs);
    // "Dessert" with a capital is no built-in id.
    EXPECT_TRUE(TaxonomyChoices::resolve(TaxonomyKind::Course, u"Dessert"_qs, std::nullopt)->isCustom);
}

TEST(TaxonomyChoices, ChipOfAnUnloadedIdShowsTheLabelAndTheId)
{
    const QList<TaxonomyItem> items = TaxonomyChoices::builtInItems(TaxonomyKind::Category);
    EXPECT_EQ(TaxonomyChoices::categoryChipLabel(items, u"pasta"_qs), u"🍝 Pasta"_qs);
    // Nothing in the items has this id, so the chip falls back to the label emoji and the raw id.
    EXPECT_EQ(TaxonomyChoices::categoryChipLabel(items, u"custom_category_5"_qs),
        u"\U0001F3F7\uFE0F custom_category_5"_qs);
}

TEST(TaxonomyChoices, NewRowTakesTheTrimmedNameItsEmojiAndTheCookbook)
{
    ManualClock clock(1'765'800'000'000);
    IdStamps ids(clock);
    // No cookbook is given, so the row goes to "starter". The name is trimmed first, and "Beef
    // Stew" then gets the same emoji as in the keyword cases.
    const CustomCoursesCompanion course = TaxonomyChoices::newRow<TaxonomyKind::Course>(u"  Beef Stew "_qs, std::nullopt, ids);
    EXPECT_EQ(course.id, ColumnValue<QString>(u"custom_course_1765800000000"_qs));
    EXPECT_EQ(course.cookbookId, ColumnValue<QString>(u"starter"_qs));
    EXPECT_EQ(course.name, ColumnValue<QString>(u"Beef Stew"_qs));
    EXPECT_EQ(course.emoji, ColumnValue<QString>(u"\U0001F969"_qs));
    const CustomCategoriesCompanion category =
        TaxonomyChoices::newRow<TaxonomyKind::Category>(u"Soups"_qs, u"cb_2"_qs, ids);
    // Courses and categories draw from one sequence, so the second row ends in 1 although it is
    // the first category.
    EXPECT_EQ(category.id, ColumnValue<QString>(u"custom_category_1765800000001"_qs));
    EXPECT_EQ(category.cookbookId, ColumnValue<QString>(u"cb_2"_qs));
    EXPECT_EQ(TaxonomyChoices::alreadyExistsMessage(TaxonomyKind::Category, u"Soups"_qs),
        u"Category \"Soups\" already exists"_qs);
}

} // namespace taxonomy_test
} // namespace quillmere
