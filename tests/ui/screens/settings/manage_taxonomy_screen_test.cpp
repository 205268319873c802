// The category and course pages from one table of their differences, over a real library file.
#include "../../shell_fixture.h"

#include "database/app_database.h"
#include "providers/database_providers.h"
#include "router/route_table.h"
#include "support/await_task.h"
#include "support/param_name.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/manage_taxonomy_screen.h"
#include "ui/screens/settings/taxonomy_entry_dialog.h"
#include "ui/screens/settings/taxonomy_entry_model.h"
#include "ui/widgets/accent_fab.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace manage_taxonomy_screen_test {

struct KindCase {
    const char* name;
    TaxonomyKind kind;
    Route route;
    // Put into the raw SQL with arg(), because a table name cannot be a bound parameter.
    const char* table;
    // In display order. Built-in rows come first, so an index here is also the row in the model,
    // and the size is the row of the first custom entry.
    QStringList builtInIds;
    const char* idPrefix;
    // Code points as toUcs4 returns them, since one visible emoji can need several.
    QList<uint> defaultEmoji;
    const char* title;
    const char* fabLabel;
    // A built-in row and its German name.
    const char* germanId;
    const char* germanName;
};

const KindCase kCategories{"Categories", TaxonomyKind::Category, Route::ManageCategories, "custom_categories",
    {"bean", "beverage", "bread", "burrito-taco", "casserole", "chicken-steak-meat", "dessert", "fish", "fruit", "muffin",
        "pasta", "rice", "salad", "sandwich", "sauce", "soup", "vegetable"},
    "custom_category_", {0x1F4C1}, "Manage Categories", "Add Category", "muffin", "Muffin"};
// The default emoji here is two code points, a symbol followed by a variation selector, so
// comparing a single character would not be enough.
const KindCase kCourses{"Courses", TaxonomyKind::Course, Route::ManageCourses, "custom_courses",
    {"appetizer", "beverage", "breakfast", "brunch", "dessert", "main", "sauce", "side", "snack"}, "course_",
    {0x1F37D, 0xFE0F}, "Manage Courses", "Add Course", "main", "Hauptgericht"};

// Nothing is seeded: the built-in entries are not rows of the custom table. A fresh library has an
// empty table while the page already lists them.
class TaxonomyScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }

    // Drops a toast left by the test before the shell goes, as the current one is shared through a
    // static call.
    void TearDown() override
    {
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    AppDatabase& db() { return m_context->database().database(); }

    // Writes straight to the table, past the page and its rules. The tests call it before open(),
    // so the first load already includes the row. The emoji is a fixed 'x', which makes a later
    // change to the default easy to see.
    void addCustom(const KindCase& kind, const QString& id, const QString& cookbook, const QString& name)
    {
        await(db().customStatement(QStringLiteral("INSERT INTO %1 (id, cookbook_id, name, emoji) VALUES (?, ?, ?, 'x')")
                                       .arg(QString::fromLatin1(kind.table)),
            {id, cookbook, name}));
    }

    // Returns the rows of all cookbooks, not just the open one, each as id, cookbook, name and
    // emoji. Sorting by id keeps comparisons stable, and a NULL reads as an empty string.
    QList<QVariantList> stored(const KindCase& kind)
    {
        const ResultSet rows = await(db().customSelect(
            QStringLiteral("SELECT id, cookbook_id, name, emoji FROM %1 ORDER BY id").arg(QString::fromLatin1(kind.table))));
        QList<QVariantList> out;
        for (const ResultRow& row : rows) {
            QVariantList values;
            for (int column = 0; column < 4; ++column)
                values.append(sqlconv::readText(row.at(column)).value_or(QString()));
            out.append(values);
        }
        return out;
    }

    // Waits for loading to end so that the rows can be read at once. A missing screen is recorded
    // as a failure but still returned as null, which callers have to check.
    ManageTaxonomyScreen* open(const KindCase& kind)
    {
        m_router.push(routeLocation(kind.route));
        settle();
        auto* screen = m_window->findChild<ManageTaxonomyScreen*>();
        EXPECT_NE(screen, nullptr);
        if (screen)
            EXPECT_TRUE(waitUntil([screen] { return !screen->isLoading(); }));
        return screen;
    }

    QStringList shownIds(ManageTaxonomyScreen* screen)
    {
        QStringList ids;
        for (const TaxonomyEntryRow& row : screen->model()->rows())
            ids.append(row.id);
        return ids;
    }

    // A hidden sheet may still exist as an object, so only visible ones count; null means that no
    // entry dialog is open.
    TaxonomyEntryDialog* dialog()
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                if (auto* found = sheet->findChild<TaxonomyEntryDialog*>())
                    return found;
        }
        return nullptr;
    }

    // Presses the first button with this object name in a visible sheet and lets the result
    // settle. False means there was none, so asserting on it also proves that the question was
    // asked.
    bool click(const char* button)
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (!sheet->isVisible())
                continue;
            if (auto* target = sheet->findChild<QPushButton*>(QString::fromLatin1(button))) {
                target->click();
                settle();
                return true;
            }
        }
        return false;
    }

    // The first row with exactly this name, built-in ones included, or -1. Tests poll it for both
    // directions: zero or more once an entry has arrived, below zero once it has gone.
    int rowOf(ManageTaxonomyScreen* screen, const QString& name)
    {
        const auto& rows = screen->model()->rows();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].name == name)
                return i;
        }
        return -1;
    }

    // Empty when no toast is showing, so it can be polled without a null check.
    QString toast() { return AppSnackbar::current() ? AppSnackbar::current()->message() : QString(); }
};

