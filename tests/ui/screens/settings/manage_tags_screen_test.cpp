// The tag page over a real library: the order model's moves, a drop through the view, the
// dialog's save rules and deletion.
#include "../../shell_fixture.h"

#include "database/app_database.h"
#include "database/sync_journal.h"
#include "database/tags_dao.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/manage_tags_screen.h"
#include "ui/screens/settings/tag_edit_dialog.h"
#include "ui/screens/settings/tag_order_model.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/tag_picker/tag_swatch_button.h"

#include <QAbstractItemModelTester>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace manage_tags_screen_test {

// The id doubles as the name, so a test can compare plain id lists; fields not set here keep the
// defaults of Tag.
Tag tagOf(const QString& id, qint64 order)
{
    Tag tag;
    tag.id = id;
    tag.name = id;
    tag.sortOrder = order;
    return tag;
}

// (rows, from, to) → the order after and whether a move happened: Qt's rule counts the
// destination in the list before the move.
struct MoveCase {
    const char* name;
    int from;
    // A gap between rows, not a final row: in a list of three it runs from 0 (above the first) to
    // 3 (below the last), so moving row 0 to gap 2 leaves it at row 1.
    int to;
    QStringList after;
    bool moved;
};

class TagOrderMoves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(TagOrderMoves, FollowQtsMoveRule)
{
    const MoveCase& c = GetParam();
    TagOrderModel model;
    // Attached before setTags so that filling the model is checked too. Warning mode logs a breach
    // of the model contract instead of aborting the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    model.setTags({tagOf("a", 0), tagOf("b", 1), tagOf("c", 2)});
    QList<QStringList> reported;
    QObject::connect(&model, &TagOrderModel::reordered, [&](const QStringList& ids) { reported.append(ids); });
    EXPECT_EQ(model.moveRows({}, c.from, 1, {}, c.to), c.moved);
    EXPECT_EQ(model.ids(), c.after);
    // One inner list per signal: a real move must report exactly once and with the full new order,
    // a refused one not at all.
    EXPECT_EQ(reported, c.moved ? QList<QStringList>{c.after} : QList<QStringList>{});
}

// Gaps 1 and 2 both touch row 1 itself, so moving it there changes nothing and must return false.
// Gap 3 is the last one in a list of three, which makes 4 out of range.
INSTANTIATE_TEST_SUITE_P(Cases, TagOrderMoves,
    ::testing::Values(MoveCase{"FirstBelowLast", 0, 3, {"b", "c", "a"}, true},
        MoveCase{"LastToTop", 2, 0, {"c", "a", "b"}, true}, MoveCase{"DownByOne", 0, 2, {"b", "a", "c"}, true},
        MoveCase{"OntoItself", 1, 1, {"a", "b", "c"}, false}, MoveCase{"JustBelowItself", 1, 2, {"a", "b", "c"}, false},
        MoveCase{"PastTheEnd", 0, 4, {"a", "b", "c"}, false}),
    ParamName());

class TagsScreenTest : public ShellTest {
protected:
    // The screens have to be registered before open() pushes a route, and the seeding is awaited
    // so that a page opened afterwards finds the 20 default tags.
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
        await(dao().seedDefaultTags());
    }

    // The current toast is reached through a static call, so one left showing could be taken by a
    // later test for its own.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    TagsDao& dao() { return m_context->database().tagsDao(); }
    AppDatabase& db() { return m_context->database().database(); }

    // Returns only once the page has received its first list, so callers can read the model at
    // once. It uses EXPECT because ASSERT needs a void function; callers must therefore check for
    // null themselves.
    ManageTagsScreen* open()
    {
        m_router.push(routeLocation(Route::ManageTags));
        settle();
        auto* screen = m_window->findChild<ManageTagsScreen*>();
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return screen->hasDelivered(); }));
        return screen;
    }

    // Looks only in visible sheets, so a hidden one that still exists does not count as open. Null
    // means no tag dialog is showing, which the tests use to wait for it to close.
    TagEditDialog* dialog()
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                if (auto* found = sheet->findChild<TagEditDialog*>())
                    return found;
        }
        return nullptr;
    }

    // Reads the table again on each call, so it shows what was written and not what the model
    // holds; an unknown id gives nullopt.
    std::optional<Tag> stored(const QString& id)
    {
        for (const Tag& tag : await(dao().getAllTags()))
            if (tag.id == id)
                return tag;
        return std::nullopt;
    }
};

