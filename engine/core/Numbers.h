#pragma once
// Reading numbers that come from outside (script lines, command-line options): plain
// decimals only. "12", "-0.5", "+3", ".25", "1e-3" are numbers; "nan", "inf", "0x1p3",
// "1,5", " 2" and "" are not. The standard library's readers accept all of those forms or
// throw on tiny values (std::stof("1e-40")), so nothing outside reaches them.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class NumberRead {
  Ok,
  NotANumber,  // not in the plain decimal form
  OutOfRange,  // well formed, but too large for the type
};

// A finite double. A magnitude below the smallest double reads as 0.
NumberRead ReadDecimal(std::string_view text, double& out);
// A whole number: an optional sign and digits, nothing else.
NumberRead ReadInteger(std::string_view text, int64_t& out);
// A whole number from 0 to 2^64 - 1: digits and an optional '+'; a '-' is out of range.
NumberRead ReadUnsigned(std::string_view text, uint64_t& out);

// `text` made safe to quote in a message: at most `max` characters, control bytes as '?'.
std::string Quoted(std::string_view text, size_t max = 60);

}  // namespace engine