// ShellTest already brings in the test base class, so the parameter is added through the interface
// and not through TestWithParam.
class TaxonomyKinds : public TaxonomyScreenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TaxonomyKinds, ListsTheLockedBuiltInsThenThisCookbooksOwnInByteOrder)
{
    const KindCase& kind = GetParam();
    for (const char* name : {"apple", "Banana", "Zucchini", "\u00C4pfel", "Dessert"})
        addCustom(kind, QStringLiteral("c_") + QString::fromUtf8(name), QStringLiteral("starter"), QString::fromUtf8(name));
    // A sixth row that belongs to another cookbook. The page must leave it out, which is why the
    // count below adds five: 17 + 5 = 22 categories, 9 + 5 = 14 courses.
    addCustom(kind, QStringLiteral("elsewhere"), QStringLiteral("other"), QStringLiteral("Other book"));
    ManageTaxonomyScreen* screen = open(kind);
    ASSERT_NE(screen, nullptr);
    QAbstractItemModelTester tester(screen->model(), QAbstractItemModelTester::FailureReportingMode::Warning);

    const QList<TaxonomyEntryRow>& rows = screen->model()->rows();
    ASSERT_EQ(rows.size(), kind.builtInIds.size() + 5);
    EXPECT_EQ(shownIds(screen).mid(0, kind.builtInIds.size()), kind.builtInIds);
    QStringList customNames;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The flag must be set on precisely the leading rows, so a custom entry can neither mix
        // with the built-ins nor be locked.
        EXPECT_EQ(rows[i].builtIn, i < kind.builtInIds.size()) << i;
        if (!rows[i].builtIn)
            customNames.append(rows[i].name);
    }
    // Bytes, not letters, decide: capitals (B is 0x42, Z is 0x5A) come before the small a (0x61),
    // and the UTF-8 form of Ä starts with 0xC3, after all of ASCII.
    EXPECT_EQ(customNames, (QStringList{"Banana", "Dessert", "Zucchini", "apple", QString::fromUtf8("\u00C4pfel")}));
    // Built-in rows give nothing to edit or delete.
    screen->editEntry(0);
    screen->deleteEntry(0);
    settle();
    EXPECT_EQ(dialog(), nullptr);
    // Counts hidden sheets as well, so neither call may even have created one.
    EXPECT_EQ(m_window->findChildren<AdaptiveSheet*>().size(), 0);
}

TEST_P(TaxonomyKinds, AddTrimsTheNameStoresTheDefaultEmojiAndKeepsTheDialogForABlankName)
{
    const KindCase& kind = GetParam();
    ManageTaxonomyScreen* screen = open(kind);
    ASSERT_NE(screen, nullptr);
    screen->addEntry();
    settle();
    TaxonomyEntryDialog* add = dialog();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->emojiField()->text().toUcs4(), kind.defaultEmoji);
    add->nameField()->setText(QStringLiteral("   "));
    add->confirmButton()->click();
    settle();
    EXPECT_EQ(dialog(), add);
    // The blank name was stopped before the database, not written and then removed.
    EXPECT_TRUE(stored(kind).isEmpty());

    add->nameField()->setText(QStringLiteral("  Gluten-Free  "));
    // An emoji of spaces only counts as none, so the stored row has to carry the default of its
    // kind.
    add->emojiField()->setText(QStringLiteral("  "));
    add->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return rowOf(screen, QStringLiteral("Gluten-Free")) >= 0; }));
    const QList<QVariantList> rows = stored(kind);
    ASSERT_EQ(rows.size(), 1);
    // Only the prefix is compared; the rest of the id is left open.
    EXPECT_TRUE(rows[0][0].toString().startsWith(QString::fromLatin1(kind.idPrefix))) << rows[0][0].toString().toStdString();
    EXPECT_EQ(rows[0][1], QStringLiteral("starter"));
    EXPECT_EQ(rows[0][2], QStringLiteral("Gluten-Free"));
    EXPECT_EQ(rows[0][3].toString().toUcs4(), kind.defaultEmoji);
}

