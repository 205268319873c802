#pragma once

#include <QWidget>

class QPushButton;

namespace quillmere {

class TouchRow;

// The "Cloud Sync" card: one row to sync now. The sync run itself is not part of the app yet,
// so its button is shown disabled and says so. Owned by the account page's body; GUI thread.
class CloudSyncCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudSyncCard)

public:
    explicit CloudSyncCard(QWidget* parent = nullptr);

    TouchRow* row() const { return m_row; }
    QPushButton* syncButton() const { return m_sync; }

private:
    TouchRow* m_row = nullptr;
    QPushButton* m_sync = nullptr;
};

} // namespace quillmere
