// Pictures in the sidebar: the cookbook cover through the file cache and the account avatar
// through the network picture cache, against a loopback service.
#include <gtest/gtest.h>

#include "database/cookbook_dao.h"
#include "providers/cookbook_providers.h"
#include "providers/database_providers.h"
#include "services/images/file_exists_cache.h"
#include "shell_fixture.h"
#include "support/image_bytes.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/screenshot.h"
#include "support/test_paths.h"
#include "ui/shell/account_row.h"
#include "ui/shell/cookbook_switcher.h"
#include "ui/shell/desktop_sidebar.h"
#include "ui/widgets/network_image_view.h"

#include <QBuffer>
#include <QImage>

using namespace quillmere;
using namespace quillmere::test;

namespace shell_pictures_test {

// Gives real PNG bytes in a single colour, so a test can write or serve a decodable image without
// keeping one on disk.
QByteArray picture(int width, int height, QRgb colour)
{
    return filledPng(width, height, QColor(colour));
}

// Builds the signed-in state directly, so a test can publish it without going through a sign-in.
// Only the avatar differs between tests: a stored key such as "avatars/u1.png", or a full link.
AuthState signedInWithAvatar(QString avatar)
{
    AuthState state;
    state.user = AuthUser{QStringLiteral("u1"), QStringLiteral("ann@example.com"), QStringLiteral("Ann"), std::move(avatar)};
    state.token = Secret(QStringLiteral("token"));
    return state;
}

class ShellPicturesTest : public ShellTest {
protected:
    void SetUp() override
    {
        // Created before the base set-up and released after the base tear-down, so the test paths
        // outlive what the base fixture builds.
        m_paths = std::make_unique<TestPaths>();
        // The service the context's image service talks to: this loopback server.
        qputenv("QUILLMERE_API_BASE_URL", m_service.baseUrl().toString().toUtf8());
        // Must follow the variable above: a base URL read during this call would otherwise not be
        // the loopback server's.
        ShellTest::SetUp();
    }

    void TearDown() override
    {
        ShellTest::TearDown();
        // The environment belongs to the whole process, so a value left here would reach later
        // tests after this server is gone.
        qunsetenv("QUILLMERE_API_BASE_URL");
        m_paths.reset();
    }

    DesktopSidebar* sidebar() const { return m_shell->sidebar(); }

    CookbookThumb* switcherThumb() const { return sidebar()->cookbookSwitcher()->findChild<CookbookThumb*>(); }

    // Inserts the cookbook, selects it, then waits for the switcher to show its name, so callers
    // can look at the thumb straight away. The cover file need not exist. A failed ASSERT leaves
    // this helper, not the test that called it.
    void selectCookbookWithCover(const QString& coverPath)
    {
        CookbooksCompanion cookbook = CookbooksCompanion::insert(QStringLiteral("cb_cover"), QStringLiteral("Soups"));
        cookbook.imagePath = std::optional<QString>(coverPath);
        await(m_context->database().cookbookDao().insertCookbook(cookbook));
        m_context->cookbooks().selectedCookbookId().set(QStringLiteral("cb_cover"));
        ASSERT_TRUE(waitUntil([&] { return sidebar()->cookbookSwitcher()->currentName() == QStringLiteral("Soups"); }));
    }

    // Stops on either end state, so a failed load is reported at once by the caller's state check,
    // with its error text, instead of running into the timeout. False means that the view reached
    // neither state in time.
    static bool settled(const NetworkImageView* view)
    {
        return waitUntil([view] {
            return view->state() == NetworkImageView::State::Loaded || view->state() == NetworkImageView::State::Failed;
        });
    }

