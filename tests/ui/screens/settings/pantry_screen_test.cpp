// The pantry page over a real preference file: the staples, the search, adding and removing
// names, Clear All behind its question, and how the settings open it.
#include "../../shell_fixture.h"

#include "router/route_table.h"
#include "services/shopping/pantry_service.h"
#include "support/param_name.h"
#include "support/preference_file.h"
#include "support/screenshot.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/settings/manage_shopping_categories_screen.h"
#include "ui/screens/settings/pantry_name_row.h"
#include "ui/screens/settings/pantry_screen.h"
#include "ui/screens/settings/settings_entry_table.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/screens/settings/settings_screen.h"
#include "ui/screens/settings/settings_two_pane.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/toolbar_icon_button.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace pantry_screen_test {

using Screen = quillmere::PantryScreen;

QStringList staplesBut(int missing)
{
    return Screen::commonStaples().mid(missing);
}

// Has the same name as the page it tests. Inside this namespace the plain name means the fixture,
// which is why the page is written as Screen throughout.
class PantryScreen : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
    }

    void TearDown() override
    {
        // The snackbar is reached through a static call and not through the fixture, so it is put
        // away here, before the base class tears down.
        AppSnackbar::dismiss();
        ShellTest::TearDown();
    }

    // Names go into the pantry before the page is built, so the page starts with them. With an
    // empty list nothing is written, and the test for blank names relies on that to find no key on
    // disk.
    Screen* open(const QStringList& names = {}, int windowWidth = 1200)
    {
        if (!names.isEmpty())
            EXPECT_TRUE(m_context->pantry().addItems(names).ok);
        m_window->resize(windowWidth, 800);
        AppContext& context = *m_context;
        // Pushes the page from a factory instead of its route, so it stands alone without the
        // settings screen. The lambda refers to the context object itself, so it stays usable
        // after open() has returned.
        m_router.pushPage([&context](QWidget* parent) { return new Screen(context, parent); });
        settle();
        auto* screen = m_window->findChild<Screen*>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    // Reads the file and not the service. An invalid result means the key was never written, while
    // the text [] means a pantry that was emptied.
    QVariant storedText() const
    {
        return storedOnDisk(m_dir.filePath(QStringLiteral("preferences.ini")), QStringLiteral("pantry_items"));
    }
    // The stored JSON array read back as a list.
    QStringList stored() const
    {
        QStringList names;
        // A missing key becomes an empty text, which parses to no array and so to an empty list.
        // Use storedText() where that must be told apart from a stored empty array.
        for (const QJsonValue& value : QJsonDocument::fromJson(storedText().toString().toUtf8()).array())
            names.append(value.toString());
        return names;
    }

    // A sheet that has been answered may still be a child of the window, so hidden ones are passed
    // over. Null means that no question is open.
    AdaptiveSheet* dialog() const
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                return sheet;
        }
        return nullptr;
    }

    static QStringList chipLabels(const Screen* screen)
    {
        QStringList labels;
        for (const QPushButton* chip : screen->stapleChips())
            labels.append(chip->text());
        return labels;
    }
};

struct StaplesCase {
    const char* name;
    int present; // leading staples in the pantry; -1 for an empty pantry
    // Expected number of chips: one for each missing staple, but at most 20.
    int chips;
    // Expected only when the pantry holds at least one name and more than three staples are
    // missing.
    bool addAll;
};

class PantryStaples : public PantryScreen, public ::testing::WithParamInterface<StaplesCase> {};

TEST_P(PantryStaples, ChipsForTheFirstTwentyMissingAndAddAllOnlyWithNamesAndMoreThanThreeMissing)
{
    const StaplesCase& c = GetParam();
    // The value 0 would give an empty list just like -1. A name that is no staple is put in for
    // it, which makes a pantry that has a name but lacks every staple.
    QStringList names = c.present < 0 ? QStringList{} : Screen::commonStaples().mid(0, c.present);
    if (c.present == 0)
        names = {QStringLiteral("saffron")};
    Screen* screen = open(names);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->stapleChips().size(), c.chips);
    const QWidget* staples = screen->findChild<QWidget*>(QStringLiteral("pantryStaples"));
    // isVisibleTo() asks whether the widget would show along with the page, so the answer does not
    // depend on the state of the window around it.
    EXPECT_EQ(staples->isVisibleTo(screen), c.chips > 0);
    EXPECT_EQ(screen->addAllButton()->isVisibleTo(screen), c.addAll);
    // The chips start at the first missing staple. With the leading 32 present that is index 32,
    // and max() turns the -1 of the empty pantry into index 0.
    if (c.chips > 0)
        EXPECT_EQ(chipLabels(screen).first(), Screen::commonStaples().at(std::max(c.present, 0)));
}

