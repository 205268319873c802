/*
 * Checks the two previews of a recipe: the sheet opened from the feed and the dialog opened from a
 * publication. Each is shown over the shell's window, read through its accessors and closed again
 * before the next case. The sheet gets its behaviour from the actions passed in; tests pass their
 * own to control a save step by step, or let CommunityFeedSaves supply the real ones and then look
 * at the library, the router and the fake's call counts. Both lead on to the full page with the
 * recipe in hand, so no fetch is expected.
 */
#include "community_recipe_fixture.h"

#include "support/screenshot.h"
#include "ui/screens/community/community_feed_saves.h"
#include "ui/screens/community/community_recipe_full_screen.h"
#include "ui/screens/community/community_recipe_preview_dialog.h"
#include "ui/screens/community/community_recipe_preview_sheet.h"
#include "ui/widgets/adaptive_sheet.h"
#include "ui/widgets/app_snackbar.h"
#include "ui/widgets/community/community_image.h"
#include "ui/widgets/community/community_media.h"
#include "ui/widgets/community/meta_line.h"
#include "ui/widgets/touch_row.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <qcoro/qcorosignal.h>
#include <QTest>

#include <gtest/gtest.h>

namespace quillmere::test {

namespace community_recipe_preview_test {

// Reads the JSON as the feed would. Unreadable input fails the test and gives an empty item, so
// the test goes on to its own checks and doesn't stop here.
CommunityRecipeFeedItem feedItem(const QByteArray& json)
{
    CommunityRead<CommunityRecipeFeedItem> read = CommunityRecipeFeedItem::fromJson(Json::parse(json.toStdString()));
    EXPECT_TRUE(read.record) << read.error.toStdString();
    return read.record.value_or(CommunityRecipeFeedItem{});
}

// Makes a JSON array of `count` rows named "thing 1" onwards, with sort orders from 0; a count of
// 0 gives "[]". The spaces around amount and unit are there on purpose, to show that the sheet
// trims them.
QByteArray ingredientsJson(int count)
{
    QByteArray out = "[";
    for (int i = 0; i < count; ++i)
        out += (i ? "," : "") + QByteArray(R"({"sortOrder":)") + QByteArray::number(i) + R"(,"amount":" 2 ","unit":" cups ","name":"thing )"
            + QByteArray::number(i + 1) + R"("})";
    return out + "]";
}

// The first raw string needs the delimiter j because the title ends in a bracket followed by a
// quote, which would close a plain one. Twelve ingredients exceed the eight lines the sheet shows,
// and "4-6" is a range, not a number of servings.
const QByteArray kSoupItem = R"j({"id":"r1","title":"Roasted tomato soup (vegan)","imagePath":"soup.jpg","prepTimeMinutes":90,"servings":"4-6",
  "ingredients":)j" + ingredientsJson(12) + R"(,"steps":[{"instruction":"Roast"}],
  "cookbook":{"id":"p1","title":"Autumn soups","publisher":{"name":"Ann"},"kind":"cookbook"}})";

// Opens the sheet over the shell's window and finds the widgets that are visible, leaving out
// those of sheets closed earlier in the same test.
class CommunityRecipePreview : public CommunityRecipeTest {
protected:
    // The shown one: sheets that closed may wait for their deletion.
    template <typename Widget>
    Widget* find(const QString& name = {})
    {
        // Pending deletions run first, then hidden widgets are passed over, so a loop that opens
        // one sheet after another gets the current one. Returns null when nothing visible matches.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (Widget* widget : m_window->findChildren<Widget*>(name)) {
            if (widget->isVisible())
                return widget;
        }
        return nullptr;
    }

    // A closed sheet may be hidden or already deleted; both count. The QPointer turns null on
    // deletion, so it can be tested after that.
    static bool closed(const QPointer<AdaptiveSheet>& sheet)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !sheet || !sheet->isVisible();
    }

    // Returns the content inside the sheet and keeps the sheet itself in m_sheet, which the test
    // needs in order to close it. A later call replaces m_sheet, so finish the old one first.
    CommunityRecipePreviewSheet* preview(CommunityRecipeFeedItem item, CommunityRecipePreviewActions actions, int width = 1200)
    {
        m_window->resize(width, 800);
        settle();
        m_sheet = showCommunityRecipePreview(m_window.get(), *m_context, std::move(item), std::move(actions));
        settle();
        return find<CommunityRecipePreviewSheet>();
    }

    // The sheet opened last by preview(). It can be deleted while the test still runs, and the
    // pointer then reads as null.
    QPointer<AdaptiveSheet> m_sheet;
};

} // namespace community_recipe_preview_test

