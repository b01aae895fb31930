// Reading the words of a scenario line: whole numbers in a range, Name=V
// assignments, lists and choices. A word that does not fit throws a
// ScenarioError that says why.
#pragma once

#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "scenario.h"

using Words = std::vector<std::string>;

[[noreturn]] void Fail(const std::string& reason);

template <class Number>
Number Number_Of(const std::string& text, const std::string& what) {
  Number v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) Fail(what + " must be a whole number, not \"" + text + "\"");
  return v;
}

std::int32_t Int_In(const std::string& text, const std::string& what, std::int32_t low, std::int32_t high);
std::vector<std::int32_t> List_Of(const std::string& text, const std::string& what);
// "Name=V" split at the sign.
std::pair<std::string, std::string> Assignment(const std::string& word);
bool Flag_Of(const std::string& text, const std::string& what);
void Expect_Count(const Words& w, std::size_t low, std::size_t high);
bool On_Off(const std::string& text, const std::string& what);
int Choice_Of(const std::string& text, std::initializer_list<const char*> names, const std::string& what);
int Cell_Number(const std::string& text);
