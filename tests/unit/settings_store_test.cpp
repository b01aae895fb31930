/*
 * Tests a settings store in INI format. Section and key lookups ignore case, and values are
 * trimmed of spaces and "\r". Comment lines, lines without "=" and lines with an empty key are
 * dropped. Sets are written out in the order they were made. Save goes through a temporary file,
 * so a failed save leaves the old file untouched. The file path is built from XDG_CONFIG_HOME when
 * it is absolute, otherwise from HOME/.config.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/settings_store.h"
#include "support/bmp_fixture.h"

TEST(SettingsStore, ParsesSectionsKeysWithoutCaseAndKeepsWriteOrder) {
  SettingsStore store;
  store.Parse("; comment\n[Other]\na=1\n[Options]\nSound Volume = 55 \r\nFULL SCREEN=False\ngarbage line\n=x\n");
  EXPECT_EQ(store.Get("options", "sound volume"), "55");
  EXPECT_EQ(store.Get("Options", "Full Screen"), "False");
  EXPECT_EQ(store.Get("Options", "Music Volume"), std::nullopt);
  EXPECT_EQ(store.Get("Other", "a"), "1");
  store.Set("Options", "Full Screen", "True");
  store.Set("Options", "Sound Volume", "12");
  // Full Screen now comes before Sound Volume, following the order of the Set calls rather than
  // the parsed order. The key spelling is the one given to Set, and a blank line separates the
  // sections.
  EXPECT_EQ(store.Text(), "[Other]\na=1\n\n[Options]\nFull Screen=True\nSound Volume=12\n");
}

TEST(SettingsStore, SavesAtomicallyAndAFailedSaveKeepsTheOldFile) {
  TempFolder folder;
  std::string path = folder / "Brivale/Brivale.ini";
  SettingsStore store(path);
  store.Set("Options", "Sound Volume", "40");
  ASSERT_TRUE(store.Save());
  SettingsStore again(path);
  again.Load();
  EXPECT_EQ(again.Get("Options", "Sound Volume"), "40");

  // Make the write fail (its temporary file cannot be created, even for
  // root): the file on disk keeps its old contents.
  std::filesystem::create_directory(path + ".tmp-" + std::to_string(getpid()));
  store.Set("Options", "Sound Volume", "90");
  // The folder named like the temporary file blocks the write, so Save returns false.
  EXPECT_FALSE(store.Save());
  again.Load();
  EXPECT_EQ(again.Get("Options", "Sound Volume"), "40");
}

TEST(SettingsStore, PathFollowsXdgConfigHome) {
  const char* old_home = std::getenv("HOME");
  std::string saved_home = old_home ? old_home : "";
  setenv("XDG_CONFIG_HOME", "/tmp/cfg-test", 1);
  EXPECT_EQ(Settings_Path("Brivale"), "/tmp/cfg-test/Brivale/Brivale.ini");
  setenv("XDG_CONFIG_HOME", "relative/path", 1);  // not absolute: ignored
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(Settings_Path("Brivale"), "/home/player/.config/Brivale/Brivale.ini");
  unsetenv("XDG_CONFIG_HOME");
  // Restores HOME, setting it to an empty string if it was unset before the test.
  setenv("HOME", saved_home.c_str(), 1);
}
