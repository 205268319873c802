/*
 * Checks the cookbooks screen by driving it inside the fixture's window: clicks, key presses,
 * resizes and menu choices go in, and the grid model, toasts, sheets, router location and fake
 * account server are read back. The fixture holds the shared state, namely the context with its
 * database and selection, the router and the fake server. A cookbook with the id "starter" is
 * there from the beginning, so expected counts are one higher than the number of cookbooks a test
 * adds. Reads and network calls finish later, which is why results are awaited with waitUntil or
 * settle before they are checked. Two tests work without the screen's widgets: one checks grid
 * arithmetic, the other runs the grid model under Qt's model tester.
 */
#include "cookbooks_fixture.h"

#include "services/collab/collab_service.h"
#include "theme/app_icons.h"
#include "ui/screens/cookbooks/cookbook_avatar_painter.h"
#include "ui/widgets/share_link_sheet.h"
#include "ui/screens/cookbooks/cookbook_members_feed.h"
#include "ui/screens/cookbooks/cookbook_members_sheet.h"
#include "ui/screens/cookbooks/cookbook_share_sheet.h"
#include "ui/widgets/resource_share_sheet/resource_share_sheet.h"
#include "ui/screens/cookbooks/cookbook_tile_delegate.h"
#include "ui/screens/cookbooks/merge_cookbooks_sheet.h"
#include "ui/shell/app_shell.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/app_context_scope.h"
#include "ui/widgets/join_link_dialog.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_search_field.h"
#include "ui/widgets/touch_search_field.h"

#include "support/log_capture.h"
#include "support/screenshot.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace quillmere::test {

namespace cookbooks_screen_test {

// Turns a JSON literal into the array the fake server takes. Malformed text gives an empty array
// rather than an error, so a typo in a literal shows up as missing members and not as a parse
// failure.
QJsonArray array(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// Types into the field as a user would, replacing what it held.
void type(QLineEdit* field, const QString& text)
{
    // With everything selected, the first key replaces the old text; without this the new text
    // would be added to whatever the field held.
    field->selectAll();
    // An empty string has no keys to send, so the selection is removed with Backspace instead.
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, text);
    // Callers read the filtered grid straight after this returns, so pending work has to be run
    // here.
    settle();
}

using Screen = quillmere::CookbooksScreen;
// Inside this namespace the fixture's name hides the screen class of the same name, so test bodies
// refer to the real class through the Screen alias above.
class CookbooksScreen : public CookbooksScreenTest {};

// One screen is opened and then resized through each case, so this covers switching layouts in
// place as well as the layout picked for a width.
TEST_F(CookbooksScreen, EachWidthGetsItsLayout)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    struct Case {
        int width;
        Screen::Layout layout;
        bool header, join, search, fab;
    };
    // The widths sit on both sides of each breakpoint: 900 is the first expanded width and 899 the
    // last wide one, 600 is the last width that is still wide and 599 is already compact.
    const QList<Case> cases = {
        {1280, Screen::Layout::expanded, true, false, true, false},
        {900, Screen::Layout::expanded, true, false, true, false},
        {899, Screen::Layout::wide, false, true, true, false},
        {600, Screen::Layout::wide, false, true, true, false},
        {599, Screen::Layout::compact, false, true, false, true},
    };
    Screen* screen = openCookbooks(1280);
    ASSERT_NE(screen, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        resizeWindow(c.width);
        EXPECT_EQ(screen->layoutKind(), c.layout);
        EXPECT_EQ(screen->pageHeader() != nullptr, c.header);
        EXPECT_EQ(screen->joinButton() != nullptr, c.join);
        EXPECT_EQ(screen->toolbarSearch() != nullptr, c.search);
        EXPECT_EQ(screen->fab() != nullptr, c.fab);
        // The button for a new cookbook and the floating button exclude each other: at 599 only
        // the floating one exists, at 600 and above only the other.
        EXPECT_EQ(screen->newCookbookButton() != nullptr, !c.fab);
        if (screen->joinButton()) {
            EXPECT_TRUE(screen->joinButton()->isEnabled());
            EXPECT_EQ(screen->joinButton()->toolTip(), QStringLiteral("Join a shared cookbook"));
        }
    }
    // The loop ended in the compact layout; 700 lies in the wide range, where the join button has
    // to work when clicked, not just exist.
    resizeWindow(700);
    AppContextScope::attach(m_window.get(), *m_context);
    ASSERT_NE(screen->joinButton(), nullptr);
    screen->joinButton()->click();
    settle();
    JoinLinkDialog* dialog = m_window->findChild<JoinLinkDialog*>();
    ASSERT_NE(dialog, nullptr) << "the join button opens the dialog for cookbooks";
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("joinLinkTitle"))->text(), QStringLiteral("Join a shared cookbook"));
    dialog->cancelButton()->click();
    settle();
    // Only the expanded layout has a page header, so the title and count can be read only after
    // widening again. The count of 2 is the starter cookbook plus Baking.
    resizeWindow(1280);
    ASSERT_NE(screen->pageHeader(), nullptr);
    EXPECT_EQ(screen->pageHeader()->titleLabel()->text(), "Cookbooks");
    EXPECT_EQ(screen->pageHeader()->subtitleLabel()->text(), "2 cookbooks");
}

