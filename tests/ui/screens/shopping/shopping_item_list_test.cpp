// The shopping item list over a real library file: the aisle walk and the category emoji, the
// groups by aisle and by recipe with their headings, the checked section, what a row shows of
// its sources, the permissions of shared lists against each gesture, the swipe with its undo,
// "Delete checked" beside a pending tick, the item model under Qt's model tester through live
// writes, and screenshots of the layouts in both themes.
#include <gtest/gtest.h>

#include "shopping_fixture.h"

#include "l10n/app_locale.h"
#include "l10n/localization_scope.h"
#include "services/shopping/shopping_aisle_order.h"
#include "support/screenshot.h"
#include "theme/theme_context.h"
#include "ui/screens/shopping/shopping_header.h"
#include "ui/screens/shopping/shopping_item_delegate.h"
#include "ui/screens/shopping/shopping_item_list_view.h"
#include "ui/screens/shopping/shopping_row_builder.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/notice_box.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>

using namespace quillmere;
using namespace quillmere::test;

namespace shopping_item_list_test {

// The fixture seeds one library per test and reads the results back from the screen's item model.
// Its helpers turn rows into keys, so a test can compare grouping and order in one string list and
// then look up single rows by the same keys.
class ShoppingItemList : public ShoppingTest {
public:
    void SetUp() override
    {
        ShoppingTest::SetUp();
        // Seeded before a test opens the screen, so the first load already finds i1 to i9 and the
        // shared lists; changes a test makes later come on top of these rows.
        seedLibrary();
    }

