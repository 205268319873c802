/*
 * Tests the sheet that offers ways to start a cookbook: each row must close the sheet before its
 * screen is pushed, and dismissing it must leave the router alone. Every CookbookChooser builds
 * its own window, router and guard and opens the sheet in its constructor, so cases share no
 * state. The tests then click or press a key, watch the router and wait until closed() holds.
 */
#include "ui/widgets/new_cookbook_chooser/new_cookbook_chooser.h"

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "support/screenshot.h"
#include "support/test_database.h"
#include "support/themed_window.h"
#include "ui/widgets/adaptive_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace quillmere {
namespace new_cookbook_chooser_test {

struct CookbookChooser {
    explicit CookbookChooser(Brightness brightness = Brightness::light, QSize size = {1000, 700})
        : window(test::themedWindow(size, brightness))
    {
        // The navigator is attached before the sheet opens, so that the rows have a router to push
        // to.
        Navigator::attach(window.get(), router, guard);
        task.emplace(showNewCookbookChooser(window.get()));
        test::settle();
        chooser = window->findChild<NewCookbookChooser*>();
    }
    // A finished sheet is hidden at once and deleted later.
    bool closed() const
    {
        // The search also succeeds on an empty list, so this holds both while the hidden chooser
        // awaits deletion and after it is gone.
        const auto shown = window->findChildren<NewCookbookChooser*>();
        return std::none_of(shown.begin(), shown.end(), [](const NewCookbookChooser* c) { return c->isVisible(); });
    }

    // Members are destroyed in reverse order, so the window goes before the guard and the router
    // attached to it. Keep both declared above it.
    AppRouter router{QStringLiteral("/cookbooks")};
    NavigationGuard guard;
    std::unique_ptr<QWidget> window;
    std::optional<QCoro::Task<void>> task;
    NewCookbookChooser* chooser = nullptr;
};

// Labels without text are left out, so the result lists just the wording, in the order of the
// row's child labels.
QStringList rowTexts(QPushButton* row)
{
    QStringList texts;
    for (const QLabel* label : row->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts;
}

TEST(NewCookbookChooser, EachRowClosesTheChooserThenOpensItsScreen)
{
    struct Case {
        const char* name;
        // A pointer to the getter, since the chooser does not exist yet when the table is built.
        QPushButton* (NewCookbookChooser::*row)() const;
        QStringList texts;
        QString location;
    };
    const Case cases[] = {
        {"empty cookbook", &NewCookbookChooser::createRow, {"Create a new cookbook", "Start an empty collection"},
            "/cookbook/new/edit"},
        {"from a barcode", &NewCookbookChooser::barcodeRow,
            {"Scan a cookbook barcode", "Add a printed cookbook from its ISBN"}, "/cookbooks/add-book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CookbookChooser s;
        ASSERT_NE(s.chooser, nullptr);
        QPushButton* row = (s.chooser->*c.row)();
        EXPECT_EQ(rowTexts(row), c.texts);
        // The flag records whether the chooser was already hidden when the stack changed. It
        // starts false, so a push that does not happen fails as well. The chooser is the context
        // of the connection, which ends with it, so the lambda cannot run on a deleted chooser.
        bool closedBeforePush = false;
        QObject::connect(&s.router, &AppRouter::stackChanged, s.chooser, [&] { closedBeforePush = !s.chooser->isVisible(); });
        QTest::mouseClick(row, Qt::LeftButton);
        EXPECT_TRUE(closedBeforePush);
        EXPECT_EQ(s.router.currentLocation(), c.location);
        // Being able to go back shows that the screen was pushed on top of the list and did not
        // replace it.
        EXPECT_TRUE(s.router.canGoBack());
        ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
    }
}

TEST(NewCookbookChooser, DismissingNavigatesNowhere)
{
    // Escape is one way out; the other is a click at (5, 5), in the corner of the sheet widget and
    // away from the rows.
    const std::function<void(CookbookChooser&)> ways[] = {
        [](CookbookChooser& s) { QTest::keyClick(AdaptiveSheet::of(s.chooser), Qt::Key_Escape); },
        [](CookbookChooser& s) { QTest::mouseClick(AdaptiveSheet::of(s.chooser), Qt::LeftButton, {}, QPoint(5, 5)); },
    };
    for (const auto& dismiss : ways) {
        CookbookChooser s;
        dismiss(s);
        ASSERT_TRUE(test::waitUntil([&] { return s.closed(); }));
        EXPECT_EQ(s.router.currentLocation(), "/cookbooks");
        EXPECT_FALSE(s.router.canGoBack());
    }
}

TEST(NewCookbookChooser, ScreenshotsInLightAndDark)
{
    // Each theme gives a wide and a narrow picture. The name stays the same for the wide one and
    // gains "narrow" for the other, so neither overwrites the other.
    for (Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? "light" : "dark";
        CookbookChooser wide(brightness);
        EXPECT_FALSE(test::saveScreenshot(wide.window.get(), "new_cookbook_chooser_" + theme).isEmpty());
        CookbookChooser narrow(brightness, {480, 760});
        EXPECT_FALSE(test::saveScreenshot(narrow.window.get(), "new_cookbook_chooser_narrow_" + theme).isEmpty());
    }
}

} // namespace new_cookbook_chooser_test
} // namespace quillmere
