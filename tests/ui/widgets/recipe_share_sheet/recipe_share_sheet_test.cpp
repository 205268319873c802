/*
 * Drives the recipe share sheet through its buttons in a real window and judges the outcome by
 * what reaches the clipboard, the toast, the recorded share calls and the fake server. A test adds
 * recipes through the fixture, opens the sheet, clicks an option by its index and waits for a
 * visible effect, because the work finishes after the click returns. The clipboard holding
 * "before" stands for "nothing shared yet", so a test that shares more than once through it has to
 * put that text back. The link option needs a sign-in first; the text option works without one.
 */
#include "../../screens/share/share_ui_fixture.h"

#include "support/screenshot.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/recipe_share_sheet/recipe_share_sheet.h"
#include "ui/widgets/recipe_share_sheet/share_option.h"
#include "ui/widgets/sign_in_buttons.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace quillmere::test {
namespace recipe_share_sheet_test {

// Adds ways to open, find and click the sheet to the shared fixture. The production class has the
// same name, so inside these tests it has to be written with its namespace.
class RecipeShareSheet : public ShareUiTest {
protected:
    void TearDown() override
    {
        // Sheets are closed and the events settled while the fixture's window still exists, so the
        // base teardown comes last.
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
        ShareUiTest::TearDown();
    }

    // Returns the sheet's content after the events have settled, or null when no visible sheet
    // came up; callers assert on it before use.
    quillmere::RecipeShareSheet* open(const Recipe& recipe)
    {
        showRecipeShareSheet(m_routerView, *m_context, recipe);
        settle();
        return sheetContent();
    }

    quillmere::RecipeShareSheet* sheetContent() const
    {
        // A closed sheet's content can still be a child of the window, so visibility decides
        // whether a sheet counts as open.
        for (auto* content : m_window->findChildren<quillmere::RecipeShareSheet*>()) {
            if (content->isVisible())
                return content;
        }
        return nullptr;
    }

    // Keeps the last visible sheet in child order, which for siblings is also Qt's stacking order.
    // With a prompt over the share sheet this gives the prompt, where taking the first match would
    // give the share sheet.
    AdaptiveSheet* topSheet() const
    {
        AdaptiveSheet* top = nullptr;
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>()) {
            if (sheet->isVisible())
                top = sheet;
        }
        return top;
    }

    // Does not settle after the click, so a caller can still see the state the click itself left,
    // such as a loading toast. A failed assert here ends this helper and not the calling test.
    void tap(const Recipe& recipe, int option)
    {
        quillmere::RecipeShareSheet* sheet = open(recipe);
        ASSERT_NE(sheet, nullptr);
        sheet->options().at(option)->click();
    }

    // Gives the snapshot from the newest create request, or an empty object while none has
    // arrived. That lets tests poll it with isEmpty() as the sign that the server was called.
    QJsonObject lastSnapshot()
    {
        const QList<QJsonObject> bodies = m_account.fake.shares().createBodies();
        return bodies.isEmpty() ? QJsonObject() : bodies.last().value(u"snapshot").toObject();
    }

    // A main recipe whose eight lines link to eight sub-recipes, the first two lines to the same.
    Recipe linkedToEight(bool firstTwoShare)
    {
        const Recipe main = addRecipe(QStringLiteral("main"), QStringLiteral("Feast"));
        for (int i = 0; i < 8; ++i) {
            addRecipe(QStringLiteral("sub%1").arg(i), QStringLiteral("Part %1").arg(i));
            addIngredient(main.id, QStringLiteral("line%1").arg(i), i, QStringLiteral("line %1").arg(i));
        }
        // Links are added once the lines and sub-recipes exist. With firstTwoShare set, i = 1
        // picks sub0 instead of sub1, so line0 and line1 share a target and sub1 stays unlinked.
        for (int i = 0; i < 8; ++i)
            link(main.id, QStringLiteral("line%1").arg(i), QStringLiteral("sub%1").arg(firstTwoShare && i == 1 ? 0 : i));
        return main;
    }
};

// The values index into the sheet's options(), so their order must follow the buttons from left to
// right. The label check in the first test pins that same order.
enum Option { kLink, kText, kFile, kPdf, kPrint };