    // The labels and item ids of the screen's rows, labels as "[text]".
    static QStringList layout(const ShoppingItemModel& model)
    {
        QStringList out;
        // A heading with key "section:produce" becomes "[section:produce]" and an item stays "i2",
        // so a heading can't be mistaken for an item whose id happens to read the same.
        for (const ShoppingItemRow& row : model.rows())
            out.append(row.isLabel() ? QStringLiteral("[") + row.key + u']' : row.key);
        return out;
    }
    // The reference points into the model's own rows, so use it at once: a later write or
    // regrouping can replace the row behind it.
    const ShoppingItemRow& rowOf(ShoppingScreen* screen, const char* key)
    {
        // An unknown key gives this blank row instead of a null pointer, so a missing row shows up
        // as a failed comparison and doesn't crash the test run.
        static const ShoppingItemRow none;
        const ShoppingItemRow* row = screen->model().rowAt(screen->model().rowOf(QString::fromLatin1(key)));
        return row ? *row : none;
    }
    // Reads the stored name from the file, so a heading is compared with the data and not with a
    // text repeated in the test. The id goes straight into the SQL, so pass plain literals without
    // quotes.
    QString categoryName(const char* id)
    {
        return raw().scalar(QStringLiteral("SELECT name FROM shopping_categories WHERE id = '%1'").arg(QLatin1String(id))).toString();
    }
};

TEST_F(ShoppingItemList, TheAisleWalkRanksOwnAndRenamedIdsAndPutsTheRestAfterOther)
{
    // Two ids of one aisle share a rank, as canned and cannedGoods do with 8. Ids outside the walk
    // get 999, which sorts them after other at 23. The match is exact: "Produce" with a capital
    // and the empty id both count as unknown.
    const std::vector<std::pair<const char*, int>> ranks{{"produce", 0}, {"breakfastCereal", 7}, {"canned", 8},
        {"cannedGoods", 8}, {"pasta", 9}, {"grainsAndPasta", 9}, {"oil", 13}, {"cookingAndBaking", 11},
        {"beerWineSpirits", 17}, {"personalCare", 19}, {"other", 23}, {"pantry", 999}, {"cat_user", 999},
        {"Produce", 999}, {"", 999}};
    for (const auto& [id, rank] : ranks)
        EXPECT_EQ(ShoppingAisleOrder::rank(QString::fromLatin1(id)), rank) << id;
    // The emoji lookup doesn't follow the ranks: pantry has no place in the walk but has a glyph,
    // while oil has rank 13 and still gets the box. The box is the fallback for unknown ids and
    // for those known ones without a glyph of their own.
    const std::vector<std::pair<const char*, const char*>> emoji{{"produce", "🥬"}, {"pantry", "🥫"},
        {"cannedGoods", "🥫"}, {"breakfastCereal", "🥣"}, {"personal", "🧴"}, {"beerWineSpirits", "🍷"},
        {"pasta", "📦"}, {"oil", "📦"}, {"beauty", "📦"}, {"other", "📦"}, {"Dairy", "📦"}, {"cat_user", "📦"}};
    for (const auto& [id, glyph] : emoji)
        EXPECT_EQ(ShoppingAisleOrder::categoryEmoji(QString::fromLatin1(id)), QString::fromUtf8(glyph)) << id;
}

TEST_F(ShoppingItemList, SectionsFollowTheWalkWithStoredNamesAndTheCheckedSectionLast)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    // Rows and categories arrive separately. Headings take their names from the categories, so
    // checking after the rows alone could catch a heading before its stored name is there.
    ASSERT_TRUE(waitUntil([&] { return screen->model().rowCount() > 0 && !screen->controller().categories().isEmpty(); }));
    settle();
    // "2 carrots" has no aisle: the rules give produce, and nothing is written back.
    EXPECT_EQ(layout(screen->model()),
        (QStringList{"[section:produce]", "i2", "i7", "i8", "[section:cannedGoods]", "i4", "[section:canned]", "i6",
            "[section:other]", "i1", "[section:pantry]", "i3", "[section:cat_user]", "i5", "[checked]", "i9"}));
    EXPECT_FALSE(raw().scalar(QStringLiteral("SELECT shopping_category_id FROM shopping_list_items WHERE id = 'i7'")).isValid());
    EXPECT_EQ(rowOf(screen, "section:produce").label, categoryName("produce"));
    // The three are i2, i7 and i8, so the item placed by the rules counts like the two others.
    EXPECT_EQ(rowOf(screen, "section:produce").count, 3);
    // canned and cannedGoods share a rank but stay two sections. This heading is checked against
    // the built-in display name, the produce heading against the stored one.
    EXPECT_EQ(rowOf(screen, "section:canned").label, getShoppingCategoryDisplayName(u"canned"));
    EXPECT_EQ(rowOf(screen, "section:cat_user").label, u"Party");
    EXPECT_EQ(rowOf(screen, "checked").count, 1);
    // Open items only: three in produce and one each in the five other sections make 8, and the
    // checked i9 is left out.
    EXPECT_EQ(screen->header()->countText(), u"8 items");
    // These flags mark the edges of a group. The produce rows run i2, i7, i8, so the first flag
    // belongs to i2 and the last to i8.
    EXPECT_TRUE(rowOf(screen, "i2").firstInGroup);
    EXPECT_TRUE(rowOf(screen, "i8").lastInGroup);
}

TEST_F(ShoppingItemList, RecipeGroupsComeInFirstItemOrderWithHandAddedLastAndTrashedAsAddedManually)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    screen->controller().setGroupMode(ShoppingGroupMode::recipe);
    // Titles load on their own, and the group headings are built from them, so the layout is read
    // after both have arrived.
    ASSERT_TRUE(waitUntil([&] { return screen->controller().recipeTitles().size() == 2; }));
    settle();
    // A group stands where its first item would: i2 opens r_soup and pulls i4 up to it, i7 opens
    // r_old, i8 opens r_cake. The group with the empty recipe id is put last whatever its items'
    // places, and the checked section follows all groups.
    EXPECT_EQ(layout(screen->model()),
        (QStringList{"[recipe:r_soup]", "i2", "i4", "[recipe:r_old]", "i7", "[recipe:r_cake]", "i8", "[recipe:]", "i1",
            "i3", "i5", "i6", "[checked]", "i9"}));
    EXPECT_EQ(rowOf(screen, "recipe:r_soup").label, u"Tomato Soup");
    EXPECT_EQ(rowOf(screen, "recipe:r_soup").recipeId, std::optional<QString>(QStringLiteral("r_soup")));
    // A trashed recipe's group reads "Added manually" and has no View button.
    EXPECT_FALSE(rowOf(screen, "recipe:r_old").recipeId.has_value());
    // The hand-added group has a heading key but no recipe id, so code that opens a recipe from a
    // heading must test the optional first.
    EXPECT_FALSE(rowOf(screen, "recipe:").recipeId.has_value());
    // Rows of a recipe group show no sources; the checked row is the same in both modes.
    EXPECT_TRUE(rowOf(screen, "i4").sources.isEmpty());
    // The count is kept although the source lines are left out, so the two fields must not be
    // derived from each other: here the list is empty and the count is 3.
    EXPECT_EQ(rowOf(screen, "i4").sourceCount, 3);
    // The chosen mode is written to the preferences, so it outlasts this screen. A test that needs
    // a certain grouping should set it.
    EXPECT_EQ(m_context->preferences().readString(QStringLiteral("shoppingGroupMode")).value, QStringLiteral("recipe"));
}

