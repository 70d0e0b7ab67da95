#pragma once
// The folder the running program was started from (with a trailing separator), or empty when
// the platform cannot say.

#include <string>

namespace sw {

std::string programFolder();

}  // namespace sw
