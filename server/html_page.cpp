/*
 * Builds the complete hall-of-fame page as one string. For each game mode in order, it emits a
 * section and a table between fixed head and foot fragments. Each row gets its rank, the escaped
 * name, score, level and difficulty. Only a verified row with a positive id also gets a check mark
 * and a download link to its replay.
 */
#include "server/html_page.h"

#include <array>

#include "common/text_encoding.h"
#include "server/results_json.h"

namespace hofd {
namespace {
// Difficulty codes 0 to 2 index into this table. Html_Page prints "?" for any other value instead
// of reading past the end.
constexpr std::array<const char*, 3> kDifficulties = {"Easy", "Normal", "Hard"};
constexpr std::array<const char*, hof::kModes> kModeTitles = {"Adventure Game", "Arcade Game"};

// The rule tr:nth-child(-n+4) td bolds the first four rows' cells. Row one holds only th cells, so
// in effect ranks 1 to 3 are bold.
constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Brivale - Internet Hall of Fame</title>
<style>
body { margin: 0; padding: 2em 1em; background: #2b1d12; color: #f1e3c4;
  font-family: "EB Garamond", "Cardo", "Linux Libertine O", Georgia, serif; }
h1 { text-align: center; font-weight: normal; letter-spacing: 0.08em; color: #f3c969;
  text-shadow: 0 2px 3px #000; }
.tables { display: flex; flex-wrap: wrap; gap: 2em; justify-content: center; }
section { background: #e9d8b0; color: #3a2613; border: 6px solid #6b4424; border-radius: 8px;
  box-shadow: 0 0 0 2px #a8773f, 0 6px 18px #000a; padding: 0.8em 1.2em 1.2em;
  box-sizing: border-box; min-width: min(22em, 100%); max-width: 100%; }
h2 { margin: 0.2em 0 0.6em; text-align: center; font-weight: normal; color: #5a2d0c; }
table { border-collapse: collapse; width: 100%; }
th { text-align: left; border-bottom: 2px solid #8a5a2b; padding: 0.2em 0.5em; font-weight: normal;
  font-variant: small-caps; }
td { padding: 0.2em 0.5em; border-bottom: 1px solid #cbb48a; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
td.name { overflow-wrap: anywhere; word-break: break-word; }
@media (max-width: 30em) {
  body { padding: 1em 0.5em; }
  section { padding: 0.5em 0.4em 0.8em; }
  th, td { padding: 0.2em 0.3em; }
}
tr:nth-child(-n+4) td { font-weight: bold; }
.verified { color: #2f6b1f; font-weight: bold; margin-left: 0.3em; }
a.replay { color: #5a2d0c; font-size: 0.8em; font-weight: normal; margin-left: 0.3em; white-space: nowrap; }
a.replay:hover, a.replay:focus { color: #8a1d0c; }
footer { text-align: center; margin-top: 2em; color: #b59a6a; font-size: 0.9em; }
</style>
</head>
<body>
<h1>Brivale &middot; Internet Hall of Fame</h1>
<div class="tables">
)";
constexpr const char* kFoot = R"(</div>
<footer>The fifteen best results of each game. <span class="verified">&#10003;</span> marks a result
whose replay the server played again to the same end; its replay opens in the game.</footer>
</body>
</html>
)";
}  // namespace

// Every character other than the five listed is copied unchanged, so UTF-8 sequences pass through
// intact. The output is safe to place in text and in quoted attributes.
std::string Html_Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {
// A verified row's name carries the mark and the link to its replay.
std::string Name_Cell(const ListedRow& row) {
  // The stored name is converted to UTF-8 first, because Html_Escaped and the page's charset both
  // expect UTF-8.
  std::string cell = Html_Escaped(Windows1252_To_Utf8(row.entry.name));
  // A row needs both a verified state and a positive id to get the mark, since the link is built
  // from that id.
  if (row.state != ReplayState::Verified || row.id <= 0) return cell;
  return cell +
         "<span class=\"verified\" title=\"Verified: the server played its replay again to this score\" "
         "role=\"img\" aria-label=\"verified\">&#10003;</span><a class=\"replay\" href=\"" +
         Html_Escaped(Replay_Download_Path(row.id)) + "\" download title=\"Download the replay of this game\">replay</a>";
}
}  // namespace

std::string Html_Page(const Listing& listing) {
  std::string page = kHead;
  for (int mode = 0; mode < hof::kModes; ++mode) {
    page += "<section>\n<h2>" + std::string(kModeTitles[std::size_t(mode)]) + "</h2>\n<table>\n";
    page += "<tr><th>Rank</th><th>Name</th><th>Score</th><th>Level</th><th>Difficulty</th></tr>\n";
    // Ranks restart at 1 for each mode's table and follow the listing's order, so the listing must
    // already be sorted.
    int rank = 1;
    for (const ListedRow& row : listing[std::size_t(mode)]) {
      const hof::TableEntry& e = row.entry;
      int d = e.difficulty;
      // The difficulty cell falls back to "?" for any code outside 0 to 2, which keeps a bad
      // stored value from breaking the row.
      page += "<tr><td class=\"n\">" + std::to_string(rank++) + "</td><td class=\"name\">" + Name_Cell(row) +
              "</td><td class=\"n\">" + std::to_string(e.score) + "</td><td class=\"n\">" + std::to_string(e.level) +
              "</td><td>" + (d >= 0 && d <= 2 ? kDifficulties[std::size_t(d)] : "?") + "</td></tr>\n";
    }
    page += "</table>\n</section>\n";
  }
  return page + kFoot;
}

}  // namespace hofd
