/*
 * Drives the recipe grid, the list rows and the thumbnail cache with real Qt events and judges
 * them by signals, motion values and painted pixels. A test fills the fixture's model, lets
 * decodes and animations settle, sends events to the viewport and then reads the result. Settling
 * comes before any picture is compared, since a running animation would change the pixels. The
 * cache tests look a picture up, wait for the worker and look it up again. The last test saves
 * screenshots of cards and rows.
 */
#include <gtest/gtest.h>

#include "recipe_cards_fixture.h"
#include "services/images/file_exists_cache.h"
#include "support/image_bytes.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "theme/theme_context.h"
#include "ui/widgets/context_menu.h"
#include "ui/widgets/recipe_cards/recipe_card_look.h"
#include "ui/widgets/recipe_cards/recipe_list_row.h"
#include "ui/widgets/recipe_cards/recipe_picture_paint.h"
#include "ui/widgets/recipe_cards/scroll_offsets.h"

#include <QApplication>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QToolTip>

#include <sys/stat.h>

#include <functional>
#include <utility>
#include <vector>

using namespace quillmere;
using namespace quillmere::test;

namespace recipe_grid_card_test {

QPoint centreOf(const QRectF& box)
{
    return box.center().toPoint();
}

// Delivers the move synchronously and leaves the real pointer where it is. It reports no pressed
// buttons, even when a test calls it between a press and its release.
void moveTo(QWidget* viewport, const QPoint& pos)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), viewport->mapToGlobal(QPointF(pos)), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
}

// The first three flags set the card up; shown is whether the heart has to be there as a result.
struct HeartCase {
    const char* name;
    bool favorite;
    bool selecting;
    bool hovered;
    bool shown;
};

class RecipeGridCardHeart : public ::testing::TestWithParam<HeartCase> {};

// The heart is judged by its pixels: the button's corner of the picture differs from the same
// card drawn in selection mode, where no heart is ever drawn.
TEST_P(RecipeGridCardHeart, ShowsOnFavouritesAndUnderThePointerOutsideSelectionMode)
{
    const HeartCase& c = GetParam();
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie"), c.favorite)});
    // The comparison picture is taken in selection mode first, whatever the case asks for, because
    // the case's own mode is set only afterwards.
    f.model.setSelectionMode(true);
    f.settle();
    const QRect button = RecipeGridCard::favoriteButtonRect(f.tile(0)).toAlignedRect();
    const QImage without = f.shot().copy(button);

    f.model.setSelectionMode(c.selecting);
    if (c.hovered)
        moveTo(f.grid->viewport(), f.tile(0).center());
    f.settle();
    // A hovered card rises by kLift times its hover motion, which runs from 0 to 1. The crop has
    // to rise with it, or the comparison would measure the shift instead of the heart. Without
    // hover the motion is 0 and the crop equals the first one.
    const QRectF lifted = RecipeGridCard::favoriteButtonRect(
        QRectF(f.tile(0)).translated(0, -RecipeGridCard::kLift * f.grid->motionOf(QStringLiteral("a")).hover));
    EXPECT_EQ(RecipeGridCard::showsFavoriteButton(f.model.index(0), c.hovered), c.shown);
    const QImage now = f.shot().copy(lifted.toAlignedRect());
    // A hidden heart on a hovered card gets no pixel check: hover lifts the card and can change
    // the crop by itself. That case rests on showsFavoriteButton above.
    if (c.shown)
        EXPECT_GT(meanDifference(now, without), 8.0);
    else if (!c.hovered)
        EXPECT_LT(meanDifference(now, without), 8.0);
}

INSTANTIATE_TEST_SUITE_P(RecipeGridCard, RecipeGridCardHeart,
    ::testing::Values(HeartCase{"FavouriteWithoutHover", true, false, false, true},
        HeartCase{"PlainCardHidesIt", false, false, false, false},
        HeartCase{"PlainCardUnderThePointer", false, false, true, true},
        HeartCase{"SelectionModeHidesItEvenHovered", true, true, true, false}),
    ParamName());