// The search narrows the grid but not the subtitle, which goes on giving the size of the whole
// library.
TEST_F(CookbooksScreen, SearchFiltersByNameInAnyCaseAndTheCountStillCountsAll)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    addCookbook(QStringLiteral("cb_s"), QStringLiteral("Summer BBQ"));
    Screen* screen = openCookbooks(1280);
    ASSERT_NE(screen, nullptr);
    // The tiles come in name order, not in id or insertion order: Baking, then the starter
    // cookbook, which is named My Recipes, then Summer BBQ.
    EXPECT_EQ(shownIds(screen), (QStringList{QStringLiteral("cb_b"), QStringLiteral("starter"), QStringLiteral("cb_s")}));

    // Matches inside a name and regardless of case: "bB" finds the BB of "Summer BBQ", while
    // "Baking" has a single b and drops out.
    type(screen->toolbarSearch(), QStringLiteral("bB"));
    EXPECT_EQ(shownIds(screen), QStringList{QStringLiteral("cb_s")});

    type(screen->toolbarSearch(), QStringLiteral("zzz"));
    EXPECT_TRUE(shownIds(screen).isEmpty());
    ASSERT_NE(screen->emptyState(), nullptr);
    const auto* text = screen->emptyState()->findChild<QLabel*>(QStringLiteral("cookbooksEmptyText"));
    ASSERT_NE(text, nullptr);
    // A search without matches shows the same text as a library without cookbooks, though three
    // exist here.
    EXPECT_EQ(text->text(), "No cookbooks yet");
    EXPECT_EQ(screen->pageHeader()->subtitleLabel()->text(), "3 cookbooks");
}

// Hiding the search bar by its button drops the filter, whereas losing the bar through a change of
// layout keeps it. The two ways out must stay distinct.
TEST_F(CookbooksScreen, TheCompactSearchBarClearsOnHidingAndKeepsItsFilterIntoTheWideLayout)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    Screen* screen = openCookbooks(390);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isSearchBarShown());
    screen->searchButton()->click();
    settle();
    ASSERT_TRUE(screen->isSearchBarShown());
    EXPECT_TRUE(screen->touchSearch()->isVisible());
    // Opening the bar also gives it the focus, so the user can type without tapping the field
    // first.
    EXPECT_TRUE(screen->touchSearch()->hasFocus());
    type(screen->touchSearch(), QStringLiteral("bak"));
    EXPECT_EQ(shownIds(screen), QStringList{QStringLiteral("cb_b")});

    // The same button that opened the bar closes it. The text must go as well, or the grid would
    // stay filtered with no field on show to explain why; both cookbooks are back afterwards.
    screen->searchButton()->click();
    settle();
    EXPECT_FALSE(screen->isSearchBarShown());
    EXPECT_TRUE(screen->searchText().isEmpty());
    EXPECT_EQ(shownIds(screen).size(), 2);

    screen->searchButton()->click();
    type(screen->touchSearch(), QStringLiteral("bak"));
    // Going from compact to wide removes the touch bar while it holds "bak". The text has to move
    // into the toolbar field, and the grid must still show only the match.
    resizeWindow(700);
    EXPECT_EQ(screen->layoutKind(), Screen::Layout::wide);
    EXPECT_FALSE(screen->isSearchBarShown());
    EXPECT_EQ(screen->searchText(), "bak");
    EXPECT_EQ(screen->toolbarSearch()->text(), "bak");
    EXPECT_EQ(shownIds(screen), QStringList{QStringLiteral("cb_b")});
}

// A pick changes the selection held in memory and leaves the saved current cookbook alone. Where
// it leads depends on the width: the root location at 899, the recipes at 900.
TEST_F(CookbooksScreen, PickingSetsOnlyTheSelectionAndGoesWhereTheWidthSays)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    // Taken before any click and compared after each one, so a pick that wrote to the settings
    // would be noticed.
    const std::optional<QString> saved = m_context->settings().value().currentCookbookId;
    struct Case {
        int width;
        const char* location;
    };
    for (const Case c : {Case{899, "/"}, Case{900, "/recipes"}}) {
        SCOPED_TRACE(c.width);
        // The first pass leaves cb_b selected. Without this reset the second pass would find the
        // expected id already there, even if its click did nothing.
        m_context->cookbooks().selectedCookbookId().set(QStringLiteral("starter"));
        Screen* screen = openCookbooks(c.width);
        ASSERT_NE(screen, nullptr);
        QTest::mouseClick(screen->grid()->viewport(), Qt::LeftButton, {}, tileCentre(screen, QStringLiteral("cb_b")));
        settle();
        EXPECT_EQ(selectedId(), QStringLiteral("cb_b"));
        EXPECT_EQ(m_router.currentLocation(), QLatin1String(c.location));
        EXPECT_EQ(m_context->settings().value().currentCookbookId, saved);
    }
    EXPECT_EQ(m_shell->state().currentNavIndex.value(), 0);
}

// The mark on a tile follows the shared selection value, wherever the change comes from; here it
// is set directly, without a click.
TEST_F(CookbooksScreen, TheSelectedTileIsMarkedAndFollowsTheSelection)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    const int starter = screen->model().rowOf(QStringLiteral("starter"));
    EXPECT_TRUE(screen->model().tile(starter).selected);
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("cb_b"));
    // Read without settling first, so the model has to update during the call to set and not on a
    // later turn of the event loop.
    EXPECT_FALSE(screen->model().tile(starter).selected);
    EXPECT_TRUE(screen->model().tile(screen->model().rowOf(QStringLiteral("cb_b"))).selected);
}

// The second argument of menuFor decides whether View is included; the other four entries and
// their order are the same in both menus.
TEST_F(CookbooksScreen, MenusHoldTheirEntriesInOrderAndTheLongPressMenuHasNoView)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    const auto full = screen->menuFor(QStringLiteral("cb_b"), true);
    EXPECT_EQ(menuLabels(full), (QStringList{"View", "Edit", "Share Cookbook", "Merge cookbooks", "Delete"}));
    // Delete is the last entry, and it has to carry the destructive flag.
    EXPECT_TRUE(full.back().destructive);
    // An entry may go without an icon, but a name that is given must exist in the icon set; a
    // misspelt one fails here by name.
    for (const ContextMenuItem& item : full)
        EXPECT_TRUE(item.icon.isEmpty() || AppIcons::exists(item.icon)) << item.icon.toStdString();
    EXPECT_EQ(menuLabels(screen->menuFor(QStringLiteral("cb_b"), false)),
        (QStringList{"Edit", "Share Cookbook", "Merge cookbooks", "Delete"}));
}