TEST_F(RecipeShareSheet, ShowsTheHeaderTheTitleAndTheFiveWaysOutAllEnabled)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Lemon tart with a very long title that will not fit in one line"));
    quillmere::RecipeShareSheet* sheet = open(recipe);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("shareSheetHeading"))->text(), QStringLiteral("Share Recipe"));
    // The title is long on purpose: it has to be cut to a single line instead of wrapping and
    // making the sheet taller.
    EXPECT_EQ(sheet->findChild<ElidedLabel*>(QStringLiteral("shareSheetTitle"))->visibleLines().size(), 1);
    QStringList labels;
    for (const ShareOption* option : sheet->options()) {
        labels.append(option->text());
        EXPECT_TRUE(option->isEnabled());
        // An option as wide as its size hint has been neither squeezed nor stretched by the
        // layout.
        EXPECT_EQ(option->width(), option->sizeHint().width());
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Link"), QStringLiteral("Text"), QStringLiteral("File (.json)"),
                          QStringLiteral("PDF"), QStringLiteral("Print")}));
    EXPECT_EQ(AdaptiveSheet::of(sheet)->form(), SheetForm::Dialog);
    sheet->closeButton()->click();
    settle();
    EXPECT_EQ(sheetContent(), nullptr);
    // Closing with the button must not count as a choice, so no share call may have been recorded.
    EXPECT_TRUE(m_shareCalls.isEmpty());
}

TEST_F(RecipeShareSheet, ScreenshotsAsDialogAndBottomSheetInLightAndDark)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Grandma's apple pie"));
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        // One width on either side of the 900 used below, so both forms are drawn in both themes:
        // four screenshots in total.
        for (const int width : {1200, 440}) {
            m_window->resize(width, 800);
            settle();
            quillmere::RecipeShareSheet* sheet = open(recipe);
            ASSERT_NE(sheet, nullptr);
            EXPECT_EQ(AdaptiveSheet::of(sheet)->form(), width > 900 ? SheetForm::Dialog : SheetForm::BottomSheet);
            // The five options fit side by side down to a phone's width.
            EXPECT_LE(sheet->options().last()->geometry().right(), sheet->optionScroller()->viewport()->width());
            // A scroll bar whose maximum is 0 has nowhere to go, which means the row of options
            // fits the viewport.
            EXPECT_EQ(sheet->optionScroller()->horizontalScrollBar()->maximum(), 0);
            const QString name = QStringLiteral("share_sheet_%1_%2").arg(width > 900 ? u"dialog" : u"bottom", theme);
            EXPECT_FALSE(saveScreenshot(m_window.get(), name).isEmpty());
            // The sheet has to be gone before the next round, since open() returns the first
            // visible content it finds and could otherwise hand back this one.
            AdaptiveSheet::of(sheet)->finish();
            settle();
        }
    }
}

