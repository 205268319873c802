#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace quillmere {

class AuthService;
class IconView;
class TouchRow;
class UrlLauncherClient;

// The "INTEGRATIONS" card: whether a Discord account is linked, asked once when the card is
// made ("Checking..." until the answer; a failed check counts as not linked). The row opens the
// Discord sheet for the state as it stands, also while checking: linking opens the server's
// page in the browser with the session token in its fragment (built at the tap, never kept or
// logged); unlinking asks the server at once and checks again. Owned by the account page's
// body; GUI thread.
class IntegrationsCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IntegrationsCard)

public:
    IntegrationsCard(AuthService& auth, const UrlLauncherClient& launcher, QWidget* parent = nullptr);

    bool isLinked() const { return m_linked; }
    bool isChecking() const { return m_checking; }
    TouchRow* row() const { return m_row; }
    QString subtitle() const;
    // The check mark when linked, else the chevron.
    QString trailingIcon() const;

    void openSheet();

private:
    QCoro::Task<> checkStatus();
    QCoro::Task<> link();
    QCoro::Task<> unlink();
    void refresh();

    AuthService& m_auth;
    const UrlLauncherClient& m_launcher;
    TouchRow* m_row = nullptr;
    IconView* m_linkedMark = nullptr;
    IconView* m_chevron = nullptr;
    bool m_linked = false;
    bool m_checking = true;
};

} // namespace quillmere
