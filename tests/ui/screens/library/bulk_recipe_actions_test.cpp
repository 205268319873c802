// The bulk actions of the recipe list, the search results and the uncategorized list over the
// library file: every member of the three screens with its questions and toasts, the rules that
// are easy to get wrong, every cancel path, a shared cookbook the user may only view, and the
// recipe list's own bar with its real pickers, dialog and sub-recipe sheet, drawn light and dark.
#include "bulk_actions_fixture.h"

#include "providers/cookbook_providers.h"
#include "support/screenshot.h"
#include "theme/app_theme.h"
#include "theme/theme_context.h"
#include "ui/screens/library/bulk_cookbook_picker.h"
#include "ui/screens/library/bulk_delete_dialog.h"
#include "ui/screens/library/bulk_taxonomy_picker.h"
#include "ui/screens/library/bulk_taxonomy_row.h"
#include "ui/screens/library/recipe_list_screen.h"
#include "ui/screens/search/bulk_action_cell.h"
#include "ui/screens/search/search_bulk_bar.h"
#include "ui/screens/search/search_results_view.h"
#include "ui/screens/search/search_screen.h"
#include "ui/screens/search/search_touch_view.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/selection_bar/selection_bar_view.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_content.h"
#include "ui/widgets/touch_row.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <type_traits>

namespace bulk_recipe_actions_test {

using namespace quillmere::test;
using quillmere::AdaptiveSheet;
using quillmere::AppSnackbar;
using quillmere::BulkAction;
using quillmere::BulkActionOutcome;
using quillmere::BulkCookbookPicker;
using quillmere::BulkDeleteDialog;
using quillmere::BulkScreen;
using quillmere::BulkShownRecipe;
using quillmere::BulkSubRecipeAnswer;
using quillmere::BulkTaxonomyPicker;
using quillmere::Cookbook;
using quillmere::SelectionBarView;
using quillmere::SubRecipeSelectionContent;
using Status = BulkActionOutcome::Status;

// Runs bulk actions in two ways and checks what ends up in the file. Many tests call runAction()
// with the recording host, set m_script to choose the answers, and compare m_record with the
// expected questions and toasts. Others open the real list or search screen, select recipes and
// drive the picker, dialog or sheet that appears. Either way rows are read back through raw() or
// field(), on a connection of their own. The fixture's state lives across the cases of one test,
// so loops reset m_record, and the script and rows where they matter.
class BulkRecipeActions : public BulkActionsTest {
protected:
    // The list screen of the kitchen with the given recipes selected, and its published bar.
    quillmere::RecipeListScreen* openKitchen(const QStringList& selected, int width = 1280)
    {
        m_window->resize(width, 860);
        settle();
        m_router.go(QStringLiteral("/recipes?cookbook=kitchen"));
        settle();
        auto* screen = qobject_cast<quillmere::RecipeListScreen*>(m_routerView->currentPage());
        EXPECT_NE(screen, nullptr);
        // ASSERT macros need a void function to return from, so they cannot be used here; the
        // caller gets null and asserts on it.
        if (!screen)
            return nullptr;
        EXPECT_TRUE(waitUntil([&] { return !screen->controller().shown().isEmpty(); }));
        // Move and copy read the cookbooks the context has loaded; on a busy machine that comes later.
        EXPECT_TRUE(waitUntil([&] { return m_context->cookbooks().cookbooks().value().valueOrNull() != nullptr; }));
        // Control adds each recipe to the selection. Callers start from an empty one: a selection
        // left over from before would mix with the recipes asked for.
        for (const QString& id : selected)
            screen->controller().click(id, Qt::ControlModifier);
        settle();
        return screen;
    }

    SelectionBarView* bar() const { return qobject_cast<SelectionBarView*>(m_shell->state().selectionBar.value()); }

    // Taps the bar's action by its label and waits for the sheet it opens (when one is expected).
    void tap(const QString& label)
    {
        SelectionBarView* view = bar();
        ASSERT_NE(view, nullptr);
        // This is a list of copies, so the action being run stays alive even if its tap makes the
        // shell replace the bar. Delete is kept apart from the other actions and is added by hand.
        QList<quillmere::SelectionAction> all = view->bar().desktopActions();
        all << view->bar().destructiveAction;
        for (const quillmere::SelectionAction& action : all) {
            if (action.label == label) {
                action.onTap();
                settle();
                return;
            }
        }
        // FAIL leaves this helper and not the test that called it, so callers still check the
        // sheet they expect.
        FAIL() << "no action " << label.toStdString();
    }

    // The sheet content the last tap opened; one closed before may still wait for its deletion.
    // Seen sheets are marked on themselves: a later one may be made at a deleted one's address.
    template <typename Content>
    Content* openSheet()
    {
        // Stays null when no unmarked sheet turns up before waitUntil gives up, so callers assert
        // on the result. Of several unmarked ones the last found wins.
        Content* found = nullptr;
        waitUntil([&] {
            for (Content* content : m_window->findChildren<Content*>()) {
                if (!seen(content))
                    found = content;
            }
            return found != nullptr;
        });
        // Without the mark the next call could return this same sheet, as a closed one stays among
        // the window's children until it is deleted.
        if (found)
            found->setProperty(kSeenSheet, true);
        return found;
    }

    static constexpr const char* kSeenSheet = "bulkTestSeenSheet";
    static bool seen(const QObject* sheet) { return sheet->property(kSeenSheet).toBool(); }

    void link(const QString& source, const QString& linked)
    {
        // The ingredient row comes first because the link refers to its id. The id is built from
        // the source alone, as in k_soup_ing_0, so a second link from the same recipe would use
        // the same id again.
        auto line = quillmere::IngredientsCompanion::insert(source + QStringLiteral("_ing_0"), source, 0,
            QStringLiteral("stock"));
        await(m_context->database().database().insert(line));
        await(m_context->database().recipeDao().addIngredientRecipeLink(source, source + QStringLiteral("_ing_0"),
            linked));
    }

