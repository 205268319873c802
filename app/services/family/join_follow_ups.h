#pragma once

#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

namespace quillmere {

// What a joined collaboration link needs from the sync side: a list join pulls the
// collaborative lists, a cookbook join pulls the family-shared content. While a side is not
// there, its reason says why, and nothing of that join is started. Owned by the application
// context; UI thread.
class JoinFollowUps {
public:
    virtual ~JoinFollowUps() = default;

    // None when joined lists can be brought in, else the plain reason shown with the disabled entry.
    virtual std::optional<QString> listJoinUnavailable() const = 0;
    virtual std::optional<QString> cookbookJoinUnavailable() const = 0;
    // Waits for a running collaboration sync, then pulls every collaborative list.
    virtual QCoro::Task<void> syncAfterJoin() = 0;
    // Pulls the family-shared content now; failures are only logged.
    virtual QCoro::Task<void> pullSharedNow() = 0;
};

} // namespace quillmere
