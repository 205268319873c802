/*
 * Checks that a recipe model announces a new list through narrow row signals, so that a view on it
 * keeps its scroll position, selection and current card. The parameterised cases load a list,
 * choose r30 in a real grid, scroll, pass a second list to setRecipes and then count signals. The
 * other tests drive a bare model and look at resets, repeated ids, selection, active and badge
 * marks, and row revisions. All but the revision test attach a fatal QAbstractItemModelTester, so
 * an inconsistent signal sequence stops the run even where no expectation looks.
 */
#include <gtest/gtest.h>

#include "providers/settings_notifier.h"
#include "support/temp_dir.h"
#include "support/test_context.h"
#include "support/themed_window.h"
#include "ui/widgets/recipe_cards/recipe_card_grid.h"
#include "ui/widgets/recipe_cards/recipe_list_model.h"
#include "ui/widgets/recipe_cards/recipe_thumbnail_cache.h"

#include <QAbstractItemModelTester>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_list_model_test {

// The id depends on the number alone, so two calls with the same number and different titles
// describe the same recipe edited. The default title is padded to five digits, as in "Recipe
// 00007", which makes text order match number order.
RecipeSummary recipe(int i, const QString& title = {})
{
    RecipeSummary summary;
    summary.id = QStringLiteral("r%1").arg(i);
    summary.title = title.isEmpty() ? QStringLiteral("Recipe %1").arg(i, 5, 10, QLatin1Char('0')) : title;
    return summary;
}

// Row i holds id "r" followed by i, which lets the tests name a row by its id and the other way
// round.
QList<RecipeSummary> recipes(int count)
{
    QList<RecipeSummary> list;
    for (int i = 0; i < count; ++i)
        list.append(recipe(i));
    return list;
}

// Counts start at construction, so it has to be built after the first list is loaded; otherwise
// the loading signals would be counted with those of the transition.
struct Signals {
    explicit Signals(RecipeListModel& model)
        : inserted(&model, &QAbstractItemModel::rowsInserted)
        , removed(&model, &QAbstractItemModel::rowsRemoved)
        , layout(&model, &QAbstractItemModel::layoutChanged)
        , changed(&model, &QAbstractItemModel::dataChanged)
        , reset(&model, &QAbstractItemModel::modelReset)
    {
    }
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy layout;
    QSignalSpy changed;
    QSignalSpy reset;
};

// One change of list: size recipes are loaded first, next edits its own copy of them and returns
// the new list, and check sees only the signals of that second step. Size must be above 30,
// because the test selects r30.
struct Transition {
    const char* name;
    int size;
    std::function<QList<RecipeSummary>(QList<RecipeSummary>)> next;
    std::function<void(const Signals&)> check;
};

class RecipeListModelTransitions : public ::testing::TestWithParam<Transition> {
protected:
    void SetUp() override
    {
        m_context = makeTestContext(m_dir, 1'700'000'000'000);
        // The cache takes its services from the context, so the context has to exist first.
        m_thumbnails = std::make_unique<RecipeThumbnailCache>(RecipeImageServices::of(*m_context), QStringList{m_dir.path()});
        m_window = themedWindow({1000, 800});
        m_grid = new RecipeCardGrid(*m_thumbnails, m_context->settings().state(), m_window.get());
        m_grid->setGeometry(0, 0, 1000, 800);
        m_grid->show();
        m_grid->setRecipeModel(&m_model);
        m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    }

    // Members are destroyed in reverse order: the model goes first, then the window, and only then
    // the cache, the context and the directory they were built from.
    TempDir m_dir;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<RecipeThumbnailCache> m_thumbnails;
    std::unique_ptr<QWidget> m_window;
    // Not deleted here; the window is handed to its constructor.
    RecipeCardGrid* m_grid = nullptr;
    RecipeListModel m_model;
};

