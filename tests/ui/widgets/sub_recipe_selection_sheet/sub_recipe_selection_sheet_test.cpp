// The sub-recipe choice asked before recipes are copied, moved, deleted or published: what it
// gathers from a real library file, the sheet's rows and buttons, and what it answers.
#include <gtest/gtest.h>

#include "../../screens/recipe/recipe_screen_fixture.h"
#include "services/recipes/sub_recipe_gathering.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_content.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_row.h"
#include "ui/widgets/sub_recipe_selection_sheet/sub_recipe_selection_sheet.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace quillmere;
using namespace quillmere::test;

namespace sub_recipe_selection_sheet_test {

using Answer = std::optional<SubRecipeSelectionResult>;

// "pie" links "crust", "filling" and "cream"; "tart" links "crust" and "pie"; "trifle" (not
// chosen) links "cream"; "crust" has prep 0, no cook time and 4 servings.
class SubRecipeSelectionSheet : public RecipeScreenTest {
protected:
    // The ingredient lists go in before the links, since a link names an ingredient by its
    // position in its recipe's list. The recipe lonely gets no link here, so it serves as the case
    // where nothing has to be asked.
    void SetUp() override
    {
        RecipeScreenTest::SetUp();
        addRecipe(QStringLiteral("pie"), QStringLiteral("Apple pie"), QStringLiteral("starter"), [](RecipesCompanion& row) {
            row.prepTimeMinutes = std::optional<qint64>(20);
            row.cookTimeMinutes = std::optional<qint64>(45);
            row.servings = std::optional<QString>(QStringLiteral("8"));
        });
        addRecipe(QStringLiteral("crust"), QStringLiteral("Short crust"), QStringLiteral("starter"), [](RecipesCompanion& row) {
            row.prepTimeMinutes = std::optional<qint64>(0);
            row.servings = std::optional<QString>(QStringLiteral("4"));
        });
        addRecipe(QStringLiteral("filling"), QStringLiteral("Apple filling"));
        addRecipe(QStringLiteral("cream"), QStringLiteral("Vanilla cream"));
        addRecipe(QStringLiteral("tart"), QStringLiteral("Pear tart"));
        addRecipe(QStringLiteral("trifle"), QStringLiteral("Trifle"));
        addRecipe(QStringLiteral("lonely"), QStringLiteral("Toast"));
        addIngredients(QStringLiteral("pie"), {"crust", "filling", "cream"});
        addIngredients(QStringLiteral("tart"), {"crust", "pie"});
        addIngredients(QStringLiteral("trifle"), {"cream"});
        link(QStringLiteral("pie"), 0, QStringLiteral("crust"));
        link(QStringLiteral("pie"), 1, QStringLiteral("filling"));
        link(QStringLiteral("pie"), 2, QStringLiteral("cream"));
        link(QStringLiteral("tart"), 0, QStringLiteral("crust"));
        link(QStringLiteral("tart"), 1, QStringLiteral("pie"));
        link(QStringLiteral("trifle"), 0, QStringLiteral("cream"));
    }

    // Builds the ingredient's id from the recipe and the zero-based line, so link("pie", 1,
    // "filling") attaches to pie_i1. The ids made by addIngredients must have this same form.
    void link(const QString& source, int line, const QString& target)
    {
        await(dao().addIngredientRecipeLink(source, source + QStringLiteral("_i") + QString::number(line), target));
    }

    SubRecipeGathering gather(SubRecipeAction action, const QStringList& ids)
    {
        return await(gatherSubRecipes(dao(), action, ids));
    }

    // Reduces the rows to text such as main:pie or sub:crust, so one comparison covers order, kind
    // and id.
    static QStringList rowsOf(const SubRecipeGathering& gathered)
    {
        QStringList out;
        for (const SubRecipeSelectionItem& item : gathered.items)
            out << (item.isMain ? QStringLiteral("main:") : QStringLiteral("sub:")) + item.id;
        return out;
    }