TEST_F(RecipeShareSheet, ANarrowerSheetScrollsItsOptionsSideways)
{
    m_window->resize(330, 700);
    settle();
    quillmere::RecipeShareSheet* sheet = open(addRecipe(QStringLiteral("r1"), QStringLiteral("Soup")));
    ASSERT_NE(sheet, nullptr);
    // At 330 pixels the row is wider than its viewport, so the scroll range is above 0. The height
    // check below makes sure that the options keep their full height while they scroll.
    EXPECT_GT(sheet->optionScroller()->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(sheet->options().first()->height(), sheet->options().first()->sizeHint().height());
}

TEST_F(RecipeShareSheet, TextSharesTheRecipeThroughTheClipboardAndClosesTheSheet)
{
    struct Case {
        const char* name;
        // Changes the recipe before it is stored; left empty for the bare case, which has a title
        // and nothing else.
        std::function<void(RecipesCompanion&)> more;
        QString expected;
    };
    const Case cases[] = {
        {"bare", {}, QStringLiteral("📖 Toast\n\nShared from Quillmere")},
        {"whole servings", [](RecipesCompanion& r) { r.servings = std::optional<QString>(QStringLiteral("4")); },
            QStringLiteral("📖 Toast\n\nServings: 4\n\nShared from Quillmere")},
        // Kept as written rather than read as a count of 0.
        {"range of servings", [](RecipesCompanion& r) { r.servings = std::optional<QString>(QStringLiteral("4-6")); },
            QStringLiteral("📖 Toast\n\nServings: 4-6\n\nShared from Quillmere")},
        {"cooking time alone", [](RecipesCompanion& r) { r.cookTimeMinutes = std::optional<qint64>(30); },
            QStringLiteral("📖 Toast\n\nCook: 30 min\n\nShared from Quillmere")},
    };
    // Gives each case a recipe id of its own, t1 to t4, since the cases share one database within
    // the test.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Recipe recipe = addRecipe(QStringLiteral("t%1").arg(++n), QStringLiteral("Toast"), c.more);
        tap(recipe, kText);
        // The sheet has its own work to do after the click, so the test polls until the clipboard
        // no longer holds the marker text.
        ASSERT_TRUE(waitUntil([&] { return clipboard() != QLatin1String("before"); }));
        EXPECT_EQ(clipboard().trimmed(), c.expected);
        EXPECT_EQ(sheetContent(), nullptr);
        EXPECT_EQ(m_shareCalls.last().arguments.value(QStringLiteral("subject")).toString(), QStringLiteral("Toast"));
        EXPECT_EQ(toast(), QStringLiteral("Copied to clipboard"));
        // Without this reset the next case's wait would end at once and compare the text left by
        // this one.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
}

TEST_F(RecipeShareSheet, TextListsEveryLinkedRecipeWhereTheLinkCarriesSix)
{
    const Recipe main = linkedToEight(false);
    tap(main, kText);
    ASSERT_TRUE(waitUntil([&] { return clipboard() != QLatin1String("before"); }));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(clipboard().contains(QStringLiteral("📖 Part %1\n").arg(i))) << i;

    // The text was shared while signed out; the link needs an account, so the sign-in comes
    // between the two.
    signIn();
    tap(main, kLink);
    ASSERT_TRUE(waitUntil([&] { return !lastSnapshot().isEmpty(); }));
    const QJsonArray linked = lastSnapshot().value(u"linkedRecipes").toArray();
    // Eight recipes are linked and six are carried. The size is asserted so that the indexing
    // below stays in range.
    ASSERT_EQ(linked.size(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(linked[i].toObject().value(u"id").toString(), QStringLiteral("sub%1").arg(i));
    const QJsonArray links = lastSnapshot().value(u"links").toArray();
    // The link objects are cut together with the recipes: the sixth points at sub5, and the lines
    // for sub6 and sub7 are left out, so no link names a recipe that the snapshot lacks.
    ASSERT_EQ(links.size(), 6);
    EXPECT_EQ(links[5].toObject().value(u"subId").toString(), QStringLiteral("sub5"));
}

TEST_F(RecipeShareSheet, TwoLinesToOneSubRecipeCarryItOnceWithTwoLinkObjects)
{
    const Recipe main = addRecipe(QStringLiteral("main"), QStringLiteral("Pie"));
    addRecipe(QStringLiteral("crust"), QStringLiteral("Crust"));
    addIngredient(main.id, QStringLiteral("a"), 0, QStringLiteral("top crust"));
    addIngredient(main.id, QStringLiteral("b"), 1, QStringLiteral("bottom crust"));
    link(main.id, QStringLiteral("a"), QStringLiteral("crust"));
    link(main.id, QStringLiteral("b"), QStringLiteral("crust"));
    signIn();
    tap(main, kLink);
    ASSERT_TRUE(waitUntil([&] { return !lastSnapshot().isEmpty(); }));
    // Recipes are carried once by identity while links are kept per ingredient line, so two lines
    // to one crust give 1 recipe and 2 links, in the order of the lines.
    EXPECT_EQ(lastSnapshot().value(u"linkedRecipes").toArray().size(), 1);
    const QJsonArray links = lastSnapshot().value(u"links").toArray();
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].toObject().value(u"ingredientName").toString(), QStringLiteral("top crust"));
    EXPECT_EQ(links[1].toObject().value(u"ingredientName").toString(), QStringLiteral("bottom crust"));
}

TEST_F(RecipeShareSheet, SignedOutTheLinkAsksForASignInOverTheOpenSheetAndSharesNothing)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"));
    tap(recipe, kLink);
    settle();
    ASSERT_NE(sheetContent(), nullptr);
    AdaptiveSheet* prompt = topSheet();
    ASSERT_NE(prompt, nullptr);
    // The prompt has to be a second sheet above the share sheet, not the share sheet with its
    // content swapped.
    EXPECT_NE(prompt, AdaptiveSheet::of(sheetContent()));
    ASSERT_NE(prompt->findChild<SignInButtons*>(), nullptr);
    QStringList texts;
    for (const QLabel* label : prompt->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("Sign in to create share links"))) << texts.join(u'|').toStdString();
    prompt->finish();
    settle();
    // Not tried again: the sheet waits for another choice.
    EXPECT_NE(sheetContent(), nullptr);
    EXPECT_TRUE(m_shareCalls.isEmpty());
    // Checked on the server side as well: no create request may have left the app while signed
    // out.
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/share"), 0);
}

