#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "platform/files.h"
#include "support/bmp_fixture.h"

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles) {
  TempFolder folder;
  std::string path = folder / "data.dat";
  ASSERT_TRUE(Write_File_Atomic(path, std::string("first contents")));
  ASSERT_TRUE(Write_File_Atomic(path, std::string("second")));
  auto bytes = Read_File(path);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "second");
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(folder.Path())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST(Files, WritingIntoAMissingFolderFailsAndReadingRespectsTheLimit) {
  TempFolder folder;
  EXPECT_FALSE(Write_File_Atomic(folder / "missing/data.dat", std::string("x")));
  ASSERT_TRUE(Write_File_Atomic(folder / "big.dat", std::string(100, 'a')));
  EXPECT_FALSE(Read_File(folder / "big.dat", 99));
  EXPECT_TRUE(Read_File(folder / "big.dat", 100));
  EXPECT_FALSE(Read_File(folder.Path()));  // a folder is not a file
}

TEST(Files, FolderHelpers) {
  TempFolder folder;
  EXPECT_FALSE(Folder_Has_Regular_Files(folder / "none"));
  EXPECT_TRUE(Create_Folder(folder / "a"));
  EXPECT_TRUE(Create_Folder(folder / "a"));  // exists: still fine
  EXPECT_FALSE(Create_Folder(folder / "x/y"));
  EXPECT_TRUE(Create_Folders(folder / "x/y"));
  EXPECT_FALSE(Folder_Has_Regular_Files(folder.Path()));  // only folders
  ASSERT_TRUE(Write_File_Atomic(folder / "x/f", std::string("1")));
  EXPECT_TRUE(Folder_Has_Regular_Files(folder / "x"));
}
