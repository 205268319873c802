#include "services/net/http_address_policy.h"

#include <QPair>

#include <iterator>

namespace quillmere {

namespace {

struct Range {
    const char* network;
    int prefixLength;
};

constexpr Range kRefusedIpv4[] = {
    {"0.0.0.0", 8},     {"10.0.0.0", 8},     {"100.64.0.0", 10}, {"127.0.0.0", 8},
    {"169.254.0.0", 16}, {"172.16.0.0", 12}, {"192.168.0.0", 16}, {"224.0.0.0", 4},
    {"240.0.0.0", 4},
};

constexpr Range kRefusedIpv6[] = {
    {"::", 128}, {"::1", 128}, {"fc00::", 7}, {"fe80::", 10}, {"ff00::", 8},
};

bool inAny(const QHostAddress& address, const Range* begin, const Range* end)
{
    for (const Range* range = begin; range != end; ++range) {
        const QPair<QHostAddress, int> subnet(QHostAddress(QString::fromLatin1(range->network)),
                                              range->prefixLength);
        if (address.isInSubnet(subnet))
            return true;
    }
    return false;
}

} // namespace

void HttpAddressPolicy::allowLoopbackPort(quint16 port)
{
    m_loopbackPorts.insert(port);
}

void HttpAddressPolicy::mapHostForTests(const QString& host, QList<QHostAddress> addresses)
{
    m_testHosts.insert(host.toLower(), std::move(addresses));
}

std::optional<QList<QHostAddress>> HttpAddressPolicy::mappedHost(const QString& host) const
{
    const auto found = m_testHosts.constFind(host.toLower());
    if (found == m_testHosts.cend())
        return std::nullopt;
    return *found;
}

bool HttpAddressPolicy::admits(const QString& host, int port, const QList<QHostAddress>& addresses) const
{
    if (addresses.isEmpty())
        return false;
    constexpr quint32 kLoopback = 0x7F000001;
    const bool allowedLoopback = port > 0 && m_loopbackPorts.contains(quint16(port)) &&
        host == u"127.0.0.1";
    for (const QHostAddress& address : addresses) {
        if (!isRefusedAddress(address))
            continue;
        if (allowedLoopback && address.protocol() == QAbstractSocket::IPv4Protocol &&
            address.toIPv4Address() == kLoopback)
            continue;
        return false;
    }
    return true;
}

bool HttpAddressPolicy::isRefusedAddress(const QHostAddress& address)
{
    if (address.isNull())
        return true;
    bool mapped = false;
    const quint32 ipv4 = address.toIPv4Address(&mapped);
    if (address.protocol() == QAbstractSocket::IPv4Protocol || mapped)
        return inAny(QHostAddress(ipv4), std::begin(kRefusedIpv4), std::end(kRefusedIpv4));
    return inAny(address, std::begin(kRefusedIpv6), std::end(kRefusedIpv6));
}

} // namespace quillmere
