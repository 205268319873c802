/*
 * Holds a compile-time table that pairs address literals with the verdict expected for each, so
 * that several test programs can check different code against the same expectations. Every row is
 * plain data: nothing here parses an address or decides anything. A test walks the array or feeds
 * it to a parameterized suite, hands the address to the code it checks and compares the outcome
 * with the stored flag. The printing function beside the struct makes a failing row readable in
 * the test output. A row added here reaches each test that runs over the whole table.
 */
#pragma once

#include <ostream>

namespace quillmere::test {

// Literal addresses and whether outside requests may reach them: local, private, shared,
// documentation, benchmarking and other reserved blocks of both families, the IPv6 forms that
// carry an IPv4 address (judged by it), and public neighbours of each edge. The HTTP guard and the
// import sheet's link check both run over it.
struct ReservedAddressCase {
    // Distinct in the table and made of letters and digits only, the form GoogleTest demands of
    // names for parameterized tests; new rows should keep to it.
    const char* name;
    // A bare literal, with no brackets, port or zone. IPv6 rows use the shortened "::" spelling,
    // some with a dotted IPv4 tail, so whatever reads them must accept both.
    const char* address;
    bool refused;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the struct's
// namespace; without it a failing parameter would be shown as raw bytes.
inline void PrintTo(const ReservedAddressCase& c, std::ostream* out)
{
    *out << c.address << (c.refused ? " (refused)" : " (admitted)");
}

inline constexpr ReservedAddressCase kReservedAddressCases[] = {
    ReservedAddressCase{"ThisNetwork", "0.1.2.3", true},
    ReservedAddressCase{"Unspecified4", "0.0.0.0", true},
    ReservedAddressCase{"Private10", "10.0.0.1", true},
    ReservedAddressCase{"Private10End", "10.255.255.255", true},
    ReservedAddressCase{"SharedStart", "100.64.0.1", true},
    ReservedAddressCase{"SharedEnd", "100.127.255.255", true},
    ReservedAddressCase{"BelowShared", "100.63.255.255", false},
    ReservedAddressCase{"AboveShared", "100.128.0.0", false},
    ReservedAddressCase{"Loopback", "127.0.0.1", true},
    ReservedAddressCase{"LoopbackOther", "127.255.255.254", true},
    ReservedAddressCase{"LinkLocalMetadata", "169.254.169.254", true},
    ReservedAddressCase{"Private172Start", "172.16.0.1", true},
    ReservedAddressCase{"Private172End", "172.31.255.255", true},
    ReservedAddressCase{"Below172Block", "172.15.255.255", false},
    ReservedAddressCase{"Above172Block", "172.32.0.0", false},
    ReservedAddressCase{"Private192", "192.168.1.1", true},
    ReservedAddressCase{"Next192", "192.169.0.1", false},
    ReservedAddressCase{"Multicast", "224.0.0.1", true},
    ReservedAddressCase{"MulticastEnd", "239.255.255.250", true},
    ReservedAddressCase{"Reserved", "240.0.0.1", true},
    ReservedAddressCase{"Broadcast", "255.255.255.255", true},
    ReservedAddressCase{"PublicDns", "8.8.8.8", false},
    ReservedAddressCase{"PublicWeb", "93.184.216.34", false},
    ReservedAddressCase{"Unspecified6", "::", true},
    ReservedAddressCase{"Loopback6", "::1", true},
    ReservedAddressCase{"UniqueLocal", "fd12:3456::1", true},
    ReservedAddressCase{"UniqueLocalStart", "fc00::1", true},
    ReservedAddressCase{"LinkLocal6", "fe80::1", true},
    ReservedAddressCase{"LinkLocal6End", "febf::1", true},
    ReservedAddressCase{"Multicast6", "ff02::1", true},
    ReservedAddressCase{"MappedLoopback", "::ffff:127.0.0.1", true},
    ReservedAddressCase{"MappedPrivate", "::ffff:10.0.0.1", true},
    ReservedAddressCase{"MappedPublic", "::ffff:8.8.8.8", false},
    ReservedAddressCase{"Public6", "2606:4700::1111", false},
    ReservedAddressCase{"IetfProtocolAssignments", "192.0.0.1", true},
    ReservedAddressCase{"IetfProtocolAssignmentsEnd", "192.0.0.255", true},
    ReservedAddressCase{"AboveIetfProtocolAssignments", "192.0.1.1", false},
    ReservedAddressCase{"TestNet1", "192.0.2.1", true},
    ReservedAddressCase{"Deprecated6to4Relay", "192.88.99.1", true},
    ReservedAddressCase{"Benchmarking", "198.18.0.1", true},
    ReservedAddressCase{"BenchmarkingEnd", "198.19.255.255", true},
    ReservedAddressCase{"AboveBenchmarking", "198.20.0.1", false},
    ReservedAddressCase{"TestNet2", "198.51.100.7", true},
    ReservedAddressCase{"TestNet3", "203.0.113.9", true},
    ReservedAddressCase{"CompatibleLoopback", "::127.0.0.1", true},
    ReservedAddressCase{"CompatiblePrivate", "::10.0.0.1", true},
    ReservedAddressCase{"CompatiblePublic", "::8.8.8.8", false},
    ReservedAddressCase{"TranslatedLoopback", "::ffff:0:127.0.0.1", true},
    ReservedAddressCase{"TranslatedPublic", "::ffff:0:8.8.8.8", false},
    ReservedAddressCase{"MappedTestNet", "::ffff:198.51.100.1", true},
    ReservedAddressCase{"Nat64Loopback", "64:ff9b::127.0.0.1", true},
    ReservedAddressCase{"Nat64Private", "64:ff9b::192.168.0.1", true},
    ReservedAddressCase{"Nat64Public", "64:ff9b::8.8.8.8", false},
    ReservedAddressCase{"Nat64LocalUse", "64:ff9b:1::8.8.8.8", true},
    ReservedAddressCase{"SixToFourLoopback", "2002:7f00:1::1", true},
    ReservedAddressCase{"SixToFourPrivate", "2002:c0a8:101::1", true},
    ReservedAddressCase{"SixToFourPublic", "2002:808:808::1", false},
    ReservedAddressCase{"Discard6", "100::1", true},
    ReservedAddressCase{"Teredo", "2001::1", true},
    ReservedAddressCase{"Benchmarking6", "2001:2::1", true},
    ReservedAddressCase{"Documentation6", "2001:db8::1", true},
    ReservedAddressCase{"Documentation6Wide", "3fff::1", true},
    ReservedAddressCase{"SegmentRouting6", "5f00::1", true},
    ReservedAddressCase{"SiteLocal", "fec0::1", true},
    ReservedAddressCase{"SiteLocalEnd", "feff::1", true},
    ReservedAddressCase{"MulticastGlobal6", "ff0e::1", true},
    ReservedAddressCase{"PublicDns6", "2001:4860:4860::8888", false},
};

} // namespace quillmere::test
