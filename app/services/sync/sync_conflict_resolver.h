#pragma once

#include <QSet>
#include <QString>

#include <map>

#include <qcoro/qcorotask.h>

#include "services/sync/foreign_ids.h"

namespace quillmere {

class CollabService;
class SyncService;

// Gives this account's rows whose ids collide with another account's a new id (the old one,
// "~" and the account suffix), carried into every child and referring row, all in one
// transaction with the journal silent; rows that really belong to another account (shared or
// collaborative cookbooks, collaborative lists) become foreign ids instead. A new id that
// already exists means the row was re-keyed before: the old row goes. The changes go out on
// SyncService::rekeys after the commit. Made per run; UI thread, statements on the worker.
class SyncConflictResolver {
public:
    SyncConflictResolver(SyncService& service, const CollabService& collab) : m_service(service), m_collab(collab) {}

    // `conflicts`: payload table key -> ids. `foreign` is updated in place and saved when it
    // changed. Gives the number of id changes announced.
    QCoro::Task<int> resolve(QString userId, std::map<QString, QSet<QString>> conflicts, ForeignIds& foreign);

private:
    SyncService& m_service;
    const CollabService& m_collab;
};

} // namespace quillmere
