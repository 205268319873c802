#pragma once

#include <QObject>

namespace quillmere {

// The shared state behind a CancelToken: the flag and the signal that work in flight connects
// to. Made only by CancelToken::create; UI thread.
class CancelNotifier final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CancelNotifier)

public:
    CancelNotifier() = default;

    bool isCancelled() const { return m_cancelled; }
    // Raises the flag and emits cancelled() the first time.
    void cancel();

Q_SIGNALS:
    void cancelled();

private:
    bool m_cancelled = false;
};

} // namespace quillmere