// View permission bars exactly Edit and Delete. The barred entries stay in the menu and carry a
// reason for being disabled.
TEST_F(CookbooksScreen, ASharedCookbookToViewOnlyCannotBeEditedOrDeleted)
{
    addCookbook(QStringLiteral("cb_v"), QStringLiteral("Shared"));
    ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("cb_v"), QStringLiteral("view")).ok);
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    for (const ContextMenuItem& item : screen->menuFor(QStringLiteral("cb_v"), true)) {
        SCOPED_TRACE(item.label.toStdString());
        const bool barred = item.label == u"Edit" || item.label == u"Delete";
        // Compared in both directions: a barred entry without a reason fails, and so does a
        // permitted entry that has one.
        EXPECT_EQ(!item.disabledReason.isEmpty(), barred);
    }
}

// At 1280 the menu belongs to the right button, and holding the left one must not bring it up.
TEST_F(CookbooksScreen, TheExpandedTileOpensItsMenuOnASecondaryClickAndNeverOnALongPress)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    Screen* screen = openCookbooks(1280);
    ASSERT_NE(screen, nullptr);
    QWidget* viewport = screen->grid()->viewport();
    const QPoint centre = tileCentre(screen, QStringLiteral("cb_b"));
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
    // Held 100 ms beyond the long-press threshold, so a menu that was going to open would have
    // done so before the check.
    QTest::qWait(CookbookGridView::kLongPressMs + 100);
    EXPECT_EQ(openMenu(), nullptr);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
    settle();
    // Letting go of the left button counts as picking the tile, and in the expanded layout that
    // leads to the recipes. The test has to return to the cookbooks and look the screen up again,
    // since the earlier pointer may no longer be valid.
    m_router.go(routeLocation(Route::Cookbooks));
    settle();
    screen = m_window->findChild<Screen*>();
    ASSERT_NE(screen, nullptr);
    // Only a press is sent, without a release, so the menu must open on the press itself.
    QTest::mousePress(screen->grid()->viewport(), Qt::RightButton, {}, tileCentre(screen, QStringLiteral("cb_b")));
    AppContextMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entries().size(), 5u);
    menu->dismiss();
}

// In a narrow layout the two ways to a menu differ: the long press gives the four entries without
// View, the tile's own button gives all five.
TEST_F(CookbooksScreen, ANarrowTileOpensTheShortMenuOnALongPressAndItsButtonOpensAllFive)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    Screen* screen = openCookbooks(700);
    ASSERT_NE(screen, nullptr);
    QWidget* viewport = screen->grid()->viewport();
    const QPoint centre = tileCentre(screen, QStringLiteral("cb_b"));
    QTest::mousePress(viewport, Qt::LeftButton, {}, centre);
    QTest::qWait(CookbookGridView::kLongPressMs + 150);
    AppContextMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entries().size(), 4u);
    // Released while the menu is open. The grid must not take this as the end of a click, which
    // would pick the tile.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, centre);
    menu->dismiss();
    settle();
    EXPECT_EQ(selectedId(), QStringLiteral("starter")); // the long press did not pick it

    const int row = screen->model().rowOf(QStringLiteral("cb_b"));
    // The menu button is painted by the delegate and is not a widget, so its place is computed
    // from the tile's rectangle with the geometry function. The last argument is the number of
    // members, zero for this cookbook.
    const CookbookTileGeometry g = CookbookTileGeometry::of(screen->grid()->tileRectOf(row), true, 0);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, g.menuButton.center().toPoint());
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->entries().size(), 5u);
    menu->dismiss();
}

// Tiles are at most 220 wide in the expanded layout with gaps of 20, and a column is added as soon
// as the tiles would grow beyond that.
TEST_F(CookbooksScreen, TheGridFollowsItsMaximumTileWidthPerLayout)
{
    const CookbookGridMetrics expanded = CookbookGridMetrics::expanded();
    EXPECT_EQ(expanded.columnsFor(220), 1);
    // At 220 a single tile just fits. One pixel more would make it too wide, so there are two
    // columns. In the same way 460 is two tiles of 220 and one gap, and 461 needs a third.
    EXPECT_EQ(expanded.columnsFor(221), 2);
    EXPECT_EQ(expanded.columnsFor(460), 2);
    EXPECT_EQ(expanded.columnsFor(461), 3);
    // Three columns have two gaps, so 40 comes off before dividing: 421 / 3 is about 140.33. The
    // width stays fractional instead of being rounded to whole pixels.
    EXPECT_DOUBLE_EQ(expanded.tileWidthFor(461), (461 - 40) / 3.0);
    // The height follows from the width by a fixed ratio, 0.62 here and 0.6 in the compact layout:
    // 220 gives about 354.8, and 200 gives about 333.3 there.
    EXPECT_DOUBLE_EQ(expanded.tileHeightFor(220), 220 / 0.62);
    const CookbookGridMetrics compact = CookbookGridMetrics::narrow(true);
    EXPECT_EQ(compact.columnsFor(358), 2);
    EXPECT_DOUBLE_EQ(compact.tileHeightFor(200), 200 / 0.6);
    EXPECT_EQ(compact.bottomSpace, 104);
}

