#pragma once
// The ratings file: one record per week of a StoredSingle value for each
// team of the league (112 bytes for 28 teams), the file kept in whole
// 128-byte blocks. Every function takes the league's team count.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/status.h"
#include "league/season.h"

namespace football {

class FileOps;

using StoredSingle = std::array<std::uint8_t, 4>;

// A record of `teams` ratings: 112 bytes for 28.
constexpr int record_bytes(int teams) { return 4 * teams; }
constexpr int kBlockBytes = 128;

// nullopt for a value that has no stored form (magnitude 2^127 or more,
// infinity, NaN).
std::optional<StoredSingle> to_stored_single(float value);
float from_stored_single(const StoredSingle& stored);

// Record n (from 1) of a ratings file's bytes into rating 1..teams, the
// entries past the league's teams 0; bytes beyond the end of the file count
// as 0.
void decode_ratings_record(std::string_view file_bytes, int n, int teams, TeamTable& rating);

// How many records of a ratings file have been saved, which tells the next
// week to run: the file has no count of its own, so this is the number of
// the last record that lies wholly inside the file and whose bytes are not
// all zero. A record past the end was never written, and the zero bytes a
// block adds after the last record written (with 28 teams, room for a whole
// record after records 7 and 15) are padding. An all-zero record before a saved one is
// counted, since the program reads it as a week of ratings 0.
int saved_record_count(std::string_view file_bytes, int teams);

// Puts rating 1..teams into record n of a ratings file's bytes, growing them in
// whole blocks of zeros as far as the record reaches; every other byte is
// kept. Fails with "Bad record number" for a record below 1 (or beyond
// 32767) and with "Overflow" for a rating with no stored form, leaving the
// bytes as they were.
Status encode_ratings_record(std::string& file_bytes, int record, int teams,
                             const TeamTable& rating);

// Record n of the file into rating 1..teams; an absent file reads as zeros and
// is not created, bytes beyond its end read as 0. A record below 1 (or
// beyond 32767) fails with "Bad record number".
Status read_ratings_record(FileOps& files, const std::string& file_name, int record, int teams,
                           TeamTable& rating);
// rating 1..teams as record n; the file replaced atomically, grown in whole
// blocks of zeros, every other byte kept. A rating with no stored form fails
// with "Overflow" and nothing is written.
Status write_ratings_record(FileOps& files, const std::string& file_name, int record, int teams,
                            const TeamTable& rating);

}  // namespace football
