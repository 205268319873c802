// The sub-recipe link page over a real library file, driven as the user does: the candidates
// and their search, linking, unlinking and copying from another cookbook, failed writes, and
// what the editor shows and keeps afterwards.
#include "recipe_link_screen_fixture.h"

#include "support/param_name.h"
#include "ui/screens/editor/editor_details_page.h"
#include "ui/screens/editor/editor_ingredients_page.h"
#include "ui/screens/editor/ingredient_lines_view.h"
#include "ui/widgets/touch_search_field.h"
#include "ui/widgets/search_field_chrome.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace quillmere::test {

namespace link_screen_test {

// One typed query and what the page must show for it: the cards of this cookbook, the count on the
// other-cookbooks bar and the empty-state text.
struct LinkQueryCase {
    const char* name;
    const char16_t* query;
    // In display order. The size also gives the number expected in the "available" label.
    QStringList here;
    // -1: no other-cookbooks bar.
    int elsewhere;
    // Empty: no empty state.
    const char16_t* empty;
};

class RecipeLinkScreenQuery : public RecipeLinkScreenTest, public ::testing::WithParamInterface<LinkQueryCase> {};

} // namespace link_screen_test

using link_screen_test::LinkQueryCase;
using link_screen_test::RecipeLinkScreenQuery;

TEST_F(RecipeLinkScreenTest, OpensFromTheLineMenuFilteredByTheLinesOwnWords)
{
    RecipeEditScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The test owns the menu made for row 0 and never shows it; triggering the action is enough to
    // open the page.
    std::unique_ptr<QMenu> menu(editor->ingredientsPage()->linesView()->makeMenu(0));
    auto* entry = menu->findChild<QAction*>(QStringLiteral("link_recipe"));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RecipeLinkScreen*>(m_routerView->currentPage()) != nullptr; }));
    settle();
    auto* page = qobject_cast<RecipeLinkScreen*>(m_routerView->currentPage());
    EXPECT_EQ(page->titleLabel()->text(), u"Link to \"1 cup marinara sauce (see recipe)\"");
    // The words are cup, marinara and sauce: only a title with all three matches, and none here does.
    EXPECT_EQ(page->searchField()->text(), u"1 cup marinara sauce (see recipe)");
    EXPECT_TRUE(page->searchField()->clearButton()->isVisible());
    EXPECT_TRUE(titles(page->availableCards()).isEmpty());
    EXPECT_EQ(page->availableCountLabel()->text(), u"0 available");
    EXPECT_FALSE(page->linkedSection()->isVisible());
    ASSERT_NE(page->otherCookbooksBar(), nullptr);
    // The match is "Nonna's marinara sauce cup". "Marinara sauce" at home lacks "cup", which is
    // why the count here is 0.
    EXPECT_EQ(page->otherCookbooksBar()->accessibleName(), u"1 found in other cookbooks");
    // A match in another cookbook is enough to keep the empty state away, even with no card in the
    // list.
    EXPECT_EQ(page->emptyStateLabel(), nullptr);
}

TEST_F(RecipeLinkScreenTest, OffersEveryOtherRecipeInTitleOrderButNeverTheEditedOneOrThoseLinked)
{
    // Stored before the page opens, because the page decides from the existing links whether to
    // fill the search field with the line's text.
    await(recipes().addIngredientRecipeLink(QStringLiteral("edited"), QStringLiteral("edited_ing_0"),
        QStringLiteral("pesto")));
    RecipeLinkScreen* page = openFresh();
    ASSERT_NE(page, nullptr);
    // Something is linked, so the field opens empty.
    EXPECT_EQ(page->searchField()->text(), u"");
    // Four home recipes less the linked pesto leave three.
    EXPECT_EQ(titles(page->availableCards()),
        QStringList({u"Marinara sauce"_qs, u"Slow ragù"_qs, u"Thin-crust pizza dough"_qs}));
    EXPECT_EQ(titles(page->linkedCards()), QStringList({u"Basil pesto"_qs}));
    EXPECT_EQ(page->linkedHeading()->text(), u"1 currently linked");
    page->toggleOtherCookbooks();
    settle();
    // Sorted by title across cookbooks, not grouped: the family recipe stands between the two from
    // baking.
    EXPECT_EQ(titles(page->otherCookbookCards()),
        QStringList({u"Focaccia"_qs, u"Nonna's marinara sauce cup"_qs, u"Sourdough pizza dough"_qs}));
    // Another line of the same recipe is offered the linked recipe again.
    m_router.back();
    settle();
    // The editor stayed on the router's stack under the link page, so going back finds it again
    // without a new load.
    auto* editor = qobject_cast<RecipeEditScreen*>(m_routerView->currentPage());
    ASSERT_NE(editor, nullptr);
    RecipeLinkScreen* other = openLinkPage(editor, QStringLiteral("edited_ing_1"));
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(titles(other->availableCards()).contains(u"Basil pesto"_qs));
}

