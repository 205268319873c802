#pragma once

#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

#include "services/sync/pull_apply_context.h"

namespace quillmere {

class AppDatabase;

// The rows of collaborative lists that the lists' channel has not sent yet: lists and items
// stamped at or after its push cursor's second (all of them before its first exchange) and the
// items deleted here. A pulled page, of the cloud sync or the family pull, must neither write
// over them nor delete them; the channel settles them, last writer winning. Stateless.
class CollabUnsentRows {
public:
    // As a skip set under "shoppingLists" and "shoppingListItems"; reads on the database worker.
    static QCoro::Task<PullSkip> read(AppDatabase& database, QStringList listIds, std::optional<qint64> pushCursorMs);
};

} // namespace quillmere
