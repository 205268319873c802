// The places where texts were cut, controls squeezed or icons drawn a few pixels wide, read as a
// user sees them: under the application's own theme and style sheet, in light and dark, in a
// window 800 and 1600 wide, at the pixel ratio the program runs at (its ctest entries run it at
// 1 and at 2). One table per kind of fault; each place leaves a screenshot.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QVariantAnimation>

#include "database/shopping_dao.h"
#include "router/navigator_scope.h"
#include "screens/import/import_preview_fixture.h"
#include "support/readable_layout.h"
#include "support/screenshot.h"
#include "support/themed_window.h"
#include "support/wizard_library.h"
#include "ui/screens/editor/editor_nutrition_section.h"
#include "ui/screens/import/import_preview_card.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/shopping/shopping_list_generator_launch.h"
#include "ui/screens/shopping/shopping_list_generator_screen.h"
#include "ui/screens/shopping/wizard_bottom_bar.h"
#include "ui/screens/shopping/wizard_review_page.h"
#include "ui/screens/shopping/wizard_selection_page.h"
#include "ui/shell_fixture.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/new_cookbook_chooser/new_cookbook_chooser.h"
#include "ui/widgets/tag_picker/tag_list_model.h"
#include "ui/widgets/tag_picker/tag_selector_sheet.h"
#include "utils/responsive.h"
#include "widgets/tag_picker/tag_picker_fixture.h"

using namespace quillmere;
using namespace quillmere::test;

namespace readable_layout_test {

// The import preview shows this text both as a recipe's description and as a step, so one long
// paragraph tests two places of the same card.
const QString kLongStep = QStringLiteral(
    "Whisk the eggs with the sugar until pale and thick, then fold in the sifted flour in three parts, "
    "keeping as much air in the batter as you can; pour it into the lined tin, smooth the top and bake "
    "for twenty-five minutes until golden, springy and pulling away from the sides of the tin.");

// One place on screen, built in its own window (or the shell's): what to look at, and what keeps
// it alive until the check is done.
struct Place {
    // The checks look inside this widget. Null means that the place could not be built, and
    // forEachPlace stops on it.
    QWidget* root = nullptr;
    // The window is what the screenshot takes, and its size is what the tag sheet test works out
    // its room from.
    QWidget* window = nullptr;
    // A shared_ptr<void> still runs the deleter of the type it was made from, so each builder can
    // keep a different bundle alive. It stays empty for the shell's window, which the fixture
    // owns.
    std::shared_ptr<void> keep;
};

// The builders share one signature, so a table can name them by member pointer. Each gives back a
// place that is already settled and ready to be measured.
class ReadableLayout : public ShellTest {
public:
    void SetUp() override
    {
        // The base class comes first, because the page registry and the context used below are set
        // up there.
        ShellTest::SetUp();
        registerScreens(m_pages, *m_context);
        // A query that reads no table, awaited so that the database has answered once before a
        // builder needs it.
        await(db().customSelect(QStringLiteral("SELECT 1")));
    }
    void TearDown() override
    {
        // The toast goes, and what it leaves pending runs, before the base class takes the shell
        // down.
        AppSnackbar::dismiss();
        settle();
        ShellTest::TearDown();
    }

    AppDatabase& db() { return m_context->database().database(); }

    static Brightness brightnessOf(ThemeMode mode) { return mode == ThemeMode::dark ? Brightness::dark : Brightness::light; }

