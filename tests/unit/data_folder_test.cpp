/*
 * Tests where the game keeps its data and when it first creates those folders. SetUp points
 * XDG_DATA_HOME into a temporary home, makes a temporary folder the program folder, resets
 * Data_Folders and routes its Show_Message hook into g_messages. Each test then reads Data_Folder,
 * calls Create_Data_Folder_On_First_Use, or changes the environment and checks the folders and
 * messages that result. TearDown puts HOME back and resets Data_Folders again, so no test sees
 * another's settings.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/program_folder.h"
#include "persist/data_folder.h"
#include "platform/files.h"
#include "support/bmp_fixture.h"

namespace {
// Collects every text passed to Show_Message, so tests can count warnings; SetUp clears it.
std::vector<std::string> g_messages;

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An unset HOME is saved as empty, so TearDown then sets HOME to the empty string instead of
    // leaving it unset.
    saved_home_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    // Reset first, so the program folder and message hook set below are not wiped out.
    Data_Folders = {};
    ProgramFolder = program.Path();
    Data_Folders.Show_Message = [](const std::string& m) { g_messages.push_back(m); };
    g_messages.clear();
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", saved_home_.c_str(), 1);
    Data_Folders = {};
  }
  TempFolder home, program;
  std::string saved_home_;
};
}  // namespace

TEST_F(DataFolderTest, VersionElevenUsesThePerUserFolders) {
  EXPECT_EQ(Data_Folder(0), home / "data/WENDRA/Brivale/");
  EXPECT_EQ(Data_Folder(1), home / "data/WENDRA/Brivale/");
  EXPECT_EQ(Data_Folder(2), home / "data/");
  EXPECT_TRUE(g_messages.empty());
}

TEST_F(DataFolderTest, OtherVersionsKeepDataBesideTheProgram) {
  Data_Folders.WindowsVersion = 10;
  EXPECT_EQ(Data_Folder(0), program / "saved/");
  EXPECT_EQ(Data_Folder(1), program / "");
  EXPECT_EQ(Data_Folder(2), program / "saved/");
  // Here it returns false, yet the saved folder beside the program still exists afterwards.
  EXPECT_FALSE(Create_Data_Folder_On_First_Use());
  EXPECT_TRUE(Folder_Exists(program / "saved"));
}

TEST_F(DataFolderTest, FirstUseCreatesTheFoldersOnceTheyHoldAFileNoMore) {
  EXPECT_TRUE(Create_Data_Folder_On_First_Use());
  EXPECT_TRUE(Folder_Exists(home / "data/WENDRA/Brivale"));
  // As long as the folder holds no file, each call returns true again; one file is enough to make
  // it return false.
  EXPECT_TRUE(Create_Data_Folder_On_First_Use()) << "still empty: the defaults are written again";
  ASSERT_TRUE(Write_File_Atomic(home / "data/WENDRA/Brivale/hof.dat", std::string("x")));
  EXPECT_FALSE(Create_Data_Folder_On_First_Use());
}

TEST_F(DataFolderTest, NoUserFolderFallsBackToTheProgramFolderWithAMessage) {
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "", 1);
  EXPECT_EQ(Data_Folder(0), program / "saved/");
  EXPECT_EQ(Data_Folder(1), program / "");
  // Each of the two Data_Folder calls adds one message, so there are two.
  ASSERT_EQ(g_messages.size(), 2u);
  EXPECT_EQ(g_messages[0], kInvalidFolderIdMessage);

  g_messages.clear();
  // A path under /proc cannot be created, so the program folder is used and one different message
  // is given.
  setenv("XDG_DATA_HOME", "/proc/brivale-cannot-exist", 1);
  EXPECT_EQ(Data_Folder(0), program / "saved/");
  ASSERT_EQ(g_messages.size(), 1u);
  EXPECT_EQ(g_messages[0], kFolderDoesNotExistMessage);
}

TEST(DataFolderPaths, WithBackslashAddsOneSeparator) {
  // A slash is added only when the path lacks one; an empty path becomes "/".
  EXPECT_EQ(With_Backslash("/a/b"), "/a/b/");
  EXPECT_EQ(With_Backslash("/a/b/"), "/a/b/");
  EXPECT_EQ(With_Backslash(""), "/");
}
