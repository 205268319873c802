#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

class QPushButton;

namespace quillmere {

class ProgressRing;
class SyncService;
class TouchRow;

// The "Cloud Sync" card: one row that runs a whole sync now, straight on the sync engine (not
// through the sidebar's sync state), and says how it went in a toast. Owned by the account
// page's body; GUI thread.
class CloudSyncCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudSyncCard)

public:
    explicit CloudSyncCard(SyncService& sync, QWidget* parent = nullptr);

    TouchRow* row() const { return m_row; }
    QPushButton* syncButton() const { return m_sync; }
    ProgressRing* ring() const { return m_ring; }
    bool isSyncing() const { return m_syncing; }

private:
    QCoro::Task<> doSync();
    void refresh();

    SyncService& m_service;
    TouchRow* m_row = nullptr;
    QPushButton* m_sync = nullptr;
    ProgressRing* m_ring = nullptr;
    bool m_syncing = false;
};

} // namespace quillmere