TEST_P(RecipeListModelTransitions, KeepTheViewsPlaceAndSelection)
{
    const Transition& t = GetParam();
    QAbstractItemModelTester tester(&m_model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_model.setRecipes(recipes(t.size));
    // Looked up by id, and only valid until the model changes. After the transition the test reads
    // the index back from the selection model instead of reusing this one.
    const QModelIndex chosen = m_model.index(m_model.rowOf(QStringLiteral("r30")));
    m_grid->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    m_grid->selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
    // Set after the current index, which scrolls it into sight.
    m_grid->verticalScrollBar()->setValue(900);

    const Signals spies(m_model);
    // The new list is built before setRecipes runs, so it can also serve as the expected content
    // afterwards.
    const QList<RecipeSummary> next = t.next(m_model.recipes());
    m_model.setRecipes(next);

    // A reset would make the view drop its selection and current index, which is why setRecipes
    // must get by with row signals.
    EXPECT_EQ(spies.reset.count(), 0);
    t.check(spies);
    EXPECT_EQ(m_model.recipes(), next);
    // The scroll value itself must stay at 900, even when rows were inserted or removed above it.
    EXPECT_EQ(m_grid->verticalScrollBar()->value(), 900);
    const QModelIndexList selected = m_grid->selectionModel()->selectedIndexes();
    // The selection has to follow the recipe and not the row number: after Swap r30 sits in row
    // 31, and after RenameThatMoves in row 0.
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().data(RecipeListModel::IdRole).toString(), QStringLiteral("r30"));
    EXPECT_EQ(m_grid->currentIndex().data(RecipeListModel::IdRole).toString(), QStringLiteral("r30"));
}

INSTANTIATE_TEST_SUITE_P(RecipeListModel, RecipeListModelTransitions,
    ::testing::Values(
        Transition{"InsertAtHead", 60,
            [](QList<RecipeSummary> list) {
                list.prepend(recipe(1000));
                return list;
            },
            [](const Signals& s) {
                // A failed ASSERT returns from this lambda only, which is enough to keep at(0)
                // from reading an empty spy; the caller still runs its own checks.
                ASSERT_EQ(s.inserted.count(), 1);
                // Arguments 1 and 2 of rowsInserted and rowsRemoved are the first and last row,
                // both inclusive, so a single new row at the head reads 0 and 0.
                EXPECT_EQ(s.inserted.at(0).at(1).toInt(), 0);
                EXPECT_EQ(s.inserted.at(0).at(2).toInt(), 0);
                EXPECT_EQ(s.removed.count() + s.layout.count() + s.changed.count(), 0);
            }},
        Transition{"RemoveAMiddleRun", 60,
            [](QList<RecipeSummary> list) {
                list.remove(10, 5);
                return list;
            },
            [](const Signals& s) {
                ASSERT_EQ(s.removed.count(), 1);
                EXPECT_EQ(s.removed.at(0).at(1).toInt(), 10);
                // Five rows from row 10 end at 14, since the last row is inclusive.
                EXPECT_EQ(s.removed.at(0).at(2).toInt(), 14);
                EXPECT_EQ(s.inserted.count() + s.layout.count() + s.changed.count(), 0);
            }},
        Transition{"RemoveTwoRunsAndInsertTwo", 60,
            [](QList<RecipeSummary> list) {
                // The later run goes first, so that removing it does not shift the earlier one.
                // The 60 rows become 57, then 55, and the three additions make 58.
                list.remove(40, 3);
                list.remove(2, 2);
                list.insert(5, recipe(2000));
                list.insert(6, recipe(2001));
                list.append(recipe(2002));
                return list;
            },
            [](const Signals& s) {
                EXPECT_EQ(s.removed.count(), 2);
                EXPECT_EQ(s.inserted.count(), 2); // the pair at 5 as one run, the tail as another
                EXPECT_EQ(s.layout.count() + s.changed.count(), 0);
            }},
        Transition{"Swap", 60,
            [](QList<RecipeSummary> list) {
                list.swapItemsAt(30, 31);
                return list;
            },
            [](const Signals& s) {
                // Announced as a move and not as a removal with an insertion: removing r30 would
                // take its selection and current index with it.
                EXPECT_EQ(s.layout.count(), 1);
                EXPECT_EQ(s.inserted.count() + s.removed.count() + s.changed.count(), 0);
            }},
        Transition{"RenameThatMoves", 60,
            [](QList<RecipeSummary> list) {
                RecipeSummary renamed = list.takeAt(30);
                renamed.title = QStringLiteral("Aaa first now");
                list.prepend(renamed);
                return list;
            },
            [](const Signals& s) {
                // A recipe that both moves and changes needs two signals, one for the order and
                // one for the content.
                EXPECT_EQ(s.layout.count(), 1);
                ASSERT_EQ(s.changed.count(), 1);
                const QModelIndex first = s.changed.at(0).at(0).value<QModelIndex>();
                const QModelIndex last = s.changed.at(0).at(1).value<QModelIndex>();
                // The change is reported at the row where the recipe ends up, 0, and not at its
                // old row 30.
                EXPECT_EQ(first.row(), 0);
                EXPECT_EQ(last.row(), 0);
                EXPECT_EQ(s.inserted.count() + s.removed.count(), 0);
            }},
        Transition{"OneEditInTenThousand", 10000,
            [](QList<RecipeSummary> list) {
                list[4321].isFavorite = true;
                return list;
            },
            [](const Signals& s) {
                // An edit far down a long list must announce that row alone, not a range running
                // from the top or to the end.
                ASSERT_EQ(s.changed.count(), 1);
                EXPECT_EQ(s.changed.at(0).at(0).value<QModelIndex>().row(), 4321);
                EXPECT_EQ(s.changed.at(0).at(1).value<QModelIndex>().row(), 4321);
                EXPECT_EQ(s.inserted.count() + s.removed.count() + s.layout.count(), 0);
            }}),
    [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

// resetRecipes is the counterpart of setRecipes for an unrelated list: one modelReset, no row
// signals, and the lookup by id already answers for the new rows.
TEST(RecipeListModel, ASwitchOfSourceResetsOnce)
{
    RecipeListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecipes(recipes(5));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.resetRecipes({recipe(7), recipe(8)});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.rowOf(QStringLiteral("r8")), 1);
}

// Ids must be unique for rowOf to have one answer, so the later r1 is dropped whole and its title
// does not overwrite the first.
TEST(RecipeListModel, ARepeatedIdKeepsItsFirstRow)
{
    RecipeListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecipes({recipe(1, QStringLiteral("First")), recipe(2), recipe(1, QStringLiteral("Again"))});
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0).data().toString(), QStringLiteral("First"));
}

