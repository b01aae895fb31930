// The installed game: `cmake --install` into a temporary DESTDIR under a
// prefix the build never saw, the tree it leaves, the installed program
// started from another working folder until its menu shows, and the one line
// it says when its data is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gfx/bmp_file.h"
#include "support/bmp_fixture.h"
#include "support/run_command.h"
#include "e2e_support.h"
#include "x_session.h"

namespace fs = std::filesystem;

namespace {
// The install prefix handed to cmake. The tests join it straight onto the stage folder, so the
// installed tree sits at stage + "/opt/brivale-test".
constexpr const char* kPrefix = "/opt/brivale-test";

// Installs one component of the build into `stage` (the DESTDIR).
void Install(const std::string& stage, const std::string& component) {
  std::string output;
  // DESTDIR is set in cmake's environment, and the stage, cmake and build paths are single-quoted.
  // The prefix and component are passed unquoted, so they must hold no spaces.
  int status = Run_Command("DESTDIR='" + stage + "' '" CMAKE_COMMAND "' --install '" + Build_Folder() + "' --prefix " +
                       kPrefix + " --component " + component,
                   output);
  // A non-zero status fails with cmake's whole output attached.
  ASSERT_EQ(status, 0) << output;
}

// Counts regular files at any depth below folder; directories themselves add nothing.
std::size_t Files_In(const fs::path& folder) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) ++count;
  return count;
}

bool Same_Bytes(const fs::path& a, const fs::path& b) { return Read_Text(a.string()) == Read_Text(b.string()); }
}  // namespace

// The game component must give a games layout: the executable in games/, data in
// share/games/brivale, docs in share/doc/brivale, and the module under lib.
TEST(InstallE2E, TheGameComponentIsAGamesLayoutTree) {
  TempFolder stage;
  Install(stage.Path(), "game");
  // Plain string concatenation, e.g. "/tmp/s" + "/opt/brivale-test". The build's bin folder is the
  // reference copy.
  const fs::path root = stage.Path() + kPrefix, bin = Build_Folder() + "/bin";
  const fs::path data = root / "share/games/brivale";

  ASSERT_TRUE(fs::is_regular_file(root / "games/brivale"));
  // The others-execute bit must be set so any user can start the game.
  EXPECT_NE(fs::status(root / "games/brivale").permissions() & fs::perms::others_exec, fs::perms::none);
  for (const char* file : {"levels.dat", "pieces1.dat", "pieces2.dat"})
    EXPECT_TRUE(Same_Bytes(data / file, bin / file)) << file;
  for (const char* folder : {"images", "music"}) {
    ASSERT_TRUE(fs::is_directory(data / folder)) << folder;
    // Only file counts are compared here; byte-for-byte checks are done just for the single files
    // below.
    EXPECT_EQ(Files_In(data / folder), Files_In(bin / folder)) << folder;
  }
  EXPECT_TRUE(Same_Bytes(data / "images/font1.ini", bin / "images/font1.ini"));
  EXPECT_TRUE(Same_Bytes(data / "music/menu.xm", bin / "music/menu.xm"));
  for (const char* doc : {"copyright", "changelog.gz"})
    EXPECT_TRUE(fs::is_regular_file(root / "share/doc/brivale" / doc)) << doc;
  // The network module, where the installed game looks for it.
  EXPECT_TRUE(fs::is_regular_file(root / "games" / BRIVALE_MODULE_RELATIVE / "brivale-net.so"));
  // The fixed lib path must hold the module as well as the path relative to games/.
  EXPECT_TRUE(fs::is_regular_file(root / "lib/games/brivale/brivale-net.so"));
  // The developers' tools and the server stay out of the game's tree.
  for (const char* absent : {"games/brivale-play", "games/brivale-sim", "games/brivale-bot", "sbin/brivale-hofd",
                             "bin/brivale-hofd", "share/games/brivale/brivale"})
    EXPECT_FALSE(fs::exists(root / absent)) << absent;
}

