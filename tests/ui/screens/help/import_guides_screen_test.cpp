/*
 * Drives the import guides screen inside the app shell, with simulated clicks and typing, and
 * checks what it then shows. A test calls openGuides() first, which stores the page that the other
 * helpers work on; typeQuery(), openGuide() and setLanguage() then change its state and settle
 * before anything is read. Going to a guide's detail page and back runs through the router, so the
 * same guides page is expected to be there afterwards. Launches of web pages end in a channel
 * handler that answerLaunches() installs, which records each request and gives a chosen reply. The
 * grid and the step row are also tested alone, and the last suite saves screenshots for both
 * themes.
 */
#include "../../account_shell_fixture.h"

#include "l10n/localization_scope.h"
#include "platform/plugin_registry.h"
#include "router/route_table.h"
#include "support/log_capture.h"
#include "support/param_name.h"
#include "support/screenshot.h"
#include "ui/platform_plugins/device_plugins.h"
#include "ui/screens/help/guide_grid.h"
#include "ui/screens/help/guide_search_bar.h"
#include "ui/screens/help/help_steps_page.h"
#include "ui/screens/help/help_topic_card.h"
#include "ui/screens/help/import_guides_screen.h"
#include "ui/screens/help/step_picture.h"
#include "ui/screens/help/step_timeline_row.h"
#include "ui/widgets/centred_scroll_column.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/toolbar_search_field.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quillmere;
using namespace quillmere::test;

namespace import_guides_screen_test {

using GuidesPage = quillmere::ImportGuidesScreen;

// In the order the cards appear on the main view. Tests compare whole lists, so a new guide has to
// be inserted at its place and not just appended.
const QStringList kAllIds{"ai", "instagram", "tiktok", "youtube", "pinterest", "website", "photo", "pdf", "text",
    "other-apps", "paprika", "mela", "crouton", "recipe-keeper", "copy-me-that", "mealie", "tandoor", "cookmate",
    "plan-to-eat", "mastercook", "meal-master", "cooklang", "living-cookbook", "samsung-food", "device-transfer"};

// Keeps the order of the cards, which lets one comparison check both which guides are shown and
// how they are sorted.
QStringList idsOf(const std::vector<HelpTopicCard*>& cards)
{
    QStringList ids;
    for (const HelpTopicCard* card : cards)
        ids << card->topicId();
    return ids;
}

// Has the same name as the screen class it tests, and inside this namespace that name means the
// fixture. The screen itself is therefore reached through the GuidesPage alias.
class ImportGuidesScreen : public AccountShellTest {
protected:
    // Must succeed before any other helper is used, since they dereference m_page. On failure
    // m_page is left as it was and null is returned, which is why tests wrap the call in
    // ASSERT_NE. The default width of 1200 is in the range where guides are laid out as grids.
    GuidesPage* openGuides(int width = 1200)
    {
        GuidesPage* page = open<GuidesPage>(routeLocation(Route::ImportGuides), width);
        if (page)
            m_page = page;
        return page;
    }

    // Sends a real mouse click to the widget's centre. The ASSERT leaves just this helper: a null
    // widget marks the test as failed, but the caller carries on.
    void click(QWidget* widget)
    {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        settle();
    }

    // Does nothing when search is already open, so typeQuery() can be called again and again
    // without toggling it.
    void startSearch()
    {
        if (!m_page->searchBar()->isSearching())
            click(m_page->searchBar()->searchButton());
        ASSERT_TRUE(m_page->searchBar()->isSearching());
    }

    // Types into the search field as the user would, replacing what it held.
    void typeQuery(const QString& text)
    {
        startSearch();
        ToolbarSearchField* field = m_page->searchBar()->field();
        // Selecting everything and pressing Backspace clears the old query through key events, and
        // does no harm in an empty field. The new text then arrives one character at a time, so
        // the page also passes through the shorter queries before the final one.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        settle();
    }

    QStringList shownIds() const { return idsOf(m_page->cards()); }

