#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AuthNotifier;
class TouchRow;

// The "DANGER ZONE" card: sign out (at once, leaving the page), and delete the account after
// the typed confirmation (leaving the page when it worked, saying so when it did not). Owned by
// the account page's body; GUI thread.
class DangerZoneCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DangerZoneCard)

public:
    DangerZoneCard(AuthNotifier& auth, QWidget* parent = nullptr);

    TouchRow* signOutRow() const { return m_signOut; }
    TouchRow* deleteRow() const { return m_delete; }

private:
    void signOut();
    QCoro::Task<> deleteAccount();
    void leavePage();

    AuthNotifier& m_auth;
    TouchRow* m_signOut = nullptr;
    TouchRow* m_delete = nullptr;
};

} // namespace quillmere