TEST_F(TagsScreenTest, ADropThroughTheViewMovesAtOnceAndWritesOnce)
{
    ManageTagsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->model()->rowCount(), 20);
    // Taken before the drop so that the end of the test can count the lists that the write brings.
    const int before = screen->listsReceived();
    QListView* view = screen->list();
    // The caller owns what mimeData returns. The three events below carry only the raw pointer, so
    // the data must outlive them.
    std::unique_ptr<QMimeData> data(screen->model()->mimeData({screen->model()->index(0)}));
    ASSERT_NE(data, nullptr);
    // As a drag delivers it: enter, move, then the drop on the lower edge of the last card.
    view->scrollToBottom();
    settle();
    // A visual rect is in viewport coordinates, so it is read only after the scroll has settled.
    const QRect last = view->visualRect(screen->model()->index(19));
    ASSERT_TRUE(last.isValid());
    // Close to the bottom edge, so the drop means the gap below row 19 and not the card itself.
    const QPoint at(last.center().x(), last.bottom() - 2);
    // Item views take drag events on their viewport. sendEvent delivers before it returns, so the
    // drop has been handled when the checks below run.
    QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    // No wait comes before this: the model has to show the new order straight after the drop,
    // ahead of the database. The first tag is now last and the second has moved up.
    EXPECT_EQ(screen->model()->ids().last(), QStringLiteral("tag_vegan"));
    EXPECT_EQ(screen->model()->ids().first(), QStringLiteral("tag_vegetarian"));
    ASSERT_TRUE(waitUntil([&] { return stored("tag_vegan") && stored("tag_vegan")->sortOrder == 19; }));
    const QList<Tag> all = await(dao().getAllTags());
    // The write renumbers the whole list as 0 to 19. The seeded orders have gaps, as a tag added
    // after the 20 defaults gets 26 in a later test.
    for (int i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i].sortOrder, i);
    settle();
    // Settling first gives surplus deliveries time to arrive; 20 renumbered rows must still reach
    // the page as a single new list.
    EXPECT_EQ(screen->listsReceived(), before + 1);
    EXPECT_EQ(screen->model()->ids().last(), QStringLiteral("tag_vegan"));
}

TEST_F(TagsScreenTest, AFailedReorderBringsTheStoredOrderBackWithAToast)
{
    ManageTagsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // Installed after the page has loaded. It aborts updates on this table but leaves reads
    // working, so the stored order can still be fetched.
    await(db().customStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tags BEGIN SELECT RAISE(ABORT, 'disk refused'); END")));
    const QStringList before = screen->model()->ids();
    // True although the write will fail: the model moves first and the error comes later. 20 is
    // the gap below the last of 20 rows.
    ASSERT_TRUE(screen->model()->moveRows({}, 0, 1, {}, 20));
    ASSERT_TRUE(waitUntil([] { return AppSnackbar::current() != nullptr; }));
    EXPECT_TRUE(AppSnackbar::current()->message().startsWith(QStringLiteral("Something went wrong")));
    // The order is polled separately because it need not be back at the moment the toast appears.
    ASSERT_TRUE(waitUntil([&] { return screen->model()->ids() == before; }));
}

TEST_F(TagsScreenTest, SavingTrimsTheNameDropsABlankIconAndTakesTheNextOrder)
{
    ManageTagsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->addTag();
    settle();
    TagEditDialog* add = dialog();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->colorText(), QStringLiteral("#9C27B0"));
    add->nameField()->setText(QStringLiteral("  "));
    add->saveButton()->click();
    settle();
    // The same pointer shows that the dialog refused the blank name and stayed open, rather than
    // closing and being replaced.
    EXPECT_EQ(dialog(), add);
    add->nameField()->setText(QStringLiteral("  Date Night "));
    add->iconField()->setText(QStringLiteral("   "));
    add->chooseColor(0);
    add->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 21; }));
    const Tag made = screen->model()->tags().last();
    EXPECT_TRUE(made.id.startsWith(QStringLiteral("tag_")));
    EXPECT_EQ(made.name, QStringLiteral("Date Night"));
    EXPECT_EQ(made.icon, std::nullopt);
    EXPECT_EQ(made.color, QStringLiteral("#F44336"));
    // 26 and not 20: the next order follows the highest stored one, not the row count. The same
    // number puts the new tag last in the model.
    EXPECT_EQ(made.sortOrder, 26);
    EXPECT_FALSE(made.isBuiltIn);
}

