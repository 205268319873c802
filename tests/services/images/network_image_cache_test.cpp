#include <gtest/gtest.h>

#include "services/images/network_image_cache.h"
#include "services/net/http_client.h"
#include "support/image_bytes.h"
#include "support/await_task.h"
#include "support/loopback_http_server.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSemaphore>
#include <QThreadPool>

#include <memory>

using namespace quillmere;
using namespace quillmere::test;

namespace network_image_cache_test {

QByteArray png(int edge, QRgb colour)
{
    return filledPng(edge, edge, QColor(colour));
}

HttpAddressPolicy admitting(quint16 port)
{
    HttpAddressPolicy policy;
    policy.allowLoopbackPort(port);
    return policy;
}

class NetworkImageCacheTest : public ::testing::Test {
protected:
    LoopbackHttpServer server;
    TempDir dir;
    HttpClient http{admitting(server.port())};
};

TEST_F(NetworkImageCacheTest, FetchesOnceAndServesTheStoredCopyAfterwards)
{
    const QByteArray picture = png(8, qRgb(200, 10, 10));
    server.on("GET", u"/a.png", HttpResponse::text(picture));
    NetworkImageCache cache(http, dir.filePath("pictures"));

    const NetworkImageCache::Fetched first = await(cache.fetch(server.url(u"/a.png")));
    ASSERT_TRUE(first.ok()) << first.errorText.toStdString();
    EXPECT_FALSE(first.fromCache);
    const NetworkImageCache::Fetched second = await(cache.fetch(server.url(u"/a.png")));
    EXPECT_TRUE(second.fromCache);
    EXPECT_EQ(second.bytes, picture);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(NetworkImageCacheTest, CallersAskingForOneLinkWhileItLoadsShareOneDownload)
{
    const QByteArray picture = png(8, qRgb(10, 10, 200));
    server.on("GET", u"/shared.png", HttpResponse::text(picture).withDelay(100));
    server.on("GET", u"/other.png", HttpResponse::text(png(8, qRgb(1, 1, 1))));
    NetworkImageCache cache(http, dir.filePath("pictures"));
    // Started together, as the rows of a list are; the tasks run until their first wait.
    std::vector<QCoro::Task<NetworkImageCache::Fetched>> asked;
    for (int i = 0; i < 5; ++i)
        asked.push_back(cache.fetch(server.url(u"/shared.png")));
    asked.push_back(cache.fetch(server.url(u"/other.png")));
    QList<NetworkImageCache::Fetched> answers;
    for (QCoro::Task<NetworkImageCache::Fetched>& task : asked)
        answers.append(await(std::move(task)));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(answers[i].ok()) << answers[i].errorText.toStdString();
        EXPECT_EQ(answers[i].bytes, picture);
    }
    EXPECT_TRUE(answers[5].ok());
    EXPECT_EQ(server.requestCount(), 2);
    // Once answered, a new caller reads the stored copy.
    EXPECT_TRUE(await(cache.fetch(server.url(u"/shared.png"))).fromCache);
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(NetworkImageCacheTest, RowsShowingOneLinkAtOneHeightShareOneDecode)
{
    server.on("GET", u"/big.png", HttpResponse::text(png(64, qRgb(10, 200, 10))).withDelay(50));
    server.on("GET", u"/broken.png", HttpResponse::text("<html>not a picture</html>"));
    NetworkImageCache cache(http, dir.filePath("pictures"));
    std::vector<QCoro::Task<DecodedImage>> asked;
    for (int i = 0; i < 3; ++i)
        asked.push_back(cache.fetchDecoded(server.url(u"/big.png"), 16));
    asked.push_back(cache.fetchDecoded(server.url(u"/big.png"), 32));
    asked.push_back(cache.fetchDecoded(server.url(u"/broken.png"), 16));
    QList<DecodedImage> answers;
    for (QCoro::Task<DecodedImage>& task : asked)
        answers.append(await(std::move(task)));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(answers[i].ok()) << answers[i].errorText.toStdString();
    }
    EXPECT_EQ(answers[0].image.height(), 16);
    EXPECT_EQ(answers[3].image.height(), 32);
    // One decode, so one image the rows share; another height is its own.
    EXPECT_EQ(answers[1].image.constBits(), answers[0].image.constBits());
    EXPECT_EQ(answers[2].image.constBits(), answers[0].image.constBits());
    EXPECT_NE(answers[3].image.constBits(), answers[0].image.constBits());
    EXPECT_FALSE(answers[4].ok());
    EXPECT_FALSE(answers[4].errorText.isEmpty());
    // Once decoded, a later row decodes afresh from the stored copy.
    const DecodedImage later = await(cache.fetchDecoded(server.url(u"/big.png"), 16));
    EXPECT_TRUE(later.ok());
    EXPECT_EQ(server.requestCount(), 2);
}

TEST_F(NetworkImageCacheTest, AFetchThatOutlivesItsCacheStopsWithoutSending)
{
    // A page showing an avatar closes (and the app context with it) while the disk lookup runs.
    server.on("GET", u"/a.png", HttpResponse::text(png(8, qRgb(1, 2, 3))));
    auto cache = std::make_unique<NetworkImageCache>(http, dir.filePath("pictures"));
    // Every worker is held until the cache is gone, so the lookup cannot finish first (a
    // finished lookup goes on at once and sends while the cache still lives).
    QThreadPool* pool = QThreadPool::globalInstance();
    const int workers = pool->maxThreadCount();
    // Shared with the tasks: one that starts only after the test has ended still finds them.
    const auto started = std::make_shared<QSemaphore>();
    const auto release = std::make_shared<QSemaphore>();
    for (int i = 0; i < workers; ++i) {
        pool->start([started, release] {
            started->release();
            release->acquire();
        });
    }
    // A worker still busy with an earlier test's work takes its held task later; those queued
    // tasks stay ahead of the lookup, so the hold is the same.
    started->tryAcquire(workers, 2000);
    QCoro::Task<NetworkImageCache::Fetched> fetching = cache->fetch(server.url(u"/a.png"));
    cache.reset();
    release->release(workers);
    const NetworkImageCache::Fetched fetched = await(std::move(fetching));
    EXPECT_FALSE(fetched.ok());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(NetworkImageCacheTest, StoresNothingThatIsNotAPicture)
{
    server.on("GET", u"/page", HttpResponse::text("<html>login</html>"));
    server.on("GET", u"/gone.png", HttpResponse::text("", 404));
    NetworkImageCache cache(http, dir.filePath("pictures"));
    for (const char* path : {"/page", "/gone.png"}) {
        SCOPED_TRACE(path);
        const NetworkImageCache::Fetched fetched = await(cache.fetch(server.url(QString::fromUtf8(path))));
        EXPECT_FALSE(fetched.ok());
    }
    EXPECT_TRUE(QDir(dir.filePath("pictures")).entryList(QDir::Files).isEmpty());
}

TEST_F(NetworkImageCacheTest, TrimRemovesTheLeastRecentlyUsedFilesFirst)
{
    const QByteArray picture = png(64, qRgb(1, 2, 3));
    for (const char* path : {"/1.png", "/2.png", "/3.png"})
        server.on("GET", QString::fromUtf8(path), HttpResponse::text(picture));
    // Room for two pictures: the third store must push one out.
    NetworkImageCache cache(http, dir.filePath("pictures"), 2 * picture.size() + 10);
    const QUrl one = server.url(u"/1.png");
    const QUrl two = server.url(u"/2.png");
    ASSERT_TRUE(await(cache.fetch(one)).ok());
    ASSERT_TRUE(await(cache.fetch(two)).ok());
    // The first is older, then used again: the second becomes the least recently used.
    QFile first(cache.fileFor(one));
    ASSERT_TRUE(first.open(QIODevice::ReadWrite));
    first.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime);
    first.close();
    QFile second(cache.fileFor(two));
    ASSERT_TRUE(second.open(QIODevice::ReadWrite));
    second.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-30), QFileDevice::FileModificationTime);
    second.close();
    EXPECT_TRUE(await(cache.fetch(one)).fromCache);

    ASSERT_TRUE(await(cache.fetch(server.url(u"/3.png"))).ok());

    EXPECT_TRUE(QFile::exists(cache.fileFor(one)));
    EXPECT_FALSE(QFile::exists(cache.fileFor(two)));
    EXPECT_TRUE(QFile::exists(cache.fileFor(server.url(u"/3.png"))));
}

TEST_F(NetworkImageCacheTest, AStoredFileThatIsDamagedIsFetchedAgain)
{
    const QByteArray picture = png(8, qRgb(0, 90, 0));
    server.on("GET", u"/a.png", HttpResponse::text(picture));
    NetworkImageCache cache(http, dir.filePath("pictures"));
    ASSERT_TRUE(await(cache.fetch(server.url(u"/a.png"))).ok());
    QFile stored(cache.fileFor(server.url(u"/a.png")));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stored.write("junk");
    stored.close();

    const NetworkImageCache::Fetched again = await(cache.fetch(server.url(u"/a.png")));
    EXPECT_FALSE(again.fromCache);
    EXPECT_EQ(again.bytes, picture);
}

} // namespace network_image_cache_test
