/*
 * Uses a local socket both to find a running copy and to pass links to it. start() first tries to
 * connect as a client: success means another copy is listening, so it sends the links and is done;
 * otherwise it opens the server itself. On the listening side acceptConnections() gathers the
 * bytes of each connection and emits linkReceived() per line once the sender disconnects. Both
 * sides share the newline-separated UTF-8 format and the size limit.
 */
#include "platform/link_handoff.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QUrl>

namespace quillmere {

namespace {

constexpr qsizetype kMaxHandoffBytes = 64 * 1024;

} // namespace

LinkHandoff::LinkHandoff(QString serverName, QObject* parent)
    : QObject(parent), m_serverName(std::move(serverName))
{
}

LinkHandoff::~LinkHandoff() = default;

QString LinkHandoff::defaultServerName()
{
    // The first 16 of 64 hex digits keep the name short while it still differs by user and home
    // folder.
    const QByteArray user = qgetenv("USER") + ':' + qgetenv("HOME");
    const QByteArray hash = QCryptographicHash::hash(user, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("quillmere-links-") + QString::fromLatin1(hash);
}

LinkHandoff::Role LinkHandoff::start(const QStringList& links, int timeoutMs)
{
    {
        QLocalSocket socket;
        socket.connectToServer(m_serverName);
        if (socket.waitForConnected(timeoutMs)) {
            QByteArray payload = links.join(QLatin1Char('\n')).toUtf8();
            payload.truncate(kMaxHandoffBytes);
            socket.write(payload);
            socket.flush();
            // The waits block, so sending works without an event loop; each may take up to
            // timeoutMs.
            socket.waitForBytesWritten(timeoutMs);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(timeoutMs);
            return Role::HandedOff;
        }
    }

    m_server = new QLocalServer(this);
    // Must come before listen(), which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // A copy that crashed leaves its socket file behind.
        QLocalServer::removeServer(m_serverName);
        if (!m_server->listen(m_serverName))
            return Role::Failed;
    }
    connect(m_server, &QLocalServer::newConnection, this, &LinkHandoff::acceptConnections);
    return Role::Primary;
}

void LinkHandoff::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        // Shared by both handlers below. Text is decoded only at the disconnect, so a link or a
        // multi-byte character split over two reads stays whole.
        auto buffer = std::make_shared<QByteArray>();
        QPointer<QLocalSocket> guarded(socket);
        connect(socket, &QLocalSocket::readyRead, this, [buffer, guarded] {
            if (!guarded)
                return;
            buffer->append(guarded->readAll());
            if (buffer->size() > kMaxHandoffBytes)
                guarded->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, buffer, guarded] {
            if (guarded) {
                buffer->append(guarded->readAll());
                guarded->deleteLater();
            }
            // The last read above is added unchecked, so the limit is applied again.
            buffer->truncate(kMaxHandoffBytes);
            for (const QString& link : QString::fromUtf8(*buffer).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                Q_EMIT linkReceived(link.trimmed());
        });
    }
}

QStringList linksFromArguments(const QStringList& arguments)
{
    QStringList links;
    // Index 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QUrl url(arguments[i], QUrl::StrictMode);
        const QString scheme = url.scheme().toLower();
        if (url.isValid() && (scheme == QLatin1String("quillmere") || scheme == QLatin1String("https")
                || scheme == QLatin1String("http")))
            links.append(arguments[i]);
    }
    return links;
}

} // namespace quillmere

#include "moc_link_handoff.cpp"