TEST_F(TagsScreenTest, ANewTagInAnEmptyTableGetsOrderZeroAfterTheEmptyState)
{
    // SetUp has seeded the defaults, so they are removed here, before open(), to make the first
    // list the page receives an empty one.
    await(db().customStatement(QStringLiteral("DELETE FROM tags"), {}, {QStringLiteral("tags")}));
    ManageTagsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // isVisibleTo asks about visibility relative to the page, so the answer does not depend on the
    // window itself being shown.
    EXPECT_TRUE(screen->emptyState()->isVisibleTo(screen));
    screen->addTag();
    settle();
    ASSERT_NE(dialog(), nullptr);
    dialog()->nameField()->setText(QStringLiteral("First"));
    dialog()->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 1; }));
    EXPECT_EQ(screen->model()->tags().first().sortOrder, 0);
}

TEST_F(TagsScreenTest, LoadDefaultTagsFillsTheEmptyPage)
{
    await(db().customStatement(QStringLiteral("DELETE FROM tags"), {}, {QStringLiteral("tags")}));
    ManageTagsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->emptyState()->actionButton(), nullptr);
    screen->emptyState()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 20; }));
    EXPECT_EQ(screen->model()->ids().first(), QStringLiteral("tag_vegan"));
    EXPECT_TRUE(screen->list()->isVisibleTo(screen));
}

// A colour outside the 16 selects no swatch and is written back unchanged; a tag without one
// gets the default.
TEST_F(TagsScreenTest, EditKeepsAnOddColourAndGivesAColourlessTagTheDefault)
{
    // One statement prepares both cases: tag_keto gets a text that is no swatch colour, tag_vegan
    // gets NULL.
    await(db().customStatement(QStringLiteral("UPDATE tags SET color = CASE id WHEN 'tag_keto' THEN 'teal-ish' ELSE NULL END "
                                              "WHERE id IN ('tag_keto', 'tag_vegan')"),
        {}, {QStringLiteral("tags")}));
    ManageTagsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    // editTag takes a row number, so the row is looked up by id.
    screen->editTag(int(screen->model()->ids().indexOf(QStringLiteral("tag_keto"))));
    settle();
    ASSERT_NE(dialog(), nullptr);
    for (TagSwatchButton* swatch : dialog()->swatches())
        EXPECT_FALSE(swatch->isChosen());
    dialog()->nameField()->setText(QStringLiteral("Keto!"));
    dialog()->saveButton()->click();
    // The new name is the sign that the save has landed; only then do the unchanged colour and
    // order prove anything.
    ASSERT_TRUE(waitUntil([&] { return stored("tag_keto")->name == QStringLiteral("Keto!"); }));
    EXPECT_EQ(stored("tag_keto")->color, QStringLiteral("teal-ish"));
    EXPECT_EQ(stored("tag_keto")->sortOrder, 4);

    // Row 0 is tag_vegan, the first in the stored order. It is saved untouched, so the colour can
    // only come from the dialog's default.
    screen->editTag(0);
    settle();
    ASSERT_NE(dialog(), nullptr);
    dialog()->saveButton()->click();
    ASSERT_TRUE(waitUntil([&] { return stored("tag_vegan")->color.has_value(); }));
    EXPECT_EQ(stored("tag_vegan")->color, QStringLiteral("#9C27B0"));
}

TEST_F(TagsScreenTest, DeleteRemovesTheTagFromEveryRecipe)
{
    await(db().customStatement(QStringLiteral("INSERT INTO recipes (id, cookbook_id, title) VALUES ('r1', 'starter', 't')")));
    // The second tag is there to show that deleting one removes only its own link to the recipe.
    await(db().customStatement(QStringLiteral("INSERT INTO recipe_tags VALUES ('r1', 'tag_spicy'), ('r1', 'tag_kid')")));
    ManageTagsScreen* screen = open();
    ASSERT_NE(screen, nullptr);
    screen->confirmDeleteTag(int(screen->model()->ids().indexOf(QStringLiteral("tag_spicy"))));
    settle();
    // Deletion waits for a confirmation, so the button is found by its object name in whichever
    // sheet holds it.
    for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
        if (auto* confirm = sheet->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
            confirm->click();
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == 19; }));
    QStringList left;
    for (const Tag& tag : await(dao().getTagsForRecipe(QStringLiteral("r1"))))
        left.append(tag.id);
    EXPECT_EQ(left, QStringList{QStringLiteral("tag_kid")});
}

} // namespace manage_tags_screen_test
