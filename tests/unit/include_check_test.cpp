// The layers of src/ hold: every include of another folder is one that
// src/layers.txt allows, or a known wrong-way include listed there as debt
// (and every debt line still names an include that exists, so the list only
// shrinks). A failure names the offending file:line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Layers {
  std::map<std::string, std::set<std::string>> allowed;  // folder -> folders it may include
  std::set<std::string> debts;                            // "src/<file> -> <header>"
  std::vector<std::string> errors;
};

// Parses line by line and skips blank and "#" lines. A "debt: " line is stored exactly as written
// after the prefix, so its spacing must match the string Wrong_Way_Includes builds. Any other line
// needs a colon: the text before the first colon is the folder, and each whitespace-separated word
// after it is a folder it may include. A line without a colon becomes an error carrying its
// 1-based line number. Repeated lines for one folder merge their sets.
Layers Read_Layers(const std::string& text) {
  Layers layers;
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    if (line.rfind("debt: ", 0) == 0) {
      layers.debts.insert(line.substr(6));
      continue;
    }
    auto colon = line.find(':');
    if (colon == std::string::npos) {
      layers.errors.push_back("layers.txt:" + std::to_string(number) + ": not a layer line");
      continue;
    }
    // operator[] creates the entry even when nothing follows the colon, so "core:" makes core a
    // known folder with an empty set; without the entry its files would be reported as an unknown
    // folder.
    std::set<std::string>& may = layers.allowed[line.substr(0, colon)];
    std::istringstream names(line.substr(colon + 1));
    for (std::string name; names >> name;) may.insert(name);
  }
  return layers;
}

// Every include of `root`'s files that crosses the layers the wrong way, as
// "file:line: message"; `root` is the folder that holds src/.
std::vector<std::string> Wrong_Way_Includes(const std::string& root, Layers layers) {
  std::vector<std::string> found = layers.errors;
  std::set<std::string> debts_seen;
  // Captures only the first path segment of a quoted include, made of lowercase letters, digits
  // and underscores and followed by a slash. Angle-bracket includes and quoted includes with no
  // folder never match. Spaces are allowed before and after the "#", as in the test's "  #
  // include" line.
  const std::regex include(R"(^\s*#\s*include\s*"([a-z_0-9]+)/[^"]+")");
  for (const auto& entry : fs::recursive_directory_iterator(root + "/src")) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    // For example "src/game/rules.cpp" gives folder "game". For a file lying directly in src/,
    // find returns npos, so substr takes the rest of the path and the folder becomes the file
    // name.
    const std::string file = fs::relative(entry.path(), root).generic_string();  // src/<folder>/...
    const std::string folder = file.substr(4, file.find('/', 4) - 4);
    if (!layers.allowed.count(folder)) {
      found.push_back(file + ":1: folder " + folder + " is not in src/layers.txt");
      continue;
    }
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string target = m[1];
      // The folder is known at this point, so operator[] adds no entry. Includes within the same
      // folder always pass.
      if (target == folder || layers.allowed[folder].count(target)) continue;
      // The text between the first and last quote, e.g. "app/shell.h", is used for both the debt
      // key and the message.
      const std::string header = line.substr(line.find('"') + 1, line.rfind('"') - line.find('"') - 1);
      const std::string debt = file + " -> " + header;
      // Only an exact string match excuses an include. Each matched debt is recorded so that
      // unmatched ones can be reported below.
      if (layers.debts.count(debt)) {
        debts_seen.insert(debt);
        continue;
      }
      found.push_back(file + ":" + std::to_string(number) + ": " + folder + " may not include " + header);
    }
  }
  // A debt that matched no include is reported as paid. Removing an include therefore forces its
  // debt line out of layers.txt, so the list can only shrink.
  for (const std::string& debt : layers.debts)
    if (!debts_seen.count(debt)) found.push_back("src/layers.txt: the debt \"" + debt + "\" is paid: take it out");
  return found;
}

// A missing file gives an empty string, which the first test treats as a missing layers.txt.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// A small tree of its own, to see the check catch what it must.
struct Tree {
  // Named by process id under the temp folder, and cleared both before use and on destruction, so
  // leftovers from another run never count.
  fs::path root = fs::temp_directory_path() / ("layers-" + std::to_string(::getpid()));
  Tree() { fs::remove_all(root); }
  ~Tree() { fs::remove_all(root); }
  void File(const std::string& path, const std::string& text) {
    fs::create_directories((root / path).parent_path());
    std::ofstream(root / path) << text;
  }
};
}  // namespace

// BRIVALE_SOURCE is taken as the folder that holds src/. Every message is joined into the failure
// text so each file:line shows.
TEST(IncludeCheck, TheSourceTreeKeepsItsLayers) {
  const std::string root = BRIVALE_SOURCE;
  const std::string rules = Read(root + "/src/layers.txt");
  ASSERT_FALSE(rules.empty()) << "src/layers.txt is missing";
  const std::vector<std::string> wrong = Wrong_Way_Includes(root, Read_Layers(rules));
  EXPECT_TRUE(wrong.empty()) << Joined(wrong);
}

TEST(IncludeCheck, AWrongWayIncludeAStrangeFolderAndAPaidDebtAreNamed) {
  Tree tree;
  tree.File("src/core/state.h", "#pragma once\n#include \"core/other.h\"\n");
  tree.File("src/game/rules.cpp", "#include \"core/state.h\"\n#include <vector>\n  #  include \"app/shell.h\"\n");
  tree.File("src/app/shell.h", "#include \"game/rules.h\"\n");
  tree.File("src/extra/x.cpp", "\n");
  const Layers layers = Read_Layers(
      "# comment\ncore:\ngame: core\napp: game core\n"
      "debt: src/game/old.cpp -> app/shell.h\n");
  const std::vector<std::string> wrong = Wrong_Way_Includes(tree.root.string(), layers);
  const std::string all = Joined(wrong);
  EXPECT_NE(all.find("src/game/rules.cpp:3: game may not include app/shell.h"), std::string::npos) << all;
  EXPECT_NE(all.find("src/extra/x.cpp:1: folder extra is not in src/layers.txt"), std::string::npos) << all;
  EXPECT_NE(all.find("the debt \"src/game/old.cpp -> app/shell.h\" is paid"), std::string::npos) << all;
  EXPECT_EQ(wrong.size(), 3u) << all;

  // Listed as debt, the same include passes.
  const Layers with_debt = Read_Layers("core:\ngame: core\napp: game core\nextra:\n"
                                       "debt: src/game/rules.cpp -> app/shell.h\n");
  EXPECT_TRUE(Wrong_Way_Includes(tree.root.string(), with_debt).empty());
}
