/*
 * Checks how community pictures are fetched, cached, decoded and refused, by putting real image
 * views in front of a fake service. The fixture signs a user in and builds views that share one
 * cache, so a later view can be served by what an earlier one loaded. A view starts loading on its
 * own; a test waits for it to settle, then reads its state and the requests the service recorded.
 * Those records tell a refusal made before asking from one made on the answer.
 */
#include "services/community/avatar_url.h"
#include "services/images/network_image_cache.h"
#include "support/account_harness.h"
#include "support/await_task.h"
#include "support/image_bytes.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"
#include "support/test_database.h"
#include "ui/widgets/community/community_image.h"
#include "ui/widgets/community/community_media.h"
#include "ui/widgets/community/community_picture_loader.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <zlib.h>

namespace quillmere {

using test::AccountHarness;

namespace community_pictures_test {

// A PNG whose header declares `width` x `height` but whose data is a few bytes: what a picture
// bomb looks like before anything is decoded.
QByteArray declaredPng(quint32 width, quint32 height)
{
    // A PNG chunk is length, type, data and CRC. The length counts the data alone, while the CRC
    // covers type and data, so the body is built first and summed as one piece.
    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray out(4, '\0');
        qToBigEndian(quint32(data.size()), out.data());
        QByteArray body = QByteArray(type, 4) + data;
        out += body;
        QByteArray crc(4, '\0');
        qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
        return out + crc;
    };
    // The last three header bytes stay 0: the standard compression and filter methods, no
    // interlacing.
    QByteArray header(13, '\0');
    qToBigEndian(width, header.data());
    qToBigEndian(height, header.data() + 4);
    header[8] = 8;  // bit depth
    header[9] = 6;  // RGBA
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += chunk("IHDR", header);
    // Eight bytes of data stand against a declared 30000 x 30000 x 4, about 3.6 billion bytes once
    // decoded.
    png += chunk("IDAT", QByteArray::fromHex("789c030000000001"));
    png += chunk("IEND", {});
    return png;
}

// Community pictures over the fake service with a signed-in user, so a token is there to leak.
struct Pictures {
    Pictures()
    {
        // A constructor can't use ASSERT_TRUE, so the outcome is kept in signedIn and each test
        // that relies on the session asserts it first.
        auto restoring = account.auth->restoreFromTransfer(Secret(account.fake.mintToken(QStringLiteral("u1"))));
        signedIn = test::await(std::move(restoring)).isSignedIn();
    }

    // The view is a child of host, which deletes it, so tests hold plain pointers.
    CommunityImage* image(const QString& path, CommunityImage::Options options = {std::nullopt, std::nullopt, 1200, 0, true})
    {
        auto* view = new CommunityImage(cache, apiBase, QStringLiteral("p1"), path, options, &host);
        view->resize(300, 200);
        return view;
    }

    // Any state but loading counts as settled, the placeholder too, so callers still have to check
    // which one they got.
    static bool settled(const CommunityImage* view)
    {
        return test::waitUntil([view] { return view->state() != CommunityPicturePaint::State::loading; });
    }

