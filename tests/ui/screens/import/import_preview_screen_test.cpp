// The import preview over a real library file: the duplicate check and what it may change,
// selection, renaming, the cards' contents, the save's overlay at each stage and its toasts,
// closing during a save, and screenshots of each state.
#include <gtest/gtest.h>

#include <QCheckBox>

#include <cstring>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "import_preview_fixture.h"
#include "l10n/localization_scope.h"
#include "services/import/files/file_import_dispatcher.h"
#include "support/format_fixtures.h"
#include "support/screenshot.h"
#include "ui/screens/import/duplicate_badge.h"
#include "ui/screens/import/import_bottom_bar.h"
#include "ui/screens/import/import_loading_overlay.h"
#include "ui/screens/import/import_preview_card.h"
#include "ui/screens/import/import_summary_bar.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/platform_brand/platform_badge.h"

using namespace quillmere;
using namespace quillmere::test;

namespace import_preview_test {

ImportedRecipe rec(const QString& title, QStringList lines = {}, QStringList steps = {})
{
    return ImportedRecipe(title, std::move(lines), std::move(steps));
}

// The library recipe and the first two batch records share these lines, so only their titles set
// them apart.
const QStringList kPancakeLines{QStringLiteral("2 cups flour"), QStringLiteral("2 eggs"), QStringLiteral("1 cup milk"),
    QStringLiteral("1 tbsp sugar")};

// A library with one pancake recipe and a batch that has an exact repeat, a near repeat of
// the library, a near repeat inside the batch and a new recipe.
QList<ImportedRecipe> markedBatch(ImportPreviewHarness& h)
{
    h.addLibraryRecipe(QStringLiteral("lib_1"), QStringLiteral("Fluffy Buttermilk Pancakes"), kPancakeLines);
    // Tests address these by position. Record 0 equals the library title once spaces and case are
    // ignored, 1 adds a word to it, 2 is new, 3 repeats 2 with a word added, and 4 is like nothing
    // else.
    return {rec(QStringLiteral("  fluffy buttermilk PANCAKES "), kPancakeLines),
        rec(QStringLiteral("Fluffy Buttermilk Pancakes Easy"), kPancakeLines),
        rec(QStringLiteral("Garlic Lemon Roast Chicken"), {QStringLiteral("1 chicken"), QStringLiteral("2 lemons")}),
        rec(QStringLiteral("Garlic Lemon Roast Chicken Recipe"), {QStringLiteral("1 chicken"), QStringLiteral("2 lemons")}),
        rec(QStringLiteral("Tomato Soup"), {QStringLiteral("4 tomatoes")})};
}

// With no records, none is left unselected, so the toggle already reads "Deselect all". The import
// button needs at least one selected record and stays disabled.
TEST(ImportPreviewScreen, EmptyListOffersNothingToImport)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open({});
    EXPECT_EQ(s->summaryBar()->foundText(), u"0 recipes found");
    EXPECT_EQ(s->summaryBar()->selectedText(), u"0 selected");
    EXPECT_EQ(s->summaryBar()->toggleButton()->text(), u"Deselect all");
    EXPECT_EQ(s->bottomBar()->button()->text(), u"Select recipes to import");
    EXPECT_FALSE(s->bottomBar()->button()->isEnabled());
}

// Records start out selected, so one record gives "Import 1 recipe" at once. Deselecting it brings
// back the same disabled button as an empty list.
TEST(ImportPreviewScreen, CountsInSingularAndPlural)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open({rec(QStringLiteral("Only One"))});
    EXPECT_EQ(s->summaryBar()->foundText(), u"1 recipe found");
    EXPECT_EQ(s->bottomBar()->button()->text(), u"Import 1 recipe");
    s->setSelected(0, false);
    EXPECT_EQ(s->bottomBar()->button()->text(), u"Select recipes to import");
    EXPECT_FALSE(s->bottomBar()->button()->isEnabled());
    // The label comes from a static function of the count, so the plural can be checked without
    // building a page.
    EXPECT_EQ(ImportBottomBar::labelFor(3), u"Import 3 recipes");
}

// Until the check ends the page claims nothing about duplicates: all five records stay selected,
// the count of duplicates is 0 and no card has a badge.
TEST(ImportPreviewScreen, ShowsNoMarksWhileTheCheckRuns)
{
    ImportPreviewHarness h;
    QList<ImportedRecipe> batch = markedBatch(h);
    // Order matters here. The library recipe is written before the hold, or that write would have
    // to wait; the hold starts before the page opens, so the check queues behind it.
    auto hold = h.holdDatabase(600);
    ImportPreviewScreen* s = h.open(batch, std::nullopt, false);
    EXPECT_FALSE(s->duplicatesChecked());
    EXPECT_EQ(s->summaryBar()->selectedText(), u"5 selected · checking duplicates...");
    EXPECT_TRUE(s->summaryBar()->showsSpinner());
    EXPECT_TRUE(s->skipDuplicatesButton()->isHidden());
    EXPECT_EQ(s->duplicateCount(), 0);
    for (qsizetype i = 0; i < s->recordCount(); ++i)
        EXPECT_EQ(s->card(i)->badge(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return s->duplicatesChecked(); }));
    EXPECT_FALSE(s->summaryBar()->showsSpinner());
}

