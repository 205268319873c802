#include "utils/cancel_token.h"

namespace quillmere {

CancelToken CancelToken::create()
{
    CancelToken token;
    token.m_state = std::make_shared<Notifier>();
    return token;
}

void CancelToken::cancel() const
{
    if (!m_state || m_state->m_cancelled)
        return;
    m_state->m_cancelled = true;
    Q_EMIT m_state->cancelled();
}

} // namespace quillmere