// Regression: the list view wrapped a row whose cells filled the width exactly, leaving one
// column empty.
TEST_F(CookbooksScreen, EveryColumnOfARowHoldsATile)
{
    // Together with the starter cookbook this makes seven tiles.
    for (const char* id : {"cb_1", "cb_2", "cb_3", "cb_4", "cb_5", "cb_6"})
        addCookbook(QString::fromLatin1(id), QString::fromLatin1(id));
    Screen* screen = openCookbooks(1280);
    ASSERT_NE(screen, nullptr);
    for (const int width : {390, 700, 940, 1280, 1920}) {
        SCOPED_TRACE(width);
        resizeWindow(width);
        CookbookGridView* grid = screen->grid();
        const int columns = grid->columns();
        EXPECT_GE(columns, 2);
        const QRect first = grid->visualRect(screen->model().index(0));
        const QRect last = grid->visualRect(screen->model().index(columns - 1));
        // The last cell of the first row has to share the top of the first cell; a grid that
        // wrapped too early would put it one row lower.
        EXPECT_EQ(first.top(), last.top());
        EXPECT_LE(grid->tileRectOf(columns - 1).right(), grid->viewport()->width());
        // The next tile must begin a new row, which can be checked only when there are more tiles
        // than columns.
        if (columns < screen->model().rowCount())
            EXPECT_GT(grid->visualRect(screen->model().index(columns)).top(), first.top());
    }
}

// Counts leave out trashed recipes and follow later changes to the table without the screen being
// opened again.
TEST_F(CookbooksScreen, CountsFollowTheRecipesTable)
{
    addCookbook(QStringLiteral("cb_b"), QStringLiteral("Baking"));
    // Two live recipes and one in the trash, so the tile should show 2 and not 3.
    addRecipes(QStringLiteral("cb_b"), 2, 1);
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    const auto countOf = [&](const QString& id) { return screen->model().tile(screen->model().rowOf(id)).recipeCount; };
    ASSERT_TRUE(waitUntil([&] { return countOf(QStringLiteral("cb_b")) == 2; }));
    EXPECT_EQ(countOf(QStringLiteral("starter")), 0);
    addRecipes(QStringLiteral("starter"), 1);
    EXPECT_TRUE(waitUntil([&] { return countOf(QStringLiteral("starter")) == 1; }));
}

TEST_F(CookbooksScreen, TheGridModelPassesTheModelTester)
{
    CookbookGridModel model;
    // The tester listens to the model's signals and aborts on an inconsistent one, so each call
    // below also checks that rows are announced correctly as they come and go.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto cookbook = [](const char* id, const char* name) {
        Cookbook row;
        row.id = QString::fromLatin1(id);
        row.name = QString::fromLatin1(name);
        return row;
    };
    model.setCookbooks({cookbook("a", "A"), cookbook("c", "C")});
    // Adds one row in the middle and one at the end in a single update, while a and c stay.
    model.setCookbooks({cookbook("a", "A"), cookbook("b", "B"), cookbook("c", "C"), cookbook("d", "D")});
    model.setCounts({{QStringLiteral("a"), 3}});
    EXPECT_EQ(model.data(model.index(0), CookbookGridModel::CountRole).toInt(), 3);
    // The counts map names only a; a cookbook it doesn't mention counts as zero.
    EXPECT_EQ(model.data(model.index(1), CookbookGridModel::CountRole).toInt(), 0);
    model.setSelectedId(QStringLiteral("b"));
    // One update removes a and c and renames b. The selection is kept by id, so b is still marked
    // although it has moved from row 1 to row 0.
    model.setCookbooks({cookbook("b", "B2"), cookbook("d", "D")});
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.data(model.index(0)).toString(), "B2");
    EXPECT_TRUE(model.tile(0).selected);
    model.setCookbooks({cookbook("d", "D"), cookbook("b", "B2")}); // a reorder resets
    EXPECT_EQ(model.tile(0).cookbook.id, "d");
    model.setCookbooks({});
    EXPECT_EQ(model.rowCount(), 0);
}

// Members are gathered per cookbook from two lists of shares: the owner and each person shared
// with, counted once.
TEST_F(CookbooksScreen, MembersComeFromTheSharesAndShowAsAStackWithTheirCount)
{
    addCookbook(QStringLiteral("cb_two"), QStringLiteral("Two"));
    addCookbook(QStringLiteral("cb_one"), QStringLiteral("One"));
    addCookbook(QStringLiteral("cb_five"), QStringLiteral("Five"));
    // cb_two occurs in both lists with Ann and Ben swapped, which still makes two people. cb_one
    // has a share nobody has taken, leaving just its owner. cb_five has one owner and four others,
    // five in all.
    m_account.fake.setFamilyShares(QStringLiteral("u1"),
        array(R"([{"id":"a","resourceType":"cookbook","resourceId":"cb_two","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"Ben"}},
                  {"id":"b","resourceType":"cookbook","resourceId":"cb_one","permission":"edit","owner":{"name":"Ann"}},
                  {"id":"c","resourceType":"cookbook","resourceId":"cb_five","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"B"}},
                  {"id":"d","resourceType":"cookbook","resourceId":"cb_five","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"C"}},
                  {"id":"e","resourceType":"cookbook","resourceId":"cb_five","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"D"}},
                  {"id":"f","resourceType":"cookbook","resourceId":"cb_five","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":" ","email":"x@y"}}])"),
        array(R"([{"id":"g","resourceType":"cookbook","resourceId":"cb_two","permission":"edit","owner":{"name":"Ben"},"sharedWith":{"name":"Ann"}}])"));
    signIn();
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    // Looks the row up anew at each call, because the reference returned points into the model and
    // the members arrive later.
    const auto tileOf = [&](const char* id) -> const CookbookTile& {
        return screen->model().tile(screen->model().rowOf(QString::fromLatin1(id)));
    };
    ASSERT_TRUE(waitUntil([&] { return tileOf("cb_five").members.size() == 5; }));
    EXPECT_EQ(tileOf("cb_two").members.size(), 2);
    EXPECT_EQ(tileOf("cb_one").members.size(), 1);
    const QRectF tile(0, 0, 200, 320);
    // The stack appears from two members on; a cookbook with only its owner shows none.
    EXPECT_FALSE(CookbookTileGeometry::of(tile, false, 2).avatars.isEmpty());
    EXPECT_TRUE(CookbookTileGeometry::of(tile, false, 1).avatars.isEmpty());
    // Avatars overlap: each one before the last takes 16.12 and the last its full 26. Five members
    // get the width of four circles, 3 * 16.12 + 26 = 74.36, so the stack stops growing there.
    EXPECT_DOUBLE_EQ(CookbookTileGeometry::of(tile, false, 5).avatars.width(), 3 * 16.12 + 26);
    EXPECT_DOUBLE_EQ(cookbook_avatars::stackWidth(2), 16.12 + 26);
    // The last member's name is a single space, which has no letter to show. The initial becomes a
    // question mark, and the email is not used in its place.
    EXPECT_EQ(tileOf("cb_five").members.back().initial(), "?");

    screen->openMembers(QStringLiteral("cb_five"));
    auto* sheet = sheetContent<CookbookMembersSheet>();
    ASSERT_NE(sheet, nullptr);
    // The owner comes first, then the others in the order of their shares. The blank name is
    // listed as it is.
    EXPECT_EQ(sheet->rowNames(), (QStringList{"Ann", "B", "C", "D", " "}));
}

