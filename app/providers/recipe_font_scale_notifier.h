#pragma once

#include "platform/preference_store.h"
#include "providers/observable.h"

namespace quillmere {

// Holds the multiplier of the cooking mode's recipe text. It is read from the store while the
// notifier is made; a new scale is clamped to 0.8-1.6 and published at once (so the text follows
// a slider without waiting) and then written; a failed write keeps the new scale for this launch
// only. Owned by the application context; UI thread.
class RecipeFontScaleNotifier final {
public:
    static constexpr double minScale = 0.8;
    static constexpr double maxScale = 1.6;

    explicit RecipeFontScaleNotifier(PreferenceStore& store);
    RecipeFontScaleNotifier(const RecipeFontScaleNotifier&) = delete;
    RecipeFontScaleNotifier& operator=(const RecipeFontScaleNotifier&) = delete;

    double value() const { return m_state.value(); }
    const ValueSource<double>& state() const { return m_state; }

    PreferenceWriteResult setScale(double scale);
    PreferenceWriteResult reset() { return setScale(1.0); }

private:
    PreferenceStore& m_store;
    Observable<double> m_state;
};

} // namespace quillmere
