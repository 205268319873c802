#pragma once

#include "providers/observable.h"

namespace quillmere {

class CollabService;

// The collaboration revision as a watchable value: screens that ask the collaboration service
// what the user may do watch it and rebuild on every change. Made and disposed by its watcher;
// the service must outlive it. UI thread.
class CollabRevisionProvider final : public ValueSource<int> {
public:
    explicit CollabRevisionProvider(const CollabService& collab, QObject* parent = nullptr);

    const int& value() const override { return m_value; }

private:
    int m_value = 0;
};

} // namespace quillmere