// There are 36 staples. With 32 present four are missing, which is enough for the add-all button;
// with 33 present three are missing, which is not. The empty pantry misses all 36 and still gets
// no button, as it has no name yet.
INSTANTIATE_TEST_SUITE_P(Cases, PantryStaples,
    ::testing::Values(StaplesCase{"EmptyPantry", -1, 20, false}, StaplesCase{"NoStapleButANameFirst", 0, 20, true},
        StaplesCase{"FourMissing", 32, 4, true}, StaplesCase{"ThreeMissing", 33, 3, false},
        StaplesCase{"NoneMissing", 36, 0, false}),
    ParamName());

TEST_F(PantryScreen, TheSearchShowsForMoreThanTenNamesAndTheCountKeepsCountingThemAll)
{
    QStringList ten;
    // Ten names is the largest pantry without a search field, and the name added below makes it
    // eleven.
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("spice %1").arg(i));
    Screen* screen = open(ten);
    EXPECT_FALSE(screen->searchField()->isVisibleTo(screen));
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("10 items"));
    screen->addName(QStringLiteral("Sumac"));
    settle();
    ASSERT_TRUE(screen->searchField()->isVisibleTo(screen));
    // The query is in capitals while the names are stored in lower case, so this also checks that
    // case is ignored. No "spice" name contains "su", which leaves one match out of eleven.
    screen->searchField()->setText(QStringLiteral("SU"));
    settle();
    EXPECT_EQ(screen->shownNames(), QStringList{"sumac"});
    ASSERT_EQ(screen->rows().size(), 1);
    EXPECT_EQ(screen->rows().first()->name(), QStringLiteral("sumac"));
    EXPECT_EQ(screen->countLabel()->text(), QStringLiteral("11 items"));
    // The query outlives the reload after a change.
    screen->addName(QStringLiteral("sugar"));
    settle();
    // The new name matches the query that is still in the field, so the filtered list grows to
    // two, in alphabetical order.
    EXPECT_EQ(screen->shownNames(), (QStringList{"sugar", "sumac"}));
}