// A click must give exactly one of the two signals, so each step checks the count of the other
// signal as well.
TEST(RecipeGridCard, AClickOnTheHeartTogglesTheFavouriteAndElsewhereTaps)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie"), true),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Bread"))});
    f.settle();
    QSignalSpy taps(f.grid, &RecipeCardGrid::tapped);
    QSignalSpy favourites(f.grid, &RecipeCardGrid::favoriteToggled);

    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, centreOf(RecipeGridCard::favoriteButtonRect(f.tile(0))));
    // The count is asserted, not just expected, because the next line reads the first entry of the
    // spy.
    ASSERT_EQ(favourites.count(), 1);
    EXPECT_EQ(favourites.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(taps.count(), 0);

    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, centreOf(RecipeGridCard::titleRect(f.tile(1))));
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.at(0).at(0).toString(), QStringLiteral("b"));

    // In selection mode the heart's place is part of the card.
    f.model.setSelectionMode(true);
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, centreOf(RecipeGridCard::favoriteButtonRect(f.tile(0))));
    // The same point that toggled the favourite before now raises the taps from 1 to 2 and leaves
    // the favourites at 1.
    EXPECT_EQ(favourites.count(), 1);
    EXPECT_EQ(taps.count(), 2);

    // The gap between tiles is nobody's.
    QTest::mouseClick(f.grid->viewport(), Qt::LeftButton, {}, QPoint(f.tile(0).right() + 8, f.tile(0).center().y()));
    // right() is the tile's last pixel column, so the click fell eight columns past it and the
    // count stays at 2.
    EXPECT_EQ(taps.count(), 2);
}

TEST(RecipeGridCard, SelectionModeShowsTheDotInsteadOfTheBadge)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie"))});
    f.settle();
    // Badge and dot share this corner of the picture. One rectangle therefore serves for all the
    // crops, and each is compared with the state before it.
    const QRect mark = RecipeGridCard::leadingMarkRect(f.tile(0), RecipeGridCard::kDotDiameter).toAlignedRect();
    const QImage bare = f.shot().copy(mark);

    f.model.setBadges({{QStringLiteral("a"), RecipeCardBadge{QStringLiteral(":/icons/calendar_month.svg"),
                                                   QStringLiteral("Planned"), QColor(Qt::blue)}}});
    f.settle();
    const QImage badge = f.shot().copy(mark);
    EXPECT_GT(meanDifference(badge, bare), 8.0);

    f.model.setSelectionMode(true);
    f.model.setSelectedIds({QStringLiteral("a")});
    f.settle();
    const QImage dot = f.shot().copy(mark);
    EXPECT_GT(meanDifference(dot, badge), 8.0);
    // Selected: the dot is filled with the accent.
    const QColor accent = appColors(f.grid).accent;
    const QColor middle = regionMean(dot, QRectF(0.3, 0.1, 0.15, 0.15));
    // Hues are compared instead of exact colours, which leaves room for shading and antialiasing
    // in the averaged area.
    EXPECT_LT(std::abs(middle.hue() - accent.hue()) % 360, 20) << middle.name().toStdString();

    // Selection mode stays on here, so this compares an empty dot with a filled one, not a dot
    // with a bare picture.
    f.model.setSelectedIds({});
    f.settle();
    EXPECT_GT(meanDifference(f.shot().copy(mark), dot), 8.0);
}

TEST(RecipeGridCard, TheDotsFillAnimatesOver120Milliseconds)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie"))});
    f.model.setSelectionMode(true);
    f.settle();
    f.model.setSelectedIds({QStringLiteral("a")});
    // Read straight after the change, before the event loop runs again, so the fill has barely
    // begun. A value of 1 here would mean that the dot jumps instead of animating.
    const double start = f.grid->motionOf(QStringLiteral("a")).selected;
    EXPECT_LT(start, 0.5);
    // The extra 60 ms let the last animation step arrive on a slow machine.
    QTest::qWait(RecipeCardGrid::kMotionMs + 60);
    EXPECT_DOUBLE_EQ(f.grid->motionOf(QStringLiteral("a")).selected, 1.0);
}