// When the shares can't be fetched, the tile falls back on the collab record on the device, and a
// later change to that record causes a new fetch.
TEST_F(CookbooksScreen, MembersFallBackToWhatTheDeviceKnowsAndAreFetchedAgainOnACollabChange)
{
    addCookbook(QStringLiteral("cb_s"), QStringLiteral("Shared"));
    ASSERT_TRUE(m_context->collab()
                    .markCollabCookbook(QStringLiteral("cb_s"), QStringLiteral("edit"), std::nullopt, QStringLiteral("u9"),
                        QStringLiteral("Olga"))
                    .ok);
    signIn();
    // The request for the shares fails, so the two members awaited below can't come from the
    // server: Olga is the owner in the local record, Ann the signed-in user.
    m_account.fake.addFault("GET", QStringLiteral("/v1/family/shares"), 1, {500, "{}"});
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    const auto members = [&] { return screen->model().tile(screen->model().rowOf(QStringLiteral("cb_s"))).members; };
    ASSERT_TRUE(waitUntil([&] { return members().size() == 2; }));
    EXPECT_EQ(members()[0].name, QStringLiteral("Olga"));
    EXPECT_EQ(members()[1].name, QStringLiteral("Ann"));

    m_account.fake.setFamilyShares(QStringLiteral("u1"),
        array(R"([{"id":"a","resourceType":"cookbook","resourceId":"cb_s","permission":"edit","owner":{"name":"Olga"},"sharedWith":{"name":"Ann"}},
                  {"id":"b","resourceType":"cookbook","resourceId":"cb_s","permission":"edit","owner":{"name":"Olga"},"sharedWith":{"name":"Pia"}}])"),
        {});
    // Noted before the change, so that a higher number afterwards proves a new request.
    const int calls = m_account.fake.callCount("GET", u"/v1/family/shares");
    // Only the permission changes, yet that is enough to fetch again. The answer names Olga twice,
    // and together with Ann and Pia this makes three members.
    ASSERT_TRUE(m_context->collab().markCollabCookbook(QStringLiteral("cb_s"), QStringLiteral("add")).ok);
    EXPECT_TRUE(waitUntil([&] { return members().size() == 3; }));
    EXPECT_GT(m_account.fake.callCount("GET", u"/v1/family/shares"), calls);
}

// Goes down from three cookbooks to one: deleting an unselected one, then the selected one, then
// trying the last.
TEST_F(CookbooksScreen, DeletingTheSelectedCookbookSelectsTheFirstRemainingByName)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    addCookbook(QStringLiteral("cb_z"), QStringLiteral("Zest"));
    m_context->cookbooks().selectedCookbookId().set(QStringLiteral("cb_z"));
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);

    choose(screen, QStringLiteral("starter"), QStringLiteral("Delete"));
    ASSERT_TRUE(answer(QStringLiteral("choiceDialogConfirm")));
    ASSERT_TRUE(waitUntil([&] { return screen->model().rowOf(QStringLiteral("starter")) < 0; }));
    EXPECT_EQ(selectedId(), QStringLiteral("cb_z")); // not the selected one: unchanged

    choose(screen, QStringLiteral("cb_z"), QStringLiteral("Delete"));
    ASSERT_TRUE(answer(QStringLiteral("choiceDialogConfirm")));
    // Only Alpha remains at this point, so the selection has to move there from the deleted Zest.
    EXPECT_TRUE(waitUntil([&] { return selectedId() == QStringLiteral("cb_a"); }));

    // The last cookbook is refused with a toast before any question is asked.
    choose(screen, QStringLiteral("cb_a"), QStringLiteral("Delete"));
    EXPECT_EQ(toastText(), "Cannot delete your only cookbook");
    // Earlier dialogs may still exist as hidden children of the window, so the check is that no
    // confirm button is visible, not that none is found.
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
        EXPECT_FALSE(button->isVisible());
}

