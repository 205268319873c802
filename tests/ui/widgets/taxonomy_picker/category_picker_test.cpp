/*
 * Drives the category sheet and the category field against a real test database. The sheet holds
 * an ordered list of selected ids that rows, chips and buttons change, and it answers with the
 * whole list when Done is pressed. The field reads a comma list, turns each id into an item and
 * reports a new comma list. Loading and look-ups end asynchronously, so tests wait for isLoading()
 * or isResolved() before reading results. The fixture is declared before the sheet or field in
 * each test, because the source points into it and it has to be destroyed last.
 */
#include "ui/widgets/taxonomy_picker/category_picker.h"

#include "support/screenshot.h"
#include "support/themed_window.h"
#include "taxonomy_picker_fixture.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/create_row.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/taxonomy_picker/taxonomy_field_box.h"
#include "ui/widgets/taxonomy_picker/taxonomy_list_model.h"
#include "ui/widgets/taxonomy_picker/taxonomy_picker_sheet.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace quillmere {
namespace category_picker_test {

using test::TaxonomyPickerFixture;

// Owns a window with one category sheet in it. The window deletes the sheet as its child, so sheet
// is a plain pointer that is valid as long as window is. The sheet is still loading when the
// constructor returns, so call load() before reading rows.
struct CategorySheet {
    // hosted: inside the adaptive sheet of the window, as the openers show it.
    explicit CategorySheet(TaxonomySource source, QStringList selected = {}, Brightness brightness = Brightness::light,
        bool hosted = false)
        : window(test::themedWindow({480, 760}, brightness))
    {
        // Both ways of showing the sheet go through this builder, which also stores the pointer.
        // It has to have run before the tester below is made, as that reads sheet->model().
        const auto make = [&](QWidget* parent) {
            sheet = new TaxonomyPickerSheet(TaxonomyKind::Category, source, selected,
                TaxonomyPickerSheet::englishTexts(TaxonomyKind::Category), parent);
            return sheet;
        };
        if (hosted) {
            showAdaptiveSheet(window.get(), make);
        } else {
            // Unhosted, the sheet is a bare child of the window with no layout around it, so it
            // has to be sized and shown by hand.
            make(window.get());
            sheet->resize(window->size());
            sheet->show();
        }
        // Attached before the first load ends, so the model's signals are checked during loading,
        // filtering and creating too. In Fatal mode an inconsistent model aborts the test program
        // instead of recording a failure.
        tester = std::make_unique<QAbstractItemModelTester>(sheet->model(),
            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // ASSERT_TRUE needs a function returning void, and on a timeout it leaves this function, not
    // the calling test.
    void load() { ASSERT_TRUE(test::waitUntil([this] { return !sheet->isLoading(); })); }
    QString createLine() const
    {
        // isVisibleTo asks whether the row would show if the sheet did, so the answer does not
        // depend on the window being on screen. An empty string stands for "no create row" in the
        // case tables.
        if (!sheet->createRow()->isVisibleTo(sheet))
            return {};
        return sheet->createRow()->line();
    }
    QStringList shownNames() const
    {
        QStringList names;
        // The model holds the rows left by the search, in display order, so comparing this list
        // checks filter and order together.
        for (const TaxonomyItem& item : sheet->model()->items())
            names << item.name;
        return names;
    }

    // Members are destroyed from the bottom up: the tester goes before the window, and so before
    // the model it watches.
    std::unique_ptr<QWidget> window;
    TaxonomyPickerSheet* sheet = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST(CategoryPicker, SheetListsTheSeventeenBuiltInsThenTheCookbooksCategoriesByName)
{
    TaxonomyPickerFixture f;
    CategorySheet s(f.source());
    s.load();
    const QList<TaxonomyItem>& items = s.sheet->model()->items();
    // 17 built-ins plus the two "family" rows make 19; the "other" row is left out. The built-ins
    // fill 0 to 16.
    ASSERT_EQ(items.size(), 19);
    EXPECT_EQ(items.first().id, "bean");
    EXPECT_EQ(items.at(16).id, "vegetable");
    EXPECT_EQ(items.at(3).name, "Burrito/Taco");
    // The fixture inserts Keto first and gives it the lower id, so Gluten-Free at 17 shows that
    // custom rows are sorted by name, not by id or insertion.
    EXPECT_EQ(items.at(17).name, "Gluten-Free");
    EXPECT_EQ(items.at(18).name, "Keto");
}

TEST(CategoryPicker, SearchMatchesLoadedNamesTrimmedAndIgnoringCase)
{
    struct Case {
        const char* name;
        QString typed;
        QStringList shown;
        QString createLine;
    };
    // The typed text has to be contained in a name, not the other way round: "Soups" finds nothing
    // although there is a built-in "Soup". A create line is expected for it because no loaded name
    // equals it, while "pasta" and "KETO" equal a name once blanks and case are ignored.
    const Case cases[] = {
        {"pasta with blanks around it", " pasta ", {"Pasta"}, {}},
        {"a name nothing contains", "Soups", {}, "Create \"\U0001F372 Soups\""},
        {"a custom name in another case", "KETO", {"Keto"}, {}},
    };
    TaxonomyPickerFixture f;
    CategorySheet s(f.source());
    s.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One sheet serves all cases, so each search has to start from the full list again: "KETO"
        // must find its row right after "Soups" emptied the list.
        s.sheet->searchBox()->setText(c.typed);
        EXPECT_EQ(s.shownNames(), c.shown);
        EXPECT_EQ(s.sheet->noMatchesLabel()->isVisibleTo(s.sheet), c.shown.isEmpty());
        EXPECT_EQ(s.createLine(), c.createLine);
    }
}

TEST(CategoryPicker, RowsToggleInSelectionOrderWithChipsClearAndDoneCount)
{
    TaxonomyPickerFixture f;
    // Kept ids: one of another cookbook and one that matches nothing, and a repeat held once.
    CategorySheet s(f.source(), {"custom_category_3", "pasta", "nowhere", "pasta"});
    s.load();
    EXPECT_EQ(s.sheet->selectedIds(), (QStringList {"custom_category_3", "pasta", "nowhere"}));
    // The sheet loads the rows of its own cookbook, so custom_category_3 of "other" shows its id
    // here and not "Holiday Baking". It looks just like "nowhere", which exists in no cookbook,
    // and both get the label emoji.
    EXPECT_EQ(s.sheet->chipLabels(),
        (QStringList {"\U0001F3F7\uFE0F custom_category_3", "\U0001F35D Pasta", "\U0001F3F7\uFE0F nowhere"}));
    EXPECT_EQ(s.sheet->doneButton()->text(), "Done (3)");
    // Row 10 is pasta while no search is active; the row numbers below rely on the list staying
    // unfiltered.
    EXPECT_TRUE(s.sheet->model()->index(10).data(TaxonomyListModel::MarkedRole).toBool());

    // Toggling off removes the id and toggling on appends it. From custom_category_3, pasta,
    // nowhere the steps give custom_category_3, nowhere; then bean at the end; then pasta after
    // bean.
    s.sheet->activateRow(10); // pasta off
    s.sheet->activateRow(0); // bean on, at the end
    s.sheet->activateRow(10); // pasta on again, after bean
    EXPECT_EQ(s.sheet->selectedIds(), (QStringList {"custom_category_3", "nowhere", "bean", "pasta"}));
    // A chip is removed by id, since "nowhere" has no row that could be toggled off.
    s.sheet->removeChip("nowhere");
    EXPECT_EQ(s.sheet->selectedIds(), (QStringList {"custom_category_3", "bean", "pasta"}));

    EXPECT_TRUE(s.sheet->clearButton()->isVisibleTo(s.sheet));
    QTest::mouseClick(s.sheet->clearButton(), Qt::LeftButton);
    EXPECT_TRUE(s.sheet->selectedIds().isEmpty());
    EXPECT_FALSE(s.sheet->clearButton()->isVisibleTo(s.sheet));
    EXPECT_EQ(s.sheet->doneButton()->text(), "Done");
    // Done with an empty selection is still an answer: the signal comes once, carrying an empty
    // list.
    QSignalSpy answers(s.sheet, &TaxonomyPickerSheet::answered);
    QTest::mouseClick(s.sheet->doneButton(), Qt::LeftButton);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers.at(0).at(0).toStringList(), QStringList());
}

TEST(CategoryPicker, CreatingSelectsTheNewCategoryClearsTheSearchAndStaysOpen)
{
    TaxonomyPickerFixture f;
    CategorySheet s(f.source(), {"bean"});
    s.load();
    QSignalSpy answers(s.sheet, &TaxonomyPickerSheet::answered);
    s.sheet->searchBox()->setText("Soups");
    QTest::mouseClick(s.sheet->createRow(), Qt::LeftButton);
    // Creating runs asynchronously and the list is read again, so both conditions are needed: the
    // new id is selected as the second one, and no load is under way when the rows are counted.
    ASSERT_TRUE(test::waitUntil([&] { return s.sheet->selectedIds().size() == 2 && !s.sheet->isLoading(); }));
    EXPECT_TRUE(answers.isEmpty());
    EXPECT_EQ(s.sheet->searchBox()->text(), "");
    const QString id = s.sheet->selectedIds().last();
    EXPECT_TRUE(id.startsWith("custom_category_"));
    EXPECT_EQ(s.sheet->chipLabels().last(), "\U0001F372 Soups");
    // The 19 rows from before plus the new one. The full count also shows that clearing the search
    // lifted the "Soups" filter.
    EXPECT_EQ(s.shownNames().size(), 20);
    // Read back through the DAO, so the test proves a stored row and not just a chip. The cookbook
    // is the source's default, "family".
    const auto row = test::await(f.dao().getEntryById<TaxonomyKind::Category>(id));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->cookbookId, "family");
}

TEST(CategoryPicker, CreatingAnExistingNameSaysSoInEnglish)
{
    TaxonomyPickerFixture f;
    // With no cookbook given, the sheet works on "starter", which is why the clashing row below is
    // written there.
    CategorySheet s(f.source(std::nullopt));
    s.load();
    TaxonomyCompanion<TaxonomyKind::Category> row = TaxonomyCompanion<TaxonomyKind::Category>::insert(
        "custom_category_9", "starter", "Date Night");
    // Inserted after the sheet has loaded, so the sheet's own list does not hold the name and the
    // clash comes up when creating.
    test::await(f.dao().insertEntry<TaxonomyKind::Category>(row));
    s.sheet->searchBox()->setText(" date night ");
    s.sheet->create();
    ASSERT_TRUE(test::waitUntil([] { return AppSnackbar::current() != nullptr; }));
    // The message quotes the typed text, trimmed but in the typed case, not the stored "Date
    // Night". The search box keeps its blanks, as a failed create leaves the input alone.
    EXPECT_EQ(AppSnackbar::current()->message(), "Category \"date night\" already exists");
    EXPECT_EQ(s.sheet->searchBox()->text(), " date night ");
    // The current snackbar is reached through a static call and not through this sheet, so it is
    // put away here before another test looks for one.
    AppSnackbar::dismiss();
    test::settle();
}

TEST(CategoryPicker, FieldReadsTheCommaListAndResolvesEachIdOnItsOwn)
{
    struct Case {
        const char* name;
        std::optional<QString> text;
        QStringList names;
    };
    // Pieces are split at commas and kept as they are, so "a, b" gives an id " b" with its leading
    // blank. Unlike the sheet, the field finds rows of other cookbooks: custom_category_3 resolves
    // to "Holiday Baking". An id that matches nothing becomes its own name.
    const Case cases[] = {
        {"empty pieces dropped", "a,,b,", {"a", "b"}},
        {"pieces not trimmed", "a, b", {"a", " b"}},
        {"built-in, another cookbook's row, unknown", "soup,custom_category_3,zz", {"Soup", "Holiday Baking", "zz"}},
        {"none", std::nullopt, {}},
        {"empty", QString(), {}},
    };
    TaxonomyPickerFixture f;
    auto window = test::themedWindow({480, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A stack object with a parent: it is destroyed at the end of each pass, before the
        // window, and so takes itself out of the window's children.
        CategoryPicker field(f.source(), c.text, window.get());
        ASSERT_TRUE(test::waitUntil([&] { return field.isResolved(); }));
        QStringList names;
        for (const TaxonomyItem& item : field.items())
            names << item.name;
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(field.box()->shownTexts(), c.names);
        // The leading emoji is that of the first item, or the label emoji when there are no items.
        EXPECT_EQ(field.box()->leadingText(), c.names.isEmpty() ? "\U0001F3F7\uFE0F" : field.items().first().emoji);
    }
}

TEST(CategoryPicker, AFailedLookUpFallsBackToTheIdWithTheLabelEmoji)
{
    TaxonomyPickerFixture f;
    // Done before the field is made, because the constructor starts the look-up.
    f.breakCustomTables();
    auto window = test::themedWindow({480, 200});
    CategoryPicker field(f.source(), QString("custom_category_1,pasta"), window.get());
    ASSERT_TRUE(test::waitUntil([&] { return field.isResolved(); }));
    // custom_category_1 is "Keto" in the fixture, but with the table gone it falls back to its id
    // and counts as custom. The built-in next to it still resolves, so one failed id does not
    // spoil the others.
    EXPECT_EQ(field.items(), (QList<TaxonomyItem> {{"custom_category_1", "custom_category_1", "\U0001F3F7\uFE0F", true},
                                 {"pasta", "Pasta", "\U0001F35D", false}}));
}

// Done with nothing selected clears the categories; a dismissed sheet leaves them.
TEST(CategoryPicker, DoneReportsTheJoinedIdsOrNoneAndDismissingReportsNothing)
{
    struct Case {
        const char* name;
        bool clearFirst;
        bool dismiss;
        int reports;
        std::optional<QString> reported;
    };
    // Done reports once even if the selection is unchanged, with the ids joined in selection
    // order. An empty selection is reported as no value, not as an empty string.
    const Case cases[] = {
        {"done", false, false, 1, QString("pasta,custom_category_3")},
        {"done with nothing selected", true, false, 1, std::nullopt},
        {"dismissed", false, true, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TaxonomyPickerFixture f;
        auto window = test::themedWindow({1000, 700});
        auto* field = new CategoryPicker(f.source(), QString("pasta,custom_category_3"), window.get());
        field->show();
        QSignalSpy changes(field, &CategoryPicker::changed);
        QTest::mouseClick(field->box(), Qt::LeftButton);
        // The sheet is looked up right after the click, so opening it must not be delayed.
        auto* sheet = window->findChild<TaxonomyPickerSheet*>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return !sheet->isLoading(); }));
        if (c.clearFirst)
            QTest::mouseClick(sheet->clearButton(), Qt::LeftButton);
        // finish() closes the surrounding sheet without an answer from the picker.
        if (c.dismiss)
            AdaptiveSheet::of(sheet)->finish();
        else
            QTest::mouseClick(sheet->doneButton(), Qt::LeftButton);
        // Lets closing and reporting run to the end first. The dismissed case expects no signal,
        // so there is nothing it could wait for.
        test::settle();
        ASSERT_EQ(changes.size(), c.reports);
        // The first entry may be read only when there is one; the dismissed case has none.
        if (c.reports)
            EXPECT_EQ(changes.at(0).at(0).value<std::optional<QString>>(), c.reported);
    }
}

