// Which replay made which local Hall of Fame place and level record. The
// links live in "links.txt" in the replays folder, so the Hall of Fame file
// keeps its layout; a link names the result it was made for by its content
// (mode, name, score, level, difficulty), and it is in force while the
// tables hold that result. A place therefore keeps its replay when better
// results push it down, and loses it when it drops out of the table or the
// tables are cleared.
//
// Equal results: the table puts a new result above an equal one, so the k-th
// of several equal entries (from the top) belongs to the k-th newest link
// made for that result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class LinkKind { HofPlace, LevelRecord };

struct ReplayLink {
  LinkKind kind = LinkKind::HofPlace;
  std::int32_t mode = 0, level = 0, score = 0;
  std::int32_t difficulty = 0;  // places only; level records keep none
  std::string name;             // as the Hall of Fame file gives it back
  std::string file;             // a name in the replays folder
  std::size_t entry = 0;        // the level entry to show first
  bool operator==(const ReplayLink&) const = default;
};

// The links in the order they were made; a missing or damaged file gives
// none, a damaged line is skipped.
std::vector<ReplayLink> Read_Replay_Links(const std::string& path);
bool Write_Replay_Links(const std::string& path, const std::vector<ReplayLink>& links);

// A name as the Hall of Fame file gives it back after it was written.
std::string Stored_Name(const std::string& name);

// The link in force for place `place` of mode `mode`'s table, and for the
// record of level `level`, as the tables in memory stand.
std::optional<ReplayLink> Link_Of_Hof_Place(const std::vector<ReplayLink>& links, int mode, int place);
std::optional<ReplayLink> Link_Of_Level_Record(const std::vector<ReplayLink>& links, int mode, int level);

// Every link in force, in the order they were made.
std::vector<ReplayLink> Links_In_Force(const std::vector<ReplayLink>& links);
