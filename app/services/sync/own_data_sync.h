#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>

#include <qcoro/qcorotask.h>

#include "services/sync/push_payload_builder.h"
#include "services/sync/sync_result.h"
#include "utils/json.h"

namespace quillmere {

class SyncService;

// The own-data exchange of one sync run: photo backfill, the push in chunks (each chunk's
// recipes written just before it is sent), the server's verdicts, the pulled pages with the skip
// rule, remote deletions, re-stamped rejected rows, then cursor, push mark, journal
// acknowledgement and protocol flag for the same user, and re-keying of cross-account collisions
// with at most two re-runs. Nothing is saved unless the whole exchange got through. Made for one
// run by SyncService over its attached database; UI thread, with the server's answers decoded
// and checked on a worker and the pages written on the database worker.
class OwnDataSync {
public:
    static constexpr int kMaxFollowUpPages = 200;
    static constexpr int kMaxRekeyDepth = 2;

    explicit OwnDataSync(SyncService& service);

    QCoro::Task<SyncResult> run(QString userId, int depth = 0);

    // The request body of chunk `index` of `count`: "lastSyncAt", "clientTime", "pull", then the
    // first chunk's small tables and deletions, "recipes" as written, the last chunk's plans and
    // shopping.
    static QByteArray requestBody(const PushPlan& plan, int index, int count, const QByteArray& recipesJson,
        std::optional<qint64> lastSyncAtMicros, qint64 clientTimeMs);
    // The page token as a query component: percent-escapes, a space as "+".
    static QString formEncode(const QString& token);

private:
    struct Verdicts {
        std::map<QString, QSet<QString>> conflicts;
        std::map<QString, QSet<QString>> stale;
        Json rejected = Json::array();
        Json deletedElsewhere = Json::array();

        void merge(const Json& answer);
    };

    SyncService& m_service;
};

} // namespace quillmere
