/*
 * Tests the tag picker field together with its selector sheet and creation dialog on a real test
 * database, from seeding, searching, choosing and creating to failing reads and inserts. The Field
 * helper puts a TagPicker into a themed window, spies on its changed signal and opens the sheet.
 * Ticks in the sheet reach the field, which reports the whole id list, while chips and rows come
 * from the database later, so tests wait before they read them. Where both are used, the fixture
 * is declared before the Field, which keeps the database alive until the widgets are gone.
 */
#include "ui/widgets/tag_picker/tag_picker.h"

#include "support/screenshot.h"
#include "support/themed_window.h"
#include "tag_picker_fixture.h"
#include "theme/theme_context.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/create_row.h"
#include "ui/widgets/sheet_chrome.h"
#include "ui/widgets/tag_picker/tag_create_dialog.h"
#include "ui/widgets/tag_picker/tag_list_model.h"
#include "ui/widgets/tag_picker/tag_picker_chip.h"
#include "ui/widgets/tag_picker/tag_picker_prompt.h"
#include "ui/widgets/tag_picker/tag_selector_sheet.h"
#include "ui/widgets/toolbar_search_field.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QListView>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace quillmere {
namespace tag_picker_test {

using test::TagPickerFixture;

// Keeps the order in which the field lists its chips, so comparing the result checks the sorting
// too.
QStringList chipNames(const TagPicker& field)
{
    QStringList names;
    for (const TagPickerChip* chip : field.chips())
        names << chip->tag().name;
    return names;
}

// Reads the model rather than painted rows, so the result is what the current search leaves, in
// list order.
QStringList rowNames(const TagSelectorSheet& sheet)
{
    QStringList names;
    for (const Tag& tag : sheet.model()->tags())
        names << tag.name;
    return names;
}

// A field in a themed window, its tags listed.
struct Field {
    Field(TagPickerFixture& f, QStringList selected, QSize size = {1000, 700}, Brightness brightness = Brightness::light)
        : window(test::themedWindow(size, brightness))
    {
        field = new TagPicker(f.dao(), f.ids(), std::move(selected), window.get());
        // Leaves 16 pixels on both sides up to a width of 440: a 1000 wide window gives 440, a 400
        // wide one would give 368.
        field->setGeometry(16, 16, std::min(size.width() - 32, 440), 200);
        field->show();
        // Attached after construction, so the ids passed in at the start do not count as a change.
        changes = std::make_unique<QSignalSpy>(field, &TagPicker::changed);
    }
    // Waits only for the end of loading, so a failed list counts as settled too. ASSERT_TRUE needs
    // a void function, and on a timeout it leaves just this helper: the failure is recorded and
    // the test runs on.
    void settled() const
    {
        ASSERT_TRUE(test::waitUntil([this] { return field->state() != TagPicker::State::loading; }));
    }
    // Opens the sheet and waits for its list.
    TagSelectorSheet* openSheet()
    {
        TagSelectorSheet* sheet = field->showTagSelector();
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return nullptr;
        // Attached before the wait, so it also checks the model while the list arrives, and it
        // goes on checking until the Field is destroyed. In Fatal mode a broken model rule ends
        // the whole test program.
        tester = std::make_unique<QAbstractItemModelTester>(sheet->model(),
            QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_TRUE(test::waitUntil([sheet] { return sheet->state() != TagSelectorSheet::State::loading; }));
        return sheet;
    }
    // An empty result means either no report or a report of an empty list; tests that must tell
    // them apart look at changes directly.
    QStringList lastReport() const
    {
        return changes->isEmpty() ? QStringList() : changes->last().at(0).toStringList();
    }

    std::unique_ptr<QWidget> window;
    // Not deleted by this struct: the window was passed as parent and is left to free it.
    TagPicker* field = nullptr;
    std::unique_ptr<QSignalSpy> changes;
    // Declared last and so destroyed first, before the window that holds the sheet and its model.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST(TagPicker, ADatabaseWithoutTagsIsSeededAndTheSheetListsThemInSortOrder)
{
    TagPickerFixture f;
    // Must run before the field is built, which is what finds the table empty and fills it.
    f.removeAllTags();
    Field w(f, {});
    w.settled();
    // Counts the rows in the table itself, so the seeding was stored and not just shown.
    EXPECT_EQ(f.tagCount(), 20);
    EXPECT_EQ(w.field->state(), TagPicker::State::prompt);
    TagSelectorSheet* sheet = w.openSheet();
    ASSERT_EQ(sheet->state(), TagSelectorSheet::State::listed);
    const QStringList names = rowNames(*sheet);
    ASSERT_EQ(names.size(), 20);
    EXPECT_EQ(names.first(), "Vegan");
    EXPECT_EQ(names.at(4), "Keto");
    EXPECT_EQ(names.last(), "One Pot");
    // isVisibleTo(sheet) looks only at the widgets from the row up to the sheet, so it does not
    // depend on the window being on screen.
    EXPECT_FALSE(sheet->createRow()->isVisibleTo(sheet));
}

TEST(TagPicker, ATableWithTagsIsNotSeededAgain)
{
    TagPickerFixture f;
    f.removeAllTags();
    f.addTag("tag_mine", "Mine", 0);
    Field w(f, {"tag_mine"});
    w.settled();
    // A single row is enough to stop the seeding; otherwise the count would be 21.
    EXPECT_EQ(f.tagCount(), 1);
    EXPECT_EQ(chipNames(*w.field), QStringList {"Mine"});
}

// Chips follow the sort order; the report keeps the order of choosing, also for ids without a row.
TEST(TagPicker, ChipsInSortOrderWhileTheReportKeepsTheOrderOfChoosing)
{
    TagPickerFixture f;
    Field w(f, {"tag_gone"});
    w.settled();
    // Only an id without a row: no chip, the prompt.
    EXPECT_EQ(w.field->state(), TagPicker::State::prompt);
    TagSelectorSheet* sheet = w.openSheet();
    sheet->toggleRow(4); // Keto
    sheet->toggleRow(0); // Vegan
    EXPECT_EQ(chipNames(*w.field), (QStringList {"Vegan", "Keto"}));
    // tag_gone was given at the start and keeps its first place though it has no chip. Keto was
    // ticked before Vegan and so is reported first, while the chips put Vegan, row 0, before Keto,
    // row 4.
    EXPECT_EQ(w.lastReport(), (QStringList {"tag_gone", "tag_keto", "tag_vegan"}));
    EXPECT_EQ(sheet->tickedIds(), (QStringList {"tag_gone", "tag_keto", "tag_vegan"}));
    EXPECT_TRUE(sheet->model()->index(4).data(TagListModel::TickedRole).toBool());

    sheet->toggleRow(4); // Keto off
    sheet->toggleRow(4); // and on again: last
    EXPECT_EQ(w.lastReport(), (QStringList {"tag_gone", "tag_vegan", "tag_keto"}));
    // Each toggle sends one report, whether it ticks or unticks: rows 4, 0, 4 and 4 make four.
    EXPECT_EQ(w.changes->size(), 4);

    AdaptiveSheet::of(sheet)->finish();
    test::settle();
    TagPickerChip* vegan = w.field->chips().first();
    // The position is relative to the chip; without one the click would land in the chip's middle,
    // not on its close mark. The pointer is not used again, as the click removes the tag.
    QTest::mouseClick(vegan, Qt::LeftButton, {}, vegan->closeRect().center());
    EXPECT_EQ(w.lastReport(), (QStringList {"tag_gone", "tag_keto"}));
    EXPECT_EQ(chipNames(*w.field), QStringList {"Keto"});
}

TEST(TagPicker, TheFieldReadsItsIdsOnceAndLeavesTheCallersListAlone)
{
    TagPickerFixture f;
    const QStringList given = {"tag_vegan", "tag_keto", "tag_vegan"};
    Field w(f, given);
    w.settled();
    // The second tag_vegan is dropped and the first keeps its place, so three given ids become
    // two.
    EXPECT_EQ(w.field->selectedIds(), (QStringList {"tag_vegan", "tag_keto"}));
    w.field->removeTag("tag_vegan");
    EXPECT_EQ(given.size(), 3);
    EXPECT_EQ(w.lastReport(), QStringList {"tag_keto"});
}

// One search: the text typed, the rows that must remain in list order, and the line of the create
// row.
struct QueryCase {
    const char* name;
    QString typed;
    QStringList shown;
    QString createLine; // empty: no create row
};

class TagPickerSearch : public testing::TestWithParam<QueryCase> {};

TEST_P(TagPickerSearch, NarrowsByLowerCasedNameAndOffersTheCreateRowFirst)
{
    TagPickerFixture f;
    f.addTag("tag_date_night", "Date Night", 30);
    f.addTag("tag_candidate", "CANDIDATE", 31);
    Field w(f, {});
    TagSelectorSheet* sheet = w.openSheet();
    // The rows are read right after this call without waiting, so the search has to take effect at
    // once.
    sheet->searchBox()->setText(GetParam().typed);
    EXPECT_EQ(rowNames(*sheet), GetParam().shown);
    EXPECT_EQ(sheet->createRow()->isVisibleTo(sheet), !GetParam().createLine.isEmpty());
    if (!GetParam().createLine.isEmpty()) {
        EXPECT_EQ(sheet->createRow()->line(), GetParam().createLine);
        // The create row sits above the tag rows.
        EXPECT_LT(sheet->createRow()->y(), sheet->list()->y());
    }
    // A search without hits still counts as listed; the empty state is for a table without tags.
    EXPECT_EQ(sheet->state(), TagSelectorSheet::State::listed);
}

// Matching lower-cases both sides but keeps blanks: "Date" finds "CANDIDATE", while "vegan " finds
// nothing, as "vegan" has no blank at its end. The create line trims the text but keeps its case.
// It is missing when the typed text equals a name apart from case, as "date night" does.
INSTANTIATE_TEST_SUITE_P(TagPicker, TagPickerSearch,
    testing::Values(QueryCase {"exact name", "Vegan", {"Vegan"}, {}},
        QueryCase {"trailing blank kept", "vegan ", {}, "Create Tag \"vegan\""},
        QueryCase {"part of names in any case", "Date", {"Date Night", "CANDIDATE"}, "Create Tag \"Date\""},
        QueryCase {"a name in another case", "date night", {"Date Night"}, {}},
        QueryCase {"blanks only", "  ", {}, "Create Tag \"\""}),
    [](const testing::TestParamInfo<QueryCase>& info) {
        std::string name = info.param.name;
        // GoogleTest allows only letters, digits and underscores in these names, so "exact name"
        // becomes "exact_name".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(TagPicker, TheClearMarkEmptiesTheSearch)
{
    TagPickerFixture f;
    Field w(f, {});
    TagSelectorSheet* sheet = w.openSheet();
    auto* box = qobject_cast<ToolbarSearchField*>(sheet->searchBox());
    ASSERT_NE(box, nullptr);
    QAbstractButton* clear = box->clearButton();
    EXPECT_FALSE(clear->isVisibleTo(sheet));
    sheet->searchBox()->setText("Keto");
    // The query is held in lower case, while the box keeps the text as typed.
    EXPECT_EQ(sheet->query(), "keto");
    EXPECT_TRUE(clear->isVisibleTo(sheet));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(sheet->query(), "");
    EXPECT_EQ(rowNames(*sheet).size(), 20);
}

TEST(TagPicker, ATagCreatedFromTheSheetIsAChipAndReportedButUntickedInTheSheet)
{
    TagPickerFixture f;
    Field w(f, {"tag_keto"});
    TagSelectorSheet* sheet = w.openSheet();
    // The dialog receives the name trimmed, but the filter keeps the trailing blank. The new tag
    // therefore matches only once the search is cleared further down.
    sheet->searchBox()->setText("  Date Night ");
    QTest::mouseClick(sheet->createRow(), Qt::LeftButton);
    TagCreateDialog* dialog = sheet->createDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameField()->text(), "Date Night");
    dialog->chooseSwatch(0);
    dialog->chooseIcon(11);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    // The id joins the selection only after the insert has answered, so this cannot be checked
    // right after the click.
    ASSERT_TRUE(test::waitUntil([&] { return w.field->selectedIds().size() == 2; }));
    const QString id = w.field->selectedIds().last();
    EXPECT_TRUE(id.startsWith("tag_"));
    EXPECT_EQ(w.lastReport(), (QStringList {"tag_keto", id}));
    // Needs its own wait: a chip needs the tag's row from the list, which can arrive later than
    // the id.
    ASSERT_TRUE(test::waitUntil([&] { return chipNames(*w.field).contains("Date Night"); }));
    // The sheet keeps its own ticks, so the field now holds two ids and the sheet still one.
    EXPECT_EQ(sheet->tickedIds(), QStringList {"tag_keto"});

    const QList<Tag> all = test::await(f.dao().getAllTags());
    const auto created = std::find_if(all.cbegin(), all.cend(), [&](const Tag& tag) { return tag.id == id; });
    ASSERT_NE(created, all.cend());
    EXPECT_EQ(created->name, "Date Night");
    EXPECT_EQ(created->color, "#F44336");
    EXPECT_EQ(created->icon, "\U0001F389");
    // The still open sheet lists the new tag, unticked.
    sheet->searchBox()->clear();
    ASSERT_TRUE(test::waitUntil([&] { return rowNames(*sheet).contains("Date Night"); }));
    // The row is looked up by name, so the test does not depend on where the new tag is sorted in.
    const int row = int(rowNames(*sheet).indexOf("Date Night"));
    EXPECT_FALSE(sheet->model()->index(row).data(TagListModel::TickedRole).toBool());
}

// Names are not unique: the header button makes a second "Vegan".
TEST(TagPicker, TheHeaderButtonCreatesATagEvenWhenTheNameExists)
{
    TagPickerFixture f;
    Field w(f, {});
    TagSelectorSheet* sheet = w.openSheet();
    QTest::mouseClick(sheet->createNewButton(), Qt::LeftButton);
    TagCreateDialog* dialog = sheet->createDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameField()->text(), "");
    QTest::keyClicks(dialog->nameField(), "Vegan");
    dialog->add();
    ASSERT_TRUE(test::waitUntil([&] { return f.tagsNamed("Vegan") == 2; }));
    ASSERT_TRUE(test::waitUntil([&] { return w.field->selectedIds().size() == 1; }));
    // The id tells the two tags apart: the new one is chosen, not the built-in one of the same
    // name.
    EXPECT_NE(w.field->selectedIds().first(), "tag_vegan");
}

TEST(TagPicker, AFailedInsertIsSilentAndChoosesNothing)
{
    TagPickerFixture f;
    Field w(f, {"tag_keto"});
    TagSelectorSheet* sheet = w.openSheet();
    TagCreateDialog* dialog = sheet->openCreateDialog("Brunch");
    // Comes after the sheet has listed its tags and the dialog is open, so that the insert is the
    // step that fails.
    f.breakTagTable();
    dialog->add();
    // A silent failure gives nothing to wait for, so the test lets pending work run before it
    // checks that nothing changed.
    test::settle();
    test::settle();
    EXPECT_EQ(w.field->selectedIds(), QStringList {"tag_keto"});
    EXPECT_TRUE(w.changes->isEmpty());
    EXPECT_EQ(AppSnackbar::current(), nullptr);
}

TEST(TagPicker, ACreationThatEndsAfterTheFieldHasGoneIsDropped)
{
    TagPickerFixture f;
    auto w = std::make_unique<Field>(f, QStringList {});
    TagSelectorSheet* sheet = w->openSheet();
    TagCreateDialog* dialog = sheet->openCreateDialog("Late Night");
    dialog->add();
    delete w->field; // before the insert has answered
    // The insert is not undone when the field goes: the tag is stored, only nobody chooses it.
    ASSERT_TRUE(test::waitUntil([&] { return f.tagsNamed("Late Night") == 1; }));
    // Lets a late answer arrive; if it touched the deleted field, it would do so here.
    test::settle();
}

TEST(TagPicker, TheEmptyViewLoadsTheBuiltInTags)
{
    TagPickerFixture f;
    Field w(f, {});
    TagSelectorSheet* sheet = w.openSheet();
    // The table empties while the sheet is open (another window, a sync).
    f.deleteAllTagsThroughTheApp();
    // The sheet learns of this from its watch on the tags, because the deletion went through the
    // DAO and not through raw SQL.
    ASSERT_TRUE(test::waitUntil([&] { return sheet->state() == TagSelectorSheet::State::empty; }));
    EXPECT_TRUE(sheet->emptyView()->isVisibleTo(sheet));
    sheet->loadDefaultsButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return sheet->state() == TagSelectorSheet::State::listed; }));
    EXPECT_EQ(rowNames(*sheet).size(), 20);
    EXPECT_EQ(f.tagCount(), 20);
}

