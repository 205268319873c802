#pragma once

#include "platform/haptics.h"

#include <QList>

namespace quillmere {

// Haptics that keep what was asked of them, in order, so a test can check that a gesture gave
// its tick. Owned by the test; UI thread.
class HapticsRecorder final : public Haptics {
public:
    void perform(HapticFeedback feedback) override;

    const QList<HapticFeedback>& performed() const { return m_performed; }
    void clear() { m_performed.clear(); }

private:
    QList<HapticFeedback> m_performed;
};

} // namespace quillmere
