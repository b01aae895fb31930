/*
 * These tests check the file helpers inside a TempFolder. They cover Write_File_Atomic, Read_File
 * with a size limit, creating and testing folders, listing regular files, and removing files. A
 * file helper returns false on failure, and Read_File returns a value that is empty on failure.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "support/bmp_fixture.h"

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporaryFiles) {
  TempFolder folder;
  std::string path = folder / "data.dat";
  // The second, shorter write must replace the whole file, leaving no tail of the first. A single
  // regular file in the folder afterwards shows no temporary file is left behind.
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
  // The limit is inclusive: a 100-byte file fails at 99 and reads at 100.
  EXPECT_FALSE(Read_File(folder / "big.dat", 99));
  EXPECT_TRUE(Read_File(folder / "big.dat", 100));
  EXPECT_FALSE(Read_File(folder.Path()));  // a folder is not a file
}

TEST(Files, FolderHelpers) {
  TempFolder folder;
  EXPECT_FALSE(Folder_Has_Regular_Files(folder / "none"));
  EXPECT_TRUE(Create_Folder(folder / "a"));
  // Create_Folder accepts a folder that already exists but never creates parents; Create_Folders
  // does.
  EXPECT_TRUE(Create_Folder(folder / "a"));  // exists: still fine
  EXPECT_FALSE(Create_Folder(folder / "x/y"));
  EXPECT_TRUE(Create_Folders(folder / "x/y"));
  // A folder holding only subfolders counts as having no regular files.
  EXPECT_FALSE(Folder_Has_Regular_Files(folder.Path()));  // only folders
  ASSERT_TRUE(Write_File_Atomic(folder / "x/f", std::string("1")));
  EXPECT_TRUE(Folder_Has_Regular_Files(folder / "x"));
}

TEST(Files, ListingAndRemovingFiles) {
  TempFolder folder;
  ASSERT_TRUE(Create_Folder(folder / "sub"));
  ASSERT_TRUE(Write_File_Atomic(folder / "a.dat", std::string("1")));
  ASSERT_TRUE(Write_File_Atomic(folder / "b.dat", std::string("2")));
  ASSERT_TRUE(Write_File_Atomic(folder / "sub/c.dat", std::string("3")));
  // Only the bare names of the regular files directly inside are listed. Their order isn't fixed,
  // hence the sort.
  std::vector<std::string> names = Regular_File_Names(folder.Path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.dat", "b.dat"}));  // the subfolder is not a file
  EXPECT_TRUE(Regular_File_Names(folder / "none").empty());

  EXPECT_TRUE(Remove_File(folder / "a.dat"));
  EXPECT_FALSE(File_Exists(folder / "a.dat"));
  // Removing a missing file still succeeds, but a folder is refused and left in place.
  EXPECT_TRUE(Remove_File(folder / "a.dat"));  // already gone
  EXPECT_FALSE(Remove_File(folder / "sub"));   // a folder is never removed
  EXPECT_TRUE(Folder_Exists(folder / "sub"));
}
