#pragma once

#include <QEasingCurve>

namespace quillmere {

// How an overlay card comes in: it fades in while growing from `fromScale` to full size about
// its top centre or its centre. With `fadeLayer` the blurred layer under the card fades in too;
// without it the layer is there at once and only the card moves.
struct OpeningMotion {
    enum class Anchor { TopCentre, Centre };

    int durationMs = 0;
    QEasingCurve curve;
    double fromScale = 1.0;
    Anchor anchor = Anchor::Centre;
    bool fadeLayer = false;
};

} // namespace quillmere