    // Gives an empty string when the label is absent, so a comparison with the expected text fails
    // normally instead of dereferencing null.
    QString noResultsText() const
    {
        const auto* label = m_page->body()->findChild<ElidedLabel*>(QStringLiteral("noResultsText"));
        return label ? label->text() : QString();
    }

    // Switches the running window to another language without reopening the page, so a test can
    // check what survives the change, such as an open search. Only direct children of the window
    // are searched for the scope.
    void setLanguage(const char* code)
    {
        auto* scope = m_window->findChild<LocalizationScope*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(scope, nullptr);
        scope->setLocale(AppLocale(QString::fromLatin1(code)));
        settle();
    }

    // The detail page on show; one that was left may wait for its deletion.
    HelpStepsPage* shownStepsPage() const
    {
        // Picking the visible page keeps a page that was just left from being mistaken for the
        // current one. Null means that no detail page is on show, which tests also use to confirm
        // that going back worked.
        for (HelpStepsPage* page : m_window->findChildren<HelpStepsPage*>()) {
            if (page->isVisible())
                return page;
        }
        return nullptr;
    }

    // Looks among the cards currently shown, so during a search the guide must be one of the
    // results. The loop is left right after the click, and the card is not touched again once the
    // page has reacted. An unknown id records a failure and returns null for the caller's ASSERT
    // to catch.
    HelpStepsPage* openGuide(const QString& id)
    {
        for (HelpTopicCard* card : m_page->cards()) {
            if (card->topicId() == id) {
                card->click();
                settle();
                return shownStepsPage();
            }
        }
        ADD_FAILURE() << "no card " << id.toStdString();
        return nullptr;
    }

    // Answers launches with the reply for each mode and records the modes asked for.
    void answerLaunches(ChannelReply browser, std::function<ChannelReply(const QVariant&)> webView)
    {
        // The replies are captured by value because the handler runs after this method has
        // returned. The fixture is captured by pointer, so requests are added to the current
        // test's m_launches.
        m_account.plugins.ensureChannel(QStringLiteral("quillmere/url_launcher"))
            .setHandler([this, browser, webView](const QString&, const QVariant& arguments) {
                const QVariantMap map = arguments.toMap();
                const QString mode = map.value(QStringLiteral("mode")).toString();
                m_launches.append((mode.isEmpty() ? QStringLiteral("browser ") : mode + u' ')
                    + map.value(QStringLiteral("url")).toString());
                // The web view reply is a function that gets the full arguments, so a test can
                // pass the platform's own launcher code in place of a fixed answer.
                return mode.isEmpty() ? browser : webView(arguments);
            });
    }

