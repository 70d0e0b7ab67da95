#pragma once
// A word from the command line or a script, fit for an error message: at most a short part of
// it, with control characters escaped, so a huge or binary token cannot flood the terminal.

#include <cstdio>
#include <string>
#include <string_view>

namespace sw {

// The token in single quotes; past kShown bytes cut, with its length given.
inline std::string quotedToken(std::string_view token) {
  constexpr std::size_t kShown = 40;
  std::string out = "'";
  for (std::size_t i = 0; i < token.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    if (c < 0x20 || c == 0x7f) {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", c);
      out += code;
    } else {
      out += char(c);
    }
  }
  out += "'";
  if (token.size() > kShown) out += "... (" + std::to_string(token.size()) + " bytes)";
  return out;
}

}  // namespace sw