TEST_F(CookbooksScreen, AFailedDeleteClosesTheDialogAndSaysWhy)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    // Makes SQLite itself refuse the delete, so the error takes the real path up from the
    // database. A TEMP trigger belongs to this connection and leaves the stored schema alone.
    static_cast<void>(await(m_context->database().database().customStatement(
        QStringLiteral("CREATE TEMP TRIGGER no_delete BEFORE DELETE ON cookbooks BEGIN SELECT RAISE(ABORT, 'locked'); END"))));
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    choose(screen, QStringLiteral("cb_a"), QStringLiteral("Delete"));
    ASSERT_TRUE(answer(QStringLiteral("choiceDialogConfirm")));
    ASSERT_TRUE(waitUntil([&] { return toastText().startsWith(u"Something went wrong: "); }));
    // The trigger's own text stays in the log.
    EXPECT_EQ(toastText(), u"Something went wrong: This change was refused, so nothing was saved.");
    // The row is still in the grid after the failure.
    EXPECT_GE(screen->model().rowOf(QStringLiteral("cb_a")), 0);
    for (QPushButton* button : m_window->findChildren<QPushButton*>(QStringLiteral("choiceDialogConfirm")))
        EXPECT_FALSE(button->isVisible());
}

TEST_F(CookbooksScreen, AListThatCannotBeReadShowsTheCataloguesTextAndLogsTheErrorOnce)
{
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    // Starts after the screen has loaded, so lines from opening it don't count towards the single
    // one expected.
    LogCapture log;
    // Announced as a change of the table, so the live list reads it again and fails.
    static_cast<void>(await(m_context->database().database().customStatement(
        QStringLiteral("ALTER TABLE cookbooks RENAME TO cookbooks_away"), {}, {QStringLiteral("cookbooks")})));
    ASSERT_TRUE(waitUntil([&] { return screen->errorView() != nullptr; }));
    settle();
    const auto* label = qobject_cast<const QLabel*>(screen->errorView());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), u"Your library could not be read or saved.") << "never SQLite's \"no such table\"";
    const QStringList logged = log.lines().filter(QStringLiteral("[Cookbooks] Reading the cookbooks failed"));
    ASSERT_EQ(logged.size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(logged.first().contains(u"no such table")) << "the detail goes to the log";
}

// Two separate limits: the sheet doesn't open with fewer than two cookbooks, and its button stays
// disabled with fewer than two ticks.
TEST_F(CookbooksScreen, MergeNeedsTwoCookbooksAndTwoTicks)
{
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    choose(screen, QStringLiteral("starter"), QStringLiteral("Merge cookbooks"));
    EXPECT_EQ(sheetContent<MergeCookbooksSheet>(), nullptr);
    EXPECT_EQ(toastText(), "You need at least 2 cookbooks to merge");

    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    settle();
    choose(screen, QStringLiteral("starter"), QStringLiteral("Merge cookbooks"));
    auto* sheet = sheetContent<MergeCookbooksSheet>();
    ASSERT_NE(sheet, nullptr);
    // The cookbook whose menu opened the sheet is ticked from the start, so a single further tick
    // is enough to merge.
    EXPECT_EQ(sheet->selectedIds(), QStringList{QStringLiteral("starter")});
    EXPECT_FALSE(sheet->mergeButton()->isEnabled());
    EXPECT_EQ(sheet->nameField()->text(), "Merged Cookbook");
    sheet->rowOf(QStringLiteral("starter"))->setChecked(false);
    EXPECT_TRUE(sheet->selectedIds().isEmpty());
    sheet->rowOf(QStringLiteral("cb_a"))->setChecked(true);
    sheet->rowOf(QStringLiteral("starter"))->setChecked(true);
    EXPECT_EQ(sheet->selectedIds(), (QStringList{QStringLiteral("cb_a"), QStringLiteral("starter")}));
    EXPECT_TRUE(sheet->mergeButton()->isEnabled());
    EXPECT_EQ(sheet->mergeButton()->text(), "Merge 2 cookbooks");
    sheet->cancelButton()->click();
    settle();
    EXPECT_EQ(sheetContent<MergeCookbooksSheet>(), nullptr);
}

TEST_F(CookbooksScreen, ABlankNameMergesIntoTheDefaultNameAndSelectsIt)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    addRecipes(QStringLiteral("cb_a"), 2);
    addRecipes(QStringLiteral("starter"), 1);
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    choose(screen, QStringLiteral("cb_a"), QStringLiteral("Merge cookbooks"));
    auto* sheet = sheetContent<MergeCookbooksSheet>();
    ASSERT_NE(sheet, nullptr);
    sheet->rowOf(QStringLiteral("starter"))->setChecked(true);
    // A name of nothing but spaces has to count as empty and give way to the default name.
    sheet->nameField()->setText(QStringLiteral("   "));
    sheet->mergeButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toastText().contains(u"Merged Cookbook"); })) << toastText().toStdString();
    // The merge makes a new cookbook and selects it, so the id is learnt from the selection. It
    // starts with "cookbook_", unlike the ids used in these tests.
    const std::optional<QString> merged = selectedId();
    ASSERT_TRUE(merged && merged->startsWith(u"cookbook_"));
    // Two recipes from Alpha and one from the starter cookbook.
    EXPECT_EQ(await(m_context->database().recipeDao().getRecipesForCookbook(*merged)).size(), 3);
    // Holds when no snackbar is left or when the current one is not a loading one; the progress
    // toast must not outlive the merge.
    EXPECT_EQ(AppSnackbar::current() && AppSnackbar::current()->isLoading(), false);
}

