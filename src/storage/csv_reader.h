#pragma once
// Reading RFC 4180 text record by record: CR LF or LF ends a record, a field
// in quotes may hold commas, line ends and doubled quotes, blank lines are
// skipped, and a spreadsheet's byte-order mark at the start is ignored.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace football {

// A record's fields are views of the text read, which must outlive them; a
// quoted field with doubled quotes in it is kept undoubled in the record.
// Both last until the next record is read into it.
struct CsvRecord {
  std::vector<std::string_view> fields;
  int line = 0;                       // where the record starts, from 1
  std::deque<std::string> undoubled;  // the text of such quoted fields
};

class CsvReader {
 public:
  explicit CsvReader(std::string_view text);

  // The next record. False at the end of the text, or on a failure: then
  // `error` says what is wrong and line() is where the failing record starts.
  bool next(CsvRecord& record, std::string& error);
  int line() const { return record_line_; }

 private:
  std::size_t line_end_length() const;
  void skip_line_end();
  bool read_field(CsvRecord& record, std::string& error);
  bool read_quoted(CsvRecord& record, std::string& error);

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int record_line_ = 1;
};

// A field without the blanks and tabs around it, as every reader of the
// season's CSV files takes a field.
std::string_view trimmed_field(std::string_view text);

// A field of a file as a message shows it: in quotes, cut to 40 characters
// ("..." after it when it was longer), its control bytes shown as "?", so
// that a spoiled file can neither flood the message nor act on the terminal
// it is shown on.
std::string echoed_field(std::string_view text);

// A field as every CSV file of the season writes it: as it stands, or in
// quotes with its quotes doubled when it holds a comma, a quote or a line end.
std::string csv_field(std::string_view text);

}  // namespace football
