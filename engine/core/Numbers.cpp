/*
 * Turns text into numbers strictly: the whole string must fit a plain decimal or integer grammar
 * before std::from_chars converts it. Callers can thus tell text that is no number from a number
 * that does not fit. A decimal too small for a double reads as zero, not as an error. Quoted
 * prepares raw text for showing in a message.
 */
#include "engine/core/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] (digits [. digits*] | . digits) [(e|E) [+-] digits]
bool IsPlainDecimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissaDigits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++mantissaDigits;
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, while "." and "+" fail.
  if (mantissaDigits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponentDigits = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == s.size();
}

bool IsPlainInteger(std::string_view s, bool allowMinus) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || (allowMinus && s[i] == '-'))) ++i;
  // A sign alone, or empty text, is no integer.
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (!IsDigit(s[i])) return false;
  return true;
}

// std::from_chars rejects a leading plus, so it is dropped here. The grammar checks run on the
// full text first, which keeps "+-5" from slipping through.
std::string_view WithoutPlus(std::string_view s) { return !s.empty() && s[0] == '+' ? s.substr(1) : s; }
}  // namespace

NumberRead ReadDecimal(std::string_view text, double& out) {
  // Also keeps out "inf" and "nan", which std::from_chars would accept.
  if (!IsPlainDecimal(text)) return NumberRead::NotANumber;
  const std::string_view s = WithoutPlus(text);
  double v = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // from_chars leaves v alone when out of range: an overflow or an underflow. Tell them
    // apart by the exponent's sign after the mantissa is normalised: a long run of leading
    // zeros or a negative exponent means tiny.
    const auto e = s.find_first_of("eE");
    const std::string_view mantissa = s.substr(0, e);
    long long exponent = 0;
    if (e != std::string_view::npos) {
      std::string_view ex = WithoutPlus(s.substr(e + 1));
      bool negative = !ex.empty() && ex[0] == '-';
      if (negative) ex.remove_prefix(1);
      // Saturate: an exponent this long is far outside double's range either way.
      for (char c : ex) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1'000'000'000);
      if (negative) exponent = -exponent;
    }
    // The position of the first significant digit relative to the decimal point.
    long long magnitude = 0;
    const auto dot = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, dot);
    size_t firstNonZero = mantissa.find_first_of("123456789");
    // A mantissa of zeros is zero whatever its exponent says.
    if (firstNonZero == std::string_view::npos) {
      out = 0.0;
      return NumberRead::Ok;
    }
    if (dot == std::string_view::npos || firstNonZero < dot) {
      const size_t start = whole.find_first_of("123456789");
      // Counts the whole digits from the first significant one: "00012" gives 5 - 3 = 2. For
      // "1e400" the sum below is 1 + 400 = 401, an overflow.
      magnitude = static_cast<long long>(whole.size() - start);
    } else {
      // Counts the zeros after the point, negated: in "0.001e-400" the point is at 1 and the first
      // significant digit at 4, giving -2. The sum is then -402, so the result is zero.
      magnitude = -static_cast<long long>(firstNonZero - dot - 1);
    }
    if (magnitude + exponent < 0) {
      out = 0.0;
      return NumberRead::Ok;
    }
    return NumberRead::OutOfRange;
  }
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return NumberRead::NotANumber;
  out = v;
  return NumberRead::Ok;
}

NumberRead ReadInteger(std::string_view text, int64_t& out) {
  if (!IsPlainInteger(text, true)) return NumberRead::NotANumber;
  const std::string_view s = WithoutPlus(text);
  // On failure std::from_chars leaves `out` as it was, so the caller's value survives an
  // out-of-range number.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  return ec == std::errc() && end == s.data() + s.size() ? NumberRead::Ok : NumberRead::NotANumber;
}

NumberRead ReadUnsigned(std::string_view text, uint64_t& out) {
  // "-5" is a well-formed integer and so out of range, while "-" or "-x" falls through to the
  // check below and is not a number.
  if (!text.empty() && text[0] == '-' && IsPlainInteger(text, true)) {
    // "-0" is zero; any other negative number is below the range.
    if (text.find_first_not_of("-0") == std::string_view::npos) {
      out = 0;
      return NumberRead::Ok;
    }
    return NumberRead::OutOfRange;
  }
  if (!IsPlainInteger(text, false)) return NumberRead::NotANumber;
  const std::string_view s = WithoutPlus(text);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  return ec == std::errc() && end == s.data() + s.size() ? NumberRead::Ok : NumberRead::NotANumber;
}

std::string Quoted(std::string_view text, size_t max) {
  std::string out;
  // The cast matters where char is signed: bytes from 0x80 up would compare as negative and turn
  // into '?', spoiling UTF-8 text.
  for (char c : text.substr(0, max)) out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
  // The dots come on top of `max`, so the result can be max + 3 bytes long.
  if (text.size() > max) out += "...";
  return out;
}

}  // namespace engine