    void shoot(const QString& name)
    {
        settle();
        QTest::qWait(350);
        const QString path = saveScreenshot(m_window.get(), name);
        EXPECT_FALSE(path.isEmpty());
        QDir().mkpath(QStringLiteral("/tmp/shots_lb3"));
        // QFile::copy does not overwrite, so a picture left by an earlier run has to go first.
        QFile::remove(QStringLiteral("/tmp/shots_lb3/") + name + QStringLiteral(".png"));
        QFile::copy(path, QStringLiteral("/tmp/shots_lb3/") + name + QStringLiteral(".png"));
    }
};

// One row of the table below. Empty toasts mean that the screen does not offer the member: the
// loop then expects a cancelled outcome, no exit from the selection and untouched rows.
// Invalidations count calls of the host's invalidateSearch, so they are set for search cases
// alone.
struct MemberCase {
    const char* name;
    BulkScreen screen;
    BulkAction action;
    QStringList questions;
    QStringList toasts;
    int invalidations = 0;
};

// Three screens times six actions give the eighteen cases. The screens differ in the wording of
// the titles (Cookbook or cookbook), the danger or plain red delete, the draggable picker, and in
// which toasts appear.
TEST_F(BulkRecipeActions, EveryMemberAsksAndReportsAsItsScreenWants)
{
    using A = BulkAction;
    const QList<MemberCase> cases = {
        {"list delete", BulkScreen::recipeList, A::remove, {"delete Delete 2 recipes? danger"},
            {"undo 2 recipes moved to trash"}},
        {"list move", BulkScreen::recipeList, A::move, {"cookbook Move to Cookbook"},
            {"loading Moving 2 recipes...", "success 2 recipes moved"}},
        {"list copy", BulkScreen::recipeList, A::copy, {"cookbook Copy to Cookbook"},
            {"loading Copying 2 recipes...", "success 2 recipes copied"}},
        {"list course", BulkScreen::recipeList, A::setCourse, {"taxonomy Set Course draggable"},
            {"info Course set for 2 recipes"}},
        {"list category", BulkScreen::recipeList, A::setCategory, {"taxonomy Set Category draggable"},
            {"info Category set for 2 recipes"}},
        {"list favourite", BulkScreen::recipeList, A::favorite, {}, {"info 2 recipes favorited"}},
        {"search delete", BulkScreen::search, A::remove, {"delete Delete 2 recipes? red"},
            {"undo 2 recipes moved to trash"}, 1},
        {"search move", BulkScreen::search, A::move, {"cookbook Move to cookbook"}, {"success 2 recipes moved"}, 1},
        {"search copy", BulkScreen::search, A::copy, {"cookbook Copy to cookbook"}, {"success 2 recipes copied"}, 1},
        {"search course", BulkScreen::search, A::setCourse, {}, {}},
        {"search category", BulkScreen::search, A::setCategory, {}, {}},
        {"search favourite", BulkScreen::search, A::favorite, {}, {"success Add to favorites"}, 1},
        {"uncategorized delete", BulkScreen::uncategorized, A::remove, {"delete Delete 2 recipes? red"},
            {"undo 2 recipes moved to trash"}},
        {"uncategorized move", BulkScreen::uncategorized, A::move, {}, {}},
        {"uncategorized copy", BulkScreen::uncategorized, A::copy, {}, {}},
        {"uncategorized course", BulkScreen::uncategorized, A::setCourse, {"taxonomy Set Course plain"},
            {"info Course set for 2 recipes"}},
        {"uncategorized category", BulkScreen::uncategorized, A::setCategory, {"taxonomy Set Category plain"},
            {"info Category set for 2 recipes"}},
        {"uncategorized favourite", BulkScreen::uncategorized, A::favorite, {}, {"info 2 recipes favorited"}},
    };
    // Used by the search favourite. One of the two is not a favourite yet, so the group is set and
    // the toast says Add to favorites.
    m_results = {{"k_soup", true}, {"k_pie", false}};
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_record = {};
        // Taken anew for each case: the update at the end of the loop restores only the cookbook
        // and the trash, while copies, courses, categories and favourites written by earlier cases
        // stay.
        const QList<QVariantList> untouched = recipeRows();
        const BulkActionOutcome outcome = runAction(c.screen, c.action);
        EXPECT_EQ(m_record.questions, c.questions);
        EXPECT_EQ(m_record.toasts, c.toasts);
        EXPECT_EQ(m_record.invalidations, c.invalidations);
        // Every offered member writes here, because the script answers each question and confirms
        // the delete.
        const bool offered = !c.toasts.isEmpty();
        EXPECT_EQ(outcome.status, offered ? Status::written : Status::cancelled);
        EXPECT_EQ(m_record.exits, offered ? 1 : 0);
        if (!offered)
            EXPECT_EQ(recipeRows(), untouched);
        // Put the two recipes back where every case starts.
        raw().exec(QStringLiteral("UPDATE recipes SET deleted_at = NULL, cookbook_id = 'kitchen' "
                                  "WHERE id IN ('k_soup', 'k_pie')"));
    }
}

// Checks the stored columns, where the table test above checks questions and toasts. The steps
// replace the selection or the answer as needed, and the rest of the script keeps its defaults,
// such as bakery for the move.
TEST_F(BulkRecipeActions, EachMemberWritesItsFieldOnEveryRecipeOfTheSelection)
{
    m_selection = {QStringLiteral("k_salad"), QStringLiteral("k_pie"), QStringLiteral("k_zeta")};
    runAction(BulkScreen::recipeList, BulkAction::setCategory);
    // Pasta over "salad,soup" leaves pasta alone.
    EXPECT_EQ(field(QStringLiteral("k_salad"), QStringLiteral("category_id")), QStringLiteral("pasta"));
    EXPECT_EQ(field(QStringLiteral("k_zeta"), QStringLiteral("category_id")), QStringLiteral("pasta"));

    m_script.taxonomy = QStringLiteral("dessert");
    runAction(BulkScreen::uncategorized, BulkAction::setCourse);
    EXPECT_EQ(field(QStringLiteral("k_pie"), QStringLiteral("course_id")), QStringLiteral("dessert"));

    runAction(BulkScreen::recipeList, BulkAction::move);
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE cookbook_id = 'bakery' "
                                          "AND id IN ('k_salad', 'k_pie', 'k_zeta')")).toInt(), 3);
    // The file keeps updated_at in seconds while the test clock counts milliseconds, hence the
    // division.
    EXPECT_EQ(field(QStringLiteral("k_pie"), QStringLiteral("updated_at")).toLongLong(), kNowMs / 1000);

    m_selection = {QStringLiteral("k_soup"), QStringLiteral("k_apple")};
    runAction(BulkScreen::recipeList, BulkAction::remove);
    // field() turns SQL NULL into an empty string, so a non-empty text means that the recipe is in
    // the trash. The tests below read deleted_at the same way.
    EXPECT_FALSE(field(QStringLiteral("k_soup"), QStringLiteral("deleted_at")).isEmpty());
    EXPECT_FALSE(field(QStringLiteral("k_apple"), QStringLiteral("deleted_at")).isEmpty());
}

