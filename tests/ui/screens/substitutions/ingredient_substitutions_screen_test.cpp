// The substitutions page driven as a user would: typing in the field key by key, tapping the
// group chips, opening cards, and arriving by its route with a query.
#include "../../shell_fixture.h"

#include "data/ingredient_substitutions.h"
#include "router/route_table.h"
#include "support/param_name.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/substitutions/ingredient_substitutions_screen.h"
#include "ui/screens/substitutions/substitution_card_delegate.h"
#include "ui/screens/substitutions/substitution_chip_row.h"
#include "ui/screens/substitutions/substitution_list_model.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/touch_chip.h"
#include "ui/widgets/touch_search_field.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace substitutions_screen_test {

// The chip labels after "All", in the order the row shows them: chip 0 is "All" and chip i + 1
// carries kGroups[i], so "Proteins" at index 5 is chip 6. The strings must equal the table's
// category texts exactly, since groups are matched by exact text.
const QStringList kGroups{"Dairy & Eggs", "Fats & Oils", "Sweeteners", "Flour & Grains", "Leavening", "Proteins",
    "Vegetables", "Herbs & Spices", "Sauces & Condiments", "Liquids", "Nuts & Seeds", "Thickeners"};

// Every ingredient in table order, read from the data itself, so the checks for an unfiltered page
// still hold when entries are added.
QStringList allIngredients()
{
    QStringList names;
    for (const IngredientSubEntry& entry : ingredientSubstitutions())
        names.append(entry.ingredient);
    return names;
}

// Opens the page through the router in the shell window and acts on it with key and mouse events.
// The helpers that push a location or tap end with settle(), so a test can read the result
// straight after them.
class SubstitutionsScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // Comes before any open(), which looks for the page that pushing a location creates.
        registerScreens(m_pages, *m_context);
    }

    IngredientSubstitutionsScreen* open(const QString& location = QStringLiteral("/substitutions"))
    {
        m_router.push(location);
        settle();
        auto* screen = m_window->findChild<IngredientSubstitutionsScreen*>();
        // A missing page is recorded here but null is still returned, because EXPECT does not stop
        // the test; callers therefore ASSERT the pointer before using it.
        EXPECT_NE(screen, nullptr) << location.toStdString();
        return screen;
    }

    // Reads the model's rows in order, not the painted cards, so rows scrolled out of view count
    // too.
    static QStringList shown(IngredientSubstitutionsScreen* screen)
    {
        QStringList names;
        for (const IngredientSubEntry& entry : screen->model()->entries())
            names.append(entry.ingredient);
        return names;
    }

    // The labels of the selected chips, "All" included.
    static QStringList selectedChips(IngredientSubstitutionsScreen* screen)
    {
        QStringList labels;
        for (TouchChip* chip : screen->chipRow()->chips()) {
            if (chip->isSelected())
                labels.append(chip->accessibleName());
        }
        return labels;
    }

    // The index counts "All" as 0. The row is scrolled first, so the chip lies in the visible part
    // when the click lands.
    static void tapChip(IngredientSubstitutionsScreen* screen, int chip)
    {
        TouchChip* target = screen->chipRow()->chips().at(chip);
        screen->chipRow()->ensureWidgetVisible(target);
        QTest::mouseClick(target, Qt::LeftButton);
        settle();
    }

    static void tapHead(IngredientSubstitutionsScreen* screen, int row)
    {
        const QRect item = screen->list()->visualRect(screen->model()->index(row));
        // visualRect is in viewport coordinates, so the click goes to the viewport. It aims at the
        // middle of the head rather than of the whole item, which in an opened card could fall
        // among the substitutes.
        QTest::mouseClick(screen->list()->viewport(), Qt::LeftButton, {}, SubstitutionCardDelegate::headRect(item).center());
        settle();
    }
};

// What the field holds after typing, key by key, and what the page then shows.
struct SearchCase {
    const char* name;
    const char* typed;
    QStringList expected; // empty: the no-results view
    // Needed because an empty expected list already means no results; when set, the expected rows
    // come from allIngredients() instead.
    bool wholeTable = false;
};

