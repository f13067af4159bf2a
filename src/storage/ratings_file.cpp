/*
 * Converts between team ratings and fixed-size records in a byte string, then wraps that in file
 * reads and writes. Decoding, encoding and counting touch only bytes in memory; the file functions
 * load the whole file first, and a write passes the complete new contents to replace_file. All of
 * them locate a record by the same offset calculation, so the team count must match the one the
 * file was written with.
 */
#include "storage/ratings_file.h"

#include <cstddef>

#include "storage/atomic_file.h"

namespace football {

namespace {

// Record numbers are small whole numbers (the weeks of a season). The upper
// bound keeps a wild record number from making a file of gigabytes.
constexpr int kLastRecord = 32767;

bool valid_record(int n) { return n >= 1 && n <= kLastRecord; }

// Records are packed back to back across block boundaries: with 28 teams, record 2 starts at byte
// 112, inside the first block. n must be at least 1, or the conversion to size_t wraps.
std::size_t record_offset(int n, int teams) {
  return static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(record_bytes(teams));
}

}  // namespace

void decode_ratings_record(std::string_view file_bytes, int n, int teams, TeamTable& rating) {
  const std::size_t offset = record_offset(n, teams);
  for (int k = 1; k <= teams; ++k) {
    StoredSingle field{};
    for (std::size_t i = 0; i < field.size(); ++i) {
      const std::size_t at = offset + 4 * static_cast<std::size_t>(k - 1) + i;
      if (at < file_bytes.size()) field[i] = static_cast<std::uint8_t>(file_bytes[at]);
    }
    rating[k] = from_stored_single(field);
  }
  for (int k = teams + 1; k <= kMaxTeams; ++k) rating[k] = 0;
}

Status read_ratings_record(FileOps& files, const std::string& file_name, int record, int teams,
                           TeamTable& rating) {
  if (!valid_record(record)) return Status::failure("Bad record number");
  std::string bytes;
  bool absent = false;
  if (Status read = read_whole_file(files, file_name, bytes, absent); !read.ok()) return read;
  decode_ratings_record(bytes, record, teams, rating);
  return {};
}

int saved_record_count(std::string_view file_bytes, int teams) {
  const auto bytes = static_cast<std::size_t>(record_bytes(teams));
  int count = static_cast<int>(file_bytes.size() / bytes);
  // The division can count padding as a record: with 28 teams, a file saved through record 7 has
  // 896 bytes, room for 8, and the all-zero eighth is dropped here.
  while (count > 0 &&
         file_bytes.substr(record_offset(count, teams), bytes).find_first_not_of('\0') ==
             std::string_view::npos) {
    --count;
  }
  return count;
}

Status encode_ratings_record(std::string& file_bytes, int record, int teams,
                             const TeamTable& rating) {
  if (!valid_record(record)) return Status::failure("Bad record number");
  std::array<StoredSingle, kMaxTeams> fields;
  // Every rating is converted before file_bytes is touched, so an overflow part way leaves it
  // unchanged.
  for (int k = 1; k <= teams; ++k) {
    const std::optional<StoredSingle> field = to_stored_single(rating[k]);
    if (!field) return Status::failure("Overflow");
    fields[k - 1] = *field;
  }
  // The file grows by whole blocks of zeros as far as the record reaches;
  // every byte outside the record keeps its contents.
  const std::size_t offset = record_offset(record, teams);
  const std::size_t end = offset + static_cast<std::size_t>(record_bytes(teams));
  // Rounds up to a whole block: record 2 of 28 teams ends at 224, so a shorter file grows to 256.
  const std::size_t blocks_end = (end + kBlockBytes - 1) / kBlockBytes * kBlockBytes;
  if (file_bytes.size() < end) file_bytes.resize(blocks_end, '\0');
  for (int k = 0; k < teams; ++k) {
    for (std::size_t i = 0; i < 4; ++i) {
      file_bytes[offset + 4 * static_cast<std::size_t>(k) + i] = static_cast<char>(fields[k][i]);
    }
  }
  return {};
}

Status write_ratings_record(FileOps& files, const std::string& file_name, int record, int teams,
                            const TeamTable& rating) {
  if (!valid_record(record)) return Status::failure("Bad record number");
  std::string bytes;
  bool absent = false;
  if (Status read = read_whole_file(files, file_name, bytes, absent); !read.ok()) return read;
  if (Status encoded = encode_ratings_record(bytes, record, teams, rating); !encoded.ok()) {
    return encoded;
  }
  return replace_file(files, file_name, bytes);
}

}  // namespace football