TEST_F(BulkRecipeActions, FavouriteOnTheListAlwaysSetsAndShowsTheLoadingToastAboveFive)
{
    const QStringList six = {"k_soup", "k_eclair", "k_pie", "k_100%", "k_a_b", "k_pasta"};
    // The two sides of the limit: five recipes get the result toast alone, six get a loading toast
    // first.
    m_selection = six.mid(0, 5);
    runAction(BulkScreen::recipeList, BulkAction::favorite);
    EXPECT_EQ(m_record.toasts, QStringList{"info 5 recipes favorited"});

    m_record = {};
    m_selection = six;
    runAction(BulkScreen::recipeList, BulkAction::favorite);
    EXPECT_EQ(m_record.toasts, (QStringList{"loading 6 recipes favorited", "info 6 recipes favorited"}));
    // The first run already set five of the six. Flipping each flag would now leave k_pasta alone
    // as a favourite, so a count of six shows that the action sets.
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE is_favorite = 1 AND id IN "
                                          "('k_soup','k_eclair','k_pie','k_100%','k_a_b','k_pasta')")).toInt(), 6);

    // The uncategorized list sets too, without a loading toast.
    m_record = {};
    // With every flag cleared, the six favourites counted over the whole table below can come from
    // this run alone.
    raw().exec(QStringLiteral("UPDATE recipes SET is_favorite = 0"));
    runAction(BulkScreen::uncategorized, BulkAction::favorite);
    EXPECT_EQ(m_record.toasts, QStringList{"info 6 recipes favorited"});
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE is_favorite = 1")).toInt(), 6);
}

// The group is made of recipes that are both selected and among the shown results. If all of those
// are favourites they lose the flag, otherwise the ones without it gain it.
TEST_F(BulkRecipeActions, SearchFavouriteTogglesTheShownSelectionAsAGroup)
{
    struct Case {
        const char* name;
        QList<BulkShownRecipe> results;
        QStringList favouritesAfter;
        int written;
        QString toast;
    };
    // k_soup and k_a_b start as favourites; b_bun is selected but not among the results.
    const QList<Case> cases = {
        {"all shown favourites are removed", {{"k_soup", true}}, {"k_a_b"}, 1, "success Removed from favorites"},
        {"a mixed group becomes favourite", {{"k_soup", true}, {"k_pie", false}, {"k_zeta", false}},
            {"k_a_b", "k_pie", "k_soup", "k_zeta"}, 2, "success Add to favorites"},
    };
    // k_a_b is selected but in neither result list. In the first case it keeps its flag while
    // k_soup, the one shown recipe, loses it, which is one write. In the second, k_soup is already
    // set, so k_pie and k_zeta are the two writes. b_bun stays out in both.
    m_selection = {"k_soup", "k_a_b", "k_pie", "k_zeta", "b_bun"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The 5 is a marker: a written recipe gets the current time instead, so counting rows
        // whose updated_at is no longer 5 counts the writes.
        raw().exec(QStringLiteral("UPDATE recipes SET is_favorite = id IN ('k_soup', 'k_a_b'), updated_at = 5"));
        m_record = {};
        m_results = c.results;
        runAction(BulkScreen::search, BulkAction::favorite);
        EXPECT_EQ(m_record.toasts, QStringList{c.toast});
        EXPECT_EQ(m_record.invalidations, 1);
        QStringList favourites;
        for (const QVariantList& row : raw().rows(QStringLiteral("SELECT id FROM recipes WHERE is_favorite = 1 ORDER BY id")))
            favourites << row.at(0).toString();
        EXPECT_EQ(favourites, c.favouritesAfter);
        // Only the recipes whose flag differed were written.
        EXPECT_EQ(raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE updated_at != 5")).toInt(), c.written);
    }
}

// With one cookbook the list refuses to move or copy, while a copy from the search results still
// opens the picker; with none, the search refuses a move too. The refusal is an info toast and no
// question is asked.
TEST_F(BulkRecipeActions, TooFewCookbooksAnswerCreateAnotherFirstExceptOnSearchWithOne)
{
    const Cookbook only = await(m_context->database().cookbookDao().getAllCookbooks()).first();
    struct Case {
        const char* name;
        BulkScreen screen;
        BulkAction action;
        QList<Cookbook> cookbooks;
        QStringList questions;
        QStringList toasts;
    };
    const QList<Case> cases = {
        {"list move, one cookbook", BulkScreen::recipeList, BulkAction::move, QList<Cookbook>{only}, {},
            {"info Create another cookbook first"}},
        {"list copy, one cookbook", BulkScreen::recipeList, BulkAction::copy, QList<Cookbook>{only}, {},
            {"info Create another cookbook first"}},
        {"search move, none", BulkScreen::search, BulkAction::move, QList<Cookbook>{}, {},
            {"info Create another cookbook first"}},
        {"search copy, one cookbook", BulkScreen::search, BulkAction::copy, QList<Cookbook>{only},
            {"cookbook Copy to cookbook"}, {"success 2 recipes copied"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_record = {};
        // Overrides the cookbooks the host would otherwise read from the file, which has several.
        m_script.cookbooks = c.cookbooks;
        m_script.cookbook = only.id;
        runAction(c.screen, c.action);
        EXPECT_EQ(m_record.questions, c.questions);
        EXPECT_EQ(m_record.toasts, c.toasts);
    }
    // m_record was cleared at the start of each case, so this looks at the last one: a single
    // question that offered a single cookbook.
    ASSERT_EQ(m_record.cookbookQuestions.size(), 1);
    EXPECT_EQ(m_record.cookbookQuestions.first().cookbooks.size(), 1);
}

// The same three recipes are copied twice, first into bakery and then into kitchen, where they
// already live. Only the second round changes the titles.
TEST_F(BulkRecipeActions, CopiesKeepTheirTitleElsewhereAndAddCopyInTheirOwnCookbook)
{
    m_selection = {QStringLiteral("k_soup"), QStringLiteral("k_pie"), QStringLiteral("k_zeta")};
    m_script.cookbook = QStringLiteral("bakery");
    const BulkActionOutcome elsewhere = runAction(BulkScreen::recipeList, BulkAction::copy);
    m_script.cookbook = QStringLiteral("kitchen");
    const BulkActionOutcome beside = runAction(BulkScreen::recipeList, BulkAction::copy);
    // copyIds follows the order of the selection, so index 0 is the copy of k_soup and index 2
    // that of k_zeta. The size is asserted because the reads below index into the lists.
    ASSERT_EQ(elsewhere.copyIds.size(), 3);
    ASSERT_EQ(beside.copyIds.size(), 3);
    // The context's clock stands still: six copies in one millisecond.
    QStringList all = elsewhere.copyIds + beside.copyIds;
    // A set drops duplicates, so ids made from the time alone would leave fewer than six here.
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), 6);
    EXPECT_EQ(field(elsewhere.copyIds.at(0), QStringLiteral("title")), QStringLiteral("Tomato Soup"));
    EXPECT_EQ(field(elsewhere.copyIds.at(0), QStringLiteral("cookbook_id")), QStringLiteral("bakery"));
    EXPECT_EQ(field(beside.copyIds.at(2), QStringLiteral("title")), QStringLiteral("Zeta (Copy)"));
    // k_soup starts as a favourite, but its copy does not take the flag over.
    EXPECT_EQ(field(beside.copyIds.at(0), QStringLiteral("is_favorite")).toInt(), 0);
    EXPECT_EQ(field(QStringLiteral("k_soup"), QStringLiteral("title")), QStringLiteral("Tomato Soup"));
}

TEST_F(BulkRecipeActions, PickersOfferTheBuiltInEntriesTranslated)
{
    runAction(BulkScreen::recipeList, BulkAction::setCourse);
    runAction(BulkScreen::recipeList, BulkAction::setCategory);
    ASSERT_EQ(m_record.taxonomyQuestions.size(), 2);
    // These are copies of the entries. The third question below appends to the recorded list,
    // which may move its items, and the English labels are still needed for the comparison.
    const auto courses = m_record.taxonomyQuestions.at(0).entries;
    const auto categories = m_record.taxonomyQuestions.at(1).entries;
    ASSERT_EQ(courses.size(), 9);
    ASSERT_EQ(categories.size(), 17);
    EXPECT_EQ(courses.first().id, QStringLiteral("appetizer"));
    EXPECT_EQ(categories.at(3).id, QStringLiteral("burrito-taco"));
    EXPECT_FALSE(categories.at(3).emoji.isEmpty());

    // In German the names come through the taxonomy translator.
    quillmere::BulkActionHost host = recordingHost();
    m_window->findChild<quillmere::LocalizationScope*>()->setLocale(quillmere::AppLocale(QStringLiteral("de")));
    // recordingHost() took its strings before the locale changed, so they are fetched again for
    // the German run.
    host.l10n = quillmere::AppLocalizations::of(m_window.get());
    const quillmere::BulkRecipeActions german(BulkScreen::recipeList, host, m_context->database().database(),
        m_context->collab());
    await(german.run(BulkAction::setCourse));
    ASSERT_EQ(m_record.taxonomyQuestions.size(), 3);
    EXPECT_NE(m_record.taxonomyQuestions.at(2).title, QStringLiteral("Set Course"));
    ASSERT_EQ(courses.at(2).id, QStringLiteral("breakfast"));
    EXPECT_NE(m_record.taxonomyQuestions.at(2).entries.at(2).label, courses.at(2).label);
}

// For each question the script answers as if the user had closed it, and in the last case the
// screen goes away instead. The action has to end as cancelled with no toast, no exit from the
// selection and no changed row, whatever was answered before.
TEST_F(BulkRecipeActions, EveryClosedQuestionWritesNothingAndKeepsTheSelection)
{
    // The link makes the sub-recipe sheet part of the delete, move and copy cases; without it the
    // sheet would not be asked and its closing could not be tested.
    link(QStringLiteral("k_soup"), QStringLiteral("k_apple"));
    struct Case {
        const char* name;
        BulkAction action;
        std::function<void(BulkScript&)> close;
    };
    const QList<Case> cases = {
        {"cookbook picker, move", BulkAction::move, [](BulkScript& s) { s.cookbook.reset(); }},
        {"cookbook picker, copy", BulkAction::copy, [](BulkScript& s) { s.cookbook.reset(); }},
        {"course picker", BulkAction::setCourse, [](BulkScript& s) { s.taxonomy.reset(); }},
        {"category picker", BulkAction::setCategory, [](BulkScript& s) { s.taxonomy.reset(); }},
        {"sub-recipe sheet, delete", BulkAction::remove,
            [](BulkScript& s) { s.subRecipes = [](const QStringList&) { return std::optional<BulkSubRecipeAnswer>(); }; }},
        {"sub-recipe sheet, move", BulkAction::move,
            [](BulkScript& s) { s.subRecipes = [](const QStringList&) { return std::optional<BulkSubRecipeAnswer>(); }; }},
        {"sub-recipe sheet, copy", BulkAction::copy,
            [](BulkScript& s) { s.subRecipes = [](const QStringList&) { return std::optional<BulkSubRecipeAnswer>(); }; }},
        {"delete dialog", BulkAction::remove, [](BulkScript& s) {
            s.confirm = false;
            // The sheet reports that it was not shown, since after a shown sheet the delete asks
            // no dialog and the refusal would not be read.
            s.subRecipes = [](const QStringList& ids) { return std::optional(BulkSubRecipeAnswer{ids, false}); };
        }},
        {"screen gone after the cookbook picker", BulkAction::move, [](BulkScript& s) { s.goneAfterQuestion = true; }},
    };
    const QList<QVariantList> before = recipeRows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script per case keeps one closed question from reaching the next. m_shown is
        // reset as well, because goneAfterQuestion turns it off.
        m_script = {};
        m_record = {};
        m_shown = true;
        c.close(m_script);
        const BulkActionOutcome outcome = runAction(BulkScreen::recipeList, c.action);
        EXPECT_EQ(outcome.status, Status::cancelled);
        // Proves that the action got as far as a question, since a cancelled outcome alone would
        // also fit an action that stopped before asking.
        EXPECT_FALSE(m_record.questions.isEmpty());
        EXPECT_TRUE(m_record.toasts.isEmpty());
        EXPECT_EQ(m_record.exits, 0);
        EXPECT_EQ(recipeRows(), before);
    }
}

