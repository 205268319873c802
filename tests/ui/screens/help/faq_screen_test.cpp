/*
 * Walks the FAQ screen inside the account shell window, the way a user gets there, and checks what
 * it lists, searches, expands and opens. The fixture opens the help page, clicks through to the
 * FAQ and keeps the visible page in m_page. The typing and reading helpers work on that pointer,
 * so a window test has to call openFaq before any of them. One test needs no window and checks the
 * content tables directly. The last suite walks the same page through its views at two widths and
 * in two themes, and saves pictures.
 */
#include "../../account_shell_fixture.h"

#include "l10n/app_localizations_delegate.h"
#include "l10n/localization_scope.h"
#include "router/route_table.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/screens/help/faq_content.h"
#include "ui/screens/help/faq_question_card.h"
#include "ui/screens/help/faq_screen.h"
#include "ui/screens/help/guide_search_bar.h"
#include "ui/screens/help/help_steps_page.h"
#include "ui/screens/help/help_support_screen.h"
#include "ui/screens/help/help_topic_card.h"
#include "ui/screens/help/step_picture.h"
#include "ui/screens/help/step_timeline_row.h"
#include "ui/screens/help/support_card.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace faq_screen_test {

using FaqPage = quillmere::FaqScreen;

// Whole lists are compared with these, so the order on screen counts as well as the words. The
// first three questions belong to the three how-tos at the same index.
const QStringList kHowToTitles{"How to add headers", "How to add sublinked recipes", "How to use the Macro Calculator"};
const QStringList kQuestions{"What are headers?", "What are sublinked recipes?", "What is the Macro Calculator?",
    "Why did my import fail?", "Can I import from other devices?"};

// Inside this namespace FaqScreen means the fixture and hides the screen class of that name, so
// the screen itself is written FaqPage here.
class FaqScreen : public AccountShellTest {
protected:
    // Through the help page, as the user reaches it.
    FaqPage* openFaq(int width = 1200)
    {
        // A gtest ASSERT needs a function that returns void, so a failed opening is passed on as
        // null and the calling test asserts on it.
        auto* help = open<HelpSupportScreen>(routeLocation(Route::Help), width);
        if (!help)
            return nullptr;
        // The FAQ entry is found by position. Moving the cards on the help page means changing
        // this index too.
        SupportCard* entry = help->cards()[3];
        EXPECT_TRUE(entry->isEnabled());
        entry->click();
        settle();
        // Cleared first, so that a second call that shows no page returns null and not the page of
        // the call before. The search below looks at visibility because a page can be a child of
        // the window and still be hidden.
        m_page = nullptr;
        for (FaqPage* page : m_window->findChildren<FaqPage*>()) {
            if (page->isVisible())
                m_page = page;
        }
        return m_page;
    }

    void click(QWidget* widget)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the test runs on
        // after a null widget.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    void typeQuery(const QString& text)
    {
        // Search mode is entered on the first call and kept after that, so a test can type one
        // query after another on the same page.
        if (!m_page->searchBar()->isSearching())
            click(m_page->searchBar()->searchButton());
        ToolbarSearchField* field = m_page->searchBar()->field();
        ASSERT_NE(field, nullptr);
        // The old query is selected and deleted before the new one goes in. Without this a second
        // call would append, and "usda" followed by "circled" would search for "usdacircled".
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Characters arrive as separate key presses, so "usda" passes through "u", "us" and "usd".
        // The tests look at the page after the last key.
        QTest::keyClicks(field, text);
        settle();
    }

    // Reads the cards the page holds at this moment, not the content tables, so the same helper
    // serves the main view and the filtered results. With no cards it gives an empty list.
    QStringList howToTitles() const
    {
        QStringList titles;
        for (const HelpTopicCard* card : m_page->howToCards())
            titles << card->titleText();
        return titles;
    }

    QStringList questions() const
    {
        QStringList titles;
        for (const FaqQuestionCard* card : m_page->questionCards())
            titles << card->questionText();
        return titles;
    }