    // Null until openGuides() succeeds. The fixture just refers to the page and does not delete
    // it.
    GuidesPage* m_page = nullptr;
    // Requests in the order they arrived. Tests that run several cases clear it before each one.
    QStringList m_launches;
};

TEST_F(ImportGuidesScreen, OpensFromItsRouteWithTheWholeCatalogue)
{
    ASSERT_NE(openGuides(), nullptr);
    EXPECT_EQ(m_page->view(), GuidesPage::View::main);
    EXPECT_EQ(shownIds(), kAllIds);
    ASSERT_NE(m_page->transferCard(), nullptr);
    QStringList headings;
    for (const ElidedLabel* label : m_page->body()->findChildren<ElidedLabel*>(QStringLiteral("sectionHeadingTitle")))
        headings << label->text();
    // The catalogue writes these titles in mixed case, for example "AI Import"; the headings are
    // expected in capitals.
    EXPECT_EQ(headings, (QStringList{"AI IMPORT", "SOCIAL MEDIA", "WEBSITES", "PHOTOS & FILES", "OTHER RECIPE APPS"}));
    const std::vector<HelpTopicCard*> cards = m_page->cards();
    // The indexes follow kAllIds: 1 is "instagram", 10 "paprika", 3 "youtube" and 5 "website". The
    // two tags differ in case in the catalogue and must reach the card unchanged, while a guide
    // without a tag gives an empty text.
    EXPECT_EQ(cards[1]->tagText(), QStringLiteral("Popular"));
    EXPECT_EQ(cards[10]->tagText(), QStringLiteral("POPULAR"));
    EXPECT_EQ(cards[3]->tagText(), QString());
    EXPECT_EQ(cards[5]->noteText(), QStringLiteral("15 sec"));
}

// All queries run on one page, one after another, so the test also covers moving between results
// and nothing found in both directions.
TEST_F(ImportGuidesScreen, SearchListsMatchingGuidesInCatalogueOrderOrSaysNothingWasFound)
{
    const struct {
        const char* query;
        QStringList ids; // empty: nothing found
    } cases[] = {
        {"transfer", {"other-apps", "device-transfer"}},
        {"TIKTOK", {"tiktok"}},
        {"  tiktok  ", {"tiktok"}},
        {"hundreds", {"meal-master"}}, // a tip only
        {"popular", {}},               // a tag only
        {"medium", {}},                // a difficulty only
        {"30 sec", {}},                // a time estimate only
        {"photos & files", {}},        // a category title only
        {"samsung-food", {}},          // an id and slug only
        {"circled", {}},               // picture descriptions only
        {"add_headers", {}},
        {"usda", {}},
    };
    ASSERT_NE(openGuides(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        typeQuery(QString::fromUtf8(c.query));
        // An empty list means the page must switch to its own view for no results, with a message
        // and no cards, rather than show an empty result list.
        if (c.ids.isEmpty()) {
            EXPECT_EQ(m_page->view(), GuidesPage::View::noResults);
            EXPECT_EQ(noResultsText(), QStringLiteral("No recipes found"));
            EXPECT_TRUE(shownIds().isEmpty());
        } else {
            EXPECT_EQ(m_page->view(), GuidesPage::View::results);
            EXPECT_EQ(shownIds(), c.ids);
            // Results are a plain list: the transfer card and the category headings belong to the
            // main view and must be gone.
            EXPECT_EQ(m_page->transferCard(), nullptr);
            EXPECT_TRUE(m_page->body()->findChildren<ElidedLabel*>(QStringLiteral("sectionHeadingTitle")).isEmpty());
        }
    }
}

// The view depends on the trimmed query but the close button on the raw text. Three spaces
// therefore leave the whole catalogue in place and still make the button appear, so that the user
// can clear them.
TEST_F(ImportGuidesScreen, AQueryOfSpacesShowsTheMainViewWithTheCloseButton)
{
    ASSERT_NE(openGuides(), nullptr);
    startSearch();
    EXPECT_EQ(m_page->view(), GuidesPage::View::main);
    EXPECT_FALSE(m_page->searchBar()->closeButton()->isVisible());
    typeQuery(QStringLiteral("   "));
    EXPECT_EQ(m_page->view(), GuidesPage::View::main);
    EXPECT_EQ(shownIds(), kAllIds);
    EXPECT_TRUE(m_page->searchBar()->closeButton()->isVisible());
}

TEST_F(ImportGuidesScreen, TheCloseButtonEmptiesTheQueryAndStaysInSearch)
{
    ASSERT_NE(openGuides(), nullptr);
    typeQuery(QStringLiteral("paprika"));
    ASSERT_EQ(shownIds(), QStringList{QStringLiteral("paprika")});
    // This button clears the text and keeps search open; leaving search is done with a separate
    // button, tested below.
    click(m_page->searchBar()->closeButton());
    EXPECT_TRUE(m_page->searchBar()->isSearching());
    EXPECT_TRUE(m_page->searchBar()->field()->text().isEmpty());
    EXPECT_EQ(m_page->view(), GuidesPage::View::main);
}

TEST_F(ImportGuidesScreen, LeavingSearchAndComingBackStartsWithAnEmptyField)
{
    ASSERT_NE(openGuides(), nullptr);
    typeQuery(QStringLiteral("mela"));
    ASSERT_EQ(m_page->view(), GuidesPage::View::results);
    // Leaving search must drop the query as well as close the field, or the next search would
    // start with "mela" still filtering the page.
    click(m_page->searchBar()->leaveSearchButton());
    EXPECT_FALSE(m_page->searchBar()->isSearching());
    EXPECT_EQ(m_page->view(), GuidesPage::View::main);
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::ImportGuides)); // only search was left
    startSearch();
    EXPECT_TRUE(m_page->searchBar()->field()->text().isEmpty());
    // Opening search has to move the keyboard focus into the field, so the user can type at once.
    EXPECT_EQ(m_window->focusWidget(), m_page->searchBar()->field());
    EXPECT_EQ(m_page->searchBar()->field()->placeholderText(), QStringLiteral("Import Guides..."));
    EXPECT_EQ(m_page->view(), GuidesPage::View::main);
}

