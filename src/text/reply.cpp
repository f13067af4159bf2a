#include "text/reply.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace football {
namespace {

constexpr int kFarExponent = 100000;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

NumberReply ok(float value) { return {NumberReplyStatus::ok, value, true}; }
NumberReply no_digits() { return {NumberReplyStatus::ok, 0, false}; }
NumberReply refused() { return {NumberReplyStatus::refused, 0, false}; }
NumberReply overflow() { return {NumberReplyStatus::overflow, 0, true}; }

// "&H" + hexadecimal digits, or "&" / "&O" + octal digits: a 16-bit integer,
// where 8000 to FFFF (hex) stand for the negative values of 16 bits.
NumberReply parse_ampersand(const std::string& text) {
  std::size_t at = 1;
  int base = 8;
  if (at < text.size() && (text[at] == 'H' || text[at] == 'h')) {
    base = 16;
    ++at;
  } else if (at < text.size() && (text[at] == 'O' || text[at] == 'o')) {
    ++at;
  }
  const std::size_t digits_from = at;
  long value = 0;
  bool too_large = false;
  for (; at < text.size(); ++at) {
    const int digit = hex_value(text[at]);
    if (digit < 0 || digit >= base) return refused();
    // Keep counting digits after an overflow so a bad digit still refuses.
    if (!too_large) value = value * base + digit;
    if (value > 0xFFFF) too_large = true;
  }
  if (too_large) return overflow();
  if (at == digits_from) return no_digits();
  if (value >= 0x8000) value -= 0x10000;
  return ok(static_cast<float>(value));
}

// The place of the first significant digit of `mantissa` (digits and at
// most one point, not all zeros): 0 for units, 1 for tens, -1 for tenths.
int leading_place(std::string_view mantissa) {
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first < point) return static_cast<int>(point - first) - 1;
  return -static_cast<int>(first - point);
}

}  // namespace

std::optional<std::string> parse_text_reply(std::string_view reply) {
  std::size_t start = 0;
  while (start < reply.size() && is_blank(reply[start])) ++start;
  reply.remove_prefix(start);

  if (!reply.empty() && reply.front() == '"') {
    const std::size_t close = reply.find('"', 1);
    if (close == std::string_view::npos) return std::string(reply.substr(1));
    for (char c : reply.substr(close + 1)) {
      if (!is_blank(c)) return std::nullopt;
    }
    return std::string(reply.substr(1, close - 1));
  }

  if (reply.find(',') != std::string_view::npos) return std::nullopt;
  while (!reply.empty() && is_blank(reply.back())) reply.remove_suffix(1);
  return std::string(reply);
}

NumberReply parse_number_reply(std::string_view reply) {
  std::string text;
  for (char c : reply) {
    if (!is_blank(c)) text += c;
  }
  if (!text.empty() && text.front() == '&') return parse_ampersand(text);

  // The number as from_chars reads it: digits, point, "e" and the exponent;
  // the sign is kept apart, as from_chars takes none.
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string number;
  bool mantissa_digits = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (is_digit(c)) {
      mantissa_digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    number += c;
  }
  const std::size_t mantissa_length = number.size();
  int exponent = 0;

  if (at < text.size()) {
    const char c = text[at];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      std::string written = "e";
      ++at;
      bool exponent_negative = false;
      if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        exponent_negative = text[at] == '-';
        written += text[at++];
      }
      bool exponent_digits = false;
      for (; at < text.size() && is_digit(text[at]); ++at) {
        written += text[at];
        exponent_digits = true;
        // Far beyond any single's exponent: enough to tell which end of
        // the range a number past it lies beyond.
        exponent = std::min(exponent * 10 + (text[at] - '0'), kFarExponent);
      }
      if (exponent_negative) exponent = -exponent;
      // "1E" and "1E+" are read as 1.
      if (exponent_digits) number += written;
    } else if (c == '%' || c == '!' || c == '#') {
      ++at;
    }
  }
  if (at != text.size()) return refused();
  // Empty, a lone sign, a lone point, an exponent or a mark alone: 0.
  if (!mantissa_digits) return no_digits();

  // Straight from the decimal text to single precision: a detour through
  // double would round twice.
  float value = 0;
  const std::from_chars_result read =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (read.ec == std::errc::result_out_of_range) {
    // Beyond the largest single, or below the smallest one.
    const int place = leading_place(std::string_view(number).substr(0, mantissa_length));
    return place + exponent > 0 ? overflow() : ok(0);
  }
  if (std::isinf(value)) return overflow();
  if (value < FLT_MIN) return ok(0);
  return ok(negative ? -value : value);
}

}  // namespace football