using namespace community_recipe_preview_test;

// The list is cut to eight lines and fades out, while the count in the meta line still covers all
// twelve.
TEST_F(CommunityRecipePreview, TheSheetShowsEightFadingLinesAndCountsEveryIngredient)
{
    CommunityRecipePreviewSheet* sheet = preview(feedItem(kSoupItem), {});
    ASSERT_NE(sheet, nullptr);
    const QStringList lines = sheet->ingredients()->lines();
    ASSERT_EQ(lines.size(), 8);
    // " 2 " and " cups " come out as "2 cups": trimmed, then joined by a single space. The bar
    // separates amount and name.
    EXPECT_EQ(lines.first(), "2 cups|thing 1");
    EXPECT_LE(sheet->ingredients()->height(), FadingIngredientList::kMaxHeight);
    // Hours and minutes for the prep; "4-6" is no whole number of servings.
    EXPECT_EQ(sheet->metaLine()->text(), "1 hr 30 min prep  ·  12 ingredients");
    // The bracketed end of the title is taken off and shown by itself, with a capital letter:
    // "(vegan)" becomes "Vegan".
    EXPECT_EQ(find<QLabel>(QStringLiteral("communityPreviewTitle"))->text(), "Roasted tomato soup");
    EXPECT_EQ(find<QLabel>(QStringLiteral("communityPreviewQualifier"))->text(), "Vegan");
    // The fade: full at the top, gone at the bottom edge.
    QImage shot(sheet->ingredients()->size(), QImage::Format_ARGB32_Premultiplied);
    // Drawn on a clear image and without the widget's own background, so the alpha of a pixel
    // tells how strongly the list has been painted there.
    shot.fill(Qt::transparent);
    sheet->ingredients()->render(&shot, {}, {}, QWidget::DrawChildren);
    int topInk = 0;
    int bottomInk = 0;
    for (int x = 0; x < shot.width(); ++x) {
        // Looks through the first 20 rows, as the top row alone may fall above the letters. At the
        // bottom the last row is enough, since whatever reaches it must have faded.
        for (int y = 0; y < 20; ++y)
            topInk = std::max(topInk, qAlpha(shot.pixel(x, y)));
        bottomInk = std::max(bottomInk, qAlpha(shot.pixel(x, shot.height() - 1)));
    }
    // Alpha runs from 0 to 255. The limits leave room for soft letter edges at the top and for a
    // faint rest at the bottom.
    EXPECT_GT(topInk, 200);
    EXPECT_LT(bottomInk, 20);
}

// The sheet leaves out servings of 0 as well as those that are no whole number. With no times and
// no ingredients either, its meta line is then empty.
TEST_F(CommunityRecipePreview, ServingsShowInTheSheetOnlyAboveZero)
{
    const struct {
        const char* servings;
        const char* meta;
    } cases[] = {{R"("4")", "4 servings"}, {R"("0")", "No ingredients"}, {R"("4-6")", "No ingredients"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.servings);
        CommunityRecipePreviewSheet* sheet = preview(feedItem(QByteArray(R"({"title":"Soup","servings":)") + c.servings + "}"), {});
        ASSERT_NE(sheet, nullptr);
        const QString meta = sheet->metaLine()->text();
        // "No ingredients" is the table's word for an empty line, not a text of the sheet. It
        // makes the empty case readable in a failure.
        EXPECT_EQ(meta.isEmpty() ? QStringLiteral("No ingredients") : meta, QString::fromUtf8(c.meta));
        // An empty list must take no height, or the sheet would show a gap.
        EXPECT_EQ(sheet->ingredients()->height(), 0);
        m_sheet->finish();
        settle();
    }
}