    Place cookbookChooser(int width, ThemeMode mode)
    {
        // Members are destroyed in reverse order: first the task, then the window, then the guard
        // and the router that the window was attached to. Keep the window below those two.
        struct Keep {
            AppRouter router{QStringLiteral("/cookbooks")};
            NavigationGuard guard;
            std::unique_ptr<QWidget> window;
            std::optional<QCoro::Task<void>> task;
        };
        auto keep = std::make_shared<Keep>();
        keep->window = themedWindow({width, 900}, brightnessOf(mode));
        Navigator::attach(keep->window.get(), keep->router, keep->guard);
        // The task is stored rather than awaited, because the chooser has to stay open while it is
        // looked at.
        keep->task.emplace(showNewCookbookChooser(keep->window.get()));
        settle();
        auto* chooser = keep->window->findChild<NewCookbookChooser*>();
        // The sheet's surface is the root, not the chooser inside it, so the frame around the
        // content is checked too. A chooser that did not open gives null here.
        return {chooser ? AdaptiveSheet::of(chooser)->surface() : nullptr, keep->window.get(), keep};
    }

    Place importPreview(int width, ThemeMode mode)
    {
        auto keep = std::make_shared<ImportPreviewHarness>(brightnessOf(mode), QSize(width, 900));
        // The first record is long in title, description and steps, with one short step beside the
        // long ones; the second has no ingredients and no description.
        ImportedRecipe record(QStringLiteral("Sponge cake with a very long title that needs two lines in the card"),
            {QStringLiteral("4 eggs"), QStringLiteral("120 g sugar")}, {kLongStep, kLongStep, QStringLiteral("Cool.")});
        record.description = kLongStep;
        ImportPreviewScreen* screen = keep->open({record, ImportedRecipe(QStringLiteral("Plain"), {}, {kLongStep})});
        // Opens the first card, so that its long texts are part of what is measured.
        screen->toggleExpanded(0);
        settle();
        return {screen, keep->window.get(), keep};
    }

    // Unlike the other builders, this one works in the shell's window, so forEachPlace has to
    // clear the wizard away after each round.
    Place shoppingReview(int width, ThemeMode mode)
    {
        apply(AppColorTheme::quillmere, mode);
        m_window->resize(width, 900);
        WizardLibrary library(db());
        // exchange returns the old value and sets the flag in one step. The first call reads false
        // and fills the library; the later widths and themes of the same test read true and reuse
        // the rows, so no recipe or list is added twice.
        if (!std::exchange(m_libraryAdded, true)) {
            library.addRecipe(QStringLiteral("pie"), QStringLiteral("Apple Pie"),
                {{"6", nullptr, "apples"}, {"1", "cup", "sugar"}, {"2", "cup", "flour"}});
            for (const char* name : {"Shopping List", "Weekend party at the lake house with the whole family", "Costco",
                     "Farmers' market", "Pantry top-up", "Birthday"})
                library.addList(QString::fromLatin1(name).toLower().remove(u' '), QString::fromLatin1(name));
        }
        auto task = launchShoppingListGenerator(new QWidget(m_window.get()), *m_context, QStringLiteral("pie"), 1.0);
        await(std::move(task));
        settle();
        auto* screen = m_window->findChild<ShoppingListGeneratorScreen*>();
        if (!screen)
            return {};
        // The lists arrive after the screen does, so the click that moves on to the review has to
        // wait for them.
        waitUntil([&] { return screen->model().lists().has_value(); });
        screen->selectionPage()->bottomBar()->button()->click();
        settle();
        return {screen->reviewPage(), m_window.get(), {}};
    }

    Place twoLineToast(int width, ThemeMode mode)
    {
        // Held as a shared_ptr from the start, so that the same pointer can serve as the place's
        // keep.
        std::shared_ptr<QWidget> window = themedWindow({width, 900}, brightnessOf(mode));
        AppSnackbar::successWithAction(window.get(),
            QStringLiteral("Sponge cake was added to your shopping list"), QStringLiteral("View"), [] {});
        SnackbarToast* toast = AppSnackbar::current();
        // Jumps to the end of the toast's animation, so the toast is measured where it comes to
        // rest and not on its way in.
        toast->animation()->setCurrentTime(toast->animation()->duration());
        settle();
        return {toast, window.get(), window};
    }

