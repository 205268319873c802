#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace quillmere {

// Which addresses the app's outside requests may reach. Strict by default: nothing private,
// loopback, link-local, shared, multicast or reserved, so a pasted link, a redirect or a picture
// address can never reach the user's own machine or network. Chosen once in code when the
// HttpClient is made (AppContext::Platform); no setting, variable or argument reaches it.
// A plain value, safe to copy between threads.
class HttpAddressPolicy {
public:
    // Tests only: admits 127.0.0.1 (written as that literal address) on this one port, where a
    // loopback test server listens. ::1, other 127/8 addresses, names and ports stay refused.
    void allowLoopbackPort(quint16 port);
    // Tests only: the guard resolves `host` to these addresses instead of asking the system, so
    // refusal tests can use names. Only for refusals: an admitted name is still looked up by the
    // system when it is sent. An empty list stands for a name that does not resolve.
    void mapHostForTests(const QString& host, QList<QHostAddress> addresses);
    std::optional<QList<QHostAddress>> mappedHost(const QString& host) const;

    // Whether a request to `host` (as the link writes it) on `port` may go out, given every
    // address the host resolved to: all of them have to be admitted.
    bool admits(const QString& host, int port, const QList<QHostAddress>& addresses) const;

    // Whether the address lies in one of the ranges that outside requests never reach: every block
    // of the IANA special-purpose registries that is not globally reachable, and multicast. Our own
    // table: QHostAddress::isGlobal() counts the RFC 1918 ranges as global. An IPv6 address that
    // carries an IPv4 one (mapped, translated, compatible, NAT64, 6to4) is judged by that one.
    static bool isRefusedAddress(const QHostAddress& address);

private:
    QSet<quint16> m_loopbackPorts;
    QHash<QString, QList<QHostAddress>> m_testHosts;
};

} // namespace quillmere