// Only record 0 loses its selection. A near match is marked but stays selected, since it may well
// be a different recipe, and of two similar records in the batch only the later one is marked.
TEST(ImportPreviewScreen, MarksDuplicatesAndDeselectsOnlyExactOnes)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open(markedBatch(h));
    ASSERT_TRUE(s->duplicatesChecked());
    const QList<DuplicateStatus> expected{DuplicateStatus::exactExisting, DuplicateStatus::nearExisting,
        DuplicateStatus::none, DuplicateStatus::nearInternal, DuplicateStatus::none};
    const QStringList badges{QStringLiteral("Duplicate"), QStringLiteral("Similar exists"), QString(),
        QStringLiteral("Similar in batch"), QString()};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s->duplicateStatus(i), expected[i]);
        EXPECT_EQ(s->isSelected(i), expected[i] != DuplicateStatus::exactExisting);
        DuplicateBadge* badge = s->card(i)->badge();
        EXPECT_EQ(badge ? badge->text() : QString(), badges[i]);
    }
    // Five records less the exact repeat leaves 4 selected. The 3 duplicates are that repeat and
    // the two near matches.
    EXPECT_EQ(s->summaryBar()->selectedText(), u"4 selected · 3 duplicates");
    EXPECT_FALSE(s->skipDuplicatesButton()->isHidden());
    EXPECT_EQ(s->skipDuplicatesButton()->text(), u"Skip dupes");
    // One unselected record is enough to turn the toggle into "Select all".
    EXPECT_EQ(s->summaryBar()->toggleButton()->text(), u"Select all");
}

// The check touches the selection of exact repeats only. Record 4, switched off by the user, stays
// off, while record 0 is switched off even though the user had just set it.
TEST(ImportPreviewScreen, CheckKeepsWhatTheUserChoseMeanwhile)
{
    ImportPreviewHarness h;
    QList<ImportedRecipe> batch = markedBatch(h);
    auto hold = h.holdDatabase(500);
    ImportPreviewScreen* s = h.open(batch, std::nullopt, false);
    // The user deselects a new recipe and re-ticks the exact repeat before the check ends.
    QTest::mouseClick(s->card(4)->checkBox(), Qt::LeftButton);
    s->setSelected(0, true);
    // Guards the test itself: if the check had already finished, the clicks above would not have
    // come before it.
    ASSERT_FALSE(s->duplicatesChecked());
    ASSERT_TRUE(waitUntil([&] { return s->duplicatesChecked(); }));
    EXPECT_FALSE(s->isSelected(4)) << "a choice of the user stays";
    EXPECT_FALSE(s->isSelected(0)) << "an exact repeat is deselected when the check ends";
    EXPECT_TRUE(s->isSelected(1));
    EXPECT_TRUE(s->isSelected(3));
}

// Skipping goes further than the automatic step: it deselects near matches too, leaving only
// records 2 and 4. "Select all" then brings back all five, the exact repeat among them.
TEST(ImportPreviewScreen, SkipDupesThenSelectAll)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open(markedBatch(h));
    QTest::mouseClick(s->skipDuplicatesButton(), Qt::LeftButton);
    const QList<bool> unmarked{false, false, true, false, true};
    for (qsizetype i = 0; i < unmarked.size(); ++i)
        EXPECT_EQ(s->isSelected(i), unmarked[i]) << i;
    // With 2 of 5 selected the toggle selects everything. The next click finds everything selected
    // and clears it.
    QTest::mouseClick(s->summaryBar()->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(s->selectedCount(), 5);
    EXPECT_EQ(s->summaryBar()->toggleButton()->text(), u"Deselect all");
    QTest::mouseClick(s->summaryBar()->toggleButton(), Qt::LeftButton);
    EXPECT_EQ(s->selectedCount(), 0);
    EXPECT_TRUE(s->card(2)->titleLabel()->font().strikeOut());
}

