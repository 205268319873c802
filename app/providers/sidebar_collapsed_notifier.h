#pragma once

#include "platform/preference_store.h"
#include "providers/observable.h"

namespace quillmere {

// Whether the desktop sidebar is collapsed. Read from "desktop_sidebar_collapsed" while the
// notifier is made (false until the user first changes it); a change is published at once and
// then saved, and a failed save is only logged. Owned by the application context; UI thread.
class SidebarCollapsedNotifier final {
public:
    explicit SidebarCollapsedNotifier(PreferenceStore& store);
    SidebarCollapsedNotifier(const SidebarCollapsedNotifier&) = delete;
    SidebarCollapsedNotifier& operator=(const SidebarCollapsedNotifier&) = delete;

    bool value() const { return m_state.value(); }
    const ValueSource<bool>& state() const { return m_state; }

    void set(bool collapsed);
    void toggle() { set(!value()); }

private:
    PreferenceStore& m_store;
    Observable<bool> m_state;
};

} // namespace quillmere
