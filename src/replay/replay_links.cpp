/*
 * Keeps track of which replay file belongs to which Hall of Fame place or level record, and
 * decides which of those links still count against the tables in memory. Read_Replay_Links checks
 * the header line, then parses each line with Parse_Line and silently drops any that fail.
 * Write_Replay_Links writes each link back, with its name passed through Stored_Name. Place_Link
 * and Record_Link match links by content, scanning from the newest link backwards. The two public
 * lookups and Links_In_Force are built on them.
 */
#include "replay/replay_links.h"

#include <sstream>

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "persist/hall_of_fame.h"
#include "persist/record_text.h"
#include "platform/files.h"
#include "replay/replay_names.h"

// The file: a first line naming it, then one link a line,
//   hof <mode> <level> <score> <difficulty> <entry> <file> |<name>
//   record <mode> <level> <score> 0 <entry> <file> |<name>
// the name last, after a bar, so that it may hold spaces or be empty.
namespace {
constexpr const char* kHeader = "brivale replay links 1";
// 1 << 20 is 1048576 bytes; it is handed to Read_File as the most it reads.
constexpr std::size_t kReadLimit = 1u << 20;

const char* Kind_Word(LinkKind kind) { return kind == LinkKind::HofPlace ? "hof" : "record"; }

bool Is_Mode(int mode) { return mode >= 0 && mode < kHallOfFameModes; }

// Splits the line at the first " |". Everything before it is read as whitespace-separated fields,
// and everything after it is the name, so a line ending in " |" gives an empty name.
std::optional<ReplayLink> Parse_Line(const std::string& line) {
  const std::size_t bar = line.find(" |");
  if (bar == std::string::npos) return std::nullopt;
  std::istringstream fields(line.substr(0, bar));
  std::string kind;
  ReplayLink link;
  long long entry = -1;
  // A missing or non-numeric field fails the stream and the line is rejected. The file name is
  // read as one word, so it cannot hold spaces.
  if (!(fields >> kind >> link.mode >> link.level >> link.score >> link.difficulty >> entry >> link.file))
    return std::nullopt;
  std::string rest;
  // A field beyond the file name means the line does not have the expected shape.
  if (fields >> rest) return std::nullopt;
  if (kind == "hof") link.kind = LinkKind::HofPlace;
  else if (kind == "record") link.kind = LinkKind::LevelRecord;
  else return std::nullopt;
  // Only replays the game named itself, inside the folder.
  const ReplayFileKind file_kind = Replay_File_Kind(link.file);
  // The entry is read as a signed long long so that a negative value can be caught here before the
  // cast to size_t. Level and score are not range-checked.
  if (entry < 0 || !Is_Mode(link.mode) || (file_kind != ReplayFileKind::Game && file_kind != ReplayFileKind::Record))
    return std::nullopt;
  link.entry = std::size_t(entry);
  // bar + 2 skips the " |". The name is normalised so that one edited by hand still compares equal
  // to what the tables hold.
  link.name = Stored_Name(line.substr(bar + 2));
  return link;
}

// Difficulty takes part in matching a place. The entry's name goes through Stored_Name, the same
// as the link's name did when it was read.
bool Same_Place(const ReplayLink& link, int mode, const HallOfFameEntry& e) {
  return link.kind == LinkKind::HofPlace && link.mode == mode && link.level == e.Level && link.score == e.Score &&
         link.difficulty == e.Difficulty && link.name == Stored_Name(e.Name);
}

// Level records match on mode, level, score and name only; a record link's difficulty is written
// as whatever the link holds and is never compared.
bool Same_Record(const ReplayLink& link, int mode, int level, const HallOfFameEntry& e) {
  return link.kind == LinkKind::LevelRecord && link.mode == mode && link.level == level && link.score == e.Score &&
         link.name == Stored_Name(e.Name);
}

// The index of the link in force for a place, or -1.
long Place_Link(const std::vector<ReplayLink>& links, int mode, int place) {
  if (!Is_Mode(mode) || place < 0 || place >= kHallOfFamePlaces) return -1;
  const auto& table = HallOfFame[std::size_t(mode)];
  const HallOfFameEntry& e = table[std::size_t(place)];
  // Suppose places 2 and 5 hold equal entries. For place 2, above is 0, so the newest matching
  // link is returned. For place 5, above is 1, so the scan skips the newest match and returns the
  // second newest.
  int above = 0;  // equal entries above this one
  for (int p = 0; p < place; ++p)
    if (table[std::size_t(p)] == e) ++above;
  for (long i = long(links.size()) - 1; i >= 0; --i)
    if (Same_Place(links[std::size_t(i)], mode, e) && above-- == 0) return i;
  return -1;
}

long Record_Link(const std::vector<ReplayLink>& links, int mode, int level) {
  // Levels run from 1 to kRecordLevels and index the record table directly. A mode, place or level
  // out of range gives -1 rather than touching the tables.
  if (!Is_Mode(mode) || level < 1 || level > kRecordLevels) return -1;
  const HallOfFameEntry& e = LevelRecords[std::size_t(mode)][std::size_t(level)];
  // Only the newest link matching the record is in force; older links made for the same result are
  // not.
  for (long i = long(links.size()) - 1; i >= 0; --i)
    if (Same_Record(links[std::size_t(i)], mode, level, e)) return i;
  return -1;
}
}  // namespace