TEST(InstallE2E, TheServerComponentNamesItsInstalledPathInItsUnit) {
  TempFolder stage;
  Install(stage.Path(), "server");
  const fs::path root = stage.Path() + kPrefix;
  ASSERT_TRUE(fs::is_regular_file(root / "sbin/brivale-hofd"));
  // The systemd unit the server component installs, read whole.
  std::string unit = Read_Text((root / "lib/systemd/system/brivale-hofd.service").string());
  // The leading "\n" pins ExecStart to the start of a line. It must name the path under kPrefix,
  // not the stage path, followed by " serve ".
  EXPECT_NE(unit.find(std::string("\nExecStart=") + kPrefix + "/sbin/brivale-hofd serve "), std::string::npos) << unit;
  // Any "@BRIVALE" left would mean a placeholder was not replaced.
  EXPECT_EQ(unit.find("@BRIVALE"), std::string::npos) << "a placeholder left in the unit";
  EXPECT_FALSE(fs::exists(root / "games/brivale"));
  std::string output;
  // The installed server must run from the stage and exit 0 on --version.
  EXPECT_EQ(Run_Command("'" + (root / "sbin/brivale-hofd").string() + "' --version", output), 0) << output;
}

TEST(InstallE2E, TheInstalledGameStartsFromAnotherFolderAndShowsItsMenu) {
  TempFolder stage, home, elsewhere;
  Install(stage.Path(), "game");
  Surface menu;
  ASSERT_TRUE(Load_Bmp_File(Build_Folder() + "/generated/embedded/menu.bmp", menu));

  XSession x;
  ASSERT_TRUE(x.Start(1024, 768));
  // The staged executable is launched instead of the build's, with the separate elsewhere folder
  // passed in.
  Window window = x.Launch_Windowed(Build_Folder(), home.Path(), stage.Path() + kPrefix + "/games/brivale", {}, "",
                                    "dummy", elsewhere.Path());
  ASSERT_NE(window, 0u) << "the installed game opened no window";
  auto shown = x.Wait_For(window, 30, [&](const Surface& s) { return Menu_Mismatches(s, menu) == 0; });
  // On failure the last capture is saved so the screen can be inspected.
  if (!shown) {
    if (auto last = x.Capture(window)) Save_Shot(*last, "installed-menu");
    FAIL() << "the installed game never showed its menu (last screen: e2e-shots/installed-menu.bmp)";
  }
  x.Request_Close(window);
  auto status = x.Wait_Exit(30);
  ASSERT_TRUE(status);
  EXPECT_EQ(*status, 0);
}

TEST(InstallE2E, WithoutItsDataTheGameSaysWhereItLookedAndEnds) {
  TempFolder stage;
  Install(stage.Path(), "game");
  // The executable alone, in a prefix of its own.
  const fs::path lone = stage.Path() + "/lone/games/brivale";
  // Only the executable is copied into lone/games; no data sits beside it or under lone/share.
  fs::create_directories(lone.parent_path());
  fs::copy_file(stage.Path() + kPrefix + "/games/brivale", lone);
  std::string output;
  // DISPLAY is emptied for the run, and exit status 1 is expected.
  int status = Run_Command("DISPLAY= '" + lone.string() + "'", output);
  EXPECT_EQ(status, 1) << output;
  // The two folders the message names, derived from the executable's place. For
  // /s/lone/games/brivale they are /s/lone/games and /s/lone/share/games/brivale.
  const std::string beside = stage.Path() + "/lone/games", installed = stage.Path() + "/lone/share/games/brivale";
  // The whole output must be this single line and nothing more.
  EXPECT_EQ(output, "brivale: the game's data (levels.dat, pieces1.dat, pieces2.dat, images/, music/) was not found in " +
                        beside + " or " + installed + ".\n");
}