// A publication of kind "recipe" has no cookbook worth opening: button, chevron and title go, and
// the byline names just the publisher.
TEST_F(CommunityRecipePreview, ASingleRecipePublicationHasNoWayToItsCookbook)
{
    const struct {
        const char* name;
        const char* kind;
        bool single;
    } cases[] = {{"cookbook", "cookbook", false}, {"single recipe", "recipe", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int views = 0;
        CommunityRecipePreviewActions actions;
        // The action is left unset for the single recipe, so there is nothing for the byline to
        // call.
        if (!c.single)
            actions.onViewCookbook = [&views] { ++views; };
        CommunityRecipePreviewSheet* sheet = preview(
            feedItem(QByteArray(R"({"title":"Soup","cookbook":{"id":"p1","title":"Autumn soups","publisher":{"name":"Ann"},"kind":")") + c.kind
                + "\"}}"),
            actions);
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->viewCookbookButton() == nullptr, c.single);
        EXPECT_EQ(find<QWidget>(QStringLiteral("communityPreviewChevron")) == nullptr, c.single);
        EXPECT_EQ(sheet->bylineText(), c.single ? "by Ann" : "Autumn soups by Ann");
        // The whole byline is the way to the cookbook. For the single recipe the same click must
        // do nothing, which the count of 0 shows.
        QTest::mouseClick(sheet->bylineRow(), Qt::LeftButton);
        EXPECT_EQ(views, c.single ? 0 : 1);
        m_sheet->finish();
        settle();
    }
}

// Holds a save open for as long as the test needs, so that the state in between can be checked
// without depending on timing.
TEST_F(CommunityRecipePreview, TwoQuickTapsSaveOnceAndTheButtonTurnsToSaved)
{
    int saves = 0;
    // The save ends only when the test opens the gate.
    QTimer gate;
    gate.setSingleShot(true);
    CommunityRecipePreviewActions actions;
    // The count goes up when the action is called, before anything waits, so a second start would
    // show at once.
    actions.onSave = [&saves, &gate]() -> QCoro::Task<bool> {
        ++saves;
        // The timer is handed over as a parameter because a coroutine keeps its parameters in its
        // own frame. A capture would belong to the lambda object, which is gone by the time the
        // coroutine resumes.
        return [](QTimer* gate) -> QCoro::Task<bool> {
            // Nothing starts the timer yet, so the save stays unfinished until the test calls
            // start.
            co_await qCoro(gate, &QTimer::timeout);
            co_return true;
        }(&gate);
    };
    CommunityRecipePreviewSheet* sheet = preview(feedItem(kSoupItem), actions);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->saveButton()->text(), "Save recipe");
    sheet->saveButton()->click();
    EXPECT_TRUE(sheet->isSaving());
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
    // Calls save directly because a disabled button swallows clicks. This shows that the sheet
    // itself turns down a second save, not just its button.
    sheet->save();
    EXPECT_EQ(saves, 1);
    // With a delay of 0 the timer fires on the next turn of the event loop, which comes inside the
    // wait below.
    gate.start(0);
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->isSaving(); }));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(sheet->isSaved());
    EXPECT_EQ(sheet->saveButton()->text(), "Saved");
    // After a success the button stays disabled, so the same sheet can't save the recipe twice.
    EXPECT_FALSE(sheet->saveButton()->isEnabled());
}

// False means that nothing was saved, for instance when the user still has to choose a cookbook.
// The sheet must then drop its busy state without showing "Saved".
TEST_F(CommunityRecipePreview, AFalseAnswerLeavesTheButtonForAnotherTry)
{
    CommunityRecipePreviewActions actions;
    actions.onSave = []() -> QCoro::Task<bool> { return []() -> QCoro::Task<bool> { co_return false; }(); };
    CommunityRecipePreviewSheet* sheet = preview(feedItem(kSoupItem), actions);
    sheet->save();
    ASSERT_TRUE(waitUntil([sheet] { return !sheet->isSaving(); }));
    EXPECT_FALSE(sheet->isSaved());
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
}

