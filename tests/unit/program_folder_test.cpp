// Where the game finds its data: beside the executable first, then in the
// installed data folder relative to it; and what it says when neither holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/program_folder.h"
#include "support/bmp_fixture.h"

namespace fs = std::filesystem;

namespace {
struct Scratch {
  TempFolder temp;
  fs::path root = temp.Path();

  // A complete program folder at `relative`, less the entry `leave_out`.
  std::string Data(const std::string& relative, const std::string& leave_out = "") {
    fs::path folder = root / relative;
    fs::create_directories(folder);
    for (const std::string& entry : Program_Folder_Contents()) {
      if (entry == leave_out) continue;
      if (entry.back() == '/') fs::create_directories(folder / entry);
      else std::ofstream(folder / entry) << "x";
    }
    return folder.string();
  }
};
}  // namespace

TEST(ProgramFolder, CandidatesAreTheExecutablesFolderThenTheInstalledOne) {
  struct Case {
    const char* executable;
    const char* relative;
    std::vector<std::string> expected;
  } cases[] = {
      {"/usr/games", "../share/games/brivale", {"/usr/games", "/usr/share/games/brivale"}},
      {"/opt/brivale/games", "../share/games/brivale", {"/opt/brivale/games", "/opt/brivale/share/games/brivale"}},
      {"/home/a/build/bin", "", {"/home/a/build/bin"}},
      {"/x/bin", ".", {"/x/bin"}},  // the same folder twice is searched once
      {"/", "../share/games/brivale", {"/", "/share/games/brivale"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Program_Folder_Candidates(c.executable, c.relative), c.expected) << c.executable << " + " << c.relative;
}

TEST(ProgramFolder, TheFirstCompleteFolderWins) {
  Scratch s;
  std::string beside = s.Data("prefix/games"), installed = s.Data("prefix/share/games/brivale");
  EXPECT_EQ(Find_Program_Folder({beside, installed}), beside);
  // An executable alone in its folder finds the installed data.
  fs::remove_all(beside);
  fs::create_directories(beside);
  EXPECT_EQ(Find_Program_Folder({beside, installed}), installed);
}

TEST(ProgramFolder, AFolderLackingAnyEntryIsNotAProgramFolder) {
  Scratch s;
  for (const std::string& missing : Program_Folder_Contents()) {
    std::string folder = s.Data("lacks-" + std::to_string(&missing - &Program_Folder_Contents()[0]), missing);
    EXPECT_FALSE(Is_Program_Folder(folder)) << "without " << missing;
  }
  // A file where a folder belongs, and a folder where a file belongs.
  std::string swapped = s.Data("swapped", "music/");
  std::ofstream(fs::path(swapped) / "music") << "x";
  EXPECT_FALSE(Is_Program_Folder(swapped));
  std::string swapped2 = s.Data("swapped2", "levels.dat");
  fs::create_directories(fs::path(swapped2) / "levels.dat");
  EXPECT_FALSE(Is_Program_Folder(swapped2));
  EXPECT_EQ(Find_Program_Folder({swapped, swapped2, (s.root / "nowhere").string()}), "");
  EXPECT_TRUE(Is_Program_Folder(s.Data("complete")));
}

TEST(ProgramFolder, TheMessageNamesWhatIsMissingAndEveryFolderSearched) {
  EXPECT_EQ(Missing_Data_Message("brivale", {"/opt/x/games", "/opt/x/share/games/brivale"}),
            "brivale: the game's data (levels.dat, pieces1.dat, pieces2.dat, images/, music/) was not found in "
            "/opt/x/games or /opt/x/share/games/brivale.");
  std::string three = Missing_Data_Message("brivale-play", {"/a", "/b", "/c"});
  EXPECT_TRUE(three.starts_with("brivale-play: ")) << three;
  EXPECT_TRUE(three.ends_with(" found in /a, /b or /c.")) << three;
}
