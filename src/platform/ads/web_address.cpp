/*
 * Accepts an address only when it passes three checks in turn: an http or https scheme, no
 * character outside a fixed list, and a host with an optional numeric port. The checks look at
 * views of the caller's text, so nothing is copied or rewritten.
 */
#include "web_address.h"

#include <cctype>

namespace sw {

namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Printable ASCII an address may carry, without quotes, back quotes, backslashes, angle
// brackets, braces, pipes, semicolons, dollars or carets.
bool allowed(char c) {
  if (std::isalnum(static_cast<unsigned char>(c))) return true;
  switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':
    case '!':
    case '&':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '=':
    case '%':
      return true;
    default:
      return false;
  }
}

}  // namespace

bool isOpenableWebAddress(std::string_view address) {
  std::string_view rest;
  if (startsWithNoCase(address, "https://"))
    rest = address.substr(8);
  else if (startsWithNoCase(address, "http://"))
    rest = address.substr(7);
  else
    return false;
  for (char c : address)
    if (!allowed(c)) return false;
  // The host: letters, digits, dots and dashes, then an optional port.
  const size_t end = rest.find_first_of("/?#");
  // Without a path, query or fragment `end` is npos and this takes all that is left. "host:8080/a"
  // gives the host "host" and the port "8080"; "a@b" fails below because a host cannot hold '@'.
  const std::string_view authority = rest.substr(0, end);
  const size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (host.empty() || host.front() == '.' || host.front() == '-') return false;
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  if (colon != std::string_view::npos) {
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty()) return false;
    for (char c : port)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace sw
