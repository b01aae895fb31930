// Finding the game's data at start-up: beside the executable, else in the
// installed data folder. Before any window opens.
#pragma once

#include <string>

// Sets ProgramFolder to the first place that holds the data; when none does,
// prints one line naming the places searched to the standard error and
// answers false (the caller ends with status 1).
bool Locate_Program_Folder(const std::string& program);
