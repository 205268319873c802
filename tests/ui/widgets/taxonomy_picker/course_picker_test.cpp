/*
 * Drives the course sheet and the course field against a real test database. A recipe has at most
 * one course, so a tapped or newly created row answers at once, and None reports that there is no
 * course. The sheet lists the built-ins and the custom rows of one cookbook, while the field
 * resolves a single id from any cookbook. Both work asynchronously, so tests wait for isLoading()
 * or isResolved() before they read results. The fixture is declared ahead of the sheet or field
 * that uses it, because the source points into it.
 */
#include "ui/widgets/taxonomy_picker/course_picker.h"

#include "support/screenshot.h"
#include "support/themed_window.h"
#include "taxonomy_picker_fixture.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/create_row.h"
#include "ui/widgets/progress_ring.h"
#include "ui/widgets/taxonomy_picker/taxonomy_field_box.h"
#include "ui/widgets/taxonomy_picker/taxonomy_list_model.h"
#include "ui/widgets/taxonomy_picker/taxonomy_picker_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace quillmere {
namespace course_picker_test {

using test::TaxonomyPickerFixture;

// Ids of the rows that the search has left, in display order. Comparing ids checks which entry is
// shown without depending on its name.
QStringList shownIds(const TaxonomyPickerSheet& sheet)
{
    QStringList ids;
    for (const TaxonomyItem& item : sheet.model()->items())
        ids << item.id;
    return ids;
}

// A course sheet inside a themed window, loaded.
struct CourseSheet {
    // hosted: inside the adaptive sheet of the window, as the openers show it.
    explicit CourseSheet(TaxonomySource source, QStringList selected = {}, Brightness brightness = Brightness::light,
        bool hosted = false)
        : window(test::themedWindow({480, 720}, brightness))
    {
        // Stores the sheet as well as returning it, since the tester below needs sheet->model()
        // whichever branch ran.
        const auto make = [&](QWidget* parent) {
            sheet = new TaxonomyPickerSheet(TaxonomyKind::Course, source, selected,
                TaxonomyPickerSheet::englishTexts(TaxonomyKind::Course), parent);
            return sheet;
        };
        if (hosted) {
            showAdaptiveSheet(window.get(), make);
        } else {
            // Without the adaptive sheet nothing sizes or shows the picker, so both are done here.
            make(window.get());
            sheet->resize(window->size());
            sheet->show();
        }
        // Watches the model from before the first load ends; a broken row signal aborts the
        // program in Fatal mode.
        tester = std::make_unique<QAbstractItemModelTester>(sheet->model(),
            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // The constructor returns while the sheet is still loading, so tests call this before they
    // count on custom rows.
    void load() { ASSERT_TRUE(test::waitUntil([this] { return !sheet->isLoading(); })); }

    // Declared first and so destroyed last: the tester goes before the window, which then deletes
    // the sheet as its child.
    std::unique_ptr<QWidget> window;
    TaxonomyPickerSheet* sheet = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// The order is part of the expectation: tests read dessert at 4 and main at 5, and custom rows
// start at 9.
const QStringList kBuiltInCourses = {"appetizer", "beverage", "breakfast", "brunch", "dessert", "main", "sauce",
    "side", "snack"};

TEST(CoursePicker, SheetListsBuiltInsInTableOrderThenTheRecipesCookbookByName)
{
    struct Case {
        const char* name;
        std::optional<QString> cookbook;
        QStringList custom;
    };
    // "family" gets its two rows by name, "Board Games Snack" before "Zucchini Night", although
    // the fixture inserts them the other way round. With no cookbook the sheet falls back to
    // "starter", whose one row is custom_course_4.
    for (const Case& c : {Case {"edited recipe's cookbook", "family", {"custom_course_1", "custom_course_2"}},
             Case {"no cookbook known", std::nullopt, {"custom_course_4"}}}) {
        SCOPED_TRACE(c.name);
        TaxonomyPickerFixture f;
        CourseSheet s(f.source(c.cookbook));
        // Reading must not finish inside the constructor; the ring has to be up until the rows
        // arrive.
        EXPECT_TRUE(s.sheet->isLoading());
        EXPECT_TRUE(s.sheet->spinner()->isVisibleTo(s.sheet));
        s.load();
        EXPECT_FALSE(s.sheet->spinner()->isVisibleTo(s.sheet));
        EXPECT_EQ(shownIds(*s.sheet), kBuiltInCourses + c.custom);
        EXPECT_EQ(s.sheet->model()->items().at(5).name, "Main Dish");
        EXPECT_FALSE(s.sheet->model()->items().at(5).isCustom);
        EXPECT_TRUE(s.sheet->model()->items().last().isCustom);
    }
}

TEST(CoursePicker, AFailedReadOfCustomCoursesLeavesTheBuiltInsSilently)
{
    TaxonomyPickerFixture f;
    // The tables have to be gone before the sheet is made, because it starts reading at once.
    f.breakCustomTables();
    CourseSheet s(f.source());
    // A failed read still has to end the loading state, otherwise this wait would time out. The
    // built-ins do not come from the renamed tables, so they remain.
    s.load();
    EXPECT_EQ(shownIds(*s.sheet), kBuiltInCourses);
    EXPECT_EQ(AppSnackbar::current(), nullptr);
}

TEST(CoursePicker, SearchNarrowsByNameAndOffersToCreateAnUnknownName)
{
    struct Case {
        const char* name;
        QString typed;
        QStringList shown;
        QString createLine; // empty: no create row
    };
    // The create row appears when the trimmed text is not empty and equals no loaded name,
    // ignoring case. "DISH" is part of two names but equals neither, so it gets both rows and the
    // offer. "Picnic" belongs to "other" and is not loaded here, so it can be created. Blanks trim
    // to nothing, which means no filter and no offer.
    const Case cases[] = {
        {"part of a name, any case", "DISH", {"main", "side"}, "Create \"\U0001F3F7\uFE0F DISH\""},
        {"a loaded name with blanks around it", " main dish ", {"main"}, {}},
        {"a custom name", "zucchini night", {"custom_course_2"}, {}},
        {"ids are not searched", "custom_course", {}, "Create \"\U0001F3F7\uFE0F custom_course\""},
        {"another cookbook's name", "Picnic", {}, "Create \"\U0001F3F7\uFE0F Picnic\""},
        {"blanks only", "   ", kBuiltInCourses + QStringList {"custom_course_1", "custom_course_2"}, {}},
    };
    TaxonomyPickerFixture f;
    CourseSheet s(f.source());
    s.load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.sheet->searchBox()->setText(c.typed);
        EXPECT_EQ(shownIds(*s.sheet), c.shown);
        EXPECT_EQ(s.sheet->noMatchesLabel()->isVisibleTo(s.sheet), c.shown.isEmpty());
        EXPECT_EQ(s.sheet->createRow()->isVisibleTo(s.sheet), !c.createLine.isEmpty());
        // Text of the create row is compared only where the row is expected to show.
        if (!c.createLine.isEmpty()) {
            EXPECT_EQ(s.sheet->createRow()->line(), c.createLine);
            EXPECT_EQ(s.sheet->createRow()->subtitle(), "Add as new course");
        }
    }
}

TEST(CoursePicker, TheCurrentCourseIsMarkedAndATappedRowAnswersItsId)
{
    TaxonomyPickerFixture f;
    CourseSheet s(f.source(), {"dessert"});
    s.load();
    // Row 4 is dessert in the unfiltered list and row 5 is main, its unmarked neighbour.
    const QModelIndex dessert = s.sheet->model()->index(4);
    EXPECT_TRUE(dessert.data(TaxonomyListModel::MarkedRole).toBool());
    EXPECT_FALSE(s.sheet->model()->index(5).data(TaxonomyListModel::MarkedRole).toBool());
    QSignalSpy answers(s.sheet, &TaxonomyPickerSheet::answered);
    // The search leaves "Zucchini Night" as row 0. Answering custom_course_2 then shows that a tap
    // uses the filtered rows; in the full list row 0 is appetizer.
    s.sheet->searchBox()->setText("zucc");
    // An item view takes mouse events on its viewport, and visualRect gives coordinates in that
    // viewport.
    QTest::mouseClick(s.sheet->list()->viewport(), Qt::LeftButton, {},
        s.sheet->list()->visualRect(s.sheet->model()->index(0)).center());
    ASSERT_EQ(answers.size(), 1);
    // Read as one string, where the category test reads the argument of the same signal as a list.
    EXPECT_EQ(answers.at(0).at(0).toString(), "custom_course_2");
}

TEST(CoursePicker, CreatingWritesTheRowAtOnceAndAnswersTheNewId)
{
    TaxonomyPickerFixture f;
    f.database().clock().setMs(1'700'000'000'123);
    CourseSheet s(f.source());
    s.load();
    QSignalSpy answers(s.sheet, &TaxonomyPickerSheet::answered);
    s.sheet->searchBox()->setText("  Late Dinner ");
    QTest::mouseClick(s.sheet->createRow(), Qt::LeftButton);
    // The answer comes after the write has ended, so the row can be read back right away. One
    // click both creates and answers, unlike the category sheet, which stays open.
    ASSERT_TRUE(test::waitUntil([&] { return !answers.isEmpty(); }));
    const QString id = answers.at(0).at(0).toString();
    EXPECT_TRUE(id.startsWith("custom_course_"));
    const auto row = test::await(f.dao().getEntryById<TaxonomyKind::Course>(id));
    ASSERT_TRUE(row);
    // The blanks around the typed name are gone in the stored row.
    EXPECT_EQ(row->name, "Late Dinner");
    EXPECT_EQ(row->cookbookId, "family");
    EXPECT_EQ(row->emoji, "\U0001F37D\uFE0F");
}

TEST(CoursePicker, CreatingANameTheCookbookAlreadyHasWritesNothingAndSaysSo)
{
    struct Case {
        const char* name;
        bool breakTable;
        QString toastStart;
    };
    // The first case clashes with the row inserted below, as "brand new" and "Brand New" count as
    // the same name. In the second the table is gone, so the write itself fails. Either way the
    // sheet must stay open with its text kept.
    for (const Case& c : {Case {"exists, other case", false, "Course \"brand new\" already exists"},
             Case {"write fails", true, "Your library could not be read or saved."}}) {
        SCOPED_TRACE(c.name);
        TaxonomyPickerFixture f;
        CourseSheet s(f.source());
        s.load();
        // Written elsewhere after the sheet loaded, so the create row still shows.
        TaxonomyCompanion<TaxonomyKind::Course> row = TaxonomyCompanion<TaxonomyKind::Course>::insert(
            "custom_course_9", "family", "Brand New");
        test::await(f.dao().insertEntry<TaxonomyKind::Course>(row));
        // Renamed after the insert above, which still needs the table.
        if (c.breakTable)
            f.breakCustomTables();
        QSignalSpy answers(s.sheet, &TaxonomyPickerSheet::answered);
        s.sheet->searchBox()->setText("brand new");
        ASSERT_TRUE(s.sheet->createRow()->isVisibleTo(s.sheet));
        s.sheet->create();
        ASSERT_TRUE(test::waitUntil([] { return AppSnackbar::current() != nullptr; }));
        // The start is enough for both cases, so a message may carry more text after it.
        EXPECT_TRUE(AppSnackbar::current()->message().startsWith(c.toastStart)) << AppSnackbar::current()->message().toStdString();
        EXPECT_TRUE(answers.isEmpty());
        EXPECT_EQ(s.sheet->searchBox()->text(), "brand new");
        // The stored "Brand New" is not counted, as 0 is expected with it in the table; a row in
        // the typed spelling would be. After a rename there is no table to count in, so that case
        // is left out.
        if (!c.breakTable)
            EXPECT_EQ(f.rowsNamed("custom_courses", "brand new"), 0);
        // The next pass waits for a current snackbar to appear, so this one has to be gone by then
        // or the wait would end on the old message.
        AppSnackbar::dismiss();
        test::settle();
    }
}

// None clears the course; a dismissed sheet leaves it as it was.
TEST(CoursePicker, NoneReportsNoCourseAndDismissingReportsNothing)
{
    struct Case {
        const char* name;
        bool pressNone;
        int reports;
    };
    for (const Case& c : {Case {"None", true, 1}, Case {"dismissed", false, 0}}) {
        SCOPED_TRACE(c.name);
        TaxonomyPickerFixture f;
        auto window = test::themedWindow({1000, 700});
        auto* field = new CoursePicker(f.source(), QString("main"), window.get());
        field->show();
        QSignalSpy changes(field, &CoursePicker::changed);
        // Clicking the box opens the sheet in the field's window at once, so it can be looked up
        // as a child right away.
        QTest::mouseClick(field->box(), Qt::LeftButton);
        auto* sheet = window->findChild<TaxonomyPickerSheet*>();
        ASSERT_NE(sheet, nullptr);
        // There is no wait for loading here, so None and dismissing have to work while the courses
        // may still be on their way.
        if (c.pressNone)
            QTest::mouseClick(sheet->noneButton(), Qt::LeftButton);
        else
            AdaptiveSheet::of(sheet)->finish();
        // Gives a report time to arrive before counting, which matters most where none is
        // expected.
        test::settle();
        ASSERT_EQ(changes.size(), c.reports);
        if (c.reports)
            EXPECT_EQ(changes.at(0).at(0).value<std::optional<QString>>(), std::nullopt);
    }
}

TEST(CoursePicker, FieldResolvesBuiltInThenAnyCookbooksRowElseTheIdItself)
{
    struct Case {
        const char* name;
        std::optional<QString> id;
        std::optional<TaxonomyItem> item;
    };
    // Built-ins come first, then a row of whatever cookbook, then the id as its own name, marked
    // custom and with the plate emoji. No id and an empty id both give no item, and the box then
    // shows its placeholder.
    const Case cases[] = {
        {"built-in", "main", TaxonomyItem {"main", "Main Dish", "\U0001F356", false}},
        {"another cookbook's row", "custom_course_3", TaxonomyItem {"custom_course_3", "Picnic", "\U0001F9FA", true}},
        {"nothing", "gone", TaxonomyItem {"gone", "gone", "\U0001F37D\uFE0F", true}},
        {"none", std::nullopt, std::nullopt},
        {"empty", QString(), std::nullopt},
    };
    TaxonomyPickerFixture f;
    auto window = test::themedWindow({480, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoursePicker field(f.source(), c.id, window.get());
        ASSERT_TRUE(test::waitUntil([&] { return field.isResolved(); }));
        EXPECT_EQ(field.item(), c.item);
        EXPECT_EQ(field.box()->showsPlaceholder(), !c.item);
    }
}

TEST(CoursePicker, AFailedLookUpShowsTheIdAndALateResultIsDropped)
{
    TaxonomyPickerFixture f;
    auto window = test::themedWindow({480, 200});
    CoursePicker field(f.source(), QString("custom_course_1"), window.get());
    // A newer value is given before the first look-up answers.
    field.setCourseId(QString("dessert"));
    ASSERT_TRUE(test::waitUntil([&] { return field.isResolved(); }));
    // Gives the look-up of custom_course_1 time to end after "dessert" has been resolved. Its
    // result belongs to an older value and must not replace the newer one.
    test::settle();
    EXPECT_EQ(field.item()->id, "dessert");

    f.breakCustomTables();
    // This row exists as "Zucchini Night", but the renamed table makes its look-up fail, so the
    // field ends with the id as the name.
    field.setCourseId(QString("custom_course_2"));
    EXPECT_EQ(field.item()->id, "dessert"); // the last result stays until the next one ends
    ASSERT_TRUE(test::waitUntil([&] { return field.isResolved(); }));
    EXPECT_EQ(field.item(), (TaxonomyItem {"custom_course_2", "custom_course_2", "\U0001F37D\uFE0F", true}));
}

// Saves each state in both themes. The order matters: the loading picture comes before load(), and
// the field is pictured last, once the sheet is hidden.
TEST(CoursePicker, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        TaxonomyPickerFixture f;
        CourseSheet s(f.source(), {"main"}, brightness, true);
        test::saveScreenshot(s.window.get(), "course_picker_loading_" + theme);
        s.load();
        test::saveScreenshot(s.window.get(), "course_picker_list_" + theme);
        s.sheet->searchBox()->setText("Di");
        test::saveScreenshot(s.window.get(), "course_picker_filtered_" + theme);
        s.sheet->searchBox()->setText("Dinner");
        test::saveScreenshot(s.window.get(), "course_picker_no_matches_" + theme);

        auto field = std::make_unique<CoursePicker>(f.source(), QString("custom_course_2"), s.window.get());
        // Sheet and field share one window, so the sheet is hidden before the field is pictured.
        AdaptiveSheet::of(s.sheet)->hide();
        field->setGeometry(16, 16, 440, 64);
        field->show();
        ASSERT_TRUE(test::waitUntil([&] { return field->isResolved(); }));
        test::saveScreenshot(s.window.get(), "course_picker_field_" + theme);
    }
}

} // namespace course_picker_test
} // namespace quillmere