// Ending a selection of many cards changes a run of rows at once: the grid on screen repaints.
TEST(RecipeGridCard, AChangeOfARunOfRowsRepaintsTheGrid)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Bread")),
        RecipeCardsFixture::recipe(QStringLiteral("c"), QStringLiteral("Cake"))});
    f.model.setSelectionMode(true);
    f.model.setSelectedIds({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    f.settle();
    // Counts paint events and returns false, so that the viewport still receives each event and
    // paints as usual.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    // Installed after settling, so paints caused by the setup are not counted.
    f.grid->viewport()->installEventFilter(&counter);
    f.model.setSelectedIds({});
    f.model.setSelectionMode(false);
    // A widget's update is posted and not painted at once, so the event loop has to turn before
    // the count means anything.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, 0);
    f.grid->viewport()->removeEventFilter(&counter);
}

// A frame of the dot's animation paints one of a few pictures, each drawn once: fills within a
// step paint the same pixels, while the ends and the steps next to them differ.
TEST(RecipeGridCard, TheDotsFillShowsInSteps)
{
    RecipeCardsFixture f;
    const RecipeCardLook look = RecipeCardLook::of(f.grid, f.context->settings().state().value());
    // Draws the dot alone on white. The 24 px dot in a 28 px image leaves 2 px on each side for
    // the antialiased edge.
    const auto dot = [&](double fill) {
        QImage image(QSize(28, 28), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintRecipeSelectionDot(painter, QRectF(2, 2, 24, 24), fill, look, f.grid);
        return image;
    };
    // Fills are rounded to the nearest step: 0.2 of a step falls to 0, 2.9 and 3.1 steps both
    // become 3, and 0.2 of a step below 1 becomes 1. A whole step apart must give another picture,
    // at both ends and in the middle.
    const double step = 1.0 / kSelectionDotSteps;
    EXPECT_TRUE(dot(0.2 * step) == dot(0));
    EXPECT_TRUE(dot(1 - 0.2 * step) == dot(1));
    EXPECT_TRUE(dot(3.1 * step) == dot(2.9 * step));
    EXPECT_FALSE(dot(step) == dot(0));
    EXPECT_FALSE(dot(1 - step) == dot(1));
    EXPECT_FALSE(dot(4 * step) == dot(3 * step));
}

// Repaints of resting cards copy kept pictures: after each change a grid that painted every
// step before paints what a grid painting the same cards for the first time paints.
TEST(RecipeGridCard, RepaintsFromKeptPicturesShowEveryChange)
{
    using Step = std::function<void(RecipeCardsFixture&)>;
    // Card b is the same in every list, so a change of title or favourite touches card a alone.
    const auto recipes = [](const QString& title, bool favourite) {
        return QList<RecipeSummary>{RecipeCardsFixture::recipe(QStringLiteral("a"), title, favourite),
            RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Bread"))};
    };
    // Each step builds on the ones before it, so their order matters: a card is selected only once
    // selection mode is on, and the last step undoes both.
    const std::vector<std::pair<const char*, Step>> steps{
        {"first paint", [&](RecipeCardsFixture& f) { f.model.setRecipes(recipes(QStringLiteral("Apple pie"), false)); }},
        {"title", [&](RecipeCardsFixture& f) { f.model.setRecipes(recipes(QStringLiteral("Apricot tart"), false)); }},
        {"favourite", [&](RecipeCardsFixture& f) { f.model.setRecipes(recipes(QStringLiteral("Apricot tart"), true)); }},
        {"badge",
            [](RecipeCardsFixture& f) {
                f.model.setBadges({{QStringLiteral("b"), RecipeCardBadge{QStringLiteral(":/icons/calendar_month.svg"),
                                                             QStringLiteral("Planned"), QColor(Qt::blue)}}});
            }},
        {"selection mode", [](RecipeCardsFixture& f) { f.model.setSelectionMode(true); }},
        {"selected", [](RecipeCardsFixture& f) { f.model.setSelectedIds({QStringLiteral("a")}); }},
        {"selection ends",
            [](RecipeCardsFixture& f) {
                f.model.setSelectedIds({});
                f.model.setSelectionMode(false);
            }},
    };
    // This one grid lives through all the steps and paints after each, so a kept picture that a
    // change failed to replace would still be on it.
    RecipeCardsFixture kept;
    for (std::size_t done = 0; done < steps.size(); ++done) {
        SCOPED_TRACE(steps[done].first);
        steps[done].second(kept);
        kept.settle();
        RecipeCardsFixture fresh;
        // The fresh grid replays every step up to the current one and settles only at the end. At
        // the third step, for example, it runs steps 0, 1 and 2 and then paints the favourite card
        // for the first time.
        for (std::size_t step = 0; step <= done; ++step)
            steps[step].second(fresh);
        fresh.settle();
        const QImage expected = fresh.shot();
        // The pixels must match exactly, with no tolerance, so both grids have to be at rest when
        // they are grabbed.
        EXPECT_TRUE(kept.shot() == expected);
        // The window uncovered again: the same pixels once more.
        kept.grid->viewport()->repaint();
        EXPECT_TRUE(kept.shot() == expected);
    }
}

// The new recipe z pushes b from row 1 to row 2 while the pointer stays put, now over the place of
// a. Hover remembered by row would pass to a.
TEST(RecipeGridCard, HoverIsKeptByIdWhenTheListChanges)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Bread"))});
    f.settle();
    moveTo(f.grid->viewport(), f.tile(1).center());
    f.settle();
    EXPECT_DOUBLE_EQ(f.grid->motionOf(QStringLiteral("b")).hover, 1.0);
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("z"), QStringLiteral("Zucchini")),
        RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Bread"))});
    EXPECT_EQ(f.grid->hoveredId(), QStringLiteral("b"));
    // Checked without settling: the motion must still be at 1 and not start again from 0.
    EXPECT_DOUBLE_EQ(f.grid->motionOf(QStringLiteral("b")).hover, 1.0);
    EXPECT_DOUBLE_EQ(f.grid->motionOf(QStringLiteral("z")).hover, 0.0);
}

TEST(RecipeGridCard, TheTitleTooltipShowsOnlyWhenTwoLinesCutIt)
{
    RecipeCardsFixture f;
    const QString longTitle = QStringLiteral(
        "Slow-roasted tomato and fennel soup with crispy chickpeas, smoked paprika oil and a garlic croûton");
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), longTitle)});
    f.settle();
    // Sends the tooltip event straight to the viewport, so there is no hover delay to wait for. An
    // empty string means that no tooltip is showing. The short title is asked first, before a
    // tooltip of the long one can linger.
    const auto tooltipAt = [&f](int row) {
        QToolTip::hideText();
        const QPoint pos = centreOf(RecipeGridCard::titleRect(f.tile(row)));
        QHelpEvent help(QEvent::ToolTip, pos, f.grid->viewport()->mapToGlobal(pos));
        QApplication::sendEvent(f.grid->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tooltipAt(0), QString());
    // The tooltip carries the full title, not the shortened text on the card.
    EXPECT_EQ(tooltipAt(1), longTitle);

    // Measured once per title and width, not on every paint.
    const int measured = f.grid->card()->titleMeasurements();
    f.grid->viewport()->repaint();
    f.grid->viewport()->repaint();
    EXPECT_EQ(f.grid->card()->titleMeasurements(), measured);
    QToolTip::hideText();
}