// A check that fails never reports that it is done, so the page keeps its "checking" text and
// leaves the selection alone. Importing does not depend on the check, so both records are saved,
// including the title the library already has.
TEST(ImportPreviewScreen, FailedCheckKeepsCheckingAndImportStillWorks)
{
    ImportPreviewHarness h;
    h.addLibraryRecipe(QStringLiteral("lib_1"), QStringLiteral("Pancakes"));
    // Without its ingredient table the library cannot be read; records without lines still save.
    RawSqlite(h.context->databasePath()).exec(QStringLiteral("DROP TABLE ingredients"));
    // Opened without waiting, because the check will not finish and the wait would only run out.
    ImportPreviewScreen* s = h.open({rec(QStringLiteral("Pancakes")), rec(QStringLiteral("Waffles"))}, std::nullopt, false);
    settle();
    // There is no event to wait for when a check fails, so the test allows a fixed time for a
    // result to show up.
    QTest::qWait(200);
    EXPECT_FALSE(s->duplicatesChecked());
    EXPECT_EQ(s->summaryBar()->selectedText(), u"2 selected · checking duplicates...");
    EXPECT_TRUE(s->skipDuplicatesButton()->isHidden());
    EXPECT_EQ(s->selectedCount(), 2);
    QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
    EXPECT_EQ(h.toastText(), u"2 recipes imported");
}

// The page is deleted while its check waits behind the held database. Awaiting the hold frees the
// worker, and the extra 100 ms give the check's result time to come back to a page that is no
// longer there. The test holds if nothing fails on the way.
TEST(ImportPreviewScreen, DropsAResultThatArrivesAfterClosing)
{
    ImportPreviewHarness h;
    QList<ImportedRecipe> batch = markedBatch(h);
    auto hold = h.holdDatabase(300);
    h.open(batch, std::nullopt, false);
    delete h.screen.data();
    EXPECT_NO_FATAL_FAILURE(await(std::move(hold)));
    settle();
    QTest::qWait(100);
    EXPECT_TRUE(h.screen.isNull());
}