TEST_F(ShoppingItemList, RowsShowTheirSourcesABadgeFromTwoAndARecipeTitleWithoutSources)
{
    // The builder runs here without a screen or library, so notes and titles can be given in forms
    // the seeded rows don't have.
    ShoppingRowBuilder builder;
    // List and category are the same for all items, which leaves the note, the recipe and the
    // checked flag as the differences that can change a row.
    auto item = [](const char* id, const char* name, std::optional<QString> note, std::optional<QString> recipe,
                    bool checked = false) {
        ShoppingListItem row;
        row.id = QString::fromLatin1(id);
        row.listId = QStringLiteral("l");
        row.name = QString::fromUtf8(name);
        row.note = std::move(note);
        row.recipeId = std::move(recipe);
        row.isChecked = checked;
        row.shoppingCategoryId = QStringLiteral("produce");
        return row;
    };
    // The second source has no recipe id and the third has neither name nor amount. Both still
    // count, so the badge shows 3 and not the number of complete entries.
    const QString three = sources({{"r1", "Soup", "1", "cup"}, {"", "Chili", "2", ""}, {"r3", "", "", "tsp"}});
    ShoppingRowBuilder::Input input;
    // Two notes must not be taken for sources: b is plain text with a bracket further in, and c
    // starts with a bracket but isn't valid JSON. Both rows then fall back to the recipe title,
    // which exists for r2 and not for r9.
    input.open = {item("a", "flour", three, QStringLiteral("r1")), item("b", "salt", QStringLiteral("  plain [note"),
                      QStringLiteral("r2")),
        item("c", "sugar", QStringLiteral("[not json"), QStringLiteral("r9")),
        item("d", "eggs", sources({{"r1", "Soup", "", ""}}), std::nullopt)};
    input.checked = {item("e", "milk", three, std::nullopt, true)};
    input.recipeTitles = {{QStringLiteral("r2"), QStringLiteral("Bread")}};
    const QList<ShoppingItemRow> rows = builder.build(input);
    // The result is dereferenced without a check against the end, so the key must be one of the
    // items given above.
    const auto find = [&](const char* key) {
        return *std::find_if(rows.cbegin(), rows.cend(), [&](const ShoppingItemRow& r) { return r.key == QLatin1String(key); });
    };
    const ShoppingItemRow a = find("a");
    EXPECT_EQ(a.sourceCount, 3);
    ASSERT_EQ(a.sources.size(), 3);
    // Amount and unit are joined with one space, "1" and "cup" giving "1 cup". The missing id and
    // name of the next two sources come through as empty strings, and neither entry is dropped.
    EXPECT_EQ(a.sources[0].detail, u"1 cup");
    EXPECT_EQ(a.sources[1].recipeId, u"");
    EXPECT_EQ(a.sources[2].recipeName, u"");
    EXPECT_EQ(find("b").sources.size(), 0);
    EXPECT_EQ(find("b").recipeTitle, u"Bread");
    EXPECT_EQ(find("c").recipeTitle, u"") << "no title for a recipe not found";
    EXPECT_EQ(find("d").sourceCount, 1);
    EXPECT_TRUE(find("e").sources.isEmpty()) << "checked rows never show sources";
    EXPECT_EQ(find("e").sourceCount, 3);
}

