#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace quillmere {

// Keeps one running copy of the app per user. The first copy listens on a local socket that only
// this user may open; a later launch hands its links (from the command line or the desktop's
// scheme handler) to it and exits. Owned by the host; UI thread.
class LinkHandoff final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkHandoff)

public:
    enum class Role { Primary, HandedOff, Failed };

    explicit LinkHandoff(QString serverName, QObject* parent = nullptr);
    ~LinkHandoff() override;

    // The socket name for this user; tests pass their own.
    static QString defaultServerName();

    // Becomes the primary copy, or hands the links to the running one. Links are texts; at most
    // 64 KiB of them are passed.
    Role start(const QStringList& links, int timeoutMs = 2000);

Q_SIGNALS:
    void linkReceived(const QString& link);

private:
    void acceptConnections();

    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

// Links among command-line arguments: texts with the app's scheme or a web address.
QStringList linksFromArguments(const QStringList& arguments);

} // namespace quillmere