    Place tagSheet(int width, ThemeMode mode)
    {
        // The window is declared last and so destroyed first: the sheet inside it was opened on
        // the dao of the tags fixture, which must outlive it.
        struct Keep {
            TagPickerFixture tags;
            std::unique_ptr<QWidget> window;
        };
        auto keep = std::make_shared<Keep>();
        keep->window = themedWindow({width, 900}, brightnessOf(mode));
        TagSelectorSheet* sheet = TagSelectorSheet::open(keep->window.get(), keep->tags.dao(), {}, {});
        // Measuring before the state leaves loading would see the placeholder and not the rows.
        waitUntil([sheet] { return sheet->state() != TagSelectorSheet::State::loading; });
        settle();
        return {AdaptiveSheet::of(sheet)->surface(), keep->window.get(), keep};
    }

    Place nutritionSection(int width, ThemeMode mode)
    {
        std::shared_ptr<QWidget> window = themedWindow({width, 900}, brightnessOf(mode));
        auto* section = new EditorNutritionSection(window.get());
        section->setNutrition(NutritionData{.calories = 420, .protein = 21, .carbohydrates = 38, .fat = 17});
        // No layout places the section, so it gets its geometry by hand. Widths of 800 and 1600
        // leave 768 and 1568, both above the cap, so the section is 700 wide in either window. The
        // height is asked for after the values are set.
        section->setGeometry(16, 16, std::min(width - 32, 700), section->sizeHint().height());
        section->show();
        settle();
        return {section, window.get(), window};
    }

    // True once shoppingReview has filled the database. A new fixture object is made for each
    // test, so it starts false again there.
    bool m_libraryAdded = false;

    using Builder = Place (ReadableLayout::*)(int, ThemeMode);
    // The name becomes part of the screenshot's file name and of the failure trace.
    struct Case {
        const char* name;
        Builder build;
    };

    // Runs check over every place at both widths in both themes, with a screenshot of each.
    void forEachPlace(std::initializer_list<Case> places, const std::function<void(const Place&)>& check)
    {
        const QString ratio = QString::number(qApp->devicePixelRatio());
        for (const Case& place : places) {
            for (const int width : {800, 1600}) {
                for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
                    // The last arg call fills %3 and %4 together. The toast at 800 in light at
                    // ratio 1 gives readable_toast_800_light_1x, so runs at different ratios do
                    // not overwrite each other's pictures.
                    const QString name = QStringLiteral("readable_%1_%2_%3_%4x")
                                             .arg(QString::fromLatin1(place.name))
                                             .arg(width)
                                             .arg(mode == ThemeMode::light ? u"light" : u"dark", ratio);
                    SCOPED_TRACE(name.toStdString());
                    // The theme is set before the place is built, so its widgets are created under
                    // it.
                    apply(AppColorTheme::quillmere, mode);
                    // This local holds the place's keep until the end of the round, after both the
                    // check and the clearing up below.
                    const Place shown = (this->*place.build)(width, mode);
                    // A failed ASSERT returns from this function, so the places and widths still
                    // to come are skipped as well.
                    ASSERT_NE(shown.root, nullptr);
                    EXPECT_FALSE(saveScreenshot(shown.window, name).isEmpty());
                    check(shown);
                    AppSnackbar::dismiss();
                    // The shell's window lives on into the next round, where findChild could
                    // return this old wizard instead of the new one. Its closer is emptied before
                    // the deletion, and the router then goes back to the start page.
                    if (auto* screen = m_window->findChild<ShoppingListGeneratorScreen*>()) {
                        screen->setCloser({});
                        delete screen;
                        m_router.go(QStringLiteral("/"));
                    }
                    settle();
                }
            }
        }
    }
};

TEST_F(ReadableLayout, EveryTextFitsItsPlace)
{
    forEachPlace({{"cookbook_chooser", &ReadableLayout::cookbookChooser}, {"import_preview", &ReadableLayout::importPreview},
                     {"shopping_review", &ReadableLayout::shoppingReview}, {"toast", &ReadableLayout::twoLineToast},
                     {"tag_sheet", &ReadableLayout::tagSheet}, {"nutrition", &ReadableLayout::nutritionSection}},
        [](const Place& place) { EXPECT_EQ(clippedTexts(place.root), QStringList()); });
}