// Types into the field with key events rather than calling setQuery, so the path from the field to
// the list is covered as well.
TEST_P(RecipeLinkScreenQuery, ShowsWhatTheSearchWordsMatch)
{
    const LinkQueryCase& c = GetParam();
    RecipeLinkScreen* page = openFresh();
    ASSERT_NE(page, nullptr);
    page->searchField()->setFocus();
    // The field opens filled with the line's text. With it selected, the first key replaces it;
    // otherwise the typed words would be added to the old ones.
    page->searchField()->selectAll();
    QTest::keyClicks(page->searchField(), QString::fromUtf16(c.query));
    settle();
    EXPECT_EQ(page->query(), QString::fromUtf16(c.query));
    EXPECT_EQ(titles(page->availableCards()), c.here);
    EXPECT_EQ(page->availableCountLabel()->text(), QStringLiteral("%1 available").arg(c.here.size()));
    // The bar is absent, not just hidden, when nothing matches elsewhere, so the pointer itself is
    // checked.
    if (c.elsewhere < 0) {
        EXPECT_EQ(page->otherCookbooksBar(), nullptr);
    } else {
        ASSERT_NE(page->otherCookbooksBar(), nullptr);
        EXPECT_EQ(page->otherCookbooksBar()->accessibleName(),
            QStringLiteral("%1 found in other cookbooks").arg(c.elsewhere));
    }
    if (*c.empty) {
        ASSERT_NE(page->emptyStateLabel(), nullptr);
        EXPECT_EQ(page->emptyStateLabel()->text(), QString::fromUtf16(c.empty));
    } else {
        EXPECT_EQ(page->emptyStateLabel(), nullptr);
    }
}

// Each word must occur in the title, in any order and case: "Pizza, dough" gives pizza and dough,
// which finds the thin-crust dough here and the sourdough one in baking. A query that leaves no
// words, such as one letter or just a parenthesised part, filters nothing and shows 4 here and 3
// elsewhere. "pizza" would also match "Pizza night", but that is the recipe being edited.
// "sourdough" has no card here, yet no empty state, because the bar reports 1.
INSTANTIATE_TEST_SUITE_P(RecipeLinkScreen, RecipeLinkScreenQuery,
    ::testing::Values(
        LinkQueryCase{"CommaAndHyphenSplitWords", u"Pizza, dough", {u"Thin-crust pizza dough"_qs}, 1, u""},
        LinkQueryCase{"OneLetterHasNoWords", u"a",
            {u"Basil pesto"_qs, u"Marinara sauce"_qs, u"Slow ragù"_qs, u"Thin-crust pizza dough"_qs}, 3, u""},
        LinkQueryCase{"OnlyAParenthesisedPart", u"(see recipe)",
            {u"Basil pesto"_qs, u"Marinara sauce"_qs, u"Slow ragù"_qs, u"Thin-crust pizza dough"_qs}, 3, u""},
        LinkQueryCase{"EveryWordInAnyOrder", u"sauce marinara", {u"Marinara sauce"_qs}, 1, u""},
        LinkQueryCase{"MatchesOnlyInOtherCookbooks", u"sourdough", {}, 1, u""},
        LinkQueryCase{"TheEditedRecipeIsNeverOffered", u"pizza", {u"Thin-crust pizza dough"_qs}, 1, u""},
        LinkQueryCase{"NothingAnywhere", u"lasagne", {}, -1, u"No match for \"lasagne\""}),
    ParamName());

