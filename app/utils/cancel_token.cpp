/*
 * Routes cancellation through a shared notifier made in create(); without one, cancel() does
 * nothing.
 */
#include "utils/cancel_token.h"

namespace quillmere {

CancelToken CancelToken::create()
{
    CancelToken token;
    token.m_state = std::make_shared<CancelNotifier>();
    return token;
}

void CancelToken::cancel() const
{
    if (m_state)
        m_state->cancel();
}

} // namespace quillmere
