// A centred, width-limited column scrolls from a wheel turned over its empty margins.
#include <gtest/gtest.h>

#include "support/themed_window.h"
#include "ui/widgets/wheel_forwarder.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace quillmere {
namespace {

// A window with a tall scroll area capped at 1200 and centred.
struct ColumnFixture {
    std::unique_ptr<QWidget> window = test::themedWindow({1600, 600});
    QScrollArea* column = new QScrollArea;
    QWidget* forwarder = nullptr;

    ColumnFixture()
    {
        auto* tall = new QWidget;
        tall->setMinimumHeight(5000);
        column->setWidget(tall);
        column->setWidgetResizable(true);
        forwarder = constrainWidth({1600, 600, {}}, column);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(forwarder);
        QApplication::setActiveWindow(window.get());
        QCoreApplication::processEvents();
    }

    // A wheel turn of one notch down at a point of the window, delivered as the desktop's are:
    // to the widget under the pointer, then up its parents until one takes it.
    void turnWheelAt(QPoint windowPos)
    {
        QWidget* under = window->childAt(windowPos);
        ASSERT_NE(under, nullptr);
        for (QWidget* w = under; w; w = w->parentWidget()) {
            const QPointF local = w->mapFrom(window.get(), windowPos);
            QWheelEvent event(local, w->mapToGlobal(local), QPoint(), QPoint(0, -120), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &event);
            if (event.isAccepted() || w->isWindow())
                break;
        }
        QCoreApplication::processEvents();
    }

    int offset() const { return column->verticalScrollBar()->value(); }
};

TEST(WheelForwarder, ConstrainedColumnIsCentredAndAtMostTheCapWide)
{
    ColumnFixture f;
    EXPECT_NE(f.forwarder, f.column);
    EXPECT_EQ(f.column->width(), 1200);
    EXPECT_EQ(f.column->x(), 200);
    EXPECT_EQ(static_cast<WheelForwarder*>(f.forwarder)->target(), f.column);
}

TEST(WheelForwarder, AWheelOverTheMarginScrollsTheColumnOnceAndInsideIsNotDoubled)
{
    ColumnFixture f;
    f.turnWheelAt({800, 300});
    const int oneNotch = f.offset();
    ASSERT_GT(oneNotch, 0);

    f.turnWheelAt({100, 300}); // left margin
    EXPECT_EQ(f.offset(), 2 * oneNotch);
    f.turnWheelAt({1550, 50}); // right margin, near the top
    EXPECT_EQ(f.offset(), 3 * oneNotch);
}

TEST(WheelForwarder, NarrowWindowsGetTheChildUnchangedUnlessACapIsGiven)
{
    auto* child = new QScrollArea;
    EXPECT_EQ(constrainWidth({599, 800, {}}, child), child);
    QWidget* capped = constrainWidth({599, 800, {}}, child, 400);
    EXPECT_NE(capped, child);
    delete capped;
}

TEST(WheelForwarder, ATargetTooSmallToHitTakesNothing)
{
    auto window = test::themedWindow({800, 400});
    auto* column = new QScrollArea;
    auto* forwarder = new WheelForwarder(column, 3, window.get());
    WheelForwarder::markTarget(column);
    forwarder->setGeometry(window->rect());
    forwarder->show();
    QCoreApplication::processEvents();
    QWheelEvent event(QPointF(50, 50), forwarder->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(forwarder, &event);
    EXPECT_FALSE(event.isAccepted());
}

} // namespace
} // namespace quillmere