TEST(RecipeGridCard, ASecondaryClickOpensTheOwnersEntriesAndNothingWithoutThem)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Bread"))});
    f.settle();
    // The menu is searched among the window's direct children, so it has to be opened as a child
    // of the window, not of the grid.
    const auto menu = [&f] {
        return f.window->findChild<AppContextMenu*>(QString(), Qt::FindDirectChildrenOnly);
    };
    // No builder is set yet, so the click has no entries to show.
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.tile(0).center());
    EXPECT_EQ(menu(), nullptr);

    QStringList asked;
    f.grid->setContextMenuBuilder([&asked](const RecipeSummary& recipe) {
        asked.append(recipe.id);
        // For b the builder is called but returns no entries, which must open nothing, just as if
        // no builder were set.
        if (recipe.id == QStringLiteral("b"))
            return std::vector<ContextMenuItem>{};
        return std::vector<ContextMenuItem>{{QString(), QStringLiteral("Duplicate"), [] {}}};
    });
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.tile(1).center());
    EXPECT_EQ(menu(), nullptr);
    QTest::mouseClick(f.grid->viewport(), Qt::RightButton, {}, f.tile(0).center());
    ASSERT_NE(menu(), nullptr);
    EXPECT_EQ(menu()->entries().size(), 1u);
    // One call for each click, in click order. The click made before the builder was set is not
    // made up for later.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    menu()->dismiss();
}