// The dialog lists at most five rows and treats headings as rows, so its counts differ from those
// on the full page, which leaves headings out.
TEST_F(CommunityRecipePreview, TheDialogListsFiveIngredientsAndCountsHeadings)
{
    const struct {
        const char* name;
        int ingredients;
        const char* more;
    } cases[] = {{"five", 5, ""}, {"six", 6, "+ 1 more"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityRecipe recipe;
        recipe.title = QStringLiteral("Bread");
        for (int i = 0; i < c.ingredients; ++i)
            recipe.ingredients.append({i, QStringLiteral("2"), QStringLiteral("cups"), QStringLiteral("flour")});
        // Replaces the second row with a heading and leaves the number of rows as it was. It shows
        // up both as a line and in the count.
        recipe.ingredients[1] = {1, {}, {}, QStringLiteral("For the dough"), QStringLiteral("__header__")};
        recipe.steps = {{0, QStringLiteral("Mix"), {}, {}, QStringLiteral("__header__")}, {1, QStringLiteral("Knead"), {}, {}, {}}};
        AdaptiveSheet* sheet = showCommunityRecipePreviewDialog(m_window.get(), *m_context, recipe, QStringLiteral("p1"), 0);
        settle();
        auto* dialog = find<CommunityRecipePreviewDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ingredientLines().size(), 5);
        EXPECT_EQ(dialog->ingredientLines().at(0), "2 cups flour");
        EXPECT_EQ(dialog->ingredientLines().at(1), "For the dough");
        // Six rows less the five shown give "+ 1 more"; with exactly five the line is empty.
        EXPECT_EQ(dialog->moreLine(), QString::fromUtf8(c.more));
        EXPECT_EQ(dialog->ingredientCount(), QStringLiteral("%1 ingredients").arg(c.ingredients));
        // One heading and one real step make "2 Steps" here.
        EXPECT_EQ(dialog->stepCount(), "2 Steps");
        // Without a picture the buttons stand in a plain row.
        EXPECT_EQ(dialog->picture(), nullptr);
        EXPECT_NE(dialog->closeButton(), nullptr);
        sheet->finish();
        settle();
    }
}

// The dialog's rules differ from the sheet's: 90 minutes stay "90m" where the sheet writes hours,
// and servings of 0 are shown where the sheet hides them. A range is left out in both.
TEST_F(CommunityRecipePreview, TheDialogsQuickStatsKeepRawMinutesAndAnyWholeServings)
{
    const struct {
        const char* name;
        std::optional<QString> servings;
        QStringList stats;
    } cases[] = {
        {"zero servings show", QStringLiteral("0"), {"90m prep", "0 servings", "4/5"}},
        {"a range does not", QStringLiteral("4-6"), {"90m prep", "4/5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommunityRecipe recipe;
        recipe.prepTimeMinutes = 90;
        recipe.servings = c.servings;
        recipe.rating = 4;
        AdaptiveSheet* sheet = showCommunityRecipePreviewDialog(m_window.get(), *m_context, recipe, QStringLiteral("p1"), 0);
        settle();
        auto* dialog = find<CommunityRecipePreviewDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->quickStats(), c.stats);
        sheet->finish();
        settle();
    }
}

// The dialog passes its recipe on with the route. The publication id and the index just form the
// path.
TEST_F(CommunityRecipePreview, ViewFullRecipeOpensThePageWithTheRecipeAndFetchesNothing)
{
    const CommunityRecipe recipe = recipeFrom(soupJson());
    // The soup is at index 0 in p1, but the dialog is told 2. If the page looked the recipe up by
    // its path it would show "Jam", so the comparison below proves that it uses the one handed
    // over.
    showCommunityRecipePreviewDialog(m_window.get(), *m_context, recipe, QStringLiteral("p1"), 2);
    settle();
    auto* dialog = find<CommunityRecipePreviewDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(dialog->picture(), nullptr);
    dialog->viewFullButton()->click();
    settle();
    EXPECT_EQ(m_router.currentLocation(), "/community/p1/recipe/2");
    auto* page = find<CommunityRecipeFullScreen>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->recipe(), recipe);
    // The dialog has to be gone, or it would lie over the page it opened.
    EXPECT_EQ(find<CommunityRecipePreviewDialog>(), nullptr);
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/p1"), 0);
}

