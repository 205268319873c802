/*
 * Clicks settings rows and checks what opens, or that nothing does when the row's page is missing.
 * The cases cross each entry that is neither a picker nor a switch with a page that exists or not,
 * and with a touch layout, a wide one, and a wide one whose pane is hidden. SetUp() turns the case
 * into a page table and flow hooks before open() builds the screen, and the test then reads the
 * router, the pane, the sheet and the recorded flows. Two plain tests at the end run over the
 * app's own screens instead, for the list of enabled rows and the colour of the delete row.
 */
#include "settings_screen_fixture.h"

#include "support/param_name.h"
#include "theme/theme_context.h"
#include "ui/screens/settings/settings_pane.h"
#include "ui/screens/settings/settings_tile.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/touch_row.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace settings_hub_test {

using E = SettingsEntryId;

// Indexed by the integer value of the id, so the order has to follow the enum. An id added to the
// enum needs its name at the same position here, or later cases get wrong names and the last one
// reads past the end.
const char* const kEntryNames[] = {"Theme", "ThemeMode", "Language", "TextSize", "NutritionDisplay", "WeekStart", "SurpriseMe",
    "QuickAccess", "IngredientLayout", "Measurements", "Allergies", "Pantry", "ShoppingCategories", "Trash", "Notifications",
    "ManageTags", "ManageCourses", "ManageCategories", "Family", "Export", "Import", "RestoreDefaults", "DeleteData", "About"};

// Touch opens the window at 700, the other two at 1280. Dialog is the wide layout again, with its
// pane hidden by the test itself.
enum class Where { Touch, Pane, Dialog };

struct HubCase {
    std::string name;
    E id;
    bool exists;
    Where where;
};

// Each entry kept gives six cases, two page states times three places. The pieces join into names
// such as PantryMissingPane.
std::vector<HubCase> hubCases()
{
    std::vector<HubCase> cases;
    for (E id : allSettingsEntries()) {
        const SettingsEntryKind kind = settingsEntry(id).kind;
        // The test has no branch for these kinds: past its switch it expects a page on the router,
        // in the pane or in a sheet.
        if (kind == SettingsEntryKind::Picker || kind == SettingsEntryKind::Switch)
            continue;
        for (bool exists : {true, false}) {
            for (Where where : {Where::Touch, Where::Pane, Where::Dialog}) {
                const char* place = where == Where::Touch ? "Touch" : where == Where::Pane ? "Pane" : "Dialog";
                cases.push_back({std::string(kEntryNames[int(id)]) + (exists ? "Built" : "Missing") + place, id, exists, where});
            }
        }
    }
    return cases;
}

// The settings screen over a page table the test fills: a stand-in page for the entry's route (or
// its hook) when the case says it exists, nothing else beyond the screen itself.
class SettingsHub : public SettingsScreenTest, public ::testing::WithParamInterface<HubCase> {
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // Replaces the settings page that the base set-up registered, so that the screen reads
        // m_hubPages. The lambda runs only when open() pushes the route, which is why the table
        // and the hooks can still be filled below.
        m_pages.registerPage(Route::Settings, [this](const RouteMatch&, const QVariant&, QWidget* parent) {
            return new SettingsScreen(*m_context, m_hubPages, m_flows, parent);
        });
        const SettingsEntry& entry = settingsEntry(GetParam().id);
        // A missing page means that both the table and the hooks stay empty.
        if (!GetParam().exists)
            return;
        // The route is optional. Entries without one depend on a hook from the switch below.
        if (entry.route) {
            m_hubPages.registerPage(*entry.route, [](const RouteMatch&, const QVariant&, QWidget* parent) {
                return stubPage(parent);
            });
        }
        // Keeps the widget each flow was started from, so the test can check the number of calls
        // and the argument together.
        const auto record = [this](QWidget* from) { m_flowsStarted.append(from); };
        switch (entry.id) {
        // Unlike the four flows below, this hook builds and returns a page.
        case E::Pantry: m_flows.pantryPage = [](QWidget* parent) { return stubPage(parent); }; break;
        case E::Export: m_flows.exportData = record; break;
        case E::Import: m_flows.importData = record; break;
        case E::RestoreDefaults: m_flows.restoreDefaultRecipes = record; break;
        case E::DeleteData: m_flows.deleteData = record; break;
        default: break;
        }
    }

    static QWidget* stubPage(QWidget* parent)
    {
        auto* page = new QWidget(parent);
        // The pane and dialog checks recognise the page by this name.
        page->setObjectName(QStringLiteral("stubPage"));
        return page;
    }

    // Holds the case's own page at most, while m_pages keeps the app's real screens.
    PageFactory m_hubPages;
    QList<QWidget*> m_flowsStarted;
};

