#pragma once
// A strict reader of CSV as RFC 4180 has it, for checking the tool's output:
// records end in CR LF, a field is either plain (no comma, quote, CR or LF)
// or quoted with its quotes doubled.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace football {

using CsvRows = std::vector<std::vector<std::string>>;

// nullopt when the text breaks the rules (a bare CR or LF, a quote inside a
// plain field, text after a closing quote, an unclosed quote, no CR LF after
// the last record).
inline std::optional<CsvRows> parse_csv(std::string_view text) {
  CsvRows rows;
  std::vector<std::string> row;
  std::size_t at = 0;
  while (at < text.size()) {
    std::string field;
    if (text[at] == '"') {
      ++at;
      for (;;) {
        if (at >= text.size()) return std::nullopt;
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            at += 2;
            continue;
          }
          ++at;
          break;
        }
        field += text[at++];
      }
    } else {
      while (at < text.size() && text[at] != ',' && text[at] != '\r' && text[at] != '\n') {
        if (text[at] == '"') return std::nullopt;
        field += text[at++];
      }
    }
    row.push_back(field);
    if (at < text.size() && text[at] == ',') {
      ++at;
      continue;
    }
    if (text.substr(at, 2) != "\r\n") return std::nullopt;
    at += 2;
    rows.push_back(row);
    row.clear();
  }
  return rows;
}

}  // namespace football
