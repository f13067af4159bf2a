#pragma once
// The HTML of the backtest's page: its text as it is built, its style
// sheet, its figures and its tables' heads.

#include <initializer_list>
#include <string>
#include <string_view>

#include "backtest/page_chart.h"

namespace football::page {

// The page's style sheet: every rule it needs, inline, so that the page
// needs no other file.
extern const char* const kStyle;

struct Html {
  std::string s;
  void raw(std::string_view t) { s += t; }
  // An element holding text only: <tag attributes>text</tag>, the text
  // escaped.
  void element(std::string_view tag, std::string_view content, std::string_view attributes = "");
};

// A chart in a <figure> with `attributes`, and its caption when there is one.
void figure(Html& h, std::string_view attributes, const Chart& c, std::string_view caption);
// A square chart, kept from growing past a comfortable size in a wide column.
void square_figure(Html& h, std::string_view attributes, const Chart& c, std::string_view caption);
// The start of a part of the page: <section id="id">, its heading and the
// paragraph that says what it shows. The part ends with "</section>".
void section_head(Html& h, std::string_view id, std::string_view title, std::string_view intro);
// A table's head, a column heading each, and the start of its body.
void table_head(Html& h, std::initializer_list<std::string_view> columns);

}  // namespace football::page
