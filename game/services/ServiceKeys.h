#pragma once
// The services' keys never live in the code or the authored files: they come from the
// environment at start-up (IRONHAUL_AD_SDK_KEY, IRONHAUL_ANALYTICS_API_KEY), are checked
// for their shape, and are never written to the log or the dump. The local stand-ins
// need none.
#include <string>
#include <string_view>

namespace game {

struct ServiceKeys {
  // 86 letters, digits, '-' or '_'.
  static bool IsSdkKey(std::string_view key);
  // 8-4-4-4-12 hexadecimal digits with hyphens.
  static bool IsApiKey(std::string_view key);
  // The value of `variable` when it is set and `valid`; "" otherwise, with a warning that
  // names the variable (never the value) when it is set but malformed.
  static std::string FromEnvironment(const char* variable, bool (*valid)(std::string_view));
};

}  // namespace game
