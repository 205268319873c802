// The desktop page header, its back button and the group label.
#include <gtest/gtest.h>

#include "router/app_router.h"
#include "router/navigation_guard.h"
#include "router/navigator_scope.h"
#include "support/themed_window.h"
#include "theme/theme_context.h"
#include "ui/shell/shell_navigation.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/group_label.h"
#include "ui/widgets/header_back_button.h"
#include "ui/widgets/page_header.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/touch_group_label.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextDocumentFragment>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace quillmere {
namespace {

// The heights add up from the row: 18 above it and 16 below, so 18 + 36 + 16 = 70 with a title
// alone and 18 + 54 + 16 = 88 with a subtitle.
TEST(PageHeader, PrefersSeventyHighAndEighteenMoreWithASubtitle)
{
    struct Case {
        const char* name;
        QString subtitle;
        int height;
        int row;
    };
    for (const Case& c : {Case{"title only", {}, 70, 36}, Case{"with subtitle", "12 recipes", 88, 54}}) {
        SCOPED_TRACE(c.name);
        auto window = test::themedWindow({800, 200});
        auto* header = new PageHeader({"Favourites", nullptr, c.subtitle}, window.get());
        // No layout manages the header here, so the test gives it its preferred height itself;
        // otherwise the height check would say nothing about the hint.
        header->resize(800, header->sizeHint().height());
        header->show();
        QCoreApplication::processEvents();
        EXPECT_EQ(header->sizeHint().height(), c.height);
        EXPECT_EQ(header->height(), c.height);
        EXPECT_EQ(header->row()->height(), c.row);
        EXPECT_EQ(header->row()->geometry().topLeft(), QPoint(28, 18));
        // The subtitle label exists only when there is text for it, so callers have to expect
        // null.
        EXPECT_EQ(header->subtitleLabel() != nullptr, !c.subtitle.isEmpty());
    }
}

TEST(PageHeader, LongTitleEndsInAnEllipsisAndActionsKeepTheirGaps)
{
    auto window = test::themedWindow({420, 200});
    auto* first = new ToolbarIconButton("+", "New", [] {}, {});
    auto* second = new ToolbarIconButton("⋯", "More", [] {}, {});
    auto* header = new PageHeader({"A very long title for a page of recipes that will not fit", nullptr, {},
                                      nullptr, {first, second}},
        window.get());
    // The width is fixed well below what the title needs, which forces the title, not the buttons,
    // to give way.
    header->setFixedWidth(420);
    header->show();
    QCoreApplication::processEvents();

    const QStringList lines = header->titleLabel()->visibleLines();
    // Fatal on purpose, since the next line reads the first entry of the list.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().endsWith(QChar(0x2026))) << lines.first().toStdString();
    EXPECT_EQ(header->titleLabel()->inkColor(), appColors(window.get()).ink);
    EXPECT_EQ(header->titleLabel()->textFont().pixelSize(), 24);
    // QRect::right() is x + width - 1, so one is added to get the true edge. A label at x 28 and
    // 100 wide has right() 127, and a button 12 pixels after it starts at 140.
    EXPECT_EQ(first->x() - (header->titleLabel()->geometry().right() + 1), 12);
    EXPECT_EQ(second->x() - (first->geometry().right() + 1), 6);
    // The last button ends at 420 - 20 - 28 = 372, however long the title is.
    EXPECT_EQ(second->geometry().right() + 1, 420 - 20 - 28);
}

TEST(PageHeader, TitleViewReplacesTheTitleText)
{
    auto window = test::themedWindow({600, 200});
    // Created without a parent: the header moves it into its row, which then owns it. With a title
    // view given, no title label is built and the text is ignored.
    auto* custom = new QWidget;
    custom->setFixedHeight(30);
    auto* header = new PageHeader({"ignored", custom}, window.get());
    EXPECT_EQ(header->titleLabel(), nullptr);
    EXPECT_EQ(custom->parentWidget(), header->row());
}

// A router with two pages and a guard, attached to a window as its navigation.
struct NavigationFixture {
    std::unique_ptr<QWidget> window = test::themedWindow({600, 200});
    AppRouter router{QStringLiteral("/home")};
    NavigationGuard guard;
    HeaderBackButton* back = nullptr;

