/*
 * Appends each requested feedback to a list, repeats included.
 */
#include "platform/haptics_recorder.h"

namespace quillmere {

void HapticsRecorder::perform(HapticFeedback feedback)
{
    m_performed.append(feedback);
}

} // namespace quillmere