TEST(TagPicker, AFailingTagListLeavesTheEmptyAreaAndAnEmptySheet)
{
    TagPickerFixture f;
    // Breaks the table before the field exists, so its very first read fails.
    f.breakTagTable();
    Field w(f, {"tag_vegan"});
    w.settled();
    EXPECT_EQ(w.field->state(), TagPicker::State::failed);
    EXPECT_TRUE(w.field->chips().isEmpty());
    EXPECT_FALSE(w.field->prompt()->isVisibleTo(w.field));
    TagSelectorSheet* sheet = w.openSheet();
    EXPECT_EQ(sheet->state(), TagSelectorSheet::State::failed);
    EXPECT_FALSE(sheet->list()->isVisibleTo(sheet));
    // The failed state is kept apart from the empty one: neither the list nor the empty view
    // shows.
    EXPECT_FALSE(sheet->emptyView()->isVisibleTo(sheet));
    // The given tag_vegan has no chip now, yet a failed read must not be reported as a change of
    // the selection.
    EXPECT_TRUE(w.changes->isEmpty());
}

struct ColorCase {
    const char* name;
    std::optional<QString> text;
    std::optional<QRgb> expected; // none: the theme's primary colour
};

class TagPickerChipColor : public testing::TestWithParam<ColorCase> {};

