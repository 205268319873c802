#pragma once

namespace quillmere {

// The kinds of haptic feedback the views ask for.
enum class HapticFeedback { selectionClick, lightImpact, mediumImpact, heavyImpact };

// Haptic feedback of the device. Views call it at the moment a gesture lands (a stepper tick, a
// drag that snaps); what happens then is the platform's business. Owned by the application
// context (or a test); UI thread.
class Haptics {
public:
    Haptics() = default;
    virtual ~Haptics() = default;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    virtual void perform(HapticFeedback feedback) = 0;

    void selectionClick() { perform(HapticFeedback::selectionClick); }
    void lightImpact() { perform(HapticFeedback::lightImpact); }
    void mediumImpact() { perform(HapticFeedback::mediumImpact); }
    void heavyImpact() { perform(HapticFeedback::heavyImpact); }
};

} // namespace quillmere
