// The program folder: where images/, music/ and the data files lie. Start-up
// finds it once; tests point it at their own folders.
#pragma once

#include <string>
#include <vector>

// Without a trailing separator.
extern std::string ProgramFolder;

// The program folder followed by the relative path.
std::string Program_Path(const std::string& relative);

// The files and folders a program folder must hold for the game to start.
const std::vector<std::string>& Program_Folder_Contents();

// Whether `folder` holds every one of them (files readable, folders present).
bool Is_Program_Folder(const std::string& folder);

// Where the game looks for its data, in this order: the executable's own
// folder (a build tree, or a game unpacked into one folder), then the
// installed data folder, `installed_relative` from the executable's folder
// (so a relocated installation still finds its data). A relative path that
// is empty adds no second place.
std::vector<std::string> Program_Folder_Candidates(const std::string& executable_folder,
                                                   const std::string& installed_relative);

// The first candidate that is a program folder; empty when none is.
std::string Find_Program_Folder(const std::vector<std::string>& candidates);

// The one line a player reads when no candidate holds the data.
std::string Missing_Data_Message(const std::string& program, const std::vector<std::string>& searched);