    HelpStepsPage* shownStepsPage() const
    {
        // Takes the first page that is visible and passes over hidden ones. Null means that no
        // how-to is on screen.
        for (HelpStepsPage* page : m_window->findChildren<HelpStepsPage*>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }

    // Borrowed from the window's widget tree and not deleted here. Once the router has left the
    // FAQ the page may be gone, and this pointer does not notice.
    FaqPage* m_page = nullptr;
};

TEST_F(FaqScreen, HelpPushesItAndBackReturnsToHelp)
{
    ASSERT_NE(openFaq(), nullptr);
    EXPECT_TRUE(m_page->isVisible());
    EXPECT_EQ(m_page->view(), FaqPage::View::main);
    EXPECT_EQ(howToTitles(), kHowToTitles);
    EXPECT_EQ(questions(), kQuestions);
    EXPECT_EQ(m_page->sectionHeadings(), (QStringList{"HOW-TO GUIDES", "COMMON QUESTIONS"}));
    EXPECT_NE(m_page->body()->findChild<QWidget*>(QStringLiteral("heroBanner")), nullptr);
    EXPECT_EQ(m_page->howToCards()[2]->noteText(), QStringLiteral("9 steps"));
    // Going back may destroy the page or just hide it. QPointer turns null on destruction, so the
    // check below accepts either outcome without touching a dead object, which m_page could not
    // do.
    const QPointer<FaqPage> page = m_page;
    ASSERT_TRUE(m_router.back());
    settle();
    EXPECT_TRUE(!page || !page->isVisible());
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Help));
}

// A plain TEST with its own suite name, since gtest does not let TEST and TEST_F share one suite.
TEST(FaqScreenContent, HoldsFiveQuestionsAndThreeHowTosOf21Steps)
{
    const auto l10n = lookupAppLocalizations(AppLocale(QStringLiteral("en")));
    const std::vector<faq::HowTo> howTos = faq::buildHowTos(*l10n);
    const std::vector<faq::TextQuestion> questions = faq::buildQuestions(*l10n);
    ASSERT_EQ(questions.size(), 5u);
    ASSERT_EQ(howTos.size(), 3u);
    // 6 + 6 + 9 steps, the same split the how-to pages are checked against further down.
    EXPECT_EQ(howTos[0].steps.size() + howTos[1].steps.size() + howTos[2].steps.size(), 21u);
    const QStringList linked{"add-headers", "add-sublinked-recipes", "macro-calculator", "", ""};
    for (std::size_t i = 0; i < questions.size(); ++i)
        EXPECT_EQ(questions[i].howToId.value_or(QString()), linked[qsizetype(i)]);
    // The result is compared by address: howToFor points into the vector it was given, so that
    // vector must outlive the pointer. A question without a linked how-to gives null.
    EXPECT_EQ(faq::howToFor(questions[2], howTos), &howTos[2]);
    EXPECT_EQ(faq::howToFor(questions[3], howTos), nullptr);
    // The sub-recipe how-to opens, saves and ends in the headers how-to's words.
    const auto& headers = howTos[0].steps;
    const auto& sublinked = howTos[1].steps;
    EXPECT_EQ(sublinked[0].title, headers[0].title);
    EXPECT_EQ(sublinked[0].description, headers[0].description);
    EXPECT_EQ(sublinked[4].title, headers[4].title);
    EXPECT_EQ(sublinked[5].title, headers[5].title);
    // The fifth steps share a title but not a description, so the two how-tos cannot simply reuse
    // the whole step.
    EXPECT_NE(sublinked[4].description, headers[4].description);
    EXPECT_EQ(sublinked[0].image.fileName, QStringLiteral("add_sublinked_recipe_1.jpg"));
    EXPECT_EQ(sublinked[0].image.caption, QStringLiteral("Edit icon circled"));
    EXPECT_TRUE(headers[3].tip.has_value());
    EXPECT_TRUE(howTos[2].steps[4].tip.has_value());
    // The two tips are already located above, in the fourth step of the first how-to and the fifth
    // of the last. A total of 2 therefore proves that no other step has one.
    int tips = 0;
    for (const faq::HowTo& howTo : howTos) {
        for (const faq::FaqStep& step : howTo.steps)
            tips += step.tip ? 1 : 0;
    }
    EXPECT_EQ(tips, 2);
}