// Six digits give an opaque colour, so "#4CAF50" becomes 0xFF4CAF50. With eight digits the first
// two are the alpha, 0x80 in "#804CAF50". A missing text and "#GREEN", which is no hex number,
// both give the theme's primary colour.
TEST_P(TagPickerChipColor, ReadsTheColourTextOrFallsBackToThePrimaryColour)
{
    auto window = test::themedWindow({400, 200});
    Tag tag;
    tag.id = "tag_x";
    tag.name = "X";
    tag.color = GetParam().text;
    // Lives on the stack with the window as parent, so it has to be declared after the window: it
    // is then destroyed first and the window does not try to delete it.
    TagPickerChip chip(tag, window.get());
    const QColor primary = themeOf(window.get())->colorScheme.primary;
    // Compares plain ARGB values, because QColor's own comparison also looks at how the colour is
    // stored.
    EXPECT_EQ(chip.color().rgba(), GetParam().expected.value_or(primary.rgba()));
}

INSTANTIATE_TEST_SUITE_P(TagPicker, TagPickerChipColor,
    testing::Values(ColorCase {"built_in_green", "#4CAF50", 0xFF4CAF50},
        ColorCase {"created_blue", "#2196F3", 0xFF2196F3}, ColorCase {"with_alpha", "#804CAF50", 0x804CAF50},
        ColorCase {"none", std::nullopt, std::nullopt}, ColorCase {"not_a_number", "#GREEN", std::nullopt}),
    [](const testing::TestParamInfo<ColorCase>& info) { return std::string(info.param.name); });