// The flag in BulkSubRecipeAnswer decides about the dialog: true means that the sheet was shown
// and the user has already agreed there, false that the delete still has to be confirmed.
TEST_F(BulkRecipeActions, LinkedSubRecipesAskTheSheetAndADeleteAlwaysConfirms)
{
    link(QStringLiteral("k_soup"), QStringLiteral("k_apple"));
    // Linked, not selected: the sheet takes the dialog's place and its answer is the working set.
    m_script.subRecipes = [](const QStringList& ids) { return std::optional(BulkSubRecipeAnswer{ids + QStringList{"k_apple"}, true}); };
    runAction(BulkScreen::recipeList, BulkAction::remove);
    // The number is the value of SubRecipeAction: 2 for the delete, and further on 1 for a move
    // and 0 for a copy.
    EXPECT_EQ(m_record.questions, QStringList{"sheet 2"});
    // Two selected recipes and the linked k_apple make three, so the toast counts the sheet's
    // answer and not the selection.
    EXPECT_EQ(m_record.toasts, QStringList{"undo 3 recipes moved to trash"});
    EXPECT_FALSE(field(QStringLiteral("k_apple"), QStringLiteral("deleted_at")).isEmpty());

    // Every linked one selected too: the sheet answers without showing, so the dialog asks.
    raw().exec(QStringLiteral("UPDATE recipes SET deleted_at = NULL"));
    m_record = {};
    m_selection = {QStringLiteral("k_soup"), QStringLiteral("k_apple")};
    m_script.subRecipes = [](const QStringList& ids) { return std::optional(BulkSubRecipeAnswer{ids, false}); };
    runAction(BulkScreen::recipeList, BulkAction::remove);
    EXPECT_EQ(m_record.questions, (QStringList{"sheet 2", "delete Delete 2 recipes? danger"}));

    // The uncategorized list never asks the sheet; move and copy on search do.
    m_record = {};
    raw().exec(QStringLiteral("UPDATE recipes SET deleted_at = NULL"));
    // The selection is still the linked pair, so it is the screen that keeps the sheet away here.
    runAction(BulkScreen::uncategorized, BulkAction::remove);
    EXPECT_EQ(m_record.questions, QStringList{"delete Delete 2 recipes? red"});
    m_record = {};
    raw().exec(QStringLiteral("UPDATE recipes SET deleted_at = NULL"));
    runAction(BulkScreen::search, BulkAction::copy);
    // On a copy the cookbook is chosen first and the sheet comes after it.
    EXPECT_EQ(m_record.questions, (QStringList{"cookbook Copy to cookbook", "sheet 0"}));
}

