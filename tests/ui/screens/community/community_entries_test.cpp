// The community pages reached through their routes, as the app opens them: the feed's recipe
// preview, save and Publish, the filter sheet, My Publications, and the moderators' panel behind
// the title's taps.
#include <gtest/gtest.h>

#include "../../account_shell_fixture.h"

#include "services/account/auth_service.h"
#include "support/await_task.h"
#include "support/fake_service/fake_community_feed_seed.h"
#include "ui/screens/community/admin_moderation_screen.h"
#include "ui/screens/community/community_feed_controller.h"
#include "ui/screens/community/community_feed_delegate.h"
#include "ui/screens/community/community_feed_model.h"
#include "ui/screens/community/community_feed_view.h"
#include "ui/screens/community/community_recipe_preview_sheet.h"
#include "ui/screens/community/community_screen.h"
#include "ui/screens/community/community_title.h"
#include "ui/screens/community/filter_sheet/community_filter_sheet.h"
#include "ui/widgets/toolbar_icon_button.h"
#include "ui/widgets/adaptive_sheet.h"

#include <QPushButton>
#include <QTest>

namespace quillmere::test {
namespace {

class CommunityEntries : public AccountShellTest {
protected:
    void TearDown() override
    {
        // closeSheets() works on m_window and calls settle(), so it has to run before the base
        // fixture takes its state down.
        closeSheets();
        AccountShellTest::TearDown();
    }

    void closeSheets()
    {
        for (AdaptiveSheet* sheet : m_window->findChildren<AdaptiveSheet*>())
            sheet->finish();
        settle();
    }

    CommunityScreen* openFeed()
    {
        // The feed is seeded before the page opens, because the wait below needs its load to
        // return at least one recipe. The timestamp lies one hour (3,600,000 ms) before kNowMs.
        seedCommunityFeed(m_account.fake.community(), {4, 2, kNowMs - 3'600'000, {}});
        auto* feed = open<CommunityScreen>(QStringLiteral("/community"), 1280);
        if (!feed)
            return nullptr;
        // Both conditions matter: an idle controller may simply have no rows yet. This is EXPECT
        // because ASSERT cannot be used in a function that returns a value, so the feed is handed
        // back even if the wait fails.
        EXPECT_TRUE(waitUntil([feed] { return !feed->controller().isLoading() && feed->controller().recipes().rowCount() > 0; }));
        // Tests ask for card rectangles right after this, so the layout has to match the loaded
        // rows by then.
        feed->feedView()->relayout();
        return feed;
    }

    // Returns the first visible T under the window, or null. Hidden widgets are skipped, so mere
    // existence does not count as shown; without a name, any T qualifies.
    template <typename T>
    T* shown(const QString& name = {}) const
    {
        for (T* widget : m_window->findChildren<T*>(name))
            if (widget->isVisible())
                return widget;
        return nullptr;
    }
};

TEST_F(CommunityEntries, TheFeedPreviewsARecipeAsksWhereToSaveItAndOffersWhatToPublish)
{
    CommunityScreen* feed = openFeed();
    ASSERT_TRUE(feed);
    CommunityFeedView* view = feed->feedView();
    const QRect card = view->cardRectOf(0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, card.topLeft() + QPoint(20, 20));
    ASSERT_TRUE(waitUntil([this] { return shown<CommunityRecipePreviewSheet>() != nullptr; }));
    // A preview left open would satisfy the later wait for a visible AdaptiveSheet before the save
    // click had any effect.
    closeSheets();

    const QRect save = view->cardRectOf(1);
    // The point is derived from the card's width alone: 32 px in from the right edge and 32 px
    // above two thirds of the width. A card 300 px wide gives (268, 168) from its top left corner.
    const QPoint onSave = save.topLeft() + QPoint(save.width() - 32, int(save.width() / 1.5) - 32);
    // Checking the hit first makes a moved save button fail here, instead of clicking some other
    // part of the card.
    ASSERT_EQ(view->hitAt(onSave).part, CommunityFeedDelegate::Part::save);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onSave);
    ASSERT_TRUE(waitUntil([this] { return shown<AdaptiveSheet>() != nullptr; }));
    closeSheets();

    ASSERT_TRUE(feed->publishButton()->isEnabled());
    QTest::mouseClick(feed->publishButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return shown<QWidget>(QStringLiteral("publishChooser")) != nullptr; }));
}

TEST_F(CommunityEntries, TheFeedOpensItsFilterSheetAndMyPublicationsAndReloadsOnReturn)
{
    CommunityScreen* feed = openFeed();
    ASSERT_TRUE(feed);
    ASSERT_TRUE(feed->tagsButton()->isEnabled());
    QTest::mouseClick(feed->tagsButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return shown<CommunityFilterSheet>() != nullptr; }));
    closeSheets();

    // Taken after the feed's first load, so the single extra request awaited at the end is the
    // reload caused by coming back.
    const int asked = m_account.fake.callCount("GET", u"/v1/community/recipes");
    ASSERT_TRUE(feed->myPublicationsButton()->isEnabled());
    QTest::mouseClick(feed->myPublicationsButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_router.currentLocation(), QStringLiteral("/community/my-publications"));
    m_router.back();
    settle();
    EXPECT_TRUE(waitUntil([&] { return m_account.fake.callCount("GET", u"/v1/community/recipes") == asked + 1; }));
}

TEST_F(CommunityEntries, FiveTapsOnTheTitleOpenTheModerationPanelForTheAdministrator)
{
    // The session is switched to the token minted for "admin" before the feed opens, so the page
    // is built under that account.
    ASSERT_TRUE(await(m_context->auth().restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("admin"))))));
    CommunityScreen* feed = openFeed();
    ASSERT_TRUE(feed);
    // The clicks follow each other without settling, so all five arrive as one quick series.
    for (int tap = 0; tap < 5; ++tap)
        QTest::mouseClick(feed->title(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return m_window->findChild<AdminModerationScreen*>() != nullptr; }));
}

} // namespace
} // namespace quillmere::test