TEST_F(RecipeShareSheet, SignedInTheLinkIsGeneratedUnderALoadingToastAndShared)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"),
        [](RecipesCompanion& r) { r.imagePath = std::optional<QString>(QStringLiteral("u1/abc.jpg")); });
    signIn();
    tap(recipe, kLink);
    // The sheet closes at once and the toast says what is going on.
    EXPECT_EQ(toast(), QStringLiteral("Generating link..."));
    ASSERT_TRUE(waitUntil([&] { return clipboard() != QLatin1String("before"); }));
    // The shared text is the title, a line break and then the link. The end of the link is left
    // open because the server chooses it.
    EXPECT_TRUE(clipboard().startsWith(QStringLiteral("Soup\nhttps://quillmere.example/s/"))) << clipboard().toStdString();
    EXPECT_EQ(sheetContent(), nullptr);
    EXPECT_EQ(toast(), QStringLiteral("Copied to clipboard"));
    // A picture that is already a server key has no file to upload.
    EXPECT_TRUE(lastSnapshot().value(u"imagePath").isNull());
    EXPECT_TRUE(m_account.fake.shares().communityUploads().isEmpty());
}

TEST_F(RecipeShareSheet, AFailedLinkStillSharesTheFallbackAndSaysNoLinkWasMade)
{
    // Mended: the fallback used to go out silently, as if it were the link.
    struct Case {
        const char* name;
        // Empty means the recipe has no source address, which selects the other fallback text.
        std::optional<QString> source;
        QString expected;
    };
    const Case cases[] = {
        {"with source", QStringLiteral("https://cooking.example/soup"), QStringLiteral("Soup\nhttps://cooking.example/soup")},
        {"without source", std::nullopt, QStringLiteral("Soup\n\nShared from Quillmere")},
    };
    // Signed in first, so that the failure comes from the server's answer and not from the sign-in
    // prompt.
    signIn();
    // Set once ahead of the loop and meant to hold for both cases; the 503 makes the create
    // request fail.
    m_account.fake.addFault("POST", QStringLiteral("/v1/share"), 0, FakeFault{503, QByteArrayLiteral("{}")});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Recipe recipe = addRecipe(QStringLiteral("s%1").arg(++n), QStringLiteral("Soup"),
            [&c](RecipesCompanion& r) { r.sourceUrl = c.source; });
        tap(recipe, kLink);
        ASSERT_TRUE(waitUntil([&] { return clipboard() != QLatin1String("before"); }));
        EXPECT_EQ(clipboard(), c.expected);
        // Polled instead of read once, since the failure toast may follow the clipboard change.
        ASSERT_TRUE(waitUntil([&] { return toast() == QLatin1String("Failed to create link"); }));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
}

TEST_F(RecipeShareSheet, TheOpenerGoingAwayEndsAnActionQuietly)
{
    const Recipe recipe = addRecipe(QStringLiteral("r1"), QStringLiteral("Soup"));
    // A widget of its own serves as the opener, so it can be destroyed without taking the router
    // view or the window with it.
    auto* opener = new QWidget(m_routerView);
    opener->show();
    showRecipeShareSheet(opener, *m_context, recipe);
    settle();
    ASSERT_NE(sheetContent(), nullptr);
    sheetContent()->options().at(kText)->click();
    // Deleted right after the click, before the event loop runs again, so the action is still
    // under way when its opener disappears. Settling afterwards gives leftover work the chance to
    // run and show itself.
    delete opener;
    settle();
    EXPECT_EQ(clipboard(), QStringLiteral("before"));
    EXPECT_TRUE(m_shareCalls.isEmpty());
}

} // namespace recipe_share_sheet_test
} // namespace quillmere::test