// The list's move checks for sub-recipes inside its write: without one it writes at once, with
// one the sheet asks first and its answer is what moves; the loading toast always follows the
// last question.
TEST_F(BulkRecipeActions, AListMoveAsksTheSheetOnlyWhenTheSelectionLinksASubRecipe)
{
    // An empty moved list stands for a cancelled action, and the status and exit checks are
    // derived from it. sheetAnswers says whether the sheet gives an answer or is closed.
    struct Case {
        const char* name;
        bool linked;
        bool sheetAnswers;
        QStringList questions;
        QStringList toasts;
        QStringList moved;
    };
    const QList<Case> cases = {
        {"no link", false, true, {"cookbook Move to Cookbook"},
            {"loading Moving 2 recipes...", "success 2 recipes moved"}, {"k_soup", "k_pie"}},
        {"linked", true, true, {"cookbook Move to Cookbook", "sheet 1"},
            {"loading Moving 3 recipes...", "success 3 recipes moved"}, {"k_soup", "k_pie", "k_apple"}},
        {"sheet dismissed", true, false, {"cookbook Move to Cookbook", "sheet 1"}, {}, {}},
    };
    bool linked = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have moved these three to bakery, and a recipe already there would
        // pass the check below without being moved.
        raw().exec(QStringLiteral("UPDATE recipes SET cookbook_id = 'kitchen' WHERE id IN ('k_soup', 'k_pie', 'k_apple')"));
        // Once linked, the later cases keep the link: the cases without one come first.
        if (c.linked && !linked) {
            link(QStringLiteral("k_soup"), QStringLiteral("k_apple"));
            linked = true;
        }
        // The recording host hands its answer over, leaving none for the next case.
        m_script.cookbook = QStringLiteral("bakery");
        // The answer adds k_apple to the ids it was given, as if the user had agreed to take the
        // linked recipe along. In the linked case two selected recipes become three, which is the
        // number both toasts show.
        m_script.subRecipes = [answers = c.sheetAnswers](const QStringList& ids) {
            return answers ? std::optional(BulkSubRecipeAnswer{ids + QStringList{"k_apple"}, true}) : std::nullopt;
        };
        m_record = {};
        const BulkActionOutcome outcome = runAction(BulkScreen::recipeList, BulkAction::move);
        EXPECT_EQ(outcome.status, c.moved.isEmpty() ? Status::cancelled : Status::written);
        EXPECT_EQ(m_record.questions, c.questions);
        EXPECT_EQ(m_record.toasts, c.toasts);
        EXPECT_EQ(m_record.exits, c.moved.isEmpty() ? 0 : 1);
        for (const QString& id : {QStringLiteral("k_soup"), QStringLiteral("k_pie"), QStringLiteral("k_apple")}) {
            SCOPED_TRACE(id.toStdString());
            // All three recipes are checked in every case, so k_apple also has to stay in kitchen
            // when nothing links it or the sheet is closed.
            EXPECT_EQ(field(id, QStringLiteral("cookbook_id")),
                c.moved.contains(id) ? QStringLiteral("bakery") : QStringLiteral("kitchen"));
        }
    }
}

// A view-only cookbook refuses the writing actions before the first question. Copying reads from
// it, so that stays open, but the copies have to go to another cookbook.
TEST_F(BulkRecipeActions, AViewOnlySharedCookbookIsNeverChangedButCanBeCopiedFrom)
{
    ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("kitchen"), QStringLiteral("view")).ok);
    const QList<QVariantList> before = recipeRows();
    for (const BulkAction action : {BulkAction::remove, BulkAction::move, BulkAction::setCourse,
             BulkAction::setCategory, BulkAction::favorite}) {
        SCOPED_TRACE(int(action));
        m_record = {};
        const BulkActionOutcome outcome = runAction(BulkScreen::recipeList, action);
        EXPECT_EQ(outcome.status, Status::readOnly);
        EXPECT_TRUE(m_record.questions.isEmpty()) << "refused before anything is asked";
        EXPECT_EQ(m_record.toasts, QStringList{"info Some of these recipes are in a shared cookbook you may only view. "
                                               "Nothing was changed."});
        EXPECT_EQ(recipeRows(), before);
    }
    m_record = {};
    // The favourite on search works on shown recipes that are selected, so the results are filled
    // for it to have something to change.
    m_results = {{"k_soup", true}, {"k_pie", false}};
    EXPECT_EQ(runAction(BulkScreen::search, BulkAction::favorite).status, Status::readOnly);

    // Copying out stays allowed; the locked cookbook cannot be a target.
    m_record = {};
    EXPECT_EQ(runAction(BulkScreen::recipeList, BulkAction::copy).status, Status::written);
    ASSERT_EQ(m_record.cookbookQuestions.size(), 1);
    for (const auto& choice : m_record.cookbookQuestions.first().cookbooks) {
        SCOPED_TRACE(choice.id.toStdString());
        EXPECT_EQ(choice.enabled, choice.id != QStringLiteral("kitchen"));
        EXPECT_EQ(choice.disabledReason, choice.enabled ? QString() : QStringLiteral("View only"));
    }

    // A sub-recipe in the locked cookbook refuses a move of recipes from elsewhere as a whole.
    link(QStringLiteral("b_bread"), QStringLiteral("k_apple"));
    m_selection = {QStringLiteral("b_bread")};
    // b_bread already lives in bakery, the script's default answer. With garden as the target,
    // finding it still in bakery shows that it was not moved.
    m_script.cookbook = QStringLiteral("garden");
    m_script.subRecipes = [](const QStringList& ids) { return std::optional(BulkSubRecipeAnswer{ids + QStringList{"k_apple"}, true}); };
    m_record = {};
    EXPECT_EQ(runAction(BulkScreen::recipeList, BulkAction::move).status, Status::readOnly);
    EXPECT_EQ(field(QStringLiteral("b_bread"), QStringLiteral("cookbook_id")), QStringLiteral("bakery"));
}

