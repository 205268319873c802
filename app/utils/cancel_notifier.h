#pragma once

#include <functional>
#include <map>

namespace quillmere {

// The shared state behind a CancelToken: the flag and the callbacks of work in flight (an HTTP
// call aborts its reply from one). A plain class, since the utilities run no moc. Made only by
// CancelToken::create; UI thread.
class CancelNotifier final {
public:
    CancelNotifier() = default;
    CancelNotifier(const CancelNotifier&) = delete;
    CancelNotifier& operator=(const CancelNotifier&) = delete;

    bool isCancelled() const { return m_cancelled; }
    // Raises the flag and runs every callback the first time.
    void cancel();
    // Runs `callback` on cancel() until removed; returns the id to remove it by.
    int onCancel(std::function<void()> callback);
    void remove(int id);

private:
    bool m_cancelled = false;
    int m_nextId = 0;
    std::map<int, std::function<void()>> m_callbacks;
};

} // namespace quillmere