// The query is kept across the switch and run again on the new texts, without the user typing
// anything.
TEST_F(ImportGuidesScreen, ALanguageSwitchWhileSearchingSearchesTheNewTexts)
{
    ASSERT_NE(openGuides(), nullptr);
    // A German word, which no English guide contains, so the change from no results to results
    // below can come only from the new language.
    typeQuery(QStringLiteral("rezept"));
    EXPECT_EQ(m_page->view(), GuidesPage::View::noResults);
    setLanguage("de");
    EXPECT_TRUE(m_page->searchBar()->isSearching());
    EXPECT_EQ(m_page->searchBar()->field()->text(), QStringLiteral("rezept"));
    EXPECT_EQ(m_page->view(), GuidesPage::View::results);
    EXPECT_TRUE(shownIds().contains(QStringLiteral("tiktok"))); // "Rezepte aus Kochvideos speichern"
    EXPECT_TRUE(shownIds().contains(QStringLiteral("paprika"))); // "Alle Rezepte aus Paprika 3 mit Fotos importieren"
    // App names are not translated, so the same search gives the same single guide in German.
    typeQuery(QStringLiteral("paprika"));
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("paprika")});
    // The headings exist on the main view alone, so search has to be left before their language
    // can be checked.
    click(m_page->searchBar()->leaveSearchButton());
    const auto* heading = m_page->body()->findChild<ElidedLabel*>(QStringLiteral("sectionHeadingTitle"));
    ASSERT_NE(heading, nullptr);
    EXPECT_NE(heading->text(), QStringLiteral("AI IMPORT"));
    setLanguage("en");
    EXPECT_EQ(m_page->body()->findChild<ElidedLabel*>(QStringLiteral("sectionHeadingTitle"))->text(),
        QStringLiteral("AI IMPORT"));
}

// Checks both sides of the limit, 599 and 600, on the main view and again on the results, and
// crosses it once in each direction on a page that is already open.
TEST_F(ImportGuidesScreen, GuidesAreAColumnBelow600AndGridsFromThere)
{
    ASSERT_NE(openGuides(599), nullptr);
    // Looks at the page's own answer and at the widgets it holds, so exactly one of the two
    // layouts must exist. The last check makes sure that there are cards at all.
    const auto expectLayout = [this](bool grid) {
        EXPECT_EQ(m_page->showsGrid(), grid);
        EXPECT_EQ(m_page->body()->findChildren<GuideGrid*>().isEmpty(), !grid);
        EXPECT_EQ(m_page->body()->findChildren<QWidget*>(QStringLiteral("guideColumn")).isEmpty(), grid);
        EXPECT_FALSE(shownIds().isEmpty());
    };
    {
        SCOPED_TRACE("main view at 599, then 600");
        expectLayout(false);
        m_window->resize(600, 800);
        settle();
        expectLayout(true);
    }
    {
        SCOPED_TRACE("results at 600, then 599");
        // A common word, chosen so that the results view has something to lay out.
        typeQuery(QStringLiteral("open"));
        ASSERT_EQ(m_page->view(), GuidesPage::View::results);
        expectLayout(true);
        m_window->resize(599, 800);
        settle();
        expectLayout(false);
    }
}