TEST_F(PantryScreen, TheFieldAndTheChipsAddNamesTrimmedAndLowerCased)
{
    Screen* screen = open();
    EXPECT_TRUE(screen->emptyState()->isVisibleTo(screen));
    EXPECT_FALSE(screen->menuButton()->isVisibleTo(screen));
    screen->addField()->setText(QStringLiteral("   "));
    QTest::keyClick(screen->addField(), Qt::Key_Return);
    settle();
    EXPECT_TRUE(screen->names().isEmpty());
    EXPECT_FALSE(storedText().isValid()) << "a blank name writes nothing";

    screen->addField()->setText(QStringLiteral("  Smoked Paprika "));
    QTest::keyClick(screen->addField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(screen->names(), QStringList{"smoked paprika"});
    EXPECT_TRUE(screen->addField()->text().isEmpty());
    ASSERT_FALSE(screen->stapleChips().isEmpty());
    // The typed name leaves salt as the first chip. After that chip is clicked, black pepper moves
    // up to the front.
    EXPECT_EQ(screen->stapleChips().first()->text(), QStringLiteral("salt"));
    screen->stapleChips().first()->click();
    settle();
    // Salt was added last but comes first: the page and the file both keep the names in
    // alphabetical order, not in the order of adding.
    EXPECT_EQ(screen->names(), (QStringList{"salt", "smoked paprika"}));
    EXPECT_EQ(stored(), (QStringList{"salt", "smoked paprika"}));
    EXPECT_FALSE(screen->emptyState()->isVisibleTo(screen));
    EXPECT_TRUE(screen->menuButton()->isVisibleTo(screen));
    EXPECT_EQ(chipLabels(screen).first(), QStringLiteral("black pepper"));
}

TEST_F(PantryScreen, AddAllStaplesAddsTheMissingOnesAndSaysHowMany)
{
    Screen* screen = open({QStringLiteral("salt"), QStringLiteral("flour"), QStringLiteral("ghee")});
    ASSERT_TRUE(screen->addAllButton()->isVisibleTo(screen));
    screen->addAllButton()->click();
    settle();
    ASSERT_NE(AppSnackbar::current(), nullptr);
    // Salt and flour are already there, so 36 - 2 = 34 staples are added. Together with the three
    // names from the start that makes 37.
    EXPECT_EQ(AppSnackbar::current()->message(), QStringLiteral("Added 34 staples to pantry"));
    EXPECT_EQ(screen->names().size(), 37);
    EXPECT_TRUE(screen->stapleChips().isEmpty());
    QStringList expected = Screen::commonStaples();
    expected.append(QStringLiteral("ghee"));
    // The staples are not listed alphabetically, as salt comes before black pepper, so the
    // expected list is sorted to match the file.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(stored(), expected);
}

TEST_F(PantryScreen, TheCloseButtonAndALeftwardDragRemoveANameAndAShortDragDoesNot)
{
    Screen* screen = open({QStringLiteral("capers"), QStringLiteral("miso"), QStringLiteral("tahini")});
    ASSERT_EQ(screen->rows().size(), 3);
    // Rows follow the alphabetical order, so index 1 is miso. Later steps ask the screen for its
    // rows again, since a removal may rebuild them.
    PantryNameRow* miso = screen->rows().at(1);
    QTest::mouseClick(miso, Qt::LeftButton, {}, miso->closeButtonRect().center());
    settle();
    EXPECT_EQ(screen->names(), (QStringList{"capers", "tahini"}));

    // Presses near the right edge, moves left once by the given distance and releases. The move
    // event is built by hand so that it reports the left button as held down, which is what makes
    // it a drag.
    auto drag = [this](PantryNameRow* row, int distance) {
        const QPoint start(row->width() - 60, row->height() / 2);
        QTest::mousePress(row, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, start - QPoint(distance, 0), row->mapToGlobal(start - QPoint(distance, 0)),
            Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(row, &move);
        QTest::mouseRelease(row, Qt::LeftButton, {}, start - QPoint(distance, 0));
        settle();
    };
    // With miso gone, index 1 is tahini. A drag of 40 pixels is too short to remove it, while one
    // of half the row's width is enough.
    drag(screen->rows().at(1), 40);
    EXPECT_EQ(screen->names(), (QStringList{"capers", "tahini"}));
    drag(screen->rows().at(1), screen->rows().at(1)->width() / 2);
    EXPECT_EQ(screen->names(), QStringList{"capers"});
    EXPECT_EQ(stored(), QStringList{"capers"});
}

TEST_F(PantryScreen, ClearAllEmptiesThePantryOnlyWhenTheQuestionIsAnsweredClear)
{
    Screen* screen = open({QStringLiteral("capers"), QStringLiteral("miso")});
    // Asks directly the first time and declines; the second round goes through the menu and
    // confirms. Both ways must lead to the same question.
    screen->clearAfterAsking();
    settle();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_NE(dialog()->findChild<QLabel*>(QStringLiteral("choiceDialogMessage")), nullptr);
    dialog()->findChild<QPushButton*>(QStringLiteral("choiceDialogDecline"))->click();
    settle();
    EXPECT_EQ(screen->names().size(), 2);

    screen->openMenu();
    settle();
    auto* entry = m_window->findChild<QWidget*>(QStringLiteral("menu-item"));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton);
    settle();
    ASSERT_NE(dialog(), nullptr);
    auto* clear = dialog()->findChild<QPushButton*>(QStringLiteral("choiceDialogConfirm"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), QStringLiteral("Clear"));
    clear->click();
    settle();
    EXPECT_TRUE(screen->names().isEmpty());
    EXPECT_TRUE(screen->emptyState()->isVisibleTo(screen));
    EXPECT_FALSE(screen->menuButton()->isVisibleTo(screen));
    // Clearing leaves an empty array in the file and does not remove the key.
    EXPECT_EQ(storedText().toString(), QStringLiteral("[]"));
}

// The settings screen as the app registers it: both pages open from their rows, in the pane
// when wide and on top of the app when narrow.
struct OpenCase {
    const char* name;
    SettingsEntryId entry;
    // At 1280 the settings show two panes and at 700 a single one, which decides where the page is
    // expected.
    int width;
};

class PantryFromSettings : public PantryScreen, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(PantryFromSettings, TheRowOpensTheRealPage)
{
    const OpenCase& c = GetParam();
    m_window->resize(c.width, 800);
    settle();
    // Goes through the real route and a click on the row, unlike open(), so the registered screens
    // and the row's wiring are under test.
    m_router.push(routeLocation(Route::Settings));
    settle();
    auto* settings = m_window->findChild<SettingsScreen*>();
    ASSERT_NE(settings, nullptr);
    QWidget* row = settings->row(c.entry);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isEnabled());
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
    // The two pages are of different types, so both are held as a QWidget to share the checks
    // below.
    QWidget* page = c.entry == SettingsEntryId::Pantry ? static_cast<QWidget*>(m_window->findChild<Screen*>())
                                                       : m_window->findChild<ManageShoppingCategoriesScreen*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    if (settings->isWide()) {
        ASSERT_NE(settings->twoPane(), nullptr);
        EXPECT_EQ(settings->twoPane()->pane()->topPage(), page);
    } else {
        // Three pages are stacked here: the one the app started with, the settings, and the page
        // that was opened.
        EXPECT_EQ(m_router.stack().size(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PantryFromSettings,
    ::testing::Values(OpenCase{"PantryInThePane", SettingsEntryId::Pantry, 1280},
        OpenCase{"PantryPushedWhenNarrow", SettingsEntryId::Pantry, 700},
        OpenCase{"ShoppingCategoriesInThePane", SettingsEntryId::ShoppingCategories, 1280},
        OpenCase{"ShoppingCategoriesPushedWhenNarrow", SettingsEntryId::ShoppingCategories, 700}),
    ParamName());

// --- Screenshots ---

struct ShotCase {
    const char* name;
    ThemeMode mode;
    int width;
    // Chooses between twelve names and none. Twelve is above the ten at which the search field is
    // still hidden, so the full pictures include it.
    bool full;
};

class PantryShots : public PantryScreen, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(PantryShots, FullAndEmpty)
{
    const ShotCase& c = GetParam();
    apply(AppColorTheme::quillmere, c.mode);
    const QStringList names = c.full ? QStringList{QStringLiteral("salt"), QStringLiteral("olive oil"), QStringLiteral("capers"),
                                           QStringLiteral("miso"), QStringLiteral("tahini"), QStringLiteral("sumac"),
                                           QStringLiteral("rice"), QStringLiteral("eggs"), QStringLiteral("honey"),
                                           QStringLiteral("butter"), QStringLiteral("garlic powder"), QStringLiteral("soy sauce")}
                                     : QStringList{};
    if (!names.isEmpty())
        ASSERT_TRUE(m_context->pantry().addItems(names).ok);
    m_window->resize(c.width, 800);
    settle();
    // Wide windows show the page inside the settings, narrow ones on its own. The table uses 1280
    // and 390, well to either side of this limit.
    if (c.width >= 900) {
        // In the settings pane, as the app shows it on a wide window.
        m_router.push(routeLocation(Route::Settings));
        settle();
        auto* settings = m_window->findChild<SettingsScreen*>();
        ASSERT_NE(settings, nullptr);
        settings->activate(SettingsEntryId::Pantry);
        settle();
    } else {
        // The names were stored above, so none are passed here and open() only sizes the window
        // and pushes the page.
        open({}, c.width);
    }
    ASSERT_NE(m_window->findChild<Screen*>(), nullptr);
    // State, width and theme are all part of the name, as in pantry_full_390_light, so none of the
    // six cases replaces another's picture.
    const QString name = QStringLiteral("pantry_%1_%2_%3")
                             .arg(c.full ? QStringLiteral("full") : QStringLiteral("empty"))
                             .arg(c.width)
                             .arg(c.mode == ThemeMode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
    EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Themes, PantryShots,
    ::testing::Values(ShotCase{"FullLight390", ThemeMode::light, 390, true}, ShotCase{"EmptyDark390", ThemeMode::dark, 390, false},
        ShotCase{"FullDark1280", ThemeMode::dark, 1280, true}, ShotCase{"EmptyLight1280", ThemeMode::light, 1280, false},
        ShotCase{"FullLight1280", ThemeMode::light, 1280, true}, ShotCase{"EmptyLight390", ThemeMode::light, 390, false}),
    ParamName());

} // namespace pantry_screen_test
