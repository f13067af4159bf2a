/*
 * Splits CSV text into records in one forward pass and holds the helpers that trim, echo and write
 * single fields. next() skips blank lines, then alternates between reading a field and stepping
 * over its comma until a line end or the end of the text. The field readers stop on the delimiter
 * without consuming it, and all share the position at_ and the line count line_.
 */
#include "storage/csv_reader.h"

#include <cstddef>
#include <string>

#include "console/line_device.h"

namespace football {

namespace {

// Text, with a tab allowed: any other control character means the file is
// not text at all.
bool is_text_byte(char c) { return static_cast<unsigned char>(c) >= 0x20 || c == '\t'; }

constexpr const char* kNotText = "not CSV text (a control character)";

}  // namespace

CsvReader::CsvReader(std::string_view text) : text_(text) {
  if (text_.starts_with("\xEF\xBB\xBF")) text_.remove_prefix(3);
}

// Needs at_ inside the text. A CR without LF gives 0, so outside quotes it is refused as a control
// character.
std::size_t CsvReader::line_end_length() const {
  if (text_[at_] == '\n') return 1;
  if (text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n') return 2;
  return 0;
}

void CsvReader::skip_line_end() {
  at_ += line_end_length();
  ++line_;
}

// At the end of the text `error` is left as it was, so a caller that tells the end from a failure
// by it must pass it in empty.
bool CsvReader::next(CsvRecord& record, std::string& error) {
  record.fields.clear();
  record.undoubled.clear();
  while (at_ < text_.size() && line_end_length() > 0) skip_line_end();
  if (at_ >= text_.size()) return false;
  record.line = line_;
  record_line_ = line_;
  for (;;) {
    if (!read_field(record, error)) return false;
    if (at_ >= text_.size()) return true;
    if (text_[at_] != ',') {
      skip_line_end();  // a field ends only at a comma or a line end
      return true;
    }
    // After a last comma the text may be used up; read_field then adds an empty field, so "a,"
    // gives two.
    ++at_;
  }
}

bool CsvReader::read_field(CsvRecord& record, std::string& error) {
  if (at_ < text_.size() && text_[at_] == '"') return read_quoted(record, error);
  const std::size_t start = at_;
  for (; at_ < text_.size(); ++at_) {
    const char c = text_[at_];
    if (c == ',' || c == '\n' || (c == '\r' && line_end_length() > 0)) break;
    if (c == '"') {
      error = "a quote inside a field that does not start with one";
      return false;
    }
    if (!is_text_byte(c)) {
      error = kNotText;
      return false;
    }
  }
  record.fields.push_back(text_.substr(start, at_ - start));
  return true;
}

bool CsvReader::read_quoted(CsvRecord& record, std::string& error) {
  ++at_;
  const std::size_t start = at_;
  std::string* undoubled = nullptr;  // made at the first doubled quote
  for (;;) {
    if (at_ >= text_.size()) {
      error = "a quoted field that is never closed";
      return false;
    }
    const char c = text_[at_];
    if (c == '"') {
      if (at_ + 1 < text_.size() && text_[at_ + 1] == '"') {
        if (undoubled == nullptr) {
          // Later additions to the deque leave this string in place, so the pointer and the
          // field's view stay good. For "a""b" in quotes the copy starts as a, then takes one
          // quote and b.
          undoubled = &record.undoubled.emplace_back(text_.substr(start, at_ - start));
        }
        *undoubled += '"';
        at_ += 2;
        continue;
      }
      const std::string_view field =
          undoubled != nullptr ? std::string_view(*undoubled) : text_.substr(start, at_ - start);
      ++at_;
      if (at_ < text_.size() && text_[at_] != ',' && line_end_length() == 0) {
        error = "text after a closing quote";
        return false;
      }
      record.fields.push_back(field);
      return true;
    }
    // Counting only the LF makes a CR LF inside quotes one line.
    if (c == '\n') ++line_;
    if (!is_text_byte(c) && c != '\n' && c != '\r') {
      error = kNotText;
      return false;
    }
    if (undoubled != nullptr) *undoubled += c;
    ++at_;
  }
}

std::string_view trimmed_field(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string echoed_field(std::string_view text) {
  constexpr std::size_t kLongestEcho = 40;
  // Exactly 40 bytes are shown whole; 41 lose the last one and gain the dots.
  const bool cut = text.size() > kLongestEcho;
  return "'" + shown_text(text.substr(0, kLongestEcho)) + "'" + (cut ? "..." : "");
}

std::string csv_field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace football