TEST_P(SettingsHub, ARowIsEnabledExactlyWhenItsPageExistsAndOpensItWhereTheLayoutSays)
{
    const HubCase& c = GetParam();
    const SettingsEntry& entry = settingsEntry(c.id);
    SettingsScreen* screen = open(c.where == Where::Touch ? 700 : 1280);
    // Stops here if the widths no longer fall on either side of the layout change, since the
    // checks below would then test the wrong layout.
    ASSERT_EQ(screen->isWide(), c.where != Where::Touch);
    QWidget* row = screen->row(c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->isEnabled(), c.exists);
    EXPECT_EQ(row->toolTip(), c.exists ? QString() : QStringLiteral("Not available in this version yet"));
    // The touch layout draws an entry as a touch row, the wide one as a list row.
    EXPECT_EQ(qobject_cast<TouchRow*>(row) != nullptr, c.where == Where::Touch);
    // Done before the click: without a visible pane the wide layout is expected to open the page
    // in a sheet.
    if (c.where == Where::Dialog)
        screen->twoPane()->pane()->hide();

    // Taken once the settings page is open, so an unchanged location and depth mean that the click
    // left the router alone.
    const QString before = m_router.currentLocation();
    const qsizetype depthBefore = m_router.stack().size();
    QTest::mouseClick(row, Qt::LeftButton);
    settle();
    // Null in the touch layout, which has no two-pane view.
    SettingsPane* pane = screen->twoPane() ? screen->twoPane()->pane() : nullptr;
    if (!c.exists) {
        EXPECT_EQ(m_router.currentLocation(), before);
        EXPECT_EQ(m_router.stack().size(), depthBefore);
        EXPECT_EQ(openSheet(), nullptr);
        // Depth 1 is the pane's own content; an opened page makes it 2, as the Pane branch below
        // expects.
        if (pane)
            EXPECT_EQ(pane->depth(), 1);
        EXPECT_TRUE(m_flowsStarted.isEmpty());
        return;
    }
    switch (entry.kind) {
    case SettingsEntryKind::Flow:
        // One call exactly, with the screen as its argument, in all three places.
        EXPECT_EQ(m_flowsStarted, QList<QWidget*>{screen});
        EXPECT_EQ(m_router.currentLocation(), before);
        return;
    case SettingsEntryKind::About:
        // Both layouts push the about page on the app's router.
        EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/about"));
        return;
    default:
        break;
    }
    if (c.where == Where::Touch) {
        ASSERT_EQ(m_router.stack().size(), depthBefore + 1);
        // An entry with a route is checked by its location; one without has to sit on the stack as
        // a page builder.
        if (entry.route)
            EXPECT_EQ(m_router.currentLocation(), routeLocation(*entry.route));
        else
            EXPECT_TRUE(m_router.current().pageBuilder) << "the pantry has no route: its page is pushed";
    } else if (c.where == Where::Pane) {
        EXPECT_EQ(m_router.stack().size(), depthBefore);
        ASSERT_EQ(pane->depth(), 2);
        ASSERT_NE(pane->topPage(), nullptr);
        EXPECT_EQ(pane->topPage()->objectName(), QStringLiteral("stubPage"));
    } else {
        EXPECT_EQ(m_router.stack().size(), depthBefore);
        AdaptiveSheet* sheet = openSheet();
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(sheet->findChild<QWidget*>(QStringLiteral("stubPage")), nullptr);
        // The entry's maximum size is an upper limit, so a smaller sheet passes. The check for a
        // width above zero keeps an empty sheet from passing too.
        EXPECT_LE(sheet->surface()->width(), entry.maxSize.width());
        EXPECT_LE(sheet->surface()->height(), entry.maxSize.height());
        EXPECT_GT(sheet->surface()->width(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRow, SettingsHub, ::testing::ValuesIn(hubCases()), ParamName());

// Runs on the base fixture, where no flow hook is set. The five entries left out of the list,
// Pantry, Export, Import, RestoreDefaults and DeleteData, are the ones that SetUp() above serves
// through hooks. The vectors are compared whole, so the page order counts as well.
TEST_F(SettingsScreenTest, WithTheAppsOwnScreensOnlyTheBuiltPagesAreOpen)
{
    SettingsScreen* screen = open(700);
    std::vector<E> enabled;
    for (E id : allSettingsEntries()) {
        if (screen->row(id)->isEnabled())
            enabled.push_back(id);
    }
    EXPECT_EQ(enabled, (std::vector<E>{E::Theme, E::ThemeMode, E::Language, E::TextSize, E::NutritionDisplay, E::WeekStart,
                           E::SurpriseMe, E::QuickAccess, E::IngredientLayout, E::Measurements, E::Allergies,
                           E::ShoppingCategories, E::Trash, E::Notifications, E::ManageTags, E::ManageCourses,
                           E::ManageCategories, E::Family, E::About}));
    // The nutrition page keeps the shell around it in the touch layout: it is its route.
    QTest::mouseClick(screen->row(E::NutritionDisplay), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/settings/nutrition"));
}

TEST_F(SettingsScreenTest, DeleteDataIsDrawnInTheErrorColourInBothLayouts)
{
    SettingsScreen* screen = open(700);
    auto* touch = qobject_cast<TouchRow*>(screen->row(E::DeleteData));
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->titleLabel()->inkColor(), appColors(touch).danger);
    m_window->resize(1280, 800);
    settle();
    // The row is asked for again after the resize, because the wide layout draws the entry with a
    // different widget.
    auto* tile = qobject_cast<SettingsTile*>(screen->row(E::DeleteData));
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isDestructive());
}

} // namespace settings_hub_test
