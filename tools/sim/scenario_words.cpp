/*
 * Helpers that read the words of a scenario line; a word that does not fit ends the line through
 * Fail, which throws a ScenarioError with the reason.
 */
#include "scenario_words.h"

#include <sstream>

#include "game/board.h"

void Fail(const std::string& reason) { throw ScenarioError(reason); }

std::int32_t Int_In(const std::string& text, const std::string& what, std::int32_t low, std::int32_t high) {
  auto v = Number_Of<std::int32_t>(text, what);
  if (v < low || v > high) Fail(what + " must be " + std::to_string(low) + ".." + std::to_string(high));
  return v;
}

// Empty text gives an empty list. An empty item, as in "1,,2", fails as not a whole number, while
// a single trailing comma adds no item.
std::vector<std::int32_t> List_Of(const std::string& text, const std::string& what) {
  std::vector<std::int32_t> values;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) values.push_back(Number_Of<std::int32_t>(item, what));
  return values;
}

std::pair<std::string, std::string> Assignment(const std::string& word) {
  auto at = word.find('=');
  // A leading '=' is refused, but an empty value ("Name=") is accepted.
  if (at == std::string::npos || at == 0) Fail("expected Name=V, not \"" + word + "\"");
  return {word.substr(0, at), word.substr(at + 1)};
}

bool Flag_Of(const std::string& text, const std::string& what) { return Int_In(text, what, 0, 1) == 1; }

void Expect_Count(const Words& w, std::size_t low, std::size_t high) {
  // The command word itself is not counted, so `frames 5` has one argument.
  if (w.size() - 1 < low || w.size() - 1 > high)
    Fail(w[0] + " takes " + (low == high ? std::to_string(low) : std::to_string(low) + " to " + std::to_string(high)) +
         " arguments");
}

bool On_Off(const std::string& text, const std::string& what) {
  if (text == "on") return true;
  if (text == "off") return false;
  Fail(what + " must be on or off");
}

// The result is the position of the name in the list, so the order of names fixes each value.
int Choice_Of(const std::string& text, std::initializer_list<const char*> names, const std::string& what) {
  int i = 0;
  for (const char* name : names) {
    if (text == name) return i;
    ++i;
  }
  Fail("unknown " + what + " \"" + text + "\"");
}

// Cell numbers run from 1 to kCellCount.
int Cell_Number(const std::string& text) { return Int_In(text, "a cell", 1, kCellCount); }
