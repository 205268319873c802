/*
 * Drives the onboarding book inside the fixture's window, and checks the helpers behind its pages
 * on their own. The window tests reopen the offer in the preferences, go to home and wait until
 * the router shows the book. They then turn pages by call, key or wheel, or press one of the two
 * choices and wait for the screen to be destroyed; the outcome is read from the preferences, the
 * recipe count and the snackbar. The page tests call the recipe table, picture frame, numerals and
 * parchment directly, with no library or router.
 */
#include <gtest/gtest.h>

#include "../home/home_fixture.h"

#include "platform/preference_store.h"
#include "services/onboarding/onboarding_service.h"
#include "support/screenshot.h"
#include "ui/screens/onboarding/book_intro_screen.h"
#include "ui/screens/onboarding/book_pager.h"
#include "ui/screens/onboarding/book_picture_frame.h"
#include "ui/screens/onboarding/book_recipe_page.h"
#include "ui/screens/onboarding/book_recipes.h"
#include "ui/screens/onboarding/parchment_surface.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

using namespace quillmere;
using namespace quillmere::test;

namespace book_intro_screen_test {

// Home over a library whose offer is still open: the book opens over it.
class BookIntro : public HomeTest {
protected:
    // The base call has to come first, as the preferences are reached through m_context. With the
    // key removed, the offer counts as unanswered, and home will open the book.
    void makeContext() override
    {
        HomeTest::makeContext();
        EXPECT_TRUE(m_context->preferences().apply({PreferenceChange::remove(QString::fromLatin1(OnboardingService::kOfferedKey))}).ok);
    }

    // The window gets its height before the book exists, so the first layout already uses it.
    // Leaving for another route makes the later go to home a real change of page. If the book
    // never appears the result is null, which is why callers assert on it before use.
    BookIntroScreen* openBook(int height = 800)
    {
        m_window->resize(1280, height);
        go(QStringLiteral("/more"));
        // The home the fixture opened first may have asked already.
        HomeScreen::resetOnboardingCheckForTests();
        go(QStringLiteral("/"));
        EXPECT_TRUE(waitUntil([&] { return intro() != nullptr; }));
        return intro();
    }

    // Null while another page is current, so this serves both as the lookup and as the test for
    // whether the book is open.
    BookIntroScreen* intro() const { return qobject_cast<BookIntroScreen*>(m_routerView->currentPage()); }

    bool offered() const { return OnboardingService::hasOfferedDefaultRecipes(m_context->preferences()); }

    qint64 recipeCount() { return await(m_context->database().recipeDao().getAllRecipes()).size(); }

    // Position and page are read only once a turn has ended. It may also be called when a key
    // caused no turn, since it asks just that none is running.
    static void finishTurn(BookPager* pager)
    {
        EXPECT_TRUE(waitUntil([&] { return !pager->isTurning(); }));
    }

    // No snackbar reads as an empty text, so a comparison fails cleanly instead of following a
    // null pointer.
    QString toastText() const { return AppSnackbar::current() ? AppSnackbar::current()->message() : QString(); }
};

// The four seconds are checked on the timer itself; the turns are then made through nextPage(),
// which spares the test forty seconds of waiting.
TEST_F(BookIntro, OpensOverHomeAndAdvancesEveryFourSecondsWrappingFromTheTenthToTheFirst)
{
    BookIntroScreen* book = openBook();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->autoAdvanceTimer()->interval(), 4000);
    EXPECT_TRUE(book->autoAdvanceTimer()->isActive());
    BookPager* pager = book->pager();
    EXPECT_EQ(pager->currentPage()->badgeText(), QStringLiteral("I"));

    book->nextPage();
    finishTurn(pager);
    EXPECT_EQ(pager->currentPosition(), 1);
    EXPECT_EQ(pager->currentPage()->title(), QStringLiteral("Butter Chicken"));
    // Eight turns from position 1 end at position 9, the tenth page, hence the numeral X.
    for (int i = 0; i < 8; ++i) {
        book->nextPage();
        finishTurn(pager);
    }
    EXPECT_EQ(pager->currentPage()->badgeText(), QStringLiteral("X"));
    EXPECT_EQ(pager->currentPage()->title(), QStringLiteral("White Pizza"));
    book->nextPage();
    finishTurn(pager);
    EXPECT_EQ(pager->currentPosition(), 0);
    EXPECT_EQ(book->currentIndex(), 0);
}