TEST_P(TaxonomyKinds, EditAndDeleteWorkOnTheCustomRow)
{
    const KindCase& kind = GetParam();
    addCustom(kind, QStringLiteral("c1"), QStringLiteral("starter"), QStringLiteral("Old"));
    ManageTaxonomyScreen* screen = open(kind);
    ASSERT_NE(screen, nullptr);
    screen->editEntry(rowOf(screen, QStringLiteral("Old")));
    settle();
    TaxonomyEntryDialog* edit = dialog();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->nameField()->text(), QStringLiteral("Old"));
    edit->nameField()->setText(QStringLiteral(" New "));
    // The row was inserted with 'x', so clearing the field must replace that with the default and
    // not keep the old value.
    edit->emojiField()->setText(QString());
    edit->confirmButton()->click();
    // The match is exact, so finding "New" also shows that the spaces typed around it were
    // trimmed.
    ASSERT_TRUE(waitUntil([&] { return rowOf(screen, QStringLiteral("New")) >= 0; }));
    EXPECT_EQ(stored(kind).at(0).at(3).toString().toUcs4(), kind.defaultEmoji);

    screen->deleteEntry(rowOf(screen, QStringLiteral("New")));
    settle();
    ASSERT_TRUE(click("choiceDialogConfirm"));
    ASSERT_TRUE(waitUntil([&] { return rowOf(screen, QStringLiteral("New")) < 0; }));
    EXPECT_TRUE(stored(kind).isEmpty());
    // With the table empty again, just the built-in rows remain.
    EXPECT_EQ(screen->model()->rowCount(), kind.builtInIds.size());
}

TEST_P(TaxonomyKinds, AFailedAddSaysSoAndKeepsTheDialogWithWhatWasTyped)
{
    const KindCase& kind = GetParam();
    ManageTaxonomyScreen* screen = open(kind);
    ASSERT_NE(screen, nullptr);
    // Set up after loading, so the page opens normally and the insert alone fails.
    await(db().customStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'disk refused'); END")
                                   .arg(QString::fromLatin1(kind.table))));
    screen->addEntry();
    settle();
    TaxonomyEntryDialog* add = dialog();
    ASSERT_NE(add, nullptr);
    add->nameField()->setText(QStringLiteral("Mine"));
    add->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toast().startsWith(QStringLiteral("Something went wrong")); })) << toast().toStdString();
    // The dialog may close only after a successful write. The same pointer, the typed name and an
    // enabled button together mean that the user can simply try again.
    EXPECT_EQ(dialog(), add);
    EXPECT_EQ(add->nameField()->text(), QStringLiteral("Mine"));
    EXPECT_TRUE(add->confirmButton()->isEnabled());
}

TEST_P(TaxonomyKinds, TheAddControlIsInTheTitleBarFrom600AndFloatsBelow)
{
    const KindCase& kind = GetParam();
    ManageTaxonomyScreen* screen = open(kind);
    ASSERT_NE(screen, nullptr);
    // The two widths on either side of the limit: 599 shows the floating button and 600 the one in
    // the title bar, never both.
    for (const auto& [width, titleBar] : {std::pair{599.0, false}, std::pair{600.0, true}}) {
        // Sets the width the layout decides by without resizing the real window.
        screen->setWindowWidthOverride(width);
        EXPECT_EQ(screen->addButton()->isVisibleTo(screen), titleBar) << width;
        EXPECT_EQ(screen->addFab()->isVisibleTo(screen), !titleBar) << width;
    }
    EXPECT_EQ(screen->menuButton()->isVisibleTo(screen), true);
}

