/*
 * Runs a scripted HTTP server on a thread of its own. The constructor starts the thread and opens
 * the listener there, and each accepted socket gets a Connection that cuts requests from its
 * bytes, looks up a handler and writes the answer. Routes and the request log sit in one shared
 * object behind a mutex, which is how the test's thread scripts answers and reads requests while
 * the server works. Everything with a socket lives under the host object and is touched on the
 * server thread only.
 */
#include "support/loopback_http_server.h"

#include "support/http_request_reader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMutex>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWaitCondition>

#include <sys/socket.h>

namespace quillmere::test {

// Held jointly by the server and its connections. The mutex guards both the routes and the log.
struct LoopbackHttpServer::Shared {
    struct Route {
        QByteArray method;
        QString path;
        bool prefix = false;
        Handler handler;
    };

    // Records the request and finds its handler; the handler itself runs outside the lock.
    Handler accept(const HttpRequest& request)
    {
        QMutexLocker locker(&mutex);
        // Logged before the lookup, so requests that end in a 404 count as arrived too.
        log.append(request);
        arrived.wakeAll();
        const Route* best = nullptr;
        for (const Route& route : routes) {
            if (route.method != "*" && route.method != request.method)
                continue;
            // An exact match ends the search at once, while prefixes only compete for `best`:
            // "/v1/sync/3" prefers "/v1/sync" to "/v1". Among equally good routes the one added
            // first wins, even if its method is "*" and a later one names the method.
            if (!route.prefix && route.path == request.path)
                return route.handler;
            if (route.prefix && request.path.startsWith(route.path) &&
                (!best || route.path.size() > best->path.size()))
                best = &route;
        }
        // `best` points into the list and holds only under the lock; the caller gets a copy of the
        // handler, which a later add() cannot disturb.
        if (best)
            return best->handler;
        return [](const HttpRequest&) { return HttpResponse::text("not found", 404); };
    }

    void add(Route route)
    {
        QMutexLocker locker(&mutex);
        // Only the same method, path and kind are replaced, so "*" and "GET" scripts for one path
        // stay side by side. The replacement goes to the end of the list.
        routes.removeIf([&route](const Route& r) {
            return r.method == route.method && r.path == route.path && r.prefix == route.prefix;
        });
        routes.append(std::move(route));
    }