// Matching covers ingredient and substitute names and ignores case: "oat" is not in "Milk" but is
// in one of its substitutes. Spaces count unless the whole text is blank, so three spaces list
// everything while "butter" with a space after it lists nothing.
const SearchCase kSearches[] = {
    {"AllBlankShowsTheWholeTable", "   ", {}, true},
    {"OatFindsMilkThroughOatMilk", "oat", {"Milk", "All-purpose flour"}},
    {"ButterMatchesIngredientAndSubstituteNames", "butter",
        {"Butter", "Heavy cream", "Yogurt", "Buttermilk", "Vegetable oil", "Olive oil", "Peanut butter"}},
    // Untrimmed: no name has a space after "butter".
    {"TrailingSpaceIsPartOfTheQuery", "butter ", {}},
    {"NothingMatches", "zzz", {}},
};

class SubstitutionSearches : public SubstitutionsScreenTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(SubstitutionSearches, TypingFiltersAndHidesTheChips)
{
    const SearchCase& c = GetParam();
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    // Each character is its own key event, so the page filters for every prefix on the way and
    // must end on the result for the full text.
    QTest::keyClicks(screen->searchField(), QString::fromUtf8(c.typed));
    settle();

    EXPECT_EQ(screen->searchField()->text(), QString::fromUtf8(c.typed));
    EXPECT_EQ(shown(screen), c.wholeTable ? allIngredients() : c.expected);
    // For "zzz" this is true, so the empty view shows and the list hides; for the blank text
    // expected is also empty, but wholeTable keeps it false.
    const bool none = !c.wholeTable && c.expected.isEmpty();
    EXPECT_EQ(screen->showsNoResults(), none);
    EXPECT_EQ(screen->noResults()->isVisible(), none);
    EXPECT_EQ(screen->list()->isVisible(), !none);
    // The field holds text, blank or not, so the chips are away.
    EXPECT_FALSE(screen->chipRow()->isVisible());
    EXPECT_FALSE(screen->selectedCategory().has_value());
}

INSTANTIATE_TEST_SUITE_P(Queries, SubstitutionSearches, ::testing::ValuesIn(kSearches), ParamName());

