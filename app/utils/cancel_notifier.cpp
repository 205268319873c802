#include "utils/cancel_notifier.h"

namespace quillmere {

void CancelNotifier::cancel()
{
    if (m_cancelled)
        return;
    m_cancelled = true;
    Q_EMIT cancelled();
}

} // namespace quillmere