TEST(RecipeGridCard, APressHeldStillIsALongPressAndNoTap)
{
    RecipeCardsFixture f;
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie"))});
    f.settle();
    QSignalSpy longPresses(f.grid, &RecipeCardGrid::longPressed);
    QSignalSpy taps(f.grid, &RecipeCardGrid::tapped);
    // The interval is read from the platform's hints, so the waits below fit whatever the platform
    // uses.
    const int hold = QGuiApplication::styleHints()->mousePressAndHoldInterval();
    const QPoint at = f.tile(0).center();

    QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, at);
    // Half the interval must not be enough. The second wait brings the total to the interval plus
    // 80 ms, so the signal has to come while the button is still down.
    QTest::qWait(hold / 2);
    EXPECT_EQ(longPresses.count(), 0);
    QTest::qWait(hold / 2 + 80);
    ASSERT_EQ(longPresses.count(), 1);
    EXPECT_EQ(longPresses.at(0).at(0).toString(), QStringLiteral("a"));
    QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, at);
    // The long press has used up this press, so letting go must not count as a tap too.
    EXPECT_EQ(taps.count(), 0);

    // A press that moves is no long press.
    QTest::mousePress(f.grid->viewport(), Qt::LeftButton, {}, at);
    // Two pixels beyond the drag distance make the movement count as one, which has to cancel the
    // waiting long press. The count then stays at 1 from the press before.
    moveTo(f.grid->viewport(), at + QPoint(QApplication::startDragDistance() + 2, 0));
    QTest::qWait(hold + 80);
    EXPECT_EQ(longPresses.count(), 1);
    QTest::mouseRelease(f.grid->viewport(), Qt::LeftButton, {}, at);
}

TEST(RecipeGridCard, OnlyTilesInSightArePaintedAndAskForPictures)
{
    RecipeCardsFixture f;
    // The scroll bar is there from the start, so the layout does not change under the test.
    f.grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QCoreApplication::processEvents();
    QList<RecipeSummary> list;
    for (int i = 0; i < 10000; ++i) {
        RecipeSummary recipe = RecipeCardsFixture::recipe(QStringLiteral("r%1").arg(i), QStringLiteral("Dish %1").arg(i));
        // 64 files in turn, so the tiles of one screen have pictures of their own.
        recipe.imagePath = f.dir.write(QStringLiteral("dish%1.png").arg(i % 64), filledPng(40, 30, Qt::darkCyan));
        list.append(recipe);
    }
    f.model.setRecipes(list);
    f.grid->viewport()->repaint();
    // At 1000 × 800 at most four columns and four rows of tiles are in sight, so 16 of the 10000
    // recipes may be painted.
    EXPECT_LE(f.grid->paintedIds().size(), 4 * 4);
    EXPECT_TRUE(f.grid->paintedIds().contains(QStringLiteral("r0")));

    // Scrolled far away before any worker was free: the first screen's decodes never start.
    f.grid->scrollTo(f.model.index(8032), QAbstractItemView::PositionAtTop);
    f.grid->viewport()->repaint();
    // Nothing lets the event loop run between the two repaints, so the first screen's requests are
    // still waiting when their tiles go out of sight.
    const QSet<QString> shown = f.grid->paintedIds();
    EXPECT_FALSE(shown.contains(QStringLiteral("r0")));
    f.settle();
    // Sixteen covers the second screen alone. If the requests of the first screen ran as well, the
    // count could reach 32.
    EXPECT_LE(f.thumbnails->decodesStarted(), 16);
    EXPECT_EQ(f.thumbnails->uiThreadDecodes(), 0);
    EXPECT_GT(f.thumbnails->bytesHeld(), 0);
}

// The scroll place lives in ScrollOffsets under a key, outside the grid, so a new grid with the
// same key can take it up.
TEST(RecipeGridCard, AGridBuiltAgainTakesUpTheScrollPlaceOfItsStorageKey)
{
    RecipeCardsFixture f;
    QList<RecipeSummary> list;
    for (int i = 0; i < 200; ++i)
        list.append(RecipeCardsFixture::recipe(QStringLiteral("r%1").arg(i), QStringLiteral("Dish %1").arg(i)));
    f.model.setRecipes(list);
    ScrollOffsets offsets;
    f.grid->setStorageKey(&offsets, QStringLiteral("recipe_grid_medium"));
    // Moving the scroll bar is enough to store the place; no call to save it is needed.
    f.grid->verticalScrollBar()->setValue(1234);
    EXPECT_EQ(offsets.offset(QStringLiteral("recipe_grid_medium")), 1234);

    auto* again = new RecipeCardGrid(*f.thumbnails, f.context->settings().state(), f.window.get());
    again->setGeometry(f.grid->geometry());
    again->setRecipeModel(&f.model);
    // The key comes after geometry and model. A scroll bar clamps its value to its range, and a
    // grid without a size or recipes has no range that could hold 1234.
    again->setStorageKey(&offsets, QStringLiteral("recipe_grid_medium"));
    EXPECT_EQ(again->verticalScrollBar()->value(), 1234);
    auto* other = new RecipeCardGrid(*f.thumbnails, f.context->settings().state(), f.window.get());
    other->setGeometry(f.grid->geometry());
    other->setRecipeModel(&f.model);
    other->setStorageKey(&offsets, QStringLiteral("recipe_grid_large"));
    // Another key has no stored place, so this grid starts at the top although it shows the same
    // recipes.
    EXPECT_EQ(other->verticalScrollBar()->value(), 0);
}

