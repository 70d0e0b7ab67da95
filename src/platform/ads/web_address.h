#pragma once
// Which addresses the game hands to the system's browser: only http and https addresses with a
// host, made of the characters an address may hold, and none a shell would act on.

#include <string_view>

namespace sw {

bool isOpenableWebAddress(std::string_view address);

}  // namespace sw