    // Opens the sheet and hands back its content; the answer arrives in `answer`.
    SubRecipeSelectionContent* openSheet(SubRecipeAction action, const QStringList& ids, std::optional<Answer>& answer)
    {
        // The lambda captures nothing and takes all it needs as parameters: a coroutine copies its
        // parameters into its frame, but captures would vanish with the temporary lambda at the
        // end of this statement. The references among them are not copies, so the caller's answer
        // must live until the coroutine has finished. That is why tests wait for an answer even
        // when they no longer look at it.
        [](SubRecipeAction a, QPointer<QWidget> where, QStringList chosen, AppContext& app,
            std::optional<Answer>& out) -> QCoro::Task<void> {
            // The outer optional is set as soon as the question is settled. The inner one tells
            // how: a value for a confirmed choice, or for one that needed no sheet, and empty for
            // a cancelled one.
            out = co_await showSubRecipeSelectionSheetMulti(a, where, chosen, app);
        }(action, m_window.get(), ids, *m_context, answer);
        // Either event ends the wait, because a choice without sub-recipes is answered with no
        // sheet at all; the result is then null.
        waitUntil([&] { return m_window->findChild<SubRecipeSelectionContent*>() != nullptr || answer.has_value(); });
        return m_window->findChild<SubRecipeSelectionContent*>();
    }