TEST(RecipeGridCard, RowsTapLongPressAndOpenTheOwnersEntries)
{
    RecipeCardsFixture f;
    // The list takes the grid's place in the same window, so the grid must not cover it or receive
    // its clicks.
    f.grid->hide();
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie")),
        RecipeCardsFixture::recipe(QStringLiteral("b"), QStringLiteral("Bread"))});
    auto* list = new QListView(f.window.get());
    list->setGeometry(0, 0, 420, 300);
    list->setModel(&f.model);
    auto* row = new RecipeListRow(*f.thumbnails, f.context->settings().state(), list);
    row->attach(list);
    list->show();
    QSignalSpy taps(row, &RecipeListRow::tapped);
    QSignalSpy longPresses(row, &RecipeListRow::longPressed);
    const QPoint second = list->visualRect(f.model.index(1)).center();
    // A row is as high as its content plus the outer margin above and below it.
    EXPECT_EQ(list->visualRect(f.model.index(1)).height(), RecipeListRow::kRowHeight + 2 * RecipeListRow::kOuterV);

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second);
    ASSERT_EQ(taps.count(), 1);
    EXPECT_EQ(taps.at(0).at(0).toString(), QStringLiteral("b"));

    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, second);
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 80);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(longPresses.count(), 1);
    // The count is still 1 from the plain click: the release after a long press adds no tap, as on
    // the cards.
    EXPECT_EQ(taps.count(), 1);

    const auto menu = [&f] { return f.window->findChild<AppContextMenu*>(QString(), Qt::FindDirectChildrenOnly); };
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(menu(), nullptr);
    row->setContextMenuBuilder([](const RecipeSummary&) {
        return std::vector<ContextMenuItem>{{QString(), QStringLiteral("Duplicate"), [] {}}};
    });
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
    ASSERT_NE(menu(), nullptr);
    menu()->dismiss();
}