// The margin changes between 899 and 900 pixels of window width, and must follow a resize of the
// open page.
TEST_F(ImportGuidesScreen, SideMarginsAre28WithTheExpandedSidebarElse16)
{
    ASSERT_NE(openGuides(899), nullptr);
    auto margin = [this] {
        // The cast relies on the page's body being a CentredScrollColumn, whose inner column
        // carries the margin.
        return static_cast<CentredScrollColumn*>(m_page->body())->column()->contentsMargins().left();
    };
    EXPECT_EQ(margin(), 16);
    m_window->resize(900, 800);
    settle();
    EXPECT_EQ(margin(), 28);
}

// Cards share the width left after gaps of 10, rounded down. At 1039 two columns give (1039 - 10)
// / 2 = 514, at 1040 three give (1040 - 20) / 3 = 340, and at 600 two give 295. One pixel more
// than 1039 thus makes each card much narrower.
TEST(ImportGuidesScreenGrid, HasThreeColumnsFrom1040PixelsOfItsOwnWidth)
{
    const struct {
        int width;
        int columns;
        int cardWidth;
    } cases[] = {{1039, 2, 514}, {1040, 3, 340}, {600, 2, 295}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<QWidget*> cards;
        // Four cards are enough to start a second row with either two or three columns.
        for (int i = 0; i < 4; ++i) {
            cards.push_back(new QWidget);
            // A bare QWidget has no size of its own to offer, so the minimum gives the rows a
            // height that can be measured.
            cards.back()->setMinimumHeight(72);
        }
        GuideGrid grid(cards);
        // The height is derived from the width, as a surrounding layout would do, so that all rows
        // fit.
        grid.resize(c.width, grid.heightForWidth(c.width));
        grid.show();
        settle();
        EXPECT_EQ(grid.columns(), c.columns);
        EXPECT_EQ(cards[0]->width(), c.cardWidth);
        EXPECT_EQ(cards[1]->x(), c.cardWidth + 10);
        // The first card of the second row sits 10 below the first row.
        QWidget* wrapped = cards[std::size_t(c.columns)];
        // With c.columns cards in the first row, the card at that index is the first to wrap, and
        // it must start again at the left edge.
        EXPECT_EQ(wrapped->x(), 0);
        EXPECT_EQ(wrapped->y(), cards[0]->height() + 10);
    }
}