TEST_F(ReadableLayout, NoControlOverlapsItsNeighbours)
{
    forEachPlace({{"cookbook_chooser", &ReadableLayout::cookbookChooser}, {"import_preview", &ReadableLayout::importPreview},
                     {"shopping_review", &ReadableLayout::shoppingReview}, {"toast", &ReadableLayout::twoLineToast},
                     {"tag_sheet", &ReadableLayout::tagSheet}, {"nutrition", &ReadableLayout::nutritionSection}},
        [](const Place& place) { EXPECT_EQ(overlappingSiblings(place.root), QStringList()); });
}

// The editor's nutrition buttons and the chooser's badges are drawn from 20 and 24 px glyphs,
// whose ink is at least half of that.
TEST_F(ReadableLayout, IconsAreDrawnAtTheirDesignSize)
{
    forEachPlace({{"nutrition", &ReadableLayout::nutritionSection}}, [](const Place& place) {
        // The cast holds because nutritionSection returns the section itself as the root.
        auto* section = static_cast<EditorNutritionSection*>(place.root);
        for (QPushButton* button : {section->recalculateButton(), section->clearButton()}) {
            SCOPED_TRACE(button->objectName().toStdString());
            // The icon size is the largest size the button may draw, not what it did draw, so the
            // ink is measured as well. Half of a 20 px glyph gives the 10 px asked for in each
            // direction.
            EXPECT_GE(button->iconSize().width(), 20);
            const QSizeF ink = inkSize(button);
            EXPECT_GE(ink.width(), 10);
            EXPECT_GE(ink.height(), 10);
        }
    });
}

// A dialog sheet sizes itself to its content once that is in: the tag sheet lists every tag that
// fits, not one row under the room its loading state took.
TEST_F(ReadableLayout, TheTagSheetShowsAsManyRowsAsFit)
{
    forEachPlace({{"tag_sheet", &ReadableLayout::tagSheet}}, [](const Place& place) {
        auto* sheet = place.root->findChild<TagSelectorSheet*>();
        ASSERT_NE(sheet, nullptr);
        const int rows = int(sheet->model()->tags().size());
        // With six tags or fewer, the closing check for six visible rows could not tell a full
        // sheet from a short one.
        ASSERT_GT(rows, 6);
        int seen = 0;
        for (int row = 0; row < rows; ++row) {
            const QRect rect = sheet->list()->visualRect(sheet->model()->index(row));
            // visualRect speaks in the list viewport's coordinates. The row and the scroller are
            // both mapped to the surface, so that they can be compared; mapTo needs the surface to
            // be an ancestor of each.
            const QRect inSurface(sheet->list()->viewport()->mapTo(place.root, rect.topLeft()), rect.size());
            // Two levels up from the sheet, past the viewport that holds it, is the widget that
            // scrolls it.
            QWidget* scroller = sheet->parentWidget()->parentWidget();
            const QRect view(scroller->mapTo(place.root, QPoint()), scroller->size());
            // A row counts when it is visible in full; one cut by the edge does not.
            seen += view.contains(inSurface) ? 1 : 0;
        }
        const ResponsiveContext where{double(place.window->width()), double(place.window->height()), {}};
        // The room is the smaller of the dialog limit and the window's height less 64, which is
        // 836 for a window 900 high.
        const int room = std::min(int(Responsive::dialogMaxHeight(where, Responsive::kDialogMaxHeight)),
            place.window->height() - 64);
        // Hidden rows are accepted only if the sheet has already grown to its room, give or take
        // one pixel. When all rows show, the sheet may be as short as it likes.
        if (seen < rows)
            EXPECT_GE(place.root->height(), room - 1) << seen << " of " << rows << " rows shown";
        EXPECT_GE(seen, 6);
    });
}

} // namespace readable_layout_test
