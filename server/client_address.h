// Who a request comes from. A server behind a reverse proxy sees the proxy as
// its peer; the proxy names the client in X-Forwarded-For. The header is
// believed only when the peer is a proxy the operator trusts (--trust-proxy),
// because anyone else can write anything in it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hofd {

// An IPv4 or IPv6 address. IPv4 is kept as its IPv4-mapped IPv6 form, so that
// one range matches an address whether the socket saw it as 1.2.3.4 or as
// ::ffff:1.2.3.4.
struct IpAddress {
  std::array<std::uint8_t, 16> bytes{};
  bool Is_V4() const;
  std::string Text() const;  // 1.2.3.4 or the shortest IPv6 form
  bool operator==(const IpAddress&) const = default;
};
// A bare address ("1.2.3.4", "2001:db8::1"; an IPv6 zone "%eth0" is dropped).
std::optional<IpAddress> Parse_Ip(std::string_view text);

// An address range: "10.0.0.0/8", "::1/128"; a bare address is a range of one.
// The bits past the prefix are cleared, so 10.1.2.3/8 is 10.0.0.0/8.
struct Cidr {
  IpAddress base;
  int prefix = 128;  // of the 128 bits of the IPv6 form
  bool Contains(const IpAddress& address) const;
  std::string Text() const;  // "10.0.0.0/8", "2001:db8::/32"
  bool operator==(const Cidr&) const = default;
};
std::optional<Cidr> Parse_Cidr(std::string_view text);

bool Any_Contains(const std::vector<Cidr>& ranges, const IpAddress& address);

// The client's address: the peer, unless the peer is a trusted proxy and
// X-Forwarded-For names someone behind it. The header (every X-Forwarded-For
// line of the request, joined in order) is walked from the right, the peer
// appended: the first address that is not itself a trusted proxy is the
// client (when every one is trusted, the left-most). An entry that is not an
// address (empty, "unknown", garbage) makes the whole header unusable and the
// peer is the answer. Entries may carry a port (1.2.3.4:5, [::1]:5).
std::string Client_Address(const std::string& peer, const std::vector<std::string>& forwarded_for,
                           const std::vector<Cidr>& trusted_proxies);

}  // namespace hofd
