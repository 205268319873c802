/*
 * Keeps everything a running app would hold in one replaceable block, while the folder, user id,
 * channel settings and server outlive it. Reopening destroys that block, builds a new one on the
 * same folder, attaches the services to each other and signs in again. References taken from the
 * accessors therefore dangle after a reopen and must be fetched anew.
 */
#include "support/sync_device.h"

#include "support/await_task.h"

#include <QDir>

namespace quillmere::test {

SyncDevice::Parts::Parts(const QString& folder, const QUrl& server, qint64 startMs, CollabChannel::Settings channelSettings)
    : database(QDir(folder).filePath(QStringLiteral("quillmere.sqlite")))
    , preferences(QDir(folder).filePath(QStringLiteral("preferences.ini")))
    , account(server)
    , images(account.http, server, [this] { return account.auth->token(); }, folder, files)
    , sync(preferences, *account.auth, database.clock())
    , family(*account.auth, account.http)
    , channel(collab, family, *account.auth, sync, preferences, database.clock(), channelSettings)
    , shared(sync, collab, family)
{
    // Zero means no start time was asked for and leaves the test database's clock as it was made.
    if (startMs != 0)
        database.clock().setMs(startMs);
}

SyncDevice::SyncDevice(FakeServiceServer& server, QString userId, qint64 startMs, CollabChannel::Settings channelSettings)
    : m_server(server), m_userId(std::move(userId)), m_channelSettings(channelSettings)
{
    QDir(m_dir.path()).mkpath(QStringLiteral("images"));
    // This first set is never opened; it carries the start time to reopen(), which reads its clock
    // and builds the set that stays. With startMs 5000, the second set starts at 5000 too.
    m_parts = std::make_unique<Parts>(m_dir.path(), server.baseUrl(), startMs, m_channelSettings);
    reopen();
}

SyncDevice::~SyncDevice() = default;

QString SyncDevice::picturesDir() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("images"));
}

void SyncDevice::reopen()
{
    const qint64 now = m_parts->database.clock().nowMs();
    // Dropped before the new set is made; assigning alone would build the second while the first
    // still held the same files.
    m_parts.reset();
    m_parts = std::make_unique<Parts>(m_dir.path(), m_server.baseUrl(), now, m_channelSettings);
    m_parts->database.open();
    m_parts->collab.setDatabase(&db());
    m_parts->collab.load();
    m_parts->sync.setDatabase(&db());
    // The upload goes through m_parts, so it uses the image service of the set in place when it
    // runs.
    m_parts->sync.setRunParts({&m_parts->collab,
        [this](QString path) { return m_parts->images.uploadFile(std::move(path)); }, {picturesDir()}});
    m_parts->sync.setSharedContentSync(&m_parts->shared);
    signIn(m_userId);
}

void SyncDevice::signIn(const QString& userId)
{
    // Remembered so that a later reopen() signs in the same user; called from there, this assigns
    // the member to itself, which is harmless.
    m_userId = userId;
    await(auth().restoreFromTransfer(Secret(m_server.mintToken(userId))));
}

CollabChannel::Outcome SyncDevice::exchange(bool fullPull)
{
    return await(channel().syncNow(fullPull));
}

SyncResult SyncDevice::runSync()
{
    return await(sync().sync());
}

} // namespace quillmere::test