    std::unique_ptr<TestPaths> m_paths;
    LoopbackHttpServer m_service;
    LoopbackHttpServer m_stranger; // not the service, and not admitted by the guard
};

TEST_F(ShellPicturesTest, CookbookSwitcherShowsTheCoverFileDecodedOffTheUiThread)
{
    // The file is written before the cookbook is selected, because the thumb chooses between
    // picture and placeholder when it is built.
    selectCookbookWithCover(m_dir.write("cover.png", picture(400, 300, qRgb(200, 60, 20))));
    CookbookThumb* thumb = switcherThumb();
    ASSERT_NE(thumb, nullptr);
    ASSERT_FALSE(thumb->showsPlaceholder());
    ASSERT_TRUE(settled(thumb->picture()));
    EXPECT_EQ(thumb->picture()->state(), NetworkImageView::State::Loaded) << thumb->picture()->errorText().toStdString();
    EXPECT_FALSE(saveScreenshot(sidebar(), QStringLiteral("sidebar_cover_light")).isEmpty());
}

TEST_F(ShellPicturesTest, CookbookSwitcherAsksTheFileCacheAndShowsThePlaceholderForAMissingCover)
{
    const QString cover = m_dir.filePath("later.png");
    selectCookbookWithCover(cover);
    ASSERT_NE(switcherThumb(), nullptr);
    EXPECT_TRUE(switcherThumb()->showsPlaceholder());
    EXPECT_FALSE(m_context->fileExists().exists(cover));

    // A writer that puts the file there tells the cache; the next build of the thumb shows it.
    m_dir.write("later.png", picture(50, 50, qRgb(0, 0, 200)));
    // The lookups above found no file, so the cache has to drop that answer before the new file
    // can be seen.
    m_context->fileExists().invalidate(cover);
    // Changing the collapsed state is what makes the switcher build its thumb again. The thumb is
    // therefore looked up afresh below and not kept in a pointer across this call.
    sidebar()->cookbookSwitcher()->setCollapsed(true);
    ASSERT_NE(switcherThumb(), nullptr);
    EXPECT_FALSE(switcherThumb()->showsPlaceholder());
}

TEST_F(ShellPicturesTest, AccountRowLoadsAStoredAvatarFromTheService)
{
    // The stored key "avatars/u1.png" is asked for under "/v1/web/avatar/". The route is
    // registered before the state is published, since publishing sets off the load.
    m_service.on("GET", u"/v1/web/avatar/avatars/u1.png", HttpResponse::text(picture(64, 64, qRgb(20, 140, 90))));
    m_context->auth().publish(signedInWithAvatar(QStringLiteral("avatars/u1.png")));
    NetworkImageView* avatar = sidebar()->accountRow()->avatar();
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(settled(avatar));
    EXPECT_EQ(avatar->state(), NetworkImageView::State::Loaded) << avatar->errorText().toStdString();
    EXPECT_EQ(m_service.requestCount(), 1);
    EXPECT_FALSE(saveScreenshot(sidebar()->accountRow(), QStringLiteral("account_row_avatar_light")).isEmpty());
}

TEST_F(ShellPicturesTest, AnAvatarThatFailsLeavesThePlainCircleAndSigningOutBringsBackTheIcon)
{
    // A plain http avatar is never asked for: the row keeps its plain circle.
    m_context->auth().publish(signedInWithAvatar(m_stranger.url(u"/elsewhere.png").toString()));
    EXPECT_EQ(sidebar()->accountRow()->avatar(), nullptr);

    // An https link outside the service that points at this machine is refused by the guard.
    QUrl strangerHttps = m_stranger.url(u"/elsewhere.png");
    // Only the scheme changes; the host and port still lead to the loopback server. Unlike the
    // plain http link, this one gets an avatar view, which then ends in Failed.
    strangerHttps.setScheme(QStringLiteral("https"));
    m_context->auth().publish(signedInWithAvatar(strangerHttps.toString()));
    NetworkImageView* avatar = sidebar()->accountRow()->avatar();
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(settled(avatar));
    EXPECT_EQ(avatar->state(), NetworkImageView::State::Failed);
    // Counts for both links above: neither reached the other server as a request.
    EXPECT_EQ(m_stranger.requestCount(), 0);

    // A state without a user removes the avatar view, so the pointer taken above must not be used
    // after this.
    m_context->auth().publish(AuthState{});
    EXPECT_EQ(sidebar()->accountRow()->avatar(), nullptr);
}

} // namespace shell_pictures_test