TEST_F(FaqScreen, SearchListsHowTosFirstAndEachSectionOnlyWithMatches)
{
    // The rows run on one open page, each query replacing the last. "USDA" must find what "usda"
    // finds, so case is ignored, and "  transfer  " must find what "transfer" finds, so outer
    // spaces are dropped. An empty list of cards goes with a missing heading.
    const struct {
        const char* query;
        QStringList howTos;
        QStringList questions;
        QStringList headings;
    } cases[] = {
        {"transfer", {}, {"Can I import from other devices?"}, {"COMMON QUESTIONS"}},
        {"usda", {"How to use the Macro Calculator"}, {"What is the Macro Calculator?"},
            {"HOW-TO GUIDES", "COMMON QUESTIONS"}},
        {"two lines", {"How to add headers"}, {}, {"HOW-TO GUIDES"}}, // a tip only
        {"USDA", {"How to use the Macro Calculator"}, {"What is the Macro Calculator?"},
            {"HOW-TO GUIDES", "COMMON QUESTIONS"}},
        {"  transfer  ", {}, {"Can I import from other devices?"}, {"COMMON QUESTIONS"}},
    };
    ASSERT_NE(openFaq(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        typeQuery(QString::fromUtf8(c.query));
        EXPECT_EQ(m_page->view(), FaqPage::View::results);
        EXPECT_EQ(howToTitles(), c.howTos);
        EXPECT_EQ(questions(), c.questions);
        EXPECT_EQ(m_page->sectionHeadings(), c.headings);
        // findChild also returns hidden widgets, so null means the banner is no longer in the body
        // at all, not merely out of sight.
        EXPECT_EQ(m_page->body()->findChild<QWidget*>(QStringLiteral("heroBanner")), nullptr);
    }
}

TEST_F(FaqScreen, FileNamesAndCaptionsAreNotSearched)
{
    ASSERT_NE(openFaq(), nullptr);
    // "circled" stands in the picture caption "Edit icon circled" of the second how-to, yet it
    // must find nothing. A search widened to the image data would break this test.
    for (const char* query : {"add_headers", "circled", "macro_calc_1"}) {
        SCOPED_TRACE(query);
        typeQuery(QString::fromLatin1(query));
        EXPECT_EQ(m_page->view(), FaqPage::View::noResults);
        const auto* text = m_page->body()->findChild<ElidedLabel*>(QStringLiteral("noResultsText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), QStringLiteral("No recipes found"));
        EXPECT_TRUE(m_page->sectionHeadings().isEmpty());
    }
}

TEST_F(FaqScreen, AQueryOfSpacesShowsTheMainViewWithTheCloseButton)
{
    ASSERT_NE(openFaq(), nullptr);
    // The query counts as blank, which gives the main view, but the field still holds two
    // characters, and so the close button stays.
    typeQuery(QStringLiteral("  "));
    EXPECT_EQ(m_page->view(), FaqPage::View::main);
    EXPECT_EQ(howToTitles(), kHowToTitles);
    EXPECT_TRUE(m_page->searchBar()->closeButton()->isVisible());
    click(m_page->searchBar()->closeButton());
    // The close button does not end the search: the bar is still searching afterwards and just the
    // button has gone. Leaving search is the job of the back arrow, tested next.
    EXPECT_TRUE(m_page->searchBar()->isSearching());
    EXPECT_FALSE(m_page->searchBar()->closeButton()->isVisible());
}

TEST_F(FaqScreen, TheBackArrowLeavesSearchOnlyAndSearchStartsEmptyAgain)
{
    ASSERT_NE(openFaq(), nullptr);
    typeQuery(QStringLiteral("usda"));
    click(m_page->searchBar()->leaveSearchButton());
    EXPECT_FALSE(m_page->searchBar()->isSearching());
    EXPECT_EQ(m_page->view(), FaqPage::View::main);
    EXPECT_TRUE(m_page->isVisible()); // the screen stays open
    // Search is opened again to show that "usda" was not kept from the first time.
    click(m_page->searchBar()->searchButton());
    EXPECT_TRUE(m_page->searchBar()->field()->text().isEmpty());
    EXPECT_EQ(m_page->searchBar()->field()->placeholderText(), QStringLiteral("FAQs..."));
}

TEST_F(FaqScreen, QuestionsStartCollapsedAndOpenOneByOne)
{
    ASSERT_NE(openFaq(), nullptr);
    // The list is copied once and its cards are used to the end. That works as long as nothing in
    // the test types a query, which would change the cards shown.
    const std::vector<FaqQuestionCard*> cards = m_page->questionCards();
    for (const FaqQuestionCard* card : cards) {
        EXPECT_FALSE(card->isExpanded());
        EXPECT_FALSE(card->answer()->isVisible());
    }
    // The click lands 30 pixels below the top edge, not in the centre. An open card also contains
    // its answer, so its centre could hit that instead, while this point closes the card again in
    // the second click.
    QTest::mouseClick(cards[0], Qt::LeftButton, {}, QPoint(cards[0]->width() / 2, 30));
    settle();
    EXPECT_TRUE(cards[0]->isExpanded());
    EXPECT_TRUE(cards[0]->answer()->isVisible());
    EXPECT_FALSE(cards[1]->isExpanded());
    ASSERT_NE(cards[0]->seeHowToButton(), nullptr);
    EXPECT_EQ(cards[0]->seeHowToButton()->text(), QStringLiteral("See how-to guide"));
    EXPECT_EQ(cards[3]->seeHowToButton(), nullptr); // no how-to goes with it
    EXPECT_EQ(cards[4]->seeHowToButton(), nullptr);
    QTest::mouseClick(cards[0], Qt::LeftButton, {}, QPoint(cards[0]->width() / 2, 30));
    settle();
    EXPECT_FALSE(cards[0]->isExpanded());
}

TEST_F(FaqScreen, SeeHowToOpensTheHowToEvenWhenOnlyTheQuestionMatched)
{
    ASSERT_NE(openFaq(), nullptr);
    // With this query the how-to list is empty, so the button has to find its how-to in the full
    // content and not among the search results.
    typeQuery(QStringLiteral("sauce")); // in the headers answer only
    ASSERT_EQ(questions(), QStringList{QStringLiteral("What are headers?")});
    ASSERT_TRUE(howToTitles().isEmpty());
    FaqQuestionCard* card = m_page->questionCards().front();
    card->toggle();
    settle();
    card->seeHowToButton()->click();
    settle();
    HelpStepsPage* detail = shownStepsPage();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->steps().size(), 6u);
    EXPECT_EQ(detail->pillTexts(), QStringList{QStringLiteral("6 steps")});
    EXPECT_EQ(detail->webButton(), nullptr);
    // m_page is read again after this, so the FAQ page must stay alive beneath the how-to page
    // with its query and results.
    ASSERT_TRUE(m_router.back());
    settle();
    // Coming back shows the screen as it was left.
    EXPECT_EQ(m_page->searchBar()->field()->text(), QStringLiteral("sauce"));
    EXPECT_EQ(questions(), QStringList{QStringLiteral("What are headers?")});
}

TEST_F(FaqScreen, HowToPagesShowEveryStepWithItsPicturePlaceholderAndTips)
{
    ASSERT_NE(openFaq(), nullptr);
    const int expectedSteps[] = {6, 6, 9};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(kHowToTitles[qsizetype(i)].toStdString());
        m_page->howToCards()[i]->click();
        settle();
        HelpStepsPage* detail = shownStepsPage();
        ASSERT_NE(detail, nullptr);
        ASSERT_EQ(int(detail->steps().size()), expectedSteps[i]);
        // The last row has nothing below it to connect to, so it has neither a line nor a gap.
        EXPECT_FALSE(detail->steps().back()->hasConnector());
        EXPECT_EQ(detail->steps().back()->bottomGap(), 0);
        EXPECT_TRUE(detail->steps().front()->hasConnector());
        const QList<StepPicture*> pictures = detail->findChildren<StepPicture*>();
        EXPECT_EQ(pictures.size(), expectedSteps[i]);
        for (const StepPicture* picture : pictures) {
            // The picture has a resource path and still shows the placeholder. Adding the real
            // images would make this check fail.
            EXPECT_TRUE(picture->showsPlaceholder());
            EXPECT_TRUE(picture->resourcePath().startsWith(QLatin1String(":/assets/images/faqs/")));
        }
        const int tips = int(detail->findChildren<QWidget*>(QStringLiteral("tipBox")).size());
        // The how-tos have 1, 0 and 1 tips, which add up to the two counted in the content test.
        EXPECT_EQ(tips, i == 1 ? 0 : 1);
        if (i == 0) {
            // findChildren follows the order of the widget tree, so index 3 is the fourth step as
            // long as the rows are created in step order.
            const auto* caption = pictures[3]->findChild<ElidedLabel*>(QStringLiteral("placeholderCaption"));
            ASSERT_NE(caption, nullptr);
            EXPECT_EQ(caption->text(), QStringLiteral("Sort order with drag handle"));
            EXPECT_EQ(pictures[3]->height(), 180);
        }
        ASSERT_TRUE(m_router.back());
        settle();
    }
}

TEST_F(FaqScreen, ALanguageSwitchWhileSearchingSearchesTheNewTexts)
{
    ASSERT_NE(openFaq(), nullptr);
    typeQuery(QStringLiteral("usda"));
    ASSERT_EQ(questions(), QStringList{QStringLiteral("What is the Macro Calculator?")});
    // An empty name matches any object name. Restricting the search to direct children picks the
    // scope directly under the window and not one nested deeper.
    auto* scope = m_window->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scope, nullptr);
    scope->setLocale(AppLocale(QStringLiteral("de")));
    settle();
    EXPECT_EQ(m_page->searchBar()->field()->text(), QStringLiteral("usda"));
    const auto german = lookupAppLocalizations(AppLocale(QStringLiteral("de")));
    // The expected title comes from the German texts themselves, so rewording the translation does
    // not break the test.
    EXPECT_EQ(questions(), QStringList{german->faqWhatIsMacroCalcTitle()});
    // Guards the check above: if the German title equalled the English one, that check would pass
    // even without a language switch.
    EXPECT_NE(german->faqWhatIsMacroCalcTitle(), QStringLiteral("What is the Macro Calculator?"));
    scope->setLocale(AppLocale(QStringLiteral("en")));
    settle();
}