    SubRecipeSelectionRow* rowFor(SubRecipeSelectionContent* sheet, const QString& id)
    {
        for (SubRecipeSelectionRow* row : sheet->rows()) {
            if (row->item().id == id)
                return row;
        }
        return nullptr;
    }
};

TEST_F(SubRecipeSelectionSheet, ARecipeWithoutLinksNeedsNoSheetAndComesBackAlone)
{
    std::optional<Answer> answer;
    EXPECT_EQ(openSheet(SubRecipeAction::remove, {QStringLiteral("lonely")}, answer), nullptr);
    ASSERT_TRUE(answer.has_value() && answer->has_value());
    EXPECT_EQ((*answer)->selectedIds, QStringList{QStringLiteral("lonely")});
}

// With no sheet the chosen ids are given back as they came, including one that matches no recipe.
// The gathering itself makes rows only for recipes it finds.
TEST_F(SubRecipeSelectionSheet, AChosenIdWithoutARecipeStaysInTheAnswerWhenNoSheetIsNeeded)
{
    std::optional<Answer> answer;
    EXPECT_EQ(openSheet(SubRecipeAction::copy, {QStringLiteral("lonely"), QStringLiteral("nowhere")}, answer), nullptr);
    ASSERT_TRUE(answer.has_value() && answer->has_value());
    EXPECT_EQ((*answer)->selectedIds, (QStringList{QStringLiteral("lonely"), QStringLiteral("nowhere")}));
    // Left out of the rows all the same.
    EXPECT_EQ(rowsOf(gather(SubRecipeAction::copy, {QStringLiteral("nowhere"), QStringLiteral("pie")})),
        (QStringList{"main:pie", "sub:crust", "sub:filling", "sub:cream"}));
}

// Traced in the chosen order: the tart gives crust and skips pie as a chosen recipe; then the pie
// gives filling and cream, since crust is already listed.
TEST_F(SubRecipeSelectionSheet, ASharedSubRecipeIsOfferedOnceUnderTheFirstChosenRecipe)
{
    const SubRecipeGathering gathered = gather(SubRecipeAction::move, {QStringLiteral("tart"), QStringLiteral("pie")});
    // "pie" is linked by "tart" but chosen itself: only its main row, in its own place.
    EXPECT_EQ(rowsOf(gathered), (QStringList{"main:tart", "sub:crust", "main:pie", "sub:filling", "sub:cream"}));
    EXPECT_TRUE(gathered.foundSubRecipe);
    // Counts of other uses belong to a delete; for a move they stay unset, which differs from a
    // count of 0.
    for (const SubRecipeSelectionItem& item : gathered.items)
        EXPECT_FALSE(item.linkCount.has_value()) << item.id.toStdString();
}

// The jam is linked but also chosen, so it gets a main row and no sub row. With no sub row left
// there is nothing to ask, and both ids come back in order.
TEST_F(SubRecipeSelectionSheet, ChosenRecipesThatOnlyLinkEachOtherNeedNoSheet)
{
    addRecipe(QStringLiteral("jam"), QStringLiteral("Jam"));
    addIngredients(QStringLiteral("lonely"), {"jam"});
    link(QStringLiteral("lonely"), 0, QStringLiteral("jam"));
    std::optional<Answer> answer;
    EXPECT_EQ(openSheet(SubRecipeAction::remove, {QStringLiteral("lonely"), QStringLiteral("jam")}, answer), nullptr);
    ASSERT_TRUE(answer.has_value() && answer->has_value());
    EXPECT_EQ((*answer)->selectedIds, (QStringList{QStringLiteral("lonely"), QStringLiteral("jam")}));
}

TEST_F(SubRecipeSelectionSheet, UnderADeleteEachSubRecipeCountsTheRecipesOutsideTheChoiceThatUseIt)
{
    const SubRecipeGathering gathered = gather(SubRecipeAction::remove, {QStringLiteral("pie"), QStringLiteral("tart")});
    QHash<QString, std::optional<qint64>> counts;
    for (const SubRecipeSelectionItem& item : gathered.items)
        counts.insert(item.id, item.linkCount);
    // A main row has no count, even though the tart links the pie.
    EXPECT_EQ(counts.value(QStringLiteral("pie")), std::nullopt);
    // "crust" is linked by the two chosen recipes only; "cream" by "trifle" too.
    EXPECT_EQ(counts.value(QStringLiteral("crust")), std::optional<qint64>(0));
    EXPECT_EQ(counts.value(QStringLiteral("filling")), std::optional<qint64>(0));
    EXPECT_EQ(counts.value(QStringLiteral("cream")), std::optional<qint64>(1));
    // A trashed recipe that links it does not count.
    await(dao().moveToTrash(QStringLiteral("trifle")));
    // Only the pie is chosen this time. The cream's one outside use was the trifle, so its count
    // falls from 1 to 0.
    for (const SubRecipeSelectionItem& item : gather(SubRecipeAction::remove, {QStringLiteral("pie")}).items) {
        if (item.id == u"cream")
            EXPECT_EQ(item.linkCount, std::optional<qint64>(0));
    }
}

// Rebuilds the rows the slow way and demands equality with the batched result, including order and
// counts. The choice mixes the hard cases: an id without a recipe, a chosen recipe linked by
// another, and sub-recipes shared between chosen ones.
TEST_F(SubRecipeSelectionSheet, TheBatchedGatheringMatchesReadingRecipeByRecipe)
{
    const QStringList chosen{QStringLiteral("tart"), QStringLiteral("gone"), QStringLiteral("pie"), QStringLiteral("trifle")};
    // The same rows by one read per recipe, per link list and per count.
    QList<SubRecipeSelectionItem> expected;
    const QSet<QString> chosenSet(chosen.cbegin(), chosen.cend());
    QSet<QString> listed;
    for (const QString& id : chosen) {
        const std::optional<Recipe> recipe = await(dao().getRecipeById(id));
        if (!recipe)
            continue;
        expected.append({recipe->id, recipe->title, recipe->imagePath, true, std::nullopt, subRecipeSubtitle(*recipe)});
        listed.insert(id);
        for (const Recipe& linked : await(dao().getLinkedRecipes(id))) {
            // Skips a linked recipe that has, or will get, its own main row, and one listed under
            // an earlier recipe. The result is tart, crust, pie, filling, cream, trifle; the
            // trifle adds no sub row, as its cream already stands under the pie.
            if (chosenSet.contains(linked.id) || listed.contains(linked.id))
                continue;
            listed.insert(linked.id);
            // The chosen recipes are left out of the count. Cream is linked by pie and trifle,
            // both chosen here, so it gets 0.
            expected.append({linked.id, linked.title, linked.imagePath, false,
                await(dao().countRecipesLinkingTo(linked.id, chosenSet)), subRecipeSubtitle(linked)});
        }
    }
    EXPECT_EQ(gather(SubRecipeAction::remove, chosen).items, expected);
}

// An absent value is left out of the text, while 0 is a value and is shown. When all three are
// absent, the result is no text at all rather than an empty string. Servings are text, so a range
// such as 2-3 passes through.
struct SubtitleCase {
    const char* name;
    std::optional<qint64> prep;
    std::optional<qint64> cook;
    std::optional<QString> servings;
    std::optional<QString> expected;
};

class SubRecipeSelectionSheetSubtitle : public ::testing::TestWithParam<SubtitleCase> {};

TEST_P(SubRecipeSelectionSheetSubtitle, JoinsThePresentFieldsWithADot)
{
    Recipe recipe;
    recipe.prepTimeMinutes = GetParam().prep;
    recipe.cookTimeMinutes = GetParam().cook;
    recipe.servings = GetParam().servings;
    EXPECT_EQ(subRecipeSubtitle(recipe), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Fields, SubRecipeSelectionSheetSubtitle,
    ::testing::Values(SubtitleCase{"ZeroPrepAndServings", 0, std::nullopt, QStringLiteral("4"), QStringLiteral("0m prep · 4 srv")},
        SubtitleCase{"AllThree", 10, 25, QStringLiteral("2-3"), QStringLiteral("10m prep · 25m cook · 2-3 srv")},
        SubtitleCase{"CookOnly", std::nullopt, 5, std::nullopt, QStringLiteral("5m cook")},
        SubtitleCase{"Nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct ActionCase {
    const char* name;
    SubRecipeAction action;
    const char* title;
    const char* confirm;
};

// The parameter comes in through WithParamInterface because the sheet's fixture already derives
// from testing::Test; TestWithParam would add a second copy of that base.
class SubRecipeSelectionSheetActions : public SubRecipeSelectionSheet,
                                       public ::testing::WithParamInterface<ActionCase> {};

TEST_P(SubRecipeSelectionSheetActions, TitleAndConfirmLabelFollowTheAction)
{
    std::optional<Answer> answer;
    SubRecipeSelectionContent* sheet = openSheet(GetParam().action, {QStringLiteral("pie")}, answer);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->titleLabel()->text(), QString::fromUtf8(GetParam().title));
    EXPECT_EQ(sheet->subtitleLabel()->text(),
        QStringLiteral("This recipe links 3 sub-recipes — uncheck any you don't want to include."));
    // All rows start checked, and the number counts the pie itself with its three sub-recipes: 1 +
    // 3 = 4.
    EXPECT_EQ(sheet->confirmButton()->text(), QString::fromUtf8(GetParam().confirm) + QStringLiteral(" (4)"));
    settle();
    const QString theme = QStringLiteral("light");
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("sub_recipe_sheet_%1_%2").arg(QLatin1String(GetParam().name), theme)).isEmpty());
    apply(AppColorTheme::quillmere, ThemeMode::dark);
    sheet->cancelButton()->click();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
    // The old content must really be destroyed first. openSheet returns the first content it finds
    // in the window, and could otherwise hand back the cancelled one at once. The deferred deletes
    // are sent by hand so that the wait doesn't depend on the event loop for them.
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return m_window->findChild<SubRecipeSelectionContent*>() == nullptr;
    }));
    std::optional<Answer> second;
    ASSERT_NE(openSheet(GetParam().action, {QStringLiteral("pie")}, second), nullptr);
    settle();
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("sub_recipe_sheet_%1_dark").arg(QLatin1String(GetParam().name))).isEmpty());
    m_window->findChild<SubRecipeSelectionContent*>()->cancelButton()->click();
    waitUntil([&] { return second.has_value(); });
}

