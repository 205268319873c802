/*
 * Tests the sheet that offers to create or import a recipe for a given cookbook. Each Chooser
 * opens it over a fresh window and router standing at /recipes. Creating must close the sheet and
 * then push the editor's location, which carries the cookbook id, while the import card stays
 * unavailable and a dismissal changes no location. Since the sheet ends asynchronously, tests wait
 * for closed() before they check what is left.
 */
#include "ui/widgets/new_recipe_dialog/new_recipe_chooser.h"

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/new_recipe_dialog/option_card.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QTest>

namespace quillmere {
namespace new_recipe_chooser_test {

// The chooser over a window whose router stands on the recipe list.
struct Chooser {
    explicit Chooser(const QString& cookbookId, Brightness brightness = Brightness::light, QSize size = {1000, 700})
        : window(test::themedWindow(size, brightness))
    {
        // Attached first, so the create card finds this router when it is clicked.
        Navigator::attach(window.get(), router, guard);
        // A window with no application context: the import card stays off whatever opens it.
        task.emplace(showNewRecipeDialog(window.get(), cookbookId, [](QWidget*, QString) {}));
        test::settle();
        chooser = window->findChild<NewRecipeChooser*>();
    }
    // A finished sheet is hidden at once and deleted later.
    bool closed() const
    {
        const auto shown = window->findChildren<NewRecipeChooser*>();
        // True for an empty list too, so the answer is the same before and after the deferred
        // deletion.
        return std::none_of(shown.begin(), shown.end(), [](const NewRecipeChooser* c) { return c->isVisible(); });
    }

    // The router and the guard are declared above the window and therefore outlive it, since
    // members are destroyed from the last to the first.
    AppRouter router{QStringLiteral("/recipes")};
    NavigationGuard guard;
    std::unique_ptr<QWidget> window;
    std::optional<QCoro::Task<void>> task;
    NewRecipeChooser* chooser = nullptr;
};

TEST(NewRecipeChooser, CreateClosesTheChooserThenPushesTheEditorForTheCookbook)
{
    struct Case {
        const char* name;
        QString cookbookId;
        QString location;
    };
    // The id must stay one path segment. In "cb/2 a?b" the slash becomes %2F, the space %20 and
    // the question mark %3F, which gives cb%2F2%20a%3Fb; a raw slash would split the segment and a
    // raw question mark would start a query.
    const Case cases[] = {
        {"a cookbook", "cookbook_1712345678901", "/cookbook/cookbook_1712345678901/new-recipe"},
        {"the starter cookbook", "starter", "/cookbook/starter/new-recipe"},
        {"an id that is not one path segment", "cb/2 a?b", "/cookbook/cb%2F2%20a%3Fb/new-recipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chooser s(c.cookbookId);
        ASSERT_NE(s.chooser, nullptr);
        // Set from inside the router's signal, so it tells the order of the two events and not
        // just that both took place. Without a stack change it stays false and the test fails.
        bool closedBeforePush = false;
        QObject::connect(&s.router, &AppRouter::stackChanged, s.chooser, [&] { closedBeforePush = !s.chooser->isVisible(); });
        QTest::mouseClick(s.chooser->createCard(), Qt::LeftButton);
        EXPECT_TRUE(closedBeforePush);
        EXPECT_EQ(s.router.currentLocation(), c.location);
        EXPECT_TRUE(s.router.canGoBack());
        ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
        // The way back must lead to the recipe list itself. The chooser is no entry in the
        // history, so it must not come up again.
        EXPECT_TRUE(s.router.back());
        EXPECT_EQ(s.router.currentLocation(), "/recipes");
        // Settling gives a chooser that wrongly reopened the time to show before the last check.
        test::settle();
        EXPECT_TRUE(s.closed()) << "Back from the editor does not find the chooser";
    }
}

TEST(NewRecipeChooser, ShowsBothCardsAndTheImportCardSaysItIsNotAvailableYet)
{
    Chooser s("starter");
    EXPECT_EQ(s.chooser->createCard()->title(), "Create");
    EXPECT_EQ(s.chooser->createCard()->subtitleText(), "Write your own recipe");
    EXPECT_TRUE(s.chooser->createCard()->isAvailable());
    EXPECT_EQ(s.chooser->importCard()->title(), "Import");
    EXPECT_FALSE(s.chooser->importCard()->isAvailable());
    EXPECT_EQ(s.chooser->importCard()->subtitleText(), "Not available in this version yet");
    // The click must have no effect. Settling first gives a close or a push time to happen, so
    // that the two checks after it mean something.
    QTest::mouseClick(s.chooser->importCard(), Qt::LeftButton);
    test::settle();
    EXPECT_FALSE(s.closed());
    EXPECT_EQ(s.router.currentLocation(), "/recipes");
    // Both cards have the same width, though their texts differ in length.
    EXPECT_EQ(s.chooser->createCard()->width(), s.chooser->importCard()->width());
}

TEST(NewRecipeChooser, DismissingNavigatesNowhere)
{
    // A key press and a click in the sheet's corner, outside the cards, must both end the chooser
    // without a push.
    const std::function<void(Chooser&)> ways[] = {
        [](Chooser& s) { QTest::keyClick(AdaptiveSheet::of(s.chooser), Qt::Key_Escape); },
        [](Chooser& s) { QTest::mouseClick(AdaptiveSheet::of(s.chooser), Qt::LeftButton, {}, QPoint(5, 5)); },
    };
    for (const auto& dismiss : ways) {
        Chooser s("cb_1");
        dismiss(s);
        ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
        // The location alone would not reveal a second entry for the same place, so the history is
        // checked as well.
        EXPECT_EQ(s.router.currentLocation(), "/recipes");
        EXPECT_FALSE(s.router.canGoBack());
    }
}

TEST(NewRecipeChooser, ScreenshotsInLightAndDark)
{
    // Two themes and two window sizes give four pictures, each from a chooser with its own window.
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        Chooser wide("starter", brightness);
        EXPECT_FALSE(test::saveScreenshot(wide.window.get(), "new_recipe_chooser_" + theme).isEmpty());
        Chooser narrow("starter", brightness, {480, 760});
        EXPECT_FALSE(test::saveScreenshot(narrow.window.get(), "new_recipe_chooser_narrow_" + theme).isEmpty());
    }
}

} // namespace new_recipe_chooser_test
} // namespace quillmere