// These marks are set on the model by its owner, apart from any view's selection model. Each
// setter takes the full new state, and the model announces just the difference from the old one.
TEST(RecipeListModel, OwnerMarksReachOnlyTheRowsTheyTouch)
{
    RecipeListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecipes(recipes(100));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Returns the announced rows in ascending order and empties the spy, so each expectation sees
    // only the call before it. Ranges are inclusive at both ends and are spread into single rows.
    const auto rowsOf = [&changed] {
        QList<int> rows;
        // Neighbouring rows may come as one range.
        for (const QList<QVariant>& call : std::as_const(changed)) {
            for (int row = call.at(0).value<QModelIndex>().row(); row <= call.at(1).value<QModelIndex>().row(); ++row)
                rows.append(row);
        }
        std::sort(rows.begin(), rows.end());
        changed.clear();
        return rows;
    };

    model.setSelectedIds({QStringLiteral("r3"), QStringLiteral("r7")});
    EXPECT_EQ(rowsOf(), (QList<int>{3, 7}));
    // r7 is in both sets and stays silent; r3 loses its mark and r9 gains one.
    model.setSelectedIds({QStringLiteral("r7"), QStringLiteral("r9")});
    EXPECT_EQ(rowsOf(), (QList<int>{3, 9}));
    EXPECT_TRUE(model.index(9).data(RecipeListModel::SelectedRole).toBool());
    EXPECT_FALSE(model.index(3).data(RecipeListModel::SelectedRole).toBool());

    model.setActiveId(QStringLiteral("r5"));
    EXPECT_EQ(rowsOf(), (QList<int>{5}));
    model.setActiveId(QStringLiteral("r6"));
    // Both rows change, the one that stops being active and the one that becomes it. The first
    // call announced row 5 alone because nothing was active before.
    EXPECT_EQ(rowsOf(), (QList<int>{5, 6}));
    EXPECT_TRUE(model.index(6).data(RecipeListModel::ActiveRole).toBool());

    const RecipeCardBadge pin{QStringLiteral(":/icons/star.svg"), QStringLiteral("Pinned"), Qt::red};
    model.setBadges({{QStringLiteral("r2"), pin}});
    EXPECT_EQ(rowsOf(), (QList<int>{2}));
    model.setBadges({{QStringLiteral("r2"), pin}, {QStringLiteral("r4"), pin}});
    // r2 is passed again with an equal badge and is not announced, so badges are compared by
    // value.
    EXPECT_EQ(rowsOf(), (QList<int>{4}));
    EXPECT_EQ(model.index(4).data(RecipeListModel::BadgeRole).value<RecipeCardBadge>(), pin);
    // A row without a badge gives an invalid QVariant, not a default badge.
    EXPECT_FALSE(model.index(5).data(RecipeListModel::BadgeRole).isValid());

    model.setSelectionMode(true);
    // The last rowsOf() emptied the spy, so this one signal belongs to the mode switch; its third
    // argument lists the roles that changed.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int>{RecipeListModel::SelectionModeRole});
}