TEST_F(BookIntro, KeysAndTheWheelTurnPagesNeverBeforeTheFirstAndOnPastTheTenth)
{
    BookIntroScreen* book = openBook();
    ASSERT_NE(book, nullptr);
    BookPager* pager = book->pager();
    // At position 0 there is nothing to go back to: the left key does not wrap to the tenth page,
    // although turning forward from there wraps to the first.
    QTest::keyClick(pager, Qt::Key_Left);
    finishTurn(pager);
    EXPECT_EQ(pager->currentPosition(), 0);
    QTest::keyClick(pager, Qt::Key_Right);
    finishTurn(pager);
    EXPECT_EQ(pager->currentPosition(), 1);

    const QPointF at(pager->width() / 2.0, pager->height() / 2.0);
    // One notch of a wheel tilted sideways: no pixel delta, and an angle delta of -120 across. A
    // negative value turns forward, as the right key does.
    QWheelEvent sideways(at, pager->mapToGlobal(at), QPoint(), QPoint(-120, 0), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pager, &sideways);
    finishTurn(pager);
    EXPECT_EQ(pager->currentPosition(), 2);

    // Positions may run past the ten pages, and the page shown is the remainder: 11 leaves 1, the
    // second page, numeral II.
    pager->animateTo(11, 10);
    finishTurn(pager);
    EXPECT_EQ(book->currentIndex(), 1);
    EXPECT_EQ(pager->currentPage()->badgeText(), QStringLiteral("II"));
    // The next turn by the timer goes back into the first ten positions.
    book->nextPage();
    finishTurn(pager);
    // Counted from the page index, 1 + 1 = 2, and not from the position, which would have given
    // 12.
    EXPECT_EQ(pager->currentPosition(), 2);
}

TEST_F(BookIntro, ATurnByTheUserStartsTheFourSecondWaitAgain)
{
    BookIntroScreen* book = openBook();
    ASSERT_NE(book, nullptr);
    // After a second about 3000 ms of the 4000 remain. Left alone, that number can only fall, so a
    // larger one after the key press shows that the timer was started again.
    QTest::qWait(1000);
    const int before = book->autoAdvanceTimer()->remainingTime();
    QTest::keyClick(book->pager(), Qt::Key_Right);
    finishTurn(book->pager());
    EXPECT_EQ(book->pager()->currentPosition(), 1);
    EXPECT_GT(book->autoAdvanceTimer()->remainingTime(), before);
}

TEST_F(BookIntro, AWindowUnder700HighShowsCompactPages)
{
    BookIntroScreen* book = openBook(660);
    ASSERT_NE(book, nullptr);
    EXPECT_TRUE(book->pager()->currentPage()->isCompact());
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("book_intro_compact")).isEmpty());
    // The same open book must change its layout when the window grows from 660 to 820, across the
    // limit of 700.
    m_window->resize(1280, 820);
    settle();
    EXPECT_FALSE(book->pager()->currentPage()->isCompact());
}

TEST_F(BookIntro, AddingDisablesBothChoicesThenClosesWithTheCountAndTheOfferAnswered)
{
    BookIntroScreen* book = openBook();
    ASSERT_NE(book, nullptr);
    // The screen is destroyed when it closes. The guard turns null at that moment, so the wait
    // below never reads a dangling pointer; the raw one must not be used after it.
    QPointer<BookIntroScreen> guard(book);
    book->addButton()->click();
    EXPECT_FALSE(book->addButton()->isEnabled());
    EXPECT_FALSE(book->blankButton()->isEnabled());
    EXPECT_EQ(book->addButton()->text(), QStringLiteral("Summoning..."));
    // Called directly because a disabled button swallows clicks; this way the screen itself has to
    // turn down the second run.
    book->addStarterRecipes(); // a second press does nothing
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    EXPECT_NE(currentHome(), nullptr);
    EXPECT_EQ(recipeCount(), 13);
    EXPECT_TRUE(offered());
    EXPECT_EQ(toastText(), QStringLiteral("Added 13 starter recipes! 🎉"));
}

TEST_F(BookIntro, AddingWhenEveryStarterExistsStillClosesTheOfferWithTheCountZero)
{
    // Fills the library beforehand, so the run from the book finds all 13 present and writes 0. It
    // also shows that seeding alone does not answer the offer, since the book still opens
    // afterwards.
    StarterSeedResult first = await(OnboardingService::seedDefaultRecipes(m_context->database().database()));
    ASSERT_EQ(first.written, 13);
    QPointer<BookIntroScreen> book = openBook();
    ASSERT_TRUE(book);
    book->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !book; }));
    EXPECT_EQ(recipeCount(), 13);
    EXPECT_TRUE(offered());
    EXPECT_EQ(toastText(), QStringLiteral("Added 0 starter recipes! 🎉"));
}

TEST_F(BookIntro, StartingEmptyRecordsTheAnswerAndClosesWithoutRecipesOrToast)
{
    QPointer<BookIntroScreen> book = openBook();
    ASSERT_TRUE(book);
    book->blankButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !book; }));
    EXPECT_TRUE(offered());
    EXPECT_EQ(recipeCount(), 0);
    EXPECT_EQ(AppSnackbar::current(), nullptr);
    ASSERT_NE(currentHome(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return currentHome()->shown() == HomeScreen::Shown::Empty; }));
}