// The number of cookbooks decides what a save does: with one it goes straight in, with several or
// none the sheet makes way for the picker. The cases share one library and run in this order; the
// second adds to the starter cookbook and the third empties the table.
TEST_F(CommunityRecipePreview, SavingFromThePreviewGoesByTheNumberOfCookbooks)
{
    const struct {
        const char* name;
        QStringList extraCookbooks; // besides "starter", which the first case removes
        bool removeStarter;
        bool savedInPlace;
        int rows;        // cookbook rows the sheet offers afterwards
        bool newCookbook; // the entry that leads to the cookbooks page
    } cases[] = {
        {"one saves in place", {}, false, true, 0, false},
        {"two ask", {QStringLiteral("cb_b")}, false, false, 2, false},
        {"none lead to the cookbooks page", {}, true, false, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the copies left by the case before, so the query for saved rows sees this case
        // alone.
        run(QStringLiteral("DELETE FROM recipes WHERE id LIKE 'cr_%'"), {QStringLiteral("recipes")});
        for (const QString& id : c.extraCookbooks)
            run(QStringLiteral("INSERT OR IGNORE INTO cookbooks (id, name, created_at, updated_at) VALUES ('%1', 'Baking', 1, 1)").arg(id),
                {QStringLiteral("cookbooks")});
        if (c.removeStarter)
            run(QStringLiteral("DELETE FROM cookbooks"), {QStringLiteral("cookbooks")});
        // Waits for 1, then 1 + 1 = 2, then 0 cookbooks. The save goes by the loaded list, so a
        // stale one would send the case down the wrong path.
        ASSERT_TRUE(cookbooksLoaded(c.removeStarter ? 0 : 1 + c.extraCookbooks.size()));
        // A new object for each case, opened on a library without saved copies.
        CommunityFeedSaves saves(*m_context);
        QPointer<AdaptiveSheet> sheet = saves.openPreview(m_window.get(), feedItem(kSoupItem));
        settle();
        auto* preview = find<CommunityRecipePreviewSheet>();
        ASSERT_NE(preview, nullptr);
        preview->saveButton()->click();
        if (c.savedInPlace) {
            // Saved in place: the sheet stays open and its button changes.
            ASSERT_TRUE(waitUntil([&] { return preview->isSaved(); }));
            EXPECT_FALSE(closed(sheet));
            EXPECT_TRUE(saves.isSaved(feedItem(kSoupItem)));
            EXPECT_EQ(rows(QStringLiteral("SELECT cookbook_id FROM recipes WHERE id LIKE 'cr_%'")), QStringList{"starter"});
            // The download is reported to the service apart from the save, so the row can be there
            // before the request; hence the wait and not a direct check.
            ASSERT_TRUE(waitUntil([this] { return m_account.fake.callCount("POST", u"/v1/community/recipes/r1/download") == 1; }));
            sheet->finish();
        } else {
            // Both conditions belong together: the preview has to close and the picker has to take
            // its place.
            ASSERT_TRUE(waitUntil([&] { return closed(sheet) && find<QLabel>(QStringLiteral("communitySavePickerTitle")); }));
            // With no cookbooks there are no rows at all, just the entry that leads to the
            // cookbooks page.
            EXPECT_EQ(m_window->findChildren<QWidget*>(QStringLiteral("communityCookbookRow")).size(), c.rows);
            auto* create = find<TouchRow>(QStringLiteral("communitySaveNewCookbook"));
            EXPECT_EQ(create != nullptr, c.newCookbook);
            if (create) {
                QTest::mouseClick(create, Qt::LeftButton);
                settle();
                EXPECT_EQ(m_router.currentLocation(), "/cookbooks");
                // Returns to where the case began.
                m_router.back();
            } else if (AdaptiveSheet* picker = AdaptiveSheet::of(find<QLabel>(QStringLiteral("communitySavePickerTitle")))) {
                picker->finish();
            }
            // Opening the picker saves nothing yet, so the recipe must not be marked as saved.
            EXPECT_FALSE(saves.isSaved(feedItem(kSoupItem)));
        }
        settle();
    }
}

// Without an id there is nothing to remember the recipe by and nothing to report to the service,
// yet the copy itself must still succeed.
TEST_F(CommunityRecipePreview, ARecipeWithoutAnIdIsSavedAndCountedNowhere)
{
    ASSERT_TRUE(cookbooksLoaded(1));
    CommunityRecipeFeedItem item = feedItem(kSoupItem);
    item.id.reset();
    CommunityFeedSaves saves(*m_context);
    // Calls the save without a sheet, so the answer can be awaited here: true, as the single
    // cookbook takes the recipe without asking.
    auto saving = saves.saveRecipeFromPreview(m_window.get(), item);
    EXPECT_TRUE(await(std::move(saving)));
    EXPECT_FALSE(saves.isSaved(item));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM recipes WHERE id LIKE 'cr_%'")), QStringList{"1"});
    // A request that must not come can't be waited for. The short pause gives a stray one time to
    // arrive before the count is read.
    QTest::qWait(20);
    EXPECT_EQ(m_account.fake.callCount("POST", u"/v1/community/recipes/:id/download"), 0);
}

// The feed's item already holds the recipe, so the full page can open from it without reading the
// publication.
TEST_F(CommunityRecipePreview, ThePictureOpensTheFullPageWithTheFeedRecipe)
{
    CommunityFeedSaves saves(*m_context);
    QPointer<AdaptiveSheet> sheet = saves.openPreview(m_window.get(), feedItem(kSoupItem));
    settle();
    auto* tap = find<QWidget>(QStringLiteral("communityPreviewPictureTap"));
    ASSERT_NE(tap, nullptr);
    // Clicks the middle of the tap area laid over the picture.
    QTest::mouseClick(tap, Qt::LeftButton, {}, tap->rect().center());
    settle();
    EXPECT_TRUE(closed(sheet));
    // The publication comes from the item's cookbook, and the index is 0, since the feed item
    // carries no position of its own.
    EXPECT_EQ(m_router.currentLocation(), "/community/p1/recipe/0");
    auto* page = find<CommunityRecipeFullScreen>();
    ASSERT_NE(page, nullptr);
    // The page gets the title as the feed gave it, with the bracketed part that the sheet splits
    // off, and all twelve ingredients, not just the eight shown.
    EXPECT_EQ(page->recipe().title, "Roasted tomato soup (vegan)");
    EXPECT_EQ(page->recipe().ingredients.size(), 12);
    EXPECT_EQ(m_account.fake.callCount("GET", u"/v1/community/p1"), 0);
}

// Shoots the sheet and the dialog in two forms each, at two widths and in two themes: 16 shots,
// told apart by name, width and theme.
TEST_F(CommunityRecipePreview, Screenshots)
{
    CommunityRecipe recipe = recipeFrom(soupJson());
    CommunityRecipe bare = recipe;
    bare.imagePath.reset();
    // Four ingredients stay below the sheet's limit of eight, and the kind "recipe" gives the
    // short byline.
    const CommunityRecipeFeedItem single = feedItem(QByteArray(R"({"id":"r9","title":"Rye loaf","servings":"1",
      "prepTimeMinutes":25,"cookTimeMinutes":50,"ingredients":)") + ingredientsJson(4) + R"(,"cookbook":{"id":"p2","title":"Rye",
      "publisher":{"name":"Ben"},"kind":"recipe"}})");
    for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
        apply(AppColorTheme::quillmere, mode);
        const QString theme = mode == ThemeMode::light ? QStringLiteral("light") : QStringLiteral("dark");
        for (const int width : {390, 1280}) {
            // Settles, pauses briefly and settles again, so that work started by the first pass
            // can finish before the shot.
            const auto shoot = [&](const QString& name) {
                settle();
                QTest::qWait(40);
                settle();
                saveScreenshot(m_window.get(), QStringLiteral("community_%1_%2_%3").arg(name).arg(width).arg(theme));
            };
            CommunityRecipePreviewActions actions;
            // Does nothing when called, but has to be set so that the sheet shows its way to the
            // cookbook.
            actions.onViewCookbook = [] {};
            CommunityRecipePreviewSheet* sheet = preview(feedItem(kSoupItem), actions, width);
            ASSERT_NE(sheet, nullptr);
            // The picture comes in after the sheet is shown. The widget is looked up again on each
            // try, since it may not be there at first.
            waitUntil([this] {
                auto* media = find<CommunityMedia>(QStringLiteral("communityPreviewPicture"));
                return media && media->state() == CommunityPicturePaint::State::shown;
            });
            shoot(QStringLiteral("preview_sheet_cookbook"));
            m_sheet->finish();
            CommunityRecipePreviewActions saved;
            // Opens the sheet in its saved state from the start, without going through a save.
            saved.isSaved = true;
            preview(single, saved, width);
            shoot(QStringLiteral("preview_sheet_single_saved"));
            m_sheet->finish();
            AdaptiveSheet* dialog = showCommunityRecipePreviewDialog(m_window.get(), *m_context, recipe, QStringLiteral("p1"), 0);
            waitUntil([this] {
                // Both the dialog and its picture can be null, so each is checked before the state
                // is read.
                auto* d = find<CommunityRecipePreviewDialog>();
                return d && d->picture() && d->picture()->state() == CommunityPicturePaint::State::shown;
            });
            shoot(QStringLiteral("preview_dialog"));
            dialog->finish();
            dialog = showCommunityRecipePreviewDialog(m_window.get(), *m_context, bare, QStringLiteral("p1"), 0);
            shoot(QStringLiteral("preview_dialog_no_picture"));
            dialog->finish();
            settle();
        }
    }
}

} // namespace quillmere::test