TEST_F(RecipeLinkScreenTest, WithNoCandidatesAtAllAnEmptyQueryShowsNoRecipesAvailable)
{
    // Trashed recipes are not offered, and the edited one left in the library is no candidate for
    // itself.
    for (const char* id : {"marinara", "thin", "ragu", "pesto", "sourdough", "focaccia", "nonna"})
        await(recipes().moveToTrash(QString::fromLatin1(id)));
    RecipeLinkScreen* page = openFresh();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->emptyStateLabel(), nullptr);
    // The message follows the query: while there is text, it is quoted, even though no search
    // could find anything in this library.
    EXPECT_EQ(page->emptyStateLabel()->text(), u"No match for \"1 cup marinara sauce (see recipe)\"");
    // Uses the field's own button, so clearing has to reach the page's query through the field.
    QTest::mouseClick(page->searchField()->clearButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->query(), u"");
    ASSERT_NE(page->emptyStateLabel(), nullptr);
    EXPECT_EQ(page->emptyStateLabel()->text(), u"No recipes available");
    EXPECT_EQ(page->otherCookbooksBar(), nullptr);
}

// The time on a card is preparation plus cooking, and a missing part counts as nothing. Cards from
// other cookbooks use the second line for the copy notice.
TEST_F(RecipeLinkScreenTest, CardsShowTheTotalTimeAndTheDescription)
{
    RecipeLinkScreen* page = openFresh();
    ASSERT_NE(page, nullptr);
    page->setQuery(QString());
    settle();
    struct Expected {
        const char* title;
        const char* time;
        const char* second;
    };
    const QList<AvailableRecipeCard*> cards = page->availableCards();
    ASSERT_EQ(cards.size(), 4);
    // 35 + 60 = 95 minutes reads "1 hr 35 min", while 20 + 40 = 60 reads "1 hr" with no "0 min"
    // after it. Pesto has neither time, so its text is empty rather than "0 min".
    for (const auto& [title, time, second] : {Expected{"Basil pesto", "", ""},
             Expected{"Marinara sauce", "45 min", "Slow-simmered tomatoes"}, Expected{"Slow ragù", "1 hr 35 min", ""},
             Expected{"Thin-crust pizza dough", "1 hr", ""}}) {
        SCOPED_TRACE(title);
        // Looks a card up by title, so this test does not depend on the sorting.
        auto card = std::find_if(cards.cbegin(), cards.cend(),
            [&](const AvailableRecipeCard* c) { return c->recipe().title == QString::fromUtf8(title); });
        // Must stop here on a miss, since the iterator is dereferenced next.
        ASSERT_NE(card, cards.cend());
        EXPECT_EQ((*card)->timeText(), QString::fromUtf8(time));
        EXPECT_EQ((*card)->secondLine(), QString::fromUtf8(second));
    }
    page->toggleOtherCookbooks();
    settle();
    ASSERT_NE(page->otherCookbooksNote(), nullptr);
    EXPECT_EQ(page->otherCookbooksNote()->text(),
        u"Recipes from other cookbooks will be copied to this cookbook when linked.");
    for (const AvailableRecipeCard* card : page->otherCookbookCards())
        EXPECT_EQ(card->secondLine(), u"Will be copied to this cookbook");
    // A second toggle folds the section up and takes its cards away, not just out of sight.
    page->toggleOtherCookbooks();
    settle();
    EXPECT_TRUE(page->otherCookbookCards().isEmpty());
}