// Once a write has begun it is carried through even if the screen goes away. What is dropped is
// the part that needs the screen: the result toast and the exit from the selection.
TEST_F(BulkRecipeActions, WritesThatBeganEndWhenTheScreenGoesWithoutAToast)
{
    // Six recipes are needed to get the loading toast, and that toast is what makes the host
    // report the screen as gone.
    m_selection = {"k_soup", "k_eclair", "k_pie", "k_100%", "k_a_b", "k_pasta"};
    m_script.goneAtLoading = true;
    const BulkActionOutcome outcome = runAction(BulkScreen::recipeList, BulkAction::favorite);
    EXPECT_EQ(outcome.status, Status::written);
    EXPECT_EQ(m_record.toasts, QStringList{"loading 6 recipes favorited"});
    EXPECT_EQ(m_record.dismissals, 1) << "the loading toast does not outlive its action";
    EXPECT_EQ(m_record.exits, 0);
    EXPECT_EQ(raw().scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE is_favorite = 1")).toInt(), 6);
}

TEST_F(BulkRecipeActions, TheListBarOffersTheActionsInTheirPlaces)
{
    quillmere::RecipeListScreen* screen = openKitchen({"k_soup", "k_pie"});
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(bar(), nullptr);
    const quillmere::SelectionActionBar& published = bar()->bar();
    QStringList primary;
    for (const auto& action : published.primaryActions)
        primary << action.label;
    QStringList overflow;
    for (const auto& action : published.overflowActions)
        overflow << action.label;
    EXPECT_EQ(primary, (QStringList{"Category", "Favorite", "Copy"}));
    EXPECT_EQ(overflow, (QStringList{"Course", "Move"}));
    EXPECT_EQ(published.destructiveAction.label, QStringLiteral("Delete"));
    EXPECT_TRUE(published.destructiveAction.destructive);
    EXPECT_EQ(published.selectedCount.value_or(-1), 2);
    EXPECT_EQ(published.visibleLimit, 4);
    const auto split = published.touchSplit();
    // The sizes match the two lists above: three actions stay in view on the touch bar and two are
    // folded away.
    EXPECT_EQ(split.visible.size(), 3);
    EXPECT_EQ(split.folded.size(), 2);
    published.onClear();
    settle();
    EXPECT_FALSE(screen->controller().isSelecting());
}

// Drives the real widgets through a category change, a move and a delete. The steps build on each
// other: the move takes k_salad and k_pie out of kitchen, so the delete picks two recipes that are
// still there.
TEST_F(BulkRecipeActions, TheListBarRunsItsPickersAndDialogOffscreen)
{
    quillmere::RecipeListScreen* screen = openKitchen({"k_salad", "k_pie"});
    ASSERT_NE(screen, nullptr);

    // Category through the draggable picker.
    tap(QStringLiteral("Category"));
    auto* picker = openSheet<BulkTaxonomyPicker>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->titleLabel()->text(), QStringLiteral("Set Category"));
    ASSERT_EQ(picker->rows().size(), 17);
    // The rows carry the taxonomy id as their object name, so the choice does not depend on the
    // label's language.
    picker->findChild<quillmere::BulkTaxonomyRow*>(QStringLiteral("pasta"))->click();
    // The write happens on the app's own connection, so the test polls the file, then waits for
    // the selection to end. The toast is then checked without waiting and so has to be up by that
    // time.
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("k_salad"), QStringLiteral("category_id")) == "pasta"; }));
    ASSERT_TRUE(waitUntil([&] { return !screen->controller().isSelecting(); }));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Category set for 2 recipes"));

    // Move: a closed picker keeps the selection; a chosen cookbook moves both.
    AppSnackbar::dismiss();
    screen = openKitchen({"k_salad", "k_pie"});
    tap(QStringLiteral("Move"));
    auto* cookbooks = openSheet<BulkCookbookPicker>();
    ASSERT_NE(cookbooks, nullptr);
    EXPECT_EQ(cookbooks->titleLabel()->text(), QStringLiteral("Move to Cookbook"));
    // finish() without a value closes the sheet as a dismissal does, which the action takes as a
    // cancel.
    AdaptiveSheet::of(cookbooks)->finish();
    settle();
    EXPECT_TRUE(screen->controller().isSelecting());
    EXPECT_EQ(screen->controller().selectedIds().size(), 2);
    tap(QStringLiteral("Move"));
    cookbooks = openSheet<BulkCookbookPicker>();
    ASSERT_NE(cookbooks, nullptr);
    quillmere::TouchRow* bakery = nullptr;
    for (quillmere::TouchRow* row : cookbooks->rows()) {
        if (row->accessibleName() == QStringLiteral("Cookbook bakery"))
            bakery = row;
    }
    ASSERT_NE(bakery, nullptr);
    bakery->click();
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("k_pie"), QStringLiteral("cookbook_id")) == "bakery"; }));
    // A list move shows a loading toast first, so the message is read after it has given way. The
    // null check covers a moment without a toast.
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() && !AppSnackbar::current()->isLoading(); }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("2 recipes moved"));

    // Delete: the dialog, cancelled and then confirmed.
    AppSnackbar::dismiss();
    screen = openKitchen({"k_soup", "k_eclair"});
    tap(QStringLiteral("Delete"));
    auto* dialog = openSheet<BulkDeleteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete 2 recipes?"));
    // The list asks in the theme's danger colour; the search dialog is tested below for a
    // different red.
    EXPECT_EQ(dialog->dangerColor(), quillmere::appColors(dialog).danger);
    dialog->cancelButton()->click();
    settle();
    EXPECT_TRUE(field(QStringLiteral("k_soup"), QStringLiteral("deleted_at")).isEmpty());
    EXPECT_EQ(screen->controller().selectedIds().size(), 2);
    tap(QStringLiteral("Delete"));
    // The cancelled dialog may not be deleted yet, and the mark set by openSheet() keeps it from
    // being returned again.
    dialog = openSheet<BulkDeleteDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->deleteButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !field(QStringLiteral("k_eclair"), QStringLiteral("deleted_at")).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("2 recipes moved to trash"));
    EXPECT_NE(AppSnackbar::current()->actionButton(), nullptr);
}

// The bar's Delete said "You can restore them later" and offered no way back while no trash
// screen exists: its toast offers Undo, which brings the whole batch back in one write, and Del
// in the list trashes the selection the same way.
TEST_F(BulkRecipeActions, ABulkDeleteIsUndoneFromItsToastAndDelTrashesTheSelectionLikeTheBar)
{
    quillmere::RecipeListScreen* screen = openKitchen({"k_soup", "k_eclair"});
    ASSERT_NE(screen, nullptr);
    QWidget* list = screen->findChild<QWidget*>(QStringLiteral("recipeListNav"));
    ASSERT_NE(list, nullptr);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Delete);
    auto* dialog = openSheet<BulkDeleteDialog>();
    ASSERT_NE(dialog, nullptr) << "Del asks as the bar's Delete does";
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete 2 recipes?"));
    dialog->deleteButton()->click();
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() && !AppSnackbar::current()->isLoading(); }));
    EXPECT_FALSE(field(QStringLiteral("k_soup"), QStringLiteral("deleted_at")).isEmpty());
    EXPECT_FALSE(field(QStringLiteral("k_eclair"), QStringLiteral("deleted_at")).isEmpty());
    quillmere::SnackbarToast* toast = AppSnackbar::current();
    EXPECT_EQ(toast->message(), QStringLiteral("2 recipes moved to trash"));
    ASSERT_NE(toast->actionButton(), nullptr);
    EXPECT_EQ(toast->actionButton()->text(), QStringLiteral("Undo"));
    // In milliseconds: the toast stays for at least six seconds, leaving time to reach Undo.
    EXPECT_GE(toast->lifeTimer()->interval(), 6000);

    toast->actionButton()->click();
    // Undo restores the batch in one write, so once k_eclair is back k_soup is checked without
    // another wait.
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("k_eclair"), QStringLiteral("deleted_at")).isEmpty(); }));
    EXPECT_TRUE(field(QStringLiteral("k_soup"), QStringLiteral("deleted_at")).isEmpty());
}