// The row is the list's child and its viewport's filter: the list's teardown deletes the
// viewport first, while the row still filters it and the list is no item view any more.
TEST(RecipeGridCard, AListTornDownWithItsRowAttachedGoesCleanly)
{
    RecipeCardsFixture f;
    f.grid->hide();
    f.model.setRecipes({RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Apple pie"))});
    auto* list = new QListView(f.window.get());
    list->setGeometry(0, 0, 420, 300);
    list->setModel(&f.model);
    // The QPointer turns null when the row is destroyed, so it can be read after the list has
    // taken its child along.
    const QPointer<RecipeListRow> row = new RecipeListRow(*f.thumbnails, f.context->settings().state(), list);
    row->attach(list);
    list->show();
    f.settle();
    // Brings the pointer over a row first, so that the list is torn down after the row has handled
    // mouse input.
    QTest::mouseMove(list->viewport(), list->visualRect(f.model.index(0)).center());
    // Deleting the list by hand is allowed although the window owns it, since a QObject leaves its
    // parent when it is destroyed.
    delete list;
    EXPECT_TRUE(row.isNull());
}

TEST(RecipeThumbnailCache, DecodesSmallOnAWorkerAndRepaintsWhenReady)
{
    RecipeCardsFixture f;
    RecipeImageSource source;
    source.recipeId = QStringLiteral("a");
    source.title = QStringLiteral("Apple pie");
    source.imagePath = f.dir.write(QStringLiteral("big.png"), filledPng(1600, 1200, Qt::darkRed));
    source.cacheHeight = RecipeThumbnailCache::kCardHeight;
    QSignalSpy ready(f.thumbnails.get(), &RecipeThumbnailCache::pictureReady);
    // The first lookup only asks for the picture. It returns pending at once, and the decode goes
    // to a worker.
    EXPECT_EQ(f.thumbnails->lookup(source, f.grid).state, RecipeThumbnailCache::Thumbnail::State::pending);
    f.thumbnails->waitForDecodes();
    ASSERT_EQ(ready.count(), 1);
    const RecipeThumbnailCache::Thumbnail thumbnail = f.thumbnails->lookup(source, f.grid);
    ASSERT_EQ(thumbnail.state, RecipeThumbnailCache::Thumbnail::State::picture);
    EXPECT_EQ(thumbnail.pixmap.height(), RecipeThumbnailCache::kCardHeight);
    // The 4:3 shape is kept: 1600 × 1200 brought down to a width of 320 has a height of 240, so
    // the expected width depends on kCardHeight.
    EXPECT_EQ(thumbnail.pixmap.width(), 320);
    // Stays 0 even though lookup was called on the UI thread twice.
    EXPECT_EQ(f.thumbnails->uiThreadDecodes(), 0);
}

TEST(RecipeThumbnailCache, AFileWrittenAgainIsDecodedAgain)
{
    RecipeCardsFixture f;
    RecipeImageSource source;
    source.recipeId = QStringLiteral("a");
    source.title = QStringLiteral("Apple pie");
    source.imagePath = f.dir.write(QStringLiteral("dish.png"), filledPng(40, 30, Qt::darkRed));
    source.cacheHeight = RecipeThumbnailCache::kCardHeight;
    (void)f.thumbnails->lookup(source, f.grid);
    f.thumbnails->waitForDecodes();
    EXPECT_EQ(f.thumbnails->lookup(source, f.grid).pixmap.toImage().pixelColor(5, 5), QColor(Qt::darkRed));

    QTest::qWait(20); // a new file time
    f.dir.write(QStringLiteral("dish.png"), filledPng(40, 30, Qt::darkBlue));
    // The context keeps what it knows about files, so the entry for this path has to be dropped
    // before the next lookup.
    f.context->fileExists().invalidate(source.imagePath);
    // Recipe, path and size are the same as before, so pending shows that the changed file, and
    // not a new request, caused the second decode.
    EXPECT_EQ(f.thumbnails->lookup(source, f.grid).state, RecipeThumbnailCache::Thumbnail::State::pending);
    f.thumbnails->waitForDecodes();
    EXPECT_EQ(f.thumbnails->lookup(source, f.grid).pixmap.toImage().pixelColor(5, 5), QColor(Qt::darkBlue));
}

// The cache may read only from the folder handed to it by the fixture. A second temporary folder
// stands for everywhere else.
TEST(RecipeThumbnailCache, PathsOutsideTheAppsFoldersAndSpecialFilesAreNotRead)
{
    RecipeCardsFixture f;
    TempDir elsewhere;
    const QString outside = elsewhere.write(QStringLiteral("dish.png"), filledPng(40, 30, Qt::darkRed));
    const QString link = f.dir.filePath(QStringLiteral("link.png"));
    // The link's own path is inside the allowed folder, but its target is not, so comparing the
    // path text alone would let it through.
    ASSERT_TRUE(QFile::link(outside, link));
    const QString fifo = f.dir.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading blocks until somebody writes to it, so a worker that opened this
    // file would hang.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    for (const QString& path : {outside, link, fifo}) {
        SCOPED_TRACE(path.toStdString());
        RecipeImageSource source;
        source.recipeId = path;
        source.title = QStringLiteral("Soup");
        source.imagePath = path;
        source.cacheHeight = RecipeThumbnailCache::kCardHeight;
        (void)f.thumbnails->lookup(source, f.grid);
        // Returns at once: nothing waits on the pipe.
        f.thumbnails->waitForDecodes();
        // The answer has to be none and not pending, or a card would go on waiting for a picture
        // that never comes.
        EXPECT_EQ(f.thumbnails->lookup(source, f.grid).state, RecipeThumbnailCache::Thumbnail::State::none);
    }
}

// Screenshots of cards and rows, light and dark: plain, favourite, badged, a long title, and
// the same in selection mode with one selected; rows with one active.
class RecipeCardScreens : public ::testing::TestWithParam<Brightness> {};

// Four cards that differ in what they have: a with picture and both times (20 + 55 = 75 minutes),
// b with a long title and no picture, c with a picture and cooking time alone, and d with nothing
// but its title.
QList<RecipeSummary> screenRecipes(const TempDir& dir)
{
    QList<RecipeSummary> list;
    RecipeSummary a = RecipeCardsFixture::recipe(QStringLiteral("a"), QStringLiteral("Lemon drizzle cake"), true);
    a.imagePath = dir.write(QStringLiteral("lemon.png"), filledPng(320, 240, QColor(232, 196, 92)));
    a.prepTimeMinutes = 20;
    a.cookTimeMinutes = 55;
    a.servings = QStringLiteral("8");
    RecipeSummary b = RecipeCardsFixture::recipe(QStringLiteral("b"),
        QStringLiteral("Slow-roasted tomato and fennel soup with crispy chickpeas and smoked paprika oil"));
    b.courseId = QStringLiteral("soup");
    b.servings = QStringLiteral("4-6");
    RecipeSummary c = RecipeCardsFixture::recipe(QStringLiteral("c"), QStringLiteral("Weeknight ramen"));
    c.imagePath = dir.write(QStringLiteral("ramen.png"), filledPng(320, 240, QColor(120, 72, 48)));
    c.cookTimeMinutes = 25;
    RecipeSummary d = RecipeCardsFixture::recipe(QStringLiteral("d"), QStringLiteral("Bread"));
    list << a << b << c << d;
    return list;
}

TEST_P(RecipeCardScreens, CardsAndRows)
{
    const Brightness brightness = GetParam();
    const QString shade = brightness == Brightness::dark ? QStringLiteral("dark") : QStringLiteral("light");
    RecipeCardsFixture f({1040, 330}, brightness);
    f.grid->setGridPadding({16, 16, 16, 16});
    f.model.setRecipes(screenRecipes(f.dir));
    f.model.setBadges({{QStringLiteral("c"), RecipeCardBadge{QStringLiteral(":/icons/calendar_month.svg"),
                                                   QStringLiteral("Planned"), appColors(f.grid).accent}}});
    // Painting is what asks the cache for pictures. Without this repaint the settling below could
    // find no decode to wait for, and the screenshot might lack them.
    f.grid->viewport()->repaint();
    f.settle();
    // Card d is no favourite, so the pointer over it adds the heart of a hovered plain card to the
    // picture.
    moveTo(f.grid->viewport(), f.tile(3).center());
    f.settle();
    EXPECT_FALSE(saveScreenshot(f.window.get(), QStringLiteral("recipe_cards_") + shade).isEmpty());

    f.model.setSelectionMode(true);
    f.model.setSelectedIds({QStringLiteral("b")});
    f.settle();
    EXPECT_FALSE(saveScreenshot(f.window.get(), QStringLiteral("recipe_cards_selecting_") + shade).isEmpty());

    f.grid->hide();
    // Cards and rows share one model, so selection mode has to end before the rows are shown with
    // an active recipe.
    f.model.setSelectionMode(false);
    f.model.setActiveId(QStringLiteral("a"));
    auto* list = new QListView(f.window.get());
    list->setGeometry(0, 0, 420, 330);
    list->setFrameShape(QFrame::NoFrame);
    list->setUniformItemSizes(true);
    // The list leaves its background unpainted, so the themed window shows through between the
    // rows.
    list->viewport()->setAutoFillBackground(false);
    list->setModel(&f.model);
    auto* row = new RecipeListRow(*f.thumbnails, f.context->settings().state(), list);
    row->attach(list);
    list->show();
    list->viewport()->repaint();
    f.settle();
    EXPECT_FALSE(saveScreenshot(f.window.get(), QStringLiteral("recipe_rows_") + shade).isEmpty());
}

// Names the two runs by theme; GoogleTest accepts only letters, digits and underscores in such
// names.
INSTANTIATE_TEST_SUITE_P(RecipeGridCard, RecipeCardScreens, ::testing::Values(Brightness::light, Brightness::dark),
    [](const ::testing::TestParamInfo<Brightness>& info) {
        return std::string(info.param == Brightness::dark ? "Dark" : "Light");
    });

} // namespace recipe_grid_card_test