TEST_F(RecipeLinkScreenTest, LinkingStoresAtOnceAndMovesTheCardIntoTheStripAndUnlinkingPutsItBackLast)
{
    RecipeLinkScreen* page = openFresh();
    ASSERT_NE(page, nullptr);
    page->setQuery(QString());
    settle();
    AvailableRecipeCard* marinara = page->availableCards().at(1);
    // Stops if the order ever changes; otherwise the later checks would fail for a recipe nobody
    // meant to click.
    ASSERT_EQ(marinara->recipe().id, u"marinara");
    QTest::mouseClick(marinara, Qt::LeftButton);
    waitForWrite(page);
    // Read from the database while the editor below has not been saved: linking does not wait for
    // a save.
    EXPECT_EQ(storedLinks(), QStringList({u"marinara"_qs}));
    EXPECT_EQ(titles(page->linkedCards()), QStringList({u"Marinara sauce"_qs}));
    EXPECT_EQ(page->linkedHeading()->text(), u"1 currently linked");
    EXPECT_TRUE(page->linkedSection()->isVisible());
    EXPECT_EQ(page->availableCountLabel()->text(), u"3 available");
    // The page stays for more links; the next goes after the first.
    QTest::mouseClick(page->availableCards().at(0), Qt::LeftButton);
    waitForWrite(page);
    // Links keep the order in which they were made. By title, "Basil pesto" would come before
    // "Marinara sauce".
    EXPECT_EQ(storedLinks(), QStringList({u"marinara"_qs, u"pesto"_qs}));
    EXPECT_EQ(page->linkedHeading()->text(), u"2 currently linked");
    // Taken after both writes, as the strip changes with each of them. Index 0 is the marinara,
    // the first link made.
    LinkedRecipeCard* strip = page->linkedCards().at(0);
    EXPECT_EQ(strip->width(), LinkedRecipeCard::kWidth);
    QTest::mouseClick(strip->removeBadge(), Qt::LeftButton);
    waitForWrite(page);
    EXPECT_EQ(storedLinks(), QStringList({u"pesto"_qs}));
    // By title "Marinara sauce" would lead this list. An unlinked card is added at the end
    // instead, so the cards already shown keep their places. Pesto is still linked and so not
    // listed.
    EXPECT_EQ(titles(page->availableCards()),
        QStringList({u"Slow ragù"_qs, u"Thin-crust pizza dough"_qs, u"Marinara sauce"_qs}));
}

TEST_F(RecipeLinkScreenTest, CopyingFromAnotherCookbookLinksTheCopyHereAndCloses)
{
    RecipeEditScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    RecipeLinkScreen* page = openLinkPage(editor);
    ASSERT_NE(page, nullptr);
    // Leaves one candidate, in the baking cookbook, so the section opened by the bar holds a
    // single card.
    page->setQuery(QStringLiteral("sourdough"));
    QTest::mouseClick(page->otherCookbooksBar(), Qt::LeftButton);
    settle();
    ASSERT_EQ(page->otherCookbookCards().size(), 1);
    // The page is deleted after it closes, so the raw pointer must not be used past the click.
    // QPointer turns null at that moment and can be polled.
    QPointer<RecipeLinkScreen> watched(page);
    QTest::mouseClick(page->otherCookbookCards().front(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return m_routerView->currentPage() == editor; }));
    // The editor can be on top before the old page is destroyed, so the two events are awaited
    // separately.
    ASSERT_TRUE(waitUntil([&] { return watched.isNull(); }));

    const QStringList links = storedLinks();
    ASSERT_EQ(links.size(), 1);
    const std::optional<Recipe> copy = await(recipes().getRecipeById(links.front()));
    ASSERT_TRUE(copy.has_value());
    // The link points at a recipe with a newly made id, not at "sourdough" itself.
    EXPECT_TRUE(copy->id.startsWith(u"recipe_"));
    EXPECT_EQ(copy->cookbookId, u"home");
    EXPECT_EQ(copy->title, u"Sourdough pizza dough");
    // The copy is a whole recipe: the one ingredient and the one step that the fixture gave the
    // original come along.
    EXPECT_EQ(await(recipes().getIngredientsForRecipe(copy->id)).size(), 1);
    EXPECT_EQ(await(recipes().getStepsForRecipe(copy->id)).size(), 1);
    const std::optional<Recipe> original = await(recipes().getRecipeById(QStringLiteral("sourdough")));
    ASSERT_TRUE(original.has_value());
    // The original stays in its cookbook, so this is a copy and not a move.
    EXPECT_EQ(original->cookbookId, u"baking");
    // The editor drew the stored link under its line.
    ASSERT_TRUE(waitUntil([&] { return !editor->linesModel()->linkedRecipes(0).isEmpty(); }));
    // What the editor shows is the copy's id; a link to the original would carry the same title,
    // so the title would not tell them apart.
    EXPECT_EQ(editor->linesModel()->linkedRecipes(0).front().id, copy->id);
}

