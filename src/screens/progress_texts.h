// How the progress map writes its numbers: thousands separated by commas.
#pragma once

#include <cstdint>
#include <string>

// A level's points: "-1,250", "-999", "0", "1,500", "1,500,000".
std::string Level_Score_Text(std::int64_t points);
// A game's total or a level's best score (never below 0 in play).
std::string Score_Text(std::int64_t points);
