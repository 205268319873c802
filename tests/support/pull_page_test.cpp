/*
 * Carries rows from a fake server into a local database the way a sync pull does. Rows put on the
 * fake come back as JSON pages through the signed-in account, and the pages are then applied in
 * order. SetUp has to open the database before anything uses it.
 */
#include "support/pull_page_test.h"

#include "support/await_task.h"
#include "utils/iso8601.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QUrl>

namespace quillmere::test {

void PullPageTest::SetUp()
{
    m_db.open();
    ASSERT_TRUE(QDir().mkpath(picturesDir()));
    m_sync.setDatabase(&m_db.db());
    // The skew is the manual clock minus the system clock: a system clock 60 s ahead of the manual
    // one gives -60000.
    m_account.fake.setClockSkewMs(m_db.clock().nowMs() - QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(await(m_account.auth->restoreFromTransfer(Secret(m_account.fake.mintToken(QStringLiteral("u1"))))).isSignedIn());
}

QString PullPageTest::writeFile(const QString& name, int bytes) const
{
    const QString path = QDir::isAbsolutePath(name) ? name : QDir(picturesDir()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
    return path;
}

void PullPageTest::put(const QString& table, const Json& row, const QString& userId)
{
    m_account.fake.putSyncRow(userId, table, QJsonDocument::fromJson(writeJson(row)).object());
}

QList<Json> PullPageTest::fetchPages()
{
    QList<Json> pages;
    QString path = QStringLiteral("/v1/sync/pull");
    // The limit ends the loop after 1000 pages in case "more" never turns false.
    for (int guard = 0; guard < 1000; ++guard) {
        const ServiceResponse response = await(m_account.auth->get(path));
        EXPECT_TRUE(response.isSuccess()) << response.status << " " << response.body.toStdString();
        if (!response.isSuccess())
            break;
        JsonParseResult parsed = parseJson(QByteArrayView(response.body));
        EXPECT_TRUE(parsed.ok());
        pages.append(parsed.value);
        if (!jsonBool(parsed.value, "more"))
            break;
        // The token is percent-encoded because characters such as "+" or "&" would change their
        // meaning in a query.
        path = QStringLiteral("/v1/sync/pull?pageToken=")
            + QString::fromLatin1(QUrl::toPercentEncoding(jsonString(parsed.value, "pageToken")));
    }
    return pages;
}

PullApplyResult PullPageTest::applyPage(const Json& page, const PullApplyOptions& options)
{
    // A page whose "serverTime" does not parse leaves the clock where the page before it put it.
    if (const std::optional<qint64> server = parseIso8601Ms(jsonString(page, "serverTime")))
        m_db.clock().setMs(*server);
    return await(m_applier.apply(std::make_shared<const Json>(page), m_syncStartMicros, options));
}

PullApplyResult PullPageTest::applyPages(const QList<Json>& pages, const PullApplyOptions& options)
{
    // Only `applied` is summed. A failing page returns its own result, without the counts of the
    // pages before it.
    PullApplyResult total;
    for (const Json& page : pages) {
        const PullApplyResult result = applyPage(page, options);
        if (!result.ok())
            return result;
        total.applied += result.applied;
    }
    return total;
}

Json pulledRecipe(const char* id, const Json& extra)
{
    Json row = {{"id", id}, {"cookbookId", "starter"}, {"title", "Lentil soup"}, {"description", nullptr},
        {"createdAt", "2024-02-01T08:00:00.000Z"}, {"updatedAt", "2024-02-01T09:00:00.000Z"}};
    // Keys from `extra` win over the defaults, so {"title": "X"} replaces "Lentil soup" and an
    // unknown key is added.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row[it.key()] = it.value();
    return row;
}

} // namespace quillmere::test
