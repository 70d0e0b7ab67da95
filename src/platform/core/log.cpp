/*
 * Sends each line to SDL while the echo is on and, independently, to an enabled trace, where
 * warnings share the "log" event with debug lines and errors have their own.
 */
#include "log.h"

#include <SDL_log.h>

#include <string>

#include "trace.h"

namespace sw {

void Log::debug(std::string_view text) {
  // The explicit length is needed because a string_view may lack a closing NUL.
  if (echo_) SDL_Log("%.*s", int(text.size()), text.data());
  if (trace_.enabled()) trace_.record("log", {{"text", std::string(text)}});
}

void Log::warning(std::string_view text) {
  if (echo_) SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
  if (trace_.enabled()) trace_.record("log", {{"text", std::string(text)}, {"level", "warning"}});
}

void Log::error(std::string_view text) {
  if (echo_) SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%.*s", int(text.size()), text.data());
  if (trace_.enabled()) trace_.record("error", {{"text", std::string(text)}});
}

}  // namespace sw