TEST_F(CookbooksScreen, MergingOnlyTrashedRecipesCreatesNothing)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    // No live recipes and two trashed ones, so together with the empty starter cookbook there is
    // nothing to merge.
    addRecipes(QStringLiteral("cb_a"), 0, 2);
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    const int before = screen->model().rowCount();
    // Calls the flow directly with both ids and an empty name, without going through the sheet.
    cookbook_flows::performMerge(QPointer<QWidget>(screen), CookbookFlowParts{CookbookActions(m_context->database().database(),
        m_context->authService(), m_context->family(), m_context->community(), m_context->collab()),
        &m_context->cookbooks().selectedCookbookId(), {}}, {QStringLiteral("cb_a"), QStringLiteral("starter")}, {});
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"No recipes to merge"; })) << toastText().toStdString();
    settle();
    // Neither a new row nor a changed selection: the merge has to stop before it creates its
    // target.
    EXPECT_EQ(screen->model().rowCount(), before);
    EXPECT_EQ(selectedId(), QStringLiteral("starter"));
}

TEST_F(CookbooksScreen, TheShareSheetOffersALinkTheFamilyAndPublishing)
{
    AppContextScope::attach(m_window.get(), *m_context);
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    choose(screen, QStringLiteral("starter"), QStringLiteral("Share Cookbook"));
    auto* sheet = sheetContent<CookbookShareSheet>();
    ASSERT_NE(sheet, nullptr);
    // The rows are enabled even though nobody is signed in; the need for an account comes up only
    // after one is chosen.
    EXPECT_TRUE(sheet->linkRow()->isEnabled());
    EXPECT_TRUE(sheet->publishRow()->isEnabled());
    EXPECT_TRUE(sheet->familyRow()->isEnabled());

    // The family row opens the sheet of who may see or edit this cookbook.
    sheet->familyRow()->click();
    ResourceShareSheet* people = nullptr;
    // The condition also stores the sheet it finds, so the pointer is set once the wait succeeds.
    // It waits for loading to end because the contents are checked next.
    ASSERT_TRUE(waitUntil([&] { return (people = sheetContent<ResourceShareSheet>()) != nullptr && !people->isLoading(); }));
    EXPECT_EQ(people->titleLabel()->text(), QStringLiteral("Share Cookbook"));
    EXPECT_EQ(people->nameLabel()->text(), QStringLiteral("My Recipes"));
    ASSERT_NE(people->signInCard(), nullptr); // signed out
    AdaptiveSheet::of(people)->finish();
    settle();
    // The share sheet is opened afresh and its pointer fetched again, since choosing the family
    // row led away from the first one.
    choose(screen, QStringLiteral("starter"), QStringLiteral("Share Cookbook"));
    sheet = sheetContent<CookbookShareSheet>();
    ASSERT_NE(sheet, nullptr);

    sheet->linkRow()->click(); // signed out
    settle();
    EXPECT_EQ(sheetContent<CookbookShareSheet>(), nullptr);
    EXPECT_EQ(toastText(), "Sign in to create share links");
    // The toast alone is not enough: signed out, no request for a link may reach the server.
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/share"), 0);
}

TEST_F(CookbooksScreen, ALinkOpensItsSheetWhoseCopyPutsItOnTheClipboard)
{
    signIn();
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    choose(screen, QStringLiteral("starter"), QStringLiteral("Share Cookbook"));
    sheetContent<CookbookShareSheet>()->linkRow()->click();
    ShareLinkSheet* link = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (link = sheetContent<ShareLinkSheet>()) != nullptr; }));
    EXPECT_FALSE(link->urlLabel()->text().isEmpty());
    link->copyButton()->click();
    settle();
    // Compared with the label instead of a fixed text, so what is copied is exactly what the user
    // sees.
    EXPECT_EQ(QApplication::clipboard()->text(), link->urlLabel()->text());
    EXPECT_EQ(toastText(), "Link copied!");
    link->doneButton()->click();
    settle();
    EXPECT_EQ(sheetContent<ShareLinkSheet>(), nullptr);

    // From here on creating a link fails on the server. The user gets a fixed message, not the
    // server's own "boom", and no link sheet opens.
    m_account.fake.addFault("POST", QStringLiteral("/v1/share"), 0, {500, R"({"error":"boom"})"});
    choose(screen, QStringLiteral("starter"), QStringLiteral("Share Cookbook"));
    sheetContent<CookbookShareSheet>()->linkRow()->click();
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"Failed to create link"; })) << toastText().toStdString();
    EXPECT_EQ(sheetContent<ShareLinkSheet>(), nullptr);
}

// Only live recipes count towards the ten, declining sends nothing, and two quick attempts lead to
// one publication.
TEST_F(CookbooksScreen, PublishingAsksForTenLiveRecipesThenConfirmsAndSendsOnce)
{
    signIn();
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    // Twelve rows in the table but nine of them live, so publishing has to be refused.
    addRecipes(QStringLiteral("cb_a"), 9, 3);
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    const auto publish = [&] {
        choose(screen, QStringLiteral("cb_a"), QStringLiteral("Share Cookbook"));
        sheetContent<CookbookShareSheet>()->publishRow()->click();
    };
    publish();
    ASSERT_TRUE(waitUntil([&] { return toastText().startsWith(u"Need at least 10 recipes"); })) << toastText().toStdString();

    addRecipes(QStringLiteral("starter"), 0);
    // Takes one recipe out of the trash, which brings the live ones to exactly ten, the lowest
    // number accepted.
    static_cast<void>(await(m_context->database().recipeDao().restoreRecipe(QStringLiteral("cb_a_r9"))));
    publish();
    ASSERT_TRUE(answer(QStringLiteral("choiceDialogDecline")));
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community"), 0);

    // A second tap while the first one runs does nothing.
    publish();
    publish();
    ASSERT_TRUE(answer(QStringLiteral("choiceDialogConfirm")));
    ASSERT_TRUE(waitUntil([&] { return toastText() == u"\"Alpha\" published to the community!"; })) << toastText().toStdString();
    // Gives a second request the chance to arrive before the calls are counted.
    settle();
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community"), 1);
    EXPECT_EQ(m_account.fake.communityPublications().size(), 1);
    // The two recipes still in the trash are not part of what is published.
    EXPECT_EQ(m_account.fake.communityPublications().front().value(QStringLiteral("recipes")).toArray().size(), 10);
}

