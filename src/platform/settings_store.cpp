/*
 * Keeps an INI file's sections and entries in memory, in the order they were read or set. Load
 * reads the file at path_ and hands its text to Parse, which rebuilds sections_. Get and Set find
 * sections and keys through Find_Section and Same, without regard to ASCII case. Text writes
 * sections_ back out, and Save stores that text atomically at the place Settings_Path picks from
 * the environment.
 */
#include "platform/settings_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/files.h"

namespace {
// Strips spaces, tabs, CR and LF from both ends; a string of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
  auto begin = s.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos) return {};
  auto end = s.find_last_not_of(" \t\r\n");
  return s.substr(begin, end - begin + 1);
}

// Equality without regard to ASCII case. The cast to unsigned char keeps bytes above 127 valid
// input for tolower.
bool Same(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}
}  // namespace

void SettingsStore::Parse(const std::string& text) {
  sections_.clear();
  std::istringstream in(text);
  std::string line;
  Section* current = nullptr;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // A header such as "[ Sound ]" names the section "Sound". A header matching an earlier one
    // without regard to case continues that section rather than adding a second.
    if (line.front() == '[' && line.back() == ']') {
      std::string name = Trim(line.substr(1, line.size() - 2));
      current = Find_Section(name);
      if (!current) {
        sections_.push_back({name, {}});
        current = &sections_.back();
      }
      continue;
    }
    auto eq = line.find('=');
    // Lines without '=' and entries before the first section header are dropped. Only the first
    // '=' splits, so "a = b=c" gives key "a" and value "b=c".
    if (eq == std::string::npos || !current) continue;
    std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
    if (key.empty()) continue;
    auto it = std::find_if(current->entries.begin(), current->entries.end(),
                           [&](const auto& e) { return Same(e.first, key); });
    // A key repeated in the text keeps its first place and spelling and takes the last value.
    if (it != current->entries.end()) it->second = value;
    else current->entries.emplace_back(key, value);
  }
}

void SettingsStore::Load() {
  auto bytes = Read_File(path_, 1 << 20);
  // When Read_File gives nothing, the empty text is parsed, which leaves no sections.
  Parse(bytes ? std::string(bytes->begin(), bytes->end()) : std::string());
}

std::string SettingsStore::Text() const {
  std::string out;
  for (const Section& s : sections_) {
    // A blank line separates sections; a section with no entries still writes its header.
    if (!out.empty()) out += "\n";
    out += "[" + s.name + "]\n";
    for (const auto& [key, value] : s.entries) out += key + "=" + value + "\n";
  }
  return out;
}

bool SettingsStore::Save() const {
  if (path_.empty()) return false;
  // A bare file name has no parent folder, so no folder is created for it.
  std::string folder = std::filesystem::path(path_).parent_path().string();
  if (!folder.empty() && !Create_Folders(folder)) return false;
  return Write_File_Atomic(path_, Text());
}

SettingsStore::Section* SettingsStore::Find_Section(const std::string& name) {
  for (Section& s : sections_)
    if (Same(s.name, name)) return &s;
  return nullptr;
}

const SettingsStore::Section* SettingsStore::Find_Section(const std::string& name) const {
  for (const Section& s : sections_)
    if (Same(s.name, name)) return &s;
  return nullptr;
}

std::optional<std::string> SettingsStore::Get(const std::string& section, const std::string& key) const {
  const Section* s = Find_Section(section);
  if (!s) return std::nullopt;
  for (const auto& [k, v] : s->entries)
    if (Same(k, key)) return v;
  return std::nullopt;
}

void SettingsStore::Set(const std::string& section, const std::string& key, const std::string& value) {
  Section* s = Find_Section(section);
  if (!s) {
    sections_.push_back({section, {}});
    s = &sections_.back();
  }
  // Removing the old entry and appending a new one moves a rewritten key to the end of its
  // section, under the spelling given now.
  std::erase_if(s->entries, [&](const auto& e) { return Same(e.first, key); });
  // Line breaks would end the entry early: keep values on one line.
  std::string clean = value;
  std::replace(clean.begin(), clean.end(), '\n', ' ');
  std::replace(clean.begin(), clean.end(), '\r', ' ');
  s->entries.emplace_back(key, clean);
}

std::string Settings_Path(const std::string& application) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // $XDG_CONFIG_HOME counts only when it is an absolute path; otherwise $HOME/.config, otherwise
  // the current folder. Application "app" thus gives "$HOME/.config/app/app.ini".
  if (config && *config == '/') base = config;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.config";
  else base = ".";
  return base + "/" + application + "/" + application + ".ini";
}