TEST_F(BulkRecipeActions, TheListAsksTheRealSubRecipeSheetAndConfirmsWhenItStaysAway)
{
    link(QStringLiteral("k_soup"), QStringLiteral("k_apple"));
    // Only k_soup is selected, so k_apple is linked but not chosen and the sheet has something to
    // ask about.
    quillmere::RecipeListScreen* screen = openKitchen({"k_soup"});
    ASSERT_NE(screen, nullptr);
    tap(QStringLiteral("Delete"));
    auto* sheet = openSheet<SubRecipeSelectionContent>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(m_window->findChild<BulkDeleteDialog*>(), nullptr) << "the sheet takes the dialog's place";
    // Confirmed as it opened, without touching a row: k_apple is included by default, which makes
    // two trashed recipes from one selected.
    sheet->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !field(QStringLiteral("k_apple"), QStringLiteral("deleted_at")).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("2 recipes moved to trash"));

    AppSnackbar::dismiss();
    // openKitchen() below clicks both recipes, so they have to be out of the trash again.
    for (const char* id : {"k_soup", "k_apple"})
        await(m_context->database().recipeDao().restoreRecipe(QString::fromLatin1(id)));
    settle();
    screen = openKitchen({"k_soup", "k_apple"});
    tap(QStringLiteral("Delete"));
    auto* dialog = openSheet<BulkDeleteDialog>();
    ASSERT_NE(dialog, nullptr) << "every linked one selected: no sheet, so the dialog asks";
    // The first sheet may still wait for its deletion, so the check is that no unmarked one exists
    // and not that there is none at all.
    for (SubRecipeSelectionContent* old : m_window->findChildren<SubRecipeSelectionContent*>())
        EXPECT_TRUE(seen(old)) << "no second sheet";
    dialog->cancelButton()->click();
    settle();
    EXPECT_TRUE(field(QStringLiteral("k_soup"), QStringLiteral("deleted_at")).isEmpty());
}

TEST_F(BulkRecipeActions, ScreenshotsOfTheBarAndEachQuestionLightAndDark)
{
    using quillmere::AppColorTheme;
    using quillmere::ThemeMode;
    // With k_soup selected the link makes Delete open the sheet; the delete dialog is reached
    // later by taking k_soup out of the selection.
    link(QStringLiteral("k_soup"), QStringLiteral("k_apple"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        const QString modeName = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        SCOPED_TRACE(modeName.toStdString());
        apply(AppColorTheme::quillmere, mode);
        quillmere::RecipeListScreen* screen = openKitchen({"k_soup", "k_pie"});
        ASSERT_NE(screen, nullptr);
        shoot(QStringLiteral("bulk_bar_desktop_") + modeName);

        // The last parameter only carries the type of the expected content; the callers pass null
        // pointers. A failed assertion in the lambda leaves the lambda, and the test goes on with
        // the next question.
        const auto question = [&](const QString& label, const QString& name, auto* found) {
            tap(label);
            using Content = std::remove_pointer_t<decltype(found)>;
            Content* sheet = openSheet<Content>();
            ASSERT_NE(sheet, nullptr);
            shoot(name + u'_' + modeName);
            // Closing without an answer writes nothing and keeps the selection, which the next
            // question needs.
            AdaptiveSheet::of(sheet)->finish();
            settle();
        };
        question(QStringLiteral("Category"), QStringLiteral("bulk_category_picker"), (BulkTaxonomyPicker*)nullptr);
        question(QStringLiteral("Course"), QStringLiteral("bulk_course_picker"), (BulkTaxonomyPicker*)nullptr);
        question(QStringLiteral("Copy"), QStringLiteral("bulk_cookbook_picker"), (BulkCookbookPicker*)nullptr);
        question(QStringLiteral("Delete"), QStringLiteral("bulk_sub_recipe_sheet"), (SubRecipeSelectionContent*)nullptr);
        // k_pie is left and links nothing, so the next Delete shows the dialog in place of the
        // sheet.
        screen->controller().toggleSelection(QStringLiteral("k_soup"));
        settle();
        question(QStringLiteral("Delete"), QStringLiteral("bulk_delete_dialog"), (BulkDeleteDialog*)nullptr);

        // The touch bar and its bottom sheets.
        m_shell->setWindowWidthOverride(700);
        m_window->resize(700, 860);
        // Shell, screen and bar each have a width override of their own, and all of them get 700
        // so that they agree on the touch layout.
        screen->setWindowWidthOverride(700);
        settle();
        if (bar())
            bar()->setWindowWidthOverride(700);
        shoot(QStringLiteral("bulk_bar_touch_") + modeName);
        question(QStringLiteral("Category"), QStringLiteral("bulk_category_picker_touch"), (BulkTaxonomyPicker*)nullptr);
        m_shell->setWindowWidthOverride(std::nullopt);
        screen->setWindowWidthOverride(std::nullopt);
        // The next pass clicks the same recipes with Control, so it has to start from an empty
        // selection.
        screen->controller().exitSelection();
        settle();
    }
}

// The search results' own bar, wired to the search members: the touch page of the kitchen with
// "soup" searched and these cards selected.
quillmere::SearchScreen* openSearchSelecting(BulkActionsTest& test, quillmere::AppContext& context,
    quillmere::AppRouter& router, quillmere::RouterView& view, QWidget& window, const QStringList& selected)
{
    // The route names no cookbook, so the search is bound to kitchen through this shared
    // selection. That is why a recipe moved to bakery later leaves the results.
    context.cookbooks().selectedCookbookId().set(QStringLiteral("kitchen"));
    // At this width the screen uses the touch layout, which searchBar() relies on.
    window.resize(390, 860);
    settle();
    router.go(QStringLiteral("/search?q=soup"));
    settle();
    auto* screen = qobject_cast<quillmere::SearchScreen*>(view.currentPage());
    EXPECT_NE(screen, nullptr);
    if (!screen)
        return nullptr;
    EXPECT_TRUE(waitUntil([&] { return screen->body() == quillmere::SearchScreen::Body::results; }));
    EXPECT_TRUE(waitUntil([&] { return context.cookbooks().cookbooks().value().valueOrNull() != nullptr; }));
    for (const QString& id : selected)
        screen->longPressResult(id);
    settle();
    (void)test;
    return screen;
}

// The screen has to show its touch layout, as openSearchSelecting() arranges, because the result
// of the cast is used at once.
quillmere::SearchBulkBar* searchBar(quillmere::SearchScreen* screen)
{
    return qobject_cast<quillmere::SearchTouchView*>(screen->layoutView())->resultsView()->bulkBar();
}

TEST_F(BulkRecipeActions, TheSearchBarOffersFavoriteCopyMoveAndDeleteWhileCardsAreSelected)
{
    quillmere::SearchScreen* screen = openSearchSelecting(*this, *m_context, m_router, *m_routerView, *m_window, {});
    ASSERT_NE(screen, nullptr);
    quillmere::SearchBulkBar* bar = searchBar(screen);
    // isVisibleTo asks whether the bar would show if the screen did, so the result does not depend
    // on the window itself being visible.
    EXPECT_FALSE(bar->isVisibleTo(screen));
    screen->longPressResult(QStringLiteral("k_salad"));
    settle();
    EXPECT_TRUE(bar->isVisibleTo(screen));
    QStringList labels;
    for (quillmere::BulkActionCell* cell : bar->cells())
        labels << cell->label();
    EXPECT_EQ(labels, QStringList({"Favorite", "Copy", "Move", "Delete"}));
    EXPECT_LE(bar->maximumWidth(), 720);
}

TEST_F(BulkRecipeActions, TheSearchBarTogglesTheFavouriteOfTheSelectedResultsAndComputesThemAgain)
{
    // k_soup is a favourite, k_salad is not: a mixed group becomes favourite.
    quillmere::SearchScreen* screen = openSearchSelecting(*this, *m_context, m_router, *m_routerView, *m_window,
        {QStringLiteral("k_salad"), QStringLiteral("k_soup")});
    ASSERT_NE(screen, nullptr);
    // Called on the screen instead of through the bar, to get the outcome with its status and
    // count.
    const BulkActionOutcome outcome = await(screen->runBulkAction(BulkAction::favorite));
    ASSERT_EQ(outcome.status, Status::written) << outcome.error.toStdString();
    // k_soup already had the flag, so k_salad is the one recipe written.
    EXPECT_EQ(outcome.count, 1);
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("k_salad"), QStringLiteral("is_favorite")) == "1"; }));
    ASSERT_TRUE(waitUntil([&] { return !screen->selection().isSelecting(); }));
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Add to favorites"));
    // The results were computed again: the cards know the new flag.
    ASSERT_TRUE(waitUntil([&] {
        // While the results are computed again the row may be missing, so it is checked before the
        // recipe is read.
        const int row = screen->results().rowOf(QStringLiteral("k_salad"));
        return row >= 0 && screen->results().recipeAt(row)->isFavorite;
    }));

    // Now every selected result is a favourite: the same tap removes them all.
    AppSnackbar::dismiss();
    screen->longPressResult(QStringLiteral("k_soup"));
    screen->longPressResult(QStringLiteral("k_salad"));
    searchBar(screen)->cell(BulkAction::favorite)->click();
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("k_soup"), QStringLiteral("is_favorite")) == "0"; }));
    EXPECT_EQ(field(QStringLiteral("k_salad"), QStringLiteral("is_favorite")), QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Removed from favorites"));
}

