#pragma once

#include <QHash>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include "services/sync/pull_page_applier.h"
#include "services/sync/shared_content_sync.h"
#include "utils/json.h"

namespace quillmere {

class CollabService;
class FamilyService;
class SyncService;

// What a sync run does for content other accounts share with this user, after its own data:
// pushes the edits made here to editable shared cookbooks (the waiting recipes, and those changed
// since the last push) and pulls what families and collaborators share, written like a pulled
// page with the owners of shared cookbooks and the waiting recipes left alone. The pull also
// keeps the cookbook permissions and marks shared lists as another account's. Registered with
// SyncService by the application context, which owns it; UI thread.
class SharedContentSyncService final : public SharedContentSync {
public:
    SharedContentSyncService(SyncService& sync, CollabService& collab, const FamilyService& family);

    QCoro::Task<QString> pushDirtyCookbookRecipes(QString userId, qint64 startMicros) override;
    QCoro::Task<PullOutcome> pullFamilyShared(QString userId, qint64 startMicros) override;
    // Everything shared, now (after joining a shared cookbook). The family cursor stays; failures
    // are only logged.
    QCoro::Task<void> pullSharedNow();

    // Shared cookbook id -> owner id, from the answer's "shares"; a later share wins.
    static QHash<QString, QString> sharedCookbookOwners(const Json& answer);
    // The cookbook shares as CollabService::setCookbookAccess reads them.
    static QList<Json> cookbookShares(const Json& answer);
    // Why the answer's "shares" cannot be read (neither a list nor null, or an element that is
    // no object); empty when it can.
    static QString sharesProblem(const Json& answer);

private:
    // Writes the answer as a page; an empty error when it was.
    QCoro::Task<PullApplyResult> applyAnswer(std::shared_ptr<const Json> answer, qint64 startMicros);

    SyncService& m_sync;
    CollabService& m_collab;
    const FamilyService& m_family;
};

} // namespace quillmere