// Writes the name with the Hall of Fame's name length and reads it back with Read_Name. Whatever
// that round trip changes is applied here too, so names compare the way the tables store them.
std::string Stored_Name(const std::string& name) {
  ByteWriter w;
  w.Text(name, kPlayerNameLength);
  std::vector<std::uint8_t> bytes = w.Bytes();
  ByteReader r(bytes);
  return Read_Name(r, kPlayerNameLength);
}

std::vector<ReplayLink> Read_Replay_Links(const std::string& path) {
  std::vector<ReplayLink> links;
  auto bytes = Read_File(path, kReadLimit);
  // When Read_File gives nothing, the result is an empty list.
  if (!bytes) return links;
  std::istringstream text(std::string(bytes->begin(), bytes->end()));
  std::string line;
  // A file whose first line is not exactly kHeader gives no links at all.
  if (!std::getline(text, line) || line != kHeader) return links;
  while (std::getline(text, line))
    if (auto link = Parse_Line(line)) links.push_back(*link);
  return links;
}

bool Write_Replay_Links(const std::string& path, const std::vector<ReplayLink>& links) {
  std::ostringstream text;
  text << kHeader << '\n';
  for (const ReplayLink& l : links)
    text << Kind_Word(l.kind) << ' ' << l.mode << ' ' << l.level << ' ' << l.score << ' ' << l.difficulty << ' '
         << l.entry << ' ' << l.file << " |" << Stored_Name(l.name) << '\n';
  // Returns the result of the write. The whole text is built first so that Write_File_Atomic
  // receives it in one piece.
  return Write_File_Atomic(path, text.str());
}

std::optional<ReplayLink> Link_Of_Hof_Place(const std::vector<ReplayLink>& links, int mode, int place) {
  const long i = Place_Link(links, mode, place);
  if (i < 0) return std::nullopt;
  return links[std::size_t(i)];
}

std::optional<ReplayLink> Link_Of_Level_Record(const std::vector<ReplayLink>& links, int mode, int level) {
  const long i = Record_Link(links, mode, level);
  if (i < 0) return std::nullopt;
  return links[std::size_t(i)];
}

std::vector<ReplayLink> Links_In_Force(const std::vector<ReplayLink>& links) {
  // Flags are kept per index, so two links with identical content are kept or dropped separately.
  // This matches the equal-entries rule in Place_Link.
  std::vector<bool> in_force(links.size(), false);
  for (int mode = 0; mode < kHallOfFameModes; ++mode) {
    for (int place = 0; place < kHallOfFamePlaces; ++place)
      if (long i = Place_Link(links, mode, place); i >= 0) in_force[std::size_t(i)] = true;
    for (int level = 1; level <= kRecordLevels; ++level)
      if (long i = Record_Link(links, mode, level); i >= 0) in_force[std::size_t(i)] = true;
  }
  std::vector<ReplayLink> kept;
  for (std::size_t i = 0; i < links.size(); ++i)
    if (in_force[i]) kept.push_back(links[i]);
  return kept;
}
