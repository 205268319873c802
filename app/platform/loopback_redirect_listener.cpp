/*
 * Takes one browser redirect over plain HTTP and keeps its connection open for a later reply.
 * accept() gives each connection an idle timer and feeds its bytes to read(), which collects the
 * request head until the blank line, then answers 404 or stores the URL in m_redirect and the
 * socket in m_waiting and emits redirected(). waitForRedirect() resumes on that signal. The
 * expected order is listen(), waitForRedirect(), respond(), close(); respond() must precede
 * close(), which drops the waiting socket.
 */
#include "platform/loopback_redirect_listener.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace quillmere {

namespace {

const char* const kBufferProperty = "quillmereHead";

// The two-argument arg() replaces in one pass, so a %2 inside the title is not filled with the
// message.
QByteArray htmlPage(const QString& title, const QString& message)
{
    // Only our own texts go in, escaped all the same.
    return QStringLiteral(
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
        "<style>body{font-family:sans-serif;display:flex;min-height:90vh;align-items:center;"
        "justify-content:center;background:#f6f3ee}main{background:#fff;padding:32px 40px;"
        "border-radius:12px;box-shadow:0 2px 12px rgba(0,0,0,.12);text-align:center}</style>"
        "</head><body><main><h1>%1</h1><p>%2</p></main></body></html>")
        .arg(title.toHtmlEscaped(), message.toHtmlEscaped())
        .toUtf8();
}

void writeAndClose(QTcpSocket* socket, QByteArrayView status, const QByteArray& body, QByteArrayView type)
{
    // Content-Length counts the bytes of the encoded body, not its characters.
    QByteArray out = "HTTP/1.1 " + status.toByteArray() + "\r\nContent-Type: " + type.toByteArray() +
        "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    socket->write(out);
    // Closes only after the queued bytes are written.
    socket->disconnectFromHost();
}

} // namespace

LoopbackRedirectListener::LoopbackRedirectListener(QObject* parent) : QObject(parent) {}

LoopbackRedirectListener::~LoopbackRedirectListener()
{
    close();
}

bool LoopbackRedirectListener::listen()
{
    close();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackRedirectListener::accept);
    // Port 0 lets the system pick a free one, read back below.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        close();
        return false;
    }
    m_port = m_server->serverPort();
    return true;
}

bool LoopbackRedirectListener::isListening() const
{
    return m_server && m_server->isListening();
}

void LoopbackRedirectListener::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        // Taken from the server, so close() finds it among the listener's children.
        socket->setParent(this);
        auto* idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(kIdleLimit);
        connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, idle] {
            idle->start();
            read(socket);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        idle->start();
        // Bytes may have arrived before readyRead was connected, and no signal would announce
        // those.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void LoopbackRedirectListener::read(QTcpSocket* socket)
{
    if (m_redirect) // decided already: nobody else is listened to
        return;
    // A head can come in pieces: "GET / HT" is kept in the property and joined with the next read.
    QByteArray head = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const qsizetype end = head.indexOf("\r\n\r\n");
    if (end < 0) {
        if (head.size() > kMaxHeadBytes)
            socket->abort();
        else
            socket->setProperty(kBufferProperty, head);
        return;
    }
    if (end > kMaxHeadBytes) {
        socket->abort();
        return;
    }
    socket->setProperty(kBufferProperty, QByteArray());
    // "GET /?code=abc HTTP/1.1" splits into three parts and its target has the path "/", so it is
    // accepted; "GET /favicon.ico HTTP/1.1" gets the 404.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray target = requestLine.value(1);
    const QUrl url(QString::fromLatin1(target), QUrl::StrictMode);
    if (requestLine.size() != 3 || requestLine[0] != "GET" || !url.isValid() || url.path() != u"/") {
        writeAndClose(socket, "404 Not Found", "Not found", "text/plain; charset=utf-8");
        return;
    }
    m_redirect = url;
    m_waiting = socket;
    Q_EMIT redirected();
}

QCoro::Task<std::optional<QUrl>> LoopbackRedirectListener::waitForRedirect(std::chrono::milliseconds limit)
{
    // The redirect may have come before this call; waiting for its signal then would run to the
    // limit.
    if (!m_redirect)
        (void)co_await qCoro(this, &LoopbackRedirectListener::redirected, limit);
    co_return m_redirect;
}

void LoopbackRedirectListener::respond(const QString& title, const QString& message)
{
    if (QTcpSocket* socket = m_waiting.data()) {
        // Outlives the listener, which closes right after, until the page has been written.
        socket->setParent(nullptr);
        // With no parent left to delete it, the socket goes here at the latest, even if the
        // browser keeps the connection open.
        QTimer::singleShot(kIdleLimit, socket, &QObject::deleteLater);
        writeAndClose(socket, "200 OK", htmlPage(title, message), "text/html; charset=utf-8");
    }
    m_waiting = nullptr;
}

void LoopbackRedirectListener::close()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    for (QTcpSocket* socket : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) {
        socket->abort();
        delete socket;
    }
    m_waiting = nullptr;
}

} // namespace quillmere

#include "moc_loopback_redirect_listener.cpp"