// The dialog starts with the current title. A blank name is refused and leaves the dialog open; a
// real one is trimmed, so "  Sunday Pancakes " is stored and shown as "Sunday Pancakes".
TEST(ImportPreviewScreen, RenamesThroughTheDialog)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open(markedBatch(h));
    QTest::mouseClick(s->card(1)->renameButton(), Qt::LeftButton);
    auto* field = h.window->findChild<QLineEdit*>(QStringLiteral("renameField"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), u"Fluffy Buttermilk Pancakes Easy");
    field->setText(QStringLiteral("   "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(s->record(1).title, u"Fluffy Buttermilk Pancakes Easy") << "blanks change nothing";
    EXPECT_FALSE(h.window->findChildren<AdaptiveSheet*>().isEmpty()) << "and the dialog stays";
    field->setText(QStringLiteral("  Sunday Pancakes "));
    QTest::mouseClick(h.window->findChild<QPushButton*>(QStringLiteral("renameConfirm")), Qt::LeftButton);
    settle();
    EXPECT_EQ(s->record(1).title, u"Sunday Pancakes");
    EXPECT_EQ(s->card(1)->titleLabel()->text(), u"Sunday Pancakes");
    // The check is not run again for the new title, so the mark found for the old one remains.
    EXPECT_EQ(s->duplicateStatus(1), DuplicateStatus::nearExisting) << "a rename keeps the mark";
}

// Cards are built on their own here, without a page or a database. The first two texts are the
// number of ingredient lines and the number of steps.
TEST(ImportPreviewScreen, CardMetaShowsCountsAppAndTime)
{
    struct Case {
        const char* name;
        std::optional<int> prep;
        std::optional<int> cook;
        std::optional<QString> app;
        QStringList meta;
    };
    // Times are added before they are formatted: 30 and 30 give "1h 0m", and 45 alone gives "45m".
    // A time of zero still produces an entry, with empty text, while no time at all produces none.
    const QList<Case> cases{
        {"45 and none", 45, std::nullopt, std::nullopt, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("45m")}},
        {"an hour", 30, 30, std::nullopt, {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1h 0m")}},
        {"zero shows an empty time", 0, std::nullopt, std::nullopt, {QStringLiteral("2"), QStringLiteral("1"), QString()}},
        {"no times no chip", std::nullopt, std::nullopt, std::nullopt, {QStringLiteral("2"), QStringLiteral("1")}},
        {"known app", std::nullopt, std::nullopt, QStringLiteral("samsungfood"),
            {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Samsung Food")}},
        {"unknown app unchanged", std::nullopt, std::nullopt, QStringLiteral("myApp"),
            {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("myApp")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two lines and one step, which is why each expected list begins with "2" and "1".
        ImportedRecipe r = rec(QStringLiteral("X"), {QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c")});
        r.prepTimeMinutes = c.prep;
        r.cookTimeMinutes = c.cook;
        r.sourceApp = c.app;
        ImportPreviewCard card(r, {});
        EXPECT_EQ(card.metaTexts(), c.meta);
    }
    // 60 + 65 = 125 minutes, which is two hours and five minutes.
    EXPECT_EQ(ImportPreviewCard::formatTime(60, 65), u"2h 5m");
    // The key has a capital letter in the middle and must be matched as written.
    EXPECT_EQ(ImportPreviewCard::appDisplayName(QStringLiteral("copymeThat")), u"CopyMeThat");
}

// No reader's tag shows as the lower-case tag itself; a key of no reader shows unchanged.
TEST(ImportPreviewScreen, EveryReadersTagShowsAsItsAppsName)
{
    // Each tag has to change into something, and that something must still be the tag once spaces
    // and case are taken away: "samsungfood" becomes "Samsung Food", which reduces to
    // "samsungfood" again. A tag added here without a display name fails the first check.
    for (const char* tag : {"paprika", "mela", "cookmate", "recipekeeper", "mastercook", "livingcookbook", "plantoeat",
             "crouton", "mealie", "tandoor", "samsungfood", "mealmaster", "cooklang", "copymeThat"}) {
        QString shown = ImportPreviewCard::appDisplayName(QString::fromLatin1(tag));
        EXPECT_NE(shown, QString::fromLatin1(tag)) << tag;
        // remove() changes shown itself, so this comparison has to come after the one above.
        EXPECT_EQ(shown.remove(u' ').toLower(), QString::fromLatin1(tag).toLower()) << tag;
    }
    EXPECT_EQ(ImportPreviewCard::appDisplayName(QStringLiteral("someapp")), u"someapp");
}

// The limit is exclusive: 0.49 warns and 0.5 does not. A record without a confidence value was not
// rated, and gets no warning.
TEST(ImportPreviewScreen, WarnsOnlyBelowHalfConfidence)
{
    for (const auto& [confidence, warns] : std::vector<std::pair<std::optional<double>, bool>>{
             {0.49, true}, {0.5, false}, {std::nullopt, false}}) {
        ImportedRecipe r = rec(QStringLiteral("Scanned"));
        r.confidence = confidence;
        ImportPreviewCard card(r, {});
        ASSERT_EQ(card.lowConfidenceWarning() != nullptr, warns);
        if (warns)
            EXPECT_EQ(card.lowConfidenceWarning()->text(), u"OCR quality is low — check this recipe before importing");
    }
}

// Gives stem1 up to stemN, counting from 1 so that an entry's number is also its position. Zero
// gives an empty list.
QStringList numbered(const QString& stem, int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out.append(stem + QString::number(i));
    return out;
}

// An expanded card shows at most 10 ingredient lines, 5 steps and 5 tags. With 11 lines and 7
// steps the rest is summed up as "+1 more" and "+2 more steps"; at exactly 10 and 5 neither text
// may appear.
TEST(ImportPreviewScreen, ExpandedContentCapsItsLists)
{
    struct Case {
        const char* name;
        int lines;
        int steps;
        const char* moreLines; // "" when absent
        const char* moreSteps;
    };
    const QList<Case> cases{{"exact caps", 10, 5, "", ""}, {"past the caps", 11, 7, "+1 more", "+2 more steps"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportedRecipe r = rec(QStringLiteral("Big"), numbered(QStringLiteral("line "), c.lines), numbered(QStringLiteral("step "), c.steps));
        r.tags = numbered(QStringLiteral("tag"), 7);
        r.suggestedCourse = QStringLiteral("main");
        r.cuisine = QStringLiteral("Thai");
        r.sourceUrl = QStringLiteral("https://example.org/big");
        r.description = QStringLiteral("A big one");
        ImportPreviewCard card(r, {});
        // The second argument expands the card; the collapsed state is checked at the end of the
        // loop.
        card.setState(true, true, DuplicateStatus::none);
        const QStringList lines = card.expandedLines();
        EXPECT_TRUE(lines.contains(u"• line 10"));
        EXPECT_FALSE(lines.contains(u"• line 11"));
        EXPECT_TRUE(lines.contains(u"5. step 5"));
        EXPECT_FALSE(lines.contains(u"6. step 6"));
        // Looks at the first character of the expected text, which is the terminator when the text
        // is empty. An empty string therefore means that the line must be absent.
        EXPECT_EQ(lines.contains(u"+1 more"), *c.moreLines != 0);
        EXPECT_EQ(lines.contains(u"+2 more steps"), *c.moreSteps != 0);
        EXPECT_TRUE(lines.contains(u"tag5"));
        EXPECT_FALSE(lines.contains(u"tag6"));
        EXPECT_TRUE(lines.contains(u"main"));
        EXPECT_TRUE(lines.contains(u"Thai"));
        EXPECT_TRUE(lines.contains(u"A big one"));
        EXPECT_TRUE(lines.contains(u"https://example.org/big"));
        // Collapsing removes the content and does not just hide it, so the pointer is null
        // afterwards.
        card.setState(true, false, DuplicateStatus::none);
        EXPECT_EQ(card.expandedContent(), nullptr);
    }
}

// The counts are still shown as 0 and 0, but the expanded card leaves out the headings of lists
// that have nothing in them.
TEST(ImportPreviewScreen, PartialRecordShowsNoLists)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open({rec(QStringLiteral("Just a title"))});
    EXPECT_EQ(s->card(0)->metaTexts(), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    // Clicks the card's own surface near its top edge, which is what expands it.
    QTest::mouseClick(s->card(0), Qt::LeftButton, {}, QPoint(200, 12));
    ASSERT_TRUE(s->isExpanded(0));
    const QStringList lines = s->card(0)->expandedLines();
    EXPECT_FALSE(lines.contains(u"Ingredients"));
    EXPECT_FALSE(lines.contains(u"Instructions"));
}

// The badge is derived from the address the batch came from. A batch without one has no badge at
// all, so the pointer is null.
TEST(ImportPreviewScreen, ShowsTheSourcePlatformBadge)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open({rec(QStringLiteral("Reel"))}, QStringLiteral("https://www.instagram.com/reel/x"));
    ASSERT_NE(s->platformBadge(), nullptr);
    EXPECT_EQ(s->platformBadge()->text(), u"Imported from Instagram");
    // The harness keeps track of one page at a time, so the first is deleted before the next is
    // opened.
    delete h.screen.data();
    EXPECT_EQ(h.open({rec(QStringLiteral("Pasted"))})->platformBadge(), nullptr);
}

// The database is held, so the save cannot move on and the overlay can be examined in its first
// state. It also shows that an import may start before the duplicate check has ended.
TEST(ImportPreviewScreen, OverlayStartsAtZeroPercent)
{
    ImportPreviewHarness h;
    auto hold = h.holdDatabase(400);
    ImportPreviewScreen* s = h.open({rec(QStringLiteral("A")), rec(QStringLiteral("B"))}, std::nullopt, false);
    QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
    EXPECT_TRUE(s->isImporting());
    EXPECT_TRUE(s->loadingOverlay()->isVisible());
    EXPECT_EQ(s->loadingOverlay()->statusText(), u"0%");
    // Sharing the bottom bar's parent and filling that parent's area keeps the app bar, with its
    // close button, free while a save runs.
    EXPECT_EQ(s->loadingOverlay()->parentWidget(), s->bottomBar()->parentWidget()) << "over the body, not the app bar";
    EXPECT_EQ(s->loadingOverlay()->geometry(), s->bottomBar()->parentWidget()->rect());
    ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
}

// Pictures are fetched before the first recipe is written. Two of the four records have a picture,
// and the whole sequence of texts is compared, so a missing, repeated or reordered step fails the
// test.
TEST(ImportPreviewScreen, OverlayFollowsPicturesThenRecipes)
{
    ImportPreviewHarness h;
    HttpResponse slow;
    slow.headers = {{"Content-Type", "image/png"}};
    slow.body = ImportPreviewHarness::noisyPng();
    slow.delayMs = 100;
    h.server.onPrefix("GET", u"/p/", slow);
    QList<ImportedRecipe> records;
    for (int i = 0; i < 4; ++i) {
        ImportedRecipe r = rec(QStringLiteral("R%1").arg(i));
        if (i < 2)
            r.imageUrl = h.server.url(QStringLiteral("/p/%1.png").arg(i)).toString();
        records.append(r);
    }
    ImportPreviewScreen* s = h.open(records);
    QStringList seen;
    // Reads the overlay from within the signal, so this also requires the overlay to be up to date
    // by the time the signal is sent.
    QObject::connect(s, &ImportPreviewScreen::saveProgressed, s,
        [&](const ImportSaveProgress&) { seen.append(s->loadingOverlay()->statusText()); });
    QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0%"), QStringLiteral("Downloading images (2/4)..."), QStringLiteral("Importing 1/4..."),
                        QStringLiteral("Importing 2/4..."), QStringLiteral("Importing 3/4..."), QStringLiteral("Importing 4/4...")}));
    EXPECT_EQ(h.toastText(), u"4 recipes imported");
    // Exactly two rows may have a stored picture path. In a LIKE pattern an underscore stands for
    // any single character, so the pattern is slightly looser than it looks.
    EXPECT_EQ(RawSqlite(h.context->databasePath()).scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE image_path LIKE '%/recipe_images/img_%.png'")).toInt(), 2);
}

// With a single saved recipe there is one clear place to go, so the toast offers "View". The toast
// outlives the page that showed it, and its button still reaches the router.
TEST(ImportPreviewScreen, OneSavedRecipeOffersView)
{
    ImportPreviewHarness h;
    ImportPreviewScreen* s = h.open({rec(QStringLiteral("Solo"), {QStringLiteral("1 egg")})});
    QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
    settle();
    EXPECT_EQ(h.toastText(), u"1 recipe imported");
    SnackbarToast* toast = AppSnackbar::current();
    ASSERT_NE(toast->actionButton(), nullptr);
    EXPECT_EQ(toast->actionButton()->text(), u"View");
    // The id is made during the save, so the test reads it back from the library to know which
    // location to expect.
    const QString id = RawSqlite(h.context->databasePath()).scalar(QStringLiteral("SELECT id FROM recipes WHERE title = 'Solo'")).toString();
    QTest::mouseClick(toast->actionButton(), Qt::LeftButton);
    EXPECT_EQ(h.router.currentLocation(), QStringLiteral("/recipe/") + id);
}

// The language has to be set on the window before the page opens. The scope is a child of the
// window, which deletes it. No record has a picture, so the texts go straight from "0%" to the
// first recipe.
TEST(ImportPreviewScreen, TheSavesProgressAndToastAreInTheUsersLanguage)
{
    ImportPreviewHarness h;
    ASSERT_TRUE((new LocalizationScope(h.window.get()))->setLocale(AppLocale(QStringLiteral("de"))));
    ImportPreviewScreen* s = h.open({rec(QStringLiteral("Pancakes")), rec(QStringLiteral("Waffles"))});
    QStringList seen;
    QObject::connect(s, &ImportPreviewScreen::saveProgressed, s,
        [&](const ImportSaveProgress&) { seen.append(s->loadingOverlay()->statusText()); });
    QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
    settle();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("0%"), QStringLiteral("Import 1/2 …"), QStringLiteral("Import 2/2 …")}));
    EXPECT_EQ(h.toastText(), u"2 Rezepte importiert");
}

// Runs one save per way of ending and compares the start of the toast. An error leads the toast as
// soon as one recipe fails, while a missing picture alone leaves it a success with a remark.
TEST(ImportPreviewScreen, ToastsSayHowTheSaveEnded)
{
    struct Case {
        const char* name;
        QStringList titles;   // "boom" steps fail
        bool brokenPicture;   // the first record's picture is missing
        const char* toast;
        bool error;
        bool readOnly = false; // the library refuses every write
    };
    // In the first case A and C are saved and the middle one is refused, hence "2 imported, 1
    // failed". In the second both recipes are saved although the first one's picture is not on the
    // server.
    const QList<Case> cases{
        {"some failed", {QStringLiteral("A"), QStringLiteral("Fails"), QStringLiteral("C")}, false, "2 imported, 1 failed", true},
        {"two saved, one picture missing", {QStringLiteral("A"), QStringLiteral("B")}, true,
            "2 recipes imported (1 image failed to download)", false},
        {"all failed", {QStringLiteral("Fails")}, false,
            "Failed to import: Fails: This change was refused, so nothing was saved.", true},
        {"read-only library", {QStringLiteral("A")}, false,
            "Failed to import: A: Your library can't be changed because its file is read-only.", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportPreviewHarness h;
        // The trigger makes SQLite refuse just the recipes titled "Fails", so a case chooses its
        // failures by title. It is in place before the page opens.
        RawSqlite(h.context->databasePath()).exec(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE INSERT ON recipes WHEN NEW.title = 'Fails' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
        QList<ImportedRecipe> records;
        for (const QString& title : c.titles)
            records.append(rec(title));
        if (c.brokenPicture)
            records[0].imageUrl = h.server.url(u"/missing.png").toString();
        ImportPreviewScreen* s = h.open(records);
        // This setting holds only for the connection that runs it, so it goes through the app's
        // own database and not through a second connection as the trigger does. It comes after the
        // page has opened, and reading still works.
        if (c.readOnly)
            static_cast<void>(await(h.context->database().database().customStatement(QStringLiteral("PRAGMA query_only = 1"))));
        QList<ImportSaveOutcome> ended;
        // The outcome is copied because the page that sends it is deleted soon after closing.
        QObject::connect(s, &ImportPreviewScreen::saveEnded, s, [&ended](const ImportSaveOutcome& o) { ended.append(o); });
        QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
        EXPECT_TRUE(h.toastText().startsWith(QString::fromUtf8(c.toast))) << h.toastText().toStdString();
        // Neither the toast nor the failure list the screen was given speaks SQLite.
        EXPECT_FALSE(h.toastText().contains(u"SqliteException")) << h.toastText().toStdString();
        // A save must report its end once, not once per recipe.
        ASSERT_EQ(ended.size(), 1);
        for (const ImportSaveFailure& failure : ended.at(0).failures)
            EXPECT_TRUE(failure.cause) << failure.title.toStdString() << " keeps the exception for the screen";
        // A long cause is cut, so a toast cannot grow without limit. The sum allows for the fixed
        // prefix with the longer of the two failing titles.
        EXPECT_LE(h.toastText().size(), qsizetype(strlen("Failed to import: Fails: ") + ImportedRecipeSaver::kErrorLimit));
        // None of these endings has a single recipe to open, so no button is offered.
        EXPECT_EQ(AppSnackbar::current()->actionButton(), nullptr);
    }
}

// Closing the page does not stop the save. The picture's 300 ms delay makes sure the save is still
// running when the close button is pressed, and both recipes must reach the library afterwards.
TEST(ImportPreviewScreen, ClosingDuringASaveStillSavesWithoutToast)
{
    ImportPreviewHarness h;
    HttpResponse slow;
    slow.headers = {{"Content-Type", "image/png"}};
    slow.body = ImportPreviewHarness::noisyPng();
    slow.delayMs = 300;
    h.server.on("GET", u"/slow.png", slow);
    ImportedRecipe pictured = rec(QStringLiteral("Pictured"));
    pictured.imageUrl = h.server.url(u"/slow.png").toString();
    ImportPreviewScreen* s = h.open({pictured, rec(QStringLiteral("Plain"))});
    QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
    QTest::mouseClick(s->closeButton(), Qt::LeftButton);
    EXPECT_EQ(h.closes, 1);
    // Runs the page's delayed deletion, so the rest of the save really goes on without it.
    settle();
    RawSqlite raw(h.context->databasePath());
    // The page can no longer say when the save ends, so the test asks the library file until both
    // rows are there.
    ASSERT_TRUE(waitUntil([&] { return raw.scalar(QStringLiteral("SELECT COUNT(*) FROM recipes WHERE id LIKE 'recipe_%'")).toInt() == 2; }));
    settle();
    EXPECT_EQ(h.toastText(), QString());
    // The end of the save must not close a second time.
    EXPECT_EQ(h.closes, 1);
}

// Pushes the page through the real entry point, then plays the part of the view by calling the
// page builder itself. Pressing close has to take exactly one entry off the router's stack.
TEST(ImportPreviewScreen, OpensAsARouterPageAndClosesItself)
{
    ImportPreviewHarness h;
    const qsizetype before = h.router.stack().size();
    showImportPreview(*h.context, h.router, {{rec(QStringLiteral("Via router"))}, QStringLiteral("starter"), std::nullopt});
    ASSERT_EQ(h.router.stack().size(), before + 1);
    // This reference points at the current entry. It is used only before the close button is
    // pressed, as closing removes that entry.
    const RouterEntry& entry = h.router.current();
    ASSERT_TRUE(entry.pageBuilder);
    auto* screen = qobject_cast<ImportPreviewScreen*>(entry.pageBuilder(h.window.get()));
    ASSERT_NE(screen, nullptr);
    QTest::mouseClick(screen->closeButton(), Qt::LeftButton);
    EXPECT_EQ(h.router.stack().size(), before);
    // The harness does not know about this page, so the test deletes it and does not leave it to
    // the window.
    delete screen;
}

// Repaints first so the picture shows the latest state. State and theme make up the name, as in
// "import_preview_badges_dark".
void shoot(ImportPreviewHarness& h, const QString& state, const QString& theme)
{
    h.window->repaint();
    EXPECT_FALSE(saveScreenshot(h.window.get(), QStringLiteral("import_preview_%1_%2").arg(state, theme)).isEmpty());
}

// Walks the page through its states once per theme. Each block has its own harness, because a
// finished save closes the page and a toast would show up in the next picture.
TEST(ImportPreviewScreen, Screenshots)
{
    for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
        const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
        {
            ImportPreviewHarness h(brightness);
            QList<ImportedRecipe> batch = markedBatch(h);
            // Record 4 gets what the other records lack: a confidence of 0.3, low enough for the
            // warning, and 15 + 50 = 65 minutes, shown as "1h 5m".
            batch[4].confidence = 0.3;
            batch[4].prepTimeMinutes = 15;
            batch[4].cookTimeMinutes = 50;
            batch.append(rec(QStringLiteral("Title only, no lists")));
            // Holds the check back for the first picture; the next one is taken after the badges
            // have arrived.
            auto hold = h.holdDatabase(400);
            ImportPreviewScreen* s = h.open(batch, QStringLiteral("https://www.tiktok.com/@chef/video/1"), false);
            settle();
            shoot(h, QStringLiteral("checking"), theme);
            ASSERT_TRUE(waitUntil([&] { return s->duplicatesChecked(); }));
            settle();
            shoot(h, QStringLiteral("badges"), theme);
            s->toggleExpanded(4);
            settle();
            shoot(h, QStringLiteral("expanded"), theme);
            // Collapses record 4 again so the next picture shows only the title-only record
            // expanded.
            s->toggleExpanded(4);
            s->toggleExpanded(5);
            settle();
            shoot(h, QStringLiteral("partial"), theme);
            s->card(1)->renameButton()->click();
            settle();
            shoot(h, QStringLiteral("rename"), theme);
            // Ends the rename dialog without confirming it, before the harness is taken down.
            if (auto* sheet = h.window->findChild<AdaptiveSheet*>())
                sheet->finish();
            settle();
        }
        {
            ImportPreviewHarness h(brightness);
            ImportPreviewScreen* s = h.open({});
            shoot(h, QStringLiteral("empty"), theme);
            // The harness holds the page by a guarded pointer, so deleting it here does not lead
            // to a second deletion.
            delete s;
        }
        {
            ImportPreviewHarness h(brightness);
            HttpResponse slow;
            slow.headers = {{"Content-Type", "image/png"}};
            slow.body = ImportPreviewHarness::noisyPng();
            slow.delayMs = 200;
            h.server.onPrefix("GET", u"/p/", slow);
            QList<ImportedRecipe> records;
            for (int i = 0; i < 7; ++i) {
                ImportedRecipe r = rec(QStringLiteral("Recipe %1").arg(i + 1));
                r.imageUrl = h.server.url(QStringLiteral("/p/%1").arg(i)).toString();
                records.append(r);
            }
            ImportPreviewScreen* s = h.open(records);
            // Progress is reported many times in a save. The flags let the first picture step and
            // the first recipe step be photographed and the later ones pass.
            bool shotPictures = false;
            bool shotRecipes = false;
            QObject::connect(s, &ImportPreviewScreen::saveProgressed, s, [&](const ImportSaveProgress& p) {
                if (!shotPictures && p.status.startsWith(u"Downloading")) {
                    shotPictures = true;
                    shoot(h, QStringLiteral("saving_pictures"), theme);
                } else if (!shotRecipes && p.status.startsWith(u"Importing")) {
                    shotRecipes = true;
                    shoot(h, QStringLiteral("saving_recipes"), theme);
                }
            });
            QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
            // Taken straight after the click, before the test waits for the save to go on.
            shoot(h, QStringLiteral("saving_start"), theme);
            ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
            settle();
            // Waits out the toast's entrance and 50 ms more, so it is photographed at rest.
            QTest::qWait(AppSnackbar::kEnterMs + 50);
            shoot(h, QStringLiteral("toast_success"), theme);
        }
        {
            ImportPreviewHarness h(brightness);
            ImportPreviewScreen* s = h.open({rec(QStringLiteral("One"))});
            QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
            QTest::qWait(AppSnackbar::kEnterMs + 50);
            shoot(h, QStringLiteral("toast_view"), theme);
        }
        // One saved and one refused recipe give the mixed toast; a lone refused one gives the
        // complete failure.
        for (const auto& [state, titles] : std::vector<std::pair<QString, QStringList>>{
                 {QStringLiteral("toast_partial"), {QStringLiteral("Fine"), QStringLiteral("Fails")}},
                 {QStringLiteral("toast_failed"), {QStringLiteral("Fails")}}}) {
            ImportPreviewHarness h(brightness);
            RawSqlite(h.context->databasePath()).exec(QStringLiteral(
                "CREATE TRIGGER refuse BEFORE INSERT ON recipes WHEN NEW.title = 'Fails' BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
            QList<ImportedRecipe> records;
            for (const QString& title : titles)
                records.append(rec(title));
            ImportPreviewScreen* s = h.open(records);
            QTest::mouseClick(s->bottomBar()->button(), Qt::LeftButton);
            ASSERT_TRUE(waitUntil([&] { return h.closes == 1; }));
            QTest::qWait(AppSnackbar::kEnterMs + 50);
            shoot(h, state, theme);
        }
    }
}

} // namespace import_preview_test

namespace import_preview_archives {

// The preview of what real export files read to, as the File tile opens it.
TEST(ImportPreviewScreen, ScreenshotsOfRealArchives)
{
    // The name goes into the screenshot's name, the path finds the fixture, and pickedAs is the
    // file name given to the importer along with the bytes.
    struct File {
        const char* name;
        const char* path;
        const char* pickedAs;
    };
    for (const File& file : {File{"paprika", "paprika/paprika.zip", "paprika.zip"},
             File{"mela", "mela/a+b.melarecipes", "a+b.melarecipes"}}) {
        // Each archive is read once and its recipes are reused for two themes and two window
        // sizes, four pictures per file.
        const FileImportResult read = FileImportDispatcher::importFromBytesSync(
            test::formatFixture(QString::fromUtf8(file.path)), QString::fromUtf8(file.pickedAs));
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        // An empty result would still open a page, so without this check a reader that found
        // nothing would go unnoticed.
        ASSERT_FALSE(read.recipes.isEmpty());
        for (const Brightness brightness : {Brightness::light, Brightness::dark}) {
            // One tall, narrow window and one wide one, so the cards are seen at both extremes.
            for (const QSize size : {QSize(390, 844), QSize(1280, 800)}) {
                ImportPreviewHarness h(brightness, size);
                ASSERT_NE(h.open(read.recipes), nullptr);
                settle();
                h.window->repaint();
                const QString theme = brightness == Brightness::light ? QStringLiteral("light") : QStringLiteral("dark");
                EXPECT_FALSE(saveScreenshot(h.window.get(), QStringLiteral("import_preview_%1_%2_%3")
                    .arg(QString::fromUtf8(file.name)).arg(size.width()).arg(theme)).isEmpty());
            }
        }
    }
}

} // namespace import_preview_archives