    mutable QMutex mutex;
    mutable QWaitCondition arrived;
    QList<Route> routes;
    QList<HttpRequest> log;
};

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 409: return "Conflict";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

bool hasHeader(const HttpHeaders& headers, QByteArrayView name)
{
    for (const auto& header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// One client connection: reads requests in order and answers each before reading the next.
// Lives on the server thread, owned by the server's host object.
class Connection final : public QObject {
    Q_DISABLE_COPY_MOVE(Connection)

public:
    Connection(QTcpSocket* socket, std::shared_ptr<LoopbackHttpServer::Shared> shared, QObject* parent)
        : QObject(parent), m_socket(socket), m_shared(std::move(shared))
    {
        // The socket goes with the connection, which deletes itself once the client is gone.
        m_socket->setParent(this);
        connect(m_socket, &QTcpSocket::readyRead, this, &Connection::readAvailable);
        connect(m_socket, &QTcpSocket::disconnected, this, &QObject::deleteLater);
    }

private:
    void readAvailable()
    {
        // Bytes are taken in even while an answer is pending; they wait in the reader until
        // serveNext() runs again.
        m_reader.append(m_socket->readAll());
        serveNext();
    }

    void serveNext()
    {
        // Loops because one read may bring several requests.
        while (!m_busy && m_socket->state() == QAbstractSocket::ConnectedState) {
            HttpRequest request;
            const HttpRequestReader::Status status = m_reader.next(request);
            if (status == HttpRequestReader::Status::NeedMore)
                return;
            if (status == HttpRequestReader::Status::Malformed) {
                // Stays set, so nothing after the malformed bytes is parsed.
                m_busy = true;
                HttpRequest none;
                send(none, HttpResponse::text("malformed request", 400), true);
                return;
            }
            // The handler runs here, on the thread that serves all connections, so one that blocks
            // holds them all up. `delayMs` uses a timer instead and delays only this connection.
            const HttpResponse response = m_shared->accept(request)(request);
            if (response.delayMs > 0) {
                m_busy = true;
                // Works on copies, since the locals are gone by then. With `this` as context, the
                // timer does nothing once the connection is deleted.
                QTimer::singleShot(response.delayMs, this, [this, request, response] {
                    // Cleared before answering, because answer() may set it again for a failure, a
                    // close or a slow body.
                    m_busy = false;
                    answer(request, response);
                    serveNext();
                });
                return;
            }
            answer(request, response);
        }
    }

    void answer(const HttpRequest& request, const HttpResponse& response)
    {
        // Every failure leaves the connection busy for good, so requests still in the buffer get
        // no answer.
        switch (response.failure) {
        case HttpFailure::CloseWithoutAnswer:
            m_busy = true;
            m_socket->disconnectFromHost();
            return;
        case HttpFailure::Garbage:
            m_busy = true;
            m_socket->write("\x16\x03\x01 this is no HTTP\r\n\r\n\xff\xfe");
            m_socket->disconnectFromHost();
            return;
        case HttpFailure::Stall:
            m_busy = true; // and never again: the client has to give up
            return;
        case HttpFailure::ResetMidBody:
        case HttpFailure::TruncatedBody:
            m_busy = true;
            sendHalfAndBreak(response, response.failure == HttpFailure::ResetMidBody);
            return;
        case HttpFailure::None:
            break;
        }
        const bool close = request.header("Connection").toLower() == "close";
        send(request, response, close);
    }

    static QByteArray headOf(const HttpResponse& response, bool bodyless, bool close)
    {
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
            reasonPhrase(response.status) + "\r\n";
        for (const auto& [name, value] : response.headers)
            head += name + ": " + value + "\r\n";
        // A length set by the handler is kept. A bodyless answer to HEAD still states the size the
        // body would have: 10 bytes give "Content-Length: 10" with nothing after the head. 204 and
        // 1xx answers get no length added.
        if (response.chunked && !bodyless)
            head += "Transfer-Encoding: chunked\r\n";
        else if (!hasHeader(response.headers, "Content-Length") && response.status >= 200 &&
                 response.status != 204)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += close ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
        return head;
    }

    // The head with the whole length, half the body, then a reset or a clean close.
    void sendHalfAndBreak(const HttpResponse& response, bool reset)
    {
        m_socket->write(headOf(response, false, false));
        m_socket->write(response.body.left(response.body.size() / 2));
        m_socket->flush();
        // The pause lets the first half leave before the break; abort() would throw away whatever
        // is still waiting to be written.
        QTimer::singleShot(50, this, [this, reset] {
            if (reset) {
                // A zero linger time makes close() send RST instead of FIN.
                const linger hard{1, 0};
                ::setsockopt(int(m_socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard,
                             sizeof hard);
                m_socket->abort();
            } else {
                m_socket->disconnectFromHost();
            }
        });
    }

    // Writes the body a few bytes at a time, then goes on with the connection.
    void drip(const HttpResponse& response, bool close, qsizetype at = 0)
    {
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
        // With 10 bytes sent 4 at a time, `at` goes 0, 4, 8 and ends at 12. `dripBytes` must be
        // positive, as it alone moves `at` on.
        if (at >= response.body.size()) {
            // A connection being closed stays busy; a kept one is freed and serves what arrived
            // during the drip.
            m_busy = close;
            if (close)
                m_socket->disconnectFromHost();
            else
                serveNext();
            return;
        }
        m_socket->write(response.body.mid(at, response.dripBytes));
        m_socket->flush();
        QTimer::singleShot(response.dripIntervalMs, this, [this, response, close, at] {
            drip(response, close, at + response.dripBytes);
        });
    }

    void send(const HttpRequest& request, const HttpResponse& response, bool close)
    {
        // These answers end at the head; body bytes after it would be read as the start of the
        // next answer.
        const bool bodyless = request.method == "HEAD" || response.status == 204 ||
            response.status == 304 || response.status < 200;
        m_socket->write(headOf(response, bodyless, close));
        if (!bodyless && response.dripIntervalMs > 0 && !response.chunked) {
            m_busy = true;
            drip(response, close);
            return;
        }
        if (!bodyless && response.chunked) {
            // Up to three parts, written apart, so the client really has to join them.
            const qsizetype partSize = qMax<qsizetype>(1, response.body.size() / 3 + 1);
            // A body of 10 bytes has a part size of 4 and goes out as 4, 4 and 2. An empty body
            // skips the loop, since a part of size 0 would itself mark the end.
            for (qsizetype at = 0; at < response.body.size(); at += partSize) {
                const QByteArray part = response.body.mid(at, partSize);
                // Chunk sizes are hexadecimal: 16 bytes are announced as "10".
                m_socket->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
                m_socket->flush();
            }
            m_socket->write("0\r\n\r\n");
        } else if (!bodyless) {
            m_socket->write(response.body);
        }
        if (close) {
            // Stops the loop in serveNext() from taking another request while the socket closes.
            m_busy = true;
            m_socket->disconnectFromHost();
        }
    }

    QTcpSocket* m_socket = nullptr;
    std::shared_ptr<LoopbackHttpServer::Shared> m_shared;
    HttpRequestReader m_reader;
    // Set while an answer is pending or once the connection is finished; serveNext() takes no
    // request meanwhile.
    bool m_busy = false;
};

} // namespace

LoopbackHttpServer::LoopbackHttpServer(quint16 port) : m_shared(std::make_shared<Shared>())
{
    m_thread.setObjectName(QStringLiteral("LoopbackHttpServer"));
    // Made without a parent, because Qt does not move an object that has one to another thread.
    m_host = new QObject;
    m_host->moveToThread(&m_thread);
    m_thread.start();
    // Blocks until the listener is up, so `m_port` is settled before any caller can read it. If
    // listening fails it stays 0, which isListening() reports.
    QMetaObject::invokeMethod(
        m_host,
        [this, port] {
            auto* listener = new QTcpServer(m_host);
            QObject::connect(listener, &QTcpServer::newConnection, m_host, [this, listener] {
                while (QTcpSocket* socket = listener->nextPendingConnection())
                    new Connection(socket, m_shared, m_host);
            });
            if (listener->listen(QHostAddress::LocalHost, port))
                m_port = listener->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // The host is deleted on its own thread, taking the listener, sockets and timers with it. This
    // must come before quit(): without a running event loop the blocking call would never return.
    QMetaObject::invokeMethod(m_host, [this] { delete m_host; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QUrl LoopbackHttpServer::baseUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port));
}

QUrl LoopbackHttpServer::url(QStringView pathAndQuery) const
{
    return QUrl(baseUrl().toString() + pathAndQuery.toString());
}

void LoopbackHttpServer::on(QByteArrayView method, QStringView path, Handler handler)
{
    m_shared->add({method.toByteArray(), path.toString(), false, std::move(handler)});
}

void LoopbackHttpServer::on(QByteArrayView method, QStringView path, HttpResponse response)
{
    on(method, path, [response](const HttpRequest&) { return response; });
}

void LoopbackHttpServer::onPrefix(QByteArrayView method, QStringView prefix, Handler handler)
{
    m_shared->add({method.toByteArray(), prefix.toString(), true, std::move(handler)});
}

void LoopbackHttpServer::onPrefix(QByteArrayView method, QStringView prefix, HttpResponse response)
{
    onPrefix(method, prefix, [response](const HttpRequest&) { return response; });
}

QUrl LoopbackHttpServer::redirectChain(QStringView name, int hops, HttpResponse last, int status)
{
    const QString base = u'/' + name.toString() + u'/';
    // Each location is relative: for name "r" and 2 hops, "/r/0" sends to "1", which resolves to
    // "/r/1", then "/r/2" gives `last`. With 0 hops the start itself gives `last`.
    for (int hop = 0; hop < hops; ++hop)
        on("*", base + QString::number(hop), HttpResponse::redirect(QByteArray::number(hop + 1), status));
    on("*", base + QString::number(hops), std::move(last));
    return url(base + u'0');
}

QList<HttpRequest> LoopbackHttpServer::requests() const
{
    QMutexLocker locker(&m_shared->mutex);
    // Returns a copy made under the lock, so the caller can go through it while more requests
    // arrive.
    return m_shared->log;
}

qsizetype LoopbackHttpServer::requestCount() const
{
    QMutexLocker locker(&m_shared->mutex);
    return m_shared->log.size();
}

bool LoopbackHttpServer::waitForRequests(qsizetype count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        {
            QMutexLocker locker(&m_shared->mutex);
            // Tested before the deadline, so requests already there count even with a timeout of
            // 0.
            if (m_shared->log.size() >= count)
                return true;
            if (deadline.hasExpired())
                return false;
            // Waits 5 ms at most, so the calling thread's events get their turn soon. The wait
            // releases the mutex, without which accept() could not log anything.
            m_shared->arrived.wait(&m_shared->mutex, QDeadlineTimer(qMin<qint64>(5, deadline.remainingTime())));
            if (m_shared->log.size() >= count)
                return true;
        }
        // The client may live on this thread and needs its events to send anything.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void LoopbackHttpServer::clearRequests()
{
    QMutexLocker locker(&m_shared->mutex);
    // Later counts start from zero again, including the one waitForRequests() compares with; the
    // routes stay.
    m_shared->log.clear();
}

} // namespace quillmere::test