// One list with the gestures it should allow. The flags are expectations and aren't fed to the
// screen, which has to work out the permission from the list itself. The editor flag also stands
// for the model's edit state and the visible add field.
struct PermissionCase {
    const char* name;
    QString listId;
    QString itemId;
    bool editor;   // a row tap opens the editor
    bool rowTicks; // a row tap ticks
    bool ticks;    // the tick mark acts
    bool selects;  // a long press selects
    bool swipes;   // a swipe deletes
};

TEST_F(ShoppingItemList, EachPermissionAllowsItsGesturesOnly)
{
    raw().exec(QStringLiteral("UPDATE shopping_list_items SET is_checked = 1 WHERE id IN ('c2')"));
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    int edited = 0;
    // A counter takes the place of the real editor, so a row tap can be observed without a dialog
    // opening over the gestures that follow.
    screen->setItemEditor([&edited](QWidget*, const ShoppingListItem&) { ++edited; });
    const std::vector<PermissionCase> cases{
        {"own list", kDefault, QStringLiteral("i1"), true, false, true, true, true},
        {"check", kCheck, QStringLiteral("c1"), false, true, true, false, false},
        {"read", kRead, QStringLiteral("d1"), false, false, false, false, false},
    };
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        screen->controller().setCurrentList(c.listId, c.name);
        // Switching lists loads rows asynchronously. Without this wait the gestures could go to a
        // row that isn't in the model yet, and the cases that expect nothing to happen would pass
        // for the wrong reason.
        ASSERT_TRUE(waitUntil([&] { return screen->model().rowOf(c.itemId) >= 0; }));
        settle();
        edited = 0;
        screen->tapRow(c.itemId);
        EXPECT_EQ(edited > 0, c.editor);
        // A tick is first held as pending. On the ticking list the row tap itself must produce
        // one, while on the user's own list the tap opens the editor and must leave none.
        EXPECT_EQ(screen->controller().pendingTicks().contains(c.itemId), c.rowTicks);
        // Takes back the pending tick from the row tap, so the next check sees what the tick mark
        // did and not what was left over.
        screen->controller().onItemUnchecked(c.itemId);
        screen->tapTick(c.itemId);
        EXPECT_EQ(screen->controller().pendingTicks().contains(c.itemId), c.ticks);
        screen->controller().onItemUnchecked(c.itemId);
        screen->longPress(c.itemId);
        EXPECT_EQ(selection().contains(c.itemId), c.selects);
        // The selection has to be empty before the banner is checked further down, because
        // selecting hides it.
        selection().clear();
        // The swipe comes last among the gestures: on the user's own list it deletes the row that
        // the others need.
        screen->swipeAway(c.itemId);
        settle();
        EXPECT_EQ(!itemIdsOf(c.listId).contains(c.itemId), c.swipes);
        EXPECT_EQ(screen->model().canEdit(), c.editor);
        EXPECT_EQ(screen->header()->addField()->isVisibleTo(screen), c.editor);
        // The banner: none on the user's own list, the ticking one, the view-only one.
        NoticeBox* banner = screen->banner();
        if (c.listId == kDefault) {
            EXPECT_EQ(banner, nullptr);
        } else {
            ASSERT_NE(banner, nullptr);
            EXPECT_EQ(banner->textLabel()->text(), c.listId == kCheck
                    ? u"Shared list · you can tick items off, but not add or remove them"
                    : u"Shared list · view only");
        }
    }
    // Selecting hides the banner.
    selection().add(QStringLiteral("d1"));
    settle();
    EXPECT_EQ(screen->banner(), nullptr);
    selection().clear();
}

