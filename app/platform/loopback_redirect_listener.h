#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <optional>

class QTcpServer;
class QTcpSocket;

namespace quillmere {

// The one-shot HTTP listener on 127.0.0.1 that a browser sign-in redirects to. It waits for the
// first GET of "/" and hands its URL over; anything else (the favicon, other paths) gets 404 and
// the wait goes on. A request head over 8 KB and a connection silent for 10 s are dropped, so a
// stray local client cannot hold it. The result page never echoes what the request carried.
// Closed on destruction at the latest. Owned by one sign-in attempt; UI thread.
class LoopbackRedirectListener final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoopbackRedirectListener)

public:
    static constexpr qsizetype kMaxHeadBytes = 8 * 1024;
    static constexpr std::chrono::milliseconds kIdleLimit{10'000};

    explicit LoopbackRedirectListener(QObject* parent = nullptr);
    ~LoopbackRedirectListener() override;

    // On a port the system chooses; false when nothing could be opened.
    bool listen();
    quint16 port() const { return m_port; }
    bool isListening() const;

    // The URL ("/?..." relative to the listener) of the first GET "/", or none when `limit`
    // passes first. The request stays open for respond().
    QCoro::Task<std::optional<QUrl>> waitForRedirect(std::chrono::milliseconds limit);
    // Answers the waiting request with the result page (status 200, HTML) and closes it.
    void respond(const QString& title, const QString& message);
    // Stops listening and drops every connection; the port is free when this returns.
    void close();

Q_SIGNALS:
    void redirected();

private:
    void accept();
    void read(QTcpSocket* socket);

    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    std::optional<QUrl> m_redirect;
    QPointer<QTcpSocket> m_waiting; // the connection of the GET "/" until it is answered
};

} // namespace quillmere