TEST(RecipeListModel, EndingASelectionOfTheWholeListIsOneAnnouncement)
{
    RecipeListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecipes(recipes(100));
    QSet<QString> all;
    for (int i = 0; i < 100; ++i)
        all.insert(QStringLiteral("r%1").arg(i));
    // The gap at row 40 shows that ranges cover only rows whose mark really changes: one range
    // over all 100 rows would be wrong here.
    all.remove(QStringLiteral("r40"));
    model.setSelectedIds(all);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setSelectedIds({});
    ASSERT_EQ(changed.count(), 2) << "rows 0-39 and 41-99, and not row 40";
    // The ranges are expected from the top down, so the order of the signals matters as well as
    // their extent.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 39);
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>().row(), 41);
    EXPECT_EQ(changed.at(1).at(1).value<QModelIndex>().row(), 99);
    EXPECT_FALSE(model.index(99).data(RecipeListModel::SelectedRole).toBool());
}

// Entering a selection with one recipe and leaving it again: each is one announcement of every
// row for both roles; with the mode kept, only the rows whose mark changed are announced.
TEST(RecipeListModel, ASelectionAndItsModeAreAnnouncedTogether)
{
    RecipeListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRecipes(recipes(100));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Lists are compared element by element, so the model has to name the roles in this order.
    const QList<int> both{RecipeListModel::SelectionModeRole, RecipeListModel::SelectedRole};
    const auto checkWhole = [&](bool selecting, int selectedRow) {
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 0);
        EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 99);
        EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), both);
        // Samples both ends and the row that gets marked; a selectedRow of -1 matches none of
        // them, meaning no row may be selected.
        for (int row : {0, 12, 99}) {
            SCOPED_TRACE(row);
            EXPECT_EQ(model.index(row).data(RecipeListModel::SelectionModeRole).toBool(), selecting);
            EXPECT_EQ(model.index(row).data(RecipeListModel::SelectedRole).toBool(), row == selectedRow);
        }
        changed.clear();
    };

    model.setSelection(true, {QStringLiteral("r12")});
    checkWhole(true, 12);
    model.setSelection(true, {QStringLiteral("r12"), QStringLiteral("r50")});
    ASSERT_EQ(changed.count(), 1);
    // r12 was already marked and the mode is unchanged, so only row 50 is announced.
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 50);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 50);
    changed.clear();
    model.setSelection(false, {});
    checkWhole(false, -1);
}

// A card's kept picture is found by its row's revision: a revision that stays after the recipe
// changed would show the old card.
TEST(RecipeListModel, ARowsRevisionChangesExactlyWhenItsRecipeDoes)
{
    // Each case starts from a fresh model of r0 to r3 and is judged by r1 alone; changes says
    // whether its revision must differ afterwards.
    struct Case {
        const char* name;
        std::function<void(RecipeListModel&)> next;
        bool changes;
    };
    const Case cases[] = {
        {"sameList", [](RecipeListModel& m) { m.setRecipes(recipes(4)); }, false},
        {"otherRowEdited", [](RecipeListModel& m) {
             // Edits r2, a neighbour, which must leave the revision of r1 as it is.
             QList<RecipeSummary> list = recipes(4);
             list[2].title = QStringLiteral("Edited");
             m.setRecipes(list);
         }, false},
        {"edited", [](RecipeListModel& m) {
             QList<RecipeSummary> list = recipes(4);
             list[1].isFavorite = true;
             m.setRecipes(list);
         }, true},
        {"movedUnchanged", [](RecipeListModel& m) { m.setRecipes({recipe(1), recipe(0), recipe(2), recipe(3)}); }, false},
        {"removedThenBackAsItWas", [](RecipeListModel& m) {
             // r1 is absent for one call, so it counts as new when it returns, although its
             // content is the same as before.
             m.setRecipes({recipe(0), recipe(2), recipe(3)});
             m.setRecipes(recipes(4));
         }, true},
        {"selected", [](RecipeListModel& m) { m.setSelection(true, {QStringLiteral("r1")}); }, false},
        {"sourceSwitched", [](RecipeListModel& m) { m.resetRecipes(recipes(4)); }, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        RecipeListModel model;
        model.setRecipes(recipes(4));
        const quint64 before = model.revisionAt(model.rowOf(QStringLiteral("r1")));
        // A row that exists never has revision 0 here; without this check, a model returning 0
        // throughout would pass the cases that expect no change.
        ASSERT_NE(before, 0u);
        each.next(model);
        // The row is looked up again because a case may have moved r1: in movedUnchanged it goes
        // from row 1 to row 0 and keeps its revision.
        EXPECT_EQ(model.revisionAt(model.rowOf(QStringLiteral("r1"))) != before, each.changes);
    }
}

} // namespace recipe_list_model_test