TEST_F(ShoppingItemList, SwipeUndoBringsBackTheSameRowWithItsSourcesAndRecipe)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    // The full row is kept before the swipe, so the undo can be compared column by column.
    const QList<QVariantList> before = raw().rows(QStringLiteral("SELECT * FROM shopping_list_items WHERE id = 'i4'"));
    screen->swipeAway(QStringLiteral("i4"));
    ASSERT_TRUE(waitUntil([&] { return AppSnackbar::current() != nullptr; }));
    // The parsed name: "2 cans" is the amount and its unit.
    EXPECT_EQ(toastText(), u"beans removed");
    EXPECT_FALSE(itemIdsOf(kDefault).contains(u"i4"));
    // The delete leaves one tombstone for sync. Undo has to remove it again, or the restored row
    // would still be recorded as deleted.
    EXPECT_EQ(raw().count(QStringLiteral("sync_tombstones")), 1);
    AppSnackbar::current()->actionButton()->click();
    ASSERT_TRUE(waitUntil([&] { return itemIdsOf(kDefault).contains(u"i4"); }));
    const QList<QVariantList> after = raw().rows(QStringLiteral("SELECT * FROM shopping_list_items WHERE id = 'i4'"));
    const QStringList columns = raw().columnNames(QStringLiteral("shopping_list_items"));
    ASSERT_EQ(after.size(), 1);
    // Goes through the table's own columns, so a column added later is covered without a change
    // here. Only updated_at may differ, since restoring is itself a write; the column name in the
    // message tells which value was lost.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i] != u"updated_at")
            EXPECT_EQ(after[0][i], before[0][i]) << columns[i].toStdString();
    }
    EXPECT_EQ(raw().count(QStringLiteral("sync_tombstones")), 0);
    ASSERT_TRUE(waitUntil([&] { return screen->model().rowOf(QStringLiteral("i4")) >= 0; }));
    EXPECT_EQ(rowOf(screen, "i4").sourceCount, 3);
}

TEST_F(ShoppingItemList, DeleteCheckedLeavesAPendingTickAlone)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    screen->tapTick(QStringLiteral("i1"));
    ASSERT_TRUE(screen->controller().pendingTicks().contains(QStringLiteral("i1")));
    // The row is drawn as ticked but still counts as open, so the header stays at 8 until the tick
    // is really written.
    EXPECT_TRUE(rowOf(screen, "i1").pending);
    EXPECT_EQ(screen->header()->countText(), u"8 items");
    // The signal is emitted directly, which tests the handling without depending on where the
    // button is drawn. The seeded i9 is checked in the file and goes; i1 is merely pending and
    // must stay.
    emit screen->listView()->deleteCheckedTapped();
    ASSERT_TRUE(waitUntil([&] { return !itemIdsOf(kDefault).contains(u"i9"); }));
    EXPECT_TRUE(itemIdsOf(kDefault).contains(u"i1"));
}