TEST_F(CookbooksScreen, TheEmptyGridsButtonOpensTheNewCookbookEditor)
{
    Screen* screen = openCookbooks(1280);
    ASSERT_NE(screen, nullptr);
    // A search that matches nothing is the way to the empty state here, since the starter cookbook
    // keeps the library from being empty.
    type(screen->toolbarSearch(), QStringLiteral("nothing like this"));
    ASSERT_NE(screen->emptyStateButton(), nullptr);
    screen->emptyStateButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), "/cookbook/new/edit");
}

// The merge outlives the page that started it. It must still take down its loading toast, and it
// must not move the selection once the page has gone.
TEST_F(CookbooksScreen, ClosingThePageWhileAMergeRunsLeavesNoToastBehind)
{
    addCookbook(QStringLiteral("cb_a"), QStringLiteral("Alpha"));
    addRecipes(QStringLiteral("cb_a"), 30);
    Screen* screen = openCookbooks();
    ASSERT_NE(screen, nullptr);
    // The flow gets a QPointer to the page, which turns null when the page is destroyed, so it can
    // tell that its page is gone.
    cookbook_flows::performMerge(QPointer<QWidget>(screen), CookbookFlowParts{CookbookActions(m_context->database().database(),
        m_context->authService(), m_context->family(), m_context->community(), m_context->collab()),
        &m_context->cookbooks().selectedCookbookId(), {}}, {QStringLiteral("cb_a"), QStringLiteral("starter")}, QStringLiteral("M"));
    QPointer<Screen> page(screen);
    m_router.go(routeLocation(Route::Help));
    // Leaving the page only schedules its deletion. Sending the deferred deletes at once destroys
    // it here, without first waiting for the merge to finish.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(page.isNull());
    // Passes when there is no snackbar at all or when the one on show is not a loading one.
    EXPECT_TRUE(waitUntil([&] { return !AppSnackbar::current() || !AppSnackbar::current()->isLoading(); }));
    settle();
    EXPECT_EQ(selectedId(), QStringLiteral("starter"));
}

// Pictures of the three layouts in both themes, for review: a cover, a shared cookbook with
// five people and a selected one.
TEST_F(CookbooksScreen, ThePageInEveryLayoutAndTheme)
{
    QImage cover(300, 400, QImage::Format_RGB32);
    cover.fill(QColor(0xc0, 0x6a, 0x3a));
    {
        // The inner block ends the painter before the image is saved; an image should not be
        // written while a painter is still active on it.
        QPainter painter(&cover);
        painter.fillRect(QRect(0, 260, 300, 140), QColor(0x6b, 0x8e, 0x23));
    }
    const QString coverPath = m_dir.filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(cover.save(coverPath));
    // Inserted through the DAO because addCookbook takes only an id and a name, and this row also
    // needs the path of its cover.
    auto withCover = CookbooksCompanion::insert(QStringLiteral("cb_bread"), QStringLiteral("Bread & Pastry"));
    withCover.imagePath = std::optional(coverPath);
    static_cast<void>(await(m_context->database().cookbookDao().insertCookbook(withCover)));
    addCookbook(QStringLiteral("cb_family"), QStringLiteral("Family Dinners"));
    addCookbook(QStringLiteral("cb_summer"), QStringLiteral("Summer Grilling With A Rather Long Name"));
    addCookbook(QStringLiteral("cb_soup"), QStringLiteral("Soups"));
    addRecipes(QStringLiteral("cb_bread"), 12);
    addRecipes(QStringLiteral("cb_family"), 1);
    // Ann and the four people she shares with make the five members awaited below.
    m_account.fake.setFamilyShares(QStringLiteral("u1"),
        array(R"([{"id":"a","resourceType":"cookbook","resourceId":"cb_family","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"Ben"}},
                  {"id":"b","resourceType":"cookbook","resourceId":"cb_family","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"Cleo"}},
                  {"id":"c","resourceType":"cookbook","resourceId":"cb_family","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"Dan"}},
                  {"id":"d","resourceType":"cookbook","resourceId":"cb_family","permission":"edit","owner":{"name":"Ann"},"sharedWith":{"name":"Eve"}}])"),
        {});
    signIn();
    Screen* screen = openCookbooks(1280);
    ASSERT_NE(screen, nullptr);
    // The members arrive after the screen opens; without this wait the first pictures could lack
    // the avatars.
    ASSERT_TRUE(waitUntil([&] { return screen->model().tile(screen->model().rowOf(QStringLiteral("cb_family"))).members.size() == 5; }));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        for (const int width : {390, 700, 940, 1280, 1920}) {
            SCOPED_TRACE(width);
            m_window->resize(width, 900);
            settle();
            // Real time has to pass as well as events, so that work started by a timer after the
            // resize can run; the second settle then handles what it left.
            QTest::qWait(50);
            settle();
            // Gives one name per pair of width and theme, such as cookbooks_390_light, ten in all,
            // so no picture replaces another.
            const QString name = QStringLiteral("cookbooks_%1_%2").arg(width).arg(mode == ThemeMode::light ? "light" : "dark");
            // Checks only that a picture was saved. Its content is not compared with anything, so
            // a change in looks does not fail the test.
            EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
        }
    }
}

} // namespace cookbooks_screen_test

} // namespace quillmere::test