// Restore Defaults asks first, naming the count, and deletes this cookbook's entries all or none.
TEST_P(TaxonomyKinds, RestoreDefaultsAsksThenDeletesOnlyThisCookbooksEntries)
{
    const KindCase& kind = GetParam();
    addCustom(kind, QStringLiteral("c1"), QStringLiteral("starter"), QStringLiteral("A"));
    addCustom(kind, QStringLiteral("c2"), QStringLiteral("starter"), QStringLiteral("B"));
    // Belongs to another cookbook: the question must speak of two entries, and this one must
    // survive each step.
    addCustom(kind, QStringLiteral("c3"), QStringLiteral("other"), QStringLiteral("C"));
    ManageTaxonomyScreen* screen = open(kind);
    ASSERT_NE(screen, nullptr);

    screen->restoreDefaults();
    // The question does not appear within the call itself, so it is awaited before its text is
    // read.
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QWidget*>(QStringLiteral("choiceDialog")) != nullptr; }));
    auto* message = m_window->findChild<QLabel*>(QStringLiteral("choiceDialogMessage"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("Delete 2 custom entries? The built-in ones stay."));
    ASSERT_TRUE(click("choiceDialogDecline"));
    // Declining leaves all three rows, the two of this cookbook and the foreign one.
    EXPECT_EQ(stored(kind).size(), 3);

    // Refuses only c2, so deleting c1 by itself would succeed. A count of three afterwards
    // therefore proves that the whole deletion is undone when one row fails.
    await(db().customStatement(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON %1 WHEN old.id = 'c2' "
                                              "BEGIN SELECT RAISE(ABORT, 'disk refused'); END")
                                   .arg(QString::fromLatin1(kind.table))));
    screen->restoreDefaults();
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QWidget*>(QStringLiteral("choiceDialog")) != nullptr; }));
    ASSERT_TRUE(click("choiceDialogConfirm"));
    ASSERT_TRUE(waitUntil([&] { return toast().startsWith(QStringLiteral("Something went wrong")); })) << toast().toStdString();
    EXPECT_EQ(stored(kind).size(), 3);
    // Clears the error so that the next toast read is the one from the next attempt.
    AppSnackbar::dismiss();

    await(db().customStatement(QStringLiteral("DROP TRIGGER refuse")));
    screen->restoreDefaults();
    ASSERT_TRUE(waitUntil([&] { return m_window->findChild<QWidget*>(QStringLiteral("choiceDialog")) != nullptr; }));
    ASSERT_TRUE(click("choiceDialogConfirm"));
    ASSERT_TRUE(waitUntil([&] { return toast() == QStringLiteral("Custom items deleted, defaults restored"); })) << toast().toStdString();
    // Compared as a whole row, so the other cookbook's entry must be not just present but
    // unchanged.
    EXPECT_EQ(stored(kind), (QList<QVariantList>{{"c3", "other", "C", "x"}}));
    ASSERT_TRUE(waitUntil([&] { return screen->model()->rowCount() == kind.builtInIds.size(); }));
    // Needed because the next wait is for the same text: the old toast would satisfy it at once
    // and the last step would prove nothing.
    AppSnackbar::dismiss();

    // Nothing of its own left: no question, only the toast.
    screen->restoreDefaults();
    ASSERT_TRUE(waitUntil([&] { return toast() == QStringLiteral("Custom items deleted, defaults restored"); }));
    EXPECT_EQ(m_window->findChild<QWidget*>(QStringLiteral("choiceDialog")), nullptr);
}

// Runs each test of this fixture twice, once per kind.
INSTANTIATE_TEST_SUITE_P(Kinds, TaxonomyKinds, ::testing::Values(kCategories, kCourses), ParamName());

// Tests belong to the fixture they name, so deriving from TaxonomyKinds reuses its helpers without
// repeating its tests in German. It also means that this class needs its own instantiation below.
class GermanTaxonomyKinds : public TaxonomyKinds {
protected:
    QString language() const override { return QStringLiteral("de"); }
};

TEST_P(GermanTaxonomyKinds, BuiltInsAreTranslatedWhereTheCatalogueHasANameAndCustomNamesNever)
{
    const KindCase& kind = GetParam();
    // Deliberately the same word as the English name of a built-in entry, to show that translation
    // goes by entry and not by text.
    addCustom(kind, QStringLiteral("c1"), QStringLiteral("starter"), QStringLiteral("Dessert"));
    ManageTaxonomyScreen* screen = open(kind);
    ASSERT_NE(screen, nullptr);
    const QList<TaxonomyEntryRow>& rows = screen->model()->rows();
    // Built-ins lead the list, so the index is the row: muffin is row 9 of the categories, main is
    // row 5 of the courses.
    const int at = int(kind.builtInIds.indexOf(QString::fromLatin1(kind.germanId)));
    EXPECT_EQ(rows.at(at).name, QString::fromUtf8(kind.germanName));
    EXPECT_EQ(rows.at(kind.builtInIds.indexOf(QStringLiteral("dessert"))).name, QStringLiteral("Nachtisch"));
    // The only custom entry comes last and keeps its typed name, while the built-in dessert above
    // it reads Nachtisch.
    EXPECT_EQ(rows.last().name, QStringLiteral("Dessert"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GermanTaxonomyKinds, ::testing::Values(kCategories, kCourses), ParamName());

} // namespace manage_taxonomy_screen_test