INSTANTIATE_TEST_SUITE_P(Actions, SubRecipeSelectionSheetActions,
    ::testing::Values(ActionCase{"copy", SubRecipeAction::copy, "Copy with sub-recipes?", "Copy"},
        ActionCase{"move", SubRecipeAction::move, "Move with sub-recipes?", "Move"},
        ActionCase{"delete", SubRecipeAction::remove, "Delete recipe and sub-recipes?", "Delete"},
        ActionCase{"publish", SubRecipeAction::publish, "Publish with sub-recipes?", "Publish"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SubRecipeSelectionSheet, RowsAreIndentedUnderTheirRecipeAndTheMainRowIsFramed)
{
    std::optional<Answer> answer;
    SubRecipeSelectionContent* sheet = openSheet(SubRecipeAction::remove, {QStringLiteral("pie")}, answer);
    ASSERT_NE(sheet, nullptr);
    SubRecipeSelectionRow* main = rowFor(sheet, QStringLiteral("pie"));
    SubRecipeSelectionRow* crust = rowFor(sheet, QStringLiteral("crust"));
    ASSERT_TRUE(main && crust);
    EXPECT_EQ(main->frameRect().left(), SubRecipeSelectionRow::kMainIndent);
    // Indentation is checked as a distance between the two boxes, more than 20 pixels, and not as
    // a fixed position.
    EXPECT_GT(crust->checkBox()->x(), main->checkBox()->x() + 20);
    EXPECT_EQ(main->usageLabel(), nullptr);
    // "tart", outside the choice, links "crust" too; "filling" is the pie's alone.
    SubRecipeSelectionRow* filling = rowFor(sheet, QStringLiteral("filling"));
    ASSERT_NE(filling->usageLabel(), nullptr);
    EXPECT_EQ(filling->usageLabel()->text(), QStringLiteral("Not used in any other recipes"));
    ASSERT_NE(crust->usageLabel(), nullptr);
    EXPECT_EQ(crust->usageLabel()->text(), QStringLiteral("Used in 1 other recipe"));
    const ColorScheme scheme = themeOf(m_window.get())->colorScheme;
    // A scheme without a valid tertiary color falls back to the secondary one, so the expected
    // color is picked with that fallback.
    const QColor tertiary = scheme.tertiary.isValid() ? scheme.tertiary : scheme.secondary;
    EXPECT_TRUE(crust->usageLabel()->styleSheet().contains(tertiary.name())) << crust->usageLabel()->styleSheet().toStdString();
    EXPECT_TRUE(crust->usageLabel()->font().italic());
    sheet->cancelButton()->click();
    waitUntil([&] { return answer.has_value(); });
}

// Unchecking a main row leaves its sub-recipes as they are. Of the 4 rows, pie and filling are
// taken out, which leaves crust and cream, in the order of the rows.
TEST_F(SubRecipeSelectionSheet, UncheckingTheMainRowAnswersOnlyItsCheckedSubRecipes)
{
    std::optional<Answer> answer;
    SubRecipeSelectionContent* sheet = openSheet(SubRecipeAction::remove, {QStringLiteral("pie")}, answer);
    ASSERT_NE(sheet, nullptr);
    // A click on the row itself toggles it, as does its box.
    QTest::mouseClick(rowFor(sheet, QStringLiteral("pie")), Qt::LeftButton, {}, QPoint(200, 10));
    rowFor(sheet, QStringLiteral("filling"))->checkBox()->click();
    EXPECT_EQ(sheet->confirmButton()->text(), QStringLiteral("Delete (2)"));
    sheet->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->has_value());
    EXPECT_EQ((*answer)->selectedIds, (QStringList{QStringLiteral("crust"), QStringLiteral("cream")}));
}

TEST_F(SubRecipeSelectionSheet, UncheckingEveryRowDisablesConfirmAtACountOfZero)
{
    std::optional<Answer> answer;
    SubRecipeSelectionContent* sheet = openSheet(SubRecipeAction::copy, {QStringLiteral("pie")}, answer);
    ASSERT_NE(sheet, nullptr);
    // The rows start checked, so one click each takes the count from 4 to 0.
    for (SubRecipeSelectionRow* row : sheet->rows())
        row->checkBox()->click();
    EXPECT_EQ(sheet->confirmButton()->text(), QStringLiteral("Copy (0)"));
    EXPECT_FALSE(sheet->confirmButton()->isEnabled());
    // Goes through the id and not the box; one checked row is enough to make the confirm button
    // usable again.
    sheet->toggle(QStringLiteral("cream"));
    EXPECT_TRUE(sheet->confirmButton()->isEnabled());
    EXPECT_EQ(sheet->selectedIds(), QStringList{QStringLiteral("cream")});
    // Dismissing answers nothing.
    AdaptiveSheet::of(sheet)->finish();
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}

// Deletes the asking widget while the rows are still being read. The QPointer then reads null, so
// no sheet is opened, but the answer still has to arrive, and it is empty as after a cancel.
TEST_F(SubRecipeSelectionSheet, AnAskerGoneBeforeTheRowsArriveGetsNoAnswer)
{
    auto* asker = new QWidget(m_window.get());
    std::optional<Answer> answer;
    // openSheet isn't used here because it passes the window as the asker, and the window has to
    // survive to be searched afterwards.
    [](QPointer<QWidget> where, QStringList ids, AppContext& app, std::optional<Answer>& out) -> QCoro::Task<void> {
        out = co_await showSubRecipeSelectionSheetMulti(SubRecipeAction::move, where, ids, app);
    }(asker, QStringList{QStringLiteral("pie")}, *m_context, answer);
    delete asker;
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
    EXPECT_EQ(m_window->findChild<SubRecipeSelectionContent*>(), nullptr);
}

} // namespace sub_recipe_selection_sheet_test