TEST_F(SubstitutionsScreenTest, SearchesAtEveryKeystrokeAndTheEmptiedFieldBringsBackEverything)
{
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(shown(screen), allIngredients());
    EXPECT_EQ(selectedChips(screen), QStringList{"All"});

    QTest::keyClick(screen->searchField(), Qt::Key_Z);
    // Checked without settle(), so the model must change within the key press itself: one z leaves
    // Pasta, the second leaves nothing.
    EXPECT_EQ(shown(screen), QStringList{"Pasta"});
    QTest::keyClick(screen->searchField(), Qt::Key_Z);
    EXPECT_TRUE(screen->showsNoResults());

    // Backspace to the empty text, then the clear button from a later text.
    QTest::keyClick(screen->searchField(), Qt::Key_Backspace);
    // The first backspace goes back to "z"; this one empties the field, which brings the chips
    // back.
    QTest::keyClick(screen->searchField(), Qt::Key_Backspace);
    settle();
    EXPECT_EQ(shown(screen), allIngredients());
    EXPECT_TRUE(screen->chipRow()->isVisible());
    QTest::keyClicks(screen->searchField(), QStringLiteral("milk"));
    EXPECT_EQ(shown(screen), (QStringList{"Milk", "Heavy cream", "Yogurt", "Buttermilk"}));
    QTest::mouseClick(screen->searchField()->clearButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
    EXPECT_EQ(shown(screen), allIngredients());
    EXPECT_TRUE(screen->chipRow()->isVisible());
    EXPECT_EQ(selectedChips(screen), QStringList{"All"});
}

TEST_F(SubstitutionsScreenTest, EachChipShowsItsGroupInTableOrderAndAllShowsEverything)
{
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    const QList<TouchChip*>& chips = screen->chipRow()->chips();
    ASSERT_EQ(chips.size(), 13);
    EXPECT_EQ(chips.first()->accessibleName(), QStringLiteral("All"));

    for (int i = 0; i < kGroups.size(); ++i) {
        SCOPED_TRACE(kGroups[i].toStdString());
        EXPECT_EQ(chips.at(i + 1)->accessibleName(), kGroups[i]);
        tapChip(screen, i + 1);
        QStringList expected;
        for (const IngredientSubEntry& entry : ingredientSubstitutions()) {
            if (entry.category == kGroups[i])
                expected.append(entry.ingredient);
        }
        // Without an entry in the group, an empty page would match an empty expectation and prove
        // nothing; this also catches a label that differs from the table's category text.
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(shown(screen), expected);
        EXPECT_EQ(screen->selectedCategory(), kGroups[i]);
        EXPECT_EQ(selectedChips(screen), QStringList{kGroups[i]});
        // Tapped again, it stays chosen.
        tapChip(screen, i + 1);
        EXPECT_EQ(selectedChips(screen), QStringList{kGroups[i]});
        EXPECT_EQ(shown(screen), expected);
    }
    tapChip(screen, 0);
    EXPECT_EQ(shown(screen), allIngredients());
    EXPECT_EQ(selectedChips(screen), QStringList{"All"});
    EXPECT_FALSE(screen->selectedCategory().has_value());
}

TEST_F(SubstitutionsScreenTest, AChipAndTheSearchResetEachOther)
{
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    tapChip(screen, 6); // Proteins
    ASSERT_EQ(shown(screen), (QStringList{"Chicken breast", "Ground beef", "Bacon"}));

    // A search forgets the group: "milk" lists from the whole table, where the group has none.
    QTest::keyClicks(screen->searchField(), QStringLiteral("milk"));
    EXPECT_FALSE(screen->selectedCategory().has_value());
    EXPECT_EQ(shown(screen), (QStringList{"Milk", "Heavy cream", "Yogurt", "Buttermilk"}));
    QTest::mouseClick(screen->searchField()->clearButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(selectedChips(screen), QStringList{"All"});

    // A group empties the field, even one the user could only reach with text in it.
    screen->searchField()->setText(QStringLiteral("milk"));
    // Called directly, since the chips are hidden while the field holds text and cannot be tapped.
    // The result must be the whole group, not its overlap with "milk".
    screen->selectCategory(QStringLiteral("Liquids"));
    EXPECT_TRUE(screen->searchField()->text().isEmpty());
    EXPECT_TRUE(screen->chipRow()->isVisible());
    EXPECT_EQ(shown(screen), (QStringList{"Chicken broth", "Wine (red, for cooking)", "Wine (white, for cooking)"}));
}

TEST_F(SubstitutionsScreenTest, AGroupWithoutEntriesSaysNothingWasFound)
{
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    screen->selectCategory(QStringLiteral("dairy & eggs")); // matched by exact text
    EXPECT_TRUE(screen->showsNoResults());
    EXPECT_EQ(screen->noResults()->titleLabel()->text(), QStringLiteral("No substitutions found"));
    EXPECT_EQ(screen->noResults()->messageLabel()->text(), QStringLiteral("Try a different ingredient"));
    // No chip carries this lower-case text, and "All" must not stand in for it, since the page is
    // not showing the whole table.
    EXPECT_TRUE(selectedChips(screen).isEmpty());
}

struct RouteCase {
    const char* name;
    const char* location;
    const char* field;
    QStringList expected; // empty: the whole table
    // True exactly when the field is empty; the clear button is checked against the opposite.
    bool chips;
};

const RouteCase kRoutes[] = {
    {"Butter", "/substitutions?q=butter", "butter",
        {"Butter", "Heavy cream", "Yogurt", "Buttermilk", "Vegetable oil", "Olive oil", "Peanut butter"}, false},
    {"NoQuery", "/substitutions", "", {}, true},
    {"EmptyQuery", "/substitutions?q=", "", {}, true},
    {"EncodedSpace", "/substitutions?q=sour%20cream", "sour cream", {"Sour cream", "Yogurt"}, false},
};

class SubstitutionRoutes : public SubstitutionsScreenTest, public ::testing::WithParamInterface<RouteCase> {};

// A query from the route must leave the page as typing it would: filled field, filtered rows,
// hidden chips. A missing q and an empty one both give the whole table.
TEST_P(SubstitutionRoutes, TheQueryFillsTheFieldAndChoosesNoChip)
{
    const RouteCase& c = GetParam();
    IngredientSubstitutionsScreen* screen = open(QString::fromUtf8(c.location));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->searchField()->text(), QString::fromUtf8(c.field));
    EXPECT_EQ(shown(screen), c.expected.isEmpty() ? allIngredients() : c.expected);
    EXPECT_EQ(screen->chipRow()->isVisible(), c.chips);
    EXPECT_FALSE(screen->selectedCategory().has_value());
    EXPECT_EQ(selectedChips(screen), QStringList{"All"});
    // The clear button follows text the page set itself.
    EXPECT_EQ(screen->searchField()->clearButton()->isVisible(), !c.chips);
}

INSTANTIATE_TEST_SUITE_P(Locations, SubstitutionRoutes, ::testing::ValuesIn(kRoutes), ParamName());

TEST_F(SubstitutionsScreenTest, ACardOpensOnItsSubstitutesAndStaysOpenThroughASearch)
{
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    QListView* list = screen->list();
    const int milk = int(allIngredients().indexOf(QStringLiteral("Milk")));
    const int closedHeight = list->visualRect(screen->model()->index(milk)).height();
    EXPECT_FALSE(screen->model()->isExpanded(milk));

    tapHead(screen, milk);
    EXPECT_TRUE(screen->model()->isExpanded(milk));
    const int openHeight = list->visualRect(screen->model()->index(milk)).height();
    // Four substitutes, each a name line and a note.
    EXPECT_GT(openHeight, closedHeight + 4 * 32);
    EXPECT_FALSE(screen->model()->isExpanded(milk + 1));

    // The search replaces all rows and Milk moves to row 0. The open state follows the ingredient
    // and not the row number, so row 1, now All-purpose flour, is closed.
    QTest::keyClicks(screen->searchField(), QStringLiteral("oat"));
    ASSERT_EQ(shown(screen).first(), QStringLiteral("Milk"));
    EXPECT_TRUE(screen->model()->isExpanded(0));
    EXPECT_FALSE(screen->model()->isExpanded(1));

    tapHead(screen, 0);
    EXPECT_FALSE(screen->model()->isExpanded(0));
    EXPECT_EQ(list->visualRect(screen->model()->index(0)).height(), closedHeight);
}

TEST_F(SubstitutionsScreenTest, ADoubleClickOpensAndClosesAndTheKeyboardToggles)
{
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    QListView* list = screen->list();
    const QPoint head = SubstitutionCardDelegate::headRect(list->visualRect(screen->model()->index(0))).center();
    // A double click counts as two taps, open and then close, so a card that began closed ends
    // closed.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, head);
    settle();
    EXPECT_FALSE(screen->model()->isExpanded(0));

    list->setFocus();
    // The keys act on the current row; row 2 is chosen so that its toggling cannot be a leftover
    // of the double click on row 0.
    list->setCurrentIndex(screen->model()->index(2));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(screen->model()->isExpanded(2));
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_FALSE(screen->model()->isExpanded(2));
}

TEST_F(SubstitutionsScreenTest, OpenedCardsGrowWhenTheWindowNarrows)
{
    IngredientSubstitutionsScreen* screen = open();
    ASSERT_TRUE(screen);
    const int heavyCream = int(allIngredients().indexOf(QStringLiteral("Heavy cream")));
    screen->toggleEntry(heavyCream);
    settle();
    const int wide = screen->list()->visualRect(screen->model()->index(heavyCream)).height();
    // No tap or search happens between the two measurements, so the new width alone has to change
    // the height; the list must work out its item sizes again after a resize.
    m_window->resize(390, 800);
    settle();
    const int narrow = screen->list()->visualRect(screen->model()->index(heavyCream)).height();
    // The long ratio and the notes wrap onto more lines.
    EXPECT_GT(narrow, wide);
}

TEST(SubstitutionListModel, PassesTheModelTesterThroughReplacementsAndToggles)
{
    SubstitutionListModel model;
    // Attached before the first change, it watches the model's signals through each replacement
    // and toggle. In Warning mode it reports broken model rules as warnings instead of aborting.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setEntries(ingredientSubstitutions());
    EXPECT_EQ(model.rowCount(), ingredientSubstitutions().size());
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("Butter"));
    EXPECT_EQ(model.index(0).data(SubstitutionListModel::CategoryRole).toString(), QStringLiteral("Dairy & Eggs"));
    EXPECT_EQ(model.index(0).data(SubstitutionListModel::SubstituteCountRole).toInt(), 5);
    // Row 1 is Milk in the whole table and row 0 after the "oat" search, which is how the check
    // below tells a name from a row number.
    model.setExpanded(1, true);
    EXPECT_TRUE(model.index(1).data(SubstitutionListModel::ExpandedRole).toBool());
    model.setEntries(searchSubstitutions(QStringLiteral("oat")));
    EXPECT_TRUE(model.isExpanded(0)); // Milk, by its name
    model.toggleExpanded(0);
    model.setExpanded(99, true); // out of range: nothing
    model.setEntries({});
    EXPECT_EQ(model.rowCount(), 0);
}

} // namespace substitutions_screen_test