// The help page tests define a ShotCase as well. Each has its own namespace, which keeps the two
// types apart if both files are linked into one program.
struct ShotCase {
    const char* name;
    ThemeMode mode;
};

// Inherits the FAQ helpers and adds GetParam, which supplies the theme of the run.
class FaqScreenShots : public FaqScreen, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(FaqScreenShots, MainResultsNothingFoundAndAHowTo)
{
    // The theme is set before the page is opened, so the page is built with it.
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString theme = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    ASSERT_NE(openFaq(1280), nullptr);
    for (const int width : {1280, 430}) {
        const QString size = width < 600 ? QStringLiteral("_narrow") : QStringLiteral("_wide");
        // Below 600 the shell is told the width outright: 430 sets the override, 1280 clears it.
        // The window is resized as well, so both agree.
        m_shell->setWindowWidthOverride(width < 600 ? std::optional<double>(width) : std::nullopt);
        m_window->resize(width, 800);
        settle();
        // The second round starts with the query "headers" left from the first. The main view has
        // to be restored before its picture is taken.
        if (m_page->searchBar()->isSearching())
            click(m_page->searchBar()->leaveSearchButton());
        FaqQuestionCard* first = m_page->questionCards().front();
        // toggle would close a card that is already open, so it is called just for a closed one.
        if (!first->isExpanded())
            first->toggle();
        settle();
        // An empty result counts as a failed save. The pictures themselves are not compared with
        // anything.
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("faq_main") + size + theme).isEmpty());
        typeQuery(QStringLiteral("usda"));
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("faq_results") + size + theme).isEmpty());
        typeQuery(QStringLiteral("circled"));
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("faq_no_results") + size + theme).isEmpty());
        typeQuery(QStringLiteral("headers"));
        m_page->howToCards().front()->click();
        settle();
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("faq_detail") + size + theme).isEmpty());
        ASSERT_TRUE(m_router.back());
        settle();
    }
    // The last round ran at 430, so the override is still set here and has to be cleared.
    m_shell->setWindowWidthOverride(std::nullopt);
}

// Each theme saves four views at two widths, 16 pictures in all. Size and theme are part of the
// name, as in "faq_main_narrow_dark", so none overwrites another.
INSTANTIATE_TEST_SUITE_P(Themes, FaqScreenShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace faq_screen_test
