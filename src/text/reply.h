#pragma once
// Reading a typed reply as a text or as a number.

#include <optional>
#include <string>
#include <string_view>

namespace football {

// Unquoted: up to the end, trailing blanks removed, a comma refuses it.
// Quoted: the text between the quotes; only blanks may follow.
// nullopt when the reply is refused.
std::optional<std::string> parse_text_reply(std::string_view reply);

enum class NumberReplyStatus { ok, refused, overflow };

struct NumberReply {
  NumberReplyStatus status = NumberReplyStatus::refused;
  float value = 0;
  // Whether the number was written with a digit of its own: false for the
  // replies that read as 0 without one.
  bool digits = false;
};

// Blanks anywhere are ignored; sign, digits, one point, an E/D exponent or
// one of the marks % ! #; &H hex and &O (or &) octal 16-bit integers; a
// reply without a digit before its exponent or mark (empty, a lone sign or
// point, "E5", "%") or after its & ("&", "&H") gives 0, `digits` false; a
// value beyond single precision is an overflow, one too small becomes 0.
NumberReply parse_number_reply(std::string_view reply);

// The answer to a yes/no question: only its first character counts.
inline bool means_yes(std::string_view reply) {
  return !reply.empty() && (reply[0] == 'Y' || reply[0] == 'y');
}

}  // namespace football