    NavigationFixture()
    {
        // The navigation is tied to the window, so a widget inside that window can find the router
        // and guard from itself. After the push the stack is /home with /recipes/7 on top, which
        // leaves exactly one page to pop.
        Navigator::attach(window.get(), router, guard);
        router.push(QStringLiteral("/recipes/7"));
        back = new HeaderBackButton(guardedBackFrom);
        auto* header = new PageHeader({"Recipe", nullptr, {}, back}, window.get());
        header->show();
    }
};

TEST(HeaderBackButton, PopsThePageUnlessThePageRefuses)
{
    NavigationFixture f;
    EXPECT_EQ(f.back->size(), QSize(32, 32));
    // The tooltip is read as rich text and reduced to its plain words, so styling around "Back"
    // does not matter.
    EXPECT_EQ(QTextDocumentFragment::fromHtml(f.back->button()->toolTip()).toPlainText(), "Back");

    bool asked = false;
    // The guard answers without suspending, so its refusal is known when the click returns and
    // both checks can follow without a wait. The token is needed later to clear this guard.
    const quint64 token = f.guard.set([&asked]() -> QCoro::Task<bool> {
        asked = true;
        co_return false;
    });
    QTest::mouseClick(f.back->button(), Qt::LeftButton);
    EXPECT_TRUE(asked);
    EXPECT_EQ(f.router.currentLocation(), "/recipes/7");

    // With the guard cleared, the same click now pops the page.
    f.guard.clear(token);
    QTest::mouseClick(f.back->button(), Qt::LeftButton);
    EXPECT_EQ(f.router.currentLocation(), "/home");
    // The only page left stays.
    QTest::mouseClick(f.back->button(), Qt::LeftButton);
    EXPECT_EQ(f.router.currentLocation(), "/home");
}

TEST(HeaderBackButton, RunsTheBackItIsGivenWithItselfOncePerClick)
{
    auto window = test::themedWindow({200, 100});
    // Collecting the argument of each call checks two things together: how often the callback ran
    // and which widget it was given.
    QList<const QWidget*> from;
    auto* back = new HeaderBackButton([&from](const QWidget* button) { from.append(button); }, window.get());
    back->show();
    QTest::mouseClick(back->button(), Qt::LeftButton);
    ASSERT_EQ(from.size(), 1);
    EXPECT_EQ(from.first(), back);
    // Space presses a focused button, so the keyboard has to lead to the same callback as the
    // mouse.
    back->button()->setFocus();
    QTest::keyClick(back->button(), Qt::Key_Space);
    EXPECT_EQ(from.size(), 2) << "the keyboard takes the same road";
}

TEST(HeaderBackButton, OutsideAnyNavigationItDoesNothing)
{
    auto window = test::themedWindow({200, 100});
    // No navigator was attached to this window, so the back function finds nothing to pop and has
    // to return quietly.
    auto* back = new HeaderBackButton(guardedBackFrom, window.get());
    back->show();
    QTest::mouseClick(back->button(), Qt::LeftButton);
    EXPECT_TRUE(back->isVisible());
}

TEST(GroupLabel, ShowsCapitalsInsideItsInsets)
{
    auto window = test::themedWindow({300, 200});
    auto* column = new QVBoxLayout(window.get());
    // Zero margins and spacing leave only the labels' own insets in the numbers below.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* plain = new GroupLabel("Cookbooks", QMargins(12, 6, 10, 4));
    auto* touch = new TouchGroupLabel("Account");
    column->addWidget(plain);
    column->addWidget(touch);
    column->addStretch();
    QCoreApplication::processEvents();

    EXPECT_EQ(plain->label()->visibleLines(), QStringList({"COOKBOOKS"}));
    // The insets are left 12, top 6, right 10 and bottom 4, so the text starts at (12, 6) and the
    // height is 6 + text + 4.
    EXPECT_EQ(plain->label()->geometry().topLeft(), QPoint(12, 6));
    EXPECT_EQ(plain->height(), 6 + plain->label()->height() + 4);
    EXPECT_EQ(plain->label()->inkColor(), appColors(window.get()).inkMuted);
    EXPECT_EQ(plain->label()->textFont().weight(), QFont::Bold);

    // The touch variant is measured the same way against its outer widget: 32 on the left, 24
    // above, 20 on the right and 8 below.
    const QRect inner = touch->groupLabel()->label()->geometry();
    EXPECT_EQ(inner.topLeft(), QPoint(32, 24));
    EXPECT_EQ(touch->width() - (inner.right() + 1), 20);
    EXPECT_EQ(touch->height() - (inner.bottom() + 1), 8);
}

} // namespace
} // namespace quillmere
