#pragma once

#include "support/http_exchange.h"

#include <QThread>
#include <QUrl>

#include <functional>
#include <memory>

namespace quillmere::test {

// A real HTTP/1.1 server on 127.0.0.1 for tests of the app's HTTP clients. It listens on a free
// port from construction to destruction and serves on its own thread, so a test that blocks its
// own thread still gets answers. Answers are scripted by method and path; anything unscripted
// gets 404. Connections are kept alive unless the client asks to close. Owned by one test; its
// methods may be called from any thread, and handlers run on the server's thread.
class LoopbackHttpServer final {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    // On a free port, or on `port` when one is given (a server run by hand).
    explicit LoopbackHttpServer(quint16 port = 0);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QUrl baseUrl() const;
    // The base URL with a path and optional query, e.g. url(u"/v1/sync?since=3").
    QUrl url(QStringView pathAndQuery) const;

    // Scripts an answer for a method ("*" for any) and an exact path. A later script for the same
    // method and path replaces the earlier one.
    void on(QByteArrayView method, QStringView path, Handler handler);
    void on(QByteArrayView method, QStringView path, HttpResponse response);
    // The same for every path that starts with `prefix`; exact paths win, then the longest prefix.
    void onPrefix(QByteArrayView method, QStringView prefix, Handler handler);
    void onPrefix(QByteArrayView method, QStringView prefix, HttpResponse response);

    // A chain of `hops` redirects: "/<name>/0" sends to "/<name>/1" (a relative location) and
    // so on, and "/<name>/<hops>" gives `last`. Returns the link of the chain's start.
    QUrl redirectChain(QStringView name, int hops, HttpResponse last, int status = 302);

    // Every request received so far, in arrival order.
    QList<HttpRequest> requests() const;
    qsizetype requestCount() const;
    // Waits until at least `count` requests have arrived, running the calling thread's events
    // meanwhile so that a client on that thread can send them. False on time-out.
    bool waitForRequests(qsizetype count, int timeoutMs = 10'000) const;
    void clearRequests();

    struct Shared; // the routes and the log, shared with the server thread

private:
    std::shared_ptr<Shared> m_shared;
    QThread m_thread;
    QObject* m_host = nullptr; // lives on m_thread, parent of the listener and its connections
    quint16 m_port = 0;
};

} // namespace quillmere::test