namespace link_screen_test {

// event is used twice: as the statement the trigger refuses, and to choose which clicks the test
// makes.
struct LinkRefusedCase {
    const char* name;
    const char* event;
};

class RecipeLinkScreenRefused : public RecipeLinkScreenTest, public ::testing::WithParamInterface<LinkRefusedCase> {};

} // namespace link_screen_test

using link_screen_test::RecipeLinkScreenRefused;
using link_screen_test::LinkRefusedCase;

TEST_P(RecipeLinkScreenRefused, AFailedWriteSaysSoAndChangesNothingOnThePage)
{
    // Has to come before refuse(), which would block this insert as well. It also gives the DELETE
    // case a card to unlink.
    await(recipes().addIngredientRecipeLink(QStringLiteral("edited"), QStringLiteral("edited_ing_0"),
        QStringLiteral("pesto")));
    // The trigger sits on recipe_links, so storing the copied recipe is not refused itself. An
    // unchanged count at the end shows that the copy is undone together with its failed link.
    const qint64 recipesBefore = await(recipes().getAllRecipes()).size();
    refuse(GetParam().event);
    RecipeLinkScreen* page = openFresh();
    ASSERT_NE(page, nullptr);
    // The field opened empty because pesto is linked, so this is the unfiltered list and can be
    // compared with the one after setQuery(QString()) below.
    const QStringList hereBefore = titles(page->availableCards());
    if (QString::fromLatin1(GetParam().event) == u"DELETE") {
        QTest::mouseClick(page->linkedCards().front()->removeBadge(), Qt::LeftButton);
    } else {
        QTest::mouseClick(page->availableCards().front(), Qt::LeftButton);
        waitForWrite(page);
        EXPECT_EQ(toastText(), u"Error: This change was refused, so nothing was saved.") << "never the trigger's own words";
        // Without this, the toast of the first failure could satisfy the check made after the
        // second.
        AppSnackbar::dismiss();
        page->setQuery(QStringLiteral("sourdough"));
        page->toggleOtherCookbooks();
        settle();
        QTest::mouseClick(page->otherCookbookCards().front(), Qt::LeftButton);
    }
    waitForWrite(page);
    EXPECT_EQ(toastText(), u"Error: This change was refused, so nothing was saved.") << "never the trigger's own words";
    // A successful copy closes the page; a refused one must leave it open for another try.
    EXPECT_EQ(m_routerView->currentPage(), page);
    EXPECT_EQ(titles(page->linkedCards()), QStringList({u"Basil pesto"_qs}));
    page->setQuery(QString());
    settle();
    EXPECT_EQ(titles(page->availableCards()), hereBefore);
    EXPECT_EQ(storedLinks(), QStringList({u"pesto"_qs}));
    // No copy was left behind unlinked.
    EXPECT_EQ(await(recipes().getAllRecipes()).size(), recipesBefore);
}

INSTANTIATE_TEST_SUITE_P(RecipeLinkScreen, RecipeLinkScreenRefused,
    ::testing::Values(LinkRefusedCase{"LinkAndCopy", "INSERT"}, LinkRefusedCase{"Unlink", "DELETE"}), ParamName());

namespace link_screen_test {

// way 0 clicks the back arrow; other values press Escape in the search field.
struct LinkCloseCase {
    const char* name;
    int way;
};

class RecipeLinkScreenClosing : public RecipeLinkScreenTest, public ::testing::WithParamInterface<LinkCloseCase> {};

} // namespace link_screen_test

