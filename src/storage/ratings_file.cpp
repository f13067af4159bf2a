#include "storage/ratings_file.h"

#include <cstddef>

#include "console/console.h"
#include "storage/atomic_file.h"

namespace football {

namespace {

// Record numbers are small whole numbers (the weeks of a season). The upper
// bound keeps a wild record number from making a file of gigabytes.
constexpr float kLastRecord = 32767;

// The record number rounded, or 0 when there is no such record.
long record_number(float record) {
  if (!(record >= 0.5f && record < kLastRecord + 0.5f)) return 0;
  return whole(record);
}

long checked_record_number(Console& con, float record) {
  const long n = record_number(record);
  if (n < 1) con.fatal_error("Bad record number");
  return n;
}

std::size_t record_offset(long n) { return static_cast<std::size_t>(n - 1) * kRecordBytes; }

}  // namespace

void decode_ratings_record(std::string_view file_bytes, long n, TeamTable& rating) {
  const std::size_t offset = record_offset(n);
  for (int k = 1; k <= kTeams; ++k) {
    StoredSingle field{};
    for (std::size_t i = 0; i < field.size(); ++i) {
      const std::size_t at = offset + 4 * static_cast<std::size_t>(k - 1) + i;
      if (at < file_bytes.size()) field[i] = static_cast<std::uint8_t>(file_bytes[at]);
    }
    rating[k] = from_stored_single(field);
  }
}

void read_ratings_record(SeasonState& s, Console& con, FileOps& files, const std::string& file_name,
                         float record) {
  const long n = checked_record_number(con, record);
  FileContents file = read_whole_file(files, file_name);
  if (file.error) con.fatal_error(file.error.message);
  if (file.absent) {
    // The record of a season not yet started: the file is made, the ratings
    // are all 0.
    if (const FileError error = create_file_if_absent(files, file_name)) {
      con.fatal_error(error.message);
    }
  }
  decode_ratings_record(file.bytes, n, s.rating);
}

void write_ratings_record(SeasonState& s, Console& con, FileOps& files,
                          const std::string& file_name, float record) {
  const long n = checked_record_number(con, record);
  RatingsRecord stored;
  for (int k = 1; k <= kTeams; ++k) {
    const std::optional<StoredSingle> field = to_stored_single(s.rating[k]);
    if (!field) con.fatal_error("Overflow");
    stored.fields[k - 1] = *field;
  }

  FileContents file = read_whole_file(files, file_name);
  if (file.error) con.fatal_error(file.error.message);
  // The file grows by whole blocks of zeros as far as the record reaches;
  // every byte outside the record keeps its contents.
  const std::size_t offset = record_offset(n);
  const std::size_t end = offset + kRecordBytes;
  const std::size_t blocks_end = (end + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
  if (file.bytes.size() < end) file.bytes.resize(blocks_end, '\0');
  for (int k = 0; k < kTeams; ++k) {
    for (std::size_t i = 0; i < 4; ++i) {
      file.bytes[offset + 4 * static_cast<std::size_t>(k) + i] =
          static_cast<char>(stored.fields[k][i]);
    }
  }
  if (const FileError error = replace_file(files, file_name, file.bytes)) {
    con.fatal_error(error.message);
  }
}

}  // namespace football