TEST_F(ShoppingItemList, TheModelFollowsLiveWritesWithoutAReset)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    // Checks the model's signals and indexes on each change from here on and aborts at the first
    // broken rule, so it has to be attached before the writes.
    QAbstractItemModelTester tester(&screen->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    int resets = 0;
    // A reset would make the view drop its current index and persistent indexes. The model has to
    // express even a change of grouping as row inserts, removals and moves.
    QObject::connect(&screen->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    addItem(QStringLiteral("n1"), kDefault, QStringLiteral("bananas"), std::optional(QStringLiteral("produce")), 0);
    ASSERT_TRUE(waitUntil([&] { return screen->model().rowOf(QStringLiteral("n1")) >= 0; }));
    static_cast<void>(await(dao().toggleItemChecked(QStringLiteral("i2"), true)));
    ASSERT_TRUE(waitUntil([&] { return rowOf(screen, "i2").item.isChecked; }));
    static_cast<void>(await(dao().deleteItems({QStringLiteral("i3"), QStringLiteral("i5")})));
    // i3 was the only pantry item, so its heading must disappear with it. Waiting for the heading
    // also makes sure the delete has reached the model before the grouping changes.
    ASSERT_TRUE(waitUntil([&] { return screen->model().rowOf(QStringLiteral("section:pantry")) < 0; }));
    screen->controller().setGroupMode(ShoppingGroupMode::recipe);
    settle();
    screen->controller().setGroupMode(ShoppingGroupMode::section);
    settle();
    selection().add(QStringLiteral("i1"));
    settle();
    EXPECT_TRUE(screen->model().isSelected(QStringLiteral("i1")));
    selection().clear();
    settle();
    EXPECT_EQ(resets, 0);
    // The freshly checked i2 moved below the checked heading, yet i9 is still the last row, so i2
    // was placed between the two.
    EXPECT_GT(screen->model().rowOf(QStringLiteral("i2")), screen->model().rowOf(QStringLiteral("checked")));
    EXPECT_EQ(screen->model().rows().last().key, u"i9");
}

TEST_F(ShoppingItemList, ScrolledToTheEndTheLastRowStandsAboveThirtyTwoPixelsThatDoNotReact)
{
    // Thirty more rows make the list taller than the viewport; without a scroll range there would
    // be no end to scroll to.
    for (int i = 0; i < 30; ++i)
        addItem(QStringLiteral("more%1").arg(i), kDefault, QStringLiteral("extra %1").arg(i), std::optional(QStringLiteral("produce")), 20 + i);
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    ShoppingItemListView* list = screen->listView();
    QSignalSpy ticks(list, &ShoppingItemListView::tickTapped);
    QSignalSpy rows(list, &ShoppingItemListView::rowTapped);
    for (const ShoppingGroupMode mode : {ShoppingGroupMode::section, ShoppingGroupMode::recipe}) {
        SCOPED_TRACE(int(mode));
        screen->controller().setGroupMode(mode);
        settle();
        QScrollBar* bar = list->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum());
        settle();
        const QString lastKey = screen->model().rows().last().key;
        const QRect last = list->rowRect(lastKey);
        // Uses y plus height because QRect::bottom() is one pixel less. With a row at y 500, 60
        // high, in a viewport of 592, this gives 32, while bottom() would give 33.
        EXPECT_EQ(list->viewport()->height() - (last.y() + last.height()), 32);
        // The space below the last row answers nothing.
        const int tickX = last.left() + ShoppingItemDelegate::kSideMargin + 2 + ShoppingItemDelegate::kTickTarget / 2;
        ticks.clear();
        rows.clear();
        // The first point is the 16th pixel below the row, under the tick column; the second is
        // near the lower edge, under the row's middle. Both fall inside the 32 empty pixels.
        for (const QPoint below : {QPoint(tickX, last.bottom() + 16), QPoint(last.center().x(), list->viewport()->height() - 2)})
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
        EXPECT_EQ(ticks.size(), 0);
        EXPECT_EQ(rows.size(), 0);
        // Done in the last mode only, because the click really ticks the row and would change it
        // for a following pass. The wait outlasts the double-click interval, so this click isn't
        // paired with the ones before.
        if (mode == ShoppingGroupMode::recipe) {
            // The last row's tick still answers where it is drawn.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            // The height is measured from the row's top with the minimum row height, so the point
            // stays on the tick even when the row is taller.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(tickX, last.top() + ShoppingItemDelegate::kMinItemHeight / 2));
            ASSERT_EQ(ticks.size(), 1);
            EXPECT_EQ(ticks.first().first().toString(), lastKey);
        }
        settle();
    }
}