TEST(TagPicker, TheSheetIsDraggableOnlyAsABottomSheet)
{
    struct Case {
        const char* name;
        QSize window;
        bool draggable;
    };
    for (const Case& c : {Case {"narrow window", {480, 800}, true}, Case {"wide window", {1100, 800}, false}}) {
        SCOPED_TRACE(c.name);
        TagPickerFixture f;
        Field w(f, {}, c.window);
        TagSelectorSheet* sheet = w.openSheet();
        auto* drag = qobject_cast<AdaptiveDraggableSheet*>(AdaptiveSheet::of(sheet)->content());
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->isDraggable(), c.draggable);
        if (c.draggable) {
            EXPECT_DOUBLE_EQ(drag->extent(), 0.7);
            // A negative distance pulls the sheet up. Both drags are far longer than the 800 pixel
            // window is high, so the extent must stop at its limits, 0.9 above and 0.4 below.
            drag->dragBy(-2000);
            EXPECT_DOUBLE_EQ(drag->extent(), 0.9);
            drag->dragBy(4000);
            EXPECT_DOUBLE_EQ(drag->extent(), 0.4);
        }
    }
}

TEST(TagPicker, ThePromptAndTheAddButtonOpenTheSheet)
{
    TagPickerFixture f;
    Field w(f, {});
    w.settled();
    // The casts give both buttons one common pointer type, which the braced list needs.
    for (QAbstractButton* opener : {static_cast<QAbstractButton*>(w.field->prompt()),
             static_cast<QAbstractButton*>(w.field->addButton())}) {
        QTest::mouseClick(opener, Qt::LeftButton);
        QPointer<TagSelectorSheet> sheet = w.window->findChild<TagSelectorSheet*>();
        ASSERT_NE(sheet, nullptr);
        AdaptiveSheet::of(sheet)->finish();
        EXPECT_TRUE(sheet.isNull() || !sheet->isVisible());
        // deleteLater() normally waits for the event loop. Running it here removes the closed
        // sheet, so the second pass cannot find the old one with findChild().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(TagPicker, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        TagPickerFixture f;
        f.addTag("tag_date_night", "Date Night", 30, "#E91E63");
        Field w(f, {"tag_keto", "tag_vegan", "tag_quick", "tag_family", "tag_spicy", "tag_one_pot"}, {480, 760},
            brightness);
        w.field->setGeometry(16, 16, 360, 200);
        w.settled();
        test::saveScreenshot(w.window.get(), "tag_picker_chips_" + theme);

        // Not opened through openSheet(), which waits until loading is over and would miss the
        // loading picture.
        TagSelectorSheet* sheet = w.field->showTagSelector();
        test::saveScreenshot(w.window.get(), "tag_picker_loading_" + theme);
        ASSERT_TRUE(test::waitUntil([&] { return sheet->state() == TagSelectorSheet::State::listed; }));
        test::saveScreenshot(w.window.get(), "tag_picker_list_" + theme);
        sheet->searchBox()->setText("Date Night");
        test::saveScreenshot(w.window.get(), "tag_picker_filtered_" + theme);
        // "Date Night" is an existing name and hides the create row; "Date" is only part of one
        // and brings it up.
        sheet->searchBox()->setText("Date");
        test::saveScreenshot(w.window.get(), "tag_picker_create_row_" + theme);
        sheet->searchBox()->clear();
        f.deleteAllTagsThroughTheApp();
        ASSERT_TRUE(test::waitUntil([&] { return sheet->state() == TagSelectorSheet::State::empty; }));
        test::saveScreenshot(w.window.get(), "tag_picker_empty_view_" + theme);
        AdaptiveSheet::of(sheet)->finish();
        test::settle();
        // All chosen ids have lost their rows by now, so the field shows the prompt in place of
        // the chips.
        test::saveScreenshot(w.window.get(), "tag_picker_prompt_" + theme);
    }
}

} // namespace tag_picker_test
} // namespace quillmere