    // The order matters: cache is built from account and dir, and host comes after it, so the
    // views are destroyed while the cache they were given still exists.
    AccountHarness account;
    test::TempDir dir;
    NetworkImageCache cache{account.http, dir.filePath("pictures")};
    QString apiBase = account.fake.baseUrl().toString();
    QWidget host;
    bool signedIn = false;
};


TEST(CommunityPictures, APictureLoadsOnceWithoutATokenAndAHitPaintsWithoutADecode)
{
    Pictures s;
    ASSERT_TRUE(s.signedIn);
    // 1600 pixels wide, more than the 1200 asked for, so the width check below can tell a scaled
    // decode from a full one.
    s.account.fake.community().putPicture(QStringLiteral("p1"), QStringLiteral("cover.jpg"), test::filledPng(1600, 1000, Qt::darkGreen));
    CommunityImage* first = s.image(QStringLiteral("cover.jpg"));
    EXPECT_EQ(first->state(), CommunityPicturePaint::State::loading);
    ASSERT_TRUE(Pictures::settled(first));
    ASSERT_EQ(first->state(), CommunityPicturePaint::State::shown);
    ASSERT_TRUE(first->loader().picture());
    EXPECT_EQ(first->loader().picture()->image.width(), 1200); // the card's decode width, not the picture's own
    EXPECT_FALSE(first->loader().picture()->blurred.isNull());

    // Another view of the same picture at the same width shows it at once.
    CommunityImage* second = s.image(QStringLiteral("cover.jpg"));
    // Read with no wait in between: a cache hit has to be shown by the time the constructor and
    // resize return.
    EXPECT_EQ(second->state(), CommunityPicturePaint::State::shown);
    EXPECT_EQ(s.account.fake.callCount("GET", u"/v1/web/images/community/p1/cover.jpg"), 1);

    for (const test::HttpRequest& request : s.account.fake.requests()) {
        if (request.path.startsWith(u"/v1/web/"))
            EXPECT_TRUE(request.header("Authorization").isEmpty()) << request.path.toStdString();
    }
}

TEST(CommunityPictures, WhatCannotOrMayNotBeShownGivesThePlaceholder)
{
    Pictures s;
    ASSERT_TRUE(s.signedIn);
    QByteArray oversized = test::filledPng(8, 8, Qt::red);
    // The zeros follow a complete 8 x 8 PNG, so the length, 1024 bytes and more above the cap, is
    // what sets this picture apart.
    oversized.append(int(NetworkImageCache::kCommunityPictureByteCap) + 1024, '\0');
    s.account.fake.community().putPicture(QStringLiteral("p1"), QStringLiteral("big.png"), oversized);
    s.account.fake.community().putPicture(QStringLiteral("p1"), QStringLiteral("bomb.png"), declaredPng(30000, 30000));
    s.account.fake.community().putPicture(QStringLiteral("p1"), QStringLiteral("text.png"), "not a picture");
    const struct {
        const char* path;
        // Whether the path is good enough to be requested; an empty one and one that climbs out
        // with ".." are not.
        bool asks;
    } cases[] = {
        {"big.png", true},
        {"bomb.png", true},
        {"text.png", true},
        {"missing.png", true},
        {"", false},
        {"../p2/cover.jpg", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Cleared for each case, so the sign-in and earlier cases don't count as requests of this
        // one.
        s.account.fake.clearRequests();
        CommunityImage* view = s.image(QString::fromUtf8(c.path));
        ASSERT_TRUE(Pictures::settled(view));
        EXPECT_EQ(view->state(), CommunityPicturePaint::State::placeholder);
        EXPECT_EQ(s.account.fake.requests().isEmpty(), !c.asks);
    }
}

TEST(CommunityPictures, AnAvatarOrPictureOverPlainHttpIsNeverRequested)
{
    Pictures s;
    test::LoopbackHttpServer elsewhere;
    // A valid picture is served here, so a failed fetch can't be blamed on the body.
    elsewhere.on("GET", u"/a.png", test::HttpResponse::text(test::filledPng(8, 8, Qt::blue)));
    // An "http://" avatar resolves to nothing, so no view asks for it.
    EXPECT_TRUE(resolveAvatarUrl(elsewhere.url(u"/a.png").toString(), s.apiBase).isEmpty());
    // And the cache refuses any http address but the service's own.
    auto fetching = s.cache.fetchPicture(elsewhere.url(u"/a.png"), QSize(112, 112));
    const NetworkImageCache::PictureFetch fetched = test::await(std::move(fetching));
    EXPECT_FALSE(fetched.ok());
    // Zero requests shows the refusal came before anything was sent, not after an answer.
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

} // namespace community_pictures_test

} // namespace quillmere