TEST_F(ShoppingItemList, ASourceWithoutANameReadsUnknownInTheWindowsLanguageAndANamedOneAsStored)
{
    ShoppingScreen* screen = openShopping();
    ASSERT_NE(screen, nullptr);
    // The first source has no name, the second really is named "Unknown". Both end up with the
    // same text after parsing, so the row must remember which of them was missing to translate
    // only that one.
    const QString note = QStringLiteral("[{\"recipeId\":\"r1\",\"amount\":\"2\"},{\"recipeId\":\"r2\",\"recipeName\":\"Unknown\"}]");
    ShoppingItemRow two;
    two.kind = ShoppingItemRow::Kind::item;
    two.sources = ShoppingSourceTracker::getSourceBreakdown(note);
    ShoppingItemRow one = two;
    one.sources.removeLast();
    const ShoppingItemDelegate* delegate = screen->listView()->itemDelegate();
    struct Case {
        const char* language;
        const ShoppingItemRow* row;
        qsizetype line;
        const char* shown;
    };
    // In German the nameless line reads "Unbekannt (2)" while the stored name stays "Unknown".
    // With a single source the amount is left out, so the French line is "Inconnue" without "(2)".
    const Case cases[] = {{"en", &two, 0, "Unknown (2)"}, {"de", &two, 0, "Unbekannt (2)"},
        {"de", &two, 1, "Unknown"}, {"fr", &one, 0, "Inconnue"}, {"fr", &two, 1, "Unknown"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " line " + std::to_string(c.line));
        // The language is changed on the window's scope and the delegate is given the list view,
        // so the text must be looked up at drawing time and not stored in the row.
        m_window->findChild<LocalizationScope*>()->setLocale(AppLocale(QString::fromLatin1(c.language)));
        EXPECT_EQ(delegate->sourceLine(screen->listView(), *c.row, c.line), QString::fromUtf8(c.shown));
    }
    // The stored fallback itself stays English whatever the window shows.
    EXPECT_EQ(two.sources[0].recipeName, u"Unknown");
}

TEST_F(ShoppingItemList, ScreenshotsOfBothGroupingsSelectionBannerAndEmptyInBothThemes)
{
    // From 900 px the wide view takes over; its screenshots are its own test's.
    const std::vector<int> widths{390, 700};
    // Two themes by two widths, with five pictures each, make 20 files. Width and theme are part
    // of each name, so no pass overwrites another.
    for (const bool dark : {false, true}) {
        apply(AppColorTheme::quillmere, dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        for (const int width : widths) {
            ShoppingScreen* screen = openShopping(width);
            ASSERT_NE(screen, nullptr);
            // Set explicitly because the mode is kept in the preferences and the screen is opened
            // anew in each pass.
            screen->controller().setGroupMode(ShoppingGroupMode::section);
            screen->tapTick(QStringLiteral("i2"));
            settle();
            const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
            saveScreenshot(m_window.get(), QStringLiteral("shopping_section_%1_%2").arg(width).arg(theme));
            // The tick is taken back before the next picture, so i2 stays an open row for the
            // recipe and selection pictures.
            screen->controller().onItemUnchecked(QStringLiteral("i2"));
            screen->controller().setGroupMode(ShoppingGroupMode::recipe);
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("shopping_recipe_%1_%2").arg(width).arg(theme));
            screen->controller().setGroupMode(ShoppingGroupMode::section);
            selection().add(QStringLiteral("i2"));
            selection().add(QStringLiteral("i4"));
            settle();
            QTest::qWait(50);
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("shopping_selection_%1_%2").arg(width).arg(theme));
            // Cleared before the switch, since a selection would hide the banner this picture is
            // meant to show.
            selection().clear();
            screen->controller().setCurrentList(kCheck, QStringLiteral("Flat share"));
            settle();
            saveScreenshot(m_window.get(), QStringLiteral("shopping_collab_%1_%2").arg(width).arg(theme));
            // All passes share one library, so the list id carries width and theme; a fixed id
            // would be added a second time in the next pass.
            const QString empty = QStringLiteral("list_empty_%1_%2").arg(width).arg(theme);
            addList(empty, QStringLiteral("Empty"));
            screen->controller().setCurrentList(empty, QStringLiteral("Empty"));
            // An optional without a value means the items haven't loaded yet, which is different
            // from a loaded list with no rows. The empty state is checked after that difference is
            // settled.
            ASSERT_TRUE(waitUntil([&] { return screen->controller().items().has_value(); }));
            settle();
            EXPECT_EQ(screen->emptyState()->isVisibleTo(screen), true);
            EXPECT_TRUE(screen->emptyState()->actionButton()->isEnabled());
            saveScreenshot(m_window.get(), QStringLiteral("shopping_empty_%1_%2").arg(width).arg(theme));
            // Back to the default list before leaving, because the next pass again ticks and
            // selects i2 and i4, which belong to it.
            screen->controller().setCurrentList(kDefault, QStringLiteral("Shopping List"));
            go(QStringLiteral("/"));
        }
    }
}

} // namespace shopping_item_list_test
