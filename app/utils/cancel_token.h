#pragma once

#include "utils/cancel_notifier.h"

#include <memory>

namespace quillmere {

// The flag a caller raises to stop long work it no longer wants, such as a nutrition run whose
// sheet was closed. Copies share one flag; a default token is never cancelled. The work checks
// it between steps and connects to notifier() to abort what is in flight. UI thread.
class CancelToken {
public:
    // A token that can be cancelled; a default-made one cannot.
    static CancelToken create();

    void cancel() const;
    bool isCancelled() const { return m_state && m_state->isCancelled(); }
    // Runs its callbacks once on cancel(); null for a token that cannot be cancelled.
    CancelNotifier* notifier() const { return m_state.get(); }

private:
    std::shared_ptr<CancelNotifier> m_state;
};

} // namespace quillmere