// Only an error from the browser leads to a second try in the web view. A plain false counts as an
// answer, so it causes neither a retry nor a log line. When both tries fail, the failure goes to
// the log and the user sees no message.
TEST_F(ImportGuidesScreen, OpenInBrowserTriesTheBrowserThenTheWebViewAndTellsNobody)
{
    const QString page = QStringLiteral("https://quillmere.app/guides");
    const auto refuse = [](const QVariant&) { return ChannelReply::error(QStringLiteral("failed"), QStringLiteral("no")); };
    const auto open = [](const QVariant&) { return ChannelReply::success(true); };
    // Runs the real desktop launcher handler, to show that on this platform the web view request
    // ends like any other failure.
    const auto desktop = [](const QVariant& arguments) { return handleUrlLauncher(QStringLiteral("launch"), arguments); };
    const struct {
        const char* name;
        ChannelReply browser;
        std::function<ChannelReply(const QVariant&)> webView;
        // The requests expected, in order: one when the browser gave an answer, two when it
        // returned an error.
        QStringList asked;
        bool logged;
    } cases[] = {
        {"browser opens it", ChannelReply::success(true), refuse, {"browser " + page}, false},
        {"browser declines without an error", ChannelReply::success(false), refuse, {"browser " + page}, false},
        {"browser fails, web view opens it", ChannelReply::error(QStringLiteral("failed")), open,
            {"browser " + page, "inAppWebView " + page}, false},
        {"both fail", ChannelReply::error(QStringLiteral("failed")), refuse, {"browser " + page, "inAppWebView " + page}, true},
        {"this desktop has no web view", ChannelReply::error(QStringLiteral("failed")), desktop,
            {"browser " + page, "inAppWebView " + page}, true},
    };
    ASSERT_NE(openGuides(), nullptr);
    // The expected address is this setting followed by "/guides", so a different build setting is
    // reported here and not as a confusing mismatch in each case.
    ASSERT_EQ(m_context->buildSettings().webSiteUrl, QStringLiteral("https://quillmere.app"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_launches.clear();
        // Created anew for each case and before the click, so a message logged by an earlier case
        // cannot satisfy this one.
        LogCapture log;
        answerLaunches(c.browser, c.webView);
        auto* button = m_page->searchBar()->findChild<ToolbarIconButton*>(QStringLiteral("openGuidesInBrowserButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), QStringLiteral("Open guides in browser"));
        click(button);
        // Waits for at least the expected number of requests. The settle() after it leaves time
        // for an unwanted extra one, which the exact comparison of the lists then catches.
        EXPECT_TRUE(waitUntil([&] { return m_launches.size() >= c.asked.size(); }));
        settle();
        EXPECT_EQ(m_launches, c.asked);
        EXPECT_EQ(log.contains(QStringLiteral("[Guides] Could not launch ") + page), c.logged) << log.lines().join(u'\n').toStdString();
        EXPECT_EQ(AppSnackbar::current(), nullptr);
        EXPECT_EQ(m_page->view(), GuidesPage::View::main);
    }
    // Still usable after both failed.
    typeQuery(QStringLiteral("mela"));
    EXPECT_EQ(shownIds(), QStringList{QStringLiteral("mela")});
}

TEST_F(ImportGuidesScreen, DetailPagesShowStepsPicturesAndTipsAsTheCatalogueHasThem)
{
    const struct {
        const char* id;
        int steps;
        int pictures;
        int tips;
        QStringList pills;
    } cases[] = {
        {"instagram", 5, 5, 1, {"30 sec", "Easy", "5 steps"}},
        {"pdf", 4, 0, 0, {"30 sec", "Easy", "4 steps"}},
        {"meal-master", 3, 0, 1, {"1 min", "Easy", "3 steps"}},
        {"other-apps", 4, 4, 1, {"2–5 min", "Medium", "4 steps"}},
    };
    ASSERT_NE(openGuides(), nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        HelpStepsPage* detail = openGuide(QString::fromLatin1(c.id));
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(detail->isVisible());
        // The pills give the time, the difficulty and the number of steps, in that order; the last
        // is counted from the guide and not stored with it.
        EXPECT_EQ(detail->pillTexts(), c.pills);
        ASSERT_EQ(int(detail->steps().size()), c.steps);
        for (std::size_t i = 0; i < detail->steps().size(); ++i) {
            // The connector line and the gap of 24 lead to the next step, so the last step has
            // neither. In "meal-master", steps 1 and 2 have them and step 3 does not.
            const bool last = i + 1 == detail->steps().size();
            EXPECT_EQ(detail->steps()[i]->hasConnector(), !last);
            EXPECT_EQ(detail->steps()[i]->bottomGap(), last ? 0 : 24);
        }
        const QList<StepPicture*> pictures = detail->findChildren<StepPicture*>();
        EXPECT_EQ(pictures.size(), c.pictures);
        // Each picture is expected to fall back to its placeholder here, and its resource path is
        // printed if one does not.
        for (const StepPicture* picture : pictures)
            EXPECT_TRUE(picture->showsPlaceholder()) << picture->resourcePath().toStdString();
        EXPECT_EQ(detail->findChildren<QWidget*>(QStringLiteral("tipBox")).size(), c.tips);
        // Returns to the guides page before the next case, because openGuide() looks for its card
        // there.
        ASSERT_TRUE(m_router.back());
        settle();
        EXPECT_EQ(shownStepsPage(), nullptr);
        EXPECT_TRUE(m_page->isVisible());
    }
}

TEST_F(ImportGuidesScreen, AMissingPictureShowsItsKindDescriptionAndFileName)
{
    ASSERT_NE(openGuides(), nullptr);
    HelpStepsPage* detail = openGuide(QStringLiteral("instagram"));
    ASSERT_NE(detail, nullptr);
    {
        // The block keeps these pointers from being used after the page they belong to has been
        // left.
        const QList<StepPicture*> pictures = detail->findChildren<StepPicture*>();
        // Fatal, because the picture of the second step is taken by index next.
        ASSERT_EQ(pictures.size(), 5);
        const StepPicture* second = pictures[1];
        EXPECT_EQ(second->resourcePath(), QStringLiteral(":/assets/images/guides/ig_share_buton.jpg"));
        EXPECT_EQ(second->height(), 180);
        // A missing label reads as an empty string, so the comparison fails instead of crashing.
        auto text = [second](const char* name) {
            const auto* label = second->findChild<ElidedLabel*>(QString::fromLatin1(name));
            return label ? label->text() : QString();
        };
        EXPECT_EQ(text("placeholderLabel"), QStringLiteral("Screenshot needed"));
        EXPECT_EQ(text("placeholderDescription"), QStringLiteral("Instagram share button circled"));
        EXPECT_EQ(text("placeholderFileName"), QStringLiteral("ig_share_buton.jpg"));
    }
    // A step without picture or tip holds only its title and description.
    ASSERT_TRUE(m_router.back());
    settle();
    HelpStepsPage* pdf = openGuide(QStringLiteral("pdf"));
    ASSERT_NE(pdf, nullptr);
    // "pdf" has neither pictures nor tips, so any of its steps will do. Counting direct children
    // leaves out labels nested deeper in the content.
    QWidget* content = pdf->steps()[1]->content();
    EXPECT_EQ(content->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_TRUE(content->findChildren<StepPicture*>().isEmpty());
}

// The third argument marks the last row. A list of one step has just that row, so it gets no
// connector and no space below it, while a row with a successor reserves 24 pixels in its layout
// margin.
TEST(ImportGuidesScreenSteps, AOneStepListShowsNoConnector)
{
    StepTimelineRow row(QStringLiteral(":/icons/check_circle.svg"), QColor(0xFF, 0x57, 0x22), true, new QWidget);
    EXPECT_FALSE(row.hasConnector());
    EXPECT_EQ(row.bottomGap(), 0);
    EXPECT_EQ(row.layout()->contentsMargins().bottom(), 0);
    StepTimelineRow before(QStringLiteral(":/icons/check_circle.svg"), QColor(0xFF, 0x57, 0x22), false, new QWidget);
    EXPECT_EQ(before.layout()->contentsMargins().bottom(), 24);
}

// Both buttons must open the same page, built from the site address, "/guides/" and the guide's
// slug.
TEST_F(ImportGuidesScreen, DetailPageButtonsOpenTheGuidesWebPage)
{
    answerLaunches(ChannelReply::success(true), [](const QVariant&) { return ChannelReply::success(true); });
    ASSERT_NE(openGuides(), nullptr);
    HelpStepsPage* detail = openGuide(QStringLiteral("recipe-keeper"));
    ASSERT_NE(detail, nullptr);
    ASSERT_NE(detail->webButton(), nullptr);
    EXPECT_EQ(detail->webButton()->text(), QStringLiteral("Web"));
    EXPECT_EQ(detail->followButton()->text(), QStringLiteral("Follow along in browser"));
    // Both are clicked before waiting, so the test also shows that a second request is not dropped
    // while the first may still be under way.
    detail->webButton()->click();
    detail->followButton()->click();
    EXPECT_TRUE(waitUntil([&] { return m_launches.size() == 2; }));
    const QString page = QStringLiteral("browser https://quillmere.app/guides/recipe-keeper");
    EXPECT_EQ(m_launches, (QStringList{page, page}));
}

// The detail page is pushed on top of the guides page, which stays alive below it. Search mode,
// query and results must all be unchanged after going back.
TEST_F(ImportGuidesScreen, ComingBackShowsThePageAsItWasLeftSearchIncluded)
{
    ASSERT_NE(openGuides(), nullptr);
    typeQuery(QStringLiteral("transfer"));
    ASSERT_NE(openGuide(QStringLiteral("device-transfer")), nullptr);
    ASSERT_TRUE(m_router.back());
    settle();
    EXPECT_TRUE(m_page->searchBar()->isSearching());
    EXPECT_EQ(m_page->searchBar()->field()->text(), QStringLiteral("transfer"));
    EXPECT_EQ(shownIds(), (QStringList{"other-apps", "device-transfer"}));
}

TEST_F(ImportGuidesScreen, TheTransferCardPushesTransferOnTopOfTheGuides)
{
    ASSERT_NE(openGuides(), nullptr);
    // Taken before the click, so the check for exactly one more entry tells a push from a
    // replacement. With a replacement, going back would not lead to the guides.
    const qsizetype depth = m_router.stack().size();
    static_cast<QAbstractButton*>(m_page->transferCard())->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::Transfer));
    EXPECT_EQ(m_router.stack().size(), depth + 1);
    EXPECT_TRUE(m_pages.hasPage(Route::Transfer));
    ASSERT_TRUE(m_router.back());
    settle();
    EXPECT_EQ(m_router.currentLocation(), routeLocation(Route::ImportGuides));
}

// One theme for the screenshots; the name becomes part of the test's name.
struct ShotCase {
    const char* name;
    ThemeMode mode;
};

// The base fixture is not a parameterised one, so the parameter is added through
// WithParamInterface, which lets TEST_P reuse all the helpers above.
class ImportGuidesScreenShots : public ImportGuidesScreen, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(ImportGuidesScreenShots, MainResultsNothingFoundAndADetailPage)
{
    // The theme is set before the page is opened, so the page is built with it from the start.
    apply(AppColorTheme::quillmere, GetParam().mode);
    const QString theme = GetParam().mode == ThemeMode::dark ? QStringLiteral("_dark") : QStringLiteral("_light");
    ASSERT_NE(openGuides(1280), nullptr);
    // Four pictures at each of two widths make eight per theme. Names are joined from view, size
    // and theme, as in "import_guides_main_wide_light", so no picture overwrites another.
    for (const int width : {1280, 430}) {
        const QString size = width < 600 ? QStringLiteral("_narrow") : QStringLiteral("_wide");
        // The narrow pass tells the shell its width explicitly, while the wide pass lets it use
        // the real one. The same limit of 600 chooses the suffix of the file name.
        m_shell->setWindowWidthOverride(width < 600 ? std::optional<double>(width) : std::nullopt);
        m_window->resize(width, 800);
        settle();
        // The first pass ends by coming back from a guide found by search, and the page keeps that
        // search. It has to be left here, or the narrow picture of the main view would show
        // results.
        if (m_page->searchBar()->isSearching())
            click(m_page->searchBar()->leaveSearchButton());
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("import_guides_main") + size + theme).isEmpty());
        typeQuery(QStringLiteral("export"));
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("import_guides_results") + size + theme).isEmpty());
        typeQuery(QStringLiteral("zzz"));
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("import_guides_no_results") + size + theme).isEmpty());
        // Replaces the query that found nothing, since openGuide() needs the card to be on show.
        typeQuery(QStringLiteral("instagram"));
        ASSERT_NE(openGuide(QStringLiteral("instagram")), nullptr);
        EXPECT_FALSE(saveScreenshot(m_window.get(), QStringLiteral("import_guides_detail") + size + theme).isEmpty());
        ASSERT_TRUE(m_router.back());
        settle();
    }
    // Removes the narrow width set in the last pass, so the shell goes back to its own width.
    m_shell->setWindowWidthOverride(std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Themes, ImportGuidesScreenShots,
    ::testing::Values(ShotCase{"Light", ThemeMode::light}, ShotCase{"Dark", ThemeMode::dark}), ParamName());

} // namespace import_guides_screen_test
