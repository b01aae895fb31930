// The per-user settings store: an INI file of text values by section and key
// ($XDG_CONFIG_HOME/<application>/<application>.ini). Keys compare without
// regard to case; a key written again moves to the end of its section, so a
// writer that sets every key in turn leaves them in its own order.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class SettingsStore {
 public:
  SettingsStore() = default;
  explicit SettingsStore(std::string path) : path_(std::move(path)) {}

  const std::string& Path() const { return path_; }
  // Reads the file; a missing or unreadable file gives an empty store.
  void Load();
  // Writes the file atomically, creating its folder. False when it cannot.
  bool Save() const;

  std::optional<std::string> Get(const std::string& section, const std::string& key) const;
  void Set(const std::string& section, const std::string& key, const std::string& value);

  std::string Text() const;
  void Parse(const std::string& text);

 private:
  struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> entries;
  };
  Section* Find_Section(const std::string& name);
  const Section* Find_Section(const std::string& name) const;

  std::string path_;
  std::vector<Section> sections_;
};

// Where the settings of an application live: $XDG_CONFIG_HOME, or ~/.config.
std::string Settings_Path(const std::string& application);