TEST_F(BulkRecipeActions, TheSearchBarDeleteAsksInPlainRedAndTheResultsLoseTheTrashedRecipe)
{
    quillmere::SearchScreen* screen = openSearchSelecting(*this, *m_context, m_router, *m_routerView, *m_window,
        {QStringLiteral("k_salad")});
    ASSERT_NE(screen, nullptr);
    searchBar(screen)->cell(BulkAction::remove)->click();
    settle();
    auto* dialog = openSheet<BulkDeleteDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleLabel()->text(), QStringLiteral("Delete 1 recipe?"));
    EXPECT_NE(dialog->dangerColor(), quillmere::appColors(dialog).danger);
    dialog->deleteButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !field(QStringLiteral("k_salad"), QStringLiteral("deleted_at")).isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return screen->results().rowOf(QStringLiteral("k_salad")) < 0; }));
    // The search for soup finds k_salad and k_soup in kitchen; with k_salad in the trash one row
    // is left.
    EXPECT_EQ(screen->results().rowCount(), 1);
    EXPECT_FALSE(screen->selection().isSelecting());
    ASSERT_NE(AppSnackbar::current(), nullptr);
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("1 recipe moved to trash"));
}

TEST_F(BulkRecipeActions, TheSearchBarMovesThroughItsPickerAndTheMovedRecipeLeavesTheResults)
{
    quillmere::SearchScreen* screen = openSearchSelecting(*this, *m_context, m_router, *m_routerView, *m_window,
        {QStringLiteral("k_soup")});
    ASSERT_NE(screen, nullptr);
    searchBar(screen)->cell(BulkAction::move)->click();
    auto* cookbooks = openSheet<BulkCookbookPicker>();
    ASSERT_NE(cookbooks, nullptr);
    EXPECT_EQ(cookbooks->titleLabel()->text(), QStringLiteral("Move to cookbook"));
    quillmere::TouchRow* bakery = nullptr;
    for (quillmere::TouchRow* row : cookbooks->rows()) {
        if (row->accessibleName() == QStringLiteral("Cookbook bakery"))
            bakery = row;
    }
    ASSERT_NE(bakery, nullptr);
    bakery->click();
    ASSERT_TRUE(waitUntil([&] { return field(QStringLiteral("k_soup"), QStringLiteral("cookbook_id")) == "bakery"; }));
    // The row leaves once the results are computed again, which follows the write, so it gets a
    // wait of its own.
    ASSERT_TRUE(waitUntil([&] { return screen->results().rowOf(QStringLiteral("k_soup")) < 0; }));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("1 recipe moved"));
}

TEST_F(BulkRecipeActions, ScreenshotsOfTheSearchBarLightAndDark)
{
    for (quillmere::ThemeMode mode : {quillmere::ThemeMode::light, quillmere::ThemeMode::dark}) {
        apply(quillmere::AppColorTheme::quillmere, mode);
        quillmere::SearchScreen* screen = openSearchSelecting(*this, *m_context, m_router, *m_routerView, *m_window,
            {QStringLiteral("k_soup")});
        ASSERT_NE(screen, nullptr);
        // An empty path counts as a failed screenshot. The picture is not compared with anything;
        // the test shows only that the bar can be drawn and saved in both themes.
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("search_bulk_bar_390_%1")
                                                        .arg(mode == quillmere::ThemeMode::light ? "light" : "dark"))
                         .isEmpty());
    }
}

} // namespace bulk_recipe_actions_test