// A narrow sheet: the chips wrap onto new runs inside the width and the title is cut with an ellipsis.
TEST(CategoryPicker, ChipsWrapOntoNewRunsAndALongTitleEndsInAnEllipsis)
{
    TaxonomyPickerFixture f;
    CategorySheet s(f.source(), {"pasta", "custom_category_1", "custom_category_2", "chicken-steak-meat", "soup", "nowhere"});
    // The constructor gave the sheet the window's width of 480, so it is narrowed afterwards,
    // which makes the chips lay themselves out again.
    s.sheet->resize(260, 700);
    s.load();
    test::settle();
    // Each of the six selected ids has a chip, including "nowhere", which has no row.
    const QList<QToolButton*> chips = s.sheet->findChildren<QToolButton*>("categoryChip");
    ASSERT_EQ(chips.size(), 6);
    QSet<int> runs;
    for (const QToolButton* chip : chips) {
        // Chips of one run share their y, so the number of different values is the number of runs.
        // Geometry is in the parent's coordinates, so the right edge can be compared with the
        // parent's width.
        runs.insert(chip->y());
        EXPECT_LE(chip->geometry().right(), chip->parentWidget()->width()) << chip->text().toStdString();
    }
    EXPECT_GE(runs.size(), 2);
    const auto* title = s.sheet->findChild<ElidedLabel*>("taxonomySheetTitle");
    ASSERT_NE(title, nullptr);
    ASSERT_FALSE(title->visibleLines().isEmpty());
    EXPECT_TRUE(title->visibleLines().first().endsWith(QChar(0x2026))) << title->visibleLines().first().toStdString();

    auto window = test::themedWindow({480, 300});
    CategoryPicker field(f.source(), QString("pasta,custom_category_1,custom_category_2,chicken-steak-meat,soup"),
        window.get());
    // The field wraps in its own box and is checked apart from the sheet, at 240 pixels and with
    // labels for chips.
    field.setGeometry(8, 8, 240, 200);
    field.show();
    ASSERT_TRUE(test::waitUntil([&] { return field.isResolved(); }));
    test::settle();
    QSet<int> fieldRuns;
    for (const QLabel* chip : field.box()->findChildren<QLabel*>("taxonomyFieldChip"))
        fieldRuns.insert(chip->y());
    EXPECT_GE(fieldRuns.size(), 2);
}

