/*
 * Checks the shape of service keys and reads them from the environment, turning an unset, empty or
 * malformed value into the same empty string.
 */
#include "game/services/ServiceKeys.h"

#include <cctype>
#include <cstdlib>

#include "engine/core/Log.h"

namespace game {

bool ServiceKeys::IsSdkKey(std::string_view key) {
  if (key.size() != 86) return false;
  // The cast is needed because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char c : key)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
  return true;
}

bool ServiceKeys::IsApiKey(std::string_view key) {
  if (key.size() != 36) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    // Indexes of the four hyphens that part the groups.
    const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    if (hyphen ? key[i] != '-' : !std::isxdigit(static_cast<unsigned char>(key[i]))) return false;
  }
  return true;
}

std::string ServiceKeys::FromEnvironment(const char* variable, bool (*valid)(std::string_view)) {
  const char* v = std::getenv(variable);
  if (!v || !*v) return {};
  if (valid(v)) return v;
  engine::Log::Warning(std::string(variable) + " is not a key of the right form; it is ignored");
  return {};
}

}  // namespace game