// A disk that fills up while the starters are written.
TEST_F(BookIntro, ASeedingThatFailsClosesWithTheErrorAndLeavesTheOfferOpen)
{
    QPointer<BookIntroScreen> book = openBook();
    ASSERT_TRUE(book);
    RawSqlite raw(m_dir.filePath(QStringLiteral("quillmere.sqlite")));
    // The trigger, added over a second connection, refuses the steps of one recipe. The other 12
    // of the 13 starters stay, while the refused one leaves no recipe row behind.
    raw.exec(QStringLiteral("CREATE TRIGGER full_disk BEFORE INSERT ON steps WHEN NEW.recipe_id = 'default_carbonara' "
                            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
    book->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !book; }));
    EXPECT_FALSE(offered());
    EXPECT_EQ(recipeCount(), 12);
    EXPECT_TRUE(toastText().startsWith(QStringLiteral("Something went wrong: "))) << toastText().toStdString();
    // The library's own words (a trigger's refusal here) go to the log, not to the user.
    EXPECT_EQ(toastText(), QStringLiteral("Something went wrong: This change was refused, so nothing was saved."));
}

TEST_F(BookIntro, ScreenshotsOfTheFirstPagesInLightAndDark)
{
    BookIntroScreen* book = openBook();
    ASSERT_NE(book, nullptr);
    // Waits out the fade-in with 100 ms to spare, so that the picture does not show a half
    // transparent book.
    QTest::qWait(BookIntroScreen::kFadeInMs + 100);
    // Dark comes last and stays applied, which is why the second page below is saved as a dark
    // picture.
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        settle();
        const QString tone = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("book_intro_page1_") + tone).isEmpty());
    }
    book->nextPage();
    finishTurn(book->pager());
    EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("book_intro_page2_dark")).isEmpty());
}

TEST(BookPages, EveryPageHasEightLinesAnExcerptThatTrailsOffAndAPictureOfItsOwn)
{
    // A set drops duplicates: if two of the ten pages shared a picture, the size would be 9.
    QSet<QString> pictures;
    for (const BookRecipe& page : bookRecipes()) {
        SCOPED_TRACE(page.title);
        for (const char* line : page.ingredients)
            EXPECT_NE(QString::fromUtf8(line).trimmed(), QString());
        EXPECT_TRUE(QString::fromUtf8(page.excerpt).endsWith(QStringLiteral("...")));
        pictures.insert(QString::fromUtf8(page.picture));
    }
    EXPECT_EQ(pictures.size(), 10);
}

TEST(BookPages, AMissingPictureGivesWayToTheTitlesGeneratedTile)
{
    BookPictureFrame frame;
    frame.setPicture(QStringLiteral("assets/images/default_recipes/no_such_dish.png"), QStringLiteral("Lomo Saltado"));
    EXPECT_TRUE(frame.showsGeneratedTile());
    // The same frame is used again, so this also shows that a picture that loads replaces a tile
    // shown earlier.
    frame.setPicture(QStringLiteral("assets/images/default_recipes/lomo_saltado.png"), QStringLiteral("Lomo Saltado"));
    EXPECT_FALSE(frame.showsGeneratedTile());
}

TEST(BookPages, RomanNumeralsFollowTheSubtractiveRule)
{
    // Zero and negative numbers have no numeral and give an empty text. 1994 takes the subtractive
    // pairs one after another: M, CM, XC, IV.
    const QList<QPair<int, QString>> cases{{0, ""}, {-3, ""}, {1, "I"}, {4, "IV"}, {9, "IX"}, {10, "X"}, {14, "XIV"},
        {40, "XL"}, {90, "XC"}, {400, "CD"}, {1994, "MCMXCIV"}, {2026, "MMXXVI"}};
    for (const auto& [n, text] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(romanNumeral(n), text);
    }
}

TEST(BookPages, TheParchmentGrainIsBoundedAndTheSameOnEveryPaint)
{
    // The middle size has 540000 pixels and 600 grains, one for every 900. At that rate the small
    // sheet would get 11 and the large one 13333; they are held at 400 and 2600 instead.
    EXPECT_EQ(ParchmentSurface::grainCount(QSize(100, 100)), 400);
    EXPECT_EQ(ParchmentSurface::grainCount(QSize(900, 600)), 600);
    EXPECT_EQ(ParchmentSurface::grainCount(QSize(4000, 3000)), 2600);
    EXPECT_EQ(ParchmentSurface::paper(QSize(300, 200)), ParchmentSurface::paper(QSize(300, 200)));
}

} // namespace book_intro_screen_test
