/*
 * Parses IPv4 and IPv6 addresses into one 16-byte IPv4-mapped form, matches them against CIDR
 * ranges, and picks a request's client address. Parse_Ip feeds both Parse_Cidr and the per-entry
 * parser for X-Forwarded-For. Client_Address trusts that header only when the peer lies in a
 * trusted range. It then walks the header's entries from the right, skipping trusted proxies. Any
 * malformed entry falls back to the peer.
 */
#include "server/client_address.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace hofd {
namespace {
// These are the first twelve bytes of an IPv4-mapped IPv6 address. Is_V4 compares against them,
// and Parse_Ip writes them in front of an IPv4 address.
constexpr std::array<std::uint8_t, 12> kMappedPrefix = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool All_Digits(std::string_view text) {
  // The digit count is capped at five, but the value itself is not checked against a port's range.
  return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// One X-Forwarded-For entry: an address, with or without a port.
std::optional<IpAddress> Parse_Entry(std::string_view entry) {
  entry = Trimmed(entry);
  // The bracketed form carries an IPv6 address with an optional port. For example, "[::1]:5" gives
  // ::1, while "[::1]x" or "[::1]:" is rejected.
  if (entry.starts_with('[')) {
    std::size_t close = entry.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view rest = entry.substr(close + 1);
    if (!rest.empty() && !(rest.front() == ':' && All_Digits(rest.substr(1)))) return std::nullopt;
    return Parse_Ip(entry.substr(1, close - 1));
  }
  // A bare IPv6 address contains colons, so it must be tried whole before any port is split off.
  if (auto address = Parse_Ip(entry)) return address;
  // An IPv4 address with a port: the only form with exactly one colon.
  std::size_t colon = entry.find(':');
  if (colon == std::string_view::npos || entry.find(':', colon + 1) != std::string_view::npos ||
      !All_Digits(entry.substr(colon + 1)))
    return std::nullopt;
  auto address = Parse_Ip(entry.substr(0, colon));
  // An IPv6 address without brackets cannot take a port, so a single colon is only accepted after
  // an IPv4 address.
  if (!address || !address->Is_V4()) return std::nullopt;
  return address;
}
}  // namespace

bool IpAddress::Is_V4() const { return std::memcmp(bytes.data(), kMappedPrefix.data(), kMappedPrefix.size()) == 0; }

std::string IpAddress::Text() const {
  char text[INET6_ADDRSTRLEN] = "";
  if (Is_V4()) {
    inet_ntop(AF_INET, bytes.data() + 12, text, sizeof text);
  } else {
    inet_ntop(AF_INET6, bytes.data(), text, sizeof text);
  }
  return text;
}

std::optional<IpAddress> Parse_Ip(std::string_view text) {
  std::size_t zone = text.find('%');  // an IPv6 zone names an interface, not a host
  std::string copy(text.substr(0, zone));
  // An empty string or one too long for any address text is refused before inet_pton is called.
  if (copy.empty() || copy.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  IpAddress address;
  // A zoned address can only be IPv6, so the IPv4 attempt is skipped for it. An IPv4 address lands
  // in the last four bytes, behind the mapped prefix.
  if (zone == std::string_view::npos && inet_pton(AF_INET, copy.c_str(), address.bytes.data() + 12) == 1) {
    std::memcpy(address.bytes.data(), kMappedPrefix.data(), kMappedPrefix.size());
    return address;
  }
  if (inet_pton(AF_INET6, copy.c_str(), address.bytes.data()) == 1) return address;
  return std::nullopt;
}

bool Cidr::Contains(const IpAddress& address) const {
  int whole = prefix / 8, bits = prefix % 8;
  if (std::memcmp(base.bytes.data(), address.bytes.data(), std::size_t(whole)) != 0) return false;
  if (bits == 0) return true;
  std::uint8_t mask = std::uint8_t(0xFF << (8 - bits));
  return (base.bytes[std::size_t(whole)] & mask) == (address.bytes[std::size_t(whole)] & mask);
}

std::string Cidr::Text() const {
  return base.Text() + "/" + std::to_string(base.Is_V4() && prefix >= 96 ? prefix - 96 : prefix);
}

std::optional<Cidr> Parse_Cidr(std::string_view text) {
  std::size_t slash = text.find('/');
  auto address = Parse_Ip(text.substr(0, slash));
  if (!address) return std::nullopt;
  int most = address->Is_V4() ? 32 : 128;
  int length = most;
  if (slash != std::string_view::npos) {
    std::string_view digits = text.substr(slash + 1);
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || length < 0 || length > most)
      return std::nullopt;
  }
  Cidr range;
  range.prefix = address->Is_V4() ? length + 96 : length;
  range.base = *address;
  for (int bit = range.prefix; bit < 128; ++bit)
    range.base.bytes[std::size_t(bit / 8)] &= std::uint8_t(~(0x80 >> (bit % 8)));
  return range;
}

bool Any_Contains(const std::vector<Cidr>& ranges, const IpAddress& address) {
  for (const Cidr& range : ranges)
    if (range.Contains(address)) return true;
  return false;
}

std::string Client_Address(const std::string& peer, const std::vector<std::string>& forwarded_for,
                           const std::vector<Cidr>& trusted_proxies) {
  std::optional<IpAddress> peer_address = Parse_Ip(peer);
  if (!peer_address) return peer;
  std::string peer_text = peer_address->Text();
  if (forwarded_for.empty() || !Any_Contains(trusted_proxies, *peer_address)) return peer_text;
  std::vector<IpAddress> chain;
  for (const std::string& line : forwarded_for) {
    std::string_view rest = line;
    for (;;) {
      std::size_t comma = rest.find(',');
      auto entry = Parse_Entry(rest.substr(0, comma));
      // One bad entry, such as an empty item from ",," or "unknown", discards the entire header.
      if (!entry) return peer_text;
      chain.push_back(*entry);
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    if (!Any_Contains(trusted_proxies, *it)) return it->Text();
  // The chain cannot be empty here: each header line yields at least one entry, or the function
  // has already returned the peer.
  return chain.front().Text();
}

}  // namespace hofd