using link_screen_test::LinkCloseCase;
using link_screen_test::RecipeLinkScreenClosing;

// The link is stored while the editor lies under the page, so the editor has to read its links
// again once it is back on top, whichever way the page was left.
TEST_P(RecipeLinkScreenClosing, TheEditorRedrawsTheStoredLinksHoweverThePageCloses)
{
    RecipeEditScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    RecipeLinkScreen* page = openLinkPage(editor);
    ASSERT_NE(page, nullptr);
    // One home title matches, so front() is certain to be the marinara.
    page->setQuery(QStringLiteral("marinara"));
    settle();
    QTest::mouseClick(page->availableCards().front(), Qt::LeftButton);
    waitForWrite(page);
    switch (GetParam().way) {
    case 0:
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("recipeLinkBack")), Qt::LeftButton);
        break;
    default:
        // The query is still "marinara" at this point, and a single Escape must close the page all
        // the same.
        QTest::keyClick(page->searchField(), Qt::Key_Escape);
        break;
    }
    ASSERT_TRUE(waitUntil([&] { return m_routerView->currentPage() == editor; }));
    ASSERT_TRUE(waitUntil([&] { return editor->linesModel()->linkedRecipes(0).size() == 1; }));
    EXPECT_EQ(editor->linesModel()->linkedRecipes(0).front().id, u"marinara");
    // The link went straight to the database and is not part of what the editor would save, so it
    // must not mark the editor as changed.
    EXPECT_FALSE(editor->hasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(RecipeLinkScreen, RecipeLinkScreenClosing,
    ::testing::Values(LinkCloseCase{"BackArrow", 0}, LinkCloseCase{"Escape", 1}), ParamName());

// Links and edits have separate fates: a link is stored when it is made, while a changed title is
// lost if the editor is left without saving.
TEST_F(RecipeLinkScreenTest, LinksMadeHereStayWhenTheEditorIsLeftWithoutSaving)
{
    RecipeEditScreen* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    RecipeLinkScreen* page = openLinkPage(editor);
    ASSERT_NE(page, nullptr);
    page->setQuery(QStringLiteral("ragù"));
    settle();
    QTest::mouseClick(page->availableCards().front(), Qt::LeftButton);
    waitForWrite(page);
    page->close();
    ASSERT_TRUE(waitUntil([&] { return m_routerView->currentPage() == editor; }));
    // A real edit is needed here: a link alone leaves nothing unsaved, and the dialog awaited
    // below would have no cause to appear.
    editor->detailsPage()->titleField()->setText(QStringLiteral("Pizza night, changed"));
    m_router.back();
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")); }));
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")), Qt::LeftButton);
    // The cast gives null as soon as the page on top is no longer an editor, whichever page that
    // is.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<RecipeEditScreen*>(m_routerView->currentPage()) == nullptr; }));
    EXPECT_EQ(storedLinks(), QStringList({u"ragu"_qs}));
    EXPECT_EQ(await(recipes().getRecipeById(QStringLiteral("edited")))->title, u"Pizza night");
}

TEST_F(RecipeLinkScreenTest, ANewRecipeOffersNoLinking)
{
    m_router.go(QStringLiteral("/"));
    settle();
    m_router.push(QStringLiteral("/cookbook/home/new-recipe"));
    settle();
    auto* editor = qobject_cast<RecipeEditScreen*>(m_routerView->currentPage());
    ASSERT_NE(editor, nullptr);
    // Waits for the editing state, so the request below is not ignored merely because the editor
    // is still loading.
    ASSERT_TRUE(waitUntil([&] { return editor->state() == RecipeEditScreen::State::editing; }));
    editor->showLinkRecipePicker(QStringLiteral("any"), QStringLiteral("flour"));
    settle();
    // The request is dropped quietly: no link page is pushed over the editor.
    EXPECT_EQ(m_routerView->currentPage(), editor);
}

} // namespace quillmere::test
