#include "services/net/http_address_policy.h"

#include <QPair>

#include <iterator>
#include <optional>

namespace quillmere {

namespace {

struct Range {
    const char* network;
    int prefixLength;
};

// Every block of the IANA special-purpose registries that is not globally reachable, and
// multicast. A few globally reachable anycast blocks inside them (192.0.0.9, 2001:1::1) are
// refused with their neighbours: no recipe is served from them.
constexpr Range kRefusedIpv4[] = {
    {"0.0.0.0", 8},        {"10.0.0.0", 8},      {"100.64.0.0", 10},    {"127.0.0.0", 8},
    {"169.254.0.0", 16},   {"172.16.0.0", 12},   {"192.0.0.0", 24},     {"192.0.2.0", 24},
    {"192.88.99.0", 24},   {"192.168.0.0", 16},  {"198.18.0.0", 15},    {"198.51.100.0", 24},
    {"203.0.113.0", 24},   {"224.0.0.0", 4},     {"240.0.0.0", 4},
};

constexpr Range kRefusedIpv6[] = {
    {"64:ff9b:1::", 48}, {"100::", 64}, {"100:0:0:1::", 64}, {"2001::", 23}, {"2001:db8::", 32},
    {"3fff::", 20},      {"5f00::", 16}, {"fc00::", 7},       {"fe80::", 10}, {"fec0::", 10},
    {"ff00::", 8},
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

bool zeroBytes(const Q_IPV6ADDR& bytes, int from, int to)
{
    for (int i = from; i < to; ++i) {
        if (bytes[i] != 0)
            return false;
    }
    return true;
}

quint32 ipv4At(const Q_IPV6ADDR& bytes, int at)
{
    return quint32(bytes[at]) << 24 | quint32(bytes[at + 1]) << 16 | quint32(bytes[at + 2]) << 8
        | quint32(bytes[at + 3]);
}

// The IPv4 address an IPv6 form carries and is routed to: mapped (::ffff:a.b.c.d), translated
// (::ffff:0:a.b.c.d), compatible (::a.b.c.d, :: and ::1 among them), NAT64 (64:ff9b::a.b.c.d)
// and 6to4 (2002:aabb:ccdd::).
std::optional<quint32> embeddedIpv4(const Q_IPV6ADDR& bytes)
{
    if (zeroBytes(bytes, 0, 10) && bytes[10] == 0xff && bytes[11] == 0xff)
        return ipv4At(bytes, 12);
    if (zeroBytes(bytes, 0, 8) && bytes[8] == 0xff && bytes[9] == 0xff && zeroBytes(bytes, 10, 12))
        return ipv4At(bytes, 12);
    if (zeroBytes(bytes, 0, 12))
        return ipv4At(bytes, 12);
    if (bytes[0] == 0x00 && bytes[1] == 0x64 && bytes[2] == 0xff && bytes[3] == 0x9b && zeroBytes(bytes, 4, 12))
        return ipv4At(bytes, 12);
    if (bytes[0] == 0x20 && bytes[1] == 0x02)
        return ipv4At(bytes, 2);
    return std::nullopt;
}

bool refusedIpv4(quint32 ipv4)
{
    return inAny(QHostAddress(ipv4), std::begin(kRefusedIpv4), std::end(kRefusedIpv4));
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
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return refusedIpv4(address.toIPv4Address());
    // An embedded IPv4 address is judged as the address it reaches: a NAT64 or 6to4 form of a
    // private address reaches that private address.
    if (const std::optional<quint32> ipv4 = embeddedIpv4(address.toIPv6Address()))
        return refusedIpv4(*ipv4);
    return inAny(address, std::begin(kRefusedIpv6), std::end(kRefusedIpv6));
}

} // namespace quillmere