// Saves one picture per state and theme; the theme in the file name keeps the second pass from
// overwriting the first. Hosted sheets are used so the pictures show the surrounding adaptive
// sheet.
TEST(CategoryPicker, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        TaxonomyPickerFixture f;
        CategorySheet s(f.source(), {"pasta", "custom_category_1", "nowhere"}, brightness, true);
        // The picture of the loading state has to be taken before load() waits it away.
        test::saveScreenshot(s.window.get(), "category_picker_loading_" + theme);
        s.load();
        test::saveScreenshot(s.window.get(), "category_picker_chips_" + theme);
        s.sheet->searchBox()->setText("sa");
        test::saveScreenshot(s.window.get(), "category_picker_filtered_" + theme);
        s.sheet->searchBox()->setText("Soups");
        test::saveScreenshot(s.window.get(), "category_picker_no_matches_" + theme);
        // "past" is part of "Pasta" but equals no name, so the matching row and the create row
        // show together.
        s.sheet->searchBox()->setText("past");
        test::saveScreenshot(s.window.get(), "category_picker_create_row_" + theme);
        s.sheet->searchBox()->clear();

        auto field = std::make_unique<CategoryPicker>(f.source(), QString("pasta,custom_category_1,soup"), s.window.get());
        // The field shares the window with the sheet, which is hidden so that it does not cover
        // the field in the picture.
        AdaptiveSheet::of(s.sheet)->hide();
        field->setGeometry(16, 16, 440, 64);
        field->show();
        ASSERT_TRUE(test::waitUntil([&] { return field->isResolved(); }));
        test::saveScreenshot(s.window.get(), "category_picker_field_" + theme);
    }
}

} // namespace category_picker_test
} // namespace quillmere
